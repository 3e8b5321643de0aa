#pragma once

// The conversion pane's pages of the drilling window: "DXF", "Konvertierung" (with the
// template pages "Kopf", "Hauptteil", "Fuß", "Spezial", "Befehle", the variant choice and the
// start button), "Beschriftung" and "CNC". The template memos and their path edits are bound
// to the document's settings record; the "DXF" and "CNC" memos show the document's texts and
// hand edits back to it. The part owns its widgets; the frame talks to it only through the
// members below.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "drill/drill_labels.h"
#include "drill/drill_settings.h"

class QCheckBox;
class QComboBox;
class QAbstractButton;
class QFormLayout;
class QLabel;
class QSpinBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veltocam::components {
class TFontComboBox;
}

namespace veltocam::drill {
class TBohrDokument;
enum class TVorlage;
}

namespace veltocam::drill::window {

// The page the user works on; it decides what saving, finding and printing mean.
enum class TBohrSeite { Keine, DXF, Kopf, Haupt, Fuss, Spezial, Befehle, Beschriftung, CNC };

class TBohrSeiten : public QWidget {
    Q_OBJECT
public:
    TBohrSeiten(TBohrDokument& Dokument, QWidget* Eltern);

    // Shows everything of the document: pages that fit the loaded kind, texts, variant list;
    // after a load also the page the kind starts on.
    void ZeigeDokument(bool NachLaden);
    // After a generation: the program page with the document's lines.
    void ZeigeProgramm();
    // Hands edits of the "DXF" and "CNC" memos to the document (the template memos are bound).
    void SammleInsDokument();

    // The caption of the "DXF" page while another file is shown, in the window's language.
    QString SonstigeDateiText = QStringLiteral("Sonstige Datei");
    // The caption of the "DXF" page for the shown kind of file.
    void ZeigeSeitenTitel();
    TBohrSeite AktSeite() const;
    // The template a page saves, when it is a template page.
    bool VorlageDerSeite(TVorlage& Vorlage) const;
    // The text of the page's memo (empty without one) and its selection.
    QString MemoText() const;
    bool HatMemo() const;
    QString MemoAuswahl() const;
    // What printing hands over: the selection of the page's memo or its whole text, and its
    // file (none on the "CNC" page).
    bool DruckText(QString& Text, QString& Titel) const;
    // Caret position of the page's memo and selecting a range in it.
    int MemoCursor() const;
    void MemoWaehle(int Pos, int Laenge);
    // "Zeile n / m" of the page's memo; empty without one.
    QString ZeilenAnzeige(const QString& Zeile) const;
    // The modified marks of the "DXF" and "CNC" memos.
    bool DXFGeaendert() const;
    bool ProgrammGeaendert() const;
    // The modified mark of the page's memo (false without one).
    bool MemoGeaendert() const;
    // Sets a template path edit after a "save as" on a template page.
    void ZeigeVorlagenPfade();

    // The setting fields of the "Spezial" and "Befehle" pages from the record.
    void ZeigeFelder();
    // "Drehen" (degrees) and "Dehnen" (percent) of the "DXF" page; a bad value is 0.
    Extended DrehWinkel() const;
    Extended DehnProzent() const;
    // The selected label (-1 none); selecting one puts it into the fields.
    int BeschriftungsZeile() const;
    void WaehleBeschriftung(int Zeile);
    // The object count of the selected label under the label fields (LabelObjekte; empty: none)
    // and the mark of the labels page's tab while there are labels.
    void ZeigeBeschriftungsZahlen(const QString& Text, bool HatBeschriftungen);
    // Moves the selected label by dx, dy mm (its position fields and the label).
    void VerschiebeBeschriftung(Extended DX, Extended DY);
    // The caret line of the page's memo (-1 without one).
    int MemoZeile() const;
    // Selects that line of the program text (from its start over its length; -1 clears the
    // selection) without the caret handling of a user's move.
    void WaehleProgrammZeile(int Zeile);

signals:
    // "Drehen" (clockwise while Shift is held), "Dehnen", "X - Spiegeln" / "Y - Spiegeln".
    void DrehenGeklickt(bool Uhrzeigersinn);
    void DehnenGeklickt();
    void SpiegelnGeklickt(bool InX);
    // "XY auf Objekt setzen" (0), "X setzen" (1), "Y setzen" (2).
    void NullpunktAufObjektGeklickt(int Achsen);
    // The user changed a zero-point offset or the zero-point circle (the record holds it already).
    void OffsetGeaendert();
    // The user changed the current drill diameter (the document and the header follow already).
    void DurchmesserGeaendert();
    // "Ablaufverfolgung" switched.
    void AblaufGeaendert(bool An);
    void StartGeklickt();
    // The labels or the selected one changed (the preview follows).
    void BeschriftungenGeaendert();
    // A template's load button (BitBtn1, BitBtn2, BitBtn3, BitBtn14, BitBtn15).
    void VorlageLadenGeklickt(TVorlage Vorlage);
    // "Variante Speichern" (Unter false) and "Variante Speichern unter" (Unter true).
    void VarianteSichernGeklickt(bool Unter);
    // "Ersetzen": the label block of the program to be replaced by the current labels.
    void ErsetzenGeklickt();
    void VarianteGewaehlt(const QString& Name);
    void TextGeaendert();
    void SeiteGewechselt();
    void CursorBewegt();

private:
    QLineEdit* feld(QFormLayout* Form, const char* Schluessel, const QString& Titel);
    // The field of a setting (a number field for millimetres) bound to the record, and the
    // named label of its row.
    QLineEdit* feldEdit(const char* Schluessel);
    QLabel* titel(const char* Schluessel, const QString& Text);
    void feldGeaendert(QLineEdit* E, const char* Schluessel);
    QCheckBox* schalter(QFormLayout* Form, const char* Schluessel, const QString& Titel);
    void bindeSchalter(QAbstractButton* C, const char* Schluessel);
    // "Hauptteil": passes, the variant's drill diameter and the current one.
    QWidget* baueHauptteilFelder();
    QWidget* baueSpezial();
    QWidget* baueBeschriftungsFelder();
    // The label fields: read, set (without storing), one label into them, the list anew.
    TBohrBeschriftungsWerte beschriftungsWerte() const;
    void setzeBeschriftungsFelder(const TBohrBeschriftungsWerte& W, const QString& Text);
    void zeigeBeschriftung(int Zeile);
    void zeigeBeschriftungsListe(int Auswahl);
    // A label field changed: the selected label takes the fields.
    void beschriftungGeaendert();
    QWidget* baueBefehle();
    QPlainTextEdit* memo(TBohrSeite Seite) const;
    QPlainTextEdit* neuesMemo(const char* Name, bool Vorlage);
    void bindeVorlage(QPlainTextEdit* Memo, const char* Schluessel);
    void zeigeVorlagen();
    // The template memos with the template each one shows.
    std::array<std::pair<QPlainTextEdit*, TVorlage>, 5> vorlagenMemos() const;

