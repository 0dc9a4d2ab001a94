/*
 * Tests the settings file "Set.Dat" as FileReadSoftSet and FileWriteSoftSet handle it, and the
 * per-model files AutoSaveSetting writes alongside it. Each test resets the global records in
 * SetUp, clears gPowerInfo in TearDown and works in the fixture's TempWorkFolder, whose Names and
 * Contents report what is left on disk. The tests check the exact bytes written and round trips
 * through a read. They check that a missing, foreign or damaged file falls back to the default
 * communication settings, and that a failed write keeps the old file. They also check that stale
 * temporary files from interrupted saves are removed.
 */
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/Records.h"
#include "platform/IniFile.h"
#include "settings/Defaults.h"
#include "storage/AutoSave.h"
#include "storage/SettingFiles.h"
#include "storage/SoftSet.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/TempWorkFolder.h"

namespace {

// The exact CRLF text FileWriteSoftSet produces for the values SetModel20OverLan sets; tests use
// it both as expected output and as a file to read.
const char* const kModel20OverLan = "[FileInfo]\r\n"
                                    "Type = 128\r\n"
                                    "\r\n"
                                    "[Value]\r\n"
                                    "LastPowerModel = 20\r\n"
                                    "SoftwareAddress = 1\r\n"
                                    "CommType = 17\r\n"
                                    "CommTypeRS232Port = 1\r\n"
                                    "CommTypeRS232Baudrate = 38400\r\n"
                                    "CommTypeLAN_IP1 = 192\r\n"
                                    "CommTypeLAN_IP2 = 168\r\n"
                                    "CommTypeLAN_IP3 = 1\r\n"
                                    "CommTypeLAN_IP4 = 20\r\n"
                                    "CommTypeLAN_Port = 4001\r\n"
                                    "CommTypeGPIBPort = 0\r\n"
                                    "Language = 1\r\n"
                                    "\r\n";

// Mirrors kModel20OverLan field by field; the two must change together or the byte and memcmp
// comparisons fail.
void SetModel20OverLan()
{
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gPowerInfo.SoftwareAddress = 1;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeRS232Port = 1;
    gPowerInfo.CommTypeRS232Baudrate = 38400;
    gPowerInfo.CommTypeLAN_IP1 = 192;
    gPowerInfo.CommTypeLAN_IP2 = 168;
    gPowerInfo.CommTypeLAN_IP3 = 1;
    gPowerInfo.CommTypeLAN_IP4 = 20;
    gPowerInfo.CommTypeLAN_Port = 4001;
    gPowerInfo.CommTypeGPIBPort = 0;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
}

// The communication settings that a check gives settings left at zero.
void ExpectDefaultCommSettings()
{
    EXPECT_EQ(gPowerInfo.SoftwareAddress, 1);
    EXPECT_EQ(gPowerInfo.CommType, COMM_TYPE_RS232);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Port, 1);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Baudrate, 38400);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP1, 192);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP2, 168);
    // These defaults differ from kModel20OverLan (IP3 0, IP4 1, port 0 against 1, 20, 4001), which
    // lets a test tell a fallback from a value that was read.
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP3, 0);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP4, 1);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, 0);
}

class SoftSet : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalRecords(); }
    // Resetting gPowerInfo keeps one test's settings from reaching the next.
    void TearDown() override { gPowerInfo = PowerInfo{}; }

    TempWorkFolder folder_;
};

TEST_F(SoftSet, WritesTheProgramSettingsAsThisText)
{
    SetModel20OverLan();
    // FileWriteSoftSet returns 1 on success and 0 on failure, as the failed-write tests below
    // show.
    EXPECT_EQ(FileWriteSoftSet(SOFT_SET_FILE), 1);
    EXPECT_EQ(ReadBytes("Set.Dat"), kModel20OverLan);
}

