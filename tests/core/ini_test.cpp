/*
 * Tests the INI layer through its Ini_ functions. A document from Ini_New is filled by Ini_Put* or
 * by Ini_ReadFromText or Ini_ReadFromFile, queried with Ini_Get*, and turned back into bytes by
 * Ini_WriteToText or Ini_WriteToFile. The in-memory tests fix the written layout, how read lines
 * and long values travel, which names are refused and which integers are taken. The IniFiles tests
 * run in a temporary folder. They check that a replacement leaves the old or the new file whole,
 * keeps its mode and its link, and leaves no temporary. They also check that no other file near
 * the target is touched, even while RemoveLeftoverTemporary runs beside a write.
 */
#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <set>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/WholeFile.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// Any parse error fails the calling test through EXPECT_EQ, but the document is still returned, so
// the test goes on and shows what was kept.
IniText Parse(const std::string& bytes)
{
    IniText text = Ini_New();
    EXPECT_EQ(Ini_ReadFromText(text, bytes), 0);
    return text;
}

// Maps an absent tag to "<absent>", which no test value spells, so a missing tag is told apart
// from an empty value in one comparison.
std::string Value(const IniText& text, const char* section, const char* tag)
{
    return Ini_GetRawString(text, section, tag).value_or("<absent>");
}

TEST(IniText, WritesSectionsAndTagsInTheOrderFirstPut)
{
    IniText text = Ini_New();
    // Tags are put in an order unlike the written order, so the expected text proves that sections
    // and tags are kept in the order they were first put.
    Ini_PutInt(text, "FileInfo", "Type", 65);
    Ini_PutInt(text, "Value", "Vol", 2200);
    Ini_PutInt(text, "Value", "Neg", -15);
    Ini_PutInt(text, "Other", "Low", INT32_MIN);
    // A re-put replaces in place, also when named in other letter case; the first spelling stays.
    Ini_PutInt(text, "value", " VOL ", 1000);
    // Although put last, Extra is written under FileInfo after Type: a tag joins the end of its
    // own section, not the end of the document.
    Ini_PutInt(text, "FileInfo", "Extra", 2147483647);

    // The house form is "Tag = value", each line ends in CRLF, and every section, the last one
    // too, is followed by one empty CRLF line.
    EXPECT_EQ(Ini_WriteToText(text),
              "[FileInfo]\r\nType = 65\r\nExtra = 2147483647\r\n\r\n"
              "[Value]\r\nVol = 1000\r\nNeg = -15\r\n\r\n"
              "[Other]\r\nLow = -2147483648\r\n\r\n");
}

TEST(IniText, AnEmptyDocumentWritesNothing)
{
    EXPECT_EQ(Ini_WriteToText(Ini_New()), "");
}

