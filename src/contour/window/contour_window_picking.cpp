#include "contour/window/contour_window_picking.h"

#include "contour/editing/chain_picking.h"
#include "contour/editing/machining_job.h"
#include "contour/editing/selection_parameters.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_loading.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace veltocam::contour {

namespace ketten_picken {

// Owns the window's chain picking; a child of the window.
class TKettenHalter : public QObject {
public:
    TKettenHalter(TVELTOKontur& f, TKonturAuftrag& auftrag)
        : QObject(&f), Auswahl(std::make_unique<TKettenAuswahl>(auftrag))
    {
        setObjectName(QStringLiteral("KettenAuswahl"));
    }
    std::unique_ptr<TKettenAuswahl> Auswahl;
    QCheckBox* Mehrfach = nullptr;
    QCheckBox* Sperren = nullptr;
};

TKettenHalter* HalterVon(TVELTOKontur& f)
{
    return dynamic_cast<TKettenHalter*>(
        f.findChild<QObject*>(QStringLiteral("KettenAuswahl"), Qt::FindDirectChildrenOnly));
}

// The page the drawing view stands on, by the shown pages of the window.
TAnsichtSeite SeiteVon(const TVELTOKontur& f)
{
    const QWidget* haupt = f.PageControlHaupt != nullptr ? f.PageControlHaupt->currentWidget() : nullptr;
    const QString name = haupt != nullptr ? haupt->objectName() : QString();
    if (name == QLatin1String("TabSheetCNC"))
        return TAnsichtSeite::CNC;
    if (name != QLatin1String("TabSheetKonv") || f.PageControlKonv == nullptr)
        return TAnsichtSeite::DXF;
    const QWidget* konv = f.PageControlKonv->currentWidget();
    const QString unter = konv != nullptr ? konv->objectName() : QString();
    if (unter == QLatin1String("TabSheetSelekt"))
        return TAnsichtSeite::Selektion;
    if (unter == QLatin1String("TabSheetObjekte"))
        return TAnsichtSeite::Objekte;
    return TAnsichtSeite::Konvertierung;
}

void Picken(TVELTOKontur& f, TKettenHalter& h, drawing::Extended x, drawing::Extended y, Qt::KeyboardModifiers tasten)
{
    TKonturZeichenAnsicht& ansicht = f.ZeichenAnsicht();
    // The view hands over the press point less the general offsets; the chain is searched in
    // the drawing's own coordinates.
    if (ansicht.Offsets) {
        drawing::Extended ox = 0, oy = 0, oz = 0;
        ansicht.Offsets(ox, oy, oz);
        x += ox;
        y += oy;
    }
    TKonturAuftrag& a = *f.Auftrag;
    f.WerkzeugbahnUmgebung();
    a.Zeichnung = &ansicht.Zeichnung();
    TKettenAuswahl& k = *h.Auswahl;
    k.Mehrfach = h.Mehrfach->isChecked();
    k.Sperren = h.Sperren->isChecked();
    k.DowelSymbolErkannt = f.LadeFenster && !f.LadeFenster->DowelListe.empty();
    k.Klick(x, y, tasten.testFlag(Qt::ShiftModifier));
    // "Mehrfach" holds for one pick.
    if (!k.Mehrfach)
        h.Mehrfach->setChecked(false);
    f.FensterDienste->SetzeLabelAktSelektion();
    ansicht.ElementeGeaendert(ansicht.Zeichnung());
    ansicht.DrawDXFImage(false);
}

} // namespace ketten_picken

void KonturPickenEinsetzen(TVELTOKontur& f)
{
    using namespace ketten_picken;
    if (!f.Auftrag)
        return;
    auto* h = new TKettenHalter(f, *f.Auftrag);
    if (auto* selekt = f.findChild<QWidget*>(QStringLiteral("TabSheetSelekt"))) {
        auto* zeile = new QWidget;
        zeile->setObjectName(QStringLiteral("PanelSelektionsSchalter"));
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        h->Mehrfach = new QCheckBox(QStringLiteral("Mehrfach"));
        h->Mehrfach->setObjectName(QStringLiteral("CheckBoxMehrfachSelekt"));
        h->Sperren = new QCheckBox(QStringLiteral("Sperren"));
        h->Sperren->setObjectName(QStringLiteral("CheckBoxSelektionSperren"));
        l->addWidget(h->Mehrfach);
        l->addWidget(h->Sperren);
        l->addStretch(1);
        auto* layout = static_cast<QBoxLayout*>(selekt->layout());
        const int stelle = f.ToolBarSS1 != nullptr ? layout->indexOf(f.ToolBarSS1) : -1;
        layout->insertWidget(stelle, zeile);
    } else {
        h->Mehrfach = new QCheckBox(&f);
        h->Sperren = new QCheckBox(&f);
        h->Mehrfach->hide();
        h->Sperren->hide();
    }

    TKonturZeichenAnsicht& ansicht = f.ZeichenAnsicht();
    // The view's page and selection type, unless the window gives them already.
    if (!ansicht.Seite)
        ansicht.Seite = [&f] { return SeiteVon(f); };
    if (!ansicht.SelektionsTyp)
        ansicht.SelektionsTyp = [&f] {
            return GetAktSelectWKonturSelectType(f.Auftrag->Parameter,
                                                 QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
        };
    ansicht.KonturPicken = [&f, h](drawing::Extended x, drawing::Extended y, Qt::MouseButton,
                                   Qt::KeyboardModifiers tasten) { Picken(f, *h, x, y, tasten); };
}

TKettenAuswahl* KettenAuswahlVon(TVELTOKontur& f)
{
    auto* h = ketten_picken::HalterVon(f);
    return h != nullptr ? h->Auswahl.get() : nullptr;
}

} // namespace veltocam::contour
