// Set.Dat in the working folder with the program's link pointed at a loopback TCP port, for a test that
// runs the program and has its start-up connect go there.
#pragma once

#include <cstdint>

#include "common/Codes.h"
#include "common/Records.h"
#include "storage/SoftSet.h"
#include "tests/sim/SimLink.h"

// Leaves gPowerInfo holding what was written; true when Set.Dat was written.
inline bool WriteLoopbackSoftSet(uint16_t port, int32_t model = 0, int32_t language = LANGUAGE_CHINESE)
{
    gPowerInfo = {};
    gPowerInfo.LastPowerModel = model;
    gPowerInfo.Language = language;
    sim::PointLinkAtLan(port);
    gPowerInfo.CommTypeRS232Port = 1;
    gPowerInfo.CommTypeRS232Baudrate = 38400;
    return FileWriteSoftSet("Set.Dat") == 1;
}
