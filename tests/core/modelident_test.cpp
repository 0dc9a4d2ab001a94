/*
 * Checks that a model-query reply is decoded into a model code, a rating and a printable name, and
 * that a framing fault rejects it. ModelReply builds a 24-byte frame with the model string as its
 * first data bytes. The fixture's Rx copies only the bytes said to have arrived and passes them to
 * ModelQueryRx with sentinel outputs, so a rejection must leave those untouched. A success must
 * make exactly one UpdataOCPMax call on the recorded display, and it brings the normal group into
 * the new family's range.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "common/Records.h"
#include "link/ModelQuery.h"
#include "tests/core/LinkTestSupport.h"

using linktest::Bytes;
using namespace std::string_view_literals;

namespace {

// A 24-byte model-query reply around an 11-character model string.
Bytes ModelReply(std::string_view model, int address = 1)
{
    // Padded with 'x' to the 16 data bytes the frame carries.
    Bytes data(model.begin(), model.end());
    data.resize(16, 'x');  // bytes 17..21 are not examined
    return linktest::MakeFrame(CMD_QUERY, QUERY_MODEL, data, address);
}

class ModelIdentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.SoftwareAddress = 1;
        linktest::InstallDisplayRecorder();
    }
    void TearDown() override { gDisplay = DisplayOps{}; }

    // A received count below the frame size simulates a partial reply; the copy keeps the parser
    // from seeing bytes that did not arrive.
    int Rx(const Bytes& reply, int received = -1)
    {
        const int n = received < 0 ? static_cast<int>(reply.size()) : received;
        Bytes arrived(reply.begin(), reply.begin() + n);
        return ModelQueryRx(arrived.data(), n, name, &model, &rating);
    }

    // Sentinels: a rejected reply must leave all three as they are.
    char name[MODEL_STRING_LEN + 1] = "unchanged";
    int32_t model = -1;
    int32_t rating = -1;
};

struct IdentCase {
    std::string_view modelString;
    int32_t model;  // 0: not identified
    int32_t rating;
    const char* name = nullptr;  // as stored, where it differs from the model string
};

// Every row of the identification table, then the near misses around them.
const IdentCase kIdentCases[] = {
    {"WZQZ005T-xx", POWER_MODEL_QZK, 5},
    {"WZQZ010S-xx", POWER_MODEL_QZY, 10},
    {"WZXV1505B-x", POWER_MODEL_XVH, 1505},
    {"WZXV300B-xx", POWER_MODEL_XVH, 300},
    {"WZXV030A-xx", POWER_MODEL_XVW, 30},
    {"WZZJ1500B-x", POWER_MODEL_ZJH, 1500},
    {"WZZJ150B-xx", POWER_MODEL_ZJH, 150},
    {"WZZJ100A-xx", POWER_MODEL_ZJW, 100},
    {"WZYQ060T-xx", POWER_MODEL_YQ, 60},
    {"WZJX045Z-xx", POWER_MODEL_JX, 45},
    {"WZJX0453B-x", POWER_MODEL_JX, 45},
    {"WZJX045AA-x", POWER_MODEL_JX, 45},
    {"WZZJ100C-xx", 0, 0},  // a variant letter other than A or B
    {"WZZJ100AB-x", 0, 0},  // "B" at byte 14 needs a digit at byte 13
    {"WZZJ1000-xx", 0, 0},  // a fourth digit without the "B"
    {"WZQZ0050B-x", 0, 0},  // QZ has no four-digit ratings
    {"WZQZ005TB-x", 0, 0},
    {"WZQZ005A-xx", 0, 0},
    {"WZXV030T-xx", 0, 0},
    {"WZYQ060A-xx", 0, 0},
    {"WZYQ0600B-x", 0, 0},
    {"WZJX04AT-xx", 0, 0},  // rating digits must be digits
    {"WZZJ1:0A-xx", 0, 0},
    {"WZZJ/00A-xx", 0, 0},
    {"WYZJ100A-xx", 0, 0},  // maker's initials
    {"XZZJ100A-xx", 0, 0},
    {"WZZK100A-xx", 0, 0},  // unknown series
    {"WZzj100A-xx", 0, 0},
    {"WZJX045AB-x", 0, 0},  // JX too: byte 13 a digit when byte 14 is "B"
    // Bytes the identification does not judge may be anything; the name ends at its first NUL and
    // shows every other byte outside printable ASCII as "?".
    {"WZZJ100A \"~", POWER_MODEL_ZJW, 100},
    {"WZZJ100A,-,", POWER_MODEL_ZJW, 100},
    {"WZZJ100A,\r\n", POWER_MODEL_ZJW, 100, "WZZJ100A,??"},
    {"WZZJ100A-x\t", POWER_MODEL_ZJW, 100, "WZZJ100A-x?"},
    {"WZZJ100A-x\x7f", POWER_MODEL_ZJW, 100, "WZZJ100A-x?"},
    {"WZZJ100A-\xc3\xa9", POWER_MODEL_ZJW, 100, "WZZJ100A-??"},
    {"WZZJ100A-\xff\0"sv, POWER_MODEL_ZJW, 100, "WZZJ100A-?"},
    {"WZZJ100A-\0\xff"sv, POWER_MODEL_ZJW, 100, "WZZJ100A-"},
    {"WZZJ100A\0\xff\xff"sv, POWER_MODEL_ZJW, 100, "WZZJ100A"},
    {"WZZJ100A\xff\0\0"sv, POWER_MODEL_ZJW, 100, "WZZJ100A?"},
    {"WZJX045\x1b-xx", POWER_MODEL_JX, 45, "WZJX045?-xx"},
    {"WZJX045\0-xx"sv, POWER_MODEL_JX, 45, "WZJX045"},
    {"WZJX045\xff\xff\xff\xff", POWER_MODEL_JX, 45, "WZJX045????"},
    // Such bytes where the identification looks are judged as any other.
    {"WZZJ100\0-xx"sv, 0, 0},
    {"WZZJ100\xff-xx", 0, 0},
    {"WZZJ1500\0xx"sv, 0, 0},  // a fourth digit without the "B"
    {"WZZJ10\xff"
     "A-xx",
     0, 0},
    {"WZ\0J100A-xx"sv, 0, 0},
};

class IdentTableTest : public ModelIdentTest, public ::testing::WithParamInterface<IdentCase> { };

// As the cases show, bytes 0..1 must be "WZ" and 2..3 name the series, followed by three rating
// digits. A letter after them picks the variant, or a fourth digit followed by "B" gives a
// four-digit rating, as ZJ 1500B gives ZJH 1500.
TEST_P(IdentTableTest, IdentifiesModelAndRating)
{
    const IdentCase& c = GetParam();
    const int ok = Rx(ModelReply(c.modelString));
    if (c.model == 0) {
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(model, -1);
        EXPECT_EQ(rating, -1);
        EXPECT_STREQ(name, "unchanged");
        EXPECT_TRUE(linktest::DisplayLog().empty());
        return;
    }
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(model, c.model);
    EXPECT_EQ(rating, c.rating);
    EXPECT_STREQ(name, c.name ? c.name : std::string(c.modelString).c_str());
    // The display log must hold that one call with the decoded rating and model, and nothing else.
    EXPECT_EQ(linktest::DisplayLog(),
              std::vector<std::string>{"UpdataOCPMax(" + std::to_string(c.rating) + "," +
                                       std::to_string(c.model) + ")"});
}

// With no name generator, instances are numbered in table order.
INSTANTIATE_TEST_SUITE_P(Rows, IdentTableTest, ::testing::ValuesIn(kIdentCases));

TEST_F(ModelIdentTest, OverCurrentMaximumFromRating)
{
    // tenthsOfAmp is rating * 1000 / divisor, truncated: QZK at 5 gives 5000 / 33 = 151, and ZJH
    // at 1500 gives 1500000 / 33 = 45454.
    struct {
        int32_t rating, model, tenthsOfAmp;
    } cases[] = {
        {5, POWER_MODEL_QZK, 151},
        {5, POWER_MODEL_QZY, 454},
        {1500, POWER_MODEL_ZJH, 45454},
        {100, POWER_MODEL_ZJW, 9090},
        {30, POWER_MODEL_XVW, 2727},
        {300, POWER_MODEL_XVH, 9090},
        {60, POWER_MODEL_YQ, 909},
        {45, POWER_MODEL_JX, 1363},
        {9999, POWER_MODEL_QZY, 909000},
        {10, 0, 303},
        {10, 99, 303},
    };
    // The two unknown codes, 0 and 99, divide by 33: 10000 / 33 = 303.
    for (const auto& c : cases)
        EXPECT_EQ(OcpMaxByRating(c.rating, c.model), c.tenthsOfAmp) << c.rating << " on " << c.model;
}

TEST_F(ModelIdentTest, IdentifiedModelReplacesTheChosenOne)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    // Written straight into gPowerInfo, so the identified ZJW replaces the QZK chosen before,
    // along with the rating and model string.
    ASSERT_EQ(ModelQueryRx(ModelReply("WZZJ100A-xx").data(), 24, gPowerInfo.PowerModelStr,
                           &gPowerInfo.LastPowerModel, &gPowerInfo.ratedPower),
              1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
    EXPECT_EQ(gPowerInfo.ratedPower, 100);
    EXPECT_STREQ(gPowerInfo.PowerModelStr, "WZZJ100A-xx");
}

TEST_F(ModelIdentTest, GroupInForceIsBroughtIntoTheNewFamily)
{
    gCurrentNormalGroup = 9;
    ASSERT_EQ(Rx(ModelReply("WZZJ100A-xx")), 1);
    EXPECT_EQ(gCurrentNormalGroup, 9);
    // QZ has 7 groups, so group 9 from the ZJ family lies outside and is reset to 0.
    ASSERT_EQ(Rx(ModelReply("WZQZ005T-xx")), 1);
    EXPECT_EQ(gCurrentNormalGroup, 0);
    gCurrentNormalGroup = 6;
    // Moving between two QZ models keeps group 6, which is inside both.
    ASSERT_EQ(Rx(ModelReply("WZQZ005S-xx")), 1);
    EXPECT_EQ(gCurrentNormalGroup, 6);
}

TEST_F(ModelIdentTest, FailedIdentificationLeavesGroupAlone)
{
    gCurrentNormalGroup = 9;
    // X is no QZ variant, so nothing is decoded and the group stays.
    EXPECT_EQ(Rx(ModelReply("WZQZ005X-xx")), 0);
    EXPECT_EQ(gCurrentNormalGroup, 9);
}

TEST_F(ModelIdentTest, FramingOfTheReply)
{
    const Bytes good = ModelReply("WZZJ100A-xx");
    // 5 and 23 of the 24 bytes: a reply cut short is rejected.
    EXPECT_EQ(Rx(good, 5), 0);
    EXPECT_EQ(Rx(good, 23), 0);
    // Address 2 differs from the SoftwareAddress 1 set in SetUp.
    EXPECT_EQ(Rx(ModelReply("WZZJ100A-xx", 2)), 0);

    Bytes shortLength = good;
    // Byte 2 carries the length; a length shorter than the frame or beyond the bytes received
    // rejects it.
    shortLength[2] = 3;
    EXPECT_EQ(Rx(shortLength), 0);
    Bytes longLength = good;
    longLength[2] = 200;
    EXPECT_EQ(Rx(longLength), 0);

    Bytes badSum = good;
    // Byte 22 carries the checksum.
    badSum[22] ^= 0xFF;
    EXPECT_EQ(Rx(badSum), 0);

    Bytes wrongSelector = good;
    wrongSelector[5] = QUERY_STATE;
    // The checksum is fixed after the selector at byte 5 changes, so only the selector can reject
    // the frame.
    linktest::FixChecksum(wrongSelector);
    EXPECT_EQ(Rx(wrongSelector), 0);

    // A second frame behind the first does not spoil it.
    Bytes twoFrames = good;
    twoFrames.resize(30, 0x55);
    EXPECT_EQ(Rx(twoFrames), 1);
    EXPECT_EQ(model, POWER_MODEL_ZJW);
}

TEST_F(ModelIdentTest, FamilySizes)
{
    // The QZ models have 7 normal groups; every other model, and an unknown code, has 10.
    EXPECT_EQ(NormalGroupsByModel(POWER_MODEL_QZK), 7);
    EXPECT_EQ(NormalGroupsByModel(POWER_MODEL_QZY), 7);
    for (int32_t m = POWER_MODEL_XVW; m <= POWER_MODEL_JX; ++m)
        EXPECT_EQ(NormalGroupsByModel(m), 10);
    EXPECT_EQ(NormalGroupsByModel(0), 10);
}

}  // namespace
