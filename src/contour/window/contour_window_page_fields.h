#pragma once

// The rows of the contour window's settings pages ("&Vorgaben", "Kon&fig", the engraving page
// and the settings rows of "Selektion"): the label a user reads for each settings key (German
// here, the English wording in the window's language file under "Label<key>"), the kind of
// control with its limits, the tool rows of the defaults page, and the defaults page's rules
// wired to its controls.

#include <string_view>

class QFormLayout;
class QWidget;

namespace veltocam::settings {
struct TEinstellungsSchluessel;
}

namespace veltocam::contour {

class TVELTOKontur;

// The German label of a settings key's row; nullptr for a key no page labels.
const char* FeldBeschriftung(std::string_view Schluessel);

// Limits of an integer key's spin edit.
struct TGanzzahlGrenzen {
    int Von = 0;
    int Bis = 99999;
};
TGanzzahlGrenzen GanzzahlGrenzen(std::string_view Schluessel);

// The control of a settings key: a check box, a list, a spin edit with its range, a numeric
// edit with its decimals (no negative value where none makes sense), the tool boxes as lists of
// the tool table, else a plain edit. The caller binds it.
QWidget* NeuesSeitenControl(const settings::TEinstellungsSchluessel& Schluessel, QWidget* Seite);

// Adds the row of a bound control to its page: the label in the active language under the
// object name "Label<key>". A key no page shows (the engraving count) stays hidden.
void SeitenZeileEinfuegen(QFormLayout& Form, const settings::TEinstellungsSchluessel& Schluessel, QWidget* Control);

// The defaults page: the tool rows with their box, depth, count and active switch side by
// side, the count fields SpinEditW1, W2, W3, W5, and the page's rules on every change.
void VorgabenRegelnEinsetzen(TVELTOKontur& Fenster);

// A bound control of the defaults page was changed by the user (its value is in the settings
// already): the rule of that field runs, the page shows the result and level 0 follows where the
// rule says so.
void VorgabenFeldGeaendert(TVELTOKontur& Fenster, std::string_view Schluessel);

// The tool boxes list the tool table's entries and show the identifiers of the settings.
void VorgabenWerkzeugListenFuellen(TVELTOKontur& Fenster);

// The texts the page's rules set, again in the active language.
void VorgabenSprachTexte(TVELTOKontur& Fenster);

// After a variant or project was read: the tool choices are applied again, without a user change.
void VorgabenNachEinlesen(TVELTOKontur& Fenster);

// A load's reset has read the variant: the job's one new level takes the values of the defaults
// page (start and end depth, tools, infeeds, active flags), as every change of the page gives
// them to a level without selections. The load itself gives them, whatever the focus does after.
void EbeneNullNachVorgaben(TVELTOKontur& Fenster);

} // namespace veltocam::contour
