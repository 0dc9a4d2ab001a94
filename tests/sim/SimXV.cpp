/*
 * Answers XV- and JX-family request frames from the simulated state, on the same read, write,
 * output and query paths as the other families but with its own normal block. In that block each
 * phase is an enable byte, a voltage and a frequency, and the enables fold into the group's
 * channel mask. Writes to selectors it does not handle, the current group among them, get no
 * acknowledgement at all. Known selectors with a wrong length or index are refused.
 */
#include "tests/sim/SimXV.h"

#include <array>

#include "common/Codes.h"
#include "tests/sim/SimAnswer.h"

namespace sim {

namespace {

// Ties each phase to its channel bit and to the NormalZJSet members that hold its voltage and
// frequency.
struct PhaseMembers {
    int channel;
    int32_t NormalZJSet::*vol;
    int32_t NormalZJSet::*freq;
};
constexpr std::array<PhaseMembers, MEASURE_PHASES> kPhases{{
    {OUT_CHANNEL_U, &NormalZJSet::VolU, &NormalZJSet::FreqU},
    {OUT_CHANNEL_V, &NormalZJSet::VolV, &NormalZJSet::FreqV},
    {OUT_CHANNEL_W, &NormalZJSet::VolW, &NormalZJSet::FreqW},
}};

// Three phases of enable byte, voltage and frequency from frame byte `at`; the instrument keeps
// the enables as its channel mask.
void PhaseBlocks(uint8_t* f, int at, NormalZJSet& g, bool put)
{
    // On a write the mask is rebuilt from the enable bytes alone, so a phase sent as 0 is cleared
    // instead of kept from before.
    if (!put)
        g.OutChannel = 0;
    for (const PhaseMembers& p : kPhases) {
        if (put) {
            f[at] = (g.OutChannel & p.channel) ? 1 : 0;
        } else if (f[at] != 0) {
            g.OutChannel |= p.channel;
        }
        const auto layout = {Field<NormalZJSet>{1, Enc::BE16, p.vol},
                             Field<NormalZJSet>{3, Enc::BE16, p.freq}};
        put ? PutFields(f, at, g, layout) : GetFields(f, at, g, layout);
        // Each phase takes 5 bytes; starting from 8, the phases sit at 8, 13 and 18 and end at 22.
        at += 5;
    }
}

void NormalBlock(uint8_t* f, NormalZJSet& g, bool put)
{
    // In the 30-byte normal frame, VolLevel follows the phase blocks at 23 and RiseTime sits at
    // 26-27, with the sum at 28 and the tail at 29.
    const auto layout = {
        Field<NormalZJSet>{7, Enc::Byte, &NormalZJSet::OutMode},
        Field<NormalZJSet>{23, Enc::Byte, &NormalZJSet::VolLevel},
        Field<NormalZJSet>{26, Enc::BE16, &NormalZJSet::RiseTime},
    };
    put ? PutFields(f, 0, g, layout) : GetFields(f, 0, g, layout);
    PhaseBlocks(f, 8, g, put);
}

Frame AnswerRead(SimState& s, int32_t model, const Request& r)
{
    SimSettings& set = s.settings;
    switch (r.selector) {
    case SEL_CURRENT_GROUP:
        return r.length == 8 ? Reply(r, 9, [&](uint8_t* f) { f[6] = static_cast<uint8_t>(set.currentGroup); })
                             : NoAnswer();
    case SEL_NORMAL:
        if (!IndexBelow(r, ZJ_NORMAL_GROUPS))
            return NoAnswer();
        return Reply(r, 30, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(r.index());
            NormalBlock(f, set.normal[r.index()], true);
        });
    case SEL_SYSTEM:
        return r.length == 8
            ? Reply(r, 15, [&](uint8_t* f) { ZJFamilySystemBlock(f, set.system, model, true); })
            : NoAnswer();
    default:
        return NoAnswer();
    }
}

// The acknowledgement status of a write, or -1 for a selector the instrument does not know.
int ApplyWrite(SimState& s, int32_t model, const Request& r)
{
    SimSettings& set = s.settings;
    switch (r.selector) {
    case SEL_NORMAL:
        if (r.length != 30 || !IndexBelow(r, ZJ_NORMAL_GROUPS))
            return ACK_REFUSED;
        NormalBlock(r.frame, set.normal[r.index()], false);
        return ACK_DONE;
    case SEL_SYSTEM:
        if (r.length != 15)
            return ACK_REFUSED;
        ZJFamilySystemBlock(r.frame, set.system, model, false);
        return ACK_DONE;
    case SEL_ONLINE:
        if (r.length != 24)
            return ACK_REFUSED;
        // The 24-byte online write puts the mode from byte 6 and the phase blocks from 7, 12 and
        // 17 into the current group.
        set.normal[set.currentGroup].OutMode = r.frame[6];
        PhaseBlocks(r.frame, 7, set.normal[set.currentGroup], false);
        return ACK_DONE;
    default:
        return -1;
    }
}

Frame AnswerQuery(const SimStatus& st, const Request& r)
{
    switch (r.selector) {
    case QUERY_STATE:
        return PlainStateReply(st, r, STATE_XV_RUN);
    case QUERY_MEASURE_ALL:
        // These instruments report the active power without a sign.
        return MeasureAllReply(st, r.address, Enc::BE24);
    default:
        return NoAnswer();
    }
}

}  // namespace

Frame SimXVAnswer(SimState& state, int32_t model, int address, const uint8_t* frame, int length)
{
    Frame copy(frame, frame + length);
    const Request r{address, frame[4], frame[5], length, copy.data()};
    switch (r.kind) {
    case CMD_READ:
        return AnswerRead(state, model, r);
    case CMD_WRITE: {
        const int status = ApplyWrite(state, model, r);
        // A negative status from ApplyWrite marks an unknown selector, which is answered with
        // silence.
        return status < 0 ? NoAnswer() : MakeAck(address, r.kind, r.selector, status);
    }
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
