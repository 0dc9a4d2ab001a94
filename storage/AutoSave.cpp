/*
 * Writes and reads back a model's settings files by walking one fixed table of kinds, picking
 * those whose bit is set in the model row's autoSaves mask. SaveModel writes each chosen kind and
 * goes on past a failure, while Written keeps the first failed file and its reason in gFirstMiss.
 * AutoSaveSetting removes leftover temporaries, clears that record, saves the model in
 * gPowerInfo.LastPowerModel and then the soft-set file. While gHoldTHD is set, saves skip the
 * harmonic kind; AutoLoadSetting clears the hold for a known model.
 */
#include "storage/AutoSave.h"

#include "common/ModelTable.h"
#include "common/Records.h"
#include "platform/WholeFile.h"
#include "storage/SettingFiles.h"
#include "storage/SoftSet.h"

namespace {

// One kind of file: the mask bit that selects it, the extension added to the file name, and its
// writer and reader.
struct AutoSaveKind {
    uint32_t bit;
    const char* extension;
    int32_t (*write)(const std::string& path);
    int32_t (*read)(const std::string& path);
};

// Every kind in the order the files of a model are read.
const AutoSaveKind kAutoSaveKinds[] = {
    {AUTO_SAVE_QZ_NORMAL, FILE_EXT_QZ_NOR_ALL, FileWriteNormalQZAll, FileReadNormalQZAll},
    {AUTO_SAVE_ZJ_NORMAL, FILE_EXT_ZJ_NOR_ALL, FileWriteNormalZJAll, FileReadNormalZJAll},
    {AUTO_SAVE_STEP, FILE_EXT_STEP_ALL, FileWriteStep, FileReadStep},
    {AUTO_SAVE_LIST, FILE_EXT_LIST_ALL, FileWriteListAll, FileReadListAll},
    {AUTO_SAVE_RAMP, FILE_EXT_RAMP_ALL, FileWriteRampAll, FileReadRampAll},
    {AUTO_SAVE_CROSS, FILE_EXT_CROSS_ALL, FileWriteCrossAll, FileReadCrossAll},
    {AUTO_SAVE_THD, FILE_EXT_THD_ALL, FileWriteTHDAll, FileReadTHDAll},
};

// 1 only while a hold is set through AutoSaveHoldTHD.
int32_t gHoldTHD = 0;
// An empty file means nothing has failed since AutoSaveSetting last cleared it.
AutoSaveMiss gFirstMiss;

// The writer's result, the first file it did not write noted.
int32_t Written(int32_t result, const std::string& file)
{
    // Any result other than 1 counts as a miss, but only the first is kept; the reason is taken
    // straight after that write.
    if (result != 1 && gFirstMiss.file.empty())
        gFirstMiss = {.file = file, .failure = SettingFileWriteFailure()};
    return result;
}

// 1 when every file of the model was written; a code the program does not know has none, which
// is no failure. A file that cannot be written does not stop the others.
int32_t SaveModel(int32_t model)
{
    const uint32_t kinds = ModelRowOf(model).autoSaves;
    int32_t result = 1;
    for (const AutoSaveKind& kind : kAutoSaveKinds) {
        // A held harmonic file is neither written nor counted as a failure, so the result can
        // still be 1.
        if ((kinds & kind.bit) == 0 || (gHoldTHD != 0 && kind.bit == AUTO_SAVE_THD))
            continue;
        const std::string file = AutoSaveFileName(model, kind.extension);
        // Only a writer result of 0 makes the model's result 0.
        if (Written(kind.write(file), file) == 0)
            result = 0;
    }
    return result;
}

}  // namespace

std::string AutoSaveFileName(int32_t model, const char* extension)
{
    if (!ModelKnown(model))
        return {};
    // Model name "ZJW" with extension ".StepAll" gives "AutoSaveZJW.StepAll".
    return std::string("AutoSave") + std::string(ModelRowOf(model).name) + extension;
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

void AutoSaveRemoveLeftovers()
{
    // Every kind of every model row is covered, not only the model in force.
    for (const ModelRow& row : ModelRows())
        for (const AutoSaveKind& kind : kAutoSaveKinds)
            if ((row.autoSaves & kind.bit) != 0)
                RemoveLeftoverTemporary(AutoSaveFileName(row.model, kind.extension));
    RemoveLeftoverTemporary(SOFT_SET_FILE);
}

int32_t AutoSaveSetting()
{
    AutoSaveRemoveLeftovers();
    // Cleared so that AutoSaveFirstMiss reports this save alone.
    gFirstMiss = {};
    // Taken before the soft-set write, so that file is written even when the model failed.
    const int32_t modelSaved = SaveModel(gPowerInfo.LastPowerModel);
    return Written(FileWriteSoftSet(SOFT_SET_FILE), SOFT_SET_FILE) == 1 && modelSaved == 1 ? 1 : 0;
}

AutoSaveMiss AutoSaveFirstMiss()
{
    return gFirstMiss;
}

int32_t AutoLoadSetting(int32_t model)
{
    if (!ModelKnown(model))
        return 0;
    // The hold is released only after the code is known; an unknown code returns 0 and keeps it.
    gHoldTHD = 0;
    const uint32_t kinds = ModelRowOf(model).autoSaves;
    for (const AutoSaveKind& kind : kAutoSaveKinds)
        if ((kinds & kind.bit) != 0)
            kind.read(AutoSaveFileName(model, kind.extension));
    return 1;
}

void AutoSaveHoldTHD(int32_t hold)
{
    // Any value other than 1 releases the hold.
    gHoldTHD = hold == 1 ? 1 : 0;
}

int32_t AutoSaveTHDHeld()
{
    return gHoldTHD;
}
