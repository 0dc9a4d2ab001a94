/*
 * Answers ZJ-family request frames, the YQ's extra requests included, from the simulated state.
 * Each block has one field layout and a put flag, so a selector's read reply and write frame share
 * the same bytes. Reads fill a reply from the state, writes decode the frame into it and are
 * acknowledged as done or refused, output commands switch the AC or the YQ's DC output, and
 * queries build state, measurement and DC replies. The YQ differs in a shorter online frame and
 * its own state reply. Its cross and DC requests are met with silence or refusal on other models.
 */
#include "tests/sim/SimZJ.h"

#include <array>

#include "common/Codes.h"
#include "tests/sim/SimAnswer.h"

namespace sim {

namespace {

bool IsYQ(int32_t model)
{
    return model == POWER_MODEL_YQ;
}

// ---- block layouts: offsets are frame byte numbers ----

void NormalBlock(uint8_t* f, NormalZJSet& g, bool put)
{
    // The fields fill bytes 7 to 32 of a 35-byte normal frame, with the group index at 6, the sum
    // at 33 and the tail at 34. Each phase is a 5-byte run of voltage, frequency and wave,
    // starting at 18, 23 and 28.
    const auto layout = {
        Field<NormalZJSet>{7, Enc::Byte, &NormalZJSet::OutMode},
        Field<NormalZJSet>{8, Enc::Byte, &NormalZJSet::OutChannel},
        Field<NormalZJSet>{9, Enc::BE16, &NormalZJSet::RiseTime},
        Field<NormalZJSet>{11, Enc::BE16, &NormalZJSet::AngleUV},
        Field<NormalZJSet>{13, Enc::BE16, &NormalZJSet::AngleVW},
        Field<NormalZJSet>{15, Enc::BE16, &NormalZJSet::AngleUW},
        Field<NormalZJSet>{17, Enc::Byte, &NormalZJSet::VolLevel},
        Field<NormalZJSet>{18, Enc::BE16, &NormalZJSet::VolU},
        Field<NormalZJSet>{20, Enc::BE16, &NormalZJSet::FreqU},
        Field<NormalZJSet>{22, Enc::Byte, &NormalZJSet::WaveU},
        Field<NormalZJSet>{23, Enc::BE16, &NormalZJSet::VolV},
        Field<NormalZJSet>{25, Enc::BE16, &NormalZJSet::FreqV},
        Field<NormalZJSet>{27, Enc::Byte, &NormalZJSet::WaveV},
        Field<NormalZJSet>{28, Enc::BE16, &NormalZJSet::VolW},
        Field<NormalZJSet>{30, Enc::BE16, &NormalZJSet::FreqW},
        Field<NormalZJSet>{32, Enc::Byte, &NormalZJSet::WaveW},
    };
    put ? PutFields(f, 0, g, layout) : GetFields(f, 0, g, layout);
}

void OnlineBlock(uint8_t* f, NormalZJSet& g, int32_t model)
{
    // No read returns this block; it only decodes writes. Voltage, frequency and wave per phase
    // fill bytes 6 to 20. Models other than the YQ add the channel mask at 21, which makes the
    // frame 24 bytes instead of the YQ's 23.
    GetFields(f, 0, g,
              {
                  {6, Enc::BE16, &NormalZJSet::VolU},
                  {8, Enc::BE16, &NormalZJSet::FreqU},
                  {10, Enc::Byte, &NormalZJSet::WaveU},
                  {11, Enc::BE16, &NormalZJSet::VolV},
                  {13, Enc::BE16, &NormalZJSet::FreqV},
                  {15, Enc::Byte, &NormalZJSet::WaveV},
                  {16, Enc::BE16, &NormalZJSet::VolW},
                  {18, Enc::BE16, &NormalZJSet::FreqW},
                  {20, Enc::Byte, &NormalZJSet::WaveW},
              });
    if (!IsYQ(model))
        GetFields(f, 0, g, {{21, Enc::Byte, &NormalZJSet::OutChannel}});
}

int OnlineLength(int32_t model)
{
    return IsYQ(model) ? 23 : 24;
}

void StepBlock(uint8_t* f, StepSet& s, bool put)
{
    // In the 60-byte step frame, output mode and the three angles fill bytes 6 to 12, followed by
    // one 15-byte block per phase.
    const auto head = {
        Field<StepSet>{6, Enc::Byte, &StepSet::OutMode},
        Field<StepSet>{7, Enc::BE16, &StepSet::AngleUV},
        Field<StepSet>{9, Enc::BE16, &StepSet::AngleVW},
        Field<StepSet>{11, Enc::BE16, &StepSet::AngleUW},
    };
    put ? PutFields(f, 0, s, head) : GetFields(f, 0, s, head);
    using M = int32_t StepSet::*;
    struct PhaseMembers {
        M volStart, volStep, freqStart, freqStep, stepCnt, timeH, timeM, timeS2P, wave;
    };
    const std::array<PhaseMembers, MEASURE_PHASES> phases{{
        {&StepSet::VolStartU, &StepSet::VolStepU, &StepSet::FreqStartU, &StepSet::FreqStepU,
         &StepSet::StepCntU, &StepSet::StepTimeHU, &StepSet::StepTimeMU, &StepSet::StepTimeS2PU,
         &StepSet::WaveU},
        {&StepSet::VolStartV, &StepSet::VolStepV, &StepSet::FreqStartV, &StepSet::FreqStepV,
         &StepSet::StepCntV, &StepSet::StepTimeHV, &StepSet::StepTimeMV, &StepSet::StepTimeS2PV,
         &StepSet::WaveV},
        {&StepSet::VolStartW, &StepSet::VolStepW, &StepSet::FreqStartW, &StepSet::FreqStepW,
         &StepSet::StepCntW, &StepSet::StepTimeHW, &StepSet::StepTimeMW, &StepSet::StepTimeS2PW,
         &StepSet::WaveW},
    }};
    for (int p = 0; p < MEASURE_PHASES; ++p) {
        const PhaseMembers& m = phases[static_cast<size_t>(p)];
        // The voltage and frequency steps use sign and magnitude, so they can be negative, while
        // the start values are plain.
        const auto layout = {
            Field<StepSet>{0, Enc::BE16, m.volStart},  Field<StepSet>{2, Enc::SM16, m.volStep},
            Field<StepSet>{4, Enc::BE16, m.freqStart}, Field<StepSet>{6, Enc::SM16, m.freqStep},
            Field<StepSet>{8, Enc::BE16, m.stepCnt},   Field<StepSet>{10, Enc::Byte, m.timeH},
            Field<StepSet>{11, Enc::Byte, m.timeM},    Field<StepSet>{12, Enc::BE16, m.timeS2P},
            Field<StepSet>{14, Enc::Byte, m.wave},
        };
        // Phase blocks start at 13, 28 and 43; the last ends at 57, leaving 58 for the sum and 59
        // for the tail.
        const int base = 13 + 15 * p;
        put ? PutFields(f, base, s, layout) : GetFields(f, base, s, layout);
    }
}

void HeadBlock(uint8_t* f, ListSet& h, bool put)
{
    // One layout serves both the list head and the ramp head, at bytes 6 to 17 of a 20-byte frame,
    // with CircleDegree taking 3 bytes at 8 to 10.
    const auto layout = {
        Field<ListSet>{6, Enc::Byte, &ListSet::StartNo},
        Field<ListSet>{7, Enc::Byte, &ListSet::StopNo},
        Field<ListSet>{8, Enc::BE24, &ListSet::CircleDegree},
        Field<ListSet>{11, Enc::Byte, &ListSet::OutMode},
        Field<ListSet>{12, Enc::BE16, &ListSet::AngleUV},
        Field<ListSet>{14, Enc::BE16, &ListSet::AngleVW},
        Field<ListSet>{16, Enc::BE16, &ListSet::AngleUW},
    };
    put ? PutFields(f, 0, h, layout) : GetFields(f, 0, h, layout);
}

void ListStepBlock(uint8_t* f, ListStep& s, bool put)
{
    const auto layout = {
        Field<ListPhase>{0, Enc::BE16, &ListPhase::Vol},
        Field<ListPhase>{2, Enc::BE16, &ListPhase::Freq},
        Field<ListPhase>{4, Enc::Byte, &ListPhase::TimeH},
        Field<ListPhase>{5, Enc::Byte, &ListPhase::TimeM},
        Field<ListPhase>{6, Enc::BE16, &ListPhase::TimeS2P},
        Field<ListPhase>{8, Enc::Byte, &ListPhase::Wave},
    };
    // Phases sit at 7, 16 and 25, 9 bytes each, so the list item frame is 36 bytes with the index
    // at 6.
    for (int p = 0; p < MEASURE_PHASES; ++p)
        put ? PutFields(f, 7 + 9 * p, s.phase[p], layout) : GetFields(f, 7 + 9 * p, s.phase[p], layout);
}

void RampStepBlock(uint8_t* f, RampStep& s, bool put)
{
    const auto layout = {
        Field<RampPhase>{0, Enc::BE16, &RampPhase::VolStart},
        Field<RampPhase>{2, Enc::BE16, &RampPhase::VolStop},
        Field<RampPhase>{4, Enc::BE16, &RampPhase::FreqStart},
        Field<RampPhase>{6, Enc::BE16, &RampPhase::FreqStop},
        Field<RampPhase>{8, Enc::Byte, &RampPhase::TimeH},
        Field<RampPhase>{9, Enc::Byte, &RampPhase::TimeM},
        Field<RampPhase>{10, Enc::BE16, &RampPhase::TimeS2P},
        Field<RampPhase>{12, Enc::Byte, &RampPhase::Wave},
    };
    // Phases sit at 7, 20 and 33, 13 bytes each, so the ramp item frame is 48 bytes with the index
    // at 6.
    for (int p = 0; p < MEASURE_PHASES; ++p)
        put ? PutFields(f, 7 + 13 * p, s.phase[p], layout) : GetFields(f, 7 + 13 * p, s.phase[p], layout);
}

void CrossHeadBlock(uint8_t* f, CrossListSet& h, bool put)
{
    // The fields fill bytes 6 to 10 of a 13-byte frame.
    const auto layout = {
        Field<CrossListSet>{6, Enc::Byte, &CrossListSet::StartNo},
        Field<CrossListSet>{7, Enc::Byte, &CrossListSet::StopNo},
        Field<CrossListSet>{8, Enc::BE24, &CrossListSet::CircleDegree},
    };
    put ? PutFields(f, 0, h, layout) : GetFields(f, 0, h, layout);
}

void CrossStepBlock(uint8_t* f, CrossStep& c, bool put)
{
    // The fields fill bytes 7 to 32 of a 35-byte frame, with the index at 6. The reserved member
    // has no place on the wire, and CrossAngle is the only signed field.
    const auto layout = {
        Field<CrossStep>{7, Enc::Byte, &CrossStep::OutChannel},
        Field<CrossStep>{8, Enc::Byte, &CrossStep::WaveU},
        Field<CrossStep>{9, Enc::Byte, &CrossStep::WaveV},
        Field<CrossStep>{10, Enc::Byte, &CrossStep::WaveW},
        Field<CrossStep>{11, Enc::BE16, &CrossStep::RatingVol},
        Field<CrossStep>{13, Enc::BE16, &CrossStep::RatingFreq},
        Field<CrossStep>{15, Enc::BE24, &CrossStep::RatingTime},
        Field<CrossStep>{18, Enc::SM16, &CrossStep::CrossAngle},
        Field<CrossStep>{20, Enc::BE16, &CrossStep::DropVol},
        Field<CrossStep>{22, Enc::BE24, &CrossStep::KeepTime},
        Field<CrossStep>{25, Enc::BE24, &CrossStep::RiseTime},
        Field<CrossStep>{28, Enc::BE16, &CrossStep::ResumeVol},
        Field<CrossStep>{30, Enc::BE24, &CrossStep::EndTime},
    };
    put ? PutFields(f, 0, c, layout) : GetFields(f, 0, c, layout);
}

// Harmonic index range of each THD selector and the frame byte of the first index.
struct ThdPart {
    int selector;
    // The total frame length for this selector, required of writes and used for read replies.
    int length;
    // The first and last harmonic carried, both inclusive.
    int first;
    int last;
    int firstByte;
};

// Each harmonic takes 4 bytes. Harmonics 1 to 39 fill 7 to 162 of 165 bytes, 1 to 20 fill 7 to 86
// of 89, and 21 to 39 fill 7 to 82 of 85, each followed by the sum and tail.
constexpr std::array<ThdPart, 3> kThdParts{{
    {SEL_THD, 165, 1, 39, 7},
    {SEL_THD_LOW, 89, 1, 20, 7},
    {SEL_THD_HIGH, 85, 21, 39, 7},
}};

// A linear search over the three parts. The nullptr result marks a selector that is no THD part,
// which both callers treat as unknown.
const ThdPart* ThdPartOf(int selector)
{
    for (const ThdPart& p : kThdParts)
        if (p.selector == selector)
            return &p;
    return nullptr;
}

void ThdBlock(uint8_t* f, const ThdPart& part, THDSet& t, bool put)
{
    for (int i = part.first; i <= part.last; ++i) {
        // Positions count from the part's first harmonic: in the high part, harmonic 21 sits at 7
        // and harmonic 39 at 79.
        uint8_t* at = f + part.firstByte + 4 * (i - part.first);
        if (put) {
            PutValue(at, Enc::BE16, t.Percent[i]);
            PutValue(at + 2, Enc::BE16, t.Angle[i]);
        } else {
            t.Percent[i] = GetValue(at, Enc::BE16);
            t.Angle[i] = GetValue(at + 2, Enc::BE16);
        }
    }
}

// ---- state and measurements ----

Frame StateReply(const SimStatus& st, int address)
{
    // Byte 6 of this 37-byte reply is the run state. It is chosen so that an alarm outranks
    // everything and a stopped output shows no mode.
    Frame f(37, 0);
    uint8_t* d = f.data();
    // Writes each phase's progress at a stride of 8 bytes: number, elapsed time and total time in
    // 2, 3 and 3 bytes.
    auto progress = [&](int noAt, int elapsedAt, int timeAt) {
        for (int p = 0; p < MEASURE_PHASES; ++p) {
            PutValue(d + noAt + 8 * p, Enc::BE16, st.stepNo[p]);
            PutValue(d + elapsedAt + 8 * p, Enc::BE24, st.stepElapsed[p]);
            PutValue(d + timeAt + 8 * p, Enc::BE24, st.stepTime[p]);
        }
    };
    if (st.alarmCode != 0) {
        d[6] = STATE_ZJ_ALARM;
        PutValue(d + 7, Enc::BE16, st.alarmCode);
    } else if (!st.outputOn) {
        d[6] = SIM_STATE_STOPPED;
    } else if (st.mode == SEL_MODE_STEP) {
        d[6] = STATE_STEP_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        // Step progress for phases U, V and W runs from byte 8 to 31.
        progress(8, 10, 13);
    } else if (st.mode == SEL_MODE_LIST || st.mode == SEL_MODE_RAMP) {
        d[6] = st.mode == SEL_MODE_LIST ? STATE_LIST_RUN : STATE_RAMP_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        PutValue(d + 8, Enc::BE24, st.runCycle);
        // List and ramp put runCycle at 8 to 10, so progress starts at 11 and ends at 34, just
        // before the sum at 35.
        progress(11, 13, 16);
    } else {
        d[6] = STATE_NORMAL_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        // Normal running reports only phase U's elapsed and total time, in 2 bytes each.
        PutValue(d + 8, Enc::BE16, st.stepElapsed[0]);
        PutValue(d + 10, Enc::BE16, st.stepTime[0]);
    }
    return MakeFrame(address, CMD_QUERY, QUERY_STATE, std::move(f), 37);
}

// The YQ's state reply carries the progress of phase U only.
Frame YQStateReply(const SimStatus& st, int address)
{
    // In this 21-byte reply one 8-byte progress run fits. For list and ramp it ends at 18, before
    // the sum at 19 and the tail at 20.
    Frame f(21, 0);
    uint8_t* d = f.data();
    auto progress = [&](int at) {
        PutValue(d + at, Enc::BE16, st.stepNo[0]);
        PutValue(d + at + 2, Enc::BE24, st.stepElapsed[0]);
        PutValue(d + at + 5, Enc::BE24, st.stepTime[0]);
    };
    // The emergency stop is tested before the other alarms, so it gets its own state byte and no
    // alarm code bytes.
    if (st.alarmCode == ALARM_EMERGENCY_STOP) {
        d[6] = STATE_EMERGENCY_STOP;
    } else if (st.alarmCode != 0) {
        d[6] = STATE_ZJ_ALARM;
        PutValue(d + 7, Enc::BE16, st.alarmCode);
    } else if (!st.outputOn) {
        d[6] = SIM_STATE_STOPPED;
    } else if (st.mode == SEL_MODE_STEP) {
        d[6] = STATE_STEP_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        progress(8);
    } else if (st.mode == SEL_MODE_LIST || st.mode == SEL_MODE_RAMP) {
        d[6] = st.mode == SEL_MODE_LIST ? STATE_LIST_RUN : STATE_RAMP_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        PutValue(d + 8, Enc::BE24, st.runCycle);
        progress(11);
    } else if (st.mode == SEL_MODE_CROSS) {
        d[6] = STATE_CROSS_RUN;
        // Cross running puts runCycle at 7 to 9 and has no detail byte, so progress starts at 10
        // and ends at 17.
        PutValue(d + 7, Enc::BE24, st.runCycle);
        progress(10);
    } else {
        d[6] = STATE_NORMAL_RUN;
        d[7] = static_cast<uint8_t>(st.runDetail);
        PutValue(d + 8, Enc::BE16, st.stepElapsed[0]);
        PutValue(d + 10, Enc::BE16, st.stepTime[0]);
    }
    return MakeFrame(address, CMD_QUERY, QUERY_STATE, std::move(f), 21);
}

// ---- requests ----

Frame AnswerRead(SimState& s, int32_t model, const Request& r)
{
    SimSettings& set = s.settings;
    const int idx = r.index();
    switch (r.selector) {
    case SEL_CURRENT_GROUP:
        return r.length == 8 ? Reply(r, 9, [&](uint8_t* f) { f[6] = static_cast<uint8_t>(set.currentGroup); })
                             : Frame{};
    case SEL_NORMAL:
        if (!IndexBelow(r, ZJ_NORMAL_GROUPS))
            return {};
        return Reply(r, 35, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(idx);
            NormalBlock(f, set.normal[idx], true);
        });
    case SEL_STEP:
        return r.length == 8 ? Reply(r, 60, [&](uint8_t* f) { StepBlock(f, set.step, true); }) : Frame{};
    case SEL_LIST_HEAD:
    case SEL_RAMP_HEAD:
        if (r.length != 8)
            return {};
        return Reply(r, 20, [&](uint8_t* f) {
            HeadBlock(f, r.selector == SEL_LIST_HEAD ? set.listHead : set.rampHead, true);
        });
    case SEL_LIST_ITEM:
        if (!IndexBelow(r, LIST_STEPS))
            return {};
        return Reply(r, 36, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(idx);
            ListStepBlock(f, set.list[idx], true);
        });
    case SEL_RAMP_ITEM:
        if (!IndexBelow(r, RAMP_STEPS))
            return {};
        return Reply(r, 48, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(idx);
            RampStepBlock(f, set.ramp[idx], true);
        });
    case SEL_SYSTEM:
        return r.length == 8
            ? Reply(r, 15, [&](uint8_t* f) { ZJFamilySystemBlock(f, set.system, model, true); })
            : Frame{};
    case SEL_CROSS_HEAD:
        // Cross requests exist only on the YQ: other models keep silent on these reads and refuse
        // the matching writes.
        if (!IsYQ(model) || r.length != 8)
            return {};
        return Reply(r, 13, [&](uint8_t* f) { CrossHeadBlock(f, set.crossHead, true); });
    case SEL_CROSS_ITEM:
        if (!IsYQ(model) || !IndexBelow(r, CROSS_STEPS))
            return {};
        return Reply(r, 35, [&](uint8_t* f) {
            f[6] = static_cast<uint8_t>(idx);
            CrossStepBlock(f, set.cross[idx], true);
        });
    default:
        // Selectors not listed fall through to the THD table, which answers any of its three parts
        // with the group index at 6.
        break;
    }
    const ThdPart* part = ThdPartOf(r.selector);
    if (!part || !IndexBelow(r, THD_GROUPS))
        return {};
    return Reply(r, part->length, [&](uint8_t* f) {
        f[6] = static_cast<uint8_t>(idx);
        ThdBlock(f, *part, set.thd[idx], true);
    });
}

