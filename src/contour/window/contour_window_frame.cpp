// The engraving grid of the defaults page, the line-break check, the arc-word field walking and
// the selection page's field rules of the contour window.

#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_field_tools.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "components/named_widget.h"
#include "job/machining_job.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/contour_window_select_tools.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_view_settings.h"
#include "contour/window/engraving_page.h"
#include "nc/drilling_cycles.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "toolpath/cnc_types.h"
#include "toolpath/rebuild_selections.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QCursor>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

#include <array>
#include <string>
#include <vector>

namespace veltocam::contour {

namespace {

using components::benannt;

// StringGridB over the engraving items' grid rows: row 0 of the rows is the header, shown as
// the view's header; column 1 (the text) can be edited.
class TVorgabenGitterModell : public QAbstractTableModel {
public:
    TVorgabenGitterModell(nc::TBeschriftungsModell& modell, QObject* eltern)
        : QAbstractTableModel(eltern), m_(modell), stand_(modell.StringGridB)
    {
    }
    int rowCount(const QModelIndex& eltern = {}) const override
    {
        return eltern.isValid() ? 0 : std::max(1, static_cast<int>(stand_.size()) - 1);
    }
    int columnCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int rolle) const override
    {
        if ((rolle != Qt::DisplayRole && rolle != Qt::EditRole) || !index.isValid())
            return {};
        const std::size_t zeile = static_cast<std::size_t>(index.row()) + 1;
        return zeile < stand_.size() ? platform::cp1252ZuQString(stand_[zeile][static_cast<std::size_t>(index.column())])
                                     : QString();
    }
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override
    {
        const std::size_t zeile = static_cast<std::size_t>(index.row()) + 1;
        if (rolle != Qt::EditRole || index.column() != 1 || zeile >= m_.StringGridB.size())
            return false;
        m_.StringGridB[zeile][1] = platform::qStringZuCp1252(wert.toString());
        stand_ = m_.StringGridB;
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        return index.column() == 1 ? f | Qt::ItemIsEditable : f;
    }
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override
    {
        if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < 2)
            return koepfe_[static_cast<std::size_t>(abschnitt)];
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    }
    void SetzeKoepfe(const QString& links, const QString& rechts)
    {
        koepfe_ = {links, rechts};
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }
    // The items changed the rows behind the grid's back.
    void Auffrischen()
    {
        if (stand_ == m_.StringGridB)
            return;
        beginResetModel();
        stand_ = m_.StringGridB;
        endResetModel();
    }

private:
    nc::TBeschriftungsModell& m_;
    std::vector<std::array<std::string, 2>> stand_;
    std::array<QString, 2> koepfe_;
};

// Up, Down and Return move to the previous or next field that takes the tab stop; the key is
// then used up. Nothing while a modifier is held or a combo box shows its list.
class TFelderWandern : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        const int k = taste->key();
        if ((k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Return && k != Qt::Key_Enter)
            || (taste->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)))
            return false;
        auto* feld = qobject_cast<QWidget*>(objekt);
        if (const auto* box = qobject_cast<QComboBox*>(feld); box && box->view() && box->view()->isVisible())
            return false;
        QWidget* ziel = feld;
        do {
            ziel = k == Qt::Key_Up ? ziel->previousInFocusChain() : ziel->nextInFocusChain();
        } while (ziel && ziel != feld
                 && !((ziel->focusPolicy() & Qt::TabFocus) && ziel->isVisible() && ziel->isEnabled()));
        if (ziel && ziel != feld)
            ziel->setFocus(k == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
};

} // namespace

namespace rahmen_teile {

// The engraving grid of the defaults page and the rebuild button of the tool page with its
// warning; a child of the window.
class TRahmenTeile final : public QObject {
public:
    explicit TRahmenTeile(TVELTOKontur& f) : QObject(&f) {}
    QTableView* Gitter = nullptr;
    QPushButton* NeuKnopf = nullptr;
    QLabel* NeuWarnung = nullptr;
};

} // namespace rahmen_teile