TEST_F(SoftSet, ReadsBackTheSameSettingsAndWritesTheSameBytes)
{
    WriteBytes("Set.Dat", kModel20OverLan);
    // measureView is not held in the file. Setting it again to 1 on the live record before the
    // memcmp means the comparison passes only if the read left that field as it was and stored
    // every file value as SetModel20OverLan sets it.
    gPowerInfo.measureView = 1;
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 1);
    const PowerInfo read = gPowerInfo;
    SetModel20OverLan();
    gPowerInfo.measureView = 1;
    EXPECT_EQ(std::memcmp(&read, &gPowerInfo, sizeof read), 0);

    FileWriteSoftSet(SOFT_SET_FILE);
    EXPECT_EQ(ReadBytes("Set.Dat"), kModel20OverLan);
}

TEST_F(SoftSet, AnUnchangedFileWithForeignContentIsRewrittenByteForByte)
{
    // A section the program does not use; reading and then writing an unchanged file must keep it
    // and every other byte in place.
    const std::string bytes = std::string(kModel20OverLan) + "[Operator]\r\nNote = 5\r\n\r\n";
    WriteBytes("Set.Dat", bytes);
    FileReadSoftSet(SOFT_SET_FILE);
    FileWriteSoftSet(SOFT_SET_FILE);
    EXPECT_EQ(ReadBytes("Set.Dat"), bytes);
}

TEST_F(SoftSet, TagsInAnyOrderAndLetterCaseReadTheSame)
{
    // LF line endings, mixed-case tags and a different key order; the checks rely on 22 and 17
    // being the stored values of POWER_MODEL_YQ and COMM_TYPE_LAN.
    WriteBytes("Set.Dat",
               "[fileinfo]\nTYPE = 128\n[VALUE]\ncommtype = 17\nlanguage = 1\nLASTPOWERMODEL = 22\n");
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_YQ);
    EXPECT_EQ(gPowerInfo.Language, LANGUAGE_ENGLISH);
    EXPECT_EQ(gPowerInfo.CommType, COMM_TYPE_LAN);
}

TEST_F(SoftSet, CommSettingsAreCheckedButModelAndLanguageTakenAsRead)
{
    std::string bytes = kModel20OverLan;
    // A baud rate of 12345 is replaced by 38400 when read, while model 99 and language 7 are
    // stored unchecked; IP4 keeping 20 shows the correction leaves the other communication values
    // as read.
    bytes.replace(bytes.find("38400"), 5, "12345");
    bytes.replace(bytes.find("LastPowerModel = 20"), 19, "LastPowerModel = 99");
    bytes.replace(bytes.find("Language = 1"), 12, "Language = 7");
    WriteBytes("Set.Dat", bytes);
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 1);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Baudrate, 38400);
    EXPECT_EQ(gPowerInfo.LastPowerModel, 99);
    EXPECT_EQ(gPowerInfo.Language, 7);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP4, 20);
}

TEST_F(SoftSet, AMissingFileGivesTheDefaultCommSettingsAndKeepsModelAndLanguage)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_JX;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    // A missing file gives 0, and reading does not create it, so the folder stays empty.
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 0);
    ExpectDefaultCommSettings();
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_JX);
    EXPECT_EQ(gPowerInfo.Language, LANGUAGE_ENGLISH);
    EXPECT_TRUE(folder_.Names().empty());
}

// Whatever stands in "Set.Dat", the start-up connect gets usable communication settings and
// nothing of a foreign or damaged file is taken.
TEST_F(SoftSet, AFileOfAnotherKindOrDamagedGivesTheDefaultCommSettings)
{
    const std::string model20 = kModel20OverLan;
    // In order: a wrong Type, no [FileInfo] section, a file cut inside the Type line, bytes that
    // are not INI text, and text longer than INI_MAX_FILE_BYTES. The explicit length 12 keeps the
    // leading zero byte, at which the const char* constructor would stop.
    const std::string cases[] = {
        std::string(kModel20OverLan).replace(model20.find("128"), 3, "81"),
        model20.substr(model20.find("[Value]")),
        model20.substr(0, 14),
        std::string("\x00\xff\x13garbage\x7f", 12) + std::string(5000, '\xee'),
        "[FileInfo]\r\nType = 128" + std::string(INI_MAX_FILE_BYTES, ' '),
    };
    for (const std::string& bytes : cases) {
        // Each case starts from a cleared record with only the model set, so Language staying 0
        // shows nothing was taken from the file.
        gPowerInfo = PowerInfo{};
        gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
        WriteBytes("Set.Dat", bytes);
        EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 0);
        ExpectDefaultCommSettings();
        EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_QZY);
        EXPECT_EQ(gPowerInfo.Language, 0);
    }
}