    TBohrDokument& d_;
    bool zeigt_ = false; // set while the document's values are put into the controls
    QTabWidget* seiten1_ = nullptr;
    QLabel* labelObjekte_ = nullptr;
    QTabWidget* seiten2_ = nullptr;
    QWidget* tabDXF_ = nullptr;
    QWidget* tabKonv_ = nullptr;
    QWidget* tabBeschr_ = nullptr;
    QWidget* tabCNC_ = nullptr;
    QWidget* tabSpezial_ = nullptr;
    QWidget* tabBefehle_ = nullptr;
    QPlainTextEdit* memoDXF_ = nullptr;
    QPlainTextEdit* memoNCP_ = nullptr;
    QPlainTextEdit* memoKopf_ = nullptr;
    QPlainTextEdit* memoKopfAktuell_ = nullptr;
    QPlainTextEdit* memoHaupt_ = nullptr;
    QPlainTextEdit* memoFuss_ = nullptr;
    QPlainTextEdit* memoBeschrKopf_ = nullptr;
    QPlainTextEdit* memoBeschrFuss_ = nullptr;
    QPlainTextEdit* letztesBeschrMemo_ = nullptr;
    QLineEdit* editKopf_ = nullptr;
    QLineEdit* editHaupt_ = nullptr;
    QLineEdit* editFuss_ = nullptr;
    QLineEdit* editBeschrKopf_ = nullptr;
    QLineEdit* editBeschrFuss_ = nullptr;
    QComboBox* variante_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* ersetzen_ = nullptr; // SpeedButton10
    QListWidget* beschriftungen_ = nullptr; // ListBoxZAB
    std::function<void()> zeigePfade_;
    QPlainTextEdit* editZText_ = nullptr;
    QLineEdit* zsh_ = nullptr;
    QSpinBox* zbv_ = nullptr;
    QSpinBox* zza_ = nullptr;
    QSpinBox* zq_ = nullptr;
    QSpinBox* zld_ = nullptr;
    components::TFontComboBox* schrift_ = nullptr;
    QSpinBox* progD_ = nullptr;       // SpinEditProgD
    QPlainTextEdit* memoKW_ = nullptr; // MemoKW
    QPushButton* kursiv_ = nullptr;
    QPushButton* fett_ = nullptr;
    QLineEdit* zLinks_ = nullptr;
    QLineEdit* zOben_ = nullptr;
    QLineEdit* zTiefe_ = nullptr;
    QLineEdit* zRueckzug_ = nullptr;
    QSpinBox* zV1_ = nullptr;
    QSpinBox* zV2_ = nullptr;
    // Label field changes are stored (cleared while the fields are filled).
    bool beschrAktiv_ = true;
    QLineEdit* drehen_ = nullptr;
    QLineEdit* dehnen_ = nullptr;
    std::vector<std::pair<QLineEdit*, const char*>> felder_;
    std::vector<std::pair<QAbstractButton*, const char*>> schalter_;
};

} // namespace veltocam::drill::window
