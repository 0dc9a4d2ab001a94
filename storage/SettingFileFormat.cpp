#include "storage/SettingFileFormat.h"

#include <cerrno>
#include <cstdio>

#include "common/Records.h"
#include "platform/WholeFile.h"
#include "storage/SettingFiles.h"

namespace {

constexpr const char* kFileInfoSection = "FileInfo";
constexpr const char* kTypeTag = "Type";

SettingWriteFailure gWriteFailure = SETTING_WRITE_DONE;

int32_t WriteResult(SettingWriteFailure failure)
{
    gWriteFailure = failure;
    return failure == SETTING_WRITE_DONE ? 1 : 0;
}

struct ErrnoFailure {
    int error;
    SettingWriteFailure failure;
};

// What a failed replacement's errno tells the operator. The temporary file is made in the folder
// first, so a folder that refuses it is the likeliest reason for EACCES and the like.
const ErrnoFailure kErrnoFailures[] = {
    {EPERM, SETTING_WRITE_PROTECTED},        {ENOSPC, SETTING_WRITE_DISK_FULL},
    {EDQUOT, SETTING_WRITE_DISK_FULL},       {EACCES, SETTING_WRITE_FOLDER_REFUSED},
    {EROFS, SETTING_WRITE_FOLDER_REFUSED},   {ENOENT, SETTING_WRITE_FOLDER_REFUSED},
    {ENOTDIR, SETTING_WRITE_FOLDER_REFUSED}, {ELOOP, SETTING_WRITE_LINK_LOOP},
};

SettingWriteFailure FailureOfErrno(int error)
{
    for (const ErrnoFailure& known : kErrnoFailures)
        if (known.error == error)
            return known.failure;
    return SETTING_WRITE_ERROR;
}

int32_t SettingPutAndWrite(IniText& text, const std::string& path, const SettingKind& kind, int32_t index)
{
    bool put = Ini_PutInt(text, kFileInfoSection, kTypeTag, kind.type) >= 0;
    SettingWalk(kind, index,
                [&text, &put](const std::string& section, const std::string& tag, int32_t& value) {
                    put = Ini_PutInt(text, section, tag, value) >= 0 && put;
                });
    if (!put)
        return WriteResult(SETTING_WRITE_ERROR);
    const int written = Ini_WriteToFile(text, path);
    if (written == INI_ERR_TOO_LARGE)
        return WriteResult(SETTING_WRITE_TOO_LARGE);
    if (written < 0)
        return WriteResult(FailureOfErrno(errno));
    return WriteResult(SETTING_WRITE_DONE);
}

}  // namespace

SettingWriteFailure SettingFileWriteFailure()
{
    return gWriteFailure;
}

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
        return WriteResult(SETTING_WRITE_ERROR);
    // Asked first, so that a folder, a pipe or a link loop at the path is told as what it is rather
    // than as a file that does not load; the write would refuse it all the same.
    if (!WholeFileReplaceable(path))
        return WriteResult(FailureOfErrno(errno));
    IniText text = Ini_New();
    // Merging: what the file holds stays. A file that is there but does not load (too large, not
    // readable) is left alone: replacing it with this kind would lose the rest.
    const int loaded = Ini_ReadFromFile(text, path);
    if (loaded < 0 && FileExists(path))
        return WriteResult(loaded == INI_ERR_TOO_LARGE ? SETTING_WRITE_TOO_LARGE : SETTING_WRITE_UNREADABLE);
    return SettingPutAndWrite(text, path, kind, index);
}

int32_t SettingFileReplace(const std::string& path, const SettingKind& kind, int32_t index)
{
    if (!SettingIndexValid(kind, index))
        return WriteResult(SETTING_WRITE_ERROR);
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
