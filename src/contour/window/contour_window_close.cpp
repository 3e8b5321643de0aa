// What the contour window writes when it closes: the program-wide view-saving switches, and
// then the view settings groups whose switch is on.

#include "contour/window/contour_window.h"

#include "components/language.h"
#include "contour/window/contour_window_nesting.h"
#include "shell/error_report.h"

#include "contour/window/contour_window_view_settings.h"
#include "shell/settings_files.h"

#include <utility>

#include <QCloseEvent>

namespace veltocam::contour {

using components::GetSprachText;

// Writes every switch whether it is on or off, so that one turned off is also remembered. The main
// window's switch goes into its own section, the others into the contour window's. The preview
// state is passed in because the window holds it, not the shared settings.
void SichereAnsichtSchalter(bool autoVorschau)
{
    const auto& e = shell::Einstellungen();
    auto& ini = shell::UserIni();
    ini.WriteBool("Einstellungen-HauptF", "AnsichtHauptFensterPosUndGroeseSichern1",
                  e.AnsichtHauptFensterPosUndGroeseSichern1);
    // The key texts are part of the stored format: respelling one would leave values saved under
    // the old key unread.
    const std::pair<const char*, bool> schalter[] = {
        {"AnsichtAllesSichern1", e.AnsichtAllesSichern1},
        {"AnsichtFensterPosUndGroeseSichern1", e.AnsichtFensterPosUndGroeseSichern1},
        {"AnsichtFensterAufteilungSichern1", e.AnsichtFensterAufteilungSichern1},
        {"AnsichtPfadEinstellungenSichern1", e.AnsichtPfadEinstellungenSichern1},
        {"AnsichtGrafikEinstellungenSichern1", e.AnsichtGrafikEinstellungenSichern1},
        {"AnsichtKonverterEinstelungenSichern1", e.AnsichtKonverterEinstelungenSichern1},
        {"AnsichtExplorerBeimLadenAusblenden1", e.AnsichtExplorerBeimLadenAusblenden1},
        {"DialogVariantenauswahlvordemLaden1", e.DialogVariantenauswahlvordemLaden1},
        {"AutoVorschau", autoVorschau},
    };
    for (const auto& [schluessel, an] : schalter)
        ini.WriteBool("Einstellungen-KonvF", schluessel, an);
}

void TVELTOKontur::SichereAnsichtBeimSchliessen()
{
    SichereAnsichtSchalter(AutoVorschau);
    // Without a view settings object only the switches are written.
    if (Ansicht)
        Ansicht->SichereBeimSchliessen();
}

void TVELTOKontur::closeEvent(QCloseEvent* e)
{
    // While a nesting run is active the window stays open and DarfSchliessen is not even asked.
    // Nothing is saved until both checks have passed.
    if (NestingLaeuft(Nesting.get()) || !DarfSchliessen()) {
        e->ignore();
        return;
    }
    // A failed save is logged with its message but does not keep the window open, since the close
    // is accepted afterwards.
    try {
        SichereAnsichtBeimSchliessen();
    } catch (const std::exception& fehler) {
        shell::FehlerProtokollSchreiben(
            0, GetSprachText(this, 5, QStringLiteral("Einstellungen sichern")),
            GetSprachText(this, 6, QStringLiteral("Unerwarteter Fehler beim Sichern der Einstellungen!"))
                + QStringLiteral("\r\n") + QString::fromUtf8(fehler.what()));
    }
    e->accept();
}

} // namespace veltocam::contour
