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

// The amplitude, then the phase, of each order.
void HarmonicFields(int32_t g, const std::string& section, const SettingVisit& visit)
{
    THDSet& group = gTHDSet[g];
    for (int32_t order = 2; order <= THD_HARMONICS; ++order) {
        visit(section, HarmonicTag(order, "Percent"), group.Percent[order - 1]);
        visit(section, HarmonicTag(order, "Angle"), group.Angle[order - 1]);
    }
}

const SettingBlock kTHDAllBlocks[] = {
    {.sections = SettingSections::NUMBERED, .records = THD_GROUPS, .digits = 1, .fields = HarmonicFields},
};

const SettingBlock kTHDOneBlocks[] = {
    {.sections = SettingSections::CHOSEN, .records = THD_GROUPS, .fields = HarmonicFields},
};

// A group read starts from zero with its wave marked not valid: an absent harmonic reads as zero,
// not as what was there before.
const SettingKind kTHDAll = {
    .type = FILE_TYPE_THD_ALL,
    .blocks = kTHDAllBlocks,
    .setDefaults = [](int32_t) { return DataZJInitTHDAll(); },
    .check = [](int32_t) { DataTHDCheckAll(); },
    .defaultsBeforeRead = true,
};

const SettingKind kTHDOne = {
    .type = FILE_TYPE_THD_ONE,
    .blocks = kTHDOneBlocks,
    .setDefaults = DataZJInitTHDOne,
    .check = [](int32_t g) { DataTHDCheckOne(g); },
    .defaultsBeforeRead = true,
};

}  // namespace

int32_t FileWriteTHDAll(const std::string& path)
{
    return SettingFileWrite(path, kTHDAll, 0);
}

int32_t FileReadTHDAll(const std::string& path)
{
    return SettingFileRead(path, kTHDAll, 0);
}

int32_t FileWriteTHDOne(const std::string& path, int32_t group)
{
    return SettingFileWrite(path, kTHDOne, group);
}

int32_t FileReadTHDOne(const std::string& path, int32_t group)
{
    return SettingFileRead(path, kTHDOne, group);
}
