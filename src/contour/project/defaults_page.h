#pragma once

// The rules of the defaults page ("Vorgaben"): the infeed depth and count of each tool from
// the tool table and the plate dimensions, kept consistent when any of them is edited. The
// values live in the settings model (ZEditPlattenStearke, ZEditW1, ...); the counts, which no
// file stores, in TVorgabenZustellungen. Each handler says whether level 0 follows the page
// (TKonturAuftrag::SetzeEbenenDaten0BeiVorgabenAenderung).

#include "job/tool_table.h"
#include "contour/project/settings_model.h"

namespace veltocam::contour {

// The count fields: SpinEditW1, W2 (roughing, finishing; 1 to 99999), W3, W5 (face mill,
// text-field tool; 0 to 99999).
struct TVorgabenZustellungen {
    int SpinEditW1 = 1, SpinEditW2 = 1, SpinEditW3 = 0, SpinEditW5 = 0;
};

// Infeed counts of a depth d over the page's ranges: plate minus end depth (0 counts as 1),
// raw plate minus plate, plate minus text-field height (0 stays 0; 0 when that range is not
// above 0).
int GetZustellTiefeCount(const TKonturEinstellungsModell& M, double d);
int GetPlanZustellTiefeCount(const TKonturEinstellungsModell& M, double d);
int GetSchriftZustellTiefeCount(const TKonturEinstellungsModell& M, double d);

// A tool chosen (Werkzeug 1 to 6 for ComboBoxW1..W6; the identifier is already in the
// model): depth and count from the tool table. VomBenutzer: the choice came from the combo box.
// True when level 0 follows.
bool ComboBoxWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z,
                     const TWerkzeugTabelle& Tabelle, bool VomBenutzer);
// Applies the choices of W1, W2, W3 and W5 again (after a variant was read or the plate
// changed), without a user change.
void ApplyVorgabenWerkzeuge(TKonturEinstellungsModell& M, TVorgabenZustellungen& Z, const TWerkzeugTabelle& Tabelle);

// A depth typed into ZEditW<Werkzeug> (1, 2, 3, 5, 6): the count follows. True when level 0
// follows.
bool ZEditWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z);
// A count typed into SpinEditW<Werkzeug> (1, 2, 3, 5): the depth follows (0 for a count of
// 0). True when level 0 follows.
bool SpinEditWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z);

// The plate, end depth or safe-Z field changed. Fokus names the field with the focus
// ("ZEditPlattenStearke", "ZEditEndtiefe", "ZEditSichererZOffset", or empty);
// RohPlatteGeaendert: the user has typed into the raw plate field. True when level 0 follows.
bool ZEditPlattenStearkeChange(const std::string& Fokus, bool RohPlatteGeaendert, TKonturEinstellungsModell& M,
                               TVorgabenZustellungen& Z, const TWerkzeugTabelle& Tabelle);

// The label and hint of the plunge method's value field; Sichtbar false hides both.
struct TEintauchAnzeige {
    bool Sichtbar = false;
    std::string Label;
    std::string Hint;
};
TEintauchAnzeige ComboBoxEintauchVAnzeige(int Eintauchverfahren);

} // namespace veltocam::contour
