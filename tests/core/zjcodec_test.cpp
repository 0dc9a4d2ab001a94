/*
 * Drives ZJCommTx and ZJCommRx, the codec the ZJW and ZJH share. Tx fills a buffer with a frame:
 * 0x7B, a zero length high byte, the length, address 1, kind and selector, the payload, a checksum
 * and 0x7D. It also sets gCommInfo.replyLength. Most read replies are the encoder's own write
 * frames with the kind byte rewritten, so decoding is checked against encoding. Rx checks a reply
 * against the kind, selector and index asked for, then fills the global records and calls display
 * operations, which the linktest recorder logs in order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/Records.h"
#include "link/CodecByModel.h"
#include "link/WireCodec.h"
#include "link/ZJCodec.h"
#include "tests/core/LinkTestSupport.h"

using linktest::Bytes;
using linktest::DisplayLog;
using Log = std::vector<std::string>;

namespace {

// The buffer is pre-filled with this byte, so the tests can see exactly which bytes the encoder
// wrote.
constexpr uint8_t UNTOUCHED = 0xEE;

class ZJCodecTest : public ::testing::Test {
protected:
    // Every test starts from reset records with address 1, which frame byte 3 must match, and with
    // LastPowerModel set to ZJW, which decides the system block's compensation bytes. The recorder
    // lets DisplayLog list the display calls.
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.SoftwareAddress = 1;
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        linktest::InstallDisplayRecorder();
    }
    void TearDown() override { gDisplay = DisplayOps{}; }

    // Copies only the bytes ZJCommTx reports, so a refused request with length 0 gives an empty
    // vector.
    static Bytes Tx(int32_t kind, int32_t selector, uint32_t param)
    {
        uint8_t buff[FRAME_BUFF_SIZE];
        std::memset(buff, UNTOUCHED, sizeof buff);
        const int32_t length = ZJCommTx(kind, selector, param, buff);
        return Bytes(buff, buff + length);
    }

    // The instrument answers a read with the same block a write carries.
    static Bytes AsReadReply(Bytes frame)
    {
        frame[4] = CMD_READ;
        linktest::FixChecksum(frame);
        return frame;
    }

    // The reply is copied because ZJCommRx takes a non-const pointer while callers hold const
    // frames.
    static int32_t Rx(int32_t kind, int32_t selector, uint32_t param, const Bytes& reply)
    {
        Bytes arrived = reply;
        return ZJCommRx(kind, selector, param, arrived.data(), static_cast<int32_t>(arrived.size()));
    }
};

// ---- Encoder: what it builds, and what it refuses ----

struct EncodeCase {
    // frameLength is what ZJCommTx returns, and replyLength is what it leaves in
    // gCommInfo.replyLength.
    int32_t kind, selector;
    uint32_t param;
    int32_t frameLength, replyLength;
};

// A 9-byte frame is a request with one index byte, and a 9-byte reply is an acknowledgement. Other
// sizes follow from the blocks plus 8 bytes of framing. The 27-byte normal group makes a 35-byte
// write and read reply, and the 29-byte state a 37-byte reply. A whole harmonic group, an index
// plus 39 four-byte entries, makes 165.
const EncodeCase kEncodeCases[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 8, 9},   {CMD_READ, SEL_NORMAL, 9, 9, 35},
    {CMD_READ, SEL_STEP, 0, 8, 60},           {CMD_READ, SEL_LIST_HEAD, 0, 8, 20},
    {CMD_READ, SEL_RAMP_HEAD, 0, 8, 20},      {CMD_READ, SEL_LIST_ITEM, 99, 9, 36},
    {CMD_READ, SEL_RAMP_ITEM, 99, 9, 48},     {CMD_READ, SEL_SYSTEM, 0, 8, 15},
    {CMD_READ, SEL_THD, 9, 9, 165},           {CMD_READ, SEL_THD_LOW, 9, 9, 89},
    {CMD_READ, SEL_THD_HIGH, 9, 9, 85},       {CMD_WRITE, SEL_CURRENT_GROUP, 9, 9, 9},
    {CMD_WRITE, SEL_MODE_STEP, 0, 8, 9},      {CMD_WRITE, SEL_MODE_LIST, 0, 8, 9},
    {CMD_WRITE, SEL_MODE_RAMP, 0, 8, 9},      {CMD_WRITE, SEL_NORMAL, 9, 35, 9},
    {CMD_WRITE, SEL_STEP, 0, 60, 9},          {CMD_WRITE, SEL_LIST_HEAD, 0, 20, 9},
    {CMD_WRITE, SEL_RAMP_HEAD, 0, 20, 9},     {CMD_WRITE, SEL_LIST_ITEM, 99, 36, 9},
    {CMD_WRITE, SEL_RAMP_ITEM, 99, 48, 9},    {CMD_WRITE, SEL_SYSTEM, 0, 15, 9},
    {CMD_WRITE, SEL_THD, 9, 165, 9},          {CMD_WRITE, SEL_THD_LOW, 9, 89, 9},
    {CMD_WRITE, SEL_THD_HIGH, 9, 85, 9},      {CMD_WRITE, SEL_ONLINE, 9, 24, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 8, 9},        {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 8, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 8, 9},         {CMD_QUERY, QUERY_STATE, 0, 8, 37},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0, 8, 63}, {CMD_QUERY, QUERY_RESERVED, 0, 8, 24},
};

// replyLength is zeroed first, so the expected value has to come from this call. Re-summing an
// untouched frame must leave it equal, which confirms its checksum. For 9-byte frames, byte 6 must
// carry the param.
TEST_F(ZJCodecTest, BuildsEveryRequestOfTheFamily)
{
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << "/" << c.selector);
        gCommInfo.replyLength = 0;
        const Bytes f = Tx(c.kind, c.selector, c.param);
        ASSERT_EQ(static_cast<int32_t>(f.size()), c.frameLength);
        EXPECT_EQ(gCommInfo.replyLength, c.replyLength);
        EXPECT_EQ(f[0], 0x7B);
        EXPECT_EQ(f[1], 0);
        EXPECT_EQ(f[2], c.frameLength);
        EXPECT_EQ(f[3], 1);
        EXPECT_EQ(f[4], c.kind);
        EXPECT_EQ(f[5], c.selector);
        Bytes resummed = f;
        linktest::FixChecksum(resummed);
        EXPECT_EQ(resummed, f);
        EXPECT_EQ(f.back(), 0x7D);
        if (c.frameLength == 9) {
            EXPECT_EQ(f[6], c.param);
        }
    }
}

// replyLength is preset to 1234 and the buffer to the marker, so a refused call can be seen to
// write neither. Besides other families' selectors and unknown kinds, indices one past the records
// are refused: groups and harmonic groups from 10, list and ramp steps from 100, and 0xFFFFFFFF.
TEST_F(ZJCodecTest, RefusesWhatTheFamilyDoesNotBuild)
{
    const struct {
        int32_t kind, selector;
        uint32_t param;
    } refused[] = {
        {CMD_READ, SEL_CROSS_HEAD, 0},
        {CMD_WRITE, SEL_CROSS_HEAD, 0},
        {CMD_READ, SEL_CROSS_ITEM, 0},
        {CMD_WRITE, SEL_CROSS_ITEM, 0},
        {CMD_WRITE, SEL_MODE_CROSS, 0},
        {CMD_OUTPUT, OUTPUT_DC_ON, 0},
        {CMD_OUTPUT, OUTPUT_DC_OFF, 0},
        {CMD_QUERY, QUERY_DC_STATE, 0},
        {CMD_QUERY, QUERY_DC_MEASURE, 0},
        {CMD_QUERY, QUERY_MEASURE_BASIC, 0},
        {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0},
        {CMD_QUERY, QUERY_MODEL, 0},
        {CMD_READ, SEL_MODE_STEP, 0},
        {CMD_READ, SEL_ONLINE, 0},
        {0x77, SEL_NORMAL, 0},
        {0, 0, 0},
        // Indices past the records.
        {CMD_READ, SEL_NORMAL, 10},
        {CMD_WRITE, SEL_NORMAL, 10},
        {CMD_WRITE, SEL_CURRENT_GROUP, 10},
        {CMD_WRITE, SEL_ONLINE, 10},
        {CMD_READ, SEL_LIST_ITEM, 100},
        {CMD_WRITE, SEL_LIST_ITEM, 100},
        {CMD_READ, SEL_RAMP_ITEM, 100},
        {CMD_WRITE, SEL_RAMP_ITEM, 100},
        {CMD_READ, SEL_THD, 10},
        {CMD_WRITE, SEL_THD_LOW, 10},
        {CMD_WRITE, SEL_THD_HIGH, 10},
        {CMD_WRITE, SEL_NORMAL, 0xFFFFFFFFu},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << std::hex << r.kind << "/" << r.selector << "/" << r.param);
        gCommInfo.replyLength = 1234;
        uint8_t buff[FRAME_BUFF_SIZE];
        std::memset(buff, UNTOUCHED, sizeof buff);
        EXPECT_EQ(ZJCommTx(r.kind, r.selector, r.param, buff), 0);
        EXPECT_EQ(gCommInfo.replyLength, 1234);
        for (uint8_t b : buff)
            ASSERT_EQ(b, UNTOUCHED);
    }
}

// Only ZJW and ZJH map to the ZJ pair; the unknown models 0 and 99 must not map to it either.
TEST_F(ZJCodecTest, DispatchServesZJModelsOnly)
{
    for (int32_t m : {POWER_MODEL_ZJW, POWER_MODEL_ZJH}) {
        EXPECT_EQ(CodecByModel(m).tx, &ZJCommTx);
        EXPECT_EQ(CodecByModel(m).rx, &ZJCommRx);
    }
    for (int32_t m : {0, POWER_MODEL_QZK, POWER_MODEL_XVW, POWER_MODEL_YQ, POWER_MODEL_JX, 99})
        EXPECT_NE(CodecByModel(m).tx, &ZJCommTx) << m;
}

// ---- Blocks by hand ----

TEST_F(ZJCodecTest, NormalGroupBlockBytes)
{
    // Positional fields follow declaration order: OutMode, OutChannel 5, the three voltages,
    // VolLine, VolLevel, frequencies, RiseTime, three angles and three waves. Unlike the YQ, the
    // channel byte after the index and mode carries OutChannel, 5, and VolLine 3810 is not sent.
    // The payload slice drops the 6 header bytes and the checksum and tail.
    NormalZJSet& g = gNormalZJSet[4];
    g = {OUT_MODE_FREE_ANGLE,
         5,
         2200,
         1100,
         3000,
         3810,
         2,
         5000,
         6000,
         24000,
         999,
         1200,
         1150,
         2350,
         1,
         2,
         10};
    const Bytes f = Tx(CMD_WRITE, SEL_NORMAL, 4);
    const Bytes payload(f.begin() + 6, f.end() - 2);
    EXPECT_EQ(payload, (Bytes{4,    16,   5, 0x03, 0xE7, 0x04, 0xB0, 0x04, 0x7E, 0x09, 0x2E, 2,    0x08, 0x98,
                              0x13, 0x88, 1, 0x04, 0x4C, 0x17, 0x70, 2,    0x0B, 0xB8, 0x5D, 0xC0, 10}));
}

// The two replies come from one group and differ only in mode. After zeroing, OutChannel is set to
// the marker 7. The common-mode reply leaves it at 7, and the separate-mode reply replaces it with
// 3. VolLine is derived on reading as 2200 * 1732 / 1000 = 3810. Group reads log no display call.
TEST_F(ZJCodecTest, NormalGroupReadTakesChannelOnlyInSeparateMode)
{
    gNormalZJSet[2] = {
        OUT_MODE_SEPARATE, 3, 2200, 2300, 2400, 0, 2, 5000, 5100, 5200, 10, 1200, 1200, 2400, 0, 1, 2};
    const Bytes separate = AsReadReply(Tx(CMD_WRITE, SEL_NORMAL, 2));
    gNormalZJSet[2].OutMode = OUT_MODE_COMMON;
    const Bytes common = AsReadReply(Tx(CMD_WRITE, SEL_NORMAL, 2));

    std::memset(&gNormalZJSet[2], 0, sizeof(NormalZJSet));
    gNormalZJSet[2].OutChannel = 7;
    ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, 2, common), 1);
    EXPECT_EQ(gNormalZJSet[2].OutChannel, 7);
    EXPECT_EQ(gNormalZJSet[2].VolLine, 3810);
    ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, 2, separate), 1);
    EXPECT_EQ(gNormalZJSet[2].OutChannel, 3);
    EXPECT_EQ(gNormalZJSet[2].VolW, 2400);
    EXPECT_EQ(gNormalZJSet[2].WaveW, 2);
    EXPECT_TRUE(DisplayLog().empty());
}

// The on-line block has no index byte even though group 7 is asked for, and it has no mode or
// angles. It holds five bytes per phase (voltage, frequency, wave), then OutChannel 6 as the
// sixteenth byte, the one the YQ leaves out.
TEST_F(ZJCodecTest, OnlineBlockBytes)
{
    gNormalZJSet[7] = {OUT_MODE_SEPARATE, 6, 2200, 1100, 3000, 0, 2, 5000, 6000, 24000, 0, 0, 0, 0, 1, 2, 10};
    const Bytes f = Tx(CMD_WRITE, SEL_ONLINE, 7);
    EXPECT_EQ(Bytes(f.begin() + 6, f.end() - 2),
              (Bytes{0x08, 0x98, 0x13, 0x88, 1, 0x04, 0x4C, 0x17, 0x70, 2, 0x0B, 0xB8, 0x5D, 0xC0, 10, 6}));
}

// The ZJW sends UCompensation 4321 as 0x10,0xE1 between OCP_Define's 0x04,0xD2 and the language
// and key-sound bytes. The ZJH sends zeros in that place.
TEST_F(ZJCodecTest, SystemBlockCarriesCompensationOnlyForZJW)
{
    gSystemSet = {.UDisMode = U_DIS_MODE_LINE,
                  .UCompensation = 4321,
                  .instrumentLanguage = LANGUAGE_ENGLISH,
                  .StartRise = 0,
                  .IfKeySound = 1,
                  .OCP_Define = 1234};
    Bytes f = Tx(CMD_WRITE, SEL_SYSTEM, 0);
    EXPECT_EQ(Bytes(f.begin() + 6, f.end() - 2), (Bytes{1, 0x04, 0xD2, 0x10, 0xE1, 1, 1}));

    gPowerInfo.LastPowerModel = POWER_MODEL_ZJH;
    f = Tx(CMD_WRITE, SEL_SYSTEM, 0);
    EXPECT_EQ(Bytes(f.begin() + 6, f.end() - 2), (Bytes{1, 0x04, 0xD2, 0, 0, 1, 1}));

    // On reading, ZJH leaves the compensation alone whatever the bytes say.
    f[9] = 0x12;
    f[10] = 0x34;
    gSystemSet = SystemSet{};
    gSystemSet.UCompensation = 77;
    // Read as ZJH, every other field comes from the reply, but the compensation keeps its preset
    // 77.
    ASSERT_EQ(Rx(CMD_READ, SEL_SYSTEM, 0, AsReadReply(f)), 1);
    EXPECT_EQ(gSystemSet.UCompensation, 77);
    EXPECT_EQ(gSystemSet.OCP_Define, 1234);
    EXPECT_EQ(gSystemSet.UDisMode, 1);
    EXPECT_EQ(gSystemSet.instrumentLanguage, 1);
    EXPECT_EQ(gSystemSet.IfKeySound, 1);

    // The same reply read as ZJW stores 0x1234.
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    ASSERT_EQ(Rx(CMD_READ, SEL_SYSTEM, 0, AsReadReply(f)), 1);
    EXPECT_EQ(gSystemSet.UCompensation, 0x1234);
}

// Signed steps put a 0x80 sign bit in the high byte over the magnitude: -100 is 0x80,0x64, -300 is
// 0x81,0x2C, and +300 is 0x01,0x2C. Reading back restores the signs, and VolLineStep is derived as
// -100 * 1732 / 1000 = -173.2, truncated toward zero to -173.
TEST_F(ZJCodecTest, StepSignedStepsTravelAsSignAndMagnitude)
{
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    gStepSet.VolStepU = -100;
    gStepSet.FreqStepU = -300;
    gStepSet.VolStepW = 300;
    const Bytes f = Tx(CMD_WRITE, SEL_STEP, 0);
    EXPECT_EQ(f[15], 0x80);
    EXPECT_EQ(f[16], 0x64);
    EXPECT_EQ(f[19], 0x81);
    EXPECT_EQ(f[20], 0x2C);
    EXPECT_EQ(f[45], 0x01);
    EXPECT_EQ(f[46], 0x2C);

    gStepSet = StepSet{};
    ASSERT_EQ(Rx(CMD_READ, SEL_STEP, 0, AsReadReply(f)), 1);
    EXPECT_EQ(gStepSet.VolStepU, -100);
    EXPECT_EQ(gStepSet.FreqStepU, -300);
    EXPECT_EQ(gStepSet.VolStepW, 300);
    EXPECT_EQ(gStepSet.VolLineStep, -173);
}

// Every phase gets different values, so each expected block shows which phase it came from.
void FillStepPhases()
{
    gStepSet.VolStartU = 1000, gStepSet.VolStartV = 1100, gStepSet.VolStartW = 1200;
    gStepSet.VolStepU = 10, gStepSet.VolStepV = -11, gStepSet.VolStepW = 12;
    gStepSet.FreqStartU = 5000, gStepSet.FreqStartV = 5100, gStepSet.FreqStartW = 5200;
    gStepSet.FreqStepU = 20, gStepSet.FreqStepV = 21, gStepSet.FreqStepW = -22;
    gStepSet.StepCntU = 3, gStepSet.StepCntV = 4, gStepSet.StepCntW = 5;
    gStepSet.StepTimeHU = 1, gStepSet.StepTimeHV = 2, gStepSet.StepTimeHW = 3;
    gStepSet.StepTimeMU = 4, gStepSet.StepTimeMV = 5, gStepSet.StepTimeMW = 6;
    gStepSet.StepTimeS2PU = 100, gStepSet.StepTimeS2PV = 200, gStepSet.StepTimeS2PW = 300;
    gStepSet.WaveU = 1, gStepSet.WaveV = 2, gStepSet.WaveW = 3;
}

// Phase blocks are 15 bytes each from offset 13: voltage, voltage step, frequency, frequency step,
// count, hours, minutes, a two-byte time and the wave. In free-angle mode, V keeps its own voltage
// 1100, its step -11 (0x80, 11) and its wave 2. Its bytes 4 to 13 are copies of U's, so
// frequencies, counts and times go out as U's.
TEST_F(ZJCodecTest, StepFreeAngleSendsOwnVoltagesAndWavesWithPhaseUTimes)
{
    FillStepPhases();
    gStepSet.OutMode = OUT_MODE_FREE_ANGLE;
    const Bytes f = Tx(CMD_WRITE, SEL_STEP, 0);
    const Bytes u(f.begin() + 13, f.begin() + 28);
    const Bytes v(f.begin() + 28, f.begin() + 43);
    EXPECT_EQ(
        v, (Bytes{0x04, 0x4C, 0x80, 11, u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], 2}));
    EXPECT_EQ(u, (Bytes{0x03, 0xE8, 0, 10, 0x13, 0x88, 0, 20, 0, 3, 1, 4, 0, 100, 1}));
}

// In mode 0 the V and W blocks are byte-for-byte copies of U's.
TEST_F(ZJCodecTest, StepCommonModeRepeatsPhaseU)
{
    FillStepPhases();
    gStepSet.OutMode = OUT_MODE_COMMON;
    const Bytes f = Tx(CMD_WRITE, SEL_STEP, 0);
    const Bytes u(f.begin() + 13, f.begin() + 28);
    EXPECT_EQ(Bytes(f.begin() + 28, f.begin() + 43), u);
    EXPECT_EQ(Bytes(f.begin() + 43, f.begin() + 58), u);
}

// A step read resets gRefreshProWaveDelay to 0 and loads the panel. The graph is redrawn only
// while the step page is current; on the list page the panel load is the only call.
TEST_F(ZJCodecTest, StepReadShowsThePageAndRedrawsWhenOpen)
{
    FillStepPhases();
    gStepSet.OutMode = OUT_MODE_SEPARATE;
    const Bytes reply = AsReadReply(Tx(CMD_WRITE, SEL_STEP, 0));
    gRefreshProWaveDelay = 15;
    gCurrentPage = PAGE_STEP;
    gStepSetDisMode = DIS_MODE_V;
    ASSERT_EQ(Rx(CMD_READ, SEL_STEP, 0, reply), 1);
    EXPECT_EQ(gRefreshProWaveDelay, 0);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromStepVarToPanel", "RefreshStepSetGraph(1,1,3)"}));

    DisplayLog().clear();
    gCurrentPage = PAGE_LIST;
    ASSERT_EQ(Rx(CMD_READ, SEL_STEP, 0, reply), 1);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromStepVarToPanel"}));
}

// Phase p of list step n gets voltage 2000+p, frequency 5000+p, times p, 10+p and 1500+p, and wave
// 3+p.
void FillListStep(int n)
{
    for (int p = 0; p < 3; ++p)
        gListListSet[n].phase[p] = {0, 2000 + p, 0, 5000 + p, p, 10 + p, 1500 + p, 3 + p};
}

// The index 42 is byte 6. Each phase block is 9 bytes: voltage 0x07D0, frequency 0x1388, hours 0,
// minutes 10, the two-byte time 0x05DC (1500) and wave 3. In mode 0 all three blocks are U's.
TEST_F(ZJCodecTest, ListStepCommonModeIsThreeCopiesOfPhaseU)
{
    FillListStep(42);
    gListSet.OutMode = OUT_MODE_COMMON;
    const Bytes f = Tx(CMD_WRITE, SEL_LIST_ITEM, 42);
    EXPECT_EQ(f[6], 42);
    const Bytes u = {0x07, 0xD0, 0x13, 0x88, 0, 10, 0x05, 0xDC, 3};
    EXPECT_EQ(Bytes(f.begin() + 7, f.begin() + 16), u);
    EXPECT_EQ(Bytes(f.begin() + 16, f.begin() + 25), u);
    EXPECT_EQ(Bytes(f.begin() + 25, f.begin() + 34), u);
}

// W's block keeps its own voltage 2002 and wave 5, but carries U's frequency 5000 and U's times.
TEST_F(ZJCodecTest, ListStepFreeAngleOwnVoltageAndWave)
{
    FillListStep(0);
    gListSet.OutMode = OUT_MODE_FREE_ANGLE;
    const Bytes f = Tx(CMD_WRITE, SEL_LIST_ITEM, 0);
    EXPECT_EQ(Bytes(f.begin() + 25, f.begin() + 34), (Bytes{0x07, 0xD2, 0x13, 0x88, 0, 10, 0x05, 0xDC, 5}));
}

// Ramp phase blocks are 13 bytes from offset 7, so V's block starts at 20. It carries V's own
// start and stop voltages, 1001 and 2001, and V's wave 5, but U's frequencies 4500 and 6500 and
// U's times 0, 20 and 100.
TEST_F(ZJCodecTest, RampStepFreeAngleOwnVoltagesAndWave)
{
    for (int p = 0; p < 3; ++p)
        gRampRampSet[7].phase[p] = {0,        1000 + p, 2000 + p, 0,       0,    4500 + p,
                                    6500 + p, p,        20 + p,   100 + p, 4 + p};
    gRampSet.OutMode = OUT_MODE_FREE_ANGLE;
    const Bytes f = Tx(CMD_WRITE, SEL_RAMP_ITEM, 7);
    EXPECT_EQ(f[6], 7);
    EXPECT_EQ(Bytes(f.begin() + 20, f.begin() + 33),
              (Bytes{0x03, 0xE9, 0x07, 0xD1, 0x11, 0x94, 0x19, 0x64, 0, 20, 0, 100, 5}));
}

// The head holds the start and stop step, a three-byte cycle count, the mode (separate is 1) and
// three two-byte angles; curNo is not sent. The same bytes under SEL_RAMP_HEAD load gRampSet
// instead, leaving its curNo at 0 and gListSet's at 55, with no display call.
TEST_F(ZJCodecTest, ProgramHeadBytes)
{
    gListSet = {.StartNo = 3,
                .StopNo = 97,
                .CircleDegree = 0x012345,
                .OutMode = OUT_MODE_SEPARATE,
                .AngleUV = 1200,
                .AngleVW = 1200,
                .AngleUW = 2400,
                .curNo = 55};
    const Bytes f = Tx(CMD_WRITE, SEL_LIST_HEAD, 0);
    EXPECT_EQ(Bytes(f.begin() + 6, f.end() - 2),
              (Bytes{3, 97, 0x01, 0x23, 0x45, 1, 0x04, 0xB0, 0x04, 0xB0, 0x09, 0x60}));
    gRampSet = ListSet{};
    Bytes rampReply = f;
    rampReply[5] = SEL_RAMP_HEAD;
    ASSERT_EQ(Rx(CMD_READ, SEL_RAMP_HEAD, 0, AsReadReply(rampReply)), 1);
    EXPECT_EQ(gRampSet.StopNo, 97);
    EXPECT_EQ(gRampSet.CircleDegree, 0x012345);
    EXPECT_EQ(gRampSet.curNo, 0);
    EXPECT_EQ(gListSet.curNo, 55);
    EXPECT_TRUE(DisplayLog().empty());
}

// Each entry i is Percent then Angle, two bytes each, starting from i = 1 at offset 7. The whole
// group holds 1 to 39, first 101 and 3001 and last 139 and 3039 at offset 159. The low half holds
// 1 to 20, ending at offset 83, and the high half holds 21 to 39, again from offset 7. Percent[0]
// has no entry.
TEST_F(ZJCodecTest, THDHalvesPositionsAndFilling)
{
    for (int i = 0; i < THD_HARMONICS; ++i) {
        gTHDSet[3].Percent[i] = 100 + i;
        gTHDSet[3].Angle[i] = 3000 + i;
    }
    const Bytes whole = Tx(CMD_WRITE, SEL_THD, 3);
    EXPECT_EQ(Bytes(whole.begin() + 7, whole.begin() + 11), (Bytes{0, 101, 0x0B, 0xB9}));
    EXPECT_EQ(Bytes(whole.begin() + 159, whole.begin() + 163), (Bytes{0, 139, 0x0B, 0xDF}));
    const Bytes low = Tx(CMD_WRITE, SEL_THD_LOW, 3);
    EXPECT_EQ(Bytes(low.begin() + 83, low.begin() + 87), (Bytes{0, 120, 0x0B, 0xCC}));
    const Bytes high = Tx(CMD_WRITE, SEL_THD_HIGH, 3);
    EXPECT_EQ(Bytes(high.begin() + 7, high.begin() + 11), (Bytes{0, 121, 0x0B, 0xCD}));
    EXPECT_EQ(Bytes(high.begin() + 79, high.begin() + 83), (Bytes{0, 139, 0x0B, 0xDF}));

    // Reading the low half clears the group, the high half completes it; order 1 stays 0.
    const THDSet sent = gTHDSet[3];
    // Percent[0] and waveValid are preset, so the low-half read can be seen to clear the whole
    // group and mark its wave out of date.
    gTHDSet[3].Percent[0] = 1000;
    gTHDSet[3].waveValid = 1;
    ASSERT_EQ(Rx(CMD_READ, SEL_THD_LOW, 3, AsReadReply(low)), 1);
    EXPECT_EQ(gTHDSet[3].Percent[0], 0);
    EXPECT_EQ(gTHDSet[3].Percent[20], 120);
    EXPECT_EQ(gTHDSet[3].Percent[21], 0);
    EXPECT_EQ(gTHDSet[3].waveValid, 0);
    ASSERT_EQ(Rx(CMD_READ, SEL_THD_HIGH, 3, AsReadReply(high)), 1);
    for (int i = 1; i < THD_HARMONICS; ++i) {
        EXPECT_EQ(gTHDSet[3].Percent[i], sent.Percent[i]) << i;
        EXPECT_EQ(gTHDSet[3].Angle[i], sent.Angle[i]) << i;
    }
}

// A high half read on its own writes entries 21 to 39 only. Percent[0] and Percent[2] keep their
// values, but waveValid is still cleared.
TEST_F(ZJCodecTest, THDHighHalfAloneKeepsTheRestButInvalidatesTheWave)
{
    gTHDSet[5].Percent[0] = 1000;
    gTHDSet[5].Percent[2] = 77;
    gTHDSet[5].wave[10] = 123;
    gTHDSet[5].waveValid = 1;
    // The reply data is an index byte plus 19 entries of 4 bytes.
    Bytes data(1 + 19 * 4, 0);
    data[0] = 5;
    data[1] = 0;
    data[2] = 9;  // order 22
    ASSERT_EQ(Rx(CMD_READ, SEL_THD_HIGH, 5, linktest::MakeFrame(CMD_READ, SEL_THD_HIGH, data)), 1);
    EXPECT_EQ(gTHDSet[5].Percent[0], 1000);
    EXPECT_EQ(gTHDSet[5].Percent[2], 77);
    EXPECT_EQ(gTHDSet[5].Percent[21], 9);
    EXPECT_EQ(gTHDSet[5].waveValid, 0);
}

// ---- Both ways: encode from records, decode back, compare ----

class ZJRoundTripTest : public ZJCodecTest {
protected:
    // The fixed seed makes the random values, and any failure, repeat from run to run. Any draws
    // from lo to hi inclusive.
    std::mt19937 rng{20240517};
    int32_t Any(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
};

// Every group goes out and back in separate mode, the mode in which the read takes the channel.
// VolLine is set the way the read derives it, so the whole record can be compared with memcmp
// after zeroing.
TEST_F(ZJRoundTripTest, NormalGroups)
{
    for (uint32_t g = 0; g < ZJ_NORMAL_GROUPS; ++g) {
        NormalZJSet& s = gNormalZJSet[g];
        s = {OUT_MODE_SEPARATE, Any(0, 7),        Any(0, 3000),
             Any(0, 3000),      Any(0, 3000),     0,
             Any(1, 3),         Any(4500, 24000), Any(4500, 24000),
             Any(4500, 24000),  Any(0, 999),      Any(0, 3599),
             Any(0, 3599),      Any(0, 3599),     Any(0, 10),
             Any(0, 10),        Any(0, 10)};
        s.VolLine = s.VolU * 1732 / 1000;
        const NormalZJSet sent = s;
        const Bytes reply = AsReadReply(Tx(CMD_WRITE, SEL_NORMAL, g));
        std::memset(&s, 0, sizeof s);
        ASSERT_EQ(Rx(CMD_READ, SEL_NORMAL, g, reply), 1);
        EXPECT_EQ(std::memcmp(&s, &sent, sizeof s), 0) << "group " << g;
    }
}

// Steps span ±19500 to exercise the sign bit, and hours and minutes stay within one byte.
// VolLineStart and VolLineStep are set the way the read derives them from U.
TEST_F(ZJRoundTripTest, StepProgram)
{
    StepSet& s = gStepSet;
    s.OutMode = OUT_MODE_SEPARATE;
    s.AngleUV = 1200, s.AngleVW = 1100, s.AngleUW = 2300;
    int32_t* const fields[] = {&s.VolStartU,  &s.VolStartV,    &s.VolStartW,    &s.FreqStartU,
                               &s.FreqStartV, &s.FreqStartW,   &s.StepCntU,     &s.StepCntV,
                               &s.StepCntW,   &s.StepTimeS2PU, &s.StepTimeS2PV, &s.StepTimeS2PW};
    for (int32_t* f : fields)
        *f = Any(0, 9999);
    for (int32_t* f : {&s.VolStepU, &s.VolStepV, &s.VolStepW, &s.FreqStepU, &s.FreqStepV, &s.FreqStepW})
        *f = Any(-19500, 19500);
    for (int32_t* f :
         {&s.StepTimeHU, &s.StepTimeHV, &s.StepTimeHW, &s.StepTimeMU, &s.StepTimeMV, &s.StepTimeMW})
        *f = Any(0, 99);
    s.WaveU = 0, s.WaveV = 5, s.WaveW = 10;
    s.VolLineStart = s.VolStartU * 1732 / 1000;
    s.VolLineStep = s.VolStepU * 1732 / 1000;
    const StepSet sent = s;
    const Bytes reply = AsReadReply(Tx(CMD_WRITE, SEL_STEP, 0));
    s = StepSet{};
    ASSERT_EQ(Rx(CMD_READ, SEL_STEP, 0, reply), 1);
    EXPECT_EQ(std::memcmp(&s, &sent, sizeof s), 0);
}

// Indices 0, 1, 57 and 99 cover both ends of the step range. Fields are compared one by one,
// because the derived line voltages differ between phases after the read.
TEST_F(ZJRoundTripTest, ListAndRampSteps)
{
    gListSet.OutMode = OUT_MODE_SEPARATE;
    gRampSet.OutMode = OUT_MODE_SEPARATE;
    for (uint32_t n : {0u, 1u, 57u, 99u}) {
        for (ListPhase& p : gListListSet[n].phase)
            p = {0, Any(0, 3000), 0, Any(4500, 24000), Any(0, 99), Any(0, 59), Any(0, 5998), Any(0, 10)};
        for (RampPhase& p : gRampRampSet[n].phase)
            p = {0,          Any(0, 3000), Any(0, 3000), 0,         0, Any(4500, 24000), Any(4500, 24000),
                 Any(0, 99), Any(0, 59),   Any(0, 5998), Any(0, 10)};
        const ListStep listSent = gListListSet[n];
        const RampStep rampSent = gRampRampSet[n];
        const Bytes listReply = AsReadReply(Tx(CMD_WRITE, SEL_LIST_ITEM, n));
        const Bytes rampReply = AsReadReply(Tx(CMD_WRITE, SEL_RAMP_ITEM, n));
        gListListSet[n] = ListStep{};
        gRampRampSet[n] = RampStep{};
        ASSERT_EQ(Rx(CMD_READ, SEL_LIST_ITEM, n, listReply), 1);
        ASSERT_EQ(Rx(CMD_READ, SEL_RAMP_ITEM, n, rampReply), 1);
        for (int p = 0; p < 3; ++p) {
            const ListPhase& l = gListListSet[n].phase[p];
            const ListPhase& ls = listSent.phase[p];
            EXPECT_EQ(std::vector<int32_t>({l.Vol, l.Freq, l.TimeH, l.TimeM, l.TimeS2P, l.Wave}),
                      std::vector<int32_t>({ls.Vol, ls.Freq, ls.TimeH, ls.TimeM, ls.TimeS2P, ls.Wave}));
            const RampPhase& r = gRampRampSet[n].phase[p];
            const RampPhase& rs = rampSent.phase[p];
            EXPECT_EQ(std::vector<int32_t>({r.VolStart, r.VolStop, r.FreqStart, r.FreqStop, r.TimeH, r.TimeM,
                                            r.TimeS2P, r.Wave}),
                      std::vector<int32_t>({rs.VolStart, rs.VolStop, rs.FreqStart, rs.FreqStop, rs.TimeH,
                                            rs.TimeM, rs.TimeS2P, rs.Wave}));
        }
        // Only phase U's line voltages are derived; V and W keep theirs.
        EXPECT_EQ(gListListSet[n].phase[0].VolLine, listSent.phase[0].Vol * 1732 / 1000);
        // V's line voltage stays 0, as the cleared record had it.
        EXPECT_EQ(gListListSet[n].phase[1].VolLine, 0);
        EXPECT_EQ(gRampRampSet[n].phase[0].VolLineStop, rampSent.phase[0].VolStop * 1732 / 1000);
        EXPECT_EQ(gRampRampSet[n].phase[2].VolLineStart, 0);
    }
}

// Index 0 has no entry on the wire, so only 1 to 39 are randomised, and index 0 stays as reset on
// both sides of the memcmp.
TEST_F(ZJRoundTripTest, HarmonicGroups)
{
    for (uint32_t t = 0; t < THD_GROUPS; ++t) {
        for (int i = 1; i < THD_HARMONICS; ++i) {
            gTHDSet[t].Percent[i] = Any(0, 120);
            gTHDSet[t].Angle[i] = Any(0, 3599);
        }
        const THDSet sent = gTHDSet[t];
        const Bytes reply = AsReadReply(Tx(CMD_WRITE, SEL_THD, t));
        gTHDSet[t] = THDSet{};
        ASSERT_EQ(Rx(CMD_READ, SEL_THD, t, reply), 1);
        EXPECT_EQ(std::memcmp(gTHDSet[t].Percent, sent.Percent, sizeof sent.Percent), 0);
        EXPECT_EQ(std::memcmp(gTHDSet[t].Angle, sent.Angle, sizeof sent.Angle), 0);
    }
}

TEST_F(ZJCodecTest, CurrentGroupRead)
{
    // The single data byte of a nine-byte reply is the current group number.
    ASSERT_EQ(Rx(CMD_READ, SEL_CURRENT_GROUP, 0, linktest::MakeFrame(CMD_READ, SEL_CURRENT_GROUP, {9})), 1);
    EXPECT_EQ(gCurrentNormalGroup, 9);
}

TEST_F(ZJCodecTest, WriteAcknowledgementsStoreNothing)
{
    // Each write in the encode table is acknowledged with a good ack. None of them may change a
    // record or log a display call.
    for (const EncodeCase& c : kEncodeCases) {
        if (c.kind != CMD_WRITE)
            continue;
        const auto before = linktest::RecordSnapshot::Take();
        EXPECT_EQ(Rx(c.kind, c.selector, c.param, linktest::MakeAck(c.kind, c.selector)), 1) << c.selector;
        EXPECT_TRUE(before == linktest::RecordSnapshot::Take());
    }
    EXPECT_TRUE(DisplayLog().empty());
}

// ---- State, measurements and output acknowledgements ----

Bytes StateReply(std::initializer_list<uint8_t> head)
{
    // Builds a 37-byte state reply with the given head bytes and zeros after them.
    Bytes data(29, 0);
    std::copy(head.begin(), head.end(), data.begin());
    return linktest::MakeFrame(CMD_QUERY, QUERY_STATE, data);
}

// Normal run carries the run detail, then two-byte elapsed and step times for U.
// STATE_NORMAL_RUN_2 updates the detail and clears the alarm flag, but stepElapsedU keeps 0x0102
// from the first reply despite its byte of 0xFF.
TEST_F(ZJCodecTest, NormalRunState)
{
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({STATE_NORMAL_RUN, 7, 0x01, 0x02, 0x03, 0x04})), 1);
    EXPECT_EQ(gPowerState.runState, STATE_NORMAL_RUN);
    EXPECT_EQ(gPowerState.runDetail, 7);
    EXPECT_EQ(gPowerState.stepElapsedU, 0x0102);
    EXPECT_EQ(gPowerState.stepTimeU, 0x0304);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState"}));

    DisplayLog().clear();
    gPowerInfo.alarmOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({STATE_NORMAL_RUN_2, 9, 0xFF})), 1);
    EXPECT_EQ(gPowerState.runDetail, 9);
    EXPECT_EQ(gPowerState.stepElapsedU, 0x0102);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState"}));
}

// Step run has 8 bytes per phase after state and detail: a two-byte step number and three-byte
// elapsed and step times. U's step is 0x270F, 9999, and unlike the YQ each phase is stored from
// its own bytes.
TEST_F(ZJCodecTest, StepRunStateStoresEveryPhase)
{
    gStepSetDisMode = DIS_MODE_ALL;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0,
                 StateReply({STATE_STEP_RUN,
                             1,
                             0x27,
                             0x0F,
                             0x01,
                             0x02,
                             0x03,
                             0x04,
                             0x05,
                             0x06,
                             0,
                             2,
                             0,
                             0,
                             9,
                             0,
                             0,
                             8,
                             0,
                             3,
                             0,
                             0,
                             7,
                             0,
                             0,
                             6})),
              1);
    EXPECT_EQ(gPowerState.stepNoU, 9999);
    EXPECT_EQ(gPowerState.stepElapsedU, 0x010203);
    EXPECT_EQ(gPowerState.stepTimeU, 0x040506);
    EXPECT_EQ(gPowerState.stepNoV, 2);
    EXPECT_EQ(gPowerState.stepElapsedV, 9);
    EXPECT_EQ(gPowerState.stepTimeV, 8);
    EXPECT_EQ(gPowerState.stepNoW, 3);
    EXPECT_EQ(gPowerState.stepTimeW, 6);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState", "RefreshStepSetGraph(0,0,1)"}));
}

// List run puts a three-byte cycle count, 0x010002, before the 8-byte phase blocks, and U's step
// time 0x00012C is 300. Each run logs the output state, then a refresh of its program's graph with
// that page's display mode.
TEST_F(ZJCodecTest, ListAndRampRunStates)
{
    gListSetDisMode = DIS_MODE_U;
    gRampSetDisMode = DIS_MODE_WINDOW_W;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0,
                 StateReply({STATE_LIST_RUN,
                             4,
                             0x01,
                             0x00,
                             0x02,
                             0,
                             99,
                             0,
                             0,
                             50,
                             0,
                             1,
                             0x2C,
                             0,
                             98,
                             0,
                             0,
                             1,
                             0,
                             0,
                             2,
                             0,
                             97,
                             0,
                             0,
                             3,
                             0,
                             0,
                             4})),
              1);
    EXPECT_EQ(gPowerState.runCycle, 0x010002);
    EXPECT_EQ(gPowerState.stepNoU, 99);
    EXPECT_EQ(gPowerState.stepElapsedU, 50);
    EXPECT_EQ(gPowerState.stepTimeU, 300);
    EXPECT_EQ(gPowerState.stepNoV, 98);
    EXPECT_EQ(gPowerState.stepNoW, 97);
    EXPECT_EQ(gPowerState.stepTimeW, 4);
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({STATE_RAMP_RUN, 4, 0, 0, 1})), 1);
    EXPECT_EQ(gPowerState.runState, STATE_RAMP_RUN);
    EXPECT_EQ(DisplayLog(),
              (Log{"RefreshOutputState", "RefreshListSetGraph(0,0,2)", "RefreshOutputState",
                   "RefreshRampSetGraph(0,0,7)"}));
}

// An alarm state clears outputOn and sets alarmOn.
TEST_F(ZJCodecTest, AlarmState)
{
    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({STATE_ZJ_ALARM, 0x00, 0xC8})), 1);
    EXPECT_EQ(gPowerState.alarmCode, ALARM_INPUT_FAULT);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 1);
    // The polls stop with the output: its last live values leave the readouts.
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromMeasureToPanel", "RefreshOutputState"}));
}

// A state byte that is neither a run nor an alarm state, 0x55 here, is stored and handled as
// stopped: both flags are cleared. Because the output was on, the readouts and the list graph,
// with second argument 1, are refreshed. Stopping again with the output off logs only
// RefreshOutputState, and on the harmonic page no program graph is redrawn.
TEST_F(ZJCodecTest, StoppedStateRemovesTheOverlayOnlyWhenTheOutputWasOn)
{
    gCurrentPage = PAGE_LIST;
    gListSetDisMode = DIS_MODE_W;
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({0x55})), 1);
    EXPECT_EQ(gPowerState.runState, 0x55);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataZJFromMeasureToPanel", "RefreshListSetGraph(0,1,4)", "RefreshOutputState"}));

    DisplayLog().clear();
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({0x00})), 1);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState"}));

    DisplayLog().clear();
    gPowerInfo.outputOn = 1;
    gCurrentPage = PAGE_THD;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, StateReply({0x00})), 1);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromMeasureToPanel", "RefreshOutputState"}));
}

Bytes MeasureReply()
{
    // One leading byte, then 18 bytes per phase. Power and apparent power carry identical bytes,
    // so the sign handling shows.
    Bytes data(55, 0);
    for (int p = 0; p < 3; ++p) {
        uint8_t* b = data.data() + 1 + 18 * p;
        b[0] = 0x08, b[1] = static_cast<uint8_t>(0x98 + p);  // voltage
        b[3] = 15;                                           // current
        b[4] = 0x13, b[5] = 0x88;                            // frequency
        b[6] = 0x80, b[7] = 0x03, b[8] = 0xE8;               // power -1000 W
        b[9] = 0x80, b[10] = 0x03, b[11] = 0xE8;             // apparent power stays unsigned
        b[12] = 0x03, b[13] = 0xE8;                          // PF 1.000
        b[14] = 0x05, b[15] = 0xAA;                          // CF
        b[16] = 0, b[17] = 40;                               // peak current
    }
    return linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_ALL, data);
}

// Measurements are stored with the output off but not shown. MEASURE_ITEM_SPARE9 has no bytes in
// the reply and keeps its 5. Power -1000 over its resolution divisor gives -1.0, so that divisor
// is 1000.
TEST_F(ZJCodecTest, MeasurementsStoredAlwaysShownOnlyWithOutputOn)
{
    gArrMeasureOutput[MEASURE_ITEM_SPARE9][1] = 5;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_MEASURE_ALL, 0, MeasureReply()), 1);
    EXPECT_TRUE(DisplayLog().empty());
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][p], 2200 + p);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_CURR][p], 15);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_FREQ][p], 5000);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_POWER][p], -1000);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VA][p], 0x8003E8);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_PF][p], 1000);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_CF][p], 0x05AA);
        EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_IPK][p], 40);
    }
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_SPARE9][1], 5);
    EXPECT_DOUBLE_EQ(
        gArrMeasureOutput[MEASURE_ITEM_POWER][0] / double(gArrMearsureSolutionDiv[MEASURE_ITEM_POWER]), -1.0);

    gPowerInfo.outputOn = 1;
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_MEASURE_ALL, 0, MeasureReply()), 1);
    EXPECT_EQ(DisplayLog(), (Log{"DataZJFromMeasureToPanel"}));
}

// Output off zeros every measurement and the rise countdown, then loads the panel, the readouts
// and the output state, in that order.
TEST_F(ZJCodecTest, OutputOffAcknowledgement)
{
    gCurrentPage = PAGE_RAMP;
    gPowerInfo.outputOn = 1;
    gPowerInfo.riseCountdown = 5;
    for (auto& item : gArrMeasureOutput)
        for (int32_t& v : item)
            v = 321;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_OFF, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF)), 1);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    for (auto& item : gArrMeasureOutput)
        for (int32_t v : item)
            EXPECT_EQ(v, 0);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataZJFromVarToPanel(3)", "DataZJFromMeasureToPanel", "RefreshOutputState"}));
}

// Clearing the alarm stops the rise countdown as well.
TEST_F(ZJCodecTest, ClearAlarmAcknowledgement)
{
    gPowerInfo.alarmOn = 1;
    gPowerInfo.riseCountdown = 2;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_CLEAR_ALARM)), 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState"}));
}

// The countdown is RiseTime in tenths, rounded up to whole seconds: 10 gives 1, 11 gives 2 and 999
// gives 100. Zero and negative values give 0.
TEST_F(ZJCodecTest, OutputOnStartsTheSoftStartCountdown)
{
    const struct {
        int32_t riseTime, seconds;
    } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {10, 1}, {11, 2}, {999, 100}};
    gCurrentNormalGroup = 6;
    for (const auto& c : cases) {
        gNormalZJSet[6].RiseTime = c.riseTime;
        gPowerInfo.outputOn = 0;
        DisplayLog().clear();
        ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON)), 1);
        EXPECT_EQ(gPowerInfo.riseCountdown, c.seconds) << c.riseTime;
        EXPECT_EQ(gPowerInfo.outputOn, 1);
        EXPECT_EQ(DisplayLog(), (Log{"DataZJFromVarToPanel(0)", "RefreshOutputState"}));
    }
}

// With gCurrentNormalGroup past the groups, no RiseTime is read and the countdown stays 0.
TEST_F(ZJCodecTest, OutputOnWithGroupOutOfRangeHasNoCountdown)
{
    gCurrentNormalGroup = 12;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON)), 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
}

// ---- Rejections: one table; every row must leave every record and the display untouched ----

struct RejectCase {
    const char* name;
    int32_t kind, selector;
    uint32_t param;
    // A function rather than a value, so each row builds its frame when the test runs.
    Bytes (*reply)();
};

// Recomputes the checksum after a header edit, so the rejection comes from the edited field and
// not from the checksum.
Bytes Resum(Bytes f)
{
    linktest::FixChecksum(f);
    return f;
}

// A well-formed 35-byte read reply for group 3 with an all-zero block, which most rows alter.
Bytes GoodNormal3()
{
    Bytes data(27, 0);
    data[0] = 3;
    return linktest::MakeFrame(CMD_READ, SEL_NORMAL, data);
}

// The header rows break the 0x7B head, the zero length high byte, address 1, or the kind or
// selector asked for. The bad-checksum row flips a bit in byte 33, the checksum of the 35-byte
// frame, and is not re-summed, while the length-beyond row claims 36 bytes where 35 arrived. Other
// rows give a block whose index differs from or exceeds the one asked for, a high half with the
// low half's 81 bytes instead of 77, a 10-byte write ack, and replies to the reserved query or to
// selectors the family lacks.
const RejectCase kRejectCases[] = {
    {"nothing", CMD_READ, SEL_NORMAL, 3, [] { return Bytes{}; }},
    {"short", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f.resize(7);
         return f;
     }},
    {"truncated", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f.resize(34);
         return f;
     }},
    {"bad head", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[0] = 0x5B;
         return Resum(f);
     }},
    {"length high byte", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[1] = 1;
         return Resum(f);
     }},
    {"other address", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[3] = 9;
         return Resum(f);
     }},
    {"other kind", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[4] = CMD_WRITE;
         return Resum(f);
     }},
    {"other selector", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[5] = SEL_STEP;
         return Resum(f);
     }},
    {"bad checksum", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[33] ^= 0x40;
         return f;
     }},
    {"length beyond received", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[2] = 36;
         return f;
     }},
    {"ack where a block is due", CMD_READ, SEL_NORMAL, 3,
     [] { return linktest::MakeFrame(CMD_READ, SEL_NORMAL, {3}); }},
    {"other index", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[6] = 4;
         return Resum(f);
     }},
    {"index past the groups", CMD_READ, SEL_NORMAL, 10,
     [] {
         Bytes f = GoodNormal3();
         f[6] = 10;
         return Resum(f);
     }},
    {"current group past the groups", CMD_READ, SEL_CURRENT_GROUP, 0,
     [] { return linktest::MakeFrame(CMD_READ, SEL_CURRENT_GROUP, {10}); }},
    {"list step other index", CMD_READ, SEL_LIST_ITEM, 5,
     [] {
         Bytes d(28, 0);
         d[0] = 6;
         return linktest::MakeFrame(CMD_READ, SEL_LIST_ITEM, d);
     }},
    {"list step index past the steps", CMD_READ, SEL_LIST_ITEM, 100,
     [] {
         Bytes d(28, 0);
         d[0] = 100;
         return linktest::MakeFrame(CMD_READ, SEL_LIST_ITEM, d);
     }},
    {"harmonic group other index", CMD_READ, SEL_THD, 2,
     [] {
         Bytes d(157, 0);
         d[0] = 3;
         return linktest::MakeFrame(CMD_READ, SEL_THD, d);
     }},
    {"harmonic half past the groups", CMD_READ, SEL_THD_LOW, 10,
     [] {
         Bytes d(81, 0);
         d[0] = 10;
         return linktest::MakeFrame(CMD_READ, SEL_THD_LOW, d);
     }},
    {"high half as long as the low", CMD_READ, SEL_THD_HIGH, 1,
     [] {
         Bytes d(81, 0);
         d[0] = 1;
         return linktest::MakeFrame(CMD_READ, SEL_THD_HIGH, d);
     }},
    {"nine-byte reply to a group read", CMD_READ, SEL_NORMAL, 0,
     [] { return linktest::MakeFrame(CMD_READ, SEL_NORMAL, {0}); }},
    {"ack status not OK", CMD_WRITE, SEL_NORMAL, 0,
     [] { return linktest::MakeAck(CMD_WRITE, SEL_NORMAL, 1); }},
    {"output ack status not OK", CMD_OUTPUT, OUTPUT_OFF, 0,
     [] { return linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF, 0x80); }},
    {"ack to another output", CMD_OUTPUT, OUTPUT_ON, 0,
     [] { return linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF); }},
    {"ack too long", CMD_WRITE, SEL_SYSTEM, 0,
     [] {
         return linktest::MakeFrame(CMD_WRITE, SEL_SYSTEM, {0, 0});
     }},
    {"reply to the reserved query", CMD_QUERY, QUERY_RESERVED, 0,
     [] { return linktest::MakeFrame(CMD_QUERY, QUERY_RESERVED, Bytes(16, 0)); }},
    {"reply to a query the family lacks", CMD_QUERY, QUERY_DC_STATE, 0,
     [] { return linktest::MakeFrame(CMD_QUERY, QUERY_DC_STATE, {1}); }},
    {"ack to a write the family lacks", CMD_WRITE, SEL_CROSS_HEAD, 0,
     [] { return linktest::MakeAck(CMD_WRITE, SEL_CROSS_HEAD); }},
    {"state reply short by one", CMD_QUERY, QUERY_STATE, 0,
     [] {
         Bytes f = StateReply({STATE_NORMAL_RUN});
         f.erase(f.begin() + 10);
         f[2] = 36;
         return Resum(f);
     }},
    {"measurement reply short", CMD_QUERY, QUERY_MEASURE_ALL, 0,
     [] { return linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_ALL, Bytes(54, 0)); }},
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const RejectCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes ZJCodecTest's SetUp, so each row starts from reset records with the recorder installed.
class ZJRejectTest : public ZJCodecTest, public ::testing::WithParamInterface<RejectCase> { };

TEST_P(ZJRejectTest, BadReplyChangesNothing)
{
    const RejectCase& c = GetParam();
    // Non-zero state is planted first (list page, output on, group 2 and marked records), so a
    // reply wrongly taken in has something to overwrite or log.
    gCurrentPage = PAGE_LIST;
    gPowerInfo.outputOn = 1;
    gCurrentNormalGroup = 2;
    gNormalZJSet[3].VolU = 1234;
    gTHDSet[2].Percent[5] = 50;
    const auto before = linktest::RecordSnapshot::Take();
    EXPECT_EQ(Rx(c.kind, c.selector, c.param, c.reply()), 0);
    EXPECT_TRUE(before == linktest::RecordSnapshot::Take());
    EXPECT_TRUE(DisplayLog().empty());
}

// gtest names allow only letters, digits and underscores, so every other character of the row name
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Replies, ZJRejectTest, ::testing::ValuesIn(kRejectCases), [](const auto& test) {
    std::string n = test.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

// ---- Replies taken as the instrument reports them: every state reply is a good one, and waveforms,
// run ranges and step numbers beyond the records are stored for what indexes with them to bound ----

struct AcceptCase {
    const char* name;
    int32_t kind, selector;
    uint32_t param;
    Bytes (*reply)();
    void (*expect)();
};

// Byte 27 of a normal-group frame is data byte 21: after the index, mode, channel, rise, angles,
// level and U's five bytes comes V's wave. Step data byte 21 is WaveU, and ramp byte 39 is phase
// W's wave. The list row sets U, V and W step numbers to 150, and ramp frame byte 27 is the high
// byte of W's step number, giving 256.
const AcceptCase kAcceptCases[] = {
    {"normal group wave past the harmonic groups", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = GoodNormal3();
         f[27] = 11;
         return Resum(f);
     },
     [] { EXPECT_EQ(gNormalZJSet[3].WaveV, 11); }},
    {"step wave past the harmonic groups", CMD_READ, SEL_STEP, 0,
     [] {
         Bytes d(52, 0);
         d[21] = 11;
         return linktest::MakeFrame(CMD_READ, SEL_STEP, d);
     },
     [] { EXPECT_EQ(gStepSet.WaveU, 11); }},
    {"ramp step wave past the harmonic groups", CMD_READ, SEL_RAMP_ITEM, 1,
     [] {
         Bytes d(40, 0);
         d[0] = 1;
         d[39] = 200;
         return linktest::MakeFrame(CMD_READ, SEL_RAMP_ITEM, d);
     },
     [] { EXPECT_EQ(gRampRampSet[1].phase[2].Wave, 200); }},
    {"list start past the steps", CMD_READ, SEL_LIST_HEAD, 0,
     [] {
         return linktest::MakeFrame(CMD_READ, SEL_LIST_HEAD, {100, 99, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
     },
     [] {
         EXPECT_EQ(gListSet.StartNo, 100);
         EXPECT_EQ(gListSet.StopNo, 99);
     }},
    {"ramp stop past the steps", CMD_READ, SEL_RAMP_HEAD, 0,
     [] {
         return linktest::MakeFrame(CMD_READ, SEL_RAMP_HEAD, {0, 255, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
     },
     [] { EXPECT_EQ(gRampSet.StopNo, 255); }},
    {"list run at step 150", CMD_QUERY, QUERY_STATE, 0,
     [] {
         return StateReply(
             {STATE_LIST_RUN, 0, 0, 0, 1, 0, 150, 0, 0, 7, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0, 0, 0, 150});
     },
     [] {
         EXPECT_EQ(gPowerState.stepNoU, 150);
         EXPECT_EQ(gPowerState.stepElapsedU, 7);
         EXPECT_EQ(gPowerState.stepNoW, 150);
         EXPECT_EQ(gPowerInfo.outputOn, 1);
         ASSERT_EQ(DisplayLog().size(), 2u);
         EXPECT_EQ(DisplayLog()[0], "RefreshOutputState");
     }},
    {"ramp run with phase W past the steps", CMD_QUERY, QUERY_STATE, 0,
     [] {
         Bytes f = StateReply({STATE_RAMP_RUN});
         f[27] = 0x01;
         return Resum(f);
     },
     [] {
         EXPECT_EQ(gPowerState.stepNoW, 256);
         EXPECT_EQ(gPowerInfo.outputOn, 1);
     }},
    {"step run past the program", CMD_QUERY, QUERY_STATE, 0,
     [] {
         return StateReply({STATE_STEP_RUN, 0, 0x27, 0x10});
     },
     [] {
         EXPECT_EQ(gPowerState.stepNoU, 10000);
         EXPECT_EQ(gPowerInfo.outputOn, 1);
     }},
};

void PrintTo(const AcceptCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZJAcceptTest : public ZJCodecTest, public ::testing::WithParamInterface<AcceptCase> { };

TEST_P(ZJAcceptTest, StoredAsReported)
{
    const AcceptCase& c = GetParam();
    ASSERT_EQ(Rx(c.kind, c.selector, c.param, c.reply()), 1);
    c.expect();
}

INSTANTIATE_TEST_SUITE_P(Replies, ZJAcceptTest, ::testing::ValuesIn(kAcceptCases), [](const auto& test) {
    std::string n = test.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

}  // namespace
