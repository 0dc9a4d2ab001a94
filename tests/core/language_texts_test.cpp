/*
 * Tests the language-text reader against files written into a fresh folder. LanguageSetDirectory
 * points the reader at that folder, and Write lays out an INI file whose tags are item numbers in
 * four digits. Read opens a language, reads one item through ReadItem into a LANGUAGE_BUFFER_SIZE
 * buffer, and closes the language again. Alarm codes are mapped to items by AlarmTextItems, and
 * AlarmTextCompose leaves its text in the global gStrLanguage.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "platform/IniFile.h"
#include "platform/TextEncoding.h"
#include "storage/LanguageTexts.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// Language files written into a fresh folder, which the reader is pointed at.
class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override { LanguageSetDirectory(folder_.path()); }
    // CloseLanguage comes first so that no file stays open, and the empty directory keeps later
    // tests from reading a folder that is gone.
    void TearDown() override
    {
        CloseLanguage();
        LanguageSetDirectory("");
    }

    void Write(const char* file, std::initializer_list<std::pair<int, std::string>> items,
               const char* section = "Item")
    {
        IniText text = Ini_New();
        for (const auto& [n, value] : items) {
            char tag[8];
            // The tag is the item number padded to four digits, e.g. 5 becomes "0005", as the
            // reader looks it up.
            std::snprintf(tag, sizeof tag, "%04d", n);
            Ini_PutRawString(text, section, tag, value);
        }
        ASSERT_EQ(Ini_WriteToFile(text, folder_.path() + "/" + file), 0);
    }

    std::string Read(int32_t language, int32_t n)
    {
        OpenLanguage(language);
        // "left over" in the buffer shows whether ReadItem wrote an empty text or wrote nothing.
        char buffer[LANGUAGE_BUFFER_SIZE] = "left over";
        ReadItem(n, buffer);
        CloseLanguage();
        return buffer;
    }

    std::string Alarm(int32_t code, int32_t language = LANGUAGE_ENGLISH)
    {
        AlarmTextCompose(code, language);
        return gStrLanguage;
    }

    TempWorkFolder folder_;
};

TEST_F(LanguageFiles, EnglishOnlyForLanguageOneEveryOtherValueReadsChinese)
{
    Write("English.dat", {{1, "Title"}});
    Write("Chinese.dat", {{1, Utf8ToGbk("标题")}});
    EXPECT_EQ(Read(LANGUAGE_ENGLISH, 1), "Title");
    // Only LANGUAGE_ENGLISH reads English.dat; 7 and -1 fall to Chinese.dat, whose GBK text is
    // compared in UTF-8.
    for (int32_t language : {LANGUAGE_CHINESE, 7, -1})
        EXPECT_EQ(GbkToUtf8(Read(language, 1)), "标题") << language;
}

TEST_F(LanguageFiles, TagIsTheItemNumberInFourDigits)
{
    Write("English.dat", {{5, "Exit"}, {348, "JX"}, {50, "fifty"}});
    OpenLanguage(LANGUAGE_ENGLISH);
    char buffer[LANGUAGE_BUFFER_SIZE];
    ReadItem(5, buffer);
    // gIniItemStr keeps the tag of the last item looked up.
    EXPECT_STREQ(gIniItemStr, "0005");
    EXPECT_STREQ(buffer, "Exit");
    ReadItem(348, buffer);
    EXPECT_STREQ(gIniItemStr, "0348");
    EXPECT_STREQ(buffer, "JX");
}

TEST_F(LanguageFiles, MissingFileSectionOrTagGivesAnEmptyText)
{
    EXPECT_EQ(Read(LANGUAGE_ENGLISH, 1), "");
    Write("English.dat", {{1, "elsewhere"}}, "Other");
    // The file is rewritten between reads; since Read opens the language each time, every read
    // sees the newest file.
    EXPECT_EQ(Read(LANGUAGE_ENGLISH, 1), "");
    Write("English.dat", {{1, "one"}});
    EXPECT_EQ(Read(LANGUAGE_ENGLISH, 2), "");
    EXPECT_EQ(Read(LANGUAGE_ENGLISH, 1), "one");
}

TEST_F(LanguageFiles, NoFileOpenLeavesTheBufferAsItWas)
{
    Write("English.dat", {{1, "one"}});
    OpenLanguage(LANGUAGE_ENGLISH);
    CloseLanguage();
    // CloseLanguage sets gInifileHandleState to 0, and ReadItem then returns 0 and leaves the
    // buffer as it was.
    EXPECT_EQ(gInifileHandleState, 0);
    char buffer[LANGUAGE_BUFFER_SIZE] = "kept";
    EXPECT_EQ(ReadItem(1, buffer), 0);
    EXPECT_STREQ(buffer, "kept");
    CloseLanguage();  // closing twice does nothing
    EXPECT_EQ(gInifileHandleState, 0);
}

TEST_F(LanguageFiles, LongTextsKeep254BytesAndNeverSplitAChineseCharacter)
{
    const std::string zhong = Utf8ToGbk("中");
    ASSERT_EQ(zhong.size(), 2u);
    struct Case {
        const char* file;
        int32_t language;
        std::string text;
        std::size_t kept;
    } cases[] = {
        {"English.dat", LANGUAGE_ENGLISH, std::string(300, 'a'), 254},
        {"English.dat", LANGUAGE_ENGLISH, std::string(254, 'a'), 254},
        {"Chinese.dat", LANGUAGE_CHINESE, std::string(253, 'a') + zhong + "bb", 253},
        {"Chinese.dat", LANGUAGE_CHINESE, std::string(252, 'a') + zhong + "bb", 254},
        {"Chinese.dat", LANGUAGE_CHINESE,
         std::string(1, 'a') +
             [&] {
                 std::string s;
                 for (int i = 0; i < 150; ++i)
                     s += zhong;
                 return s;
             }(),
         253},
    };
    for (const Case& c : cases) {
        Write(c.file, {{7, c.text}});
        const std::string read = Read(c.language, 7);
        EXPECT_EQ(read, c.text.substr(0, c.kept)) << c.text.size();
    }
}

TEST_F(LanguageFiles, AlarmCodesTakeTheirItemsAndUnknownCodesShowTheirDigits)
{
    // 328 is the unknown-alarm item, whose text "E000 Alarm" gets the code's last three digits.
    Write("English.dat",
          {{313, "U overcurrent"},
           {326, "V undervoltage"},
           {328, "E000 Alarm"},
           {331, "Module 1"},
           {339, "Module 9"},
           {340, "Input fault"}});
    EXPECT_EQ(Alarm(311), "U overcurrent");
    // For codes of 1000 and up, the digit (code / 1000) % 10 comes first and code % 1000 picks the
    // item: 12345 gives "2" and 345, which maps to item 326; 65535 gives "5" and the unknown 535.
    EXPECT_EQ(Alarm(1311), "1U overcurrent");
    EXPECT_EQ(Alarm(12345), "2V undervoltage");
    EXPECT_EQ(Alarm(316), "E316 Alarm");
    EXPECT_EQ(Alarm(ALARM_EMERGENCY_STOP), "E900 Alarm");
    EXPECT_EQ(Alarm(0), "E000 Alarm");
    EXPECT_EQ(Alarm(65535), "5E535 Alarm");
    EXPECT_EQ(Alarm(610), "Module 1");
    EXPECT_EQ(Alarm(618), "Module 9");
    EXPECT_EQ(Alarm(ALARM_INPUT_FAULT), "Input fault");
    // AlarmTextCompose opens and closes the language itself, so no file stays open afterwards.
    EXPECT_EQ(gInifileHandleState, 0);
}

TEST_F(LanguageFiles, ShortUnknownAlarmTextNeverShowsWhatAnEarlierTextLeft)
{
    // Item 313 is longer than the short unknown-alarm text "E", so any bytes it left in
    // gStrLanguage would show after the digits.
    Write("English.dat", {{313, "U overcurrent on the output"}, {328, "E"}});
    Alarm(311);
    EXPECT_EQ(Alarm(316), "E316");
    Alarm(311);
    EXPECT_EQ(Alarm(1316), "1E316");
    Write("English.dat", {{313, "U overcurrent on the output"}});
    Alarm(311);
    // With no item 328 the text is empty; the digits still go to bytes 1 to 3, and byte 0 becomes
    // a blank.
    EXPECT_EQ(Alarm(316), " 316");
    EXPECT_EQ(Alarm(2316), "2 316");
}

TEST(AlarmTextItems, TableOfThePowerSource)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {100, 341}, {101, 342}, {200, 340}, {201, 329}, {310, 343}, {311, 313}, {315, 325}, {340, 344},
        {345, 326}, {370, 345}, {375, 327}, {410, 300}, {412, 303}, {440, 301}, {442, 304}, {470, 302},
        {472, 305}, {500, 306}, {600, 330}, {601, 346}, {602, 347}, {610, 331}, {614, 335}, {618, 339},
        {619, 328}, {900, 328}, {0, 328},   {316, 328}, {411, 328}};
    // Codes not in the table, such as 0, 316, 411 and 900, map to the unknown-alarm item 328.
    for (const auto& [code, item] : cases)
        EXPECT_EQ(AlarmTextItems(code), item) << code;
}

#ifdef QORX_LANG_DIR
// The files the program ships: every item in both languages, the Chinese one GBK on disk, and the
// unknown-alarm text starting with four ASCII characters so its digits never split a character.
TEST(ShippedLanguageFiles, EveryItemInBothLanguages)
{
    // QORX_LANG_DIR is given at build time; without it this test is not compiled.
    LanguageSetDirectory(QORX_LANG_DIR);
    for (int32_t language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
        ASSERT_GE(OpenLanguage(language), 0);
        for (int32_t n = LANGUAGE_ITEM_FIRST; n <= LANGUAGE_ITEM_LAST; ++n) {
            char text[LANGUAGE_BUFFER_SIZE] = "";
            ReadItem(n, text);
            EXPECT_GT(std::strlen(text), 0u) << language << " item " << n;
            // A text that changes on a round trip through UTF-8 is not valid GBK.
            EXPECT_EQ(Utf8ToGbk(GbkToUtf8(text)), text) << language << " item " << n;
        }
        char unknown[LANGUAGE_BUFFER_SIZE] = "";
        ReadItem(ALARM_ITEM_UNKNOWN, unknown);
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(static_cast<unsigned char>(unknown[i]), 0x80) << language;
        CloseLanguage();
    }
    LanguageSetDirectory("");
}
#endif

}  // namespace
