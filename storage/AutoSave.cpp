#include "storage/AutoSave.h"

#include <cstddef>
#include <span>

#include "common/Records.h"
#include "storage/SettingFiles.h"
#include "storage/SoftSet.h"

namespace {

struct AutoSaveKind {
    const char* extension;
    int32_t (*write)(const std::string& path);
    int32_t (*read)(const std::string& path);
};

const AutoSaveKind kQZKinds[] = {
    {FILE_EXT_QZ_NOR_ALL, FileWriteNormalQZAll, FileReadNormalQZAll},
};

const AutoSaveKind kNormalZJKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll, FileReadNormalZJAll},
};

const AutoSaveKind kZJKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll, FileReadNormalZJAll},
    {FILE_EXT_STEP_ALL, FileWriteStep, FileReadStep},
    {FILE_EXT_LIST_ALL, FileWriteListAll, FileReadListAll},
    {FILE_EXT_RAMP_ALL, FileWriteRampAll, FileReadRampAll},
    {FILE_EXT_THD_ALL, FileWriteTHDAll, FileReadTHDAll},
};

const AutoSaveKind kYQKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll, FileReadNormalZJAll},
    {FILE_EXT_STEP_ALL, FileWriteStep, FileReadStep},
    {FILE_EXT_LIST_ALL, FileWriteListAll, FileReadListAll},
    {FILE_EXT_RAMP_ALL, FileWriteRampAll, FileReadRampAll},
    {FILE_EXT_CROSS_ALL, FileWriteCrossAll, FileReadCrossAll},
    {FILE_EXT_THD_ALL, FileWriteTHDAll, FileReadTHDAll},
};

struct AutoSaveModel {
    const char* name;
    std::span<const AutoSaveKind> kinds;
};

// Models 16 to 23 in code order; the files of a model in the order they are read.
const AutoSaveModel kAutoSaveModels[] = {
    {"QZK", kQZKinds}, {"QZY", kQZKinds}, {"XVW", kNormalZJKinds}, {"XVH", kNormalZJKinds},
    {"ZJW", kZJKinds}, {"ZJH", kZJKinds}, {"YQ", kYQKinds},        {"JX", kNormalZJKinds},
};

int32_t gHoldTHD = 0;

const AutoSaveModel* FindModel(int32_t model)
{
    if (model < POWER_MODEL_QZK || model > POWER_MODEL_JX)
        return nullptr;
    return &kAutoSaveModels[model - POWER_MODEL_QZK];
}

// 1 when every file of the model was written; a code outside 16..23 has none, which is no failure.
// A file that cannot be written does not stop the others.
int32_t SaveModel(int32_t model)
{
    const AutoSaveModel* found = FindModel(model);
    if (!found)
        return 1;
    int32_t result = 1;
    for (const AutoSaveKind& kind : found->kinds)
        if ((gHoldTHD == 0 || kind.extension != FILE_EXT_THD_ALL) &&
            kind.write(AutoSaveFileName(model, kind.extension)) == 0)
            result = 0;
    return result;
}

}  // namespace

std::string AutoSaveFileName(int32_t model, const char* extension)
{
    const AutoSaveModel* found = FindModel(model);
    return found ? std::string("AutoSave") + found->name + extension : std::string();
}

int32_t AutoSaveQZK()
{
    return SaveModel(POWER_MODEL_QZK);
}

int32_t AutoSaveQZY()
{
    return SaveModel(POWER_MODEL_QZY);
}

int32_t AutoSaveXVW()
{
    return SaveModel(POWER_MODEL_XVW);
}

int32_t AutoSaveXVH()
{
    return SaveModel(POWER_MODEL_XVH);
}

int32_t AutoSaveZJW()
{
    return SaveModel(POWER_MODEL_ZJW);
}

int32_t AutoSaveZJH()
{
    return SaveModel(POWER_MODEL_ZJH);
}

int32_t AutoSaveYQ()
{
    return SaveModel(POWER_MODEL_YQ);
}

int32_t AutoSaveJX()
{
    return SaveModel(POWER_MODEL_JX);
}

int32_t AutoSaveSetting()
{
    const int32_t modelSaved = SaveModel(gPowerInfo.LastPowerModel);
    return FileWriteSoftSet(SOFT_SET_FILE) == 1 && modelSaved == 1 ? 1 : 0;
}

int32_t AutoLoadSetting(int32_t model)
{
    const AutoSaveModel* found = FindModel(model);
    if (!found)
        return 0;
    gHoldTHD = 0;
    for (const AutoSaveKind& kind : found->kinds)
        kind.read(AutoSaveFileName(model, kind.extension));
    return 1;
}

void AutoSaveHoldTHD(int32_t hold)
{
    gHoldTHD = hold == 1 ? 1 : 0;
}

int32_t AutoSaveTHDHeld()
{
    return gHoldTHD;
}
