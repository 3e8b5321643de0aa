#pragma once

// "Bild-Ansicht": the picture view. Shows one picture (a copy of a window's drawing at zoom
// 100) large, with zoom, scrolling, turning, saving and copying, mouse work and the hand-over
// to the print set-up. The surface part (picture_surface.h) owns the picture and the work
// bitmap; this window holds the tool bar and the settings.

#include "shell/window_registry.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace veltocam::print {

class TBildFlaeche;

class TBildAnsicht : public QWidget, public shell::IBildAnsicht {
    Q_OBJECT
public:
    explicit TBildAnsicht(QWidget* parent = nullptr);
    ~TBildAnsicht() override;

    // shell::IBildAnsicht
    void SetzeDateiName(const QString& datei) override;
    void SetzeBild(std::shared_ptr<drawing::TDxf> bild) override;
    void SetzeGroessenText(const QString& text) override;
    void SetzeAnfangsGroesse(int breite, int hoehe) override;
    void AnsichtZuruecksetzen() override;
    void SetzePaintBoxBild() override;

    // The user's commands.
    void Optimal();                  // "Optimal"
    void Original();                 // "100 %"
    void ZoomSchritt(bool rein);     // "+" / "-" and the zoom items of the context menu
    void Zentrieren();
    void Drehen(bool links);
    void SetzeZoom();                // applies the zoom box
    void Sichern(int groesse);       // "Sichern" at size 1 (zoom), 2 (view) or 3 (own)
    void SichernAls(int groesse);    // "Sichern als" with the save dialog
    void BildZoomKopieren();         // "Bild Zoom kopieren"
    void BildAnsichtKopieren();      // "Bild Ansicht kopieren"
    void DruckAusgClick();           // to the print set-up

    QString DateiName() const { return dateiName_; }
    bool OptimalModus() const;
    TBildFlaeche& Flaeche() const { return *flaeche_; }
    QString ZoomBoxText() const;
    void SetzeZoomBoxText(const QString& text);
    bool SichernMoeglich() const;
    bool AutoKopie() const;
    void SetzeAutoKopie(bool an);
    void SetzeJpegQualitaet(int index);
    QString StatusText() const;
    // The surface's context menu, for its tests.
    QMenu* KontextMenue() const { return popupMenuB_; }
    // The picture file filter of "Sichern als", in the window's language.
    QStringList BildDateiFilter() const;
    // The size choice under the save buttons; by default it pops up under the button. Returns
    // 1..3 or 0.
    std::function<int(QMenu*)> GroesseWahl;
    // The direct help menu over a control; by default it pops up at the mouse.
    std::function<void(QMenu*)> DirektHilfeMenue;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString tx(int n, const char* deutsch) const;
    void aktion(QObject* sender, const std::function<void()>& rumpf);
    QPushButton* knopf(QHBoxLayout* leiste, const char* name, const QString& text, const QString& hinweis,
                       const std::function<void()>& rumpf);
    void baue();
    void baueZoomBox(QHBoxLayout* leiste);
    void baueSichern(QHBoxLayout* leiste);
    QHBoxLayout* baueZweiteZeile();
    void baueFlaeche();
    void baueKontextMenue();
    void baueTimer();
    void zeigeTitel();
    void zoomTastenAusfuehren();
    void zoomBoxGewaehlt(int index);

    TBildFlaeche* flaeche_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* optimal_ = nullptr;
    QPushButton* original_ = nullptr;
    QPushButton* rein_ = nullptr;
    QPushButton* raus_ = nullptr;
    QPushButton* zentrieren_ = nullptr;
    QPushButton* drehen_ = nullptr;
    QPushButton* druck_ = nullptr;
    QPushButton* sichern_ = nullptr;
    QPushButton* sichernAls_ = nullptr;
    QPushButton* beenden_ = nullptr;
    QComboBox* jpegQ_ = nullptr;
    QCheckBox* autoKopie_ = nullptr;
    QCheckBox* optimiert_ = nullptr;
    QComboBox* bittiefe_ = nullptr;
    QCheckBox* posUndGroesse_ = nullptr;
    QLabel* bildGroesse_ = nullptr;
    QLabel* bildGroesseAkt_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* position_ = nullptr;
    QMenu* popupMenuB_ = nullptr;
    QMenu* popupMenuBS_ = nullptr;
    QMenu* hilfeMenue_ = nullptr; // PopupMenu2 with "&Direkthilfe"
    int direktHilfeKontext_ = 0;
    QList<QAction*> sichernAktionen_;
    QTimer* resizeTimer_ = nullptr;
    QTimer* zoomTastenTimer_ = nullptr;

    QString dateiName_;
    QString letzterZoomText_;
    bool gezeigt_ = false;
    int zoomTastenZaehler_ = 0;
    int filterIndex_ = 0;
};

} // namespace veltocam::print
