#pragma once

// Small helpers for the fields of the contour window's pages.

class QWidget;

namespace veltocam::components {
class TCComboBox;
}

namespace veltocam::contour {

// Shows or hides a field together with the label its form gives it, only when that changes
// something (so the idle rules do not flicker).
void FeldZeigen(QWidget* feld, bool sichtbar);

// The history of a description or NC text box of the window: kept per user under the key
// "SuchTextPfad" in the section given, offered while typing; LadenBeimBetreten reloads it each
// time the box is entered, so that boxes sharing a section offer each other's texts.
void SuchTextHistorie(components::TCComboBox& Box, const char* Section, bool LadenBeimBetreten);

} // namespace veltocam::contour
