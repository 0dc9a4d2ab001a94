/*
 * Checks the codec that CodecByModel gives XV models, JX and model codes it does not know. The
 * encode and refuse tables are run through the shared codectest helpers under each of the three
 * models. Each block case both sends a block and reads it back, and the remaining tests feed
 * single replies built by linktest through Rx. Replies that must change nothing are run under XVW
 * and then under JX, since JX pairs the XV transmit side with its own receive side. gDisplay is
 * reset after each test, so display hooks set by one test do not carry into the next.
 */
#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CodecByModel.h"
#include "link/XVCodec.h"
#include "tests/core/CodecTestSupport.h"

using namespace codectest;

namespace {

class XVCodecTest : public ::testing::Test {
protected:
    void SetUp() override { UseModel(POWER_MODEL_XVW); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_F(XVCodecTest, ServesXVModelsJXAndUnknownCodes)
{
    // Both 0 and 99 fall through to the XV codec like the two XV models.
    for (int32_t m : {POWER_MODEL_XVW, POWER_MODEL_XVH, 0, 99}) {
        EXPECT_EQ(CodecByModel(m).tx, &XVCommTx) << m;
        EXPECT_EQ(CodecByModel(m).rx, &XVCommRx) << m;
    }
    EXPECT_EQ(CodecByModel(POWER_MODEL_JX).tx, &XVCommTx);
    EXPECT_EQ(CodecByModel(POWER_MODEL_JX).rx, &JXCommRx);
}

// Requests the codec must build, including group index 9 for normal and on-line blocks; kRefused
// shows that index 10 is turned down.
const EncodeCase kEncodeCases[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 8, 9},   {CMD_READ, SEL_NORMAL, 9, 9, 30},
    {CMD_READ, SEL_SYSTEM, 0, 8, 15},         {CMD_WRITE, SEL_NORMAL, 9, 30, 9},
    {CMD_WRITE, SEL_SYSTEM, 0, 15, 9},        {CMD_WRITE, SEL_ONLINE, 9, 24, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 8, 9},        {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 8, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 8, 9},         {CMD_QUERY, QUERY_STATE, 0, 8, 11},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0, 8, 63}, {CMD_QUERY, QUERY_RESERVED, 0, 8, 24},
};

// Requests the codec must refuse: writes of a group selection, Step, Ramp, harmonic, List mode and
// Cross blocks, the DC output and measurement queries, the basic and phase measurements, and any
// group past 9.
const Refused kRefused[] = {
    {CMD_WRITE, SEL_CURRENT_GROUP, 0},   {CMD_READ, SEL_STEP, 0},
    {CMD_WRITE, SEL_RAMP_HEAD, 0},       {CMD_READ, SEL_THD, 0},
    {CMD_WRITE, SEL_MODE_LIST, 0},       {CMD_WRITE, SEL_CROSS_ITEM, 0},
    {CMD_OUTPUT, OUTPUT_DC_OFF, 0},      {CMD_QUERY, QUERY_DC_MEASURE, 0},
    {CMD_QUERY, QUERY_MEASURE_BASIC, 0}, {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0},
    {CMD_READ, SEL_NORMAL, 10},          {CMD_WRITE, SEL_ONLINE, 10},
};

// Only LastPowerModel changes between passes, so the same expectations must hold whichever of the
// three models is recorded.
TEST_F(XVCodecTest, BuildsTheSameRequestsForAllThreeModelsAndNoGroupSelection)
{
    for (int32_t m : {POWER_MODEL_XVW, POWER_MODEL_XVH, POWER_MODEL_JX}) {
        SCOPED_TRACE(m);
        gPowerInfo.LastPowerModel = m;
        ExpectEncodes(kEncodeCases);
        ExpectRefuses(kRefused);
    }
}

// Gives each phase its own voltage and frequency, so a read that copies phase U into V and W
// shows. The wave and angle values are nonzero so that their loss on the wire can be seen.
NormalZJSet ThreePhases(int32_t outMode, int32_t channel)
{
    return {.OutMode = outMode,
            .OutChannel = channel,
            .VolU = 2200,
            .VolV = 1100,
            .VolW = 3000,
            .VolLine = 0,
            .VolLevel = 1,
            .FreqU = 5000,
            .FreqV = 6000,
            .FreqW = 24000,
            .RiseTime = 11,
            .AngleUV = 1200,
            .AngleVW = 0,
            .AngleUW = 0,
            .WaveU = 3,
            .WaveV = 0,
            .WaveW = 0};
}

// Phase blocks of enable byte, voltage and frequency.
const Bytes kPhaseU = {0x08, 0x98, 0x13, 0x88};
const Bytes kPhaseV = {0x04, 0x4C, 0x17, 0x70};
const Bytes kPhaseW = {0x0B, 0xB8, 0x5D, 0xC0};

// The enable bytes are parameters and everything else is fixed. The result is 3 + 4 + 1 + 4 + 1 +
// 4 + 5 = 22 bytes, against the 27-byte ZJ-sized group that kRejects expects the codec to refuse.
Bytes NormalPayload(uint8_t group, uint8_t mode, uint8_t enableU, uint8_t enableV, uint8_t enableW)
{
    Bytes b = {group, mode, enableU};
    b.insert(b.end(), kPhaseU.begin(), kPhaseU.end());
    b.push_back(enableV);
    b.insert(b.end(), kPhaseV.begin(), kPhaseV.end());
    b.push_back(enableW);
    b.insert(b.end(), kPhaseW.begin(), kPhaseW.end());
    b.insert(b.end(), {1, 0, 0, 0, 11});
    return b;
}

// Each case fills the records, gives the payload the write must carry, and then checks the records
// after that payload is read back. The on-line case has no check, so only its write is compared.
const BlockCase kBlocks[] = {
    {"separate mode reads each phase and the enables as channel mask", POWER_MODEL_XVW, SEL_NORMAL, 4,
     [] { gNormalZJSet[4] = ThreePhases(OUT_MODE_SEPARATE, OUT_CHANNEL_U | OUT_CHANNEL_W); },
     NormalPayload(4, OUT_MODE_SEPARATE, 1, 0, 1),
     [] {
         const NormalZJSet& g = gNormalZJSet[4];
         EXPECT_EQ(g.OutMode, OUT_MODE_SEPARATE);
         EXPECT_EQ(g.OutChannel, OUT_CHANNEL_U | OUT_CHANNEL_W);
         EXPECT_EQ((std::vector<int32_t>{g.VolU, g.VolV, g.VolW, g.FreqU, g.FreqV, g.FreqW}),
                   (std::vector<int32_t>{2200, 1100, 3000, 5000, 6000, 24000}));
         // ThreePhases sends VolLine as 0, yet 3810 comes back, so the read sets the line voltage
         // instead of keeping the record's value.
         EXPECT_EQ(g.VolLine, 3810);
         EXPECT_EQ(g.VolLevel, 1);
         EXPECT_EQ(g.RiseTime, 11);
     }},
    {"common mode sends every phase but reads phase U into all three", POWER_MODEL_XVW, SEL_NORMAL, 0,
     [] { gNormalZJSet[0] = ThreePhases(OUT_MODE_COMMON, OUT_CHANNEL_U | OUT_CHANNEL_W); },
     NormalPayload(0, OUT_MODE_COMMON, 1, 0, 1),
     [] {
         const NormalZJSet& g = gNormalZJSet[0];
         // Enables of 1, 0, 1 are sent, yet common mode reads back every channel.
         EXPECT_EQ(g.OutChannel, OUT_CHANNEL_ALL);
         EXPECT_EQ((std::vector<int32_t>{g.VolU, g.VolV, g.VolW, g.FreqU, g.FreqV, g.FreqW}),
                   (std::vector<int32_t>{2200, 2200, 2200, 5000, 5000, 5000}));
         EXPECT_EQ(g.WaveU, 0) << "waves and angles do not travel";
         EXPECT_EQ(g.AngleUV, 0);
     }},
    {"JX reads every group in common mode", POWER_MODEL_JX, SEL_NORMAL, 9,
     [] { gNormalZJSet[9] = ThreePhases(OUT_MODE_SEPARATE, OUT_CHANNEL_V); },
     NormalPayload(9, OUT_MODE_SEPARATE, 0, 1, 0),
     [] {
         const NormalZJSet& g = gNormalZJSet[9];
         // The group was sent in separate mode with only V enabled, yet JX reads it back as common
         // mode on all channels, with U's values in every phase.
         EXPECT_EQ(g.OutMode, OUT_MODE_COMMON);
         EXPECT_EQ(g.OutChannel, OUT_CHANNEL_ALL);
         EXPECT_EQ(g.VolW, 2200);
         EXPECT_EQ(g.FreqV, 5000);
     }},
    {"on-line values",
     POWER_MODEL_XVW,
     SEL_ONLINE,
     2,
     [] { gNormalZJSet[2] = ThreePhases(OUT_MODE_SEPARATE, OUT_CHANNEL_V); },
     {OUT_MODE_SEPARATE, 0, 0x08, 0x98, 0x13, 0x88, 1, 0x04, 0x4C, 0x17, 0x70, 0, 0x0B, 0xB8, 0x5D, 0xC0},
     nullptr},
    {"XVW system carries the compensation",
     POWER_MODEL_XVW,
     SEL_SYSTEM,
     0,
     [] {
         gSystemSet = {.UDisMode = 1,
                       .UCompensation = 0x1234,
                       .instrumentLanguage = 1,
                       .StartRise = 9,
                       .IfKeySound = 1,
                       .OCP_Define = 1234};
     },
     {1, 0x04, 0xD2, 0x12, 0x34, 1, 1},
     [] {
         EXPECT_EQ(gSystemSet.UCompensation, 0x1234);
         EXPECT_EQ(gSystemSet.OCP_Define, 1234);
         EXPECT_EQ(gSystemSet.instrumentLanguage, 1);
         EXPECT_EQ(gSystemSet.StartRise, 0) << "does not travel for this family";
     }},
    {"XVH system sends no compensation",
     POWER_MODEL_XVH,
     SEL_SYSTEM,
     0,
     [] {
         // XVH zeroes the compensation bytes and the language byte in what it sends, so the
         // read-back finds a compensation of 0.
         gSystemSet = {.UDisMode = 1,
                       .UCompensation = 0x1234,
                       .instrumentLanguage = 0,
                       .StartRise = 0,
                       .IfKeySound = 1,
                       .OCP_Define = 1234};
     },
     {1, 0x04, 0xD2, 0, 0, 0, 1},
     [] { EXPECT_EQ(gSystemSet.UCompensation, 0); }},
};

class XVBlockTest : public ::testing::TestWithParam<BlockCase> {
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(XVBlockTest, BothWays)
{
    ExpectBlock(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Blocks, XVBlockTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& test) { return TestName(test.param.name); });

TEST_F(XVCodecTest, XVHReadingASystemBlockKeepsItsCompensation)
{
    // The frame carries other compensation bytes, but an XVH read leaves the record's 77 in place
    // while still taking the OCP value of 9.
    gPowerInfo.LastPowerModel = POWER_MODEL_XVH;
    gSystemSet.UCompensation = 77;
    ASSERT_EQ(
        Rx(CMD_READ, SEL_SYSTEM, 0, linktest::MakeFrame(CMD_READ, SEL_SYSTEM, {1, 0, 9, 0x12, 0x34, 0, 1})),
        1);
    EXPECT_EQ(gSystemSet.UCompensation, 77);
    EXPECT_EQ(gSystemSet.OCP_Define, 9);
}

// An enable byte of 2 counts as on, just like 1.
TEST_F(XVCodecTest, SeparateModeWithEnablesZeroTwoZeroGivesPhaseVOnly)
{
    ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, 1,
                 linktest::MakeFrame(CMD_READ, SEL_NORMAL, NormalPayload(1, OUT_MODE_SEPARATE, 0, 2, 0))),
              1);
    EXPECT_EQ(gNormalZJSet[1].OutChannel, OUT_CHANNEL_V);
}

