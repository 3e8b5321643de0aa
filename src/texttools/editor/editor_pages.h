#pragma once

// The editor's text on printer pages. The text is a copy of the document's, taken when the
// pages are made, and is paged a piece at a time, so that the first pages are there at once and
// the window can answer between pieces; a text of any length is paged right.
// - A plain text has one font: its lines are broken at the printable width (at blanks, a word
//   wider than the line at its characters) from the font's character widths on the printer's
//   resolution and drawn line by line, the page's lines counted from the line height.
// - A text with formats is laid out in pieces of a few hundred paragraphs, each a text document
//   of its own (no piece grows beyond what the layout can measure), and its lines are put onto
//   pages one after another.

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "texttools/editor/document/editor_text.h"
#include "texttools/editor/document/rich_text.h"

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace veltocam::texttools {

class TNotizSeiten {
public:
    // `text`: the document's text (copied); `klarFormat`: the one format of a plain text;
    // `geraet`: the device whose resolution the text is laid out on (the printer); `flaeche`:
    // the printable area of a page in its pixels.
    TNotizSeiten(const editor::TNotizText& text, const editor::TZeichenFormat& klarFormat, QPaintDevice* geraet,
                 QSizeF flaeche);
    ~TNotizSeiten();
    TNotizSeiten(const TNotizSeiten&) = delete;
    TNotizSeiten& operator=(const TNotizSeiten&) = delete;

    // Lays out further pieces for about `ms` milliseconds (one piece at least: some thousand
    // lines of a plain text, however long its paragraphs, or a few hundred paragraphs of a text
    // with formats); true when every page is known.
    bool Weiter(int ms);
    bool Fertig() const { return klar_ ? klarFertig_ : naechster_ >= abschnitte_.size(); }
    // The pages known so far; all of them once Fertig().
    int Seitenzahl() const;
    // How much of the text is on pages, 0 to 100.
    int Prozent() const;
    // The character positions where a known page (counted from 0) begins and where it ends.
    int SeitenAnfang(int seite) const;
    int SeitenEnde(int seite) const;
    // Paints a known page with its top left corner at the painter's origin, in the device's
    // pixels.
    void MaleSeite(QPainter& maler, int seite);
    QSizeF Flaeche() const { return flaeche_; }
    // The resolution the pages were laid out on.
    int Aufloesung() const { return aufloesung_; }

private:
    // A piece of the text: characters [Von, Bis) of a plain text, paragraphs [Von, Bis) of a
    // text with formats; `Zeichen` is its first character's position in the text.
    struct TAbschnitt {
        int Von = 0, Bis = 0;
        int Zeichen = 0;
    };
    // A part of a page: lines of one piece, from `Oben` to `Unten` in that piece's layout.
    struct TTeil {
        std::size_t Abschnitt = 0;
        double Oben = 0, Unten = 0;
    };
    struct TSeite {
        std::vector<TTeil> Teile;
        int Anfang = 0;
    };

    void teileEin();
    // Plain text: the character widths and the line height of its font on the device.
    void klarSchriftMessen(const editor::TZeichenFormat& format);
    // The next visual line of a plain text from `von` (inside line [von, zeilenEnde)): where it
    // ends and where the one after it begins.
    void klarZeile(int von, int zeilenEnde, int& ende, int& weiter) const;
    // Up to `zeilen` further visual lines of a plain text onto pages, from where paging stands
    // (a paragraph longer than that is paged on at the next call).
    void klarWeiter(int zeilen);
    void maleKlar(QPainter& maler, int seite) const;
    std::unique_ptr<QTextDocument> baue(const TAbschnitt& a) const;
    QTextDocument* abschnitt(std::size_t i);
    // Puts the lines of the next piece onto pages.
    void naechsterAbschnitt();
    void schliesseSeite();

    bool klar_;
    std::string klartext_;
    std::vector<editor::TAbsatz> absaetze_;
    int laenge_ = 0;
    QFont klarSchrift_;
    QColor klarFarbe_;
    QPaintDevice* geraet_;
    int aufloesung_;
    QSizeF flaeche_;

    // plain text: widths of the 256 characters, tab stop, line height, ascent, lines per page
    double breite_[256] = {};
    double breiteHoechstens_ = 0;
    double tabAbstand_ = 0;
    double zeilenHoehe_ = 0, oberLaenge_ = 0;
    int zeilenJeSeite_ = 1;
    int klarPosition_ = 0;       // where paging goes on
    int klarAbsatzEnde_ = -1;    // the end of the paragraph paging is in, once found
    bool klarFertig_ = false;
    int klarZeilenAufSeite_ = 0; // visual lines on the open page
    std::vector<int> klarSeiten_;

    std::vector<TAbschnitt> abschnitte_;
    std::size_t naechster_ = 0;
    std::vector<TSeite> seiten_;
    TSeite offen_;
    double offenHoehe_ = 0;
    // the pieces laid out last, kept for painting
    std::map<std::size_t, std::unique_ptr<QTextDocument>> vorrat_;
    std::vector<std::size_t> vorratFolge_;
};

} // namespace veltocam::texttools
