#include "link/CommSettings.h"

#include "common/Codes.h"
#include "common/Records.h"

namespace {

struct CommSetRange {
    int32_t PowerInfo::*field;
    int32_t low;
    int32_t high;
    int32_t reset;
};

// Each setting is checked on its own, so a bad one never drags a good one to its default.
const CommSetRange kCommSetRanges[] = {
    {&PowerInfo::SoftwareAddress, 1, 255, 1},
    {&PowerInfo::CommType, COMM_TYPE_RS232, COMM_TYPE_GPIB, COMM_TYPE_RS232},
    {&PowerInfo::CommTypeRS232Port, 1, 10, 1},
    {&PowerInfo::CommTypeLAN_IP1, 1, 255, 192},
    {&PowerInfo::CommTypeLAN_IP2, 0, 255, 168},
    {&PowerInfo::CommTypeLAN_IP3, 0, 255, 0},
    {&PowerInfo::CommTypeLAN_IP4, 1, 255, 1},
    {&PowerInfo::CommTypeLAN_Port, 0, 65535, 0},
};

// The instrument speaks only these rates; anything else in a file is a typo or another program's.
const int32_t kCommBaudrates[] = {38400, 19200, 9600};

int32_t CheckBaudrate()
{
    for (int32_t baud : kCommBaudrates)
        if (gPowerInfo.CommTypeRS232Baudrate == baud)
            return 0;
    gPowerInfo.CommTypeRS232Baudrate = kCommBaudrates[0];
    return 1;
}

}  // namespace

void DataInitCommSet()
{
    for (const CommSetRange& range : kCommSetRanges)
        gPowerInfo.*range.field = range.reset;
    gPowerInfo.CommTypeRS232Baudrate = kCommBaudrates[0];
}

int32_t DataCheckCommSet()
{
    int32_t reset = 0;
    for (const CommSetRange& range : kCommSetRanges) {
        int32_t& value = gPowerInfo.*range.field;
        if (value < range.low || value > range.high) {
            value = range.reset;
            reset = 1;
        }
    }
    return CheckBaudrate() | reset;
}
