#pragma once

// What the next selection is made with: the pressed command-type and selection-type buttons
// and the selection parameters of the "Selektion" tab, with the accessors every maker of a
// selection reads them through. The window shows this record in its tool bars and controls.

#include <cstdint>
#include <string>

#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "toolpath/cnc_types.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::job {

// The display colour of a deactivated drawing element; such elements are not picked.
inline constexpr std::int32_t FarbeDeaktiviert = 0x7A7A7A;

struct TSelektionsParameter {
    int ToolBarB1 = toolpath::knopf::G41M;          // tag of the pressed command-type button, -1 none
    int ToolBarS1 = toolpath::selektion_art::Kontur; // tag of the pressed selection-type button, -1 none
    int ComboBoxSSV = 0;     // lead-in method (Einschwenkverfahren), -1 none chosen
    int ComboBoxSEV = 0;     // plunge method (Eintauchverfahren), -1 none chosen
    int ComboBoxSZyklus = 0; // drilling cycle, -1 none chosen
    double ZEditSRN = 1.00;  // retract after infeed from
    double ZEditSVerweilzeit = 0.00;
    double ZEditSHelixR = 8.00; // helix radius, % of the tool diameter
    bool CheckBoxEintauchHelix1Mal = false;
    bool CheckBoxSelG41G42AlsG40 = false;
};

// Accessors of the pressed command-type button (no button down answers as G42).
drawing::KonturType GetAktSelectWKonturType(const TSelektionsParameter& P);
drawing::CNCEntityType GetAktSelectWDxfEntityTypeG1(const TSelektionsParameter& P);
drawing::CNCEntityType GetAktSelectWDxfEntityTypeG2(const TSelektionsParameter& P);
drawing::CNCEntityType GetAktSelectWDxfEntityTypeG3(const TSelektionsParameter& P);
std::uint8_t GetAktSelectWTDxfEntityEntryPointType(const TSelektionsParameter& P);
// Selection type code (0 contour ... 8 frame) of the pressed selection-type button; Shift
// swaps 1 and 2 for "Einzel" and "Weiter".
int GetAktSelectWKonturSelectType(const TSelektionsParameter& P, bool Shift);

// Button captions by tag; empty for a tag no button has.
std::string GetSelectToolBarB1ButtonName(int Tag);
std::string GetSelectToolBarS1ButtonName(int Tag);
// Presses the button with that tag; none stays down when no check-style button has it.
void SetAktSelectToolBarB1ButtonNr(TSelektionsParameter& P, int Tag);
void SetAktSelectToolBarS1ButtonNr(TSelektionsParameter& P, int Tag);

// Presses a command-type button; "G1" switches the selection type to "Einzel".
void ToolButtonB1Click(TSelektionsParameter& P, int Tag);
// Presses a selection-type button; "Schräg" with "G41M", "G42M" or "G1" down tells the user
// and presses "G40".
void ToolButtonS1Click(TSelektionsParameter& P, int Tag, const toolpath::TWerkzeugbahnUmgebung& Umgebung);
// Every deactivated element of the drawing gets its drawing colour back.
void ToolButtonS7Click(drawing::TDxf& Zeichnung);

// Puts a selection's buttons and parameters into the record.
void SetSelectionWerteUndButton(TSelektionsParameter& P, const drawing::TSelectListData& Selektion);

// Default buttons from the item indices of the settings page's combo boxes.
int GetStandardToolButtonB(int ComboBoxBBefehlsTyp);
int GetStandardToolButtonS(int ComboBoxBSelektionsArt);
// Default pages: "TabSheetKonv" or "TabSheetDXF"; "TabSheetSelekt", "TabSheetObjekte",
// "TabSheetBeschr" or "TabSheetVorg".
std::string GetStandardPageControlHaupt(int ComboBoxBHauptRegister);
std::string GetStandardPageControlKonv(int ComboBoxBKonvertierRegister);

} // namespace veltocam::job

namespace veltocam::contour {
// The contour window and its project files work on the job records by their plain names.
using namespace veltocam::job;
} // namespace veltocam::contour
