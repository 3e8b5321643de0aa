#pragma once

// The working values of one call of the block writer, shared with the plunge.

#include <algorithm>

#include "drawing/geometry_points.h"
#include "nc/writer/nc_writer.h"

namespace veltocam::nc {

inline const std::string CRLF = "\r\n";

struct TNCSchreiber::TLauf {
    TKonturAufruf A;
    std::string PosX, PosY;   // where the tool stands in XY (output texts)
    Extended GespeichertZ = 0; // Z of the pass before the plunge
    bool VorschubFaellig = true;
    bool KorrekturAn = false;
    bool WarnungenErlaubt = true;
    bool HelixKontur = false;
    bool EintauchCodeGewarnt = false;
    int Durchgang = 1;
    Extended ZyklusTiefe = 0, ZyklusZustellung = 0;
    // The element being written (the last check names it).
    int Element = -1;
};

// A trial written into nothing: from its start the lines go nowhere and the writer runs as a trial;
// when it ends, whatever happens, the writer's state, warnings, first-copy results, tool record and
// target are put back.
struct TNCSchreiber::TVersuchsRahmen : INCZeilenZiel {
    TNCSchreiber& S;
    CNCErstellZustand Zustand;
    std::size_t Warnungen, Geprueft;
    std::string AktWerkzeug;
    std::vector<std::string> Benutzt;
    INCZeilenZiel* Ziel;
    explicit TVersuchsRahmen(TNCSchreiber& S_)
        : S(S_), Zustand(S_.Z), Warnungen(S_.WarnungsListe.size()), Geprueft(S_.Geprueft.size()),
          AktWerkzeug(S_.AktWerkzeug), Benutzt(S_.BenutzteWerkzeuge), Ziel(S_.Weiche.Ziel)
    {
        S.Weiche.Ziel = this;
        S.Versuchslauf = true;
    }
    TVersuchsRahmen(const TVersuchsRahmen&) = delete;
    TVersuchsRahmen& operator=(const TVersuchsRahmen&) = delete;
    ~TVersuchsRahmen() override
    {
        S.Z = Zustand;
        S.WarnungsListe.resize(Warnungen);
        S.Geprueft.resize(Geprueft);
        S.AktWerkzeug = AktWerkzeug;
        S.BenutzteWerkzeuge = Benutzt;
        S.Weiche.Ziel = Ziel;
        S.Versuchslauf = false;
    }
    void Zeile(const std::string&) override {}
};

// In a displaced duplication copy the warnings about the contour itself (the copy left out for the
// reason its first copy was) are given once, in the first copy: those a call adds without naming its
// copy are taken back when it ends.
struct TNCSchreiber::TKopieNennung {
    TNCSchreiber& S;
    std::size_t Vorher;
    explicit TKopieNennung(TNCSchreiber& S_) : S(S_), Vorher(S_.WarnungsListe.size()) {}
    TKopieNennung(const TKopieNennung&) = delete;
    TKopieNennung& operator=(const TKopieNennung&) = delete;
    ~TKopieNennung()
    {
        if (S.Z.ErsteKopie || S.WarnungsListe.size() <= Vorher)
            return;
        const std::string kopie = S.KopieText();
        const auto neu = S.WarnungsListe.begin() + static_cast<std::ptrdiff_t>(Vorher);
        S.WarnungsListe.erase(std::remove_if(neu, S.WarnungsListe.end(),
                                             [&](const std::string& W) { return W.rfind(kopie, 0) != 0; }),
                              S.WarnungsListe.end());
    }
};

// Compensated tool-path element types (G41/G42 lines and arcs).
inline bool IstKorrigierterTyp(drawing::CNCEntityType T)
{
    return T == 2 || T == 3 || T == 5 || T == 6 || T == 8 || T == 9;
}

// Trimmed on the right of blanks and control characters.
inline std::string RechtsGetrimmt(std::string T)
{
    while (!T.empty() && static_cast<unsigned char>(T.back()) <= ' ')
        T.pop_back();
    return T;
}

} // namespace veltocam::nc
