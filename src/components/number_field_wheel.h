#pragma once

// The mouse wheel over the number fields of every window (spin boxes of every kind and the date
// field TDEdit): a field changes by the wheel only while it has the focus, and the wheel never
// gives it the focus. Over a field without the focus the wheel goes on to what holds the field,
// so that a page turned by the wheel goes on scrolling when a field comes under the pointer.
//
// One application-wide event filter carries the rule; every window starts it as it is created
// (SpracheBeimErzeugen), so that no window has to look after its fields itself. A window with
// wheel handling of its own that acts before the field asks ZahlenfeldNimmtRad first.

class QWidget;

namespace veltocam::components {

// True for the controls the rule covers: spin boxes of every kind and TDEdit.
bool IstZahlenfeld(const QWidget* w);

// True when the wheel over w belongs to a number field: w is a focused number field or a part
// of one (the edit inside a spin box).
bool ZahlenfeldNimmtRad(const QWidget* w);

// Starts the rule for the running application; further calls do nothing.
void ZahlenfelderNurMitFokusAmRad();

} // namespace veltocam::components
