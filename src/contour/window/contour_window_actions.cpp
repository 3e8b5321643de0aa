// The commands of the contour window and their idle update: which commands the focused
// control allows, the depth warning of the selection page and the pending keyboard zoom.

#include "contour/window/contour_window.h"
#include "components/numeric_edit.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_keys.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_select_tools.h"

#include "components/filebrowser/explorer_actions.h"
#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/window_registry.h"
#include "platform/error_hook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace veltocam::contour {

namespace fb = components::filebrowser;

// Returns the number of the warning text, or 0 when the depths are in order. The plate check comes
// first, so 572 wins when both conditions hold. Equal depths raise no warning. With start 0, end
// -5 and plate end -3, -3 > -5 gives 572; with start -2, end 0 and plate end -10, only the second
// test holds and gives 573.
int TiefenWarnung(double startTiefe, double endTiefe, double plattenEndtiefe)
{
    if (plattenEndtiefe > endTiefe)
        return 572;
    if (endTiefe > startTiefe)
        return 573;
    return 0;
}

namespace {

// The value of a depth field; a field that does not read as a number counts as 0.
double feldWert(QString text)
{
    bool ok = false;
    // A decimal comma is accepted by turning it into a point: " -3,5 " reads as -3.5. Each comma
    // is replaced, so "1.234,5" becomes "1.234.5", does not parse and ends as 0.
    const double wert = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? wert : 0;
}

// Accepts null, because the control lookup in selektionsRegeln yields null when the control is
// missing or is no line edit. Such a field then counts as depth 0.
double feldWert(const QLineEdit* feld)
{
    return feld ? feldWert(feld->text()) : 0;
}

} // namespace

void TVELTOKontur::baueAktionen()
{
    // Builds one command owned by the window. WidgetWithChildrenShortcut limits the key to the
    // window and its child widgets, and it works only because addAction attaches the action to the
    // window.
    auto aktion = [this](const char* name, const char* text, const char* hinweis, const QKeySequence& taste) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromUtf8(hinweis));
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        ActionListA << a;
        return a;
    };
    Beenden1 = aktion("Beenden1", "  F6  ", "Beenden/Fenster schließen (F6)", QKeySequence(Qt::Key_F6));
    Hilfe1 = aktion("Hilfe1", "  F1  ", "Hilfestellung (F1)", QKeySequence(Qt::Key_F1));
    AlleAnW1 = aktion("AlleAnW1", "  F8  ", "Alle Einträge anwählen (F8), mit Shift nach Typ anwählen",
                      QKeySequence(Qt::Key_F8));
    AlleAbW1 = aktion("AlleAbW1", "Strg+F8", "Alle Einträge abwählen (Strg+F8)", QKeySequence(Qt::CTRL | Qt::Key_F8));
    // An empty key sequence binds no key here. The key named in the hint is therefore not caught
    // by this action.
    Konverter = aktion("Konverter", "", "Aktuelles Objekt in Konverter Laden (Leertaste)", QKeySequence());
    Einfuegen = aktion("Einfuegen", "Einfügen", "Die Objekte der Zwischenablage einfügen (Strg+V)", QKeySequence());
    Loeschen = aktion("Loeschen", "Löschen", "Die markierten Objekte löschen (Entf)", QKeySequence());
    Kopieren = aktion("Kopieren", "Kopieren", "Die markierten Objekte in die Zwischenablage kopieren (Strg+C)",
                      QKeySequence());
    Ausschneiden = aktion("Ausschneiden", "Ausschneiden",
                          "Die markierten Objekte in die Zwischenablage ausschneiden (Strg+X)", QKeySequence());
    connect(Beenden1, &QAction::triggered, this, [this] { close(); });
    connect(Hilfe1, &QAction::triggered, this, [this] { shell::ZeigeHilfe(KonturHilfeKontextJetzt(*this)); });
    connect(AlleAnW1, &QAction::triggered, this, [this] {
        if (fb::HatFokus(OrdnerExplorerVT1))
            OrdnerExplorerVT1->selectAll();
    });
    // The clipboard commands act on the explorer control that has the focus.
    for (const auto& zuordnung : {std::pair{Ausschneiden, fb::TExplorerBefehl::Ausschneiden},
                                  std::pair{Kopieren, fb::TExplorerBefehl::Kopieren},
                                  std::pair{Einfuegen, fb::TExplorerBefehl::Einfuegen},
                                  std::pair{Loeschen, fb::TExplorerBefehl::Loeschen}}) {
        // Copied out of the pair so that the lambda holds its own value; the list it comes from
        // ends with the loop.
        const fb::TExplorerBefehl befehl = zuordnung.second;
        connect(zuordnung.first, &QAction::triggered, this,
                [this, befehl] { fb::ExplorerBefehlAusfuehren(OrdnerExplorerVT1, PathExplorerVT1, befehl); });
    }
    connect(AlleAbW1, &QAction::triggered, this, [this] {
        if (fb::HatFokus(OrdnerExplorerVT1))
            OrdnerExplorerVT1->clearSelection();
    });
    // Qt has no idle event: the update runs on a short timer while the window lives.
    leerlauf_ = new QTimer(this);
    // At 10 ms the update can run up to a hundred times a second in the GUI thread, so each step
    // in it has to stay short and should change widgets only when needed.
    leerlauf_->setInterval(10);
    connect(leerlauf_, &QTimer::timeout, this, &TVELTOKontur::ActionListAUpdate);
    leerlauf_->start();
}

