#include "storage/AutoSave.h"

#include <cstddef>

#include "common/Records.h"
#include "storage/SettingFiles.h"
#include "storage/SoftSet.h"

namespace {

struct AutoSaveKind {
    const char* extension;
    int32_t (*write)(const std::string& path);
};

const AutoSaveKind kQZKinds[] = {
    {FILE_EXT_QZ_NOR_ALL, FileWriteNormalQZAll},
};

const AutoSaveKind kNormalZJKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll},
};

const AutoSaveKind kZJKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll}, {FILE_EXT_STEP_ALL, FileWriteStep},
    {FILE_EXT_LIST_ALL, FileWriteListAll},       {FILE_EXT_RAMP_ALL, FileWriteRampAll},
    {FILE_EXT_THD_ALL, FileWriteTHDAll},
};

const AutoSaveKind kYQKinds[] = {
    {FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll}, {FILE_EXT_STEP_ALL, FileWriteStep},
    {FILE_EXT_LIST_ALL, FileWriteListAll},       {FILE_EXT_RAMP_ALL, FileWriteRampAll},
    {FILE_EXT_CROSS_ALL, FileWriteCrossAll},     {FILE_EXT_THD_ALL, FileWriteTHDAll},
};

struct AutoSaveModel {
    const char* name;
    int32_t (*save)();
};

// Models 16 to 23 in code order.
const AutoSaveModel kAutoSaveModels[] = {
    {"QZK", AutoSaveQZK}, {"QZY", AutoSaveQZY}, {"XVW", AutoSaveXVW}, {"XVH", AutoSaveXVH},
    {"ZJW", AutoSaveZJW}, {"ZJH", AutoSaveZJH}, {"YQ", AutoSaveYQ},   {"JX", AutoSaveJX},
};

const AutoSaveModel* FindModel(int32_t model)
{
    if (model < POWER_MODEL_QZK || model > POWER_MODEL_JX)
        return nullptr;
    return &kAutoSaveModels[model - POWER_MODEL_QZK];
}

template <std::size_t N>
int32_t SaveKinds(int32_t model, const AutoSaveKind (&kinds)[N])
{
    int32_t result = 1;
    for (const AutoSaveKind& kind : kinds)
        result = kind.write(AutoSaveFileName(model, kind.extension));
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
    return SaveKinds(POWER_MODEL_QZK, kQZKinds);
}

int32_t AutoSaveQZY()
{
    return SaveKinds(POWER_MODEL_QZY, kQZKinds);
}

int32_t AutoSaveXVW()
{
    return SaveKinds(POWER_MODEL_XVW, kNormalZJKinds);
}

int32_t AutoSaveXVH()
{
    return SaveKinds(POWER_MODEL_XVH, kNormalZJKinds);
}

int32_t AutoSaveZJW()
{
    return SaveKinds(POWER_MODEL_ZJW, kZJKinds);
}

int32_t AutoSaveZJH()
{
    return SaveKinds(POWER_MODEL_ZJH, kZJKinds);
}

int32_t AutoSaveYQ()
{
    return SaveKinds(POWER_MODEL_YQ, kYQKinds);
}

int32_t AutoSaveJX()
{
    return SaveKinds(POWER_MODEL_JX, kNormalZJKinds);
}

int32_t AutoSaveSetting()
{
    if (const AutoSaveModel* found = FindModel(gPowerInfo.LastPowerModel))
        found->save();
    return FileWriteSoftSet(SOFT_SET_FILE);
}
