#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QEvent;
class QObject;
class QWidget;
class QDialog;

namespace veltocam::drawing {
class TDxf;
}

// How the working and tool windows meet the main window. Each window library registers its
// factory at program start (see apps/veltocam/main.cpp); a menu entry whose window is not
// registered tells the user that it is not available yet.
namespace veltocam::shell {

// Tags of the windows: the kind of window and its image in the window bar. Windows with a Tag
// of 0 or less get no window-bar button. The Tag is the widget property "Tag".
enum FensterTag : int {
    TagTextEditor = 79,
    TagBildAnsicht = 111,
    TagVergleichen = 112,
    TagBohren = 139,
    TagKontur = 140,
};
int FensterTagVon(const QWidget* fenster);
void SetzeFensterTag(QWidget* fenster, int tag);

// The drilling window and the contour window: MDI children of the main window.
class IArbeitsFenster {
public:
    virtual ~IArbeitsFenster() = default;
    // Layout flag of the drilling window / FensterBereit of the contour window.
    virtual void SetzeFensterBereit() = 0;
    virtual void FormResize() = 0;
    // Prepares the new window; sender is the menu command or null from the start timer.
    virtual void SetzeDaten(QObject* sender) = 0;
    virtual void SetzeEinstellungenNachOptionen() = 0;
    // Shows the window's file menu at the screen point (under the main menu's "&Datei").
    virtual void SetzePopupMenueDatei(const QPoint& bildschirmPunkt) = 0;
};

// The contour window while it shows a question about its drawing: the main window's
// event filter hands it every event first (zoom and hover over the drawing go on).
class IDialogKonturFenster {
public:
    virtual ~IDialogKonturFenster() = default;
    virtual void HandleVeltoDialogBogMessageForm(QObject* ziel, QEvent* event, bool& behandelt) = 0;
};
// The program-wide reference; set by the contour window, cleared by its idle update or when
// the window is destroyed.
void SetzeDialogKonturFenster(IDialogKonturFenster* fenster, QObject* alsObjekt);
IDialogKonturFenster* DialogKonturFenster();

// The text editor window (TNotizE).
class ITextEditor {
public:
    virtual ~ITextEditor() = default;
    virtual void DateiOeffnen(const QString& datei) = 0;
    // Takes the name as its file without loading it (a file still to be written).
    virtual void SetzeDateiName(const QString& datei) = 0;
    // Initial folder of the open and save dialogs.
    virtual void SetzeDialogOrdner(const QString& ordner) = 0;
    // An unnamed text in the given font, unmodified.
    virtual void SetzeText(const QString& text, const QFont& schrift) = 0;
};

// The compare window (TVergleichen1).
class IVergleichFenster {
public:
    virtual ~IVergleichFenster() = default;
    // Filter of the open and save dialogs; their file names are cleared.
    virtual void SetzeDateiFilter(const QString& filter) = 0;
    // Loads a file into the left (1) or right (2) side without asking.
    virtual void LadeDatei(int seite, const QString& datei) = 0;
    virtual bool FarbigAktiv() const = 0;
    virtual void SchalteFarbigEin() = 0;
    // Start folder of both sides' dialogs and base of their folder listings.
    virtual void SetzeStartOrdner(const QString& ordner) = 0;
    // Reads the listing of a folder tree into the left (1) or right (2) side without asking.
    virtual void LadeOrdner(int seite, const QString& ordner) = 0;
    // Whether the sides show the result of a comparison.
    virtual bool Verglichen() const = 0;
};

// The print set-up window (TBildEinrichten), shown modally, one at a time.
class IBildEinrichten {
public:
    virtual ~IBildEinrichten() = default;
    // Picture mode (true) or text mode.
    virtual void SetzeBildModus(bool bild) = 0;
    // The picture, a copy the window keeps, with its width and height in pixels.
    virtual void SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe) = 0;
    // Caption of the file box GBox2.
    virtual void SetzeDateiTitel(const QString& titel) = 0;
    // The preview bitmap in the device's pixel format.
    virtual void SetzeGeraetePixelFormat() = 0;
    // The zoom box ZoomBox, e.g. "100".
    virtual void SetzeZoom(const QString& zoom) = 0;
    // The text memo QRMemo1.
    virtual void SetzeText(const QString& text) = 0;
    // Draws the preview.
    virtual void SetzePaintBoxBild() = 0;
    // The picture's turn (0, 90, 180, 270); the size handed over by SetzeBild is the unturned
    // one. A picture view hands over what it shows turned; a set-up without turning ignores it.
    virtual void SetzeBildWinkel(int winkel) { (void)winkel; }
};

// The program's current print set-up: set while one is shown, null otherwise (or once it is
// destroyed).
void SetzeAktBildEinrichten(QDialog* einrichten);
QDialog* AktBildEinrichten();

// The picture view window (TBildAnsicht), shown non-modally with Tag 111.
class IBildAnsicht {
public:
    virtual ~IBildAnsicht() = default;
    virtual void SetzeDateiName(const QString& datei) = 0;
    virtual void SetzeBild(std::shared_ptr<drawing::TDxf> bild) = 0;
    // The size label LabelBildGroese.
    virtual void SetzeGroessenText(const QString& text) = 0;
    virtual void SetzeAnfangsGroesse(int breite, int hoehe) = 0;
    virtual void AnsichtZuruecksetzen() = 0;
    virtual void SetzePaintBoxBild() = 0;
};

// Factories. Each returns a new window (owner: the caller decides), or is empty while that
// window is not part of the program yet.
struct FensterFabriken {
    std::function<QWidget*()> Bohren;          // TVELTO, implements IArbeitsFenster
    std::function<QWidget*()> Kontur;          // TVELTOKontur, implements IArbeitsFenster
    std::function<QWidget*()> Vergleichen;     // TVergleichen1, implements IVergleichFenster
    std::function<QWidget*()> TextEditor;      // TNotizE, implements ITextEditor
    std::function<QDialog*()> Zeichentabelle;  // TZeichenT, shown modally
    std::function<QWidget*()> Taschenrechner;  // TTRechner, one per run
    std::function<QDialog*()> Optionen;        // TOptionen, shown modally
    // The error protocol window (TFehlerP), made once by the start; it registers itself
    // with SetzeFehlerP.
    std::function<QDialog*()> FehlerProtokoll;
    std::function<QDialog*()> BildEinrichten;  // TBildEinrichten, implements IBildEinrichten
    std::function<QWidget*()> BildAnsicht;     // TBildAnsicht, implements IBildAnsicht
};
FensterFabriken& Fabriken();

// The message shown by a menu entry whose window is not registered.
void NochNichtVerfuegbar(const QString& fensterName);

// The one way to make a text editor: through its factory, with Tag 79, its icon and
// deleted when closed; the main window's window bar learns of its closing. While no editor
// is registered it says "not available yet" and returns null. The caller shows it.
QWidget* TextEditorErzeugen();

} // namespace veltocam::shell