// Takes a signed step: above 0 presses BitBtn7Click, below 0 BitBtn8Click, or the step is added to
// the pending sum that ActionListAUpdate hands on. On the direct way only the sign counts, so 3
// clicks once.
void TVELTOKontur::ZoomTaste(int schritt)
{
    // Renewed by each key, so a fast run of keys keeps pushing the delayed zoom back.
    zoomTastenZeit_ = QDateTime::currentMSecsSinceEpoch();
    // Steps are only gathered for the delayed display; without its button, or while a dialog
    // about the drawing is open, the key zooms at once.
    if (zeichenAnsicht_ && (zeichenAnsicht_->ZeitKnopfVerborgen() || shell::DialogKonturFenster())) {
        if (schritt > 0)
            zeichenAnsicht_->BitBtn7Click();
        else if (schritt < 0)
            zeichenAnsicht_->BitBtn8Click();
        return;
    }
    // Opposite steps cancel out: +2 followed by -2 leaves 0, and the idle update then has nothing
    // to display.
    ZoomTastenSchritte += schritt;
}

void TVELTOKontur::ActionListAUpdate()
{
    // One try block spans all steps: a throw skips the later ones for this tick, and the next tick
    // starts again from the top.
    try {
        // Only an entry that names this very window is cleared; one belonging to another window
        // stays. The cast through QObject looks the interface up at run time.
        if (shell::DialogKonturFenster() == dynamic_cast<shell::IDialogKonturFenster*>(static_cast<QObject*>(this)))
            shell::SetzeDialogKonturFenster(nullptr, nullptr);
        // Waits until no zoom key has come for more than 20 ms. Three +1 keys at 0, 15 and 30 ms
        // are passed on as a single 3 at the first tick after 50 ms. While ZoomSchritte is unset,
        // the steps stay pending.
        if (ZoomTastenSchritte != 0 && ZoomSchritte
            && QDateTime::currentMSecsSinceEpoch() - zoomTastenZeit_ > 20) {
            const int schritte = ZoomTastenSchritte;
            // Reset before the call, so that steps are not carried out again if the call throws or
            // leads back into this update.
            ZoomTastenSchritte = 0;
            ZoomSchritte(schritte);
        }
        if (zeichenAnsicht_)
            zeichenAnsicht_->Leerlauf();
        Beenden1->setEnabled(true);
        Hilfe1->setEnabled(true);
        VerlaufKnoepfeSetzen();
        aktionenNachFokus();
        RahmenLeerlauf(*this);
        if (Objekte)
            Objekte->Leerlauf();
    } catch (...) {
        // the idle update runs many times a second: a lasting failure is reported once
        platform::AusnahmeEinmalBerichten("TVELTOKontur.ActionListAUpdate");
    }
}

void TVELTOKontur::aktionenNachFokus()
{
    const fb::TExplorerAktionen a = fb::ExplorerAktionenNachFokus(OrdnerExplorerVT1, PathExplorerVT1);
    Einfuegen->setEnabled(a.Einfuegen);
    Loeschen->setEnabled(a.Loeschen);
    Kopieren->setEnabled(a.Kopieren);
    Ausschneiden->setEnabled(a.Ausschneiden);
    AlleAnW1->setEnabled(a.AlleAnW1);
    AlleAbW1->setEnabled(a.AlleAbW1);
    // While the list or the tree has the focus, the selection rules rest and the depth warning
    // stays as it was last shown.
    if (fb::HatFokus(OrdnerExplorerVT1) || fb::HatFokus(PathExplorerVT1))
        return;
    selektionsRegeln();
}

void TVELTOKontur::selektionsRegeln()
{
    // The label doubles as a sign that the page has been built; without it, or with another page
    // in front, there is nothing to update.
    if (!LabelWarnungEndtiefe || !KonvSeiteVorn(TKonvSeite::Selektion))
        return;
    // The rules keep still while the free contour panel stands in place of the tools.
    if (!SelektWerkzeugeGezeigt(*this))
        return;
    BohrDurchmesserRegel(*this);
    EntgratSpitzeRegel(*this);
    // The flag picks the depth: false reads the start depth, true the end depth. The third value
    // comes from the plate's own field, found by its control name.
    const int text = TiefenWarnung(feldWert(EbenenTiefeText(*this, false)), feldWert(EbenenTiefeText(*this, true)),
                                   feldWert(qobject_cast<QLineEdit*>(ControlVon(QStringLiteral("ZEditEndtiefe")))));
    if (text == 0) {
        // isHidden reports the label's own state, whereas isVisible would also be false whenever a
        // parent is hidden.
        if (!LabelWarnungEndtiefe->isHidden())
            LabelWarnungEndtiefe->hide();
        return;
    }
    const QString neu = text == 572 ? components::GetSprachText(this, 572, QStringLiteral("Endtiefe < Plattenendtiefe!"))
                                    : components::GetSprachText(this, 573, QStringLiteral("Starttiefe < Endtiefe!"));
    // The text is set before the label is shown, so it never appears with the previous message. A
    // change from 573 to 572 while it is visible only swaps the text.
    if (LabelWarnungEndtiefe->text() != neu)
        LabelWarnungEndtiefe->setText(neu);
    if (LabelWarnungEndtiefe->isHidden())
        LabelWarnungEndtiefe->show();
}

} // namespace veltocam::contour
