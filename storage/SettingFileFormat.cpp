#include "storage/SettingFileFormat.h"

#include <cstdio>

#include "common/Records.h"
#include "platform/WholeFile.h"

namespace {

constexpr const char* kFileInfoSection = "FileInfo";
constexpr const char* kTypeTag = "Type";

}  // namespace

std::string SettingGroupSection(int32_t index, int32_t digits)
{
    char name[24];
    std::snprintf(name, sizeof name, "G%0*dValue", static_cast<int>(digits), static_cast<int>(index));
    return name;
}

int32_t SettingFileWrite(const std::string& path, int32_t type,
                         const std::function<void(IniText&)>& putRecords)
{
    IniText text = Ini_New();
    // Merging: what the file holds stays. A file that does not load (missing, too large, not a
    // regular file) adds nothing, and the write then replaces it with this kind alone.
    Ini_ReadFromFile(text, path);
    Ini_PutInt(text, kFileInfoSection, kTypeTag, type);
    putRecords(text);
    Ini_WriteToFile(text, path);
    Ini_Dispose(text);
    return 1;
}

bool SettingFileLoadOfType(const std::string& path, int32_t type, IniText& text)
{
    text = Ini_New();
    int32_t found = 0;
    return Ini_ReadFromFile(text, path) >= 0 && Ini_GetInt(text, kFileInfoSection, kTypeTag, &found) == 1 &&
        found == type;
}

int32_t SettingFileRead(const std::string& path, int32_t type, const std::function<void()>& setDefaults,
                        const std::function<void(const IniText&)>& getRecords,
                        const std::function<void()>& check)
{
    if (!FileExists(path)) {
        setDefaults();
        return 0;
    }
    IniText text;
    if (!SettingFileLoadOfType(path, type, text))
        return 0;
    getRecords(text);
    Ini_Dispose(text);
    check();
    return 1;
}

void SettingRunModelCheck(const ModelCheck (&checks)[MODEL_CHECK_COUNT], int32_t index)
{
    int32_t model = gPowerInfo.LastPowerModel;
    if (model < POWER_MODEL_XVW || model > POWER_MODEL_JX)
        return;
    if (ModelCheck check = checks[model - POWER_MODEL_XVW])
        check(index);
}
