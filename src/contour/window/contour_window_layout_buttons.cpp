/*
 * Makes three checkable buttons that show or hide the page area and choose its arrangement. A
 * click changes the window first, and the buttons are then set from the window's state, so they
 * show what is really in force. Changes made elsewhere reach them through the signal
 * SeitenBereichUmgeschaltet and through LayoutKnoepfeSetzen.
 */
#include "contour/window/contour_window_layout_buttons.h"

#include "contour/window/contour_window.h"
#include "platform/qt_text.h"

#include <QEvent>
#include <QToolButton>

namespace veltocam::contour {

namespace {

QToolButton* layoutKnopf(TVELTOKontur& F, const char* Name, const char* Text, const char* Hinweis)
{
    auto* knopf = new QToolButton(&F);
    knopf->setObjectName(QString::fromLatin1(Name));
    knopf->setText(platform::cp1252ZuQString(Text));
    knopf->setToolTip(platform::cp1252ZuQString(Hinweis));
    knopf->setCheckable(true);
    return knopf;
}

} // namespace

namespace layout_knoepfe {

// The three switches; a child of the window.
class TLayoutKnoepfe final : public QObject {
public:
    explicit TLayoutKnoepfe(TVELTOKontur& F) : QObject(&F)
    {
        KonvAusblenden = layoutKnopf(F, "ToolButtonKonvAusblenden", "Register",
                                     "Konverteransicht/Register ein oder ausblenden");
        Horz = layoutKnopf(F, "ToolButtonHorz", "Horizontal", "Konverteransicht Horizontal anzeigen");
        Vert = layoutKnopf(F, "ToolButtonVert", "Vertikal", "Konverteransicht Vertikal anzeigen");
    }
    QToolButton* KonvAusblenden = nullptr;
    QToolButton* Horz = nullptr;
    QToolButton* Vert = nullptr;
};

} // namespace layout_knoepfe

void ToolButtonKonvAusblendenClick(TVELTOKontur& F)
{
    if (F.SeitenBereichSichtbar()) {
        F.SeitenBereichZeigen(false);
    } else {
        F.SeitenBereichZeigen(true);
        F.SetzeLayout(F.VertikalesLayout()); // the kept share again
    }
    // Qt has already toggled the button when clicked arrives; its state is taken from the window
    // again.
    if (const auto* k = F.Teile().LayoutKnoepfe)
        k->KonvAusblenden->setChecked(F.SeitenBereichSichtbar());
}

// A click on the button that is already down makes Qt release it; reading the arrangement back
// presses it again.
void ToolButtonHorzClick(TVELTOKontur& F)
{
    F.SetzeLayout(false);
    LayoutKnoepfeSetzen(F);
}

void ToolButtonVertClick(TVELTOKontur& F)
{
    F.SetzeLayout(true);
    LayoutKnoepfeSetzen(F);
}

void LayoutKnoepfeSetzen(TVELTOKontur& F)
{
    if (const auto* k = F.Teile().LayoutKnoepfe) {
        // setChecked does not emit clicked, so setting the buttons here does not start another
        // change of the layout.
        k->Horz->setChecked(!F.VertikalesLayout());
        k->Vert->setChecked(F.VertikalesLayout());
    }
}

void LayoutKnoepfeEinsetzen(TVELTOKontur& F)
{
    auto* t = new layout_knoepfe::TLayoutKnoepfe(F);
    // Must be entered before LayoutKnoepfeSetzen runs below, which finds the buttons only through
    // Teile().
    F.Teile().LayoutKnoepfe = t;
    // Right after "Explorer", which leads the bar.
    int stelle = 1;
    // The buttons take places 1, 2 and 3 in this order.
    for (QToolButton* k : {t->KonvAusblenden, t->Horz, t->Vert})
        F.InBefehlsleiste(k, stelle++);
    t->KonvAusblenden->setChecked(F.SeitenBereichSichtbar());
    // Down exactly while the page area is shown, whoever shows or hides it (loading shows it again).
    QObject::connect(&F, &TVELTOKontur::SeitenBereichUmgeschaltet, t->KonvAusblenden, &QToolButton::setChecked);
    LayoutKnoepfeSetzen(F);
    QObject::connect(t->KonvAusblenden, &QToolButton::clicked, &F, [&F] { ToolButtonKonvAusblendenClick(F); });
    QObject::connect(t->Horz, &QToolButton::clicked, &F, [&F] { ToolButtonHorzClick(F); });
    QObject::connect(t->Vert, &QToolButton::clicked, &F, [&F] { ToolButtonVertClick(F); });
}

} // namespace veltocam::contour
