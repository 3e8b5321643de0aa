#pragma once

// "Vergleichen von Dateien/Verzeichnisse": the compare window. Two sides, each a file or the
// listing of a folder tree, compared line by line, aligned with placeholder rows and marked;
// the user jumps between the differences, copies rows from one side to the other, edits,
// searches and saves each side back into its file. The work itself is done by the compare
// document; the window shows it in two side parts and the common panel.

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "shell/window_registry.h"
#include "texttools/compare/compare_side.h"
#include "texttools/compare/document/compare_document.h"

class QCheckBox;
class QDialog;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QBoxLayout;

namespace veltocam::texttools {

class TVergleichen1 : public QWidget, public shell::IVergleichFenster {
    Q_OBJECT
public:
    explicit TVergleichen1(QWidget* parent = nullptr);
    ~TVergleichen1() override;

    // shell::IVergleichFenster
    void SetzeDateiFilter(const QString& filter) override;
    void LadeDatei(int seite, const QString& datei) override;
    bool FarbigAktiv() const override;
    void SchalteFarbigEin() override;
    void SetzeStartOrdner(const QString& ordner) override;
    void LadeOrdner(int seite, const QString& ordner) override;
    bool Verglichen() const override;

    // The user's commands (buttons and keys).
    void DateiOeffnen(int seite);           // "Öffnen (F3)" / "Öffnen (F4)" with the dialog
    void OrdnerOeffnen(int seite);          // the folder dialog
    void VergleichenClick();                // "Vergl. (F2)"
    void NaechsteDifferenz(bool vorwaerts); // "NU (F5)" / "VU (F6)"
    void Uebergeben(int quelle);            // "(F7)": rows from side quelle to the other
    void Speichern(int seite);              // "Speichern" with the save dialog
    bool SpeichereSeite(int seite, const QString& datei);
    void Verwerfen(int seite);
    void FarbigUmschalten();                // the colouring button
    void DruckeSeite(int seite, QPrinter& drucker);
    void SucheOeffnen();
    // Find next / replace / replace all in the active side, as the find dialog does.
    bool SucheWeiter(const QString& text, bool grossKlein, bool ganzesWort);
    int Ersetze(const QString& text, const QString& neu, bool grossKlein, bool ganzesWort, bool alle);
    void NeuesFensterAusZeile();            // "Neu"
    void Anordnen(bool nebeneinander);

    // Puts the caret at the start of a row of a side's text pane (as a click there would).
    void GeheZuZeile(int seite, int zeile);

    // What the window shows, for its tests.
    QString VergleichsText() const;
    QColor VergleichsFarbe() const;
    const TVergleichSeitenTeil& SeitenTeil(int seite) const;
    const compare::TVergleichDokument& Dokument() const { return dok_; }
    bool Beschaeftigt() const { return beschaeftigt_; }

    // A right click on a button, check box, number column or group box: the control takes the
    // focus and "Direkthilfe" is offered for its help context (also handed to the main
    // window's direct help). The text panes have their own menu.
    void DirektHilfePopup(QWidget* feld, const QPoint& global);
    int DirekthilfeKontext() const { return direkthilfeKontext_; }
    QMenu* DirekthilfeMenue() const { return direkthilfeMenue_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TVergleichSeitenTeil& seite(int seite);
    TVergleichSeitenTeil& andere(int seite);
    QString tx(int n, const char* deutsch) const;
    void aktion(QObject* sender, const std::function<void()>& rumpf);
    void dateiLaden(int seite, const QString& vorgegeben);
    void ordnerLaden(int seite, const QString& vorgegeben);
    void nachDemLaden(int seite, bool vorgegeben);
    // Shows a side's new lines, numbered and coloured; the other side loses its placeholder rows.
    void zeigeGeladen(int seite, const std::vector<std::string>& zeilen, bool warVerglichen);
    // The file or folder chosen in the dialog; empty after a cancel (the side then gets the focus).
    QString gewaehlt(QFileDialog& dialog, TVergleichSeitenTeil& s);
    // Labels and buttons of a window whose comparison result is gone.
    void keinVergleichMehr();
    void platzhalterDerAnderenSeiteEntfernen(int seite, bool verglichen);
    void setzeVergleich(const QString& text, const QColor& farbe);
    void zeigeZeileVonZeilen();
    void aktZeileMarkieren();
    void koppleVertikal(int quelle, int wert);
    void koppleHorizontal(int quelle, int wert);
    void kopple(int quelle, int wert, bool vertikal);
    void betreten(int seite, bool nummernSpalte);
    void statusSpaeter();
    void leseEinstellungen();
    void sichereEinstellungen();
    // The Esc panel and the program's hint line while a long step runs.
    void zeigeEsc(const QString& text, const QString& hinweis);
    void versteckeEsc();
    static void setzeAnwendungsHinweis(const QString& hinweis);
    void setzeAnzeigeFarben();
    void knoepfeNachLaden();
    void seiteTitel(int seite, const std::string& datei, const std::string& groesse, const std::string& datum,
                    int zeilen, bool ordner);

    compare::TVergleichDokument dok_;
    TVergleichAnzeige anzeige_;
    TVergleichSeitenTeil* seite1_ = nullptr;
    TVergleichSeitenTeil* seite2_ = nullptr;
    QBoxLayout* seitenLayout_ = nullptr;
    QPushButton* vergleichen_ = nullptr;  // BitBtn1 "Vergl. (F2)"
    QPushButton* naechste_ = nullptr;     // BitBtn3 "NU (F5)"
    QPushButton* vorige_ = nullptr;       // BitBtn9 "VU (F6)"
    QPushButton* neu_ = nullptr;          // BitBtn18 "Neu"
    QPushButton* suchen_ = nullptr;       // BitBtn21
    QPushButton* farbe_ = nullptr;        // BitBtn22
    QPushButton* nebeneinander_ = nullptr;  // BitBtn15
    QPushButton* uebereinander_ = nullptr;  // BitBtn14
    QPushButton* einstellungen_ = nullptr;  // BitBtn19
    QPushButton* schrift_ = nullptr;        // BitBtn20
    QPushButton* abbruch_ = nullptr;        // BitBtn2
    QPushButton* hilfe_ = nullptr;          // BitBtn4
    QPushButton* direkthilfe_ = nullptr;    // DirekthilfeMaus
    QCheckBox* synchron_ = nullptr;         // CheckBox1
    QCheckBox* autoVergleich_ = nullptr;    // CheckBox2
    QCheckBox* fenster_ = nullptr;          // CheckBox3
    QCheckBox* farbig_ = nullptr;           // CheckBox7
    QLabel* vergleich_ = nullptr;           // LabelVergl
    QLabel* esc_ = nullptr;                 // PanelEsc
    QDialog* suche_ = nullptr;              // the find and replace dialog
    QLineEdit* suchText_ = nullptr;
    QLineEdit* ersetzText_ = nullptr;
    QCheckBox* suchGross_ = nullptr;
    QCheckBox* suchWort_ = nullptr;

    QString dateiFilter_;
    QString startOrdner_;
    bool beschaeftigt_ = false;
    bool synchronAktiv_ = true;
    bool nebeneinanderAn_ = true;
    bool statusGeplant_ = false;
    bool gezeigt_ = false;
    int letztesRichEdit_ = 1;  // 1, 2 (side 1 text, column), 3, 4 (side 2)
    int fundPosition_ = -1;
    int direkthilfeKontext_ = 0;
    QMenu* direkthilfeMenue_ = nullptr;
};

} // namespace veltocam::texttools
