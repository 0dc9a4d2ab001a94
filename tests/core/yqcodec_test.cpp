/*
 * Checks the YQ codec pair that CodecByModel returns for POWER_MODEL_YQ: which requests it builds
 * or refuses, how its blocks go out and come back, and how its state, DC and output replies land
 * in the global records and the display log. The YQ builds most ZJ requests unchanged and adds
 * cross-program and DC selectors. Its state reply is shorter, and its on-line block has no channel
 * byte. Each fixture calls UseModel(POWER_MODEL_YQ) in SetUp and restores a default gDisplay in
 * TearDown, because the display operations are global and shared by every test.
 */
#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CodecByModel.h"
#include "link/YQCodec.h"
#include "tests/core/CodecTestSupport.h"

using namespace codectest;

namespace {

class YQCodecTest : public ::testing::Test {
protected:
    void SetUp() override { UseModel(POWER_MODEL_YQ); }
    // Resetting gDisplay here keeps display calls recorded in one test from reaching the next one.
    void TearDown() override { gDisplay = DisplayOps{}; }
};

// The table must hand out the YQ functions themselves, compared by address, for both directions.
TEST_F(YQCodecTest, ServesTheYQ)
{
    EXPECT_EQ(CodecByModel(POWER_MODEL_YQ).tx, &YQCommTx);
    EXPECT_EQ(CodecByModel(POWER_MODEL_YQ).rx, &YQCommRx);
}

// Columns are kind, selector, param, the length of the built frame and the reply length expected.
// Each frame wraps its data in 8 bytes: 6 of header, then a checksum and a tail. So a 27-byte
// cross step gives a 35-byte reply, the 5-byte cross head 13, and the 13-byte state block 21 where
// the ZJ's 29 bytes give 37. The 15-byte on-line block makes a 23-byte write where the ZJ's makes
// 24. Writes and outputs expect a 9-byte acknowledgement.
const EncodeCase kEncodeCases[] = {
    // Its own requests and those that differ from the ZJ's.
    {CMD_READ, SEL_CROSS_HEAD, 0, 8, 13},
    {CMD_READ, SEL_CROSS_ITEM, 7, 9, 35},
    {CMD_WRITE, SEL_MODE_CROSS, 0, 8, 9},
    {CMD_WRITE, SEL_CROSS_HEAD, 0, 13, 9},
    {CMD_WRITE, SEL_CROSS_ITEM, 7, 35, 9},
    {CMD_OUTPUT, OUTPUT_DC_OFF, 0, 8, 9},
    {CMD_OUTPUT, OUTPUT_DC_ON, 0, 8, 9},
    {CMD_QUERY, QUERY_DC_MEASURE, 0, 8, 10},
    {CMD_QUERY, QUERY_DC_STATE, 0, 8, 9},
    {CMD_QUERY, QUERY_STATE, 0, 8, 21},
    {CMD_WRITE, SEL_ONLINE, 9, 23, 9},
    {CMD_WRITE, SEL_NORMAL, 9, 35, 9},
    // The ZJ's, unchanged.
    {CMD_READ, SEL_NORMAL, 9, 9, 35},
    {CMD_READ, SEL_STEP, 0, 8, 60},
    {CMD_READ, SEL_LIST_ITEM, 99, 9, 36},
    {CMD_READ, SEL_THD_HIGH, 9, 9, 85},
    {CMD_WRITE, SEL_THD, 9, 165, 9},
    {CMD_WRITE, SEL_CURRENT_GROUP, 9, 9, 9},
    {CMD_WRITE, SEL_MODE_RAMP, 0, 8, 9},
    {CMD_WRITE, SEL_SYSTEM, 0, 15, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 8, 9},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0, 8, 63},
};

// Refused requests are other families' measurement queries, reads of selectors that are only
// written, and indices one past what is built. Cross item 7 is built but 8 is not, and on-line
// group 9 is written but 10 is not.
const Refused kRefused[] = {
    {CMD_QUERY, QUERY_MEASURE_BASIC, 0}, {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0},
    {CMD_READ, SEL_MODE_CROSS, 0},       {CMD_READ, SEL_ONLINE, 0},
    {CMD_READ, SEL_CROSS_ITEM, 8},       {CMD_WRITE, SEL_CROSS_ITEM, 8},
    {CMD_WRITE, SEL_ONLINE, 10},         {CMD_QUERY, QUERY_MODEL, 0},
};

