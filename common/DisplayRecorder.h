// A recorder for every entry of the display seam, for tests that check what the core asked the panels
// to show: each call becomes one record with its arguments as text.
#pragma once

#include <string>
#include <vector>

#include "common/Display.h"

struct DisplayCallRecord {
    std::string entry;
    std::vector<std::string> args;
    bool operator==(const DisplayCallRecord&) const = default;
};

// Fills every entry of gDisplay with its recorder and empties the record.
void InstallDisplayRecorder();
std::vector<DisplayCallRecord>& DisplayRecordedCalls();
