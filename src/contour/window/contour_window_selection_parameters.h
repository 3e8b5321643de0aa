#pragma once

// The selection parameters of the contour window's "Selektion" page: lead-in method
// (ComboBoxSSV), plunge method (ComboBoxSEV), drilling cycle (ComboBoxSZyklus), dwell
// (ZEditSVerweilzeit), retract after infeed (ZEditSRN), helix radius % (ZEditSHelixR), helix in
// one go (CheckBoxEintauchHelix1Mal) and G41/G42 written as G40 (CheckBoxSelG41G42AlsG40).
// The controls show the job's record TSelektionsParameter, which every maker of a selection
// reads, and a change of a control goes into the record. Lead-in method, cycle and dwell are
// settings of the page too (stored with the project): their settings follow the controls.
// The selection fields (description, NC texts before and after, the three contour offsets, the
// cut width) show and feed the job's TSelektionsFelder the same way.

namespace veltocam::drawing {
struct TEbeneData;
struct TSelectListData;
}

namespace veltocam::components {
class TCComboBox;
}

namespace veltocam::contour {

class TVELTOKontur;

// Adds the plunge, retract, helix and "als G40" rows to the page's settings form beside the
// lead-in method, the tool labels LabelEW1/LabelEW2 to the level panel, and binds all eight
// controls to the record (the record takes the settings' lead-in method, cycle and dwell).
void SelektionsParameterEinsetzen(TVELTOKontur& Fenster);

// The controls show the record and the selection fields (after a selection or a level became
// current, after the defaults page went into a new level). A field being typed in keeps its
// text while its value is the record's. Cut width, its label and the single confirmation
// switch show as the job's visibility flags say.
void SelektionsParameterZeigen(TVELTOKontur& Fenster);

// The plunge warning LabelWarnungEintauchv: an open selection with a helix-contour plunge
// (5 or 6) whose roughing tool is active with more than one infeed or method 5, or whose
// finishing tool is active with more than one infeed, method 5 or the roughing tool active too;
// or a tangential straight lead-in of the roughing tool (3) with a circular helix plunge (3, 4).
bool EintauchWarnung(const drawing::TEbeneData& Ebene, const drawing::TSelectListData& Selektion,
                     int Eintauchverfahren);

// The idle rules of the rows: plunge method hidden while drilling; retract row for plunge
// methods 1 to 4 ("Rückzug" or "Zustellung"), helix rows for 3 and 4; "als G40" while G41 or G42
// is down; the plunge warning; the tool labels "Schruppwerkzeug"/"Schlichtwerkzeug" or, while
// drilling, "Bohrwerkzeug 1"/"Bohrwerkzeug 2".
void SelektionsParameterRegeln(TVELTOKontur& Fenster);

// Sets that switch (nothing before the page is built).
void FreiraumenEinzelnSetzen(TVELTOKontur& Fenster, bool An);
// "als G40" shows the state given (the job's flag was set by a command).
void AlsG40Zeigen(TVELTOKontur& Fenster, bool An);

} // namespace veltocam::contour
