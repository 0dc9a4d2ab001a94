// Random and damaged text through the INI reader: it must never fail, crash or grow without bound,
// and what it writes must settle into a form that reads back to itself.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/IniFile.h"

namespace {

constexpr int kRounds = 1500;
constexpr std::size_t kMaxInput = 2000;

// Pieces that steer random text towards the reader's interesting paths.
const std::vector<std::string> kPieces = {
    "[",
    "]",
    "=",
    " = ",
    ";",
    "\r",
    "\n",
    "\r\n",
    " ",
    "\t",
    "-",
    "+",
    "0",
    "9",
    "Value",
    "FileInfo",
    "Type = 81",
    "G07Value",
    " Line0001",
    " Line0002",
    "vol",
    "2147483648",
    std::string(1, '\0'),
    "\xff\xfe",
    std::string(300, 'x'),
    "[Value]\r\n",
};

std::string RandomText(std::mt19937& random, std::size_t maxLength = kMaxInput)
{
    std::string text;
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
    while (text.size() < length) {
        if (kind(random) == 0)
            text += static_cast<char>(byte(random));
        else
            text += kPieces[piece(random)];
    }
    return text;
}

// A well-formed document with a few kinds of damage, as a crash or a hand edit would leave it.
std::string DamagedDocument(std::mt19937& random)
{
    IniText text = Ini_New();
    Ini_PutInt(text, "FileInfo", "Type", 83);
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 8; ++t)
            Ini_PutInt(text, "G0" + std::to_string(s) + "Value", "Tag" + std::to_string(t),
                       static_cast<int32_t>(random()));
    std::string bytes = Ini_WriteToText(text);
    std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
    for (int damage = std::uniform_int_distribution<int>(1, 8)(random); damage > 0; --damage) {
        switch (random() % 4) {
        case 0:
            bytes.resize(at(random) % (bytes.size() + 1));
            break;
        case 1:
            if (!bytes.empty())
                bytes[at(random) % bytes.size()] = static_cast<char>(random());
            break;
        case 2:
            bytes.insert(at(random) % (bytes.size() + 1), RandomText(random, 64));
            break;
        default:
            if (!bytes.empty())
                bytes.erase(at(random) % bytes.size(), 16);
            break;
        }
    }
    return bytes;
}

std::string Normalised(const std::string& bytes)
{
    IniText text = Ini_New();
    EXPECT_EQ(Ini_ReadFromText(text, bytes), 0);
    return Ini_WriteToText(text);
}

void CheckReader(const std::string& input, std::mt19937& random)
{
    IniText text = Ini_New();
    ASSERT_EQ(Ini_ReadFromText(text, input), 0);
    const std::string once = Ini_WriteToText(text);
    // Each entry or section written costs at most a few bytes more than the shortest line that
    // made it, so what a damaged file holds never grows beyond a small multiple of it.
    EXPECT_LE(once.size(), 6 * input.size());

    // A line near the 255-byte limit may lose its end once " = " is spelt out; after that the
    // text is stable.
    const std::string twice = Normalised(once);
    EXPECT_EQ(Normalised(twice), twice);

    // Look-ups of random names never fail loudly, and buffers stay terminated within bounds.
    for (int probe = 0; probe < 5; ++probe) {
        std::string section = kPieces[random() % kPieces.size()];
        std::string tag = kPieces[random() % kPieces.size()];
        int32_t value = 0;
        Ini_GetInt(text, section, tag, &value);
        char buffer[16];
        if (Ini_GetRawStringIntoBuffer(text, section, tag, buffer, sizeof buffer) == 1) {
            EXPECT_LT(std::char_traits<char>::length(buffer), sizeof buffer);
        }
    }
}

TEST(IniFuzz, RandomTextNeverBreaksTheReader)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < kRounds; ++round) {
        CheckReader(RandomText(random), random);
        if (::testing::Test::HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(IniFuzz, DamagedDocumentsNeverBreakTheReader)
{
    std::mt19937 random(7);
    for (int round = 0; round < kRounds; ++round) {
        CheckReader(DamagedDocument(random), random);
        if (::testing::Test::HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(IniFuzz, AnyPutValueReadsBackAsPut)
{
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        std::string value;
        std::size_t length = random() % 400;
        while (value.size() < length)
            value += "ab \t"[random() % 4];
        IniText text = Ini_New();
        Ini_PutRawString(text, "S", "Text", value);
        IniText back = Ini_New();
        Ini_ReadFromText(back, Ini_WriteToText(text));
        // Values are kept without the blanks around them.
        std::size_t first = value.find_first_not_of(" \t");
        std::string expected =
            first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(" \t") - first + 1);
        EXPECT_EQ(Ini_GetRawString(back, "S", "Text").value_or("<absent>"), expected) << "round " << round;
    }
}

}  // namespace