TEST(IniText, ReadsEveryLineEndCaseAndBlanksAlike)
{
    // The input mixes CRLF, LF and a lone CR, pads names with blanks and tabs, and names section
    // One a second time in lower case, so Ini_NumberOfSections must count 2.
    IniText text = Parse("[One]\r\nA = 1\n  [ Two ]  \rb=2\r\n\tC\t=\t-3 \n[one]\nD = 4");
    EXPECT_EQ(Ini_NumberOfSections(text), 2);
    int32_t value = 0;
    EXPECT_EQ(Ini_GetInt(text, "one", "a", &value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Ini_GetInt(text, "TWO", "B", &value), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(Ini_GetInt(text, " Two ", "c", &value), 1);
    EXPECT_EQ(value, -3);
    // A section named again continues the first one; its lines are written back as they were.
    EXPECT_EQ(Value(text, "One", "D"), "4");
    // Lines read are written back byte for byte, tabs and the trailing blank included; only the
    // section headers and line ends take the house form.
    EXPECT_EQ(Ini_WriteToText(text), "[One]\r\nA = 1\r\nD = 4\r\n\r\n[Two]\r\nb=2\r\n\tC\t=\t-3 \r\n\r\n");
}

// A line read stays as it was, so that writing it never changes what a reader makes of it: in the
// house form, one as long as a reader keeps would grow past it and lose the value's last bytes.
// A tag put takes the house form in the line's place.
TEST(IniText, ReadLinesAreWrittenBackAsTheyWereUntilPut)
{
    // "k=" plus 253 bytes is 255 bytes, exactly what a reader keeps; in the house form "k = " it
    // would be 257 bytes, and its last 2 bytes would be lost on the next read.
    const std::string atLimit = "k=" + std::string(253, 'v');
    const std::string beyond = "Long=" + std::string(300, 'w');
    // One input holds LF, lone CR and CRLF line ends; the padded "  a=1 " line is the one the put
    // below replaces.
    IniText text = Parse("[S]\r\n" + atLimit + "\n  a=1 \r" + beyond + "\r\nB = 2\r\n");
    EXPECT_EQ(Ini_PutInt(text, "s", "A", 5), 0);
    const std::string written = Ini_WriteToText(text);
    EXPECT_EQ(written, "[S]\r\n" + atLimit + "\r\na = 5\r\n" + beyond + "\r\nB = 2\r\n\r\n");
    IniText back = Parse(written);
    EXPECT_EQ(Value(back, "S", "k"), std::string(253, 'v'));
    // The 305-byte Long line is written back whole, but a reader keeps 255 bytes of it; 5 go to
    // "Long=", which leaves 250 value bytes.
    EXPECT_EQ(Value(back, "S", "Long"), std::string(250, 'w'));
    EXPECT_EQ(Value(back, "S", "a"), "5");
}

TEST(IniText, LinesThatCarryNothingAreDropped)
{
    // Dropped are a tag before any section, lines starting with ';', a line with no '=', a line
    // with an empty tag and blank lines.
    IniText text =
        Parse("Orphan = 1\r\n; a comment = 2\r\n[S]\r\n;x = 3\r\njunk line\r\n= 5\r\nT = 6\r\n\r\n");
    EXPECT_EQ(Ini_WriteToText(text), "[S]\r\nT = 6\r\n\r\n");
    // The ';x' line is not kept as a tag named ";x"; it reads as absent.
    EXPECT_EQ(Value(text, "S", ";x"), "<absent>");
}

TEST(IniText, ALineKeepsItsFirst255Bytes)
{
    const std::string value(400, '7');
    IniText text = Parse("[S]\r\nT = " + value + "\r\nU = 1\r\n");
    // 255 bytes kept minus the 4 of "T = " leaves 251 value bytes; the next line, U, is still
    // read, so the cut does not swallow it.
    EXPECT_EQ(Value(text, "S", "T"), value.substr(0, 255 - 4));
    EXPECT_EQ(Value(text, "S", "U"), "1");
}

TEST(IniText, ALeadingByteOrderMarkIsSkipped)
{
    IniText text = Parse("\xEF\xBB\xBF[S]\r\nT = 1\r\n");
    EXPECT_EQ(Value(text, "S", "T"), "1");
    EXPECT_EQ(Ini_WriteToText(text), "[S]\r\nT = 1\r\n\r\n");
    // Only at the very start: elsewhere the bytes are part of the text.
    EXPECT_EQ(Value(Parse("[S]\r\n\xEF\xBB\xBFT = 1\r\n"), "S", "\xEF\xBB\xBFT"), "1");
}

TEST(IniText, SectionLineWithoutClosingBracketStillNamesTheSection)
{
    // A header with no closing bracket still names its section, and a header closes at its first
    // ']', so "[G]x]" names G and the "x]" is dropped.
    IniText text = Parse("[Value\r\nA = 1\r\n[G]x]\r\nB = 2\r\n");
    EXPECT_EQ(Value(text, "Value", "A"), "1");
    EXPECT_EQ(Value(text, "G", "B"), "2");
}

// One case for Ini_GetInt: the raw text after "T = ", whether it must be taken, and the value it
// must yield.
struct IntCase {
    const char* text;
    bool valid;
    int32_t value;
};

class IniGetInt : public ::testing::TestWithParam<IntCase> { };

TEST_P(IniGetInt, TakesOnlyWholeDecimalNumbersWithinInt32)
{
    const IntCase& c = GetParam();
    IniText text = Parse(std::string("[S]\r\nT = ") + c.text + "\r\n");
    // The 4321 sentinel shows that a refused value leaves the output untouched instead of writing
    // 0 or a partial number.
    int32_t value = 4321;
    EXPECT_EQ(Ini_GetInt(text, "S", "T", &value), c.valid ? 1 : 0);
    EXPECT_EQ(value, c.valid ? c.value : 4321);
}

// A leading '+' or '-' and leading zeros are taken, as are both int32 limits. Refused are one past
// either limit, a wide overflow, empty text, trailing letters, a fraction, an exponent, hex, a
// lone sign, two signs and blanks inside the number.
INSTANTIATE_TEST_SUITE_P(
    Values, IniGetInt,
    ::testing::Values(IntCase{"12", true, 12}, IntCase{"-5", true, -5}, IntCase{"+7", true, 7},
                      IntCase{"007", true, 7}, IntCase{"2147483647", true, INT32_MAX},
                      IntCase{"-2147483648", true, INT32_MIN}, IntCase{"2147483648", false, 0},
                      IntCase{"-2147483649", false, 0}, IntCase{"99999999999999999999", false, 0},
                      IntCase{"", false, 0}, IntCase{"abc", false, 0}, IntCase{"12abc", false, 0},
                      IntCase{"1.5", false, 0}, IntCase{"1e3", false, 0}, IntCase{"0x10", false, 0},
                      IntCase{"-", false, 0}, IntCase{"+-5", false, 0}, IntCase{"- 5", false, 0},
                      IntCase{"1 2", false, 0}));

TEST(IniText, AbsentSectionOrTagReadsAsAbsent)
{
    IniText text = Parse("[S]\r\nT = 1\r\n");
    int32_t value = 9;
    EXPECT_EQ(Ini_GetInt(text, "Nope", "T", &value), 0);
    EXPECT_EQ(Ini_GetInt(text, "S", "Nope", &value), 0);
    EXPECT_EQ(value, 9);
    // The "keep" text proves that a read of an absent tag writes nothing into the buffer, not even
    // a terminator.
    char buffer[8] = "keep";
    EXPECT_EQ(Ini_GetRawStringIntoBuffer(text, "S", "Nope", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
}

TEST(IniText, LongValuesTravelAsNumberedLinesAndJoinBack)
{
    std::string value;
    // Words are added until the value reaches at least 200 bytes, enough for three numbered lines;
    // pop_back then removes the trailing blank.
    for (int i = 0; value.size() < 200; ++i)
        value += "word" + std::to_string(i) + " ";
    value.pop_back();
    IniText text = Ini_New();
    ASSERT_EQ(Ini_PutRawString(text, "Item", "Text", value), 0);
    Ini_PutRawString(text, "Item", "After", "x");
    const std::string written = Ini_WriteToText(text);

    // A long value is never written under its plain tag, only as "Text LineNNNN" lines, which stay
    // in order and ahead of the next tag.
    EXPECT_EQ(written.find("Text ="), std::string::npos);
    EXPECT_LT(written.find("Text Line0001 = "), written.find("Text Line0002 = "));
    EXPECT_LT(written.find("Text Line0003 = "), written.find("After = x"));
    std::size_t lineStart = 0;
    // Walks the written text line by line on CRLF; each " = " line must carry no more than
    // INI_MAX_VALUE_PER_LINE value bytes, the 3 bytes of " = " not counted.
    while (lineStart < written.size()) {
        std::size_t lineEnd = written.find("\r\n", lineStart);
        std::string line = written.substr(lineStart, lineEnd - lineStart);
        std::size_t equals = line.find(" = ");
        if (equals != std::string::npos) {
            EXPECT_LE(line.size() - equals - 3, INI_MAX_VALUE_PER_LINE) << line;
        }
        lineStart = lineEnd + 2;
    }
    // The blanks between words survive although every part is trimmed when read.
    EXPECT_EQ(Value(Parse(written), "item", "TEXT"), value);
}

TEST(IniText, RePuttingALongValueReplacesAllItsLinesInPlace)
{
    IniText text = Ini_New();
    Ini_PutRawString(text, "S", "Before", "1");
    // The 250-byte value is written as numbered lines, and the 100-byte value later replaces them
    // as two lines of 80 and 20 bytes.
    Ini_PutRawString(text, "S", "Text", std::string(250, 'a'));
    Ini_PutRawString(text, "S", "After", "2");
    Ini_PutRawString(text, "S", "Text", std::string(100, 'b'));
    EXPECT_EQ(Ini_WriteToText(text),
              "[S]\r\nBefore = 1\r\nText Line0001 = " + std::string(80, 'b') +
                  "\r\nText Line0002 = " + std::string(20, 'b') + "\r\nAfter = 2\r\n\r\n");
    // A value short enough for one line goes back to the plain "Text = " form, and every numbered
    // line is removed.
    Ini_PutRawString(text, "S", "Text", "short");
    EXPECT_EQ(Ini_WriteToText(text), "[S]\r\nBefore = 1\r\nText = short\r\nAfter = 2\r\n\r\n");
}

TEST(IniText, BufferReadsAreCutToTheBufferAndTerminated)
{
    IniText text = Parse("[S]\r\nT = abcdefgh\r\n");
    char buffer[5];
    // The buffer is filled with 'x' first, so the expected NUL must come from the read itself; a
    // 5-byte buffer keeps 4 bytes and the terminator, and the read still reports 1.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Ini_GetRawStringIntoBuffer(text, "S", "T", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "abcd");
}

TEST(IniText, RefusesWhatTheLayoutCannotHold)
{
    IniText text = Ini_New();
    // Refused are tags holding '=', empty tags and tags starting with '[' or ';'; sections holding
    // a line break or ']'; values holding a line break; and a 200-byte tag.
    EXPECT_EQ(Ini_PutInt(text, "S", "A=B", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S", "", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S", "[T", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S", ";T", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S\r\n[X]", "T", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S]", "T", 1), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutRawString(text, "S", "T", "two\nlines"), INI_ERR_INVALID);
    EXPECT_EQ(Ini_PutInt(text, "S", std::string(200, 't'), 1), INI_ERR_INVALID);
    // Each refused put leaves the document empty, so nothing is half added.
    EXPECT_EQ(Ini_WriteToText(text), "");
}

TEST(IniText, ADisposedDocumentFailsQuietly)
{
    IniText text = Ini_New();
    // A second Dispose must be harmless; every later call then reports INI_ERR_NO_TEXT, and
    // Ini_GetInt reports 0 without touching its null output pointer.
    Ini_Dispose(text);
    Ini_Dispose(text);
    EXPECT_EQ(Ini_PutInt(text, "S", "T", 1), INI_ERR_NO_TEXT);
    EXPECT_EQ(Ini_ReadFromText(text, "[S]"), INI_ERR_NO_TEXT);
    EXPECT_EQ(Ini_GetInt(text, "S", "T", nullptr), 0);
    EXPECT_EQ(Ini_WriteToFile(text, "x"), INI_ERR_NO_TEXT);
}

class IniFiles : public ::testing::Test {
protected:
    // Gives 50 tags valued value+i, so a larger value such as 1000 gives a longer text, which the
    // size-limited writes below rely on.
    static IniText Sample(int32_t value)
    {
        IniText text = Ini_New();
        Ini_PutInt(text, "FileInfo", "Type", 81);
        for (int i = 0; i < 50; ++i)
            Ini_PutInt(text, "Value", "Tag" + std::to_string(i), value + i);
        return text;
    }

    // Relative names such as "a.ini" land in this folder, as the checks on folder_.Names() show.
    TempWorkFolder folder_;
};

TEST_F(IniFiles, WritesAndReadsBackTheSameText)
{
    IniText text = Sample(1);
    ASSERT_EQ(Ini_WriteToFile(text, "a.ini"), 0);
    EXPECT_EQ(ReadBytes("a.ini"), Ini_WriteToText(text));
    IniText back = Ini_New();
    ASSERT_EQ(Ini_ReadFromFile(back, "a.ini"), 0);
    EXPECT_EQ(Ini_WriteToText(back), Ini_WriteToText(text));
    // Nothing but the file itself is left behind.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.ini"});
}

TEST_F(IniFiles, AFailedWriteLeavesTheOldFileWhole)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    const std::string old = ReadBytes("a.ini");
    {
        // The limit holds only inside this block, so the reads after it are not limited.
        FileSizeLimit fullDisk(64);
        // Sample(1000) is longer than Sample(1), so the new text cannot fit in the limit and the
        // write must fail partway.
        EXPECT_EQ(Ini_WriteToFile(Sample(1000), "a.ini"), INI_ERR_WRITE);
    }
    EXPECT_EQ(ReadBytes("a.ini"), old);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.ini"});
}

TEST_F(IniFiles, AReadOnlyFileStaysAsItWas)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    const std::string old = ReadBytes("a.ini");
    ASSERT_EQ(::chmod("a.ini", 0444), 0);
    EXPECT_EQ(Ini_WriteToFile(Sample(1000), "a.ini"), INI_ERR_WRITE);
    EXPECT_EQ(ReadBytes("a.ini"), old);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.ini"});
}

TEST_F(IniFiles, AReadOnlyFolderIsRefused)
{
    // A process with effective user id 0 passes the folder permission check, so the refusal cannot
    // be shown for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    const std::string old = ReadBytes("a.ini");
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
    EXPECT_EQ(Ini_WriteToFile(Sample(1000), "a.ini"), INI_ERR_WRITE);
    ::chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(ReadBytes("a.ini"), old);
}

TEST_F(IniFiles, AMissingFolderIsRefused)
{
    EXPECT_EQ(Ini_WriteToFile(Sample(1), "no/such/a.ini"), INI_ERR_WRITE);
    // A failed write into a missing path creates nothing in the working folder, not even a
    // temporary.
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(IniFiles, AReplacedFileKeepsItsPermissions)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    ASSERT_EQ(::chmod("a.ini", 0640), 0);
    ASSERT_EQ(Ini_WriteToFile(Sample(2), "a.ini"), 0);
    struct stat info { };
    ASSERT_EQ(::stat("a.ini", &info), 0);
    // The new file keeps the 0640 set on the old one, not the mode a fresh file would get.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A text that its reader would refuse is never written: the file would load as nothing.
TEST_F(IniFiles, NoTextLargerThanAReaderTakesIsWritten)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    const std::string old = ReadBytes("a.ini");
    // These are the bytes the written text has around the value, so a value of INI_MAX_FILE_BYTES
    // minus their 11 bytes writes a text of exactly INI_MAX_FILE_BYTES.
    const std::string frame = "[S]\r\nT=\r\n\r\n";
    for (const std::size_t over : {0u, 1u}) {
        SCOPED_TRACE(over);
        // Parse keeps the read line "T=..." as it was, so the written size is known exactly.
        IniText text = Parse("[S]\r\nT=" + std::string(INI_MAX_FILE_BYTES - frame.size() + over, 'x'));
        ASSERT_EQ(Ini_WriteToText(text).size(), INI_MAX_FILE_BYTES + over);
        if (over == 0) {
            // A text at the limit is written and read back; one byte over is refused with
            // INI_ERR_TOO_LARGE, and the old a.ini stays as it was.
            EXPECT_EQ(Ini_WriteToFile(text, "b.ini"), 0);
            IniText back = Ini_New();
            EXPECT_EQ(Ini_ReadFromFile(back, "b.ini"), 0);
        } else {
            EXPECT_EQ(Ini_WriteToFile(text, "a.ini"), INI_ERR_TOO_LARGE);
            EXPECT_EQ(ReadBytes("a.ini"), old);
        }
    }
    // Exactly a.ini and b.ini remain, so neither the refused nor the accepted write left a
    // temporary.
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.ini", "b.ini"}));
}

TEST_F(IniFiles, WritingThroughALinkReplacesTheFileItNames)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "real.ini"), 0);
    ASSERT_EQ(::symlink("real.ini", "link.ini"), 0);
    ASSERT_EQ(Ini_WriteToFile(Sample(2), "link.ini"), 0);
    struct stat link { };
    // lstat does not follow the link, so this shows that link.ini is still a link and was not
    // replaced by a regular file.
    ASSERT_EQ(::lstat("link.ini", &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(ReadBytes("real.ini"), Ini_WriteToText(Sample(2)));
}

TEST_F(IniFiles, ReadingRefusesWhatIsNoRegularFileOrTooLarge)
{
    IniText text = Ini_New();
    EXPECT_EQ(Ini_ReadFromFile(text, "missing.ini"), INI_ERR_OPEN);
    ASSERT_EQ(::mkdir("folder.ini", 0755), 0);
    EXPECT_EQ(Ini_ReadFromFile(text, "folder.ini"), INI_ERR_OPEN);
    // A pipe would block a plain open until someone writes to it.
    ASSERT_EQ(::mkfifo("pipe.ini", 0644), 0);
    EXPECT_EQ(Ini_ReadFromFile(text, "pipe.ini"), INI_ERR_OPEN);
    // The file is 5 bytes over INI_MAX_FILE_BYTES because of its "[S]\r\n" head.
    WriteBytes("huge.ini", "[S]\r\n" + std::string(INI_MAX_FILE_BYTES, 'x'));
    EXPECT_EQ(Ini_ReadFromFile(text, "huge.ini"), INI_ERR_TOO_LARGE);
    // A refused read leaves the document empty rather than partly filled.
    EXPECT_EQ(Ini_NumberOfSections(text), 0);
}

// Files beside the target that only their names tie to it, the operator's or another program's:
// no replacement, whether it succeeds or fails, and no clean-up writes into, over or through one,
// nor removes it.
TEST_F(IniFiles, NoFileBesideTheTargetIsWrittenOrRemoved)
{
    // Each entry names a setup for the log and places something at, or near, the name of a
    // temporary for a.ini.
    const std::pair<const char*, void (*)()> beside[] = {
        {"<name>.tmp", [] { WriteBytes("a.ini.tmp", "[Operator]\r\nKept = 1\r\n"); }},
        {"a link at <name>.tmp", [] { ASSERT_EQ(::symlink("precious", "a.ini.tmp"), 0); }},
        {"a second name at <name>.tmp", [] { ASSERT_EQ(::link("precious", "a.ini.tmp"), 0); }},
        {"a pipe at <name>.tmp", [] { ASSERT_EQ(::mkfifo("a.ini.tmp", 0644), 0); }},
        {"other ends",
         [] {
             // Common leftover endings of other programs, next to the target.
             for (const char* name :
                  {"a.ini.part", "a.ini~", ".a.ini.swp", "a.ini.bak", "a.ini.QorxSave.tmp"})
                 WriteBytes(name, name);
         }},
        {"nearly the program's own naming",
         [] {
             // Each name differs in one way from the writer's own temporary pattern, as seen in
             // a.ini.QorxSave-Killed.tmp below: a middle part of another length or with a dot,
             // other letter case, an added ending, a prefix, another target, or another pattern.
             for (const char* name :
                  {"a.ini.QorxSave-Ab12C.tmp", "a.ini.QorxSave-Ab12Cde.tmp", "a.ini.QorxSave-Ab.2Cd.tmp",
                   "a.ini.qorxsave-Ab12Cd.tmp", "a.ini.QorxSave-Ab12Cd.tmp.bak", "xa.ini.QorxSave-Ab12Cd.tmp",
                   "b.ini.QorxSave-Ab12Cd.tmp", "QorxExport-Ab12Cd.part"})
                 WriteBytes(name, name);
         }},
    };
    // Each act runs once against each setup: a successful write, three failing writes and a
    // clean-up on its own.
    const std::pair<const char*, void (*)()> acts[] = {
        {"a replacement", [] { EXPECT_EQ(Ini_WriteToFile(Sample(2), "a.ini"), 0); }},
        {"a replacement on a full disk",
         [] {
             FileSizeLimit fullDisk(64);
             EXPECT_EQ(Ini_WriteToFile(Sample(1000), "a.ini"), INI_ERR_WRITE);
         }},
        {"a replacement of a write-protected file",
         [] {
             ASSERT_EQ(::chmod("a.ini", 0444), 0);
             EXPECT_EQ(Ini_WriteToFile(Sample(2), "a.ini"), INI_ERR_WRITE);
         }},
        // Refused unless the test runs as root, who writes into read-only folders.
        {"a replacement in a read-only folder",
         [] {
             // The mode of "." is set because the fresh TempWorkFolder is the working folder here;
             // the write result is not checked, since root succeeds.
             ASSERT_EQ(::chmod(".", 0555), 0);
             Ini_WriteToFile(Sample(2), "a.ini");
             ASSERT_EQ(::chmod(".", 0755), 0);
         }},
        {"the clean-up", [] { EXPECT_TRUE(RemoveLeftoverTemporary("a.ini")); }},
    };
    // Every pair gets a fresh folder, the precious file that links point at, and a first a.ini
    // written before the setup.
    for (const auto& [what, setUp] : beside) {
        for (const auto& [act, run] : acts) {
            TempWorkFolder folder;
            WriteBytes("precious", "not ours");
            ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
            setUp();
            // a.ini is left out of the comparison because a successful replacement must change it;
            // every other name and its contents must be the same after the act.
            const auto before = folder.Contents({"a.ini"});
            run();
            EXPECT_EQ(folder.Contents({"a.ini"}), before) << what << ", " << act;
        }
    }
}

// Two writers of one file each write a file of their own: one at work neither holds up the other
// nor loses its file, while what a killed write left goes.
TEST_F(IniFiles, AWriteGoesOnBesideAnotherAtWork)
{
    ASSERT_EQ(Ini_WriteToFile(Sample(1), "a.ini"), 0);
    // Neither temporary is locked at first; the exclusive flock below marks only AtWork as in use.
    WriteBytes("a.ini.QorxSave-Killed.tmp", "[Half");
    WriteBytes("a.ini.QorxSave-AtWork.tmp", "[Other");
    const int other = ::open("a.ini.QorxSave-AtWork.tmp", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(Ini_WriteToFile(Sample(2), "a.ini"), 0);
    EXPECT_EQ(ReadBytes("a.ini"), Ini_WriteToText(Sample(2)));
    // The unlocked Killed leftover is removed by the write, while the locked one is kept with its
    // bytes unchanged.
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.ini", "a.ini.QorxSave-AtWork.tmp"}));
    EXPECT_EQ(ReadBytes("a.ini.QorxSave-AtWork.tmp"), "[Other");
    ::close(other);
    // Once the lock is released by close, the next write also removes the AtWork file.
    EXPECT_EQ(Ini_WriteToFile(Sample(3), "a.ini"), 0);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.ini"});
}

// A clean-up, as another copy of the program runs it, never takes a file from a write under way.
TEST_F(IniFiles, ACleanUpNeverBreaksAWriteUnderWay)
{
    // failures is changed only by the writer thread and read only after join, so it needs no
    // atomic; done is the only value shared while both run.
    std::atomic<bool> done = false;
    int failures = 0;
    std::thread writer([&] {
        for (int32_t n = 0; n < 200; ++n)
            failures += Ini_WriteToFile(Sample(n), "a.ini") != 0;
        done = true;
    });
    // The main thread runs clean-ups for as long as the 200 writes last, so clean-ups overlap
    // writes under way.
    while (!done)
        RemoveLeftoverTemporary("a.ini");
    writer.join();
    EXPECT_EQ(failures, 0);
    // All 200 writes must succeed, the last one's text must be in place, and no temporary may be
    // left.
    EXPECT_EQ(ReadBytes("a.ini"), Ini_WriteToText(Sample(199)));
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.ini"});
}

TEST_F(IniFiles, WritingOverSomethingThatIsNoFileFails)
{
    ASSERT_EQ(::mkdir("folder.ini", 0755), 0);
    // A folder at the target name is not replaced, and no temporary is left beside it.
    EXPECT_EQ(Ini_WriteToFile(Sample(1), "folder.ini"), INI_ERR_WRITE);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"folder.ini"});
}

}  // namespace
