// The normal-settings kinds: all groups of a family with its system values, or one group.
#include "common/ModelTable.h"
#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/NormalChecks.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

// Pairs each tag of a QZ group section with the NormalQZSet member it reads into and writes from.
const FieldTag<NormalQZSet> kQZGroupTags[] = {
    {"Vol", &NormalQZSet::Vol},         {"VolLine", &NormalQZSet::VolLine},
    {"Freq", &NormalQZSet::Freq},       {"VolLevel", &NormalQZSet::VolLevel},
    {"UpUPer", &NormalQZSet::UpUPer},   {"DownUPer", &NormalQZSet::DownUPer},
    {"OutMode", &NormalQZSet::OutMode},
};

// The system values stored with the QZ groups in an all-groups file. The ZJ list has OCP_Define
// where this one has StartRise.
const FieldTag<SystemSet> kQZSystemTags[] = {
    {"UDisMode", &SystemSet::UDisMode},
    {"StartRise", &SystemSet::StartRise},
    {"UCompensation", &SystemSet::UCompensation},
    {"IfKeySound", &SystemSet::IfKeySound},
};

// Setting files list AngleUW before AngleVW, unlike the record.
const FieldTag<NormalZJSet> kZJGroupTags[] = {
    {"VolU", &NormalZJSet::VolU},
    {"VolV", &NormalZJSet::VolV},
    {"VolW", &NormalZJSet::VolW},
    {"VolLine", &NormalZJSet::VolLine},
    {"FreqU", &NormalZJSet::FreqU},
    {"FreqV", &NormalZJSet::FreqV},
    {"FreqW", &NormalZJSet::FreqW},
    {"VolLevel", &NormalZJSet::VolLevel},
    {"OutMode", &NormalZJSet::OutMode},
    {"RiseTime", &NormalZJSet::RiseTime},
    {"OutChannel", &NormalZJSet::OutChannel},
    {"AngleUV", &NormalZJSet::AngleUV},
    {"AngleUW", &NormalZJSet::AngleUW},
    {"AngleVW", &NormalZJSet::AngleVW},
    {"WaveU", &NormalZJSet::WaveU},
    {"WaveV", &NormalZJSet::WaveV},
    {"WaveW", &NormalZJSet::WaveW},
};

const FieldTag<SystemSet> kZJSystemTags[] = {
    {"UDisMode", &SystemSet::UDisMode},
    {"OCP_Define", &SystemSet::OCP_Define},
    {"UCompensation", &SystemSet::UCompensation},
    {"IfKeySound", &SystemSet::IfKeySound},
};

// The QZ checks run under every model, with the QZK rules only while QZK is in force.
int32_t IsQZK()
{
    const ModelRow& row = ModelRowInUse();
    // 1 only for a QZ-family row with variantA set; every other row, ZJ included, gives 0.
    return row.family == ModelFamily::QZ && row.variantA ? 1 : 0;
}

// g is not checked here. SettingWalk passes only 0 to records - 1 of a numbered block, or an index
// SettingIndexValid has accepted.
void QZGroupFields(int32_t g, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gNormalQZSet[g], kQZGroupTags, section, visit);
}

// The index is ignored because there is only one gSystemSet. The ZJ kinds read and write the same
// struct.
void QZSystemFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gSystemSet, kQZSystemTags, section, visit);
}

void ZJGroupFields(int32_t g, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gNormalZJSet[g], kZJGroupTags, section, visit);
}

void ZJSystemFields(int32_t, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gSystemSet, kZJSystemTags, section, visit);
}

// An all-groups QZ file: one section per group, named with one digit (group 3 goes in G3Value),
// then the system values in the value section.
const SettingBlock kQZAllBlocks[] = {
    {.sections = SettingSections::NUMBERED,
     .records = QZ_NORMAL_GROUPS,
     .digits = 1,
     .fields = QZGroupFields},
    {.sections = SettingSections::LONE, .fields = QZSystemFields},
};

