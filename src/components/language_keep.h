#pragma once
// Windows that keep the language they were made in.

class QWidget;

namespace veltocam::components {

// The window keeps the language it was made in: a later switch (SetzeSprache) still sends it
// the event with WParam 10 but does not retranslate it (dialogs kept until their owner makes
// them anew).
void SpracheBeibehalten(QWidget* fenster);

} // namespace veltocam::components
