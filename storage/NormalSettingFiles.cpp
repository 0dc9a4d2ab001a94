// The normal-settings kinds: all groups of a family with its system values, or one group.
#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/NormalChecks.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

const FieldTag<NormalQZSet> kQZGroupTags[] = {
    {"Vol", &NormalQZSet::Vol},         {"VolLine", &NormalQZSet::VolLine},
    {"Freq", &NormalQZSet::Freq},       {"VolLevel", &NormalQZSet::VolLevel},
    {"UpUPer", &NormalQZSet::UpUPer},   {"DownUPer", &NormalQZSet::DownUPer},
    {"OutMode", &NormalQZSet::OutMode},
};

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

const ModelCheck kZJAllChecks[MODEL_CHECK_COUNT] = {
    [](int32_t) { return DataXVNormalCheckAll(1); }, [](int32_t) { return DataXVNormalCheckAll(0); },
    [](int32_t) { return DataZJNormalCheckAll(1); }, [](int32_t) { return DataZJNormalCheckAll(0); },
    [](int32_t) { return DataYQNormalCheckAll(); },  [](int32_t) { return DataJXNormalCheckAll(1); },
};

const ModelCheck kZJOneChecks[MODEL_CHECK_COUNT] = {
    [](int32_t g) { return DataXVNormalCheckOne(1, g); },
    [](int32_t g) { return DataXVNormalCheckOne(0, g); },
    [](int32_t g) { return DataZJNormalCheckOne(1, g); },
    [](int32_t g) { return DataZJNormalCheckOne(0, g); },
    [](int32_t g) { return DataYQNormalCheckOne(g); },
    [](int32_t g) { return DataJXNormalCheckOne(1, g); },
};

// The QZ checks run under every model, with the QZK rules only while QZK is in force.
int32_t IsQZK()
{
    return gPowerInfo.LastPowerModel == POWER_MODEL_QZK ? 1 : 0;
}

void QZGroupFields(int32_t g, const std::string& section, const SettingVisit& visit)
{
    SettingVisitFields(gNormalQZSet[g], kQZGroupTags, section, visit);
}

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

const SettingBlock kQZAllBlocks[] = {
    {.sections = SettingSections::NUMBERED,
     .records = QZ_NORMAL_GROUPS,
     .digits = 1,
     .fields = QZGroupFields},
    {.sections = SettingSections::LONE, .fields = QZSystemFields},
};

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

const SettingKind kQZAll = {
    .type = FILE_TYPE_QZ_NOR_ALL,
    .blocks = kQZAllBlocks,
    .setDefaults = [](int32_t) { return DataQZInitAll(); },
    .check = [](int32_t) { DataQZCheckAll(IsQZK()); },
};

const SettingKind kQZOne = {
    .type = FILE_TYPE_QZ_NOR_ONE,
    .blocks = kQZOneBlocks,
    .setDefaults = DataQZInitOne,
    .check = [](int32_t g) { DataQZCheckOne(IsQZK(), g); },
};

const SettingKind kZJAll = {
    .type = FILE_TYPE_ZJ_NOR_ALL,
    .blocks = kZJAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitNormalAll(); },
    .check = [](int32_t) { SettingRunModelCheck(kZJAllChecks, 0); },
};

const SettingKind kZJOne = {
    .type = FILE_TYPE_ZJ_NOR_ONE,
    .blocks = kZJOneBlocks,
    .setDefaults = DataZJInitNormalOne,
    .check = [](int32_t g) { SettingRunModelCheck(kZJOneChecks, g); },
};

}  // namespace

int32_t FileWriteNormalQZAll(const std::string& path)
{
    return SettingFileWrite(path, kQZAll, 0);
}

int32_t FileReadNormalQZAll(const std::string& path)
{
    return SettingFileRead(path, kQZAll, 0);
}

int32_t FileWriteNormalQZOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, kQZOne, group);
}

int32_t FileReadNormalQZOne(const std::string& path, int32_t group)
{
    return SettingFileRead(path, kQZOne, group);
}

int32_t FileWriteNormalZJAll(const std::string& path)
{
    return SettingFileWrite(path, kZJAll, 0);
}

int32_t FileReadNormalZJAll(const std::string& path)
{
    return SettingFileRead(path, kZJAll, 0);
}

int32_t FileWriteNormalZJOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, kZJOne, group);
}

int32_t FileReadNormalZJOne(const std::string& path, int32_t group)
{
    return SettingFileRead(path, kZJOne, group);
}
