// The small pieces that tie the file browser pane to the rest of the contour window: the file
// menu of the focused browser part, the back and forward drop-down menus, the leaving of the
// address box, marking a file the folder tree asks for, and giving the focus back to the list.

#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "platform/error_hook.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace veltocam::contour {

namespace {

// Runs a function for focus changes of the watched widget.
class TFokusBeobachter : public QObject {
public:
    TFokusBeobachter(QObject* eltern, std::function<void(QEvent::Type)> aktion)
        : QObject(eltern), aktion_(std::move(aktion))
    {
    }
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            aktion_(e->type());
        return QObject::eventFilter(objekt, e);
    }

private:
    std::function<void(QEvent::Type)> aktion_;
};

QString OrdnerAnzeigeName(const QString& pfad)
{
    const QString name = QDir(pfad).dirName();
    return name.isEmpty() ? pfad : name;
}

} // namespace

void TVELTOKontur::SetzePopupMenueDatei(const QPoint& bildschirmPunkt)
{
    try {
        QWidget* fokus = focusWidget();
        if (fokus == PathExplorerVT1)
            PathExplorerVT1->SetzeDateiMenue(bildschirmPunkt);
        else if (fokus == OrdnerExplorerVT1)
            OrdnerExplorerVT1->SetzeDateiMenue(bildschirmPunkt);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.SetzePopupMenueDatei");
    }
}

void TVELTOKontur::FuelleVerlaufMenue(QMenu* menue, bool zurueck)
{
    menue->clear();
    const auto& verlauf = PathExplorerVT1->verlauf();
    const QStringList& liste = zurueck ? verlauf.zurueckListe() : verlauf.vorListe();
    const QIcon symbol = QFileIconProvider().icon(QFileIconProvider::Folder);
    // The back list's entry 0 is the current folder; an empty entry keeps its position.
    for (int i = zurueck ? 1 : 0; i < liste.size(); ++i) {
        if (liste[i].isEmpty())
            continue;
        QAction* a = menue->addAction(symbol, OrdnerAnzeigeName(liste[i]));
        a->setData(i);
        a->setToolTip(liste[i]);
        connect(a, &QAction::triggered, this, [this, zurueck, i] { VerlaufGehe(zurueck, i); });
    }
}

void TVELTOKontur::VerlaufGehe(bool zurueck, int position)
{
    try {
        if (zurueck)
            PathExplorerVT1->VerlaufZurueck(position);
        else
            PathExplorerVT1->VerlaufVor(position);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.VerlaufGehe");
    }
}

void TVELTOKontur::VerlaufKnoepfeSetzen()
{
    const auto& verlauf = PathExplorerVT1->verlauf();
    struct Knopf {
        QToolButton* knopf;
        int text;
        const char* deutsch;
        const QStringList& liste;
        int eintrag;
    };
    // Back needs an entry before the current folder (entry 0), forward any entry.
    const Knopf knoepfe[] = {{verlaufZurueck_, 125, "Zurück zu ", verlauf.zurueckListe(), 1},
                             {verlaufVor_, 127, "Vorwärts zu ", verlauf.vorListe(), 0}};
    for (const Knopf& k : knoepfe) {
        QToolButton* knopf = k.knopf;
        if (knopf == nullptr)
            continue;
        const bool an = k.liste.size() > k.eintrag;
        QString hinweis = components::GetSprachText(this, k.text, QString::fromUtf8(k.deutsch));
        if (an)
            hinweis += OrdnerAnzeigeName(k.liste[k.eintrag]);
        if (knopf->isEnabled() != an)
            knopf->setEnabled(an);
        if (knopf->toolTip() != hinweis)
            knopf->setToolTip(hinweis);
    }
}

void TVELTOKontur::SetzeFocusDateiOrdnerExplorerVT(QObject* baum, const QString& dateiName)
{
    TimerV->stop();
    if (baum == PathExplorerVT1 && OrdnerExplorerVT1->MarkiereDatei(dateiName))
        // The preview of the marked file waits a full timer interval.
        DateiListeMarkiert(true);
}

void TVELTOKontur::SetzeLastFocus()
{
    try {
        QWidget* panel = dateiListenPanel_;
        if (LetzterExplorer == OrdnerExplorerVT1 && OrdnerExplorerVT1 != nullptr && panel != nullptr
            && panel->isVisible())
            OrdnerExplorerVT1->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.SetzeLastFocus");
    }
}

void TVELTOKontur::baueBrowserHelfer()
{
    const std::pair<QToolButton*, bool> knoepfe[] = {{verlaufZurueck_, true}, {verlaufVor_, false}};
    for (const auto& [knopf, zurueck] : knoepfe) {
        if (knopf == nullptr)
            continue;
        auto* menue = new QMenu(knopf);
        menue->setObjectName(zurueck ? QStringLiteral("PopupMenuZurueckVT1") : QStringLiteral("PopupMenuVorVT1"));
        knopf->setMenu(menue);
        knopf->setPopupMode(QToolButton::MenuButtonPopup);
        const bool z = zurueck;
        connect(menue, &QMenu::aboutToShow, this, [this, menue, z] { FuelleVerlaufMenue(menue, z); });
    }

    connect(PathExplorerVT1, &components::TPathExplorerVT::OnFokusDatei, this,
            [this](const QString& datei) { SetzeFocusDateiOrdnerExplorerVT(PathExplorerVT1, datei); });

    OrdnerExplorerVT1->installEventFilter(new TFokusBeobachter(this, [this](QEvent::Type art) {
        if (art == QEvent::FocusIn)
            LetzterExplorer = OrdnerExplorerVT1;
    }));
    if (QComboBox* adresse = adresse_) {
        // Leaving the address box shows the current folder's path chain again.
        auto* beobachter = new TFokusBeobachter(this, [this, adresse](QEvent::Type art) {
            if (art != QEvent::FocusOut || adresse->hasFocus())
                return;
            PathExplorerVT1->FuelleAdressListe();
            adresse->setPalette(QApplication::palette(adresse));
        });
        adresse->installEventFilter(beobachter);
        if (adresse->lineEdit() != nullptr)
            adresse->lineEdit()->installEventFilter(beobachter);
    }
}

} // namespace veltocam::contour
