#pragma once

// The contour window's side of its drawing view: the page, offsets, axis signs, selection type
// and current selection the view asks for, the page changes that choose the picture shown,
// the controls that rest while the picture is drawn step by step, the rebuild of the CNC
// picture, the links between the CNC picture and the NC text, and the engraving items under
// the pointer.

#include "contour/view/contour_view_logic.h"
#include "contour/window/contour_window_parts.h"

#include <QObject>

#include <functional>
#include <memory>

class QString;

namespace veltocam::nc {
class TNCVerweise;
}

namespace veltocam::contour {

class TVELTOKontur;
class TNCVerweisAnsicht;

class TKonturAnsichtsSeiten : public QObject {
    Q_OBJECT
public:
    explicit TKonturAnsichtsSeiten(TVELTOKontur& fenster);
    ~TKonturAnsichtsSeiten() override;

    // The page the window stands on, as the view tells pages apart.
    TAnsichtSeite Seite() const;
    // Page events of the main pages and of the pages of "Konvertierung".
    void PageControlHauptChange();
    void PageControlKonvChange();
    // Leaving a page of "Konvertierung" (the page that was current).
    void PageControlKonvChanging(TKonvSeite alteSeite);
    // The controls that rest while the stepwise drawing runs.
    void SetzeZeitStart();
    void SetzeZeitEnde();
    // Reads the NC text into the CNC picture (through "Start"'s reading).
    void CNCBildAusMemo();
    // The NC line under the caret highlights its element of the CNC picture.
    void Memo1NCPZeileGeaendert();
    // Leaving "Werkz.": the current cell of the tool grid is checked; false when it refuses.
    bool WerkzeugZelleVerlassen(TKonvSeite alteSeite);
    // Shows the message of a cell check (a warning or an error).
    std::function<void(const QString& text, bool warnung)> ZellMeldung;

private:
    void knoepfe3D(bool cnc);
    TVELTOKontur& f_;
    std::unique_ptr<TNCVerweisAnsicht> verweisFenster_;
    std::unique_ptr<nc::TNCVerweise> verweise_;
    // The end depth the drawing's workpiece was last drawn with.
    Extended endtiefe_ = 0;
    bool waehltZeile_ = false;
};

// Connects the window's drawing view with the window; the object lives with the window.
TKonturAnsichtsSeiten* ZeichenAnsichtVerbinden(TVELTOKontur& fenster);

} // namespace veltocam::contour
