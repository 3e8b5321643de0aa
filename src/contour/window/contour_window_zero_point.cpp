// The zero-point fields of the contour window's DXF page: the candidates of the drawing report,
// the automatic choice applied to the offset fields, choosing a candidate, typed offsets and
// Z zero on top of the plate.

#include "contour/window/contour_window_sel.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltocam::contour {

TDxfInfoEingabe TKonturSel::DXFInfoEingabe(const std::string& DateiName) const
{
    const TKonturEinstellungsModell& m = f_.Einstellungen();
    TDxfInfoEingabe e;
    e.DateiName = platform::qStringZuCp1252(QFile::decodeName(QByteArray::fromStdString(DateiName)));
    e.AutoErkennung = m.GetInteger("ComboBoxNullPunkteAutoErkennen");
    e.OffsetAusSEL = f_.Dokument->Laden.OffsetAusSEL;
    e.FeldX = m.GetReal("ZEditOffsetX");
    e.FeldY = m.GetReal("ZEditOffsetY");
    e.FeldZ = m.GetReal("ZEditOffsetZ");
    return e;
}

void TKonturSel::DXFInfoAnwenden(const TDxfInfo& Info)
{
    TKonturEinstellungsModell& m = f_.Einstellungen();
    m.SetReal("ZEditOffsetX", Info.OffsetX);
    m.SetReal("ZEditOffsetY", Info.OffsetY);
    m.SetReal("ZEditOffsetZ", Info.OffsetZ);
    f_.Dokument->NullpunktOffsetX = static_cast<double>(Info.OffsetX);
    f_.Dokument->NullpunktOffsetY = static_cast<double>(Info.OffsetY);
    f_.Dokument->NullpunktOffsetZ = static_cast<double>(Info.OffsetZ);
    if (ComboBoxNullPunkte) {
        const QSignalBlocker still(ComboBoxNullPunkte);
        ComboBoxNullPunkte->clear();
        for (const std::string& k : Info.Kandidaten)
            ComboBoxNullPunkte->addItem(platform::cp1252ZuQString(k));
        ComboBoxNullPunkte->setCurrentIndex(Info.AuswahlIndex);
    }
    f_.ControlsAusModell();
}

void TKonturSel::SetzteZEditOffsetXY()
{
    try {
        const TKonturEinstellungsModell& m = f_.Einstellungen();
        TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
        drawing::TDxf& z = ansicht.Zeichnung();
        z.Nullpunkt.X = m.GetReal("ZEditOffsetX");
        z.Nullpunkt.Y = m.GetReal("ZEditOffsetY");
        z.Nullpunkt.Z = m.GetReal("ZEditOffsetZ");
        if (ansicht.ZeichnungGeladen) {
            z.BerechneGrenzen(20, false, false);
            ansicht.SetzeLastZoom();
        }
        ansicht.DrawDXFImage(false);
    } catch (const std::exception&) {
        // The offsets are in the fields; a failed refresh only leaves the old picture.
    }
}

void TKonturSel::ComboBoxNullPunkteChange(int index)
{
    if (ComboBoxNullPunkte == nullptr || index < 0)
        return;
    drawing::Extended x = 0, y = 0;
    if (!NullpunktAusEintrag(platform::qStringZuCp1252(ComboBoxNullPunkte->itemText(index)), x, y))
        return;
    TKonturEinstellungsModell& m = f_.Einstellungen();
    m.SetReal("ZEditOffsetX", x);
    m.SetReal("ZEditOffsetY", y);
    f_.ControlsAusModell();
    SetzteZEditOffsetXY();
}

void TKonturSel::SpeedButton12Click()
{
    TKonturEinstellungsModell& m = f_.Einstellungen();
    m.SetReal("ZEditOffsetZ", -m.GetReal("ZEditPlattenStearke"));
    f_.Dokument->NullpunktOffsetZ = static_cast<double>(m.GetReal("ZEditOffsetZ"));
    f_.ControlsAusModell();
    SetzteZEditOffsetXY();
}

void TKonturSel::NullpunktZeileZeigen(bool zeigen)
{
    if (nullpunktZeile_)
        nullpunktZeile_->setVisible(zeigen);
}

void TKonturSel::NullpunktKnopfEinfuegen(QWidget* knopf)
{
    auto* zeile = nullpunktZeile_ ? qobject_cast<QHBoxLayout*>(nullpunktZeile_->layout()) : nullptr;
    if (zeile == nullptr)
        return;
    knopf->setParent(nullpunktZeile_);
    const int stelle = zeile->indexOf(SpeedButton12);
    zeile->insertWidget(stelle < 0 ? zeile->count() : stelle, knopf);
}

void TKonturSel::BaueNullpunktFelder()
{
    auto* dxf = f_.HauptBlattZumEinbauen(THauptBlatt::DXF);
    auto* layout = dxf ? qobject_cast<QVBoxLayout*>(dxf->layout()) : nullptr;
    if (layout == nullptr)
        return;
    auto* panel = new QWidget(dxf);
    panel->setObjectName(QStringLiteral("Panel8"));
    nullpunktZeile_ = panel;
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    ComboBoxNullPunkte = new QComboBox(panel);
    ComboBoxNullPunkte->setObjectName(QStringLiteral("ComboBoxNullPunkte"));
    ComboBoxNullPunkte->setToolTip(QStringLiteral("Auswahl der vorhandenen Nullpunkte"));
    ComboBoxNullPunkte->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    zeile->addWidget(ComboBoxNullPunkte, 1);
    SpeedButton12 = new QPushButton(QStringLiteral("Z0"), panel);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setToolTip(QString::fromUtf8("Z 0 auf Plattenstärke setzen"));
    zeile->addWidget(SpeedButton12);
    layout->insertWidget(0, panel);

    QObject::connect(ComboBoxNullPunkte, &QComboBox::activated, &Verbindungen,
                     shell::MitBericht(ComboBoxNullPunkte, [this](int i) { ComboBoxNullPunkteChange(i); }));
    QObject::connect(SpeedButton12, &QPushButton::clicked, &Verbindungen,
                     shell::MitBericht(SpeedButton12, [this] { SpeedButton12Click(); }));
    // Typed offsets: the window has put the text into the settings already.
    for (const char* name : {"ZEditOffsetX", "ZEditOffsetY", "ZEditOffsetZ"}) {
        auto* edit = qobject_cast<QLineEdit*>(f_.ControlVon(QString::fromLatin1(name)));
        if (edit == nullptr)
            continue;
        const char achse = name[11];
        QObject::connect(edit, &QLineEdit::editingFinished, &Verbindungen, shell::MitBericht(edit, [this, edit, achse] {
                             if (!edit->isModified())
                                 return;
                             edit->setModified(false);
                             const TKonturEinstellungsModell& m = f_.Einstellungen();
                             SetzteZEditOffsetXY();
                             if (achse == 'Z') {
                                 f_.Dokument->NullpunktOffsetZ = static_cast<double>(m.GetReal("ZEditOffsetZ"));
                                 return;
                             }
                             if (ComboBoxNullPunkte)
                                 ComboBoxNullPunkte->setCurrentIndex(-1);
                             if (achse == 'X')
                                 f_.Dokument->NullpunktOffsetX = static_cast<double>(m.GetReal("ZEditOffsetX"));
                             else
                                 f_.Dokument->NullpunktOffsetY = static_cast<double>(m.GetReal("ZEditOffsetY"));
                         }));
    }
}

} // namespace veltocam::contour
