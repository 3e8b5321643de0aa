#pragma once

// The questions and reports of the drilling document. The window answers them with its
// message boxes (MeldungMitNichtMehrAnzeigen); tests script the answers.

#include <string>
#include <vector>

namespace veltocam::drill {

enum class TFrageArt { Warnung, Bestaetigung, Information };

class IBohrRueckfrage {
public:
    virtual ~IBohrRueckfrage() = default;
    // A modal question with the given button captions; returns the 0-based index of the chosen
    // button, or -1 when the box was closed without a choice. Line breaks in the text are
    // single CR characters. Standard is the index of the default button.
    virtual int Frage(TFrageArt Art, const std::string& Text, const std::vector<std::string>& Knoepfe,
                      int Standard) = 0;
    // The window's language text of that number; the German wording when it has none.
    virtual std::string GetSprachText(int Nummer, const std::string& Deutsch) const
    {
        (void)Nummer;
        return Deutsch;
    }
    // The central error report: the failing operation and its message.
    virtual void FehlerProtokollSchreiben(const std::string& Ort, const std::string& Meldung) = 0;
};

} // namespace veltocam::drill
