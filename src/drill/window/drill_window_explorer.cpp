// The explorer pane of the drilling window.

#include "drill/window/drill_window_explorer.h"

#include "components/filebrowser/explorer_actions.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/filter_mask.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/settings_files.h"

#include <QLabel>

namespace veltocam::drill::window {

namespace fb = components::filebrowser;

QString FilterMaskeVT(const std::array<bool, 9>& Wahl, const QString& Endungen)
{
    const auto& f = platform::DateiFilter();
    return components::DateiTypFilterMaske(Wahl, Endungen, f.FilterText + f.FilterCNC + f.FilterDXF);
}

namespace {

fb::TExplorerTexte BohrTexte()
{
    fb::TExplorerTexte t;
    t.Objekte = 59;
    t.ZeileOrdnerZurueck = 60;
    t.ZeileHauptebeneZurueck = 61;
    t.Von = 62;
    t.Markiert = 63;
    t.Objekt = 64;
    t.DateienOrdner = 65;
    t.ZurueckZu = 28;
    t.ZurueckOhne = 29;
    t.VorZu = 30;
    t.VorOhne = 31;
    return t;
}

} // namespace

TBohrExplorer::TBohrExplorer(QWidget* Fenster) : TExplorerBereich(Fenster, BohrTexte())
{
    FilterMaske = FilterMaskeVT;
    // The status text goes to the main window's third status panel.
    connect(this, &TExplorerBereich::StatusGeaendert, this, [](const QString& text) {
        if (shell::THauptF* haupt = shell::HauptF(); haupt != nullptr && haupt->StatusPanel[2] != nullptr)
            haupt->StatusPanel[2]->setText(text);
    });
}

void TBohrExplorer::Initialisieren()
{
    TExplorerBereich::Initialisieren(&shell::UserIni());
    const QString gespeichert = platform::cp1252ZuQString(
        shell::UserIni().ReadString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", ""));
    const QString beispiele = QString::fromStdString((platform::ProgrammOrdner() / "BEISPIELE").string());
    shell::THauptF* haupt = shell::HauptF();
    GeheZuStart(gespeichert, beispiele, haupt ? haupt->StartDatei : QString(), haupt ? haupt->StartOrdner : QString());
    if (haupt) {
        haupt->StartDatei.clear();
        haupt->StartOrdner.clear();
    }
}

void TBohrExplorer::SprachTexte()
{
    SetzeLadeEintrag(components::GetSprachText(Fenster(), 20, QStringLiteral("In Konverter Laden")),
                     components::GetSprachText(Fenster(), 21,
                                               QStringLiteral("Aktuelles Objekt in Konverter Laden (Leertaste)")));
    TExplorerBereich::SprachTexte();
}

void TBohrExplorer::SetzeOptionen(const shell::ProgrammEinstellungen& Optionen)
{
    shell::SetzeEinstellungenNachOptionen(Optionen, Liste(), Baum());
    Baum()->setAutoExpandDelay(Optionen.OrdnerAutoExpand ? 500 : -1);
    if (!Liste()->AktOrdner().isEmpty())
        Liste()->AktualisiereListe(true);
}

QString TBohrExplorer::AktOrdner() const
{
    return Baum()->AktOrdner();
}

bool TBohrExplorer::ListeHatFokus() const
{
    return fb::HatFokus(Liste());
}

bool TBohrExplorer::BaumHatFokus() const
{
    return fb::HatFokus(Baum());
}

} // namespace veltocam::drill::window
