/*
 * Copies the program options into the file list and the folder tree and switches a header between
 * the application's style and a classic one. Which style a header has is recorded on the header
 * itself, so repeated calls with the same option change nothing there. The archive extensions are
 * derived anew from the program's extension list at each call that has a file list.
 */
#include "shell/explorer_options.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleFactory>

#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "platform/extension_lists.h"
#include "platform/qt_text.h"

namespace veltocam::shell {

namespace explorer_options_detail {

// Name of a dynamic property on the header; true while the classic style is set.
constexpr const char* KlassischerKopf = "VeltoKlassischerKopf";

// The active archive extensions as the file list's commands compare them: ".ZIP;.7Z;"; empty
// while the archive group is off.
QString ArchivEndungenAusListe()
{
    // The part after the first "|" holds the patterns: "*.ZIP;*.7Z;" becomes ".ZIP;.7Z;" once the
    // stars are removed.
    const std::string filter = platform::DateiendungenZuFilter("", platform::Dateiendungen().ZipExtSt);
    const auto trenner = filter.find('|');
    QString endungen = trenner == std::string::npos ? QString() : platform::cp1252ZuQString(filter.substr(trenner + 1));
    endungen.remove(QLatin1Char('*'));
    return endungen;
}

} // namespace explorer_options_detail

void SetzeKopfStil(QHeaderView* kopf, bool mitStil)
{
    // Without this check each repeated call for the classic style would create another style
    // object.
    if (!kopf || KopfMitStil(kopf) == mitStil)
        return;
    if (mitStil) {
        // Fetched before the reset, after which the header no longer returns it.
        QStyle* klassisch = kopf->style();
        kopf->setStyle(nullptr); // back to the application's style
        // Only a style that belongs to this header is deleted; the application's style is shared
        // with other widgets.
        if (klassisch && klassisch->parent() == kopf)
            klassisch->deleteLater();
        kopf->setProperty(explorer_options_detail::KlassischerKopf, false);
        return;
    }
    QStyle* klassisch = QStyleFactory::create(QStringLiteral("Windows"));
    if (!klassisch)
        klassisch = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!klassisch)
        return;
    // QWidget::setStyle does not take ownership, so the header is made the parent and deletes the
    // style with itself.
    klassisch->setParent(kopf);
    kopf->setStyle(klassisch);
    kopf->setProperty(explorer_options_detail::KlassischerKopf, true);
}

bool KopfMitStil(const QHeaderView* kopf)
{
    // A header never touched has no such property, which reads as false and so counts as having
    // the platform's style. A null header gives false.
    return kopf && !kopf->property(explorer_options_detail::KlassischerKopf).toBool();
}

void SetzeEinstellungenNachOptionen(const ProgrammEinstellungen& optionen,
                                    components::filebrowser::OrdnerExplorerVT* liste,
                                    components::TPathExplorerVT* baum)
{
    if (liste) {
        SetzeKopfStil(liste->header(), optionen.XPStyleAktivieren);
        liste->SetzeCheckBoxen(optionen.CheckboxFuerSelektion);
        liste->SystemOrdnerAusblenden = optionen.SystemOrdnerAusblenden;
        liste->VersteckteOrdnerAusblenden = optionen.VersteckteOrdnerAusblenden;
        // the list's own copies follow, for hosts that read them
        liste->ZipEintraegeSichtbar = optionen.ContextMenuZipEntpackVisible;
        liste->ArchivEndungen = explorer_options_detail::ArchivEndungenAusListe();
        // The commands keep their own copies, taken from the list's fields, so those must be set
        // first.
        liste->Befehle().ZipEintraegeSichtbar = liste->ZipEintraegeSichtbar;
        liste->Befehle().ArchivEndungen = liste->ArchivEndungen;
    }
    if (baum) {
        baum->SystemOrdnerAusblenden = optionen.SystemOrdnerAusblenden;
        baum->VersteckteOrdnerAusblenden = optionen.VersteckteOrdnerAusblenden;
        // The model holds a separate copy of this switch, which has to change together with the
        // tree's.
        baum->modell().VersteckteOrdnerAusblenden = optionen.VersteckteOrdnerAusblenden;
        baum->OrdnerAutoExpand = optionen.OrdnerAutoExpand;
    }
}

} // namespace veltocam::shell
