#pragma once

// The start of a window's destructor. When a window's own destructor has run, QWidget's
// destructor takes its children apart: whatever of the window still ran then (an event filter
// of one of its parts, a slot bound to one of its fields, a watcher of the application's focus)
// would work on a half-destroyed window. Called first thing in the destructor,
// FensterAbbauBeginnen lets the window fall silent until it is gone:
//  - no event reaches the window or anything it holds (its controls, its parts, the dialogs it
//    owns): none of their event filters or event handlers runs any more;
//  - none of these objects sends a signal any more (Qt's destroyed() excepted, which it always
//    sends, so that guards and lists of other objects stay right);
//  - the application's signals no longer reach them, and none of them filters the
//    application's events any more.
// What the destructor does itself afterwards (freeing parts in a given order) runs as before.

class QWidget;

namespace veltocam::components {

void FensterAbbauBeginnen(QWidget& Fenster);

} // namespace veltocam::components
