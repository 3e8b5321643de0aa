#pragma once

// "Taschenrechner Velto": the calculator window. The keypad on the left is always shown;
// beside it either the geometry area (triangle, rectangle, circle) or the "Spezial" area
// (barcode, date, number systems), or neither. One window per program: it is opened through
// shell::TaschenrechnerOeffnen and keeps its options in [T-Rechner Optionen] of VELTOCAM.INI.
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;
class QPrinter;

namespace veltocam::texttools {

class TGeometrieTeil;
class TSpezialTeil;
class TTastenfeldTeil;

class TTRechner : public QWidget {
    Q_OBJECT
public:
    explicit TTRechner(QWidget* parent = nullptr);
    ~TTRechner() override;

    // The areas: BitBtn4 / "Geometrieberechnungen anzeigen", BitBtn7 / "Spezialberechnungen anzeigen".
    void GeometrieUmschalten();
    void SpezialUmschalten();
    bool GeometrieAn() const;
    bool SpezialAn() const;
    // Prints the visible page of the shown area, 200 printer pixels from the left and top edge.
    void DruckeSeite(QPrinter& drucker);
    // The currency dialog (three input queries).
    void WaehrungAendern();

    TTastenfeldTeil& Tastenfeld() const { return *tastenfeld_; }
    TGeometrieTeil& Geometrie() const { return *geometrie_; }
    TSpezialTeil& Spezial() const { return *spezial_; }
    QMenuBar* Menue() const { return menue_; }
    // "Direkthilfe": the help context of the focused control (or of its nearest parent with one).
    int DirektHilfeKontext() const;
    // The area that collapses while the program is inactive.
    bool Eingeklappt() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void baueMenue();
    void leseEinstellungen();
    void schreibeEinstellungen();
    void setzeBreite();
    void zeigeGeometrie(bool an);
    void zeigeSpezial(bool an);
    void drucken();
    void setzeWaehrungsMenue();
    void setzeHinweise(bool an);
    void aktion(const std::function<void()>& rumpf);

    QMenuBar* menue_ = nullptr;
    QMenu* popup_ = nullptr; // PopupMenu1 with "Direkthilfe"
    QWidget* inhalt_ = nullptr;
    TTastenfeldTeil* tastenfeld_ = nullptr;
    TGeometrieTeil* geometrie_ = nullptr;
    TSpezialTeil* spezial_ = nullptr;
    QAction* posMerken_ = nullptr;    // CheckBox4
    QAction* autoGroesse_ = nullptr;  // CheckBox2
    QAction* vordergrund_ = nullptr;  // CheckBox1
    QAction* hinweise_ = nullptr;     // CheckBox3
    QAction* geometrieItem_ = nullptr; // Geometrieberechnungenanzeigen1
    QAction* spezialItem_ = nullptr;   // Spezialberechnungenanzeigen1
    QAction* waehrungItem_ = nullptr;  // Whrungsumrechnungndern1
    QAction* xpStil_ = nullptr;        // XPVistaStyleaktivieren1
    bool gezeigt_ = false;
};

} // namespace veltocam::texttools
