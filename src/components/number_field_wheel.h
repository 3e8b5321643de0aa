#pragma once

// The mouse wheel over the number fields (spin boxes of every kind, the date field TDEdit and
// the numeric edit field TZEdit) and the combo boxes of every window: such a field changes by
// the wheel only while it has the focus, and the wheel never gives it the focus. Over a field
// without the focus the wheel goes on to what holds the field, so that a page turned by the
// wheel goes on scrolling when a field comes under the pointer. TZEdit, an edit field, never
// changes by the wheel: every turn over it goes on as over a field without the focus.
//
// One application-wide event filter carries the rule; every window starts it as it is created
// (SpracheBeimErzeugen), so that no window has to look after its fields itself, and it reaches
// the fields a window or dialog makes later too. A window with wheel handling of its own that
// acts before the field asks ZahlenfeldNimmtRad first; a window whose combo boxes end an
// unfocused turn themselves says so with AuswahlfelderMitEigenerRadRegel.

class QWidget;

namespace veltocam::components {

// True for the number fields the rule covers: spin boxes of every kind, TDEdit and TZEdit. A
// window that hands the wheel on to a drawing behind ends a turn over such a field instead.
bool IstZahlenfeld(const QWidget* w);

// True for the combo boxes the rule covers: every QComboBox, editable or not.
bool IstAuswahlfeld(const QWidget* w);

// True when the wheel over w belongs to a number field: w is a focused number field that
// changes by the wheel (not TZEdit), or a part of one (the edit inside a spin box).
bool ZahlenfeldNimmtRad(const QWidget* w);

// The window (or a part of a window, such as a child window inside the main window) handles
// the wheel over its unfocused combo boxes itself: the rule still keeps the wheel from giving
// them the focus but leaves the turn to the window's own handling.
void AuswahlfelderMitEigenerRadRegel(QWidget* fenster);

// Starts the rule for the running application; further calls do nothing.
void FelderNurMitFokusAmRad();

} // namespace veltocam::components