namespace {

rahmen_teile::TRahmenTeile* rahmenTeile(TVELTOKontur& f)
{
    return f.Teile().RahmenTeile;
}

TVorgabenGitterModell* gitterModell(TVELTOKontur& f)
{
    QTableView* gitter = rahmenTeile(f) ? rahmenTeile(f)->Gitter : nullptr;
    return gitter ? dynamic_cast<TVorgabenGitterModell*>(gitter->model()) : nullptr;
}

// Leaving the line-break field with a text that is no hexadecimal notation: error message and
// the focus back to the field.
void ZeilenumbruchPruefen(TVELTOKontur& f, QLineEdit* feld)
{
    static bool laeuft = false;
    if (laeuft || !f.isVisible() || !feld->isVisible())
        return;
    if (!platform::HexCodeZuText(platform::qStringZuCp1252(feld->text())).empty())
        return;
    laeuft = true;
    const QPointer<QLineEdit> wache(feld);
    const std::string text = platform::FormatSicher(
        platform::qStringZuCp1252(components::GetSprachText(
            &f, 124, QStringLiteral("Falsche Eingabe! %sNur Hex-Werte z.b. \"$0D$0A\" erlaubt!"))),
        {std::string("\r\r")});
    shell::MessageDlg(platform::cp1252ZuQString(text), shell::mtError, QMessageBox::Ok);
    if (wache)
        wache->setFocus();
    laeuft = false;
}

// The line-break field is checked whenever it is left, also with a text it came with (a field
// left unchanged sends no editingFinished); switching to another window or a pop-up menu does
// not leave it.
class TZeilenumbruchVerlassen : public QObject {
public:
    TZeilenumbruchVerlassen(TVELTOKontur& f, QLineEdit* feld) : QObject(feld), f_(f), feld_(feld) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt == feld_ && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                ZeilenumbruchPruefen(f_, feld_);
        }
        return false;
    }

private:
    TVELTOKontur& f_;
    QLineEdit* feld_;
};

} // namespace

