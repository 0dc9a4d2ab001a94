/*
 * Checks the setting-file writers and readers for each kind of record. Each Kind bundles a writer,
 * a reader, a defaults setter, the layout its file must have, non-default values and a range
 * check, and the EachKind tests run every kind through the same round trips, damaged inputs,
 * refused writes and merges. World, SetWorld and FillWorld snapshot, restore and poison every
 * global record listed in kRecords, so a test can tell whether a read changed any byte at all.
 * Further fixtures cover model-dependent checks, out-of-range indexes, saves through links, long
 * names, killed saves and failing fsync. Each test works with relative names and compares the
 * folder's listing with the files it expects.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <csignal>
#include <climits>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "platform/IniFile.h"
#include "programs/ProgramChecks.h"
#include "settings/Defaults.h"
#include "settings/HarmonicGroupChecks.h"
#include "settings/NormalChecks.h"
#include "storage/SettingFiles.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/FsyncWatch.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// Group and step indexes the One kinds write, read and check. Each must stay below the size of the
// array it indexes, because fill() and the checks index the global arrays with it directly.
constexpr int32_t kQZGroup = 3;
constexpr int32_t kZJGroup = 7;
// Shared by ListOne and RampOne, so it must be below both LIST_STEPS and RAMP_STEPS.
constexpr int32_t kProgramStep = 42;
constexpr int32_t kCrossStep = 6;
constexpr int32_t kTHDGroup = 4;

// Every record a setting file can reach, byte for byte.
struct Region {
    // Start of a global record. SetWorld and FillWorld write through it, so it must point at
    // writable storage.
    void* at;
    // Taken with sizeof, so an array entry counts every element, padding included.
    std::size_t size;
};

// World and SetWorld walk this list in the same order, which is how a World snapshot is cut back
// into records. A record added here becomes part of what every "changes nothing" comparison
// watches.
const Region kRecords[] = {
    {&gPowerInfo, sizeof gPowerInfo},    {gNormalQZSet, sizeof gNormalQZSet},
    {gNormalZJSet, sizeof gNormalZJSet}, {&gSystemSet, sizeof gSystemSet},
    {&gStepSet, sizeof gStepSet},        {&gListSet, sizeof gListSet},
    {gListListSet, sizeof gListListSet}, {&gRampSet, sizeof gRampSet},
    {gRampRampSet, sizeof gRampRampSet}, {&gCrossListSet, sizeof gCrossListSet},
    {gCrossSet, sizeof gCrossSet},       {gTHDSet, sizeof gTHDSet},
};

// Concatenates the raw bytes of every listed record. Two snapshots compare equal only if no byte
// of any record changed.
std::string World()
{
    std::string bytes;
    for (const Region& region : kRecords)
        bytes.append(static_cast<const char*>(region.at), region.size);
    return bytes;
}

// Inverse of World: copies consecutive slices of bytes back into the records. The string must be
// at least as long as a World snapshot, because no length is checked.
void SetWorld(const std::string& bytes)
{
    std::size_t at = 0;
    for (const Region& region : kRecords) {
        std::memcpy(region.at, bytes.data() + at, region.size);
        at += region.size;
    }
}

// Sets every byte of every record to one value. With 0x5a, each int32_t field reads 0x5a5a5a5a
// (1515870810).
void FillWorld(unsigned char byte)
{
    for (const Region& region : kRecords)
        std::memset(region.at, byte, region.size);
}

// Every 32-bit word of a record to a value of its own, far outside any range.
template <typename Record>
void FillStored(Record& record, int32_t seed)
{
    // Views the record as consecutive int32_t words, so it only suits records made of such words.
    // Bytes past the last whole word are left as they were. Example: seed 2, word 3 gives -1000000
    // - 2000 - 21 = -1002021.
    auto* words = reinterpret_cast<int32_t*>(&record);
    for (std::size_t i = 0; i < sizeof(Record) / sizeof(int32_t); ++i)
        words[i] = -1000000 - seed * 1000 - static_cast<int32_t>(i) * 7;
}

// Gives each phase of a step its own seed (seed, seed+1, ...) for every word, then puts reserved
// back to 0.
template <typename Step>
void FillStep(Step& step, int32_t seed)
{
    for (auto& phase : step.phase) {
        FillStored(phase, seed++);
        phase.reserved = 0;
    }
}

// Builds the expected section list G<i>Value for i below count, each name followed by a comma.
// With digits 1 the index is written plainly; with any other value, indexes below 10 get a leading
// zero. Example: Sections(3, 2) gives "G00Value,G01Value,G02Value,".
std::string Sections(int32_t count, int32_t digits)
{
    std::string names;
    for (int32_t i = 0; i < count; ++i)
        names += (digits == 1 ? "G" : (i < 10 ? "G0" : "G")) + std::to_string(i) + "Value,";
    return names;
}

// One setting-file kind as the EachKind tests drive it: its operations, the file layout it must
// produce, and the models under which its values stay put or get checked.
struct Kind {
    // Serves as the test's parameter name and prefixes failure messages.
    const char* name;
    // The number the file must carry after "Type = " in its leading FileInfo section.
    int32_t type;
    // The tests expect 1 on success and 0 on a refused or failed write.
    std::function<int32_t(const std::string&)> write;
    // The tests expect 1 when the file loaded, and 0 when it is missing or of another kind or
    // index.
    std::function<int32_t(const std::string&)> read;
    std::function<void()> setDefaults;
    // The sections after "FileInfo", each followed by a comma, and the number of tags in each.
    std::string sections;
    // The first entry counts FileInfo's single tag, although sections leaves FileInfo out.
    std::vector<int> tagCounts;
    // A model whose check does not touch what fill() leaves, and stored values that differ from
    // the defaults.
    int32_t plainModel;
    // ReadsBackWhatItWrote requires the world after fill() to differ from the defaults.
    std::function<void()> fill;
    // A model under which the kind's check runs, and that check.
    int32_t checkModel;
    // The tests read a result of 0 as "no field out of range".
    std::function<int32_t()> check;
};

// Builds a tag-count list: first, then count copies of each, then last. Example: Repeat({1}, 7, 7,
// {4}) gives {1,7,7,7,7,7,7,7,4}, that is FileInfo, seven group sections of seven tags, and a
// Value section of four.
std::vector<int> Repeat(std::vector<int> first, int count, int each, std::vector<int> last = {})
{
    first.insert(first.end(), static_cast<std::size_t>(count), each);
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

// gtest uses this overload to print a Kind parameter by its name rather than as raw bytes.
void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Built on first call and kept in a function-local static. The same vector feeds the EachKind
// instantiation and AFileOfAnotherKindChangesNothing.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"QZNorAll", FILE_TYPE_QZ_NOR_ALL, FileWriteNormalQZAll, FileReadNormalQZAll, [] { DataQZInitAll(); },
         Sections(7, 1) + "Value,", Repeat({1}, 7, 7, {4}), POWER_MODEL_QZK,
         [] {
             // UpUPer and DownUPer move in opposite directions across groups and Freq differs per
             // group, so groups read back in the wrong place would not match the snapshot.
             for (int32_t g = 0; g < QZ_NORMAL_GROUPS; ++g) {
                 gNormalQZSet[g].UpUPer = 6 + g;
                 gNormalQZSet[g].DownUPer = 20 - g;
                 gNormalQZSet[g].Freq = 600 + g;
             }
             // These system fields lie inside the snapshot too, so their values take part in the
             // round-trip compare.
             gSystemSet.StartRise = 123;
             gSystemSet.UCompensation = 4321;
         },
         POWER_MODEL_QZY, [] { return DataQZCheckAll(0); }},
        {"QZNorOne",
         FILE_TYPE_QZ_NOR_ONE,
         [](const std::string& p) { return FileWriteNormalQZOne(p, kQZGroup); },
         [](const std::string& p) { return FileReadNormalQZOne(p, kQZGroup); },
         [] { DataQZInitOne(kQZGroup); },
         "Value,",
         {1, 7},
         POWER_MODEL_QZK,
         [] {
             // Members not named in the designated initializer are value-initialized.
             gNormalQZSet[kQZGroup] = NormalQZSet{.Freq = 2400,
                                                  .Vol = 1000,
                                                  .VolLine = 1732,
                                                  .VolLevel = 0,
                                                  .OutMode = 3,
                                                  .UpUPer = 30,
                                                  .DownUPer = 17,
                                                  .volAdjRef = 0,
                                                  .volAdjHigh = 0,
                                                  .volAdjLow = 0};
         },
         POWER_MODEL_QZY,
         [] { return DataQZCheckOne(0, kQZGroup); }},
        {"ZJNorAll", FILE_TYPE_ZJ_NOR_ALL, FileWriteNormalZJAll, FileReadNormalZJAll,
         [] { DataZJInitNormalAll(); }, Sections(10, 1) + "Value,", Repeat({1}, 10, 17, {4}), POWER_MODEL_QZK,
         [] {
             // Gives every word of each ZJ group an out-of-range value. Example: group 2, word 0
             // becomes -1002000.
             for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; ++g)
                 FillStored(gNormalZJSet[g], g);
             // System fields moved away from their defaults as well, including a negative one.
             gSystemSet.UDisMode = -1;
             gSystemSet.OCP_Define = 555;
             gSystemSet.UCompensation = 77777;
             gSystemSet.IfKeySound = 9;
         },
         POWER_MODEL_YQ, [] { return DataYQNormalCheckAll(); }},
        {"ZJNorOne",
         FILE_TYPE_ZJ_NOR_ONE,
         [](const std::string& p) { return FileWriteNormalZJOne(p, kZJGroup); },
         [](const std::string& p) { return FileReadNormalZJOne(p, kZJGroup); },
         [] { DataZJInitNormalOne(kZJGroup); },
         "Value,",
         {1, 17},
         POWER_MODEL_QZY,
         [] { FillStored(gNormalZJSet[kZJGroup], 1); },
         POWER_MODEL_ZJH,
         [] { return DataZJNormalCheckOne(0, kZJGroup); }},
        {"StepAll",
         FILE_TYPE_STEP_ALL,
         FileWriteStep,
         FileReadStep,
         [] { DataZJInitStepAll(); },
         "Value,",
         {1, 33},
         POWER_MODEL_XVW,
         [] { FillStored(gStepSet, 2); },
         POWER_MODEL_ZJW,
         [] { return DataZJStepCheck(1); }},
        {"ListAll", FILE_TYPE_LIST_ALL, FileWriteListAll, FileReadListAll, [] { DataZJInitListAll(); },
         "Value," + Sections(100, 2), Repeat({1, 7}, 100, 21), POWER_MODEL_XVH,
         [] {
             FillStored(gListSet, 3);
             gListSet.curNo = 0;
             // Step n's phases take seeds n, n+1, ..., so neighbouring steps hold the same values
             // shifted by one phase.
             for (int32_t n = 0; n < LIST_STEPS; ++n)
                 FillStep(gListListSet[n], n);
         },
         POWER_MODEL_YQ, [] { return DataYQListCheckAll(); }},
        {"ListOne",
         FILE_TYPE_LIST_ONE,
         [](const std::string& p) { return FileWriteListOne(p, kProgramStep); },
         [](const std::string& p) { return FileReadListOne(p, kProgramStep); },
         [] { DataZJInitListOne(kProgramStep); },
         "Value,",
         {1, 21},
         POWER_MODEL_JX,
         [] { FillStep(gListListSet[kProgramStep], 4); },
         POWER_MODEL_ZJH,
         [] { return DataZJListCheckOne(0, kProgramStep); }},
        {"RampAll", FILE_TYPE_RAMP_ALL, FileWriteRampAll, FileReadRampAll, [] { DataZJInitRampAll(); },
         "Value," + Sections(100, 2), Repeat({1, 7}, 100, 30), 0,
         [] {
             // Record-wide out-of-range words first; curNo alone is then set to 0.
             FillStored(gRampSet, 5);
             gRampSet.curNo = 0;
             for (int32_t n = 0; n < RAMP_STEPS; ++n)
                 FillStep(gRampRampSet[n], n);
         },
         POWER_MODEL_ZJW, [] { return DataZJRampCheckAll(1); }},
        {"RampOne",
         FILE_TYPE_RAMP_ONE,
         [](const std::string& p) { return FileWriteRampOne(p, kProgramStep); },
         [](const std::string& p) { return FileReadRampOne(p, kProgramStep); },
         [] { DataZJInitRampOne(kProgramStep); },
         "Value,",
         {1, 30},
         POWER_MODEL_XVW,
         [] { FillStep(gRampRampSet[kProgramStep], 6); },
         POWER_MODEL_YQ,
         [] { return DataYQRampCheckOne(kProgramStep); }},
        {"CrossAll", FILE_TYPE_CROSS_ALL, FileWriteCrossAll, FileReadCrossAll, [] { DataZJInitCrossAll(); },
         "Value," + Sections(8, 1), Repeat({1, 3}, 8, 13), POWER_MODEL_YQ,
         [] {
             // A start and stop inside the range of steps, with a large circle count.
             gCrossListSet.StartNo = 2;
             gCrossListSet.StopNo = 5;
             gCrossListSet.CircleDegree = 999999;
             // Each step's fields vary with n. Example: step 3 gets OutChannel 4, WaveV 7, WaveW 1
             // and RatingFreq 6497, so steps read into the wrong place would show in the compare.
             for (int32_t n = 0; n < CROSS_STEPS; ++n)
                 gCrossSet[n] = CrossStep{.reserved = 0,
                                          .OutChannel = 1 + n % 7,
                                          .WaveU = n,
                                          .WaveV = 10 - n,
                                          .WaveW = n / 2,
                                          .RatingVol = 3000,
                                          .RatingFreq = 6500 - n,
                                          .RatingTime = 20 + n,
                                          .CrossAngle = -600 + n,
                                          .DropVol = n,
                                          .KeepTime = 99999 - n,
                                          .RiseTime = n,
                                          .ResumeVol = 2999,
                                          .EndTime = 77 + n};
         },
         POWER_MODEL_YQ, [] { return DataYQCrossCheckAll(); }},
        {"CrossOne",
         FILE_TYPE_CROSS_ONE,
         [](const std::string& p) { return FileWriteCrossOne(p, kCrossStep); },
         [](const std::string& p) { return FileReadCrossOne(p, kCrossStep); },
         [] { DataZJInitCrossOne(kCrossStep); },
         "Value,",
         {1, 13},
         POWER_MODEL_QZK,
         [] {
             gCrossSet[kCrossStep] = CrossStep{.reserved = 0,
                                               .OutChannel = 5,
                                               .WaveU = 1,
                                               .WaveV = 2,
                                               .WaveW = 3,
                                               .RatingVol = 0,
                                               .RatingFreq = 4500,
                                               .RatingTime = 99999,
                                               .CrossAngle = 600,
                                               .DropVol = 3000,
                                               .KeepTime = 20,
                                               .RiseTime = 99999,
                                               .ResumeVol = 0,
                                               .EndTime = 20};
         },
         POWER_MODEL_QZK,
         [] { return DataYQCrossCheckOne(kCrossStep); }},
        {"THDAll", FILE_TYPE_THD_ALL, FileWriteTHDAll, FileReadTHDAll, [] { DataZJInitTHDAll(); },
         Sections(10, 1), Repeat({1}, 10, 78), POWER_MODEL_ZJW,
         [] {
             // Harmonic index 0 is left alone; only indexes 1 to THD_HARMONICS-1 get values.
             // Example: group 2, harmonic 3 gets Percent 5 and Angle 3599 - 270 - 2 = 3327.
             for (int32_t g = 0; g < THD_GROUPS; ++g)
                 for (int32_t i = 1; i < THD_HARMONICS; ++i) {
                     gTHDSet[g].Percent[i] = (i + g) % 31;
                     gTHDSet[g].Angle[i] = 3599 - 90 * i - g;
                 }
         },
         POWER_MODEL_XVW, [] { return DataTHDCheckAll(); }},
        {"THDOne",
         FILE_TYPE_THD_ONE,
         [](const std::string& p) { return FileWriteTHDOne(p, kTHDGroup); },
         [](const std::string& p) { return FileReadTHDOne(p, kTHDGroup); },
         [] { DataZJInitTHDOne(kTHDGroup); },
         "Value,",
         {1, 78},
         POWER_MODEL_YQ,
         [] {
             // Example: harmonic 4 gets Percent 26 and Angle 40.
             for (int32_t i = 1; i < THD_HARMONICS; ++i) {
                 gTHDSet[kTHDGroup].Percent[i] = 30 - i % 31;
                 gTHDSet[kTHDGroup].Angle[i] = 10 * i;
             }
         },
         POWER_MODEL_ZJW,
         [] { return DataTHDCheckOne(kTHDGroup); }},
    };
    return kinds;
}

// What ParseLayout gathers: section names in file order, each followed by a comma as in
// Kind::sections, and the tag count of each section.
struct Layout {
    std::string sections;
    std::vector<int> tagCounts;
};

// Reads the strict layout of a written file: CR LF everywhere, "[name]", "tag = value" lines,
// an empty line after every section. Anything else fails the test.
Layout ParseLayout(const std::string& bytes)
{
    Layout layout;
    std::size_t at = 0;
    bool inSection = false;
    while (at < bytes.size()) {
        // Every line must end in CR LF. A tail without one fails once and ends the parse.
        std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "unterminated line at " << at;
        if (end == std::string::npos)
            break;
        std::string line = bytes.substr(at, end - at);
        // The line stops at the first CR LF, so a lone CR or LF inside it marks a line ending of
        // another form.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        // An empty line closes the open section. A blank line outside a section, such as two in a
        // row or one before the first header, fails.
        if (line.empty()) {
            EXPECT_TRUE(inSection);
            inSection = false;
        } else if (!inSection) {
            EXPECT_TRUE(line.front() == '[' && line.back() == ']') << line;
            layout.sections += line.substr(1, line.size() - 2) + ",";
            layout.tagCounts.push_back(0);
            inSection = true;
        } else {
            // Tag lines need " = " with one blank on each side, as the writers put it, so "k=v"
            // fails here.
            EXPECT_NE(line.find(" = "), std::string::npos) << line;
            ++layout.tagCounts.back();
        }
        // Skips the two bytes of CR LF.
        at = end + 2;
    }
    EXPECT_FALSE(inSection) << "last section without its empty line";
    return layout;
}

// The global records are process-wide, so they are reset before and after every test to keep one
// test's values out of the next.
class SettingFiles : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalRecords(); }
    void TearDown() override { ResetGlobalRecords(); }

    // Names() is compared with the set of files a test made by relative name, which catches stray
    // temporary files.
    TempWorkFolder folder_;
};

// Runs each TEST_P once per Kind, with the same reset and folder as the plain fixture.
class EachKind : public SettingFiles, public ::testing::WithParamInterface<Kind> { };

TEST_P(EachKind, WritesItsSectionsAndTagsInOrder)
{
    const Kind& kind = GetParam();
    kind.setDefaults();
    EXPECT_EQ(kind.write("new.file"), 1);
    const std::string bytes = ReadBytes("new.file");
    // rfind from position 0 can only match at the start, so this checks that the file opens with
    // FileInfo, its Type and the blank line.
    EXPECT_EQ(bytes.rfind("[FileInfo]\r\nType = " + std::to_string(kind.type) + "\r\n\r\n", 0), 0u);
    Layout layout = ParseLayout(bytes);
    EXPECT_EQ(layout.sections, "FileInfo," + kind.sections);
    EXPECT_EQ(layout.tagCounts, kind.tagCounts);

    // A second write merges into the first one's output. It must reproduce the same bytes and
    // leave no other file in the folder.
    EXPECT_EQ(kind.write("new.file"), 1);
    EXPECT_EQ(ReadBytes("new.file"), bytes);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"new.file"});
}

TEST_P(EachKind, ReadsBackWhatItWrote)
{
    const Kind& kind = GetParam();
    kind.setDefaults();
    // With the plain model, any check the read runs leaves fill()'s values alone, so the snapshot
    // after the read can equal the one taken before the write.
    gPowerInfo.LastPowerModel = kind.plainModel;
    kind.fill();
    const std::string written = World();
    kind.write("kind.file");

    // Resets to the defaults so that only the read can bring the filled values back.
    kind.setDefaults();
    ASSERT_NE(World(), written) << "the values put must differ from the defaults";
    EXPECT_EQ(kind.read("kind.file"), 1);
    EXPECT_EQ(World(), written);
}

TEST_P(EachKind, AMissingFileGivesTheDefaultsWithoutACheck)
{
    const Kind& kind = GetParam();
    // Poisons every record and sets the check model, then records what setDefaults makes of that
    // state, so the expected snapshot includes whatever the defaults leave untouched.
    FillWorld(0x5a);
    gPowerInfo.LastPowerModel = kind.checkModel;
    const std::string garbage = World();
    kind.setDefaults();
    const std::string expected = World();

    // The read starts from the same poisoned state. A check run over the poisoned records outside
    // the kind would change them and break the compare.
    SetWorld(garbage);
    EXPECT_EQ(kind.read("missing.file"), 0);
    EXPECT_EQ(World(), expected);
}

TEST_P(EachKind, DamagedFilesLoadAndEndWithinRange)
{
    const Kind& kind = GetParam();
    kind.setDefaults();
    kind.write("good.file");
    const std::string good = ReadBytes("good.file");
    // Values a reader cannot take as an int32_t, or that sit at its limits: text, empty, past 32
    // bits, both extremes, a lone sign, exponent form and raw bytes.
    const char* const badNumbers[] = {"abc",         "",  "99999999999", "2147483647",
                                      "-2147483648", "-", "1e9",         "\x01\xff"};
    // Seeded with the kind's type, so each kind sees its own repeatable sequence of damage.
    std::mt19937 random(static_cast<unsigned>(kind.type));
    // The big kinds get fewer rounds: their damage is of the same sorts, only slower to read.
    const int rounds = std::clamp(static_cast<int>(400000 / good.size()), 8, 40);
    for (int round = 0; round < rounds; ++round) {
        std::string bytes = good;
        // Applies one to six damages per round, each at a random offset within the current bytes.
        for (int damage = 1 + static_cast<int>(random() % 6); damage > 0; --damage) {
            std::size_t at = random() % bytes.size();
            switch (random() % 5) {
            case 0:
                // Truncates the file at the offset.
                bytes.resize(at);
                break;
            case 1:
                // Overwrites one byte with a random value.
                bytes[at] = static_cast<char>(random());
                break;
            case 2:
                // Inserts up to 599 copies of one random byte.
                bytes.insert(at, std::string(random() % 600, static_cast<char>(random())));
                break;
            // Replaces the value of the next tag line at or after the offset with a bad number.
            // Nothing happens when no complete "tag = value" line follows.
            default: {
                std::size_t value = bytes.find(" = ", at);
                std::size_t end = value == std::string::npos ? value : bytes.find("\r\n", value);
                if (end != std::string::npos)
                    bytes.replace(value + 3, end - value - 3, badNumbers[random() % std::size(badNumbers)]);
                break;
            }
            }
            // A truncation at offset 0 empties the file; starting again from the good bytes keeps
            // the next modulo by size from dividing by zero.
            if (bytes.empty())
                bytes = good;
        }
        WriteBytes("damaged.file", bytes);
        // Defaults and the check model before each read. The first check's result is ignored; only
        // the check after the read must find nothing out of range.
        kind.setDefaults();
        gPowerInfo.LastPowerModel = kind.checkModel;
        kind.check();
        kind.read("damaged.file");
        EXPECT_EQ(kind.check(), 0) << kind.name << " round " << round << " left a field out of range";
    }
}

// Ways a write can fail, each set up in the test's folder around "kept.file", which holds the
// kind with its defaults, and the operator's "kept.file.tmp". Every one leaves the old file and the
// operator's, reports 0 and why, and leaves nothing of its own.
struct WriteFailure {
    // Used as the label in failure messages.
    const char* name;
    // The path handed to the writer. It is kept.file only where the failure must hit the old file
    // itself.
    const char* path;
    // Runs in the failure's own folder after kept.file is written and before the failing write.
    void (*setUp)();
    // The files expected afterwards, without kept.file.tmp, which the test adds.
    std::set<std::string> names;
    // What SettingFileWriteFailure must report after the failing write.
    SettingWriteFailure failure;
    // When set, a FileSizeLimit is held only while the write runs.
    bool fullDisk = false;
};

// A size limit must report SETTING_WRITE_ERROR, a read-only target or a folder at the path
// SETTING_WRITE_PROTECTED, and a path through a missing folder SETTING_WRITE_FOLDER_REFUSED. Where
// the path is not kept.file, the old file only shows that nothing else was touched.
const WriteFailure kWriteFailures[] = {
    // The size limit fails a write with EFBIG, which is no full disk to tell.
    {.name = "full disk",
     .path = "kept.file",
     .setUp = [] {},
     .names = {"kept.file"},
     .failure = SETTING_WRITE_ERROR,
     .fullDisk = true},
    {.name = "read-only file",
     .path = "kept.file",
     .setUp = [] { ASSERT_EQ(::chmod("kept.file", 0444), 0); },
     .names = {"kept.file"},
     .failure = SETTING_WRITE_PROTECTED},
    {.name = "missing folder",
     .path = "no/such/kept.file",
     .setUp = [] {},
     .names = {"kept.file"},
     .failure = SETTING_WRITE_FOLDER_REFUSED},
    {.name = "path names a folder",
     .path = "folder",
     .setUp = [] { ASSERT_EQ(::mkdir("folder", 0755), 0); },
     .names = {"kept.file", "folder"},
     .failure = SETTING_WRITE_PROTECTED},
};

TEST_P(EachKind, AWriteThatFailsLeavesTheOldFileAndReportsIt)
{
    const Kind& kind = GetParam();
    for (const WriteFailure& failure : kWriteFailures) {
        // Gives each failure a folder of its own, so one case's permissions and files do not reach
        // the next.
        TempWorkFolder folder;
        kind.setDefaults();
        ASSERT_EQ(kind.write("kept.file"), 1);
        // A good write reports SETTING_WRITE_DONE, so the later compare sees the failing write's
        // own result and not a leftover one.
        EXPECT_EQ(SettingFileWriteFailure(), SETTING_WRITE_DONE) << "after " << failure.name;
        const std::string old = ReadBytes("kept.file");
        // The operator's own file under the name "<path>.tmp". The writer must neither use it nor
        // remove it.
        WriteBytes("kept.file.tmp", "[Operator]\r\n");
        failure.setUp();
        // New values go in after the setup, so the failed write would carry different content if
        // it reached the file.
        kind.fill();
        std::optional<FileSizeLimit> fullDisk;
        if (failure.fullDisk)
            fullDisk.emplace(100);
        EXPECT_EQ(kind.write(failure.path), 0) << failure.name;
        // Ends the size limit before the files are read back and compared.
        fullDisk.reset();
        EXPECT_EQ(SettingFileWriteFailure(), failure.failure) << failure.name;
        EXPECT_EQ(ReadBytes("kept.file"), old) << failure.name;
        EXPECT_EQ(ReadBytes("kept.file.tmp"), "[Operator]\r\n") << failure.name;
        std::set<std::string> names = failure.names;
        names.insert("kept.file.tmp");
        EXPECT_EQ(folder.Names(), names) << failure.name;
    }
}

// The file at the path is there but does not load: writing the kind alone would lose the rest.
TEST_P(EachKind, AFileThatCannotBeReadIsNotReplaced)
{
    const Kind& kind = GetParam();
    kind.setDefaults();
    // The comment padding alone is INI_MAX_FILE_BYTES long, so the whole file exceeds what a
    // reader takes. The write refuses it with SETTING_WRITE_TOO_LARGE and leaves it unchanged.
    const std::string tooLarge = "[Operator]\r\nNote = 5\r\n\r\n" + std::string(INI_MAX_FILE_BYTES, ';');
    WriteBytes("large.file", tooLarge);
    EXPECT_EQ(kind.write("large.file"), 0);
    EXPECT_EQ(SettingFileWriteFailure(), SETTING_WRITE_TOO_LARGE);
    EXPECT_EQ(ReadBytes("large.file"), tooLarge);

    // A FIFO at the path must be refused as protected. lstat confirms it is still a FIFO and was
    // not replaced by a regular file.
    ASSERT_EQ(::mkfifo("pipe.file", 0644), 0);
    EXPECT_EQ(kind.write("pipe.file"), 0);
    EXPECT_EQ(SettingFileWriteFailure(), SETTING_WRITE_PROTECTED);
    struct stat pipe { };
    ASSERT_EQ(::lstat("pipe.file", &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"large.file", "pipe.file"}));

    // Root can read a 0200 file anyway, so the unreadable case runs only for other users.
    if (::geteuid() != 0) {
        WriteBytes("locked.file", "[Operator]\r\nNote = 5\r\n\r\n");
        // Write permission only: the writer can open the file but cannot load it to merge.
        ASSERT_EQ(::chmod("locked.file", 0200), 0);
        EXPECT_EQ(kind.write("locked.file"), 0);
        EXPECT_EQ(SettingFileWriteFailure(), SETTING_WRITE_UNREADABLE);
        // Read permission is restored so the test can compare the content.
        ASSERT_EQ(::chmod("locked.file", 0600), 0);
        EXPECT_EQ(ReadBytes("locked.file"), "[Operator]\r\nNote = 5\r\n\r\n");
    }
}

// A section of other tags, all in the house form, of exactly this many bytes: lines of 200 bytes, some
// of 201 to make up the rest.
std::string ForeignSection(std::size_t bytes)
{
    // Twelve bytes, counted against the requested size together with the final blank line's two.
    const std::string head = "[Operator]\r\n";
    const std::size_t lineBytes = bytes - head.size() - 2;
    // Each tag line is "Nxxxxx = " (9 bytes), then the x's, then CR LF, for 200 bytes. The first
    // lineBytes % 200 lines get one more x. The size comes out exact when that remainder is no
    // more than the line count. Example: 1016 bytes gives lineBytes 1002, five lines, the first
    // two of 201 bytes.
    const std::size_t lines = lineBytes / 200;
    std::string text = head;
    for (std::size_t i = 0; i < lines; ++i) {
        char tag[24];
        std::snprintf(tag, sizeof tag, "N%05zu = ", i);
        const std::size_t value = 200 - std::strlen(tag) - 2 + (i < lineBytes % 200 ? 1 : 0);
        text += tag + std::string(value, 'x') + "\r\n";
    }
    return text + "\r\n";
}

// A file that a reader takes, which the kind's fields would make larger than a reader takes, is refused
// before anything is written: saved, it would load as nothing and refuse every later save.
TEST_P(EachKind, AMergeNeverOutgrowsWhatAReaderTakes)
{
    const Kind& kind = GetParam();
    kind.setDefaults();
    gPowerInfo.LastPowerModel = kind.plainModel;
    // The kind's file on its own. Its size is what a merge adds to a foreign file.
    ASSERT_EQ(kind.write("alone.file"), 1);
    const std::string alone = ReadBytes("alone.file");
    // With over 0 the merged file is exactly INI_MAX_FILE_BYTES; with over 1 it is one byte more.
    for (const std::size_t over : {0u, 1u}) {
        SCOPED_TRACE(over);
        const std::string old = ForeignSection(INI_MAX_FILE_BYTES - alone.size() + over);
        ASSERT_EQ(old.size(), INI_MAX_FILE_BYTES - alone.size() + over);
        WriteBytes("merged.file", old);
        if (over == 0) {
            EXPECT_EQ(kind.write("merged.file"), 1);
            // The foreign section stays first, byte for byte, and the kind's file follows it
            // whole.
            EXPECT_TRUE(ReadBytes("merged.file") == old + alone);
            EXPECT_EQ(kind.read("merged.file"), 1);
            continue;
        }
        // One byte over must be refused before the file is touched.
        EXPECT_EQ(kind.write("merged.file"), 0);
        EXPECT_EQ(SettingFileWriteFailure(), SETTING_WRITE_TOO_LARGE);
        EXPECT_TRUE(ReadBytes("merged.file") == old) << "the old file stays as it was";
    }
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"alone.file", "merged.file"}));
}

// Names each instance by Kind::name, giving test names such as
// Kinds/EachKind.ReadsBackWhatItWrote/QZNorAll.
INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& test) {
                             return std::string(test.param.name);
                         });

// Pins the exact bytes of a one-group file, including tag order and CR LF. Record fields such as
// volAdjRef do not appear in it.
TEST_F(SettingFiles, OneQZGroupOfDefaultsIsExactlyThisText)
{
    DataQZInitOne(0);
    FileWriteNormalQZOne("defaults.QZNorOne", 0);
    EXPECT_EQ(ReadBytes("defaults.QZNorOne"),
              "[FileInfo]\r\n"
              "Type = 65\r\n"
              "\r\n"
              "[Value]\r\n"
              "Vol = 2200\r\n"
              "VolLine = 3810\r\n"
              "Freq = 500\r\n"
              "VolLevel = 1\r\n"
              "UpUPer = 5\r\n"
              "DownUPer = 5\r\n"
              "OutMode = 0\r\n"
              "\r\n");
}

TEST_F(SettingFiles, AFileOfAnotherKindChangesNothing)
{
    // One file of each kind, each written from that kind's defaults.
    for (const Kind& other : Kinds()) {
        other.setDefaults();
        other.write(std::string("other.") + other.name);
    }
    // One file with no FileInfo section, and one whose Type is not a number.
    WriteBytes("untyped.file", "[Value]\r\nVol = 1\r\nVolU = 1\r\n\r\n");
    WriteBytes("typeless.file", "[FileInfo]\r\nType = abc\r\n\r\n");
    // For each reader: poisoned records and a model that would run its check. Every file of
    // another kind must return 0 and change no byte.
    for (const Kind& kind : Kinds()) {
        FillWorld(0x5a);
        gPowerInfo.LastPowerModel = kind.checkModel;
        const std::string before = World();
        for (const Kind& other : Kinds()) {
            // Skips the kind's own file, matched by type.
            if (other.type == kind.type)
                continue;
            EXPECT_EQ(kind.read(std::string("other.") + other.name), 0) << kind.name << " on " << other.name;
            EXPECT_EQ(World(), before) << kind.name << " read a file of kind " << other.name;
        }
        EXPECT_EQ(kind.read("untyped.file"), 0) << kind.name;
        EXPECT_EQ(kind.read("typeless.file"), 0) << kind.name;
        EXPECT_EQ(World(), before) << kind.name;
    }
}

TEST_F(SettingFiles, TagsFollowTheFileOrderNotTheRecordOrder)
{
    DataZJInitNormalOne(0);
    FileWriteNormalZJOne("one.ZJNorOne", 0);
    const std::string zj = ReadBytes("one.ZJNorOne");
    // One run of consecutive tags pins the order across the middle of the section.
    EXPECT_NE(zj.find("VolLine = 3810\r\nFreqU = 5000\r\nFreqV = 5000\r\nFreqW = 5000\r\nVolLevel = 2\r\n"
                      "OutMode = 0\r\nRiseTime = 0\r\nOutChannel = 7\r\nAngleUV = 1200\r\nAngleUW = 2400\r\n"
                      "AngleVW = 1200\r\nWaveU = 0\r\n"),
              std::string::npos);

    // Harmonic index i is written as N<(i+1)*10> in three digits: index 1 as N020, 9 as N100, 39
    // as N400. Index 0, which would be N010, is not written.
    DataZJInitTHDAll();
    gTHDSet[1].Percent[9] = 12;
    gTHDSet[1].Angle[39] = 345;
    FileWriteTHDAll("all.THDAll");
    const std::string thd = ReadBytes("all.THDAll");
    EXPECT_NE(thd.find("[G1Value]\r\nN020Percent = 0\r\nN020Angle = 0\r\nN030Percent"), std::string::npos);
    EXPECT_NE(thd.find("N100Percent = 12\r\nN100Angle = 0\r\nN110Percent"), std::string::npos);
    EXPECT_NE(thd.find("N400Percent = 0\r\nN400Angle = 345\r\n\r\n[G2Value]"), std::string::npos);
    EXPECT_EQ(thd.find("N010"), std::string::npos);

    // List sections have two-digit names. Phase 2's Wave is written as WaveW, the last tag of a
    // step's section.
    DataZJInitListAll();
    gListListSet[7].phase[2].Wave = 3;
    FileWriteListAll("all.ListAll");
    EXPECT_NE(ReadBytes("all.ListAll").find("[G07Value]\r\nVolU = 2200\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes("all.ListAll").find("TimeS2PW = 1500\r\nWaveW = 3\r\n\r\n[G08Value]"),
              std::string::npos);
}

TEST_F(SettingFiles, SavingOverAnotherKindKeepsItsContent)
{
    DataZJInitNormalAll();
    // Writes all ZJ groups, then one group into the same file, so the One writer merges into the
    // All file.
    FileWriteNormalZJAll("mixed.file");
    gNormalZJSet[2].VolU = 1234;
    FileWriteNormalZJOne("mixed.file", 2);

    Layout layout = ParseLayout(ReadBytes("mixed.file"));
    // The G0 to G9 sections stay. The All file's four Value tags and the group's 17 share one
    // Value section, 21 in all.
    EXPECT_EQ(layout.sections, "FileInfo," + Sections(10, 1) + "Value,");
    EXPECT_EQ(layout.tagCounts, Repeat({1}, 10, 17, {4 + 17}));
    IniText text = Ini_New();
    Ini_ReadFromFile(text, "mixed.file");
    int32_t value = 0;
    EXPECT_EQ(Ini_GetInt(text, "FileInfo", "Type", &value), 1);
    // FileInfo now carries the type of the last writer.
    EXPECT_EQ(value, FILE_TYPE_ZJ_NOR_ONE);
    EXPECT_EQ(Ini_GetInt(text, "Value", "VolU", &value), 1);
    EXPECT_EQ(value, 1234);
    // Group 2's own section still holds the value from the All save.
    EXPECT_EQ(Ini_GetInt(text, "G2Value", "VolU", &value), 1);
    EXPECT_EQ(value, 2200);
}

// Lines the kind does not write stay as the file held them, so that a save never changes what a
// reader makes of them, however close to the 255 bytes a reader keeps; the tags it writes take the
// house form in their places.
TEST_F(SettingFiles, AMergeKeepsTheLinesItDoesNotWrite)
{
    // Each foreign line is paired with the line ending used for the whole file.
    const struct {
        const char* name;
        std::string line;
        const char* end;
    } foreign[] = {
        {"as long as a reader keeps", "k=" + std::string(253, 'v'), "\r\n"},
        {"longer than a reader keeps", "k=" + std::string(300, 'v'), "\r\n"},
        {"the house form", "k = 5", "\r\n"},
        {"blanks of its own", "  Note\t=5 ; kept  ", "\r\n"},
        {"ended by a lone line feed", "k=" + std::string(253, 'v'), "\n"},
    };
    // A line of the kind's own section that the kind does not write, as long as a reader keeps.
    const std::string mine = "Mine=" + std::string(250, 'm');
    // Tags compared as raw strings before and after each save.
    const std::pair<const char*, const char*> foreignTags[] = {
        {"Operator", "k"}, {"Operator", "Note"}, {"Value", "Mine"}};
    DataQZInitOne(0);
    for (const auto& f : foreign) {
        SCOPED_TRACE(f.name);
        // Every line uses f.end, so the last case is a file of lone line feeds throughout.
        WriteBytes("mixed.file",
                   "[Operator]" + std::string(f.end) + f.line + f.end + f.end + "[Value]" + f.end + "vol=7" +
                       f.end + mine + f.end);
        IniText before = Ini_New();
        ASSERT_EQ(Ini_ReadFromFile(before, "mixed.file"), 0);
        // The merge rewrites "vol" in the house form under the file's spelling, keeps the Mine
        // line where it stood, appends the missing tags after it, and adds FileInfo at the end.
        // All line ends become CR LF.
        const std::string expected = "[Operator]\r\n" + f.line + "\r\n\r\n[Value]\r\nvol = 2200\r\n" + mine +
            "\r\nVolLine = 3810\r\nFreq = 500\r\nVolLevel = 1\r\nUpUPer = 5\r\nDownUPer = 5\r\n"
            "OutMode = 0\r\n\r\n[FileInfo]\r\nType = 65\r\n\r\n";
        // A second save over the first's output must give the same bytes.
        for (int save = 1; save <= 2; ++save) {
            ASSERT_EQ(FileWriteNormalQZOne("mixed.file", 0), 1);
            EXPECT_EQ(ReadBytes("mixed.file"), expected) << "save " << save;
            IniText after = Ini_New();
            ASSERT_EQ(Ini_ReadFromFile(after, "mixed.file"), 0);
            for (const auto& [section, tag] : foreignTags)
                EXPECT_EQ(Ini_GetRawString(after, section, tag), Ini_GetRawString(before, section, tag))
                    << tag;
        }
    }
}

// A save through the operator's link writes the file it names, made when it is not there yet, and
// the link stays a link; links that lead round name no file and are refused. Nothing else is made.
TEST_F(SettingFiles, ASaveThroughALinkWritesTheFileItNames)
{
    DataQZInitOne(0);
    ASSERT_EQ(FileWriteNormalQZOne("alone.file", 0), 1);
    const std::string alone = ReadBytes("alone.file");
    // Only its bytes are kept, to compare with what a save through a link writes.
    std::filesystem::remove("alone.file");
    const std::string operators = "[Operator]\r\nNote = 5\r\n\r\n";
    const struct {
        const char* name;
        void (*setUp)();
        const std::string* named;  // what "named.file" holds before, if it is there
        SettingWriteFailure failure;
    } cases[] = {
        {"a link to a file", [] { std::filesystem::create_symlink("named.file", "link.file"); }, &operators,
         SETTING_WRITE_DONE},
        {"a link to a file not there yet", [] { std::filesystem::create_symlink("named.file", "link.file"); },
         nullptr, SETTING_WRITE_DONE},
        {"a link to a link to a file not there yet",
         [] {
             std::filesystem::create_symlink("next.file", "link.file");
             std::filesystem::create_symlink("named.file", "next.file");
         },
         nullptr, SETTING_WRITE_DONE},
        {"a link into a folder not there",
         [] { std::filesystem::create_symlink("no/such/named.file", "link.file"); }, nullptr,
         SETTING_WRITE_FOLDER_REFUSED},
        {"a link to itself", [] { std::filesystem::create_symlink("link.file", "link.file"); }, nullptr,
         SETTING_WRITE_LINK_LOOP},
        {"two links to each other",
         [] {
             std::filesystem::create_symlink("next.file", "link.file");
             std::filesystem::create_symlink("link.file", "next.file");
         },
         nullptr, SETTING_WRITE_LINK_LOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder;
        c.setUp();
        if (c.named)
            WriteBytes("named.file", *c.named);
        // Taken again after the save with the same call; the links must be exactly as they were.
        const auto links = folder.Contents({"named.file"});
        EXPECT_EQ(FileWriteNormalQZOne("link.file", 0), c.failure == SETTING_WRITE_DONE ? 1 : 0);
        EXPECT_EQ(SettingFileWriteFailure(), c.failure);
        EXPECT_EQ(folder.Contents({"named.file"}), links) << "the links stay and nothing is made beside them";
        if (c.failure == SETTING_WRITE_DONE)
            EXPECT_EQ(ReadBytes("named.file"), (c.named ? *c.named : "") + alone);
        else
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("named.file")));
    }
}

TEST_F(SettingFiles, HandEditedFilesReadAsIfWrittenByTheProgram)
{
    DataZJInitNormalOne(5);
    // Lower case names, blanks inside brackets and around tags, LF endings and a comment line must
    // all be taken.
    WriteBytes("hand.file", "; made by hand\n[ fileinfo ]\ntype=81\n[value]\n  volu = 2300\nANGLEUW=1800\n");
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    EXPECT_EQ(FileReadNormalZJOne("hand.file", 5), 1);
    EXPECT_EQ(gNormalZJSet[5].VolU, 2300);
    EXPECT_EQ(gNormalZJSet[5].AngleUW, 1800);
}

TEST_F(SettingFiles, UnreadableValuesLeaveTheirFields)
{
    DataZJInitStepAll();
    gStepSet.StepCntU = 17;
    gStepSet.StepCntV = 18;
    gStepSet.StepCntW = 19;
    // "abc", a value past 32 bits (4294967296) and an empty value each leave their field as it
    // was; the good tag after them still reads.
    WriteBytes("step.file",
               "[FileInfo]\r\nType = 82\r\n\r\n[Value]\r\nStepCntU = abc\r\nStepCntV = 4294967296\r\n"
               "StepCntW =\r\nStepTimeHU = 5\r\n\r\n");
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    EXPECT_EQ(FileReadStep("step.file"), 1);
    EXPECT_EQ(gStepSet.StepCntU, 17);
    EXPECT_EQ(gStepSet.StepCntV, 18);
    EXPECT_EQ(gStepSet.StepCntW, 19);
    EXPECT_EQ(gStepSet.StepTimeHU, 5);
}

TEST_F(SettingFiles, AHarmonicMissingFromTheFileReadsAsZero)
{
    DataZJInitTHDAll();
    gTHDSet[kTHDGroup].Percent[4] = 55;
    FileWriteTHDOne("one.THDOne", kTHDGroup);
    std::string bytes = ReadBytes("one.THDOne");
    // Drops harmonic index 4's Percent line, written as N050, from the file.
    bytes.erase(bytes.find("N050Percent = 55\r\n"), std::string("N050Percent = 55\r\n").size());
    WriteBytes("one.THDOne", bytes);

    // Non-zero values in the group, including wave data, and in the next group before the read.
    gTHDSet[kTHDGroup].Percent[4] = 66;
    gTHDSet[kTHDGroup].waveValid = 1;
    gTHDSet[kTHDGroup].wave[10] = 500;
    gTHDSet[kTHDGroup + 1].Percent[4] = 66;
    EXPECT_EQ(FileReadTHDOne("one.THDOne", kTHDGroup), 1);
    // A harmonic missing from the file reads as 0, not the old value. waveValid and wave are
    // cleared by the read, and the next group is untouched.
    EXPECT_EQ(gTHDSet[kTHDGroup].Percent[4], 0);
    EXPECT_EQ(gTHDSet[kTHDGroup].waveValid, 0);
    EXPECT_EQ(gTHDSet[kTHDGroup].wave[10], 0);
    EXPECT_EQ(gTHDSet[kTHDGroup + 1].Percent[4], 66);
}

struct ModelRule {
    // The model under which the files are read.
    int32_t model;
    // Whether the ZJ normal check runs: it brings VolU from 9999 back to 2200.
    bool checked;
};

void PrintTo(const ModelRule& rule, std::ostream* out)
{
    *out << "model " << rule.model;
}

class EachModel : public SettingFiles, public ::testing::WithParamInterface<ModelRule> { };

// A value out of every model's range shows which model's check, if any, ran after the load.
TEST_P(EachModel, TheNormalAndProgramChecksRunByModel)
{
    const ModelRule& rule = GetParam();
    // Program checks are expected only for models numbered from POWER_MODEL_ZJW to POWER_MODEL_YQ
    // inclusive.
    const bool hasPrograms = rule.model >= POWER_MODEL_ZJW && rule.model <= POWER_MODEL_YQ;
    DataZJInitNormalAll();
    DataZJInitStepAll();
    DataZJInitListAll();
    // Values the checks replace: VolU 9999 becomes 2200, and StepCntU 20000 and TimeM 60 become 0.
    gNormalZJSet[4].VolU = 9999;
    gStepSet.StepCntU = 20000;
    gListListSet[9].phase[0].TimeM = 60;
    FileWriteNormalZJAll("a.ZJNorAll");
    FileWriteNormalZJOne("a.ZJNorOne", 4);
    FileWriteStep("a.StepAll");
    FileWriteListOne("a.ListOne", 9);

    gPowerInfo.LastPowerModel = rule.model;
    FileReadNormalZJAll("a.ZJNorAll");
    EXPECT_EQ(gNormalZJSet[4].VolU, rule.checked ? 2200 : 9999);
    // Cleared before the One read, so the compare sees that read's own result.
    gNormalZJSet[4].VolU = 0;
    FileReadNormalZJOne("a.ZJNorOne", 4);
    EXPECT_EQ(gNormalZJSet[4].VolU, rule.checked ? 2200 : 9999);
    FileReadStep("a.StepAll");
    EXPECT_EQ(gStepSet.StepCntU, hasPrograms ? 0 : 20000);
    FileReadListOne("a.ListOne", 9);
    EXPECT_EQ(gListListSet[9].phase[0].TimeM, hasPrograms ? 0 : 60);
}

// Model 0 and 99 stand for numbers outside the named models, and neither runs a check.
INSTANTIATE_TEST_SUITE_P(Models, EachModel,
                         ::testing::Values(ModelRule{0, false}, ModelRule{POWER_MODEL_QZK, false},
                                           ModelRule{POWER_MODEL_QZY, false},
                                           ModelRule{POWER_MODEL_XVW, true}, ModelRule{POWER_MODEL_XVH, true},
                                           ModelRule{POWER_MODEL_ZJW, true}, ModelRule{POWER_MODEL_ZJH, true},
                                           ModelRule{POWER_MODEL_YQ, true}, ModelRule{POWER_MODEL_JX, true},
                                           ModelRule{99, false}));

TEST_F(SettingFiles, TheQZChecksRunUnderEveryModelWithTheQZKRulesOnlyOnQZK)
{
    DataQZInitAll();
    // OUT_MODE_QZ_V survives only under QZK; under the other models tried, the check replaces it
    // with OUT_MODE_SINGLE_PHASE.
    gNormalQZSet[1].OutMode = OUT_MODE_QZ_V;
    FileWriteNormalQZAll("a.QZNorAll");
    for (int32_t model : {POWER_MODEL_QZK, POWER_MODEL_QZY, POWER_MODEL_YQ}) {
        gPowerInfo.LastPowerModel = model;
        FileReadNormalQZAll("a.QZNorAll");
        EXPECT_EQ(gNormalQZSet[1].OutMode, model == POWER_MODEL_QZK ? OUT_MODE_QZ_V : OUT_MODE_SINGLE_PHASE);
    }
}

// The operations on one group or step, with the number of records the index chooses from.
struct OneKind {
    const char* name;
    // Takes the path and the record index, and returns 1 on success or 0 on refusal.
    int32_t (*write)(const std::string&, int32_t);
    int32_t (*read)(const std::string&, int32_t);
    // Count of valid indexes; records - 1 is the last one accepted.
    int32_t records;
};

void PrintTo(const OneKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class EachOneKind : public SettingFiles, public ::testing::WithParamInterface<OneKind> { };

TEST_P(EachOneKind, AnIndexOutsideTheRecordReadsAndWritesNothing)
{
    const OneKind& kind = GetParam();
    DataQZInitAll();
    DataZJInitNormalAll();
    DataZJInitListAll();
    DataZJInitRampAll();
    DataZJInitCrossAll();
    DataZJInitTHDAll();
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    // The first and last valid indexes must work. With defaults in every record, both files come
    // out the same.
    ASSERT_EQ(kind.write("first.file", 0), 1);
    ASSERT_EQ(kind.write("last.file", kind.records - 1), 1);
    EXPECT_EQ(ReadBytes("first.file"), ReadBytes("last.file"));
    // A file written from record 0 reads into the last record.
    EXPECT_EQ(kind.read("first.file", kind.records - 1), 1);

    // Below zero, one past the end, far past it, and both int32_t extremes.
    for (int32_t index : {-1, kind.records, kind.records + 1000, INT32_MIN, INT32_MAX}) {
        FillWorld(0x5a);
        gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
        const std::string before = World();
        // No file may be made for a refused index. An existing file is neither written nor read,
        // and a missing one reports 0 just the same.
        EXPECT_EQ(kind.write("refused.file", index), 0) << index;
        EXPECT_EQ(kind.write("first.file", index), 0) << index;
        EXPECT_EQ(kind.read("first.file", index), 0) << index;
        EXPECT_EQ(kind.read("missing.file", index), 0) << index;
        EXPECT_EQ(World(), before) << index;
    }
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"first.file", "last.file"}));
}

INSTANTIATE_TEST_SUITE_P(
    OneKinds, EachOneKind,
    ::testing::Values(
        OneKind{.name = "QZNorOne",
                .write = FileWriteNormalQZOne,
                .read = FileReadNormalQZOne,
                .records = QZ_NORMAL_GROUPS},
        OneKind{.name = "ZJNorOne",
                .write = FileWriteNormalZJOne,
                .read = FileReadNormalZJOne,
                .records = ZJ_NORMAL_GROUPS},
        OneKind{.name = "ListOne", .write = FileWriteListOne, .read = FileReadListOne, .records = LIST_STEPS},
        OneKind{.name = "RampOne", .write = FileWriteRampOne, .read = FileReadRampOne, .records = RAMP_STEPS},
        OneKind{
            .name = "CrossOne", .write = FileWriteCrossOne, .read = FileReadCrossOne, .records = CROSS_STEPS},
        OneKind{.name = "THDOne", .write = FileWriteTHDOne, .read = FileReadTHDOne, .records = THD_GROUPS}),
    [](const ::testing::TestParamInfo<OneKind>& one) { return std::string(one.param.name); });

TEST_F(SettingFiles, AFileSavedWithAByteOrderMarkReads)
{
    DataQZInitAll();
    // The bytes before the first section must not hide it.
    WriteBytes("marked.file", "\xEF\xBB\xBF[FileInfo]\r\nType = 65\r\n\r\n[Value]\r\nVol = 1500\r\n\r\n");
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    // Reads into group 2 from a file that names no group.
    EXPECT_EQ(FileReadNormalQZOne("marked.file", 2), 1);
    EXPECT_EQ(gNormalQZSet[2].Vol, 1500);
}

// Matches the writer's temporary names: the target, ".QorxSave-", six characters, then ".tmp".
// That is 10 + 6 + 4 = 20 bytes longer than the target.
bool IsTemporaryOf(const std::string& name, const std::string& target)
{
    return name.size() == target.size() + 20 && name.starts_with(target + ".QorxSave-") &&
        name.ends_with(".tmp");
}

// Writes killed at random moments leave the old file or the new one, whole, and at most one
// temporary file, which the next write removes; the operator's "<name>.tmp" stays as it was.
TEST_F(SettingFiles, KilledWritesLeaveNoStrayFilesBehind)
{
    DataZJInitRampAll();
    ASSERT_EQ(FileWriteRampAll("killed.RampAll"), 1);
    WriteBytes("killed.RampAll.tmp", "[Operator]\r\n");
    std::mt19937 random(8);
    for (int kill = 0; kill < 40; ++kill) {
        // The child writes in an endless loop, changing one VolStart each time, until it is
        // killed.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = 0;; ++n) {
                gRampRampSet[n % RAMP_STEPS].phase[0].VolStart = n;
                FileWriteRampAll("killed.RampAll");
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::set<std::string> names = folder_.Names();
        // erase returns 1 for each name found, so both files must still be there.
        EXPECT_EQ(names.erase("killed.RampAll") + names.erase("killed.RampAll.tmp"), 2u) << "kill " << kill;
        EXPECT_TRUE(names.empty() || (names.size() == 1 && IsTemporaryOf(*names.begin(), "killed.RampAll")))
            << names.size() << " other files after kill " << kill;
        // The file at the path is a whole RampAll file, old or new, after each kill.
        EXPECT_EQ(ParseLayout(ReadBytes("killed.RampAll")).tagCounts, Repeat({1, 7}, 100, 30))
            << "kill " << kill;
    }
    // One more read and write must load the file and remove any temporary left by the last kill.
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    EXPECT_EQ(FileReadRampAll("killed.RampAll"), 1);
    EXPECT_EQ(FileWriteRampAll("killed.RampAll"), 1);
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"killed.RampAll", "killed.RampAll.tmp"}));
    EXPECT_EQ(ReadBytes("killed.RampAll.tmp"), "[Operator]\r\n");
}

// Any name the folder takes saves, up to its longest: the temporary file keeps as much of the name's
// start as fits beside its marks, cut between characters, and the next save of that name still finds
// what a killed one left. An operator's file beside it stays.
TEST_F(SettingFiles, NamesUpToTheLongestAFolderTakesSave)
{
    const std::string kind = ".RampAll";
    std::string accented;
    // Two-byte characters until one more would push the name past 255 bytes: accented ends at 246
    // bytes, giving a 254-byte name.
    while (accented.size() + 2 + kind.size() <= 255)
        accented += "\xc3\xa9";  // é, two bytes: the 235th byte would fall inside one
    // A 235-byte name is kept whole, and longer plain names are cut to 235 bytes. The accented
    // name is cut to 234 so that no character is split.
    const struct {
        std::string name;
        std::size_t kept;  // bytes of the name in a temporary file's name
    } cases[] = {
        {std::string(235 - kind.size(), 'a') + kind, 235},
        {std::string(236 - kind.size(), 'b') + kind, 235},
        {std::string(255 - kind.size(), 'c') + kind, 235},
        {accented + kind, 234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        // A leftover in the form a killed save of this name would leave, with a truncated header.
        const std::string leftover = c.name.substr(0, c.kept) + ".QorxSave-Ab12Cd.tmp";
        WriteBytes(leftover, "[FileInfo]\r\nTy");
        // The operator's file under the cut name with ".tmp"; it must stay as it is.
        WriteBytes(c.name.substr(0, c.kept) + ".tmp", "[Operator]\r\n");
        DataZJInitRampAll();
        gRampRampSet[7].phase[0].VolStart = 1234;
        ASSERT_EQ(FileWriteRampAll(c.name), 1);
        // The save removes that leftover.
        EXPECT_FALSE(std::filesystem::exists(leftover)) << "what a killed save left stays";
        EXPECT_EQ(ReadBytes(c.name.substr(0, c.kept) + ".tmp"), "[Operator]\r\n");
        gRampRampSet[7].phase[0].VolStart = 0;
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        ASSERT_EQ(FileReadRampAll(c.name), 1);
        EXPECT_EQ(gRampRampSet[7].phase[0].VolStart, 1234);
    }
}

// A setting file is on the disk whole before it takes its name: when its fsync is made it holds the
// new text and the file at the path is still the old one; an fsync that fails fails the save, told
// by its errno, and leaves the old file.
TEST_F(SettingFiles, IsOnTheDiskWholeBeforeItTakesItsName)
{
    const struct {
        const char* name;
        int fsyncError;
        int32_t result;
        SettingWriteFailure failure;
    } cases[] = {
        {"flushed", 0, 1, SETTING_WRITE_DONE},
        {"lost by the disk", EIO, 0, SETTING_WRITE_ERROR},
        {"refused by a full disk", ENOSPC, 0, SETTING_WRITE_DISK_FULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataQZInitOne(0);
        ASSERT_EQ(FileWriteNormalQZOne("kept.file", 0), 1);
        const std::string old = ReadBytes("kept.file");
        // A changed frequency makes the new text differ from the old file.
        gNormalQZSet[0].Freq = 600;
        ASSERT_EQ(FileWriteNormalQZOne("expected.file", 0), 1);
        std::vector<std::string> flushed;  // files; the folder's flush is let through
        int32_t result = -1;
        // RunWatchingFsync runs the save and calls the second function at each fsync with its
        // descriptor. That function's result is the errno the fsync reports.
        ASSERT_TRUE(RunWatchingFsync([&] { result = FileWriteNormalQZOne("kept.file", 0); },
                                     [&](int fd) {
                                         const std::string file = "/proc/self/fd/" + std::to_string(fd);
                                         // Only regular files are inspected; the folder's fsync
                                         // returns 0 untouched.
                                         if (!std::filesystem::is_regular_file(file))
                                             return 0;
                                         // At flush time the path must still hold the old text.
                                         EXPECT_EQ(ReadBytes("kept.file"), old) << "renamed before the flush";
                                         flushed.push_back(ReadBytes(file));
                                         return c.fsyncError;
                                     }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(SettingFileWriteFailure(), c.failure);
        // Exactly one file was flushed, and it held the new text.
        EXPECT_EQ(flushed, std::vector<std::string>{ReadBytes("expected.file")});
        // A failed flush leaves the old file at the path.
        EXPECT_EQ(ReadBytes("kept.file"), c.result == 1 ? ReadBytes("expected.file") : old);
        EXPECT_EQ(folder_.Names(), (std::set<std::string>{"kept.file", "expected.file"}));
    }
}

}  // namespace
