/*
 * Builds the selection tool bar and keeps its buttons sorted by number, so that the window's parts
 * can add theirs in whatever order they start. SelektLeisteEinsetzen has to run before the first
 * SelektionsKnopf, because a button made without the bar goes into the command bar and is not
 * moved here later. One map from number to button and action gives both the insertion place and
 * the lookups by number.
 */
#include "contour/window/contour_window_select_bar.h"
#include "contour/window/contour_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>
#include <QToolButton>

namespace veltocam::contour {

TSelektLeiste::TSelektLeiste(TVELTOKontur& Fenster, QWidget& Seite) : QObject(&Fenster), f_(Fenster), seite_(Seite)
{
    leiste_ = new QToolBar(&Seite);
    leiste_->setObjectName(QStringLiteral("ToolBarSS1"));
    Seite.layout()->addWidget(leiste_);
}

void TSelektLeiste::KnopfEinsetzen(QToolButton* Knopf, int Nummer)
{
    // The first higher number marks the place: with 4 and 14 present, 10 goes in before 14.
    // Without a higher number the button is appended.
    const auto danach = knoepfe_.upper_bound(Nummer);
    QAction* a = danach != knoepfe_.end() ? leiste_->insertWidget(danach->second.second, Knopf)
                                          : leiste_->addWidget(Knopf);
    knoepfe_[Nummer] = {Knopf, a};
}

void TSelektLeiste::KnoepfeFreigeben(const std::array<bool, 13>& Freigaben)
{
    // The array ends at button 13, so a button 14 keeps its enabled state.
    for (std::size_t i = 0; i < Freigaben.size(); ++i)
        if (const auto k = knoepfe_.find(static_cast<int>(i) + 1); k != knoepfe_.end())
            k->second.first->setEnabled(Freigaben[i]);
}

void TSelektLeiste::Klicken(int Nummer)
{
    if (const auto k = knoepfe_.find(Nummer); k != knoepfe_.end())
        k->second.first->click();
}

bool TSelektLeiste::HatKnopf(int Nummer) const
{
    return knoepfe_.count(Nummer) > 0;
}

QPoint TSelektLeiste::RechtsOben() const
{
    return leiste_->isVisible() ? leiste_->mapToGlobal(QPoint(leiste_->width(), 0)) : QPoint(-1, -1);
}

int TSelektLeiste::ObenImFenster() const
{
    return leiste_->mapTo(&f_, QPoint(0, 0)).y();
}

void TSelektLeiste::ZeileDavor(QWidget* Zeile)
{
    // Needs a box layout on the page, and has to run before SelektWerkzeugeEinsetzen moves the bar
    // out of it, since indexOf finds nothing afterwards.
    auto* layout = static_cast<QBoxLayout*>(seite_.layout());
    layout->insertWidget(layout->indexOf(leiste_), Zeile);
}

void TSelektLeiste::ZeileDanach(QWidget* Zeile)
{
    auto* layout = static_cast<QBoxLayout*>(seite_.layout());
    layout->insertWidget(layout->indexOf(leiste_) + 1, Zeile);
}

void SelektLeisteEinsetzen(TVELTOKontur& Fenster)
{
    if (QWidget* selekt = Fenster.KonvSeiteZumEinbauen(TKonvSeite::Selektion))
        Fenster.Teile().SelektLeiste = new TSelektLeiste(Fenster, *selekt);
}

QToolButton* SelektionsKnopf(TVELTOKontur& Fenster, int Nummer, const QString& Text, const QString& Hinweis)
{
    auto* knopf = new QToolButton(&Fenster);
    knopf->setObjectName(QStringLiteral("ToolButtonSS%1").arg(Nummer));
    knopf->setText(Text);
    knopf->setToolTip(Hinweis);
    if (TSelektLeiste* leiste = Fenster.Teile().SelektLeiste)
        leiste->KnopfEinsetzen(knopf, Nummer);
    else
        Fenster.InBefehlsleiste(knopf);
    return knopf;
}

} // namespace veltocam::contour
