/*
 * Lays widgets out from left to right and moves those without room behind an overflow button. The
 * list eintraege_ is the shared state: callers set Gewuenscht, anordnen works out Passt from the
 * current width, and the overflow menu is built from the entries that are wanted but do not fit.
 * Adding a widget, a changed wish, a resize, a show and a child's layout request all lead to
 * anordnen, which shows and hides the widgets itself.
 */
#include "contour/window/contour_view_bar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace veltocam::contour {

TKopfleiste::TKopfleiste(QWidget* Eltern, const QString& Name)
    : QWidget(Eltern), ueberlauf_(new QToolButton(this)), menue_(new QMenu(this))
{
    setObjectName(Name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ueberlauf_->setObjectName(QStringLiteral("ToolButtonUeberlauf"));
    ueberlauf_->setText(QStringLiteral("\u00bb"));
    ueberlauf_->setAutoRaise(true);
    ueberlauf_->setPopupMode(QToolButton::InstantPopup);
    ueberlauf_->setMenu(menue_);
    ueberlauf_->hide();
    menue_->setObjectName(QStringLiteral("PopupMenuUeberlauf"));
    // Filled at each opening, so texts, check marks and enabled states are those the buttons have
    // at that moment.
    connect(menue_, &QMenu::aboutToShow, this, [this] { menueFuellen(); });
}

void TKopfleiste::Hinzufuegen(QWidget* W)
{
    // setParent hides a widget that changes its parent; anordnen shows it again. The entry keeps a
    // bare pointer, so the widget has to live as long as the row.
    W->setParent(this);
    eintraege_.push_back({W, true, true});
    updateGeometry();
    anordnen();
}

void TKopfleiste::SetzeGewuenscht(QWidget* W, bool Sichtbar)
{
    for (TEintrag& e : eintraege_)
        if (e.W == W)
            e.Gewuenscht = Sichtbar;
    updateGeometry();
    anordnen();
}

std::vector<QWidget*> TKopfleiste::Ausgelassen() const
{
    std::vector<QWidget*> r;
    for (const TEintrag& e : eintraege_)
        if (e.Gewuenscht && !e.Passt)
            r.push_back(e.W);
    return r;
}

bool TKopfleiste::Gewuenscht(const QWidget* W) const
{
    for (const TEintrag& e : eintraege_)
        if (e.W == W)
            return e.Gewuenscht;
    return false;
}

QSize TKopfleiste::sizeHint() const
{
    // Counts the wanted widgets whether they fit or not, so the hint does not shrink when some
    // move behind the overflow button.
    int breite = 0, hoehe = ueberlauf_->sizeHint().height();
    for (const TEintrag& e : eintraege_)
        if (e.Gewuenscht) {
            const QSize s = e.W->sizeHint();
            breite += s.width() + Abstand;
            hoehe = std::max(hoehe, s.height());
        }
    return {breite, hoehe};
}

QSize TKopfleiste::minimumSizeHint() const
{
    return {ueberlauf_->sizeHint().width(), sizeHint().height()};
}

void TKopfleiste::resizeEvent(QResizeEvent* E)
{
    QWidget::resizeEvent(E);
    anordnen();
}

bool TKopfleiste::event(QEvent* E)
{
    // A child's text changed (a language switch, the zoom label): the widths change with it.
    if (E->type() == QEvent::LayoutRequest || E->type() == QEvent::Show) {
        updateGeometry();
        anordnen();
    }
    return QWidget::event(E);
}

void TKopfleiste::anordnen()
{
    // Every wanted widget at its own width from the left, as long as the rest still leaves room
    // for the overflow button; the first that does not fit and all after it wait behind it.
    if (!isVisible()) {
        // Not on the screen, the row has no width to go by: each widget as it is wanted.
        for (TEintrag& e : eintraege_) {
            e.Passt = e.Gewuenscht;
            e.W->setVisible(e.Gewuenscht);
        }
        ueberlauf_->hide();
        return;
    }
    const int verfuegbar = width();
    int gesamt = 0;
    // Each width counts with its gap, the last one too: widths 40, 30 and 50 make 126. At a row
    // width of 110 and an overflow button of 20 the limit is 90: the first two end at 40 and 72,
    // the third would end at 124 and waits.
    for (const TEintrag& e : eintraege_)
        if (e.Gewuenscht)
            gesamt += e.W->sizeHint().width() + Abstand;
    const bool alle = gesamt <= verfuegbar;
    const int grenze = alle ? verfuegbar : verfuegbar - ueberlauf_->sizeHint().width();
    int x = 0;
    bool voll = false;
    for (TEintrag& e : eintraege_) {
        if (!e.Gewuenscht) {
            e.Passt = false;
            e.W->hide();
            continue;
        }
        const QSize s = e.W->sizeHint();
        e.Passt = !voll && x + s.width() <= grenze;
        if (!e.Passt) {
            voll = true;
            e.W->hide();
            continue;
        }
        e.W->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
        e.W->show();
        x += s.width() + Abstand;
    }
    ueberlauf_->setVisible(!alle);
    if (!alle) {
        const QSize s = ueberlauf_->sizeHint();
        ueberlauf_->setGeometry(verfuegbar - s.width(), (height() - s.height()) / 2, s.width(), s.height());
        ueberlauf_->raise();
    }
}

void TKopfleiste::menueFuellen()
{
    menue_->clear();
    for (QWidget* w : Ausgelassen()) {
        auto* knopf = qobject_cast<QAbstractButton*>(w);
        if (knopf == nullptr)
            continue; // a label or a field has no command
        QAction* a = menue_->addAction(knopf->text());
        a->setToolTip(knopf->toolTip());
        a->setCheckable(knopf->isCheckable());
        a->setChecked(knopf->isChecked());
        a->setEnabled(knopf->isEnabled());
        // The left-out button does the work: click() runs its own handlers and flips it if it is
        // checkable. With the button as context, the connection ends when the button is deleted.
        connect(a, &QAction::triggered, knopf, [knopf] { knopf->click(); });
    }
}

} // namespace veltocam::contour