// Stores a written block; false when the frame is not one the instrument takes (wrong length or
// index), which it then refuses in its acknowledgement.
bool ApplyWrite(SimState& s, int32_t model, const Request& r)
{
    SimSettings& set = s.settings;
    uint8_t* f = r.frame;
    const int idx = r.index();
    switch (r.selector) {
    case SEL_CURRENT_GROUP:
        if (r.length != 9 || !IndexBelow(r, ZJ_NORMAL_GROUPS))
            return false;
        // Choosing a group also drops any step, list, ramp or cross mode chosen before it.
        set.currentGroup = idx;
        s.status.mode = SIM_MODE_NORMAL;
        return true;
    case SEL_MODE_STEP:
    case SEL_MODE_LIST:
    case SEL_MODE_RAMP:
        if (r.length != 8)
            return false;
        // The mode is stored as the selector value itself, which StateReply and YQStateReply then
        // compare against.
        s.status.mode = r.selector;
        return true;
    case SEL_MODE_CROSS:
        if (!IsYQ(model) || r.length != 8)
            return false;
        s.status.mode = r.selector;
        return true;
    case SEL_CROSS_HEAD:
        if (!IsYQ(model) || r.length != 13)
            return false;
        CrossHeadBlock(f, set.crossHead, false);
        return true;
    case SEL_CROSS_ITEM:
        if (!IsYQ(model) || r.length != 35 || !IndexBelow(r, CROSS_STEPS))
            return false;
        CrossStepBlock(f, set.cross[idx], false);
        return true;
    case SEL_NORMAL:
        if (r.length != 35 || !IndexBelow(r, ZJ_NORMAL_GROUPS))
            return false;
        NormalBlock(f, set.normal[idx], false);
        return true;
    case SEL_ONLINE:
        if (r.length != OnlineLength(model))
            return false;
        // The online write changes the current group in place.
        OnlineBlock(f, set.normal[set.currentGroup], model);
        return true;
    case SEL_STEP:
        if (r.length != 60)
            return false;
        StepBlock(f, set.step, false);
        return true;
    case SEL_LIST_HEAD:
    case SEL_RAMP_HEAD:
        if (r.length != 20)
            return false;
        HeadBlock(f, r.selector == SEL_LIST_HEAD ? set.listHead : set.rampHead, false);
        return true;
    case SEL_LIST_ITEM:
        if (r.length != 36 || !IndexBelow(r, LIST_STEPS))
            return false;
        ListStepBlock(f, set.list[idx], false);
        return true;
    case SEL_RAMP_ITEM:
        if (r.length != 48 || !IndexBelow(r, RAMP_STEPS))
            return false;
        RampStepBlock(f, set.ramp[idx], false);
        return true;
    case SEL_SYSTEM:
        if (r.length != 15)
            return false;
        ZJFamilySystemBlock(f, set.system, model, false);
        return true;
    default:
        break;
    }
    const ThdPart* part = ThdPartOf(r.selector);
    // A THD write must carry its part's exact length, and it changes only that part's harmonics in
    // the group.
    if (!part || r.length != part->length || !IndexBelow(r, THD_GROUPS))
        return false;
    ThdBlock(f, *part, set.thd[idx], false);
    return true;
}