TEST_F(YQCodecTest, BuildsTheZJRequestsWithItsOwnAndRefusesTheRest)
{
    ExpectEncodes(kEncodeCases);
    ExpectRefuses(kRefused);
}

// Normal group 4: free-angle mode, phases U, V, W of 220.0, 110.0, 300.0 V.
void FillNormal()
{
    // OutChannel is U alone and VolLine is 0, so the block test can show that the channel byte
    // ignores the first and the read derives the second.
    gNormalZJSet[4] = {.OutMode = OUT_MODE_FREE_ANGLE,
                       .OutChannel = OUT_CHANNEL_U,
                       .VolU = 2200,
                       .VolV = 1100,
                       .VolW = 3000,
                       .VolLine = 0,
                       .VolLevel = 2,
                       .FreqU = 5000,
                       .FreqV = 6000,
                       .FreqW = 24000,
                       .RiseTime = 999,
                       .AngleUV = 1200,
                       .AngleVW = 1150,
                       .AngleUW = 2350,
                       .WaveU = 1,
                       .WaveV = 2,
                       .WaveW = 10};
}

void FillCrossStep()
{
    // Cross step 7 mixes a three-byte RatingTime of 99999, a negative angle and a three-byte
    // RiseTime of 0x010203, so each field's width and sign handling shows in the expected bytes.
    gCrossSet[7] = {.reserved = 0,
                    .OutChannel = OUT_CHANNEL_U | OUT_CHANNEL_W,
                    .WaveU = 1,
                    .WaveV = 0,
                    .WaveW = 10,
                    .RatingVol = 2200,
                    .RatingFreq = 5000,
                    .RatingTime = 99999,
                    .CrossAngle = -600,
                    .DropVol = 1100,
                    .KeepTime = 20,
                    .RiseTime = 0x010203,
                    .ResumeVol = 1980,
                    .EndTime = 1000};
}

