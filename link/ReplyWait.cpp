#include "link/ReplyWait.h"

#include "common/Codes.h"
#include "common/ModelTable.h"
#include "common/Records.h"

namespace {

// Columns of the wait table, in the order of ReplySpeed.
constexpr int32_t COL_COUNT = 5;

// Rows: RS-232 at 38400, RS-232 at a slower rate, TCP, GPIB.
enum ReplyWaitRow { ROW_RS232_FAST, ROW_RS232_SLOW, ROW_LAN, ROW_GPIB, ROW_COUNT };

struct ReplyWait {
    int32_t plain;
    int32_t thdWrite;
};

// Harmonic-group writes take longer: the instrument stores 40 harmonics before it answers.
const ReplyWait ReplyWaitTable[ROW_COUNT][COL_COUNT] = {
    {{4, 4}, {4, 4}, {10, 10}, {4, 11}, {10, 21}},
    {{5, 5}, {6, 6}, {13, 13}, {6, 14}, {13, 27}},
    {{10, 10}, {11, 11}, {20, 20}, {11, 20}, {20, 35}},
    {{6, 6}, {7, 7}, {14, 14}, {7, 18}, {14, 27}},
};

int32_t ReplyWaitRowOf(int32_t commType, int32_t baudrate)
{
    switch (commType) {
    case COMM_TYPE_RS232:
        return baudrate == 38400 ? ROW_RS232_FAST : ROW_RS232_SLOW;
    case COMM_TYPE_LAN:
        return ROW_LAN;
    case COMM_TYPE_GPIB:
        return ROW_GPIB;
    default:
        return ROW_COUNT;
    }
}

int32_t IsTHDWrite(int32_t kind, int32_t selector, int32_t commType)
{
    if (kind != CMD_WRITE)
        return 0;
    if (selector == SEL_THD)
        return 1;
    return commType == COMM_TYPE_GPIB && (selector == SEL_THD_LOW || selector == SEL_THD_HIGH);
}

}  // namespace

int32_t CommGetInterval(int32_t kind, int32_t selector)
{
    const int32_t row = ReplyWaitRowOf(gPowerInfo.CommType, gPowerInfo.CommTypeRS232Baudrate);
    if (row == ROW_COUNT)
        return 0;
    const ReplyWait& wait = ReplyWaitTable[row][static_cast<int32_t>(ModelRowInUse().replySpeed)];
    return IsTHDWrite(kind, selector, gPowerInfo.CommType) ? wait.thdWrite : wait.plain;
}