TEST_F(XVCodecTest, MeasurementsReadThePowerUnsigned)
{
    // One leading byte followed by three 18-byte phase blocks at offsets 1, 19 and 37; each block
    // gets the same voltage, power and PF bytes.
    Bytes data(55, 0);
    for (int p = 0; p < 3; ++p) {
        uint8_t* b = data.data() + 1 + 18 * p;
        b[0] = 0x08, b[1] = 0x98;
        b[6] = 0x80, b[7] = 0x03, b[8] = 0xE8;
        b[12] = 0x03, b[13] = 0xE8;
    }
    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_MEASURE_ALL, 0, linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_ALL, data)),
              1);
    // The power bytes form 0x8003E8, which read unsigned is 8388608 + 1000 = 8389608, not a
    // negative number.
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_POWER][2], 8389608);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][1], 2200);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_PF][0], 1000);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromMeasureToPanel"}));
}

TEST_F(XVCodecTest, StateReplies)
{
    const struct {
        uint8_t state;
        int32_t outputOn, alarmOn;
    } cases[] = {{STATE_XV_RUN, 1, 0}, {STATE_ALARM, 0, 1}, {STATE_QZ_RUN_1, 0, 0}, {STATE_NORMAL_RUN, 0, 0}};
    for (const auto& c : cases) {
        DisplayLog().clear();
        ASSERT_EQ(
            Rx(CMD_QUERY, QUERY_STATE, 0, linktest::MakeFrame(CMD_QUERY, QUERY_STATE, {c.state, 0, 200})), 1);
        EXPECT_EQ(gPowerInfo.outputOn, c.outputOn) << static_cast<int>(c.state);
        EXPECT_EQ(gPowerInfo.alarmOn, c.alarmOn) << static_cast<int>(c.state);
        // Only the alarm finds the output on: it takes the live values off the readouts.
        const Log tripped = {"DataZJFromMeasureToPanel", "RefreshOutputState"};
        EXPECT_EQ(DisplayLog(), c.state == STATE_ALARM ? tripped : Log{"RefreshOutputState"});
    }
    // Checked once, after all four replies have been handled.
    EXPECT_EQ(gPowerState.alarmCode, ALARM_INPUT_FAULT);
}

