/*
 * Rebuilds the selection page into one scroll box that holds four stacked tool panels and, in the
 * same place, the free contour panel, and keeps the deburring tip label up to date.
 * SelektWerkzeugeEinsetzen stores a TSelektBereich with the window once the page's widgets exist;
 * functions that need the panels look it up there and do nothing or return a default while it is
 * absent. Resizing the page leads through an event filter to TabSheetSelektResize, which sets the
 * panel heights. EntgratSpitzeRegel can run again and again, as it writes to the widgets only
 * where something differs.
 */
#include "contour/window/contour_window_select_tools.h"
#include "contour/document/contour_document.h"

#include "job/machining_job.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_levels.h"
#include "platform/utilities.h"
#include "toolpath/cnc_types.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QHash>
#include <QScrollArea>

#include <array>

namespace veltocam::contour {

namespace selekt_werkzeuge {

// The tools panel, its four parts and the deburring tip label; a child of the window.
class TSelektBereich final : public QObject {
public:
    explicit TSelektBereich(TVELTOKontur& f) : QObject(&f) {}
    QWidget* Werkzeuge = nullptr;
    std::array<QWidget*, 4> UnterPanels{};
    QLabel* SpitzeLabel = nullptr;
};

} // namespace selekt_werkzeuge

namespace {

selekt_werkzeuge::TSelektBereich* bereich(const TVELTOKontur& f)
{
    return f.Teile().SelektBereich;
}

// The order counts: UnterPanelVon returns positions in this list, and the panel at position 3 gets
// the spare height.
constexpr std::array<const char*, 4> UnterPanels = {"PanelSW2", "PanelSW4", "PanelSW5", "PanelSW6"};

// The panel a tool of the page belongs to; tools of other names stay beside their predecessor.
int UnterPanelVon(const QWidget& w, int vorher)
{
    // An unknown name falls back to the panel of the tool before it: a widget without an entry
    // that follows ToolBarSS1 gets 2 and so stays below the bar.
    static const QHash<QString, int> panels = {
        {QStringLiteral("PanelEbene"), 0},          {QStringLiteral("LabelWarnungEndtiefe"), 0},
        {QStringLiteral("PanelAuswahlLeisten"), 1}, {QStringLiteral("PanelSelektionsSchalter"), 1},
        {QStringLiteral("ToolBarSS1"), 2},          {QStringLiteral("PanelAktSelektion"), 2},
        {QStringLiteral("LabelAktSelektion"), 2},   {QStringLiteral("TabelleEbenen"), 3},
    };
    return panels.value(w.objectName(), vorher);
}

// Lays the page out again whenever its size changes.
class TSelektGroesse : public QObject {
public:
    explicit TSelektGroesse(TVELTOKontur& f) : QObject(&f), F(f) {}
    TVELTOKontur& F;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            TabSheetSelektResize(F);
        // The resize is only observed, not swallowed, so the page still handles it itself.
        return QObject::eventFilter(o, e);
    }
};

QWidget* Panel(const char* name)
{
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    return p;
}

// The tip depth label beside the chamfer depth of the level's deburring tool.
void EntgratLabelEinsetzen(TVELTOKontur& f)
{
    const TEbenenPanelTeile ebene = EbenenPanelTeile(f);
    auto* g = ebene.Panel != nullptr ? qobject_cast<QGridLayout*>(ebene.Panel->layout()) : nullptr;
    QWidget* fase = ebene.Fase;
    // The label is made once; a second call ends here because SpitzeLabel is already set.
    if (g == nullptr || fase == nullptr || bereich(f) == nullptr || bereich(f)->SpitzeLabel != nullptr)
        return;
    int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
    g->getItemPosition(g->indexOf(fase), &zeile, &spalte, &zeilen, &spalten);
    auto* label = new QLabel(QStringLiteral("ZE=0"));
    label->setObjectName(QStringLiteral("LabelEntgratZE"));
    bereich(f)->SpitzeLabel = label;
    label->hide();
    // The column after the field's last one: a field in column 1 that spans 1 column puts the
    // label into column 2.
    g->addWidget(label, zeile, spalte + spalten);
}

} // namespace

TEntgratSpitze EntgratSpitze(bool WerkzeugAktiv, bool Bohren, double Start0, double Ende0, double Fase,
                             double Zustelltiefe, double Durchmesser, double BohrDurchmesser)
{
    // Without drilling, a start of 0, a chamfer of 1 and an infeed of 0.5 give a depth of 1.5 and
    // thus ZE = -1.5. With an end depth of -5 nothing turns red; with -1 the end lies above the
    // tip and Rot is set.
    const double tiefe = Bohren ? GetEntgrattiefeBisSpitze(Durchmesser, BohrDurchmesser, Zustelltiefe, Fase)
                                : Fase + Zustelltiefe;
    const bool vonStart = Start0 >= Ende0;
    TEntgratSpitze s;
    s.Gezeigt = WerkzeugAktiv;
    s.ZE = (vonStart ? Start0 : Ende0) - tiefe;
    // When the start lies below the end, the tip is measured from the end depth and Rot stays
    // false whatever the values are.
    s.Rot = vonStart && Ende0 > s.ZE;
    return s;
}

