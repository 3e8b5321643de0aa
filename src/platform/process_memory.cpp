#include "platform/process_memory.h"

#include <malloc.h>

namespace veltocam::platform {

void BehalteGrosseSpeicherBloecke()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

} // namespace veltocam::platform