TEST_F(XVCodecTest, OutputAcknowledgementsShowTheNormalAndSystemSettings)
{
    // With the current group's rise time at 11, the ON acknowledgement sets a rise countdown of 2.
    // The OFF acknowledgement then clears it and zeroes the VA readout.
    gCurrentNormalGroup = 5;
    gNormalZJSet[5].RiseTime = 11;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON)), 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 2);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataZJFromNormalVarToPanel", "DataZJFromSystemVarToPanel", "RefreshOutputState"}));
    DisplayLog().clear();
    gArrMeasureOutput[MEASURE_ITEM_VA][1] = 9;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_OFF, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF)), 1);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VA][1], 0);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataZJFromNormalVarToPanel", "DataZJFromSystemVarToPanel", "DataZJFromMeasureToPanel",
                   "RefreshOutputState"}));
}

// Each reply is paired with the request it answers: a payload for group 4 answering a read of
// group 3, group or selection numbers past 9, ZJ-sized payloads, and acknowledgements to requests
// this codec refuses or that report failure.
const RejectCase kRejects[] = {
    {"other group", CMD_READ, SEL_NORMAL, 3,
     linktest::MakeFrame(CMD_READ, SEL_NORMAL, NormalPayload(4, OUT_MODE_COMMON, 1, 1, 1))},
    {"group past the ten", CMD_READ, SEL_NORMAL, 10,
     linktest::MakeFrame(CMD_READ, SEL_NORMAL, NormalPayload(10, OUT_MODE_COMMON, 1, 1, 1))},
    {"ZJ-sized group", CMD_READ, SEL_NORMAL, 3, linktest::MakeFrame(CMD_READ, SEL_NORMAL, Bytes(27, 3))},
    {"current group past the ten", CMD_READ, SEL_CURRENT_GROUP, 0,
     linktest::MakeFrame(CMD_READ, SEL_CURRENT_GROUP, {10})},
    {"ZJ-sized state", CMD_QUERY, QUERY_STATE, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_STATE, Bytes(29, 0x30))},
    {"reserved query", CMD_QUERY, QUERY_RESERVED, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_RESERVED, Bytes(16, 0))},
    {"ack to a group selection", CMD_WRITE, SEL_CURRENT_GROUP, 1,
     linktest::MakeAck(CMD_WRITE, SEL_CURRENT_GROUP)},
    {"ack to a harmonic group", CMD_WRITE, SEL_THD, 1, linktest::MakeAck(CMD_WRITE, SEL_THD)},
    {"ack not OK", CMD_WRITE, SEL_SYSTEM, 0, linktest::MakeAck(CMD_WRITE, SEL_SYSTEM, 1)},
    {"QZ measurement", CMD_QUERY, QUERY_MEASURE_BASIC, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_BASIC, Bytes(30, 0))},
};

class XVRejectTest : public ::testing::TestWithParam<RejectCase> {
protected:
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(XVRejectTest, BadReplyChangesNothingOnXVNorOnJX)
{
    // Every bad reply is checked under XVW and again under JX, because JX decodes with JXCommRx.
    for (int32_t m : {POWER_MODEL_XVW, POWER_MODEL_JX}) {
        UseModel(m);
        ExpectRejected(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, XVRejectTest, ::testing::ValuesIn(kRejects),
                         [](const auto& test) { return TestName(test.param.name); });

}  // namespace
