// The harmonic kinds: all ten THD groups, or one. Only the amplitudes and phases of the orders 2
// to 40 are stored; the fundamental and the synthesised wave are not.
#include <cstdio>
#include <string>

#include "common/Records.h"
#include "settings/Defaults.h"
#include "settings/HarmonicGroupChecks.h"
#include "storage/SettingFileFormat.h"
#include "storage/SettingFiles.h"

namespace {

// Order 2 gives "N020Percent", order 12 "N120Percent", order 40 "N400Percent".
std::string HarmonicTag(int32_t order, const char* quantity)
{
    char tag[24];
    std::snprintf(tag, sizeof tag, "N%02d0%s", static_cast<int>(order), quantity);
    return tag;
}

void PutHarmonics(IniText& text, const std::string& section, const THDSet& group)
{
    for (int32_t order = 2; order <= THD_HARMONICS; ++order) {
        Ini_PutInt(text, section, HarmonicTag(order, "Percent"), group.Percent[order - 1]);
        Ini_PutInt(text, section, HarmonicTag(order, "Angle"), group.Angle[order - 1]);
    }
}

// The group was cleared before: an absent harmonic reads as zero, not as what was there before.
void GetHarmonics(const IniText& text, const std::string& section, THDSet& group)
{
    for (int32_t order = 2; order <= THD_HARMONICS; ++order) {
        Ini_GetInt(text, section, HarmonicTag(order, "Percent"), &group.Percent[order - 1]);
        Ini_GetInt(text, section, HarmonicTag(order, "Angle"), &group.Angle[order - 1]);
    }
}

}  // namespace

int32_t FileWriteTHDAll(const std::string& path)
{
    return SettingFileWrite(path, FILE_TYPE_THD_ALL, [](IniText& text) {
        for (int32_t g = 0; g < THD_GROUPS; ++g)
            PutHarmonics(text, SettingGroupSection(g, 1), gTHDSet[g]);
    });
}

int32_t FileReadTHDAll(const std::string& path)
{
    return SettingFileRead(
        path, FILE_TYPE_THD_ALL, [] { DataZJInitTHDAll(); },
        [](const IniText& text) {
            DataZJInitTHDAll();
            for (int32_t g = 0; g < THD_GROUPS; ++g)
                GetHarmonics(text, SettingGroupSection(g, 1), gTHDSet[g]);
        },
        [] { DataTHDCheckAll(); });
}

int32_t FileWriteTHDOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, FILE_TYPE_THD_ONE, [group](IniText& text) {
        PutHarmonics(text, SETTING_VALUE_SECTION, gTHDSet[group]);
    });
}

int32_t FileReadTHDOne(const std::string& path, int32_t group)
{
    return SettingFileRead(
        path, FILE_TYPE_THD_ONE, [group] { DataZJInitTHDOne(group); },
        [group](const IniText& text) {
            DataZJInitTHDOne(group);
            GetHarmonics(text, SETTING_VALUE_SECTION, gTHDSet[group]);
        },
        [group] { DataTHDCheckOne(group); });
}
