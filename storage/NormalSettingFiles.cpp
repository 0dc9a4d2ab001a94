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

}  // namespace

int32_t FileWriteNormalQZAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_QZ_NOR_ALL, [](IniText& text) {
        for (int32_t g = 0; g < QZ_NORMAL_GROUPS; ++g)
            SettingPutFields(text, SettingGroupSection(g, 1), gNormalQZSet[g], kQZGroupTags);
        SettingPutFields(text, SETTING_VALUE_SECTION, gSystemSet, kQZSystemTags);
    });
}

int32_t FileReadNormalQZAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_QZ_NOR_ALL, [] { DataQZInitAll(); },
        [](const IniText& text) {
            for (int32_t g = 0; g < QZ_NORMAL_GROUPS; ++g)
                SettingGetFields(text, SettingGroupSection(g, 1), gNormalQZSet[g], kQZGroupTags);
            SettingGetFields(text, SETTING_VALUE_SECTION, gSystemSet, kQZSystemTags);
        },
        [] { DataQZCheckAll(IsQZK()); });
}

int32_t FileWriteNormalQZOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, FILE_TYPE_QZ_NOR_ONE, [group](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gNormalQZSet[group], kQZGroupTags);
    });
}

int32_t FileReadNormalQZOne(const std::string& path, int32_t group)
{
    return SettingFileRead(
        path, FILE_TYPE_QZ_NOR_ONE, [group] { DataQZInitOne(group); },
        [group](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gNormalQZSet[group], kQZGroupTags);
        },
        [group] { DataQZCheckOne(IsQZK(), group); });
}

int32_t FileWriteNormalZJAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_ZJ_NOR_ALL, [](IniText& text) {
        for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; ++g)
            SettingPutFields(text, SettingGroupSection(g, 1), gNormalZJSet[g], kZJGroupTags);
        SettingPutFields(text, SETTING_VALUE_SECTION, gSystemSet, kZJSystemTags);
    });
}

int32_t FileReadNormalZJAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_ZJ_NOR_ALL, [] { DataZJInitNormalAll(); },
        [](const IniText& text) {
            for (int32_t g = 0; g < ZJ_NORMAL_GROUPS; ++g)
                SettingGetFields(text, SettingGroupSection(g, 1), gNormalZJSet[g], kZJGroupTags);
            SettingGetFields(text, SETTING_VALUE_SECTION, gSystemSet, kZJSystemTags);
        },
        [] { SettingRunModelCheck(kZJAllChecks, 0); });
}

int32_t FileWriteNormalZJOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, FILE_TYPE_ZJ_NOR_ONE, [group](IniText& text) {
        SettingPutFields(text, SETTING_VALUE_SECTION, gNormalZJSet[group], kZJGroupTags);
    });
}

int32_t FileReadNormalZJOne(const std::string& path, int32_t group)
{
    return SettingFileRead(
        path, FILE_TYPE_ZJ_NOR_ONE, [group] { DataZJInitNormalOne(group); },
        [group](const IniText& text) {
            SettingGetFields(text, SETTING_VALUE_SECTION, gNormalZJSet[group], kZJGroupTags);
        },
        [group] { SettingRunModelCheck(kZJOneChecks, group); });
}
