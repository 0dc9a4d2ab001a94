/*
 * Holds the reply helpers that the simulated instruments share. The output command changes a
 * SimStatus in place. The system-block codec moves SystemSet fields into or out of a frame through
 * field layouts. The two reply builders turn a status into a whole frame through Reply or
 * MakeFrame. None of these helpers keeps state of its own; each works only on what the caller
 * passes in.
 */
#include "tests/sim/SimAnswer.h"

#include <array>

#include "common/Codes.h"

namespace sim {

bool ApplyOutput(SimStatus& st, int selector)
{
    // Only the three known selectors return true. Clearing the alarm also switches the output off,
    // so a cleared instrument starts stopped.
    switch (selector) {
    case OUTPUT_OFF:
        st.outputOn = 0;
        return true;
    case OUTPUT_CLEAR_ALARM:
        st.outputOn = 0;
        st.alarmCode = 0;
        return true;
    case OUTPUT_ON:
        // An instrument in alarm does not switch on until the alarm is cleared.
        if (st.alarmCode != 0)
            return false;
        st.outputOn = 1;
        return true;
    default:
        return false;
    }
}

void ZJFamilySystemBlock(uint8_t* frame, SystemSet& system, int32_t model, bool put)
{
    const auto layout = {
        Field<SystemSet>{6, Enc::Byte, &SystemSet::UDisMode},
        Field<SystemSet>{7, Enc::BE16, &SystemSet::OCP_Define},
        Field<SystemSet>{11, Enc::Byte, &SystemSet::instrumentLanguage},
        Field<SystemSet>{12, Enc::Byte, &SystemSet::IfKeySound},
    };
    // One layout serves both directions, so a field added here is read and written at the same
    // offset.
    put ? PutFields(frame, 0, system, layout) : GetFields(frame, 0, system, layout);
    // For these two models, offsets 9..10 are not written on a put and not read on a get.
    if (model == POWER_MODEL_XVH || model == POWER_MODEL_ZJH)
        return;
    const auto compensation = {Field<SystemSet>{9, Enc::BE16, &SystemSet::UCompensation}};
    put ? PutFields(frame, 0, system, compensation) : GetFields(frame, 0, system, compensation);
}

Frame PlainStateReply(const SimStatus& status, const Request& r, uint8_t runByte)
{
    return Reply(r, 11, [&](uint8_t* f) {
        // An alarm wins over the output: the alarm code goes in bytes 7..8 even while outputOn is
        // still set.
        if (status.alarmCode != 0) {
            f[6] = STATE_ALARM;
            PutValue(f + 7, Enc::BE16, status.alarmCode);
        } else if (status.outputOn) {
            f[6] = runByte;
            f[7] = static_cast<uint8_t>(status.runDetail);
        } else {
            f[6] = SIM_STATE_STOPPED;
        }
    });
}

Frame MeasureAllReply(const SimStatus& st, int address, Enc powerEncoding)
{
    const std::array<Enc, 8> itemEnc{Enc::BE16, Enc::BE16, Enc::BE16, powerEncoding,
                                     Enc::BE24, Enc::BE16, Enc::BE16, Enc::BE16};
    Frame f(63, 0);
    for (int p = 0; p < MEASURE_PHASES; ++p) {
        // Phases start 18 bytes apart from byte 7, whatever the item widths add up to, so
        // powerEncoding must not make one phase wider than 18 bytes.
        int at = 7 + 18 * p;
        for (size_t item = 0; item < itemEnc.size(); ++item) {
            // measure is indexed by item first, then by phase.
            PutValue(f.data() + at, itemEnc[item], st.measure[item][p]);
            at += EncWidth(itemEnc[item]);
        }
    }
    return MakeFrame(address, CMD_QUERY, QUERY_MEASURE_ALL, std::move(f), 63);
}

}  // namespace sim
