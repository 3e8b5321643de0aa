#pragma once

// "Einrichten für Druck": the print set-up window. Lays one text or drawing handed over by a
// window out on a printer page (printer, paper, orientation, margins, zoom, alignments, header
// line, presets), shows the page, and prints it, previews it or exports it into a file. What
// it lays out lives in the print document (canvas/print_document.h); this window shows and
// edits it.

#include "print/canvas/print_document.h"
#include "print/canvas/page_layout.h"
#include "print/canvas/picture_canvas.h"
#include "print/canvas/print_presets.h"
#include "print/page_output.h"
#include "print/print_preview.h"
#include "shell/window_registry.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QMenu;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTimer;
class QWheelEvent;

namespace veltocam::print {

class TSeitenAnzeige;

// What the page display asks of its window.
struct TSeitenRueckmeldung {
    std::function<TDruckInhalt()> Inhalt;              // what the page shows
    std::function<const QImage&()> Bild;               // the picture rendered for the box
    std::function<TZeichnungsRenderer&()> Renderer;
    std::function<void()> Tastatur;                    // the page takes the keyboard
    std::function<void(int)> Register;                 // 0 "&Drucker", 1 "&Textformat"
    std::function<void()> Gezogen;                     // a drag step: the values shown again
    std::function<void()> Fertig;                      // a drag ended: the layout done again
    std::function<void(QWheelEvent*)> Rad;             // the wheel belongs to the window's keys
};

class TBildEinrichten : public QDialog, public shell::IBildEinrichten {
    Q_OBJECT
public:
    // Help contexts of the window and its parts.
    static constexpr int HilfeGanzesFenster = 5910;
    static constexpr int HilfeLeiste = 5911; // zoom and output bar, and the page
    static constexpr int HilfeDokument = 5912;
    static constexpr int HilfeDrucker = 5913;
    static constexpr int HilfeTextformat = 5914;
    static constexpr int HilfeVoreinstellungen = 5915;
    static constexpr int HilfeBeenden = 6581;

    explicit TBildEinrichten(QWidget* parent = nullptr);
    ~TBildEinrichten() override;

    // shell::IBildEinrichten
    void SetzeBildModus(bool bild) override;
    void SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe) override;
    void SetzeDateiTitel(const QString& titel) override;
    void SetzeGeraetePixelFormat() override;
    void SetzeZoom(const QString& zoom) override;
    void SetzeText(const QString& text) override;
    void SetzePaintBoxBild() override;
    void SetzeBildWinkel(int winkel) override;

    // The user's commands.
    void ZoomSchritt(bool rein);           // "+" / "-"
    void ZoomMaxZentrieren();              // "Zoom-Faktor Max und Zentrieren"
    void EinsZuEinsAnsicht();              // "1:1": a drawing at its real size
    void Ausrichten(int wie);              // 1 centre X, 2 centre Y, 3 both, 4 left, 5 right, 6 top, 7 bottom
    // "Links" and "Oben" of the header line typed in.
    void Edit14Change(double links, double oben);
    void SetzeLage(TLage lage);            // "&Hoch", "&Quer", "&Auto"
    void SetzeRandWert(TRand rand, double wert);
    void SetzeKopfAktiv(bool an);
    void SetzeKopfText(const QString& text);
    void WaehleDrucker(const QString& name);
    void WaehlePapier(int index);          // entry of the paper list
    // "Papierquelle": the chosen printer's bins (CUPS "InputSlot"); empty when it has none.
    QStringList Papierquellen() const;
    QString Papierquelle() const;
    void WaehlePapierquelle(int index);
    // Sets a printer up for the page: paper, orientation, copies, collation, paper source.
    void RichteDruckerEin(QPrinter& drucker) const;
    void Drehen(bool links);
    // Prints to the chosen printer; with a file name QPrinter writes a PDF there instead.
    bool Drucken(const QString& pdfDatei = {});
    bool DruckenMitDialog();
    // "Drucker Eigenschaften": the printer's page set-up dialog; its paper and orientation are
    // taken over. False when it was cancelled.
    bool DruckerEigenschaften();
    void Vorschau();
    // Export into a file; the save dialog asks for the name unless one is given.
    bool Speichern(bool oeffnen, const QString& datei = {}, int filter = 0);
    // Presets.
    bool VoreinstellungSichern(const QString& name);
    void VoreinstellungLesen(const QString& name);
    QStringList Voreinstellungen() const;
    void VoreinstellungLoeschen();         // "Löschen": the preset selected in the list
    // "Als Standard für Text/Bild/PDF": the current preset becomes the kind's default.
    enum class TStandard { Text, Bild, Pdf };
    void AlsStandard(TStandard art);
    QString StandardText(TStandard art) const; // what LabelText, LabelBild, LabelPDF show

