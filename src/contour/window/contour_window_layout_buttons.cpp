#include "contour/window/contour_window_layout_buttons.h"

#include "contour/window/contour_window.h"
#include "platform/qt_text.h"

#include <QEvent>
#include <QToolBar>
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

void ToolButtonKonvAusblendenClick(TVELTOKontur& F)
{
    if (F.SeitenBereichSichtbar()) {
        F.SeitenBereichZeigen(false);
    } else {
        F.SeitenBereichZeigen(true);
        F.SetzeLayout(F.VertikalesLayout()); // the kept share again
    }
    if (QToolButton* k = F.Teile().KonvAusblendenKnopf)
        k->setChecked(F.SeitenBereichSichtbar());
}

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
    if (QToolButton* h = F.Teile().HorzKnopf)
        h->setChecked(!F.VertikalesLayout());
    if (QToolButton* v = F.Teile().VertKnopf)
        v->setChecked(F.VertikalesLayout());
}

void LayoutKnoepfeEinsetzen(TVELTOKontur& F)
{
    QToolBar* leiste = F.Befehlsleiste();
    if (leiste == nullptr)
        return;
    auto& t = F.Teile();
    t.KonvAusblendenKnopf = layoutKnopf(F, "ToolButtonKonvAusblenden", "Register",
                                        "Konverteransicht/Register ein oder ausblenden");
    t.HorzKnopf = layoutKnopf(F, "ToolButtonHorz", "Horizontal", "Konverteransicht Horizontal anzeigen");
    t.VertKnopf = layoutKnopf(F, "ToolButtonVert", "Vertikal", "Konverteransicht Vertikal anzeigen");
    // Right after "Explorer", which leads the bar.
    QAction* davor = nullptr;
    const QList<QAction*> aktionen = leiste->actions();
    for (int i = 0; i < aktionen.size(); ++i)
        if (leiste->widgetForAction(aktionen[i]) == t.BaumKnopf) {
            davor = aktionen.value(i + 1);
            break;
        }
    for (QToolButton* k : {t.KonvAusblendenKnopf, t.HorzKnopf, t.VertKnopf}) {
        if (davor != nullptr)
            leiste->insertWidget(davor, k);
        else
            leiste->addWidget(k);
    }
    t.KonvAusblendenKnopf->setChecked(F.SeitenBereichSichtbar());
    // Down exactly while the page area is shown, whoever shows or hides it (loading shows it again).
    QObject::connect(&F, &TVELTOKontur::SeitenBereichUmgeschaltet, t.KonvAusblendenKnopf, &QToolButton::setChecked);
    LayoutKnoepfeSetzen(F);
    QObject::connect(t.KonvAusblendenKnopf, &QToolButton::clicked, &F, [&F] { ToolButtonKonvAusblendenClick(F); });
    QObject::connect(t.HorzKnopf, &QToolButton::clicked, &F, [&F] { ToolButtonHorzClick(F); });
    QObject::connect(t.VertKnopf, &QToolButton::clicked, &F, [&F] { ToolButtonVertClick(F); });
}

} // namespace veltocam::contour
