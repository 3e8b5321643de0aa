#pragma once

// The contour window's side of its stored view settings: the window's bounds, layout, browser
// folder, view options and variant gathered for saving, the groups whose switch is on saved at
// closing, and everything read back and applied the first time the window is shown.

#include "contour/project/view_settings.h"

#include <QPointer>

class QMdiSubWindow;

namespace veltocam::contour {

class TVELTOKontur;

class TKonturAnsicht : public IAnsichtFenster {
public:
    explicit TKonturAnsicht(TVELTOKontur& fenster);

    // IAnsichtFenster
    void DateiListeSichern(int Teil) override;
    std::string DateiListeAbschnitt() const override;
    void VariantenListeFuellen() override;
    TVariantenListe& VariantenAuswahl() override;
    bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) override;
    void Information(const std::string& Text) override;

    // The window as the view settings store it.
    TAnsichtZustand Zustand();
    // Reads all groups (or resets them when the file asks for it) and applies them; once.
    void LeseBeimZeigen();
    bool Gelesen() const { return gelesen_; }
    // Writes one group now.
    void Sichere(TAnsichtGruppe Gruppe);
    // At closing: the main window's bounds when their switch is on, then "everything" when its
    // switch is on, else each group whose switch is on.
    void SichereBeimSchliessen();

private:
    void wendeAn(const TAnsichtZustand& z, bool zurueckgesetzt);
    QMdiSubWindow* rahmen() const;

    TVELTOKontur& f_;
    // Watches the MDI frame for its last normal bounds: a maximized or minimized frame shows
    // other bounds, and those are not the ones to come back to.
    QPointer<QObject> normalLage_;
    TVariantenListe auswahl_;
    // What the window has no control for yet is kept as read and written back unchanged.
    bool selektionSperren_ = false;
    bool gelesen_ = false;
};

} // namespace veltocam::contour