// Each row holds a name, the model, selector and index, a filler for the record, the exact bytes
// expected between the 6-byte header and the checksum, and an optional check on the record. In the
// normal row, index 4 and the mode are followed by channel 7, rise 999 as 0x03,0xE7, three
// two-byte angles and level 2. Then come five bytes per phase: voltage, frequency and wave, for
// example 2200 as 0x08,0x98 and 24000 as 0x5D,0xC0.
const BlockCase kBlocks[] = {
    {"normal group goes out with every phase on",
     POWER_MODEL_YQ,
     SEL_NORMAL,
     4,
     FillNormal,
     {4,    16,   7, 0x03, 0xE7, 0x04, 0xB0, 0x04, 0x7E, 0x09, 0x2E, 2,    0x08, 0x98,
      0x13, 0x88, 1, 0x04, 0x4C, 0x17, 0x70, 2,    0x0B, 0xB8, 0x5D, 0xC0, 10},
     [] {
         const NormalZJSet& g = gNormalZJSet[4];
         EXPECT_EQ(g.OutChannel, 0) << "never taken from the reply";
         EXPECT_EQ((std::vector<int32_t>{g.VolU, g.VolV, g.VolW, g.FreqU, g.FreqV, g.FreqW}),
                   (std::vector<int32_t>{2200, 1100, 3000, 5000, 6000, 24000}));
         EXPECT_EQ((std::vector<int32_t>{g.WaveU, g.WaveV, g.WaveW}), (std::vector<int32_t>{1, 2, 10}));
         // VolLine has no byte on the wire; it is derived as 2200 * 1732 / 1000 = 3810.4 and
         // stored as 3810.
         EXPECT_EQ(g.VolLine, 3810);
         EXPECT_EQ(g.RiseTime, 999);
         EXPECT_EQ(g.AngleVW, 1150);
     }},
    {"on-line block has no channel byte",
     POWER_MODEL_YQ,
     SEL_ONLINE,
     4,
     FillNormal,
     {0x08, 0x98, 0x13, 0x88, 1, 0x04, 0x4C, 0x17, 0x70, 2, 0x0B, 0xB8, 0x5D, 0xC0, 10},
     nullptr},
    {"system always carries the compensation",
     POWER_MODEL_YQ,
     SEL_SYSTEM,
     0,
     [] {
         // UCompensation goes out as 0x01,0x02 right after OCP_Define's 0x01,0x2C (300). The ZJ
         // tests show a ZJH sending zeros in that place.
         gSystemSet = {.UDisMode = 1,
                       .UCompensation = 0x0102,
                       .instrumentLanguage = 1,
                       .StartRise = 0,
                       .IfKeySound = 0,
                       .OCP_Define = 300};
     },
     {1, 0x01, 0x2C, 0x01, 0x02, 1, 0},
     [] { EXPECT_EQ(gSystemSet.UCompensation, 0x0102); }},
    {"cross head",
     POWER_MODEL_YQ,
     SEL_CROSS_HEAD,
     0,
     [] { gCrossListSet = {.StartNo = 3, .StopNo = 7, .CircleDegree = 0x0186A0, .curNo = 5}; },
     {3, 7, 0x01, 0x86, 0xA0},
     [] {
         // StartNo and StopNo take one byte each and CircleDegree takes three, so 0x01,0x86,0xA0
         // reads back as 100000.
         EXPECT_EQ(gCrossListSet.StartNo, 3);
         EXPECT_EQ(gCrossListSet.StopNo, 7);
         EXPECT_EQ(gCrossListSet.CircleDegree, 100000);
         EXPECT_EQ(gCrossListSet.curNo, 0) << "does not travel";
     }},
    {"cross step with a negative angle",
     POWER_MODEL_YQ,
     SEL_CROSS_ITEM,
     7,
     FillCrossStep,
     {7,    5,    1, 0, 10, 0x08, 0x98, 0x13, 0x88, 0x01, 0x86, 0x9F, 0x82, 0x58,
      0x04, 0x4C, 0, 0, 20, 0x01, 0x02, 0x03, 0x07, 0xBC, 0,    0x03, 0xE8},
     [] {
         // The angle travels as sign and magnitude: 0x82,0x58 is the sign bit over 600 and reads
         // back as -600. OutChannel U|W is the byte 5.
         const CrossStep& c = gCrossSet[7];
         EXPECT_EQ(c.CrossAngle, -600);
         EXPECT_EQ(c.RatingTime, 99999);
         EXPECT_EQ(c.OutChannel, 5);
         EXPECT_EQ(c.WaveW, 10);
         EXPECT_EQ(c.RiseTime, 0x010203);
         EXPECT_EQ(c.ResumeVol, 1980);
         EXPECT_EQ(c.EndTime, 1000);
     }},
};

// There is no SetUp here, because each BlockCase row names its own model.
class YQBlockTest : public ::testing::TestWithParam<BlockCase> {
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(YQBlockTest, BothWays)
{
    ExpectBlock(GetParam());
}

// Each row becomes its own test instance, named from the row's name field.
INSTANTIATE_TEST_SUITE_P(Blocks, YQBlockTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& test) { return TestName(test.param.name); });

// The read reply is made from the write frame. Byte 4 is the kind, and byte 8 is the channel byte
// after the index and mode. With channel U|W, V is left off, so its voltage and frequency read as
// 0 while W keeps 3000. OutChannel stays at its marker 6, so unlike the ZJ the YQ does not store
// the channel even in separate mode.
TEST_F(YQCodecTest, SeparateModeReadZeroesThePhasesTheChannelByteLeavesOff)
{
    FillNormal();
    gNormalZJSet[4].OutMode = OUT_MODE_SEPARATE;
    Bytes reply = Tx(CMD_WRITE, SEL_NORMAL, 4);
    reply[4] = CMD_READ;
    reply[8] = OUT_CHANNEL_U | OUT_CHANNEL_W;
    // The checksum covers the edited bytes and has to be recomputed, or Rx would refuse the reply
    // instead of decoding it.
    linktest::FixChecksum(reply);
    gNormalZJSet[4].OutChannel = 6;
    ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, 4, reply), 1);
    const NormalZJSet& g = gNormalZJSet[4];
    EXPECT_EQ(g.VolV, 0);
    EXPECT_EQ(g.FreqV, 0);
    EXPECT_EQ(g.WaveV, 2) << "the wave always takes the reply's byte";
    EXPECT_EQ(g.VolW, 3000);
    EXPECT_EQ(g.OutChannel, 6);

    // Now U is left off: VolU reads 0, and VolLine, computed from the stored VolU, falls to 0 with
    // it.
    reply[8] = OUT_CHANNEL_V;
    linktest::FixChecksum(reply);
    ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, 4, reply), 1);
    EXPECT_EQ(g.VolU, 0);
    EXPECT_EQ(g.VolLine, 0) << "derived from phase U as read";
}