    // Gives the keyboard to the page: while the hidden edit has the focus, the arrow keys scroll
    // the document, Home/End/PageUp/PageDown align it, "+"/"-" zoom, B closes, M goes to the zoom
    // box, and the mouse wheel scrolls (with Shift across, with Ctrl it zooms).
    void DummyImageEditSetFocus();
    // The help context of a control: its own or that of the nearest part of the window with one.
    int HilfeKontext(const QWidget* w) const;

    // What the window shows, for its tests.
    const TDruckDokument& Druckdokument() const { return doc_; }
    const TSeite& Seite() const { return doc_.Seite; }
    const TMmBox& Dokument() const { return doc_.Dok; }
    const TKopfBox& Kopf() const { return doc_.Kopf; }
    const TAusrichtungen& Ausrichtungen() const { return doc_.Ausr; }
    double Zoom() const { return doc_.Zoom; }
    bool TextModus() const { return doc_.Art == TDokArt::Text; }
    const std::shared_ptr<drawing::TDxf>& Bild() const { return doc_.Bild; }
    QString DateiTitel() const { return titel(); }
    QString KopfzeileJetzt() const;
    TDruckInhalt Inhalt() const;
    QString ZoomBoxText() const;
    TSeitenAnzeige& Anzeige() const { return *anzeige_; }
    // The renderer of the window's drawing (a drawing is rendered through one renderer only).
    TZeichnungsRenderer& Renderer() const { return *renderer_; }
    QString DruckerName() const;
    // The picture the page display shows in the document box (empty for a text).
    const QImage& StreckBild() const { return streckBild_; }
    // Asked before overwriting and for messages; a message box by default.
    std::function<bool(const QString&)> Frage;
    std::function<void(const QString&)> Meldung;
    // Opens exported files; the desktop's program by default.
    std::function<void(const QString&)> Oeffnen;
    // The option listing of a CUPS queue; `lpoptions -p <queue> -l` by default.
    std::function<QString(const QString&)> DruckerOptionen;
    // The font dialog; QFontDialog by default.
    std::function<QFont(const QFont&, bool&)> SchriftWahl;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString tx(int n, const char* deutsch) const;
    QString titel() const;
    // Building the window, part by part.
    QPushButton* knopf(QLayout* l, const char* name, const QString& text, const QString& hinweis,
                       const std::function<void()>& tat);
    QLabel* schild(const char* name, const QString& text);
    QLineEdit* zahlEdit(int n);
    QSpinBox* zahlFeld(const char* name, int von, int bis, const std::function<void(int)>& setze);
    QButtonGroup* ausrichtungsGruppe(QGridLayout* l, int zeile, const char* const namen[3], int& ziel);
    QListWidget* voreinstellungsListe(const char* name);
    void baue();
    QWidget* baueLeiste();
    void baueZoom(QHBoxLayout* leiste);
    QWidget* bauePapierGruppe();
    QWidget* baueDokumentGruppe();
    QWidget* baueDruckerSeite();
    void baueLageUndKopien(QGridLayout* dl, int zeile);
    QWidget* baueTextSeite();
    QWidget* baueKopfGruppe();
    QWidget* baueVorSeite();
    void baueHintergrund(QGridLayout* vl, int zeile);
    // A number typed into Edit<n>.
    void zahlGetippt(int n, double wert);
    void fuelleDrucker();
    void fuellePapier();
    void leseDruckerGeometrie();
    // The document changed: layout (nachAenderung), then edits, picture and page shown again.
    void nachAenderung(bool ausrichten = true);
    void zeigeAenderung();
    // The edits, zoom box, scroll bars, labels and alignment buttons from the document.
    void zeigeWerte();
    // The box, page, margin and header values into their edits (an edit the user is typing in
    // keeps its text), the warning colours, and the printable size.
    void DruckPosBerechen();
    // Every control of the text format, header line and document set from the document.
    void zeigeDokument();
    // Renders the picture into the work bitmap at the box's size.
    void SetzePaintBoxBildStretch();
    void fuellePapierquellen();
    void listeVoreinstellungen();
    void zeigeStandards();
    TDruckVoreinstellung alsVoreinstellung() const;
    void wendeAn(const TDruckVoreinstellung& v);
    void ladeHintergrund(bool leise);
    void waehleSchrift(bool kopf);
    void aktion(const std::function<void()>& rumpf);
    // The page shortcuts while the hidden edit has the focus; false for a key they leave alone.
    bool seitenTaste(int taste, Qt::KeyboardModifiers mod);
    // One small (or large) step of a scroll bar; false while the bar is hidden.
    bool scrollSchritt(QScrollBar* bar, bool vor, bool gross);
    void scrollBarPos();
    void starteAuffrischen();
    void auffrischen();

    TDruckDokument doc_;
    QImage streckBild_;
    QImage hintergrund_; // the background picture loaded
    bool laden_ = true;
    bool gezeigt_ = false;
    bool ersterTimerlauf_ = true;
    TVorschauZustand vorschau_; // the preview's size, window state and zoom, kept at close
    bool scrollSetzen_ = false; // the bars are being set from the box, not moved by the user
    int direktHilfeKontext_ = 0;
    std::unique_ptr<TZeichnungsRenderer> renderer_;

