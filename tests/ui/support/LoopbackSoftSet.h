// Set.Dat in the working folder with the program's link pointed at a loopback TCP port, for a test that
// runs the program and has its start-up connect go there.
#pragma once

#include <cstdint>

#include "common/Codes.h"
#include "common/Records.h"
#include "storage/SoftSet.h"

// Leaves gPowerInfo holding what was written; true when Set.Dat was written.
inline bool WriteLoopbackSoftSet(uint16_t port, int32_t model = 0, int32_t language = LANGUAGE_CHINESE)
{
    gPowerInfo = {};
    gPowerInfo.LastPowerModel = model;
    gPowerInfo.Language = language;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeLAN_IP1 = 127;
    gPowerInfo.CommTypeLAN_IP2 = 0;
    gPowerInfo.CommTypeLAN_IP3 = 0;
    gPowerInfo.CommTypeLAN_IP4 = 1;
    gPowerInfo.CommTypeLAN_Port = port;
    gPowerInfo.SoftwareAddress = 1;
    gPowerInfo.CommTypeRS232Port = 1;
    gPowerInfo.CommTypeRS232Baudrate = 38400;
    return FileWriteSoftSet("Set.Dat") == 1;
}
