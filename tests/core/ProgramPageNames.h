// The name a program page goes by in the per-page operations that the display seam reaches it
// through, for tests that record the seam's calls as the operations' names.
#pragma once

#include <cstdint>
#include <string>

#include "common/Codes.h"

inline std::string ProgramPageName(int32_t page)
{
    switch (page) {
    case PAGE_STEP:
        return "Step";
    case PAGE_LIST:
        return "List";
    case PAGE_RAMP:
        return "Ramp";
    case PAGE_CROSS:
        return "Cross";
    case PAGE_THD:
        return "THD";
    default:
        return "Page" + std::to_string(page);
    }
}