TEST_F(SoftSet, AFileCutShortKeepsWhatItHoldsAndChecksTheRest)
{
    std::string bytes = kModel20OverLan;
    // The file ends just before the CommTypeLAN_IP2 line. Values up to IP1 are kept, the read
    // still returns 1, and the absent keys get the checked defaults: IP2 168 and IP4 1.
    WriteBytes("Set.Dat", bytes.substr(0, bytes.find("CommTypeLAN_IP2")));
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 1);
    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
    EXPECT_EQ(gPowerInfo.CommType, COMM_TYPE_LAN);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP1, 192);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP2, 168);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP4, 1);
}

TEST_F(SoftSet, AFailedWriteKeepsTheOldFile)
{
    WriteBytes("Set.Dat", kModel20OverLan);
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    {
        // While fullDisk is in scope the write cannot complete and returns 0; afterwards Set.Dat
        // must be untouched and no temporary file may remain beside it.
        FileSizeLimit fullDisk(32);
        EXPECT_EQ(FileWriteSoftSet(SOFT_SET_FILE), 0);
    }
    EXPECT_EQ(ReadBytes("Set.Dat"), kModel20OverLan);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"Set.Dat"});
}

// A "Set.Dat" that stands there but cannot be loaded is said to be so, and its next write replaces it
// with the settings in force: merging into it is impossible, and left alone it would never again
// hold a run's settings.
TEST_F(SoftSet, AFileThatCannotBeLoadedIsReplacedWholeByTheNextWrite)
{
    struct Case {
        const char* name;
        std::string bytes;
        mode_t mode;
        int32_t why;
    };
    const Case cases[] = {
        {"larger than a setting file can be",
         "[FileInfo]\r\nType = 128" + std::string(INI_MAX_FILE_BYTES, ' '), 0644, INI_ERR_TOO_LARGE},
        {"not readable", kModel20OverLan, 0200, INI_ERR_OPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root reads whatever the permissions say.
        if (c.mode == 0200 && ::geteuid() == 0)
            continue;
        gPowerInfo = PowerInfo{};
        WriteBytes("Set.Dat", c.bytes);
        // Mode 0200 lets the owner write but not read, so loading fails to open; the too-large
        // case stays readable and fails on its size.
        ASSERT_EQ(::chmod("Set.Dat", c.mode), 0);
        EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 0);
        // SoftSetUnreadable reports the INI error of the failed load, and it is 0 again once a
        // write has replaced the file.
        EXPECT_EQ(SoftSetUnreadable(), c.why);
        EXPECT_EQ(gPowerInfo.Language, LANGUAGE_CHINESE);
        ExpectDefaultCommSettings();

        SetModel20OverLan();
        EXPECT_EQ(FileWriteSoftSet(SOFT_SET_FILE), 1);
        EXPECT_EQ(SoftSetUnreadable(), 0);
        // Read permission is restored only so ReadBytes can check that the write replaced the
        // whole file rather than merging into it.
        ASSERT_EQ(::chmod("Set.Dat", 0644), 0);
        EXPECT_EQ(ReadBytes("Set.Dat"), kModel20OverLan);
        EXPECT_EQ(folder_.Names(), std::set<std::string>{"Set.Dat"});
    }
}