namespace {

void selektionsFelderSetzen(TVELTOKontur& f)
{
    if (!f.KonvSeiteVorn(TKonvSeite::Selektion) || !SelektWerkzeugeGezeigt(f))
        return;
    TSelektionsLage lage;
    lage.Bohren = BefehlsTypGedrueckt(f, toolpath::knopf::G1);
    lage.G40 = BefehlsTypGedrueckt(f, toolpath::knopf::G40);
    auto* zyklus = qobject_cast<QComboBox*>(f.ControlVon(QStringLiteral("ComboBoxSZyklus")));
    lage.Zyklus = zyklus ? std::max(0, zyklus->currentIndex()) : 0;
    const int funktionen = f.Einstellungen().GetInteger("ComboBoxBMFunktionen");
    lage.HurcoHD3 = funktionen == nc::MaschinenFunktionHurcoHD3;
    if (lage.Zyklus >= 1 && lage.Zyklus <= 6) {
        nc::TZyklusTabelle tabelle;
        nc::SetzeZyklusDataArray(tabelle, funktionen);
        lage.ZyklusMitU = !tabelle[static_cast<std::size_t>(lage.Zyklus)].AdresseU.empty();
        lage.ZyklusMitD = !tabelle[static_cast<std::size_t>(lage.Zyklus)].AdresseD.empty();
    }
    const TSelektionsSichtbarkeit felder = SelektionsSichtbarkeit(lage);
    FeldZeigen(f.ControlVon(QStringLiteral("ComboBoxSSV")), felder.Einfahrverfahren);
    FeldZeigen(zyklus, felder.Zyklus);
    FeldZeigen(f.ControlVon(QStringLiteral("ZEditSVerweilzeit")), felder.Verweilzeit);
    for (QWidget* feld : EbenenPanelTeile(f).Zustellung)
        FeldZeigen(feld, felder.Zustellung);
    SelektionsParameterRegeln(f);
}

// The items of the settings menu: name, caption, the switch they stand for (none for the reset
// and "Abbruch").
struct TMenueEintrag {
    const char* Name;
    const char* Text;
    int Punkt; // a TAnsichtMenuePunkt; -1 reset, -2 "Abbruch"
};
constexpr TMenueEintrag MenueEintraege[] = {
    {"AnsichtHauptFensterPosUndGroeseSichern1", "Haupt-Fenster Ansicht Pos und Gr\u00f6\u00dfe sichern",
     static_cast<int>(TAnsichtMenuePunkt::HauptFenster)},
    {"AnsichtAllesSichern1", "Ansicht alles sichern", static_cast<int>(TAnsichtMenuePunkt::Alles)},
    {"AnsichtFensterPosUndGroeseSichern1", "Ansicht Fenster Pos und Gr\u00f6\u00dfe sichern",
     static_cast<int>(TAnsichtMenuePunkt::Fenster)},
    {"AnsichtFensterAufteilungSichern1", "Ansicht Fenster Aufteilung sichern",
     static_cast<int>(TAnsichtMenuePunkt::Aufteilung)},
    {"AnsichtPfadEinstellungenSichern1", "Ansicht Pfad-Einstellungen sichern", static_cast<int>(TAnsichtMenuePunkt::Pfad)},
    {"AnsichtGrafikEinstellungenSichern1", "Ansicht Grafik-Einstellungen sichern",
     static_cast<int>(TAnsichtMenuePunkt::Grafik)},
    {"AnsichtKonverterEinstelungenSichern1", "Konverter-Variantenauswahl sichern",
     static_cast<int>(TAnsichtMenuePunkt::Variante)},
    {"AnsichtExplorerbeimladenausblenden1", "Explorer beim laden ausblenden",
     static_cast<int>(TAnsichtMenuePunkt::ExplorerAusblenden)},
    {"DialogVariantenauswahlvordemLaden1", "Dialog Variantenauswahl vor dem Laden",
     static_cast<int>(TAnsichtMenuePunkt::DialogVariantenauswahl)},
    {"Ansichtzurcksetzen1", "Ansicht/Einstellungen zur\u00fccksetzen", -1},
    {"MenuItem9", "Abbruch", -2},
};

// The program's switch behind a menu item.
bool& Schalter(TAnsichtMenuePunkt punkt)
{
    auto& e = shell::Einstellungen();
    switch (punkt) {
    case TAnsichtMenuePunkt::HauptFenster: return e.AnsichtHauptFensterPosUndGroeseSichern1;
    case TAnsichtMenuePunkt::Alles: return e.AnsichtAllesSichern1;
    case TAnsichtMenuePunkt::Fenster: return e.AnsichtFensterPosUndGroeseSichern1;
    case TAnsichtMenuePunkt::Aufteilung: return e.AnsichtFensterAufteilungSichern1;
    case TAnsichtMenuePunkt::Pfad: return e.AnsichtPfadEinstellungenSichern1;
    case TAnsichtMenuePunkt::Grafik: return e.AnsichtGrafikEinstellungenSichern1;
    case TAnsichtMenuePunkt::Variante: return e.AnsichtKonverterEinstelungenSichern1;
    case TAnsichtMenuePunkt::ExplorerAusblenden: return e.AnsichtExplorerBeimLadenAusblenden1;
    case TAnsichtMenuePunkt::DialogVariantenauswahl: break;
    }
    return e.DialogVariantenauswahlvordemLaden1;
}

// The tool button "Einstellung" on ToolBarA with its drop-down menu; the check marks show the
// switches when the menu opens, and a flipped check mark drops the menu down again.
void EinstellungenMenueBauen(TVELTOKontur& f)
{
    auto* knopf = benannt(new QToolButton, "Einstellungen");
    knopf->setText(QStringLiteral("Einstellung"));
    knopf->setToolTip(QStringLiteral("Programmumgebung/Fenstereinstellungen"));
    f.InBefehlsleiste(knopf);
    auto* menue = benannt(new QMenu(knopf), "PopupMenuE");
    for (const TMenueEintrag& e : MenueEintraege) {
        if (e.Punkt == -1)
            menue->addSeparator();
        auto* a = benannt(menue->addAction(QString::fromUtf8(e.Text)), e.Name);
        a->setData(e.Punkt);
        if (e.Punkt >= 0) {
            a->setCheckable(true);
            if (e.Punkt <= static_cast<int>(TAnsichtMenuePunkt::Variante))
                a->setToolTip(QStringLiteral("Hacken=Autosichern aktiv"));
        }
    }
    QObject::connect(knopf, &QToolButton::clicked, &f, [&f, knopf, menue] {
        for (;;) {
            for (QAction* a : menue->actions())
                if (a->isCheckable())
                    a->setChecked(Schalter(static_cast<TAnsichtMenuePunkt>(a->data().toInt())));
            QAction* gewaehlt = menue->exec(knopf->mapToGlobal(QPoint(0, knopf->height())));
            if (!gewaehlt)
                return;
            const int punkt = gewaehlt->data().toInt();
            if (punkt == -1 && f.Ansicht)
                Ansichtzurcksetzen1Click(shell::UserIni(), *f.Ansicht);
            if (punkt < 0)
                return;
            const int mausX = knopf->mapFromGlobal(QCursor::pos()).x();
            if (!EinstellungenMenuePunkt(f, static_cast<TAnsichtMenuePunkt>(punkt), mausX))
                return;
        }
    });
}

// "Selektionen neu berechnen" below the tool grid, with its warning; both wait for a changed
// tool in use.
void SelNeuBerechnenBauen(TVELTOKontur& f)
{
    auto* seite = f.KonvSeiteZumEinbauen(TKonvSeite::Werkzeuge);
    if (!seite || !seite->layout())
        return;
    auto* zeile = new QHBoxLayout;
    auto* knopf = benannt(new QPushButton(QStringLiteral("Selektionen neu berechnen"), seite), "BitBtnSelNeuBerechnen");
    knopf->setEnabled(false);
    auto* warnung = benannt(new QLabel(QString::fromUtf8("Werkzeuge in Verwendung ge\u00e4ndert: Selektionen neu "
                                                         "berechnen!"),
                                       seite),
                            "LabelSelNeuBerechnen");
    warnung->setStyleSheet(QStringLiteral("color: red"));
    warnung->hide();
    rahmenTeile(f)->NeuKnopf = knopf;
    rahmenTeile(f)->NeuWarnung = warnung;
    zeile->addWidget(knopf);
    zeile->addWidget(warnung, 1);
    if (auto* l = qobject_cast<QBoxLayout*>(seite->layout()))
        l->addLayout(zeile);
    QObject::connect(knopf, &QPushButton::clicked, &f, [&f] { BitBtnSelNeuBerechnenClick(f); });
}

// The tool page's rule: button and warning follow the list of changed tools in use.
void selNeuBerechnenSetzen(TVELTOKontur& f)
{
    QLabel* warnung = rahmenTeile(f) ? rahmenTeile(f)->NeuWarnung : nullptr;
    QPushButton* knopf = rahmenTeile(f) ? rahmenTeile(f)->NeuKnopf : nullptr;
    if (f.GezeigteKonvSeite() != TKonvSeite::Werkzeuge || !warnung || !knopf)
        return;
    const bool offen = !f.Dokument->Auftrag().Fenster.GeaenderteWerkzeuge.empty();
    if (offen && warnung->isHidden()) {
        knopf->setEnabled(true);
        warnung->show();
    } else if (!offen && !warnung->isHidden()) {
        knopf->setEnabled(false);
        warnung->hide();
    }
}

} // namespace

