#pragma once

// The chain picking of the start tests, in a file of its own (contour_window_start_pick.cpp): its
// headers and those of the window's text side both name a TFund.

namespace veltocam::job {
class TKonturAuftrag;
} // namespace veltocam::job

namespace kontur_start_test {

// Picks the contour at the point into the job's current level.
void KonturPicken(veltocam::job::TKonturAuftrag& auftrag, double x, double y);

} // namespace kontur_start_test