void EntgratSpitzeRegel(TVELTOKontur& f)
{
    QLabel* label = bereich(f) ? bereich(f)->SpitzeLabel : nullptr;
    QWidget* fase = EbenenPanelTeile(f).Fase;
    if (label == nullptr || fase == nullptr)
        return;
    const TKonturAuftrag& a = f.Dokument->Auftrag();
    const TEbenenFelder& e = a.Felder;
    const std::string& werkzeug = e.ComboBoxE[2];
    // A tool name made up only of blanks counts as no tool, so the label is hidden even though the
    // box is ticked.
    const bool aktiv = e.CheckBoxE[2] && werkzeug.find_first_not_of(' ') != std::string::npos;
    // Without a tool table the infeed depth and the diameter count as 0, and the tip is then
    // worked out from the remaining values.
    const auto spalte = [&](int s) {
        return a.Werkzeuge != nullptr ? static_cast<double>(platform::StrToFloatSicher(a.Werkzeuge->GetWerkzeugWert(werkzeug, s)))
                                      : 0.0;
    };
    const TEntgratSpitze s = EntgratSpitze(aktiv, a.Parameter.ToolBarB1 == toolpath::knopf::G1, e.ZEditStart0,
                                           e.ZEditEnde0, e.ZEditE[2], spalte(werkzeug_spalte::Zustelltiefe), spalte(werkzeug_spalte::Durchmesser), e.ZEditE4);
    const QString text = QStringLiteral("ZE=") + QString::number(s.ZE, 'f', 2);
    if (label->text() != text)
        label->setText(text);
    // isHidden tells the label's own state even while the page is covered, which isVisible would
    // not. Equal values mean that the wanted state and the present one differ.
    if (label->isHidden() == s.Gezeigt)
        label->setVisible(s.Gezeigt);
    // Red while the tip stays above the end depth; back to the window colour only from red, so
    // the field's own change mark stays.
    const QColor rot(Qt::red);
    QPalette feld = fase->palette();
    // Acts only when the wanted red and the present red disagree. Another background colour
    // therefore survives as long as Rot is false.
    if (s.Rot != (feld.color(QPalette::Base) == rot)) {
        feld.setColor(QPalette::Base, s.Rot ? rot : QApplication::palette(fase).color(QPalette::Base));
        fase->setPalette(feld);
    }
    QPalette schrift = label->palette();
    const QColor farbe = s.Rot ? rot : QColor(Qt::black);
    if (schrift.color(QPalette::WindowText) != farbe) {
        schrift.setColor(QPalette::WindowText, farbe);
        label->setPalette(schrift);
    }
}

int SelektPanelHoehe(int ClientHoehe, int PanelHoehen)
{
    // With panel heights of 500 the need is 620: a page of 700 gives 698, while a page of 600
    // would give 598 and therefore gets 620 and scrolls.
    const int noetig = PanelHoehen + 120;
    return ClientHoehe - 2 >= noetig ? ClientHoehe - 2 : noetig;
}

