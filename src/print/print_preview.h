#pragma once

// The print set-up's screen preview: the pages as the printer gets them, with zoom (whole page,
// page width, 100 %), paging and print. Its size, window state and zoom are kept in the user's
// settings ([Einstellungen-Druck-Vorschau]) while the set-up window keeps its own bounds.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::print {

// The preview's zoom as the settings name it.
enum class TVorschauZoom { GanzeSeite, Seitenbreite, Hundert, Andere };

struct TVorschauZustand {
    bool Maximiert = true;
    int Breite = 0; // 0: the default size
    int Hoehe = 0;
    TVorschauZoom Zoom = TVorschauZoom::GanzeSeite;
};

// Reads the state; without keys the preview opens maximised and fitted to the page. DefBreite
// and DefHoehe are the sizes without a key.
TVorschauZustand LeseVorschauZustand(const platform::IniDatei& ini, int DefBreite, int DefHoehe);
// Writes "WindowState" ("wsNormal" with "Width" and "Height", or "wsMaximized") and "Zoom"
// ("qrZoomToFit", "qrZoomToWidth", "qrZoom100"; nothing for another zoom).
void SchreibeVorschauZustand(platform::IniDatei& ini, const TVorschauZustand& z);

class TDruckVorschau : public QDialog {
    Q_OBJECT
public:
    TDruckVorschau(QPrinter& drucker, const TVorschauZustand& zustand, QWidget* parent = nullptr);
    // The pages are drawn on request, onto the printer the preview was made with.
    std::function<void(QPrinter*)> Zeichnen;
    int SeitenAnzahl() const;
    TVorschauZoom Zoom() const;
    void SetzeZoom(TVorschauZoom zoom);
    // The state to keep: the normal size, maximised or not, the zoom.
    TVorschauZustand Zustand() const;
    QPrintPreviewWidget* Ansicht() const { return ansicht_; }

protected:
    bool event(QEvent* e) override;

private:
    void zeigeSeite();
    QPrinter& drucker_;
    QPrintPreviewWidget* ansicht_ = nullptr;
    QLabel* seite_ = nullptr;
};

} // namespace veltocam::print
