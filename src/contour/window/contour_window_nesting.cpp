#include "contour/window/contour_window_nesting.h"

#include "components/numeric_edit.h"
#include "contour/window/contour_window.h"
#include "drawing/extents.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/passwords.h"

#include <QApplication>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

namespace veltocam::contour {

bool NestingLaeuft(const TKonturNesting* Nesting)
{
    return Nesting != nullptr && Nesting->Laeuft();
}

// The button belongs to the selection tool bar; until that bar is built it sits in the
// window's button row.
void TVELTOKontur::baueNesting()
{
    Nesting = std::make_unique<TKonturNesting>(*this);
    ToolButtonSS13 = new QToolButton(this);
    ToolButtonSS13->setObjectName(QStringLiteral("ToolButtonSS13"));
    ToolButtonSS13->setText(QStringLiteral("Nesting"));
    ToolButtonSS13->setToolTip(QStringLiteral("Optimiertes anordnen der aktuellen Selektionen"));
    ToolBarA->addWidget(ToolButtonSS13);
    connect(ToolButtonSS13, &QToolButton::clicked, this, [this] { Nesting->ToolButtonSS13Click(); });
}

TKonturNesting::TKonturNesting(TVELTOKontur& Fenster) : fenster_(Fenster) {}

TKonturNesting::~TKonturNesting() = default;

double TKonturNesting::ZEditOffsetX() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditOffsetX"));
}

double TKonturNesting::ZEditOffsetY() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditOffsetY"));
}

bool TKonturNesting::AdminRechteOK()
{
    return shell::PasswortAdminRechteOK(dialog_ ? static_cast<QWidget*>(dialog_.get()) : &fenster_);
}

std::optional<std::filesystem::path> TKonturNesting::NestingVariantenDatei() const
{
    const auto* box = fenster_.findChild<QComboBox*>(QStringLiteral("ComboBoxVariante"));
    if (box == nullptr)
        return std::nullopt;
    return contour::NestingVariantenDatei(platform::ProgrammPfadOrdner(platform::PfadVorlagen),
                                          platform::qStringZuCp1252(box->currentText()));
}

void TKonturNesting::NachrichtenVerarbeiten()
{
    QApplication::processEvents();
}

void TKonturNesting::FehlerMelden(const std::string& Ort, const std::string& Meldung)
{
    shell::FehlerProtokollSchreiben(1360, platform::cp1252ZuQString(Ort), platform::cp1252ZuQString(Meldung));
}

const toolpath::TKonturEinstellungen& TKonturNesting::KonturEinstellungen() const
{
    FuelleKonturEinstellungen(fenster_.Einstellungen(), konturEinstellungen_);
    return konturEinstellungen_;
}

double TKonturNesting::MinElementLaenge() const
{
    return static_cast<double>(fenster_.Einstellungen().GetReal("ZEditBKonturSLaenge"));
}

void TKonturNesting::Sanduhr(bool An)
{
    if (An)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TKonturNesting::Laeuft() const
{
    return dialog_ && dialog_->NestingLaeuft();
}

void TKonturNesting::DialogFreigeben()
{
    if (!Laeuft())
        dialog_.reset();
}

void TKonturNesting::ToolButtonSS13Click()
{
    if (!dialog_) {
        dialog_ = std::make_unique<TNestingDlg>(&fenster_);
        dialog_->setWindowFlag(Qt::Window);
        dialog_->KonturFenster = this;
        if (const auto datei = NestingVariantenDatei())
            NestingIniLesen(*datei, einstellungen_);
        long double minX = 0, minY = 0, maxX = 0, maxY = 0;
        if (ZeichnungsGrenzen && ZeichnungsGrenzen(minX, minY, maxX, maxY)) {
            einstellungen_.NestingXMin = minX;
            einstellungen_.NestingXMax = maxX;
            einstellungen_.NestingYMin = minY;
            einstellungen_.NestingYMax = maxY;
        }
        dialog_->SetzeEinstellungen();
    }
    drawing::TEbeneData* ebene = AktEbene ? AktEbene() : nullptr;
    if (ebene == nullptr || ebene->Selektionen.empty())
        return;
    dialog_->AktEbene = ebene;
    dialog_->EbenenSelektionen = &ebene->Selektionen;
    if (dialog_->exec() != QDialog::Accepted)
        return;
    const int wahl = einstellungen_.NestingNullpunktNeuSetzen;
    if (!ebene->Selektionen.empty() && wahl >= 1 && wahl <= 4) {
        const double altX = ZEditOffsetX();
        const double altY = ZEditOffsetY();
        drawing::Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::SelektionenGrenzen(&ebene->Selektionen, minX, minY, maxX, maxY);
        const double neuX = static_cast<double>(wahl == 1 || wahl == 3 ? minX : maxX);
        const double neuY = static_cast<double>(wahl == 1 || wahl == 2 ? maxY : minY);
        dialog_->ZEditNullX->SetValueReal(dialog_->ZEditNullX->ValueReal() - (neuX - altX));
        dialog_->ZEditNullY->SetValueReal(dialog_->ZEditNullY->ValueReal() - (neuY - altY));
        fenster_.Einstellungen().SetReal("ZEditOffsetX", neuX);
        fenster_.Einstellungen().SetReal("ZEditOffsetY", neuY);
        fenster_.ControlsAusModell();
    }
    if (NachErstellen)
        NachErstellen();
}

} // namespace veltocam::contour