    // Controls.
    TSeitenAnzeige* anzeige_ = nullptr;
    QLineEdit* dummyEdit_ = nullptr;  // DummyImageEdit, off-screen
    QScrollBar* scrollH_ = nullptr;   // ScrollBar1
    QScrollBar* scrollV_ = nullptr;   // ScrollBar2
    QTimer* timer2_ = nullptr;        // the refresh after printer, paper or orientation changes
    QMenu* hilfeMenue_ = nullptr;     // PopupMenu2 with "&Direkthilfe"
    QGroupBox* gbox2_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* labelZoomTyp_ = nullptr;
    QLabel* labelSeite_ = nullptr;
    QLineEdit* edits_[16] = {}; // Edit1 .. Edit10, Edit14, Edit15 by their number
    QCheckBox* checkBoxSV_ = nullptr;
    QCheckBox* rahmen_ = nullptr;
    QListWidget* drucker_ = nullptr;
    QListWidget* papier_ = nullptr;
    QComboBox* papierquelle_ = nullptr; // Papierquelle
    QString papierquelleCode_;          // the chosen bin, kept across printer changes
    QButtonGroup* lageGruppe_ = nullptr;
    QSpinBox* kopien_ = nullptr;
    QCheckBox* sortieren_ = nullptr;
    QCheckBox* kopfAktiv_ = nullptr;
    QLineEdit* kopfText_ = nullptr;
    QComboBox* kopfDrehen_ = nullptr;
    QSpinBox* textGroesse_ = nullptr;
    QLineEdit* textSchrift_ = nullptr;
    QSpinBox* kopfGroesse_ = nullptr;
    QLineEdit* kopfSchrift_ = nullptr;
    QComboBox* qualitaet_ = nullptr;
    QLabel* qualitaetLabel_ = nullptr; // Label28
    QPushButton* drehen_ = nullptr;
    QListWidget* voreinstellungen_ = nullptr;  // ListBox3
    QListWidget* voreinstellungen2_ = nullptr; // ListBox4 on the page "&Drucker"
    QLabel* standardSchild_[3] = {};           // LabelText, LabelBild, LabelPDF
    QCheckBox* optimiert_ = nullptr;           // CheckBoxO
    QPushButton* bMax_ = nullptr;
    QPushButton* bAlle_ = nullptr;   // BitBtn24
    QPushButton* bBreite_ = nullptr; // BitBtn2
    QPushButton* bHoehe_ = nullptr;  // BitBtn23
    QPushButton* bLinks_ = nullptr;
    QPushButton* bRechts_ = nullptr;
    QPushButton* bOben_ = nullptr;
    QPushButton* bUnten_ = nullptr;
    QLineEdit* voreinstellungName_ = nullptr;
    QLineEdit* hintergrundDatei_ = nullptr;
    QCheckBox* hintergrundAn_ = nullptr;
    QCheckBox* posUndGroesse_ = nullptr;
    QTabWidget* register_ = nullptr;
    QSpinBox* laufweite_ = nullptr;
    QSpinBox* laufhoehe_ = nullptr;
    QButtonGroup* textAusrichtung_ = nullptr;
    QButtonGroup* kopfAusrichtung_ = nullptr;
};

// The page as the window shows it: paper, margins, document box and header line, with the
// mouse work on margins, printable area, header and document.
class TSeitenAnzeige : public QWidget {
    Q_OBJECT
public:
    TSeitenAnzeige(QWidget* parent, TDruckDokument& d, TSeitenRueckmeldung r);
    // Screen pixels per millimetre and the paper's rectangle in the widget.
    double Massstab() const;
    QRectF PapierRechteck() const;
    QRectF MmZuPixel(const TMmBox& b) const;
    // The choice after a zoom rectangle has been drawn on a picture: 1 "Zoom Auswahl", 0
    // "Abbruch" or none. By default the menu pops up at the global point.
    std::function<int(QPoint)> AuswahlWahl;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The wheel over the page belongs to the window's keyboard model.
    void wheelEvent(QWheelEvent* e) override;

private:
    TDruckDokument& d_;
    TSeitenRueckmeldung r_;
    // What is gripped: on the page 1..10, 11 the document moved, 21..28 its edges and corners.
    int griffBei(QPointF pos) const;
    int griff_ = 0;
    QPointF letzter_;
    bool ziehen_ = false;
    TBildRechteck flaeche_; // the document box in display pixels while it is resized
    TBildRechteck start_;
    int mausX_ = 0; // the grip point in the box at mouse-down
    int mausY_ = 0;
    QPointF auswahlStart_;
    QRectF auswahl_; // the zoom rectangle while it is drawn
};

} // namespace veltocam::print