void BitBtnSelNeuBerechnenClick(TVELTOKontur& f)
{
    if (TWerkzeugPanel* werkzeuge = f.Teile().WerkzeugPanel)
        werkzeuge->GitterFokus();
    toolpath::ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(f.WerkzeugbahnUmgebung(), f.Dokument->Auftrag().Fenster,
                                                                          true);
    f.Dokument->Auftrag().Fenster.NodeBaum();
}

bool EinstellungenMenuePunkt(TVELTOKontur& f, TAnsichtMenuePunkt punkt, int mausX)
{
    if (!f.Ansicht)
        return false;
    TAnsichtSchalter schalter;
    for (int p = 0; p <= static_cast<int>(TAnsichtMenuePunkt::DialogVariantenauswahl); ++p)
        schalter.An[static_cast<TAnsichtMenuePunkt>(p)] = Schalter(static_cast<TAnsichtMenuePunkt>(p));
    const bool wieder = AnsichtSichernClick(punkt, mausX, schalter, shell::UserIni(), f.Ansicht->Zustand(), *f.Ansicht);
    for (const auto& [p, an] : schalter.An)
        Schalter(p) = an;
    return wieder;
}

TSelektionsSichtbarkeit SelektionsSichtbarkeit(const TSelektionsLage& lage)
{
    TSelektionsSichtbarkeit f;
    f.Einfahrverfahren = !lage.Bohren && !lage.G40;
    f.Zyklus = lage.Bohren;
    f.Verweilzeit = lage.Bohren
                    && ((lage.Zyklus == 0 && !lage.HurcoHD3) || (lage.Zyklus >= 1 && lage.Zyklus <= 6 && lage.ZyklusMitU));
    // A cycle that writes no depth per infeed drills in one go: no infeed for tools 1 and 2.
    f.Zustellung = !(f.Zyklus && lage.Zyklus >= 1 && lage.Zyklus <= 6 && !lage.ZyklusMitD);
    return f;
}