TEST_F(SoftSet, OnlyTheFileThatCouldNotBeLoadedIsReplacedAndNothingButAFile)
{
    const std::string tooLarge = "[Operator]\r\n" + std::string(INI_MAX_FILE_BYTES, 'x');
    WriteBytes("Other.Dat", tooLarge);
    // A directory at the settings path cannot be opened as a file, which gives INI_ERR_OPEN.
    std::filesystem::create_directory("Set.Dat");
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 0);
    EXPECT_EQ(SoftSetUnreadable(), INI_ERR_OPEN);
    SetModel20OverLan();
    // Other.Dat is not the file whose load failed, so writing to it returns 0 and leaves its bytes
    // as they were.
    EXPECT_EQ(FileWriteSoftSet("Other.Dat"), 0);
    EXPECT_EQ(ReadBytes("Other.Dat"), tooLarge);
    // The directory that failed to load is not replaced either, because only a plain file takes
    // its place.
    EXPECT_EQ(FileWriteSoftSet(SOFT_SET_FILE), 0);
    EXPECT_TRUE(std::filesystem::is_directory("Set.Dat"));
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"Other.Dat", "Set.Dat"}));

    // A file read whole again is merged into as before.
    std::filesystem::remove("Set.Dat");
    // After a successful read SoftSetUnreadable is 0, so the next write merges and keeps the
    // foreign note.
    WriteBytes("Set.Dat", std::string(kModel20OverLan) + "[Operator]\r\nNote = 5\r\n\r\n");
    EXPECT_EQ(FileReadSoftSet(SOFT_SET_FILE), 1);
    EXPECT_EQ(SoftSetUnreadable(), 0);
    EXPECT_EQ(FileWriteSoftSet(SOFT_SET_FILE), 1);
    EXPECT_NE(ReadBytes("Set.Dat").find("Note = 5"), std::string::npos);
}

// A save killed half-way leaves "<file>.QorxSave-XXXXXX.tmp"; when the model changed since, nothing
// would ever remove it. The next save removes every such file of ours, and no other: not the
// operator's "<file>.tmp", not a name only like ours, not anything at our name that is no plain file.
TEST_F(SoftSet, ASaveRemovesTheTemporaryFilesThatEarlierSavesLeft)
{
    // Each leftover is an auto-save or Set.Dat name, then ".QorxSave-", six letters or digits and
    // ".tmp". The foreign names break that pattern by a base name that model does not save (QZK
    // has no ListAll), by five characters or a space or underscore, by a lowercase prefix, or by a
    // missing or extra extension.
    const std::set<std::string> leftovers = {
        "AutoSaveYQ.ListAll.QorxSave-Ab12Cd.tmp", "AutoSaveYQ.ListAll.QorxSave-zzzzzz.tmp",
        "AutoSaveQZK.QZNorAll.QorxSave-000000.tmp", "AutoSaveZJW.THDAll.QorxSave-Killed.tmp",
        "Set.Dat.QorxSave-Xy9Q0a.tmp"};
    const std::set<std::string> foreign = {"AutoSaveYQ.ListAll.tmp",
                                           "Set.Dat.tmp",
                                           "AutoSaveYQ.ListOne.tmp",
                                           "AutoSaveQZK.ListAll.tmp",
                                           "AutoSaveYQ.ListAll.tmp.tmp",
                                           "Notes.tmp",
                                           "autosaveyq.listall.tmp",
                                           "AutoSaveYQ.ListOne.QorxSave-Ab12Cd.tmp",
                                           "AutoSaveQZK.ListAll.QorxSave-Ab12Cd.tmp",
                                           "AutoSaveYQ.ListAll.QorxSave-Ab12C.tmp",
                                           "AutoSaveYQ.ListAll.QorxSave-Ab12Cd_.tmp",
                                           "AutoSaveYQ.ListAll.QorxSave-Ab 2Cd.tmp",
                                           "AutoSaveYQ.ListAll.qorxsave-Ab12Cd.tmp",
                                           "Set.Dat.QorxSave-Ab12Cd.tmp.bak",
                                           "Set.Dat.QorxSave-Ab12Cd",
                                           "xSet.Dat.QorxSave-Ab12Cd.tmp",
                                           "QorxExport-Ab12Cd.part"};
    for (const std::string& name : leftovers)
        WriteBytes(name, "[FileInfo]\r\nTy");
    for (const std::string& name : foreign)
        WriteBytes(name, "kept " + name);
    // A directory, a symlink and a hard link under matching names are not plain files of ours and
    // must survive the save.
    std::filesystem::create_directory("AutoSaveJX.ZJNorAll.QorxSave-Folder.tmp");
    std::filesystem::create_symlink("Notes.tmp", "Set.Dat.QorxSave-ALink0.tmp");
    std::filesystem::create_hard_link("Notes.tmp", "Set.Dat.QorxSave-2Names.tmp");
    // The snapshot leaves out the leftovers and the later check leaves out the two new files, so
    // equality means the leftovers went and every other entry stayed as it was.
    const auto before = folder_.Contents(leftovers);
    // Model XVW writes only AutoSaveXVW.ZJNorAll besides Set.Dat, as the table below lists.
    gPowerInfo.LastPowerModel = POWER_MODEL_XVW;
    EXPECT_EQ(AutoSaveSetting(), 1);
    EXPECT_EQ(folder_.Contents({"AutoSaveXVW.ZJNorAll", "Set.Dat"}), before);
    EXPECT_TRUE(std::filesystem::exists("AutoSaveXVW.ZJNorAll"));
    EXPECT_TRUE(std::filesystem::exists("Set.Dat"));
}

