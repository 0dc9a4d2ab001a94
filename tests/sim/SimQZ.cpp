/*
 * Answers QZ-family request frames from the simulated state. Reads encode a block of the state
 * into a reply. Writes decode the frame into the same fields and are acknowledged as done or
 * refused; output commands switch the output, and queries report state and measurements. Each
 * block helper takes a put flag, so one field layout serves both directions and a read reply
 * matches the write frame for that selector byte for byte. Requests of an unknown kind, or reads
 * and queries with a wrong length or index, get no answer, while every write gets an
 * acknowledgement.
 */
#include "tests/sim/SimQZ.h"

#include "common/Codes.h"
#include "tests/sim/SimAnswer.h"

namespace sim {

namespace {

void NormalBlock(uint8_t* f, NormalQZSet& g, bool put)
{
    // The fields fill bytes 7 to 14, with the group index at 6. Read reply and write frame both
    // have 17 bytes, leaving 15 for the sum and 16 for the tail.
    const auto layout = {
        Field<NormalQZSet>{7, Enc::Byte, &NormalQZSet::OutMode},
        Field<NormalQZSet>{8, Enc::BE16, &NormalQZSet::Vol},
        Field<NormalQZSet>{10, Enc::BE16, &NormalQZSet::Freq},
        Field<NormalQZSet>{12, Enc::Byte, &NormalQZSet::UpUPer},
        Field<NormalQZSet>{13, Enc::Byte, &NormalQZSet::DownUPer},
        Field<NormalQZSet>{14, Enc::Byte, &NormalQZSet::VolLevel},
    };
    put ? PutFields(f, 0, g, layout) : GetFields(f, 0, g, layout);
}

void SystemBlock(uint8_t* f, SystemSet& s, bool put)
{
    // The fields fill bytes 6 to 13 of a 16-byte frame, with the sum at 14 and the tail at 15.
    const auto layout = {
        Field<SystemSet>{6, Enc::Byte, &SystemSet::UDisMode},
        Field<SystemSet>{7, Enc::BE16, &SystemSet::OCP_Define},
        Field<SystemSet>{9, Enc::BE16, &SystemSet::StartRise},
        Field<SystemSet>{11, Enc::BE16, &SystemSet::UCompensation},
        Field<SystemSet>{13, Enc::Byte, &SystemSet::IfKeySound},
    };
    put ? PutFields(f, 0, s, layout) : GetFields(f, 0, s, layout);
}

// Voltage, current, frequency (0.1 Hz) and active power of a phase from its first byte.
void PutBasicMeasure(uint8_t* at, const SimStatus& st, int phase)
{
    PutValue(at, Enc::BE16, st.measure[MEASURE_ITEM_VOL][phase]);
    PutValue(at + 2, Enc::BE16, st.measure[MEASURE_ITEM_CURR][phase]);
    PutValue(at + 4, Enc::BE16, st.measure[MEASURE_ITEM_FREQ][phase]);
    PutValue(at + 6, Enc::BE24, st.measure[MEASURE_ITEM_POWER][phase]);
}

Frame AnswerRead(SimState& s, int32_t model, const Request& r)
{
    SimSettings& set = s.settings;
    const int idx = r.index();
    switch (r.selector) {
    case SEL_CURRENT_GROUP:
        return r.length == 8 ? Reply(r, 9, [&](uint8_t* f) { f[6] = static_cast<uint8_t>(set.currentGroup); })
                             : NoAnswer();
    case SEL_NORMAL:
        if (!IndexBelow(r, QZ_NORMAL_GROUPS))
            return NoAnswer();
        // The mode byte is overwritten only after NormalBlock has put the stored OutMode there, so
        // a QZY reports single-phase whatever was written to it.
        return Reply(r, 17, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(idx);
            NormalBlock(f, set.qzNormal[idx], true);
            // The single-phase QZY knows no other mode.
            if (model == POWER_MODEL_QZY)
                f[7] = OUT_MODE_SINGLE_PHASE;
        });
    case SEL_SYSTEM:
        return r.length == 8 ? Reply(r, 16, [&](uint8_t* f) { SystemBlock(f, set.system, true); })
                             : NoAnswer();
    default:
        return NoAnswer();
    }
}

bool ApplyWrite(SimState& s, const Request& r)
{
    SimSettings& set = s.settings;
    uint8_t* f = r.frame;
    switch (r.selector) {
    case SEL_CURRENT_GROUP:
        if (r.length != 9 || !IndexBelow(r, QZ_NORMAL_GROUPS))
            return false;
        set.currentGroup = r.index();
        return true;
    case SEL_NORMAL:
        if (r.length != 17 || !IndexBelow(r, QZ_NORMAL_GROUPS))
            return false;
        NormalBlock(f, set.qzNormal[r.index()], false);
        return true;
    case SEL_SYSTEM:
        if (r.length != 16)
            return false;
        SystemBlock(f, set.system, false);
        return true;
    case SEL_ONLINE:
        if (r.length != 12)
            return false;
        // The 12-byte online write takes voltage from 6-7 and frequency from 8-9 straight into the
        // current group, leaving that group's other fields as they were.
        GetFields(f, 0, set.qzNormal[set.currentGroup],
                  {{6, Enc::BE16, &NormalQZSet::Vol}, {8, Enc::BE16, &NormalQZSet::Freq}});
        return true;
    default:
        return false;
    }
}

Frame AnswerQuery(const SimStatus& st, const Request& r)
{
    switch (r.selector) {
    case QUERY_STATE:
        return PlainStateReply(st, r, STATE_QZ_RUN_1);
    case QUERY_MEASURE_PHASE_A:
        // The reply carries only phase A: its 9 measurement bytes sit at 7 to 15 of an 18-byte
        // reply.
        return Reply(r, 18, [&](uint8_t* f) { PutBasicMeasure(f + 7, st, 0); });
    case QUERY_MEASURE_BASIC:
        // The 38 bytes are 6 header bytes, then three 10-byte phase blocks (number, voltage,
        // current, frequency, 3-byte power), then the sum and tail.
        return Reply(r, 38, [&](uint8_t* f) {
            for (int p = 0; p < MEASURE_PHASES; ++p) {
                // The first byte of each phase block is the phase's number; the program ignores it.
                f[6 + 10 * p] = static_cast<uint8_t>(p + 1);
                PutBasicMeasure(f + 7 + 10 * p, st, p);
            }
        });
    default:
        return NoAnswer();
    }
}

}  // namespace

Frame SimQZAnswer(SimState& state, int32_t model, int address, const uint8_t* frame, int length)
{
    // The request is copied because the block helpers take a writable frame pointer in both
    // directions. Bytes 4 and 5 carry the kind and selector, as MakeFrame lays them out.
    Frame copy(frame, frame + length);
    const Request r{address, frame[4], frame[5], length, copy.data()};
    switch (r.kind) {
    case CMD_READ:
        return AnswerRead(state, model, r);
    case CMD_WRITE:
        // Unlike the XV answer, a write to an unknown selector is refused in the acknowledgement,
        // not met with silence.
        return MakeAck(address, r.kind, r.selector, ApplyWrite(state, r) ? ACK_DONE : ACK_REFUSED);
    case CMD_OUTPUT:
        if (length != 8)
            return NoAnswer();
        return MakeAck(address, r.kind, r.selector,
                       ApplyOutput(state.status, r.selector) ? ACK_DONE : ACK_REFUSED);
    case CMD_QUERY:
        return length == 8 ? AnswerQuery(state.status, r) : NoAnswer();
    default:
        return NoAnswer();
    }
}

}  // namespace sim
