#include "link/ReplyWait.h"

#include "common/Codes.h"
#include "common/Records.h"

namespace {

// Columns of the wait table: the models group by how fast their instruments answer.
enum ReplyWaitColumn { COL_QZ, COL_XV, COL_XVH, COL_ZJ, COL_ZJH, COL_OTHER, COL_COUNT };

// Rows: RS-232 at 38400, RS-232 at a slower rate, TCP, GPIB.
enum ReplyWaitRow { ROW_RS232_FAST, ROW_RS232_SLOW, ROW_LAN, ROW_GPIB, ROW_COUNT };

struct ReplyWait {
    int32_t plain;
    int32_t thdWrite;
};

// Harmonic-group writes take longer: the instrument stores 40 harmonics before it answers.
const ReplyWait ReplyWaitTable[ROW_COUNT][COL_COUNT] = {
    {{4, 4}, {4, 4}, {10, 10}, {4, 11}, {10, 21}, {4, 4}},
    {{5, 5}, {6, 6}, {13, 13}, {6, 14}, {13, 27}, {6, 6}},
    {{10, 10}, {11, 11}, {20, 20}, {11, 20}, {20, 35}, {11, 11}},
    {{6, 6}, {7, 7}, {14, 14}, {7, 18}, {14, 27}, {7, 7}},
};

int32_t ReplyWaitColumnOf(int32_t model)
{
    switch (model) {
    case POWER_MODEL_QZK:
    case POWER_MODEL_QZY:
        return COL_QZ;
    case POWER_MODEL_XVW:
    case POWER_MODEL_JX:
        return COL_XV;
    case POWER_MODEL_XVH:
        return COL_XVH;
    case POWER_MODEL_ZJW:
    case POWER_MODEL_YQ:
        return COL_ZJ;
    case POWER_MODEL_ZJH:
        return COL_ZJH;
    default:
        return COL_OTHER;
    }
}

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
    const ReplyWait& wait = ReplyWaitTable[row][ReplyWaitColumnOf(gPowerInfo.LastPowerModel)];
    return IsTHDWrite(kind, selector, gPowerInfo.CommType) ? wait.thdWrite : wait.plain;
}