TEST_F(SoftSet, ATemporaryFileStillBeingWrittenStays)
{
    WriteBytes("AutoSaveYQ.ListAll.QorxSave-AtWork.tmp", "[FileInfo]\r\n");
    const int writer = ::open("AutoSaveYQ.ListAll.QorxSave-AtWork.tmp", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // An exclusive flock held on another descriptor marks the file as still being written. The
    // first call must skip it, and once the descriptor closes the second call removes it.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    AutoSaveRemoveLeftovers();
    EXPECT_EQ(ReadBytes("AutoSaveYQ.ListAll.QorxSave-AtWork.tmp"), "[FileInfo]\r\n");
    ::close(writer);
    AutoSaveRemoveLeftovers();
    EXPECT_TRUE(folder_.Names().empty());
}

struct AutoSaveCase {
    int32_t model;
    std::set<std::string> files;
};

// Lets gtest name each parameter by its model instead of printing the struct's bytes.
void PrintTo(const AutoSaveCase& c, std::ostream* out)
{
    *out << "model " << c.model;
}

// Deriving from SoftSet gives each model the same reset records and its own folder.
class AutoSaveByModel : public SoftSet, public ::testing::WithParamInterface<AutoSaveCase> { };

TEST_P(AutoSaveByModel, WritesTheModelsFilesAndSetDat)
{
    gPowerInfo.LastPowerModel = GetParam().model;
    EXPECT_EQ(AutoSaveSetting(), 1);
    std::set<std::string> expected = GetParam().files;
    expected.insert("Set.Dat");
    EXPECT_EQ(folder_.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Models, AutoSaveByModel,
    ::testing::Values(AutoSaveCase{0, {}}, AutoSaveCase{99, {}},
                      AutoSaveCase{POWER_MODEL_QZK, {"AutoSaveQZK.QZNorAll"}},
                      AutoSaveCase{POWER_MODEL_QZY, {"AutoSaveQZY.QZNorAll"}},
                      AutoSaveCase{POWER_MODEL_XVW, {"AutoSaveXVW.ZJNorAll"}},
                      AutoSaveCase{POWER_MODEL_XVH, {"AutoSaveXVH.ZJNorAll"}},
                      AutoSaveCase{POWER_MODEL_ZJW,
                                   {"AutoSaveZJW.ZJNorAll", "AutoSaveZJW.StepAll", "AutoSaveZJW.ListAll",
                                    "AutoSaveZJW.RampAll", "AutoSaveZJW.THDAll"}},
                      AutoSaveCase{POWER_MODEL_ZJH,
                                   {"AutoSaveZJH.ZJNorAll", "AutoSaveZJH.StepAll", "AutoSaveZJH.ListAll",
                                    "AutoSaveZJH.RampAll", "AutoSaveZJH.THDAll"}},
                      AutoSaveCase{POWER_MODEL_YQ,
                                   {"AutoSaveYQ.ZJNorAll", "AutoSaveYQ.StepAll", "AutoSaveYQ.ListAll",
                                    "AutoSaveYQ.RampAll", "AutoSaveYQ.CrossAll", "AutoSaveYQ.THDAll"}},
                      AutoSaveCase{POWER_MODEL_JX, {"AutoSaveJX.ZJNorAll"}}));

TEST_F(SoftSet, EachAutoSaveFileHoldsItsKind)
{
    DataZJInitNormalAll();
    DataZJInitStepAll();
    DataZJInitCrossAll();
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    AutoSaveSetting();
    const std::pair<const char*, int32_t> kinds[] = {
        {"AutoSaveYQ.ZJNorAll", FILE_TYPE_ZJ_NOR_ALL},
        {"AutoSaveYQ.StepAll", FILE_TYPE_STEP_ALL},
        {"AutoSaveYQ.ListAll", FILE_TYPE_LIST_ALL},
        {"AutoSaveYQ.RampAll", FILE_TYPE_RAMP_ALL},
        {"AutoSaveYQ.CrossAll", FILE_TYPE_CROSS_ALL},
        {"AutoSaveYQ.THDAll", FILE_TYPE_THD_ALL},
        {"Set.Dat", FILE_TYPE_SOFT_SET},
    };
    for (const auto& [name, type] : kinds)
        EXPECT_EQ(ReadBytes(name).rfind("[FileInfo]\r\nType = " + std::to_string(type) + "\r\n", 0), 0u)
            << name;

    // Clearing the field first shows that reading the cross file replaces it with the saved value,
    // 600.
    gCrossSet[3].KeepTime = 0;
    EXPECT_EQ(FileReadCrossAll("AutoSaveYQ.CrossAll"), 1);
    EXPECT_EQ(gCrossSet[3].KeepTime, 600);
}

TEST_F(SoftSet, AFileThatCannotBeWrittenDoesNotStopTheOthers)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    WriteBytes("AutoSaveYQ.StepAll", "kept");
    // The read-only file makes that one write fail and AutoSaveSetting return 0. The other five YQ
    // files and Set.Dat are still written: six files plus the kept one, 7 names.
    ASSERT_EQ(::chmod("AutoSaveYQ.StepAll", 0444), 0);
    EXPECT_EQ(AutoSaveSetting(), 0);
    EXPECT_EQ(ReadBytes("AutoSaveYQ.StepAll"), "kept");
    EXPECT_EQ(folder_.Names().size(), 7u);
    EXPECT_FALSE(ReadBytes("AutoSaveYQ.THDAll").empty());
    EXPECT_FALSE(ReadBytes("Set.Dat").empty());
}

TEST_F(SoftSet, AutoSaveNamesFollowTheModel)
{
    EXPECT_EQ(AutoSaveFileName(POWER_MODEL_XVH, FILE_EXT_ZJ_NOR_ALL), "AutoSaveXVH.ZJNorAll");
    EXPECT_EQ(AutoSaveFileName(POWER_MODEL_YQ, FILE_EXT_CROSS_ALL), "AutoSaveYQ.CrossAll");
    // Model 15 has no auto-save file name, so an empty string comes back.
    EXPECT_EQ(AutoSaveFileName(15, FILE_EXT_ZJ_NOR_ALL), "");
}

}  // namespace
