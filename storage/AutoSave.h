// The auto-save: each model's settings in files named after the model in the working directory,
// then the program's own settings file.
#pragma once

#include <cstdint>
#include <string>

#include "storage/SettingFiles.h"

// Saves the files of the model in force (none for a code outside 16..23), then "Set.Dat".
// Returns 1 when every file was written, 0 when one was not; a file that cannot be written does
// not stop the others.
int32_t AutoSaveSetting();

// The first file that the last AutoSaveSetting did not write and why, for the operator who must not be
// told that the settings were saved; an empty file when it wrote every one.
struct AutoSaveMiss {
    std::string file;
    SettingWriteFailure failure = SETTING_WRITE_DONE;
};
AutoSaveMiss AutoSaveFirstMiss();

// Removes the temporary files that a save killed half-way left of any model's auto-save files and
// of "Set.Dat": those of a model no longer in force would otherwise stay for good. Only those
// exact names are touched.
void AutoSaveRemoveLeftovers();

// While held, every auto-save leaves the model's harmonic file as it is: the groups in memory then
// hold edits the operator discarded, and the instrument's are being read back over them. Reading a
// model's auto-save files releases the hold, since it replaces those groups.
void AutoSaveHoldTHD(int32_t hold);
int32_t AutoSaveTHDHeld();

// Each saves its model's files; 1 when all were written.

int32_t AutoSaveQZK();
int32_t AutoSaveQZY();
int32_t AutoSaveXVW();
int32_t AutoSaveXVH();
int32_t AutoSaveZJW();
int32_t AutoSaveZJH();
int32_t AutoSaveYQ();
int32_t AutoSaveJX();
// Reads back the auto-save files of a model, in their order; a missing file gives its records the
// defaults. 0 for a code outside 16..23.
int32_t AutoLoadSetting(int32_t model);

// "AutoSave", the model's name and the extension: "AutoSaveZJW.StepAll". Empty for a code outside
// 16..23.
std::string AutoSaveFileName(int32_t model, const char* extension);
