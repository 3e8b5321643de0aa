#pragma once

// The editor's text as the document holds it: paragraphs of runs with their character
// formats, Windows-1252 bytes. The RTF reader and writer here are the only ones of the
// program; the window converts this to and from its text control.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::editor {

// Font sizes read from a file are kept within these points, as word processors keep them.
inline constexpr int SchriftGroesseMin = 1, SchriftGroesseMax = 1638;

struct TZeichenFormat {
    std::string Schrift = "Courier New";
    int Groesse = 11;               // points
    bool Fett = false, Kursiv = false, Unterstrichen = false, Durchgestrichen = false;
    std::int32_t Farbe = -1;        // $00BBGGRR, -1 the automatic colour
    bool operator==(const TZeichenFormat&) const = default;
};

struct TTextLauf {
    std::string Text;               // no line breaks; tabs allowed
    TZeichenFormat Format;
    bool operator==(const TTextLauf&) const = default;
};

enum class TAusrichtung { Links, Rechts, Zentriert };

struct TAbsatz {
    std::vector<TTextLauf> Laeufe;
    TAusrichtung Ausrichtung = TAusrichtung::Links;
    bool Aufzaehlung = false;
    bool operator==(const TAbsatz&) const = default;
};

struct TRichText {
    std::vector<TAbsatz> Absaetze;
    // The bare text, paragraphs joined by `umbruch`.
    std::string Klartext(std::string_view umbruch = "\r\n") const;
    bool operator==(const TRichText&) const = default;
};

// Plain text into paragraphs of one run each, all in `format`; CR LF, LF and CR end a
// paragraph.
TRichText AusKlartext(std::string_view text, const TZeichenFormat& format);

// RTF with a font and a colour table; lines end in CR LF and the line holding
// "\viewkind4" comes before the text.
std::string SchreibeRtf(const TRichText& text);
// The same for a plain text in one format (SchreibeRtf(AusKlartext(text, format))), without a
// paragraph record for each line: a program of millions of lines is written as it stands.
std::string SchreibeRtfKlartext(std::string_view text, const TZeichenFormat& format);
// Reads text, paragraphs and character formats of RTF from any writer; groups it does not
// know are skipped. Text that does not begin with "{\rtf" is read as plain text. Numbers
// beyond the range of long count as its nearest bound; font sizes are kept within
// SchriftGroesseMin to SchriftGroesseMax.
TRichText LeseRtf(std::string_view rtf, const TZeichenFormat& grundFormat = {});

} // namespace veltocam::editor