// The YQ's DC output switches apart from the AC output.
bool ApplyDCOutput(SimStatus& st, int selector)
{
    // This is called only with the two DC selectors, so anything but DC on means off, and it
    // always reports success.
    st.dcOutputOn = selector == OUTPUT_DC_ON ? 1 : 0;
    return true;
}

bool ApplyAnyOutput(SimStatus& st, int32_t model, int selector)
{
    // The short-circuit leaves the DC state untouched on other models and refuses the command.
    // Every other selector goes to ApplyOutput, which the XV and QZ answers use too.
    if (selector == OUTPUT_DC_ON || selector == OUTPUT_DC_OFF)
        return IsYQ(model) && ApplyDCOutput(st, selector);
    return ApplyOutput(st, selector);
}

Frame AnswerQuery(const SimStatus& st, int32_t model, const Request& r)
{
    switch (r.selector) {
    case QUERY_STATE:
        return IsYQ(model) ? YQStateReply(st, r.address) : StateReply(st, r.address);
    case QUERY_MEASURE_ALL:
        // Power goes out signed here (SM24), unlike the XV family's plain BE24.
        return MeasureAllReply(st, r.address, Enc::SM24);
    case QUERY_DC_STATE:
        if (!IsYQ(model))
            return {};
        return Reply(r, 9, [&](uint8_t* f) { f[6] = static_cast<uint8_t>(st.dcOutputOn); });
    case QUERY_DC_MEASURE:
        if (!IsYQ(model))
            return {};
        // A 10-byte reply: the DC measurement at 6-7, then the sum and tail.
        return Reply(r, 10, [&](uint8_t* f) { PutValue(f + 6, Enc::BE16, st.dcMeasure); });
    default:
        return {};
    }
}

}  // namespace

Frame SimZJAnswer(SimState& state, int32_t model, int address, const uint8_t* frame, int length)
{
    // The request is copied to give the block helpers a writable frame; kind and selector come
    // from bytes 4 and 5.
    Frame copy(frame, frame + length);
    const Request r{address, frame[4], frame[5], length, copy.data()};
    switch (r.kind) {
    case CMD_READ:
        return AnswerRead(state, model, r);
    case CMD_WRITE:
        // Every write is acknowledged. Unknown selectors, wrong lengths and bad indexes are
        // answered with ACK_REFUSED.
        return MakeAck(address, r.kind, r.selector, ApplyWrite(state, model, r) ? ACK_DONE : ACK_REFUSED);
    case CMD_OUTPUT:
        if (length != 8)
            return {};
        return MakeAck(address, r.kind, r.selector,
                       ApplyAnyOutput(state.status, model, r.selector) ? ACK_DONE : ACK_REFUSED);
    case CMD_QUERY:
        if (length != 8)
            return {};
        return AnswerQuery(state.status, model, r);
    default:
        return {};
    }
}

}  // namespace sim
