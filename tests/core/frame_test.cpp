/*
 * Checks the frame layer: the checksum, ASCII digit parsing, building request frames, and checking
 * acknowledgements and replies. As the worked bytes show, a frame is head 0x7B, a two-byte length,
 * the address, two command bytes, any payload, a checksum and tail 0x7D. The checksum is the low
 * byte of the sum of every byte from the length up to just before it. The reply check is exercised
 * through a table of damaged frames, where each row changes one thing in a good 12-byte reply.
 */
#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/Frame.h"
#include "link/ModelQuery.h"
#include "tests/core/LinkTestSupport.h"

using linktest::Bytes;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalRecords();
        gPowerInfo.SoftwareAddress = 1;
    }
};

TEST_F(FrameTest, CheckSumAddsBytesUnsigned)
{
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0x01};
    // Bytes are added as unsigned values: 3×255 + 1 = 766. A zero or negative count gives 0.
    EXPECT_EQ(GetStringCheckSum(bytes, 4), 766);
    EXPECT_EQ(GetStringCheckSum(bytes, 0), 0);
    EXPECT_EQ(GetStringCheckSum(bytes, -3), 0);
}

TEST_F(FrameTest, AsciiDigitsToInt)
{
    // Exactly the given number of digits is read, so "010" gives 10 and a count of 0 gives 0.
    EXPECT_EQ(GetASCIIToInt("010", 3), 10);
    EXPECT_EQ(GetASCIIToInt("1500", 4), 1500);
    EXPECT_EQ(GetASCIIToInt("9", 0), 0);
}

TEST_F(FrameTest, ModelQueryIsTheWorkedExample)
{
    uint8_t buff[FRAME_BUFF_SIZE] = {};
    ASSERT_EQ(ModelQueryTx(buff), 8);
    EXPECT_EQ(Bytes(buff, buff + 8), (Bytes{0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D}));
    // Building the query also sets replyLength to 24, the length the link then waits for.
    EXPECT_EQ(gCommInfo.replyLength, 24);
}

TEST_F(FrameTest, ModelQueryCarriesTheInstrumentAddress)
{
    gPowerInfo.SoftwareAddress = 200;
    uint8_t buff[FRAME_BUFF_SIZE] = {};
    ASSERT_EQ(ModelQueryTx(buff), 8);
    EXPECT_EQ(buff[3], 200);
    // The address is part of the checksum: (8 + 200 + 0xF0 + 0xED) & 0xFF.
    EXPECT_EQ(buff[6], (0x08 + 200 + 0xF0 + 0xED) & 0xFF);
}

TEST_F(FrameTest, BuildWritesHeaderChecksumAndTailAroundPayload)
{
    uint8_t buff[FRAME_BUFF_SIZE] = {};
    // The one payload byte is placed at offset 6 before the build. The build then writes around
    // it, and 0x78 = 0x00 + 0x09 + 0x01 + 0x5A + 0x11 + 0x03.
    buff[6] = 0x03;
    ASSERT_EQ(FrameBuild(buff, CMD_WRITE, SEL_CURRENT_GROUP, 1), 9);
    EXPECT_EQ(Bytes(buff, buff + 9), (Bytes{0x7B, 0x00, 0x09, 0x01, 0x5A, 0x11, 0x03, 0x78, 0x7D}));
}

TEST_F(FrameTest, BuildRefusesPayloadBeyondOneByteLength)
{
    uint8_t buff[FRAME_BUFF_SIZE] = {};
    // A 248-byte payload plus 8 framing bytes would need a length of 256, so the build returns 0
    // and writes nothing (buff[0] stays 0). 247 gives the largest frame, 255 bytes.
    EXPECT_EQ(FrameBuild(buff, CMD_WRITE, SEL_THD, 248), 0);
    EXPECT_EQ(buff[0], 0);
    EXPECT_EQ(FrameBuild(buff, CMD_WRITE, SEL_THD, 247), 255);
}

TEST_F(FrameTest, AcknowledgementOfOutputOnIsAccepted)
{
    // The acknowledgement carries status 0x00 at offset 6. It is accepted only for the command and
    // selector it answers, so OUTPUT_OFF is refused.
    const Bytes ack = {0x7B, 0x00, 0x09, 0x01, 0x0F, 0xFF, 0x00, 0x18, 0x7D};
    EXPECT_EQ(FrameCheckAck(CMD_OUTPUT, OUTPUT_ON, ack.data(), 9), 1);
    EXPECT_EQ(FrameCheckAck(CMD_OUTPUT, OUTPUT_OFF, ack.data(), 9), 0);
}