// A one-group QZ file holds only the chosen group, in the value section. An index outside 0 to
// QZ_NORMAL_GROUPS - 1 makes both the read and the write refuse it.
const SettingBlock kQZOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = QZ_NORMAL_GROUPS, .fields = QZGroupFields},
};

const SettingBlock kZJAllBlocks[] = {
    {.sections = SettingSections::NUMBERED,
     .records = ZJ_NORMAL_GROUPS,
     .digits = 1,
     .fields = ZJGroupFields},
    {.sections = SettingSections::LONE, .fields = ZJSystemFields},
};

const SettingBlock kZJOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = ZJ_NORMAL_GROUPS, .fields = ZJGroupFields},
};

// The index is ignored by both lambdas. SettingFileRead applies setDefaults when the file is
// missing, and runs check after the fields are read. IsQZK is asked at that moment, so the rules
// follow the model in use then.
const SettingKind kQZAll = {
    .type = FILE_TYPE_QZ_NOR_ALL,
    .blocks = kQZAllBlocks,
    .setDefaults = [](int32_t) { return DataQZInitAll(); },
    .check = [](int32_t) { DataQZCheckAll(IsQZK()); },
};

// DataQZInitOne is given the group index directly, so a missing file resets only that group.
const SettingKind kQZOne = {
    .type = FILE_TYPE_QZ_NOR_ONE,
    .blocks = kQZOneBlocks,
    .setDefaults = DataQZInitOne,
    .check = [](int32_t g) { DataQZCheckOne(IsQZK(), g); },
};

// The ZJ checks follow gPowerInfo.LastPowerModel, the last model reported, not the model row that
// IsQZK reads.
const SettingKind kZJAll = {
    .type = FILE_TYPE_ZJ_NOR_ALL,
    .blocks = kZJAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitNormalAll(); },
    .check = [](int32_t) { NormalCheckAllOfModel(gPowerInfo.LastPowerModel); },
};

// The group index is passed on, so only the chosen group is checked.
const SettingKind kZJOne = {
    .type = FILE_TYPE_ZJ_NOR_ONE,
    .blocks = kZJOneBlocks,
    .setDefaults = DataZJInitNormalOne,
    .check = [](int32_t g) { NormalCheckOneOfModel(gPowerInfo.LastPowerModel, g); },
};

}  // namespace

// 1 on success, 0 on failure, and SettingFileWriteFailure then tells why. Writing merges into an
// existing file, and a file there that does not load is left untouched.
int32_t FileWriteNormalQZAll(const std::string& path)
{
    return SettingFileWrite(path, kQZAll, 0);
}

int32_t FileReadNormalQZAll(const std::string& path)
{
    // 1 only when the file exists, has this type, and was read and checked. A missing file sets
    // the defaults and still returns 0. A file of another type changes nothing.
    return SettingFileRead(path, kQZAll, 0);
}

int32_t FileWriteNormalQZOne(const std::string& path, int32_t group)
{
    // A group outside 0 to QZ_NORMAL_GROUPS - 1 fails with SETTING_WRITE_ERROR before the file is
    // touched.
    return SettingFileWrite(path, kQZOne, group);
}

int32_t FileReadNormalQZOne(const std::string& path, int32_t group)
{
    // A group out of range returns 0 without setting any defaults.
    return SettingFileRead(path, kQZOne, group);
}

int32_t FileWriteNormalZJAll(const std::string& path)
{
    // Index 0 is not used: none of kZJAll's blocks is chosen.
    return SettingFileWrite(path, kZJAll, 0);
}

int32_t FileReadNormalZJAll(const std::string& path)
{
    return SettingFileRead(path, kZJAll, 0);
}

int32_t FileWriteNormalZJOne(const std::string& path, int32_t group)
{
    // A group outside 0 to ZJ_NORMAL_GROUPS - 1 fails before the file is touched.
    return SettingFileWrite(path, kZJOne, group);
}

int32_t FileReadNormalZJOne(const std::string& path, int32_t group)
{
    // A missing file resets only this group to its defaults, and 0 is returned.
    return SettingFileRead(path, kZJOne, group);
}
