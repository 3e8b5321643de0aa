#pragma once

// One side of the compare window: its group box with the number column, the text pane, the
// status labels and the side's buttons. The part owns its widgets; the window talks to it
// through the functions and signals below, in display lines of Windows-1252 text.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "texttools/compare/document/char_colours.h"
#include "texttools/compare/document/compare_rows.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace veltocam::texttools {

class TVergleichTextFarben;
class TVergleichNummernFarben;

// How the text panes are coloured; one record shared by both sides of a window.
struct TVergleichAnzeige {
    bool Farbig = false;
    std::string KommentarZeichen;
    std::string Platzhalter;
    compare::TZeichenfarben Zeichenfarben = compare::StandardZeichenfarben();
    QColor TextFarbe = Qt::black;
};

class TVergleichSeitenTeil : public QWidget {
    Q_OBJECT
public:
    // seite 1 (left, panes RichEdit1/RichEdit2) or 2 (right, RichEdit3/RichEdit4).
    TVergleichSeitenTeil(int seite, const TVergleichAnzeige& anzeige, QWidget* parent);

    int SeitenNummer() const { return seite_; }

    // Text pane
    std::vector<std::string> Zeilen() const;
    void SetzeZeilen(const std::vector<std::string>& zeilen);
    std::string Zeile(int i) const;
    void SetzeZeile(int i, const std::string& text);
    int Zeilenzahl() const;
    bool HatText() const;
    void EntferneLetzteZeile();
    void HaengeZeileAn(const std::string& text);
    void Leeren();

    // Number column
    std::vector<std::string> Nummern() const;
    void SetzeNummern(const std::vector<std::string>& nummern);
    void SetzeNummer(int i, const std::string& text);
    int Nummernzahl() const;
    void EntferneLetzteNummer();

    // Highlights of a comparison (one entry per row; side 1 takes Links, side 2 Rechts).
    void SetzeMarken(const std::vector<compare::TZeilenMarke>& marken);
    // Takes the highlight off one row and colours it anew.
    void LoescheMarke(int zeile);
    void LoescheMarken();

    // Caret and selection of the pane that was last entered on this side (text pane or column).
    int CaretZeile(bool nummernSpalte) const;
    int CaretSpalte(bool nummernSpalte) const;
    void SetzeCaretZeile(int zeile, bool nummernSpalte);
    std::pair<int, int> MarkierteZeilen() const;
    // Selects the number text of a row in the number column (the current row); -1 clears.
    void MarkiereNummer(int zeile);

    void SetzeTitel(const QString& titel, const QString& hinweis);
    QString Titel() const;
    void SetzeStatus(const QString& text);
    QString Status() const;
    void SetzeSeitenVergleich(const QString& text);
    QString SeitenVergleich() const;
    void SetzeDateiKnoepfe(bool an);
    void SetzeUebergabe(bool an);
    bool UebergabeAn() const;

    // Redraws the colours after a change of the shared display record: the pane's colours,
    // and with `zeichen` the characters' too.
    void NeuFaerben(bool zeichen = true);
    // Colours one row of the text pane anew from the display record: the characters by their
    // class ("Farbig"), a placeholder row grey, the row's highlights; nothing for a row the
    // pane does not have.
    void SetzeFarbeZeile(int zeile);
    void SetzeSchrift(const QFont& schrift);
    QFont Schrift() const;
    // Stops and restarts drawing of both panes during long actions.
    void Einfrieren(bool an);
    void FokusText();
    bool HatFokus(bool nummernSpalte) const;
    void SetzeHintergrund(const QColor& farbe);

    // Scroll positions (first visible row, horizontal pixels) for the coupling of the sides.
    int VertikalPosition() const;
    void SetzeVertikalPosition(int wert);
    int HorizontalPosition() const;
    void SetzeHorizontalPosition(int wert);

    // The colours a character of the text pane is drawn in (invalid: the pane's own).
    QColor SchriftfarbeBei(int zeile, int spalte) const;
    QColor HintergrundBei(int zeile, int spalte) const;

    // Prints the text pane with a title line.
    void Drucke(QPrinter& drucker, const QString& titel) const;
    // Find in the text pane from the end of its selection; true and selected when found.
    bool Suche(const QString& text, bool grossKlein, bool ganzesWort, bool abAnfangDerAuswahl);
    bool HatAuswahl() const;
    QString Auswahl() const;
    void ErsetzeAuswahl(const QString& neu);

signals:
    void Oeffnen();
    void OrdnerOeffnen();
    void Speichern();
    void Drucken();
    void Verwerfen();
    void Uebergeben();
    // A pane of this side was entered (false: text pane, true: number column).
    void Betreten(bool nummernSpalte);
    void CaretBewegt();
    void TextGeaendert();
    void VertikalGescrollt(int wert);
    void HorizontalGescrollt(int wert);
    // "&Hilfestellung" of the pop-up menu
    void Hilfe();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QPlainTextEdit* aktivePane(bool nummernSpalte) const;

    int seite_;
    const TVergleichAnzeige& anzeige_;
    QGroupBox* box_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPlainTextEdit* nummern_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* seitenVergleich_ = nullptr;
    QPushButton* oeffnen_ = nullptr;
    QPushButton* ordner_ = nullptr;
    QPushButton* speichern_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* verwerfen_ = nullptr;
    QPushButton* uebergabe_ = nullptr;
    QMenu* menue_ = nullptr;
    TVergleichTextFarben* textFarben_ = nullptr;
    TVergleichNummernFarben* nummernFarben_ = nullptr;
    bool koppeln_ = false;  // set while the part moves its own panes
    int letzteVertikal_ = 0;
    int letzteHorizontal_ = 0;
};

} // namespace veltocam::texttools