TEST_F(FrameTest, AcknowledgementWithBadStatusIsRejected)
{
    // The frame itself is well formed, so the reply check accepts it. The acknowledgement check
    // also looks at the status byte and refuses it.
    const Bytes ack = linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON, 1);
    EXPECT_EQ(FrameCheckReply(CMD_OUTPUT, OUTPUT_ON, ack.data(), 9, ACK_LEN), 1);
    EXPECT_EQ(FrameCheckAck(CMD_OUTPUT, OUTPUT_ON, ack.data(), 9), 0);
}

// Every way a reply to a 12-byte read can be wrong; the first row is the good reply itself.
struct ReplyCase {
    const char* name;
    void (*mutate)(Bytes&);
    int received;  // -1: all bytes
    int accepted;
};

// Keep leaves the good frame as it is, for rows that vary only the byte count.
void Keep(Bytes&) { }

// Rows that change a header byte fix the checksum again, so only that byte's own check can refuse
// the frame. The checksum rows deliberately leave it wrong.
const ReplyCase kReplyCases[] = {
    {"good", Keep, -1, 1},
    {"bytes beyond the frame are ignored", [](Bytes& f) { f.push_back(0x7B); }, -1, 1},
    {"tail not examined", [](Bytes& f) { f[11] = 0x00; }, -1, 1},
    {"nothing received", Keep, 0, 0},
    {"fewer than 8 bytes", Keep, 7, 0},
    {"fewer bytes than the length", Keep, 11, 0},
    {"bad head",
     [](Bytes& f) {
         f[0] = 0x7C;
         linktest::FixChecksum(f);
     },
     -1, 0},
    {"length high byte set",
     [](Bytes& f) {
         f[1] = 0x01;
         linktest::FixChecksum(f);
     },
     -1, 0},
    {"other address",
     [](Bytes& f) {
         f[3] = 0x02;
         linktest::FixChecksum(f);
     },
     -1, 0},
    {"other kind",
     [](Bytes& f) {
         f[4] = CMD_WRITE;
         linktest::FixChecksum(f);
     },
     -1, 0},
    {"other selector",
     [](Bytes& f) {
         f[5] = SEL_STEP;
         linktest::FixChecksum(f);
     },
     -1, 0},
    {"bad checksum", [](Bytes& f) { f[10] ^= 0x01; }, -1, 0},
    {"data changed under the checksum", [](Bytes& f) { f[7] ^= 0x10; }, -1, 0},
    {"length below the minimum", [](Bytes& f) { f[2] = 3; }, -1, 0},
    {"length beyond what arrived", [](Bytes& f) { f[2] = 200; }, -1, 0},
    {"length not the table's",
     [](Bytes& f) {
         // Removing a payload byte and setting length 11 gives a frame that is consistent in
         // itself but shorter than the 12 bytes the read expects.
         f.erase(f.begin() + 8);
         f[2] = 11;
         linktest::FixChecksum(f);
     },
     -1, 0},
};

// GoogleTest uses PrintTo to show a failing parameter by its name and not as raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplyCheckTest : public FrameTest, public ::testing::WithParamInterface<ReplyCase> { };

TEST_P(ReplyCheckTest, ValidatesInOrder)
{
    const ReplyCase& c = GetParam();
    // Four payload bytes plus the 8 framing bytes make the 12-byte reply that the check is told to
    // expect.
    Bytes reply = linktest::MakeFrame(CMD_READ, SEL_NORMAL, {0x02, 0x10, 0x20, 0x30});
    c.mutate(reply);
    const int received = c.received < 0 ? static_cast<int>(reply.size()) : c.received;
    // The buffer holds only what arrived, so ASan catches any read beyond it.
    Bytes arrived(reply.begin(), reply.begin() + received);
    EXPECT_EQ(FrameCheckReply(CMD_READ, SEL_NORMAL, arrived.data(), received, 12), c.accepted);
}

// GoogleTest allows only letters, digits and underscores in test names, so every other character
// of a row's name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Replies, ReplyCheckTest, ::testing::ValuesIn(kReplyCases), [](const auto& test) {
    std::string n = test.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

}  // namespace