void RahmenTeileEinsetzen(TVELTOKontur& f)
{
    f.Ansicht = std::make_unique<TKonturAnsicht>(f);
    f.Teile().RahmenTeile = new rahmen_teile::TRahmenTeile(f);
    EinstellungenMenueBauen(f);
    SelNeuBerechnenBauen(f);
    if (f.WerkzeugGitter)
        f.WerkzeugGitter->Auftrag = &f.Dokument->Auftrag();

    if (auto* seite = f.KonvSeiteZumEinbauen(TKonvSeite::Vorgaben); seite && seite->layout()) {
        auto* panel = f.Teile().Beschriftung;
        if (panel) {
            auto* gitter = benannt(new QTableView(seite), "StringGridB");
            rahmenTeile(f)->Gitter = gitter;
            gitter->setModel(new TVorgabenGitterModell(panel->Modell(), gitter));
            gitter->verticalHeader()->hide();
            gitter->horizontalHeader()->setStretchLastSection(false);
            gitter->setMinimumHeight(110);
            gitter->setMaximumHeight(160);
            seite->layout()->addWidget(gitter);
            // Choosing or editing a cell of an item's row makes that item current and rebuilds
            // the engraving (grid row 0, the header, is the view's header).
            QObject::connect(gitter->selectionModel(), &QItemSelectionModel::currentChanged, panel,
                             [panel](const QModelIndex& jetzt) { panel->GitterZeileGewaehlt(jetzt.row()); });
            QObject::connect(gitter->model(), &QAbstractItemModel::dataChanged, panel,
                             [panel](const QModelIndex& oben) { panel->GitterZeileGewaehlt(oben.row()); });
        }
    }

    if (auto* feld = qobject_cast<QLineEdit*>(f.ControlVon(QStringLiteral("EditBZeilenumbruch")))) {
        const QPointer<QLineEdit> wache(feld);
        QObject::connect(feld, &QLineEdit::returnPressed, &f, [&f, wache] {
            if (wache)
                ZeilenumbruchPruefen(f, wache);
        });
        feld->installEventFilter(new TZeilenumbruchVerlassen(f, feld));
    }
    auto* wandern = new TFelderWandern(&f);
    for (const char* name : {"EditBG2J", "EditBG2R"})
        if (QWidget* feld = f.ControlVon(QString::fromLatin1(name)))
            feld->installEventFilter(wandern);
}

void VorgabenGitterKoepfeSetzen(TVELTOKontur& f)
{
    QTableView* gitter = rahmenTeile(f) ? rahmenTeile(f)->Gitter : nullptr;
    TVorgabenGitterModell* modell = gitterModell(f);
    if (!gitter || !modell)
        return;
    const QString links = components::GetSprachText(&f, 34, QStringLiteral(" Beschriftung"));
    modell->SetzeKoepfe(links, components::GetSprachText(&f, 35, QStringLiteral(" Text")));
    gitter->setColumnWidth(0, QFontMetrics(gitter->horizontalHeader()->font()).horizontalAdvance(links) + 10);
    gitter->setColumnWidth(1, 304);
}

void RahmenLeerlauf(TVELTOKontur& f)
{
    if (TVorgabenGitterModell* modell = gitterModell(f))
        modell->Auffrischen();
    // While the file browser has the focus the pass ends with the browser's own actions.
    if (f.BrowserHatFokus())
        return;
    selektionsFelderSetzen(f);
    selNeuBerechnenSetzen(f);
}

} // namespace veltocam::contour