void SelektWerkzeugeEinsetzen(TVELTOKontur& f)
{
    auto* selekt = f.KonvSeiteZumEinbauen(TKonvSeite::Selektion);
    auto* layout = selekt != nullptr ? qobject_cast<QBoxLayout*>(selekt->layout()) : nullptr;
    // An existing TSelektBereich means the page has been rebuilt already; a second pass would take
    // the finished scroll box apart.
    if (layout == nullptr || bereich(f) != nullptr)
        return;
    auto* teil = new selekt_werkzeuge::TSelektBereich(f);
    f.Teile().SelektBereich = teil;
    if (TFreieKonturPanel* frei = FreieKonturPanel(f))
        frei->OffenGezeigt = [&f](bool offen) {
            if (SelektWerkzeugeDa(f)) {
                // Back from the editor the level's start depth takes the keyboard.
                const bool zurueck = !SelektWerkzeugeGezeigt(f) && !offen;
                // The former state has to be read before this call changes it. The keyboard focus
                // moves only on the change from hidden to shown, so a repeated report that the
                // editor is closed leaves it where it is.
                SelektWerkzeugeZeigen(f, !offen);
                if (zurueck)
                    StartTiefeFokussieren(f, false);
            }
        };
    QWidget* freieKontur = nullptr;
    QWidget* optionen = nullptr;
    QList<QWidget*> werkzeuge;
    // Empties the page's layout from the front, which keeps the tools in their order. Deleting the
    // layout item does not delete its widget, which remains a child of the page until a new layout
    // takes it over; spacers are dropped.
    while (QLayoutItem* item = layout->takeAt(0)) {
        QWidget* w = item->widget();
        delete item;
        if (w == nullptr)
            continue;
        if (w->objectName() == QLatin1String("PanelSelectFreieKontur")) {
            freieKontur = w;
        } else if (auto* box = qobject_cast<QScrollArea*>(w); box != nullptr && optionen == nullptr) {
            // The page's own settings (lead-in method, cycle, dwell, cut width) join the selection's tools.
            optionen = box->takeWidget();
            // takeWidget has handed over the settings widget, so deleting the box leaves it alive.
            // Only the first scroll area is unpacked this way; a later one is treated as an
            // ordinary tool.
            delete box;
        } else {
            werkzeuge.push_back(w);
        }
    }

    auto* werkzeugPanel = Panel("PanelSelectWerkzeuge");
    teil->Werkzeuge = werkzeugPanel;
    std::array<QWidget*, UnterPanels.size()>& teile = teil->UnterPanels;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        teile[i] = Panel(UnterPanels[i]);
        werkzeugPanel->layout()->addWidget(teile[i]);
    }
    // Tools of unknown name that come before the first known one land in PanelSW2.
    int vorher = 0;
    for (QWidget* w : werkzeuge) {
        vorher = UnterPanelVon(*w, vorher);
        teile[static_cast<std::size_t>(vorher)]->layout()->addWidget(w);
    }
    // Added after the sorted tools, so the settings stand at the end of PanelSW5.
    if (optionen != nullptr)
        teile[2]->layout()->addWidget(optionen);
    // Only done when the level panel has really ended up in PanelSW2, because the label is put
    // into that panel's own grid.
    if (QWidget* ebene = EbenenPanelTeile(f).Panel; ebene != nullptr && teile[0]->isAncestorOf(ebene))
        EntgratLabelEinsetzen(f);
    // The levels tree takes the height the page has to spare.
    static_cast<QBoxLayout*>(werkzeugPanel->layout())->setStretchFactor(teile[3], 1);

    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("PanelSelektInhalt"));
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (freieKontur != nullptr)
        l->addWidget(freieKontur);
    l->addWidget(werkzeugPanel);
    l->addStretch(1);
    auto* box = new QScrollArea;
    box->setObjectName(QStringLiteral("ScrollBoxSelekt"));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setWidget(inhalt);
    layout->addWidget(box);

    // Installed after the rebuilding, so the filter does not react to a half-built page. The
    // direct call sets the first heights without waiting for a resize event.
    selekt->installEventFilter(new TSelektGroesse(f));
    TabSheetSelektResize(f);
}

bool SelektWerkzeugeGezeigt(const TVELTOKontur& f)
{
    // Without the tools panel the answer is true, so rules that depend on it keep running on a
    // page that was never rebuilt. isHidden keeps the answer independent of which page is in
    // front.
    return bereich(f) == nullptr || !bereich(f)->Werkzeuge->isHidden();
}

bool SelektWerkzeugeDa(const TVELTOKontur& f)
{
    return bereich(f) != nullptr;
}

void SelektWerkzeugeZeigen(TVELTOKontur& f, bool zeigen)
{
    if (bereich(f) != nullptr)
        bereich(f)->Werkzeuge->setVisible(zeigen);
}

int SelektUnterPanelHoehe(const TVELTOKontur& f, std::size_t teil)
{
    return bereich(f) != nullptr && teil < bereich(f)->UnterPanels.size() ? bereich(f)->UnterPanels[teil]->height() : 0;
}

void TabSheetSelektResize(TVELTOKontur& f)
{
    auto* selekt = f.KonvSeiteZumEinbauen(TKonvSeite::Selektion);
    if (selekt == nullptr || bereich(f) == nullptr)
        return;
    QWidget* werkzeuge = bereich(f)->Werkzeuge;
    // Size hints are summed instead of the present heights, since those already contain the spare
    // height given to the levels tree and would keep the page from shrinking again.
    int hoehen = 0;
    for (const QWidget* p : bereich(f)->UnterPanels)
        if (p != nullptr)
            hoehen += p->sizeHint().height();
    const int hoehe = SelektPanelHoehe(selekt->contentsRect().height(), hoehen);
    werkzeuge->setMinimumHeight(hoehe);
    // Both panels get the same minimum height, so the scroll range stays alike when one takes the
    // other's place.
    if (QWidget* freieKontur = FreieKonturPanel(f))
        freieKontur->setMinimumHeight(hoehe);
}

} // namespace veltocam::contour