// ---- State replies: 21 bytes, phase U's progress only ----

Bytes State(const Bytes& from6)
{
    // Builds the 13-byte YQ state block, zero past the head bytes given, which occupy frame offset
    // 6 onward.
    Bytes data(13, 0);
    std::copy(from6.begin(), from6.end(), data.begin());
    return linktest::MakeFrame(CMD_QUERY, QUERY_STATE, data);
}

// The step layout is state, run detail, a two-byte step number (0x27,0x0F = 9999), a three-byte
// elapsed time and a three-byte step time. The single phase-U progress is copied into V and W as
// well. With gStepSetDisMode set to V, the graph refresh is logged with a last argument of 3.
TEST_F(YQCodecTest, StepRunSetsAllThreePhasesToPhaseUsProgress)
{
    gStepSetDisMode = DIS_MODE_V;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_STEP_RUN, 4, 0x27, 0x0F, 0, 1, 2, 0, 3, 4})), 1);
    EXPECT_EQ(gPowerState.runDetail, 4);
    for (int32_t v : {gPowerState.stepNoU, gPowerState.stepNoV, gPowerState.stepNoW})
        EXPECT_EQ(v, 9999);
    for (int32_t v : {gPowerState.stepElapsedU, gPowerState.stepElapsedV, gPowerState.stepElapsedW})
        EXPECT_EQ(v, 0x000102);
    EXPECT_EQ(gPowerState.stepTimeW, 0x000304);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState", "RefreshStepSetGraph(0,0,3)"}));
}

// The list layout differs: after state and detail comes a three-byte cycle count (9), then step 99
// and elapsed 7. V's step number, preset to 55, has to survive because list progress is stored for
// U alone.
TEST_F(YQCodecTest, ListRunLeavesPhasesVAndWAlone)
{
    gPowerState.stepNoV = 55;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_LIST_RUN, 0, 0, 0, 9, 0, 99, 0, 0, 7})), 1);
    EXPECT_EQ(gPowerState.runCycle, 9);
    EXPECT_EQ(gPowerState.stepNoU, 99);
    EXPECT_EQ(gPowerState.stepElapsedU, 7);
    EXPECT_EQ(gPowerState.stepNoV, 55);
}

// The cross layout has no detail byte. The cycle count 3 fills bytes 1 to 3, followed by step 7,
// elapsed 0x000100 and time 9, so runDetail keeps its preset 42. With display mode W, the graph
// refresh ends in 4.
TEST_F(YQCodecTest, CrossRunShowsProgressOnlyForAnItemOfTheProgram)
{
    gCrossSetDisMode = DIS_MODE_W;
    gPowerState.runDetail = 42;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_CROSS_RUN, 0, 0, 3, 0, 7, 0, 0x01, 0x00, 0, 0, 9})),
              1);
    EXPECT_EQ(gPowerState.runCycle, 3);
    EXPECT_EQ(gPowerState.stepNoU, 7);
    EXPECT_EQ(gPowerState.stepElapsedU, 0x100);
    EXPECT_EQ(gPowerState.stepTimeU, 9);
    EXPECT_EQ(gPowerState.runDetail, 42) << "not carried by a Cross running reply";
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState", "RefreshCrossSetGraph(0,0,4)"}));

    // Item 8: a good reply that stores the progress but leaves flags and graph.
    DisplayLog().clear();
    // The output flag is cleared first, so an item-8 reply that applied the running flags would
    // show up as outputOn 1.
    gPowerInfo.outputOn = 0;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_CROSS_RUN, 0, 0, 4, 0, 8})), 1);
    EXPECT_EQ(gPowerState.runCycle, 4);
    EXPECT_EQ(gPowerState.stepNoU, 8);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_TRUE(DisplayLog().empty());
}

