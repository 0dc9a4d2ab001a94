#include "storage/SettingFileFormat.h"

#include <cstdio>

#include "common/Records.h"
#include "platform/WholeFile.h"

namespace {

constexpr const char* kFileInfoSection = "FileInfo";
constexpr const char* kTypeTag = "Type";

int32_t SettingPutAndWrite(IniText& text, const std::string& path, const SettingKind& kind, int32_t index)
{
    bool put = Ini_PutInt(text, kFileInfoSection, kTypeTag, kind.type) >= 0;
    SettingWalk(kind, index,
                [&text, &put](const std::string& section, const std::string& tag, int32_t& value) {
                    put = Ini_PutInt(text, section, tag, value) >= 0 && put;
                });
    return put && Ini_WriteToFile(text, path) >= 0 ? 1 : 0;
}

}  // namespace

std::string SettingGroupSection(int32_t index, int32_t digits)
{
    char name[24];
    std::snprintf(name, sizeof name, "G%0*dValue", static_cast<int>(digits), static_cast<int>(index));
    return name;
}

bool SettingIndexValid(const SettingKind& kind, int32_t index)
{
    for (const SettingBlock& block : kind.blocks)
        if (block.sections == SettingSections::CHOSEN && (index < 0 || index >= block.records))
            return false;
    return true;
}

void SettingWalk(const SettingKind& kind, int32_t index, const SettingVisit& visit)
{
    if (!SettingIndexValid(kind, index))
        return;
    for (const SettingBlock& block : kind.blocks) {
        switch (block.sections) {
        case SettingSections::LONE:
            block.fields(0, SETTING_VALUE_SECTION, visit);
            break;
        case SettingSections::CHOSEN:
            block.fields(index, SETTING_VALUE_SECTION, visit);
            break;
        case SettingSections::NUMBERED:
            for (int32_t i = 0; i < block.records; ++i)
                block.fields(i, SettingGroupSection(i, block.digits), visit);
            break;
        }
    }
}

void SettingGetFields(const IniText& text, const SettingKind& kind, int32_t index)
{
    SettingWalk(kind, index, [&text](const std::string& section, const std::string& tag, int32_t& value) {
        Ini_GetInt(text, section, tag, &value);
    });
}

int32_t SettingFileWrite(const std::string& path, const SettingKind& kind, int32_t index)
{
    if (!SettingIndexValid(kind, index))
        return 0;
    IniText text = Ini_New();
    // Merging: what the file holds stays. A file that is there but does not load (too large, not
    // readable, not a regular file) is left alone: replacing it with this kind would lose the rest.
    if (Ini_ReadFromFile(text, path) < 0 && FileExists(path))
        return 0;
    return SettingPutAndWrite(text, path, kind, index);
}

int32_t SettingFileReplace(const std::string& path, const SettingKind& kind, int32_t index)
{
    if (!SettingIndexValid(kind, index))
        return 0;
    IniText text = Ini_New();
    return SettingPutAndWrite(text, path, kind, index);
}

bool SettingFileLoadOfType(const std::string& path, int32_t type, IniText& text, int* loaded)
{
    text = Ini_New();
    const int result = Ini_ReadFromFile(text, path);
    if (loaded)
        *loaded = result;
    int32_t found = 0;
    return result >= 0 && Ini_GetInt(text, kFileInfoSection, kTypeTag, &found) == 1 && found == type;
}

int32_t SettingFileRead(const std::string& path, const SettingKind& kind, int32_t index)
{
    if (!SettingIndexValid(kind, index))
        return 0;
    if (!FileExists(path)) {
        kind.setDefaults(index);
        return 0;
    }
    IniText text;
    if (!SettingFileLoadOfType(path, kind.type, text))
        return 0;
    if (kind.defaultsBeforeRead)
        kind.setDefaults(index);
    SettingGetFields(text, kind, index);
    kind.check(index);
    return 1;
}
