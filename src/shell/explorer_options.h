#pragma once

// The program options that reach the explorer controls of the working windows (file list and
// folder tree): one function that the contour and drilling windows call at their creation and
// after a stored options change. Nothing is listed again here; the switches take effect with
// the next listing.

#include "shell/settings_files.h"

class QHeaderView;

namespace veltocam::components {
class TPathExplorerVT;
namespace filebrowser {
class OrdnerExplorerVT;
}
} // namespace veltocam::components

namespace veltocam::shell {

// File list: check boxes ("CheckboxFuerSelektion"), the two hide switches, the header style
// ("XPStyleAktivieren"); its commands: ZipEintraegeSichtbar ("ContextMenuZipEntpackVisible") and
// ArchivEndungen (the active entries of the program's archive extension list). Folder tree: the two hide switches and
// OrdnerAutoExpand. Either control may be absent.
void SetzeEinstellungenNachOptionen(const ProgrammEinstellungen& optionen,
                                    components::filebrowser::OrdnerExplorerVT* liste,
                                    components::TPathExplorerVT* baum);

// A view's header in the platform's style (on) or in the plain classic style (off).
void SetzeKopfStil(QHeaderView* kopf, bool mitStil);
// Whether the header shows the platform's style (as SetzeKopfStil left it).
bool KopfMitStil(const QHeaderView* kopf);

} // namespace veltocam::shell
