#pragma once

// The level controls of the contour window's "Selektion" page: the level tool bar ("Neu",
// "Lösche", "Oben", "Unten"), the current level and current selection spin buttons with their
// labels, the level's description, depths, tools, infeeds and active boxes. Every control acts
// through the window's job (TKonturAuftrag); the job's fields are shown again after each command.

#include <array>
#include <functional>

class QCheckBox;
class QString;
class QLabel;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// The level panel's controls that other parts of the window lay out, show or colour; all
// nullptr before the panel is built.
struct TEbenenPanelTeile {
    QWidget* Panel = nullptr;             // PanelEbene
    QWidget* Fase = nullptr;              // ZEditE3: chamfer depth of the deburring tool
    QWidget* BohrDurchmesser = nullptr;   // ZEditE4
    QLabel* BohrLabel = nullptr;          // Label215
    std::array<QWidget*, 4> Zustellung{}; // ZEditE1, ZEditE2, SpinEditE1, SpinEditE2
    std::array<QWidget*, 2> Aktiv{};      // CheckBoxE1, CheckBoxE2
    QCheckBox* AlleEbenen = nullptr;      // CheckBoxAlleEbenenZ
};
TEbenenPanelTeile EbenenPanelTeile(TVELTOKontur& f);

// Builds the controls on the "Selektion" page and binds them to the window's job.
void EbenenSteuerungEinsetzen(TVELTOKontur& f);

// Shows the job's level fields, the level and selection labels, the tool lists of the tool
// table and the enabled states of the level buttons. Changes made here start no recomputation.
void EbenenFelderZeigen(TVELTOKontur& f);
// The parts that show the level's state beside the fields (the picking buttons, the levels tree)
// join here when they are built; EbenenFelderZeigen calls them after the fields, in that order.
void BeiEbenenFeldern(TVELTOKontur& f, std::function<void()> zeigen);

// The current selection's label ("Selektion  n/m") shows the job's text.
void SelektionsLabelZeigen(TVELTOKontur& f);
// The text of the level's start (ZEditStart0) or end depth field (ZEditEnde0) as typed; empty
// before the level panel is built.
QString EbenenTiefeText(const TVELTOKontur& f, bool ende);
// The keyboard to the level's start depth field (only while it is shown: nurSichtbar).
void StartTiefeFokussieren(TVELTOKontur& f, bool nurSichtbar);

// A load starts a new job: one empty level of defaults, the selection count from 1, "Mehrfach"
// off; the drawing shows that level.
void EbenenZuruecksetzen(TVELTOKontur& f);

} // namespace veltocam::contour
