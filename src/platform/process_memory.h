#pragma once

// Memory settings of the whole process, made once by the program's main() before anything
// else runs; a library never changes them for its host.

namespace veltocam::platform {

// Keeps large freed blocks in the heap instead of handing them back to the system. Mesa's
// software renderer allocates its frame buffers anew every frame; above glibc's default
// thresholds they would be unmapped and faulted in again each time, which costs more than the
// drawing itself.
void BehalteGrosseSpeicherBloecke();

} // namespace veltocam::platform
