#pragma once

// The selection tool bar of the contour window's "Selektion" page and its numbered buttons.

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <map>
#include <utility>

class QAction;
class QToolBar;
class QToolButton;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// The selection tool bar ToolBarSS1 at the end of the "Selektion" page with its numbered buttons
// "ToolButtonSS<n>", kept in the order of the numbers whatever order the window's parts add their
// buttons in; a child of the window.
class TSelektLeiste final : public QObject {
public:
    TSelektLeiste(TVELTOKontur& Fenster, QWidget& Seite);
    // Puts a button in at its number's place.
    void KnopfEinsetzen(QToolButton* Knopf, int Nummer);
    // The enabled states the job computed: entry n - 1 for button n (missing buttons are skipped).
    void KnoepfeFreigeben(const std::array<bool, 13>& Freigaben);
    // Clicks button n as the user would (a disabled button does nothing).
    void Klicken(int Nummer);
    bool HatKnopf(int Nummer) const;
    // The bar's top right corner on the screen, (-1, -1) while it is not shown; its top in the
    // window's coordinates.
    QPoint RechtsOben() const;
    int ObenImFenster() const;
    // A row of the page put in right before or right after the bar.
    void ZeileDavor(QWidget* Zeile);
    void ZeileDanach(QWidget* Zeile);

private:
    TVELTOKontur& f_;
    QWidget& seite_;
    QToolBar* leiste_ = nullptr;
    // The numbered buttons and the bar's actions that hold them.
    std::map<int, std::pair<QToolButton*, QAction*>> knoepfe_;
};

// Builds the window's selection tool bar (when it has the "Selektion" page).
void SelektLeisteEinsetzen(TVELTOKontur& Fenster);

// A button "ToolButtonSS<Nummer>" of the selection tool bar; without that bar the button goes
// into the window's command bar.
QToolButton* SelektionsKnopf(TVELTOKontur& Fenster, int Nummer, const QString& Text, const QString& Hinweis);

} // namespace veltocam::contour