// The emergency stop sets the alarm and clears the output, and because the output was on it pushes
// the readouts before the state refresh. The second alarm arrives with the output already off, so
// it logs only RefreshOutputState. Each reply's two-byte code is stored as the alarm constant
// checked below.
TEST_F(YQCodecTest, EmergencyStopAndAlarm)
{
    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_EMERGENCY_STOP, 0x00, 0x05})), 1);
    EXPECT_EQ(gPowerState.alarmCode, ALARM_EMERGENCY_STOP);
    EXPECT_EQ(gPowerInfo.alarmOn, 1);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({STATE_ZJ_ALARM, 0x00, 0xC8})), 1);
    EXPECT_EQ(gPowerState.alarmCode, ALARM_INPUT_FAULT);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromMeasureToPanel", "RefreshOutputState", "RefreshOutputState"}));
}

// A stopped state (0x00) arrives while the cross page shows all phases and the output is on. The
// readouts are refreshed, then the cross graph with second argument 1 where running refreshes use
// 0, then the output state.
TEST_F(YQCodecTest, StoppedWhileTheCrossPageShowsProgressRemovesTheOverlay)
{
    gCurrentPage = PAGE_CROSS;
    gCrossSetDisMode = DIS_MODE_ALL;
    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, State({0x00})), 1);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataZJFromMeasureToPanel", "RefreshCrossSetGraph(0,1,1)", "RefreshOutputState"}));
}

// ---- DC output ----

TEST_F(YQCodecTest, DCStateMeasureAndSwitching)
{
    // Each of the four DC replies logs one RefreshDCOutputStateAndMeasure call. The measure is two
    // bytes, 0x04,0xD2 = 1234.
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_DC_STATE, 0, linktest::MakeFrame(CMD_QUERY, QUERY_DC_STATE, {1})), 1);
    EXPECT_EQ(gPowerState.dcOutputOn, 1);
    ASSERT_EQ(
        Rx(CMD_QUERY, QUERY_DC_MEASURE, 0, linktest::MakeFrame(CMD_QUERY, QUERY_DC_MEASURE, {0x04, 0xD2})),
        1);
    EXPECT_EQ(gPowerState.dcMeasure, 1234);
    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_DC_OFF, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_DC_OFF)), 1);
    EXPECT_EQ(gPowerState.dcOutputOn, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 1) << "the AC output is not touched";
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_DC_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_DC_ON)), 1);
    EXPECT_EQ(gPowerState.dcOutputOn, 1);
    EXPECT_EQ(DisplayLog(), (Log(4, "RefreshDCOutputStateAndMeasure")));
}

// The countdown comes from the RiseTime of the group named by gCurrentNormalGroup, in tenths
// rounded up to whole seconds: 999 gives 100.
TEST_F(YQCodecTest, OutputOnTakesTheRiseTimeOfTheGroupInForce)
{
    gCurrentNormalGroup = 9;
    gNormalZJSet[9].RiseTime = 999;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON)), 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 100);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromVarToPanel(0)", "RefreshOutputState"}));
}

// ---- Rejections ----

Bytes CrossItem(uint8_t index, uint8_t waveW)
{
    // A 27-byte cross-step read reply, zero except the index in byte 0 and WaveW in byte 4, which
    // follows the channel byte and waves U and V.
    Bytes data(27, 0);
    data[0] = index;
    data[4] = waveW;
    return linktest::MakeFrame(CMD_READ, SEL_CROSS_ITEM, data);
}

// Each row must be refused with records and display unchanged. The rows are: a DC measure with one
// data byte instead of two, a DC ack with non-zero status, a cross step whose index differs from
// or exceeds the one asked for, the ZJ's 29-byte state block, and a reply to a query the YQ does
// not build.
const RejectCase kRejects[] = {
    {"DC measure of nine bytes", CMD_QUERY, QUERY_DC_MEASURE, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_DC_MEASURE, {4})},
    {"DC on refused", CMD_OUTPUT, OUTPUT_DC_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_DC_ON, 1)},
    {"cross step other index", CMD_READ, SEL_CROSS_ITEM, 1, CrossItem(2, 0)},
    {"cross step past the steps", CMD_READ, SEL_CROSS_ITEM, 8, CrossItem(8, 0)},
    {"ZJ-sized state", CMD_QUERY, QUERY_STATE, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_STATE, Bytes(29, STATE_NORMAL_RUN))},
    {"QZ measurement", CMD_QUERY, QUERY_MEASURE_PHASE_A, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_PHASE_A, Bytes(10, 0))},
};

class YQRejectTest : public ::testing::TestWithParam<RejectCase> {
protected:
    void SetUp() override { UseModel(POWER_MODEL_YQ); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(YQRejectTest, BadReplyChangesNothing)
{
    ExpectRejected(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Replies, YQRejectTest, ::testing::ValuesIn(kRejects),
                         [](const auto& test) { return TestName(test.param.name); });

// ---- Replies taken as the instrument reports them ----

struct AcceptCase {
    // Like BlockCase, except the reply is a ready Bytes value built at static initialisation, and
    // expect checks the records after Rx returns 1.
    const char* name;
    int32_t kind, selector;
    uint32_t param;
    Bytes reply;
    void (*expect)();
};

// Values beyond what the records index are stored as reported: DC state 2, cross start 9 and stop
// 200, wave 11, list step 100, and a step number of 10000 (0x27,0x10).
const AcceptCase kAccepted[] = {
    {"DC state neither off nor on", CMD_QUERY, QUERY_DC_STATE, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_DC_STATE, {2}),
     [] {
         EXPECT_EQ(gPowerState.dcOutputOn, 2);
         EXPECT_EQ(linktest::DisplayLog(), (std::vector<std::string>{"RefreshDCOutputStateAndMeasure"}));
     }},
    {"cross start past the steps", CMD_READ, SEL_CROSS_HEAD, 0,
     linktest::MakeFrame(CMD_READ, SEL_CROSS_HEAD, {9, 7, 0, 0, 1}),
     [] {
         EXPECT_EQ(gCrossListSet.StartNo, 9);
         EXPECT_EQ(gCrossListSet.StopNo, 7);
     }},
    {"cross stop past the steps", CMD_READ, SEL_CROSS_HEAD, 0,
     linktest::MakeFrame(CMD_READ, SEL_CROSS_HEAD, {0, 200, 0, 0, 1}),
     [] { EXPECT_EQ(gCrossListSet.StopNo, 200); }},
    {"cross step wave past the harmonic groups", CMD_READ, SEL_CROSS_ITEM, 1, CrossItem(1, 11),
     [] { EXPECT_EQ(gCrossSet[1].WaveW, 11); }},
    {"list run step past the steps", CMD_QUERY, QUERY_STATE, 0, State({STATE_LIST_RUN, 0, 0, 0, 0, 0, 100}),
     [] {
         EXPECT_EQ(gPowerState.stepNoU, 100);
         EXPECT_EQ(gPowerInfo.outputOn, 1);
     }},
    {"step run past the program", CMD_QUERY, QUERY_STATE, 0, State({STATE_STEP_RUN, 0, 0x27, 0x10}),
     [] {
         EXPECT_EQ(gPowerState.stepNoW, 10000);
         EXPECT_EQ(gPowerInfo.outputOn, 1);
     }},
    {"normal group wave past the harmonic groups", CMD_READ, SEL_NORMAL, 3,
     [] {
         // A group-3 block with only the index and the last byte set; byte 26 is WaveW.
         Bytes d(27, 0);
         d[0] = 3;
         d[26] = 11;
         return linktest::MakeFrame(CMD_READ, SEL_NORMAL, d);
     }(),
     [] { EXPECT_EQ(gNormalZJSet[3].WaveW, 11); }},
};

// Same setup as YQCodecTest, repeated because a parameterised fixture cannot derive from it here.
class YQAcceptTest : public ::testing::TestWithParam<AcceptCase> {
protected:
    void SetUp() override { UseModel(POWER_MODEL_YQ); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(YQAcceptTest, StoredAsReported)
{
    const AcceptCase& c = GetParam();
    // Rx must accept the reply before the row's own checks run; ASSERT stops the test otherwise.
    ASSERT_EQ(Rx(c.kind, c.selector, c.param, c.reply), 1);
    c.expect();
}

INSTANTIATE_TEST_SUITE_P(Replies, YQAcceptTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& test) { return TestName(test.param.name); });

}  // namespace
