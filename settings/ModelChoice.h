// Choosing the model in use: its code, its auto-save files while no instrument is connected, then
// its panel profile.
#pragma once

#include <cstdint>

// The choice of the model in PowerInfo.LastPowerModel; a code outside 16..23 chooses the XVW.
int32_t ModelTypeChoose(int32_t force);

// The identification put the instrument's model in PowerInfo.LastPowerModel in place of previous,
// while connected. When it changed, the new model's auto-save files are read and its profile
// applied, as a choice while disconnected does, but the group in force stays (the instrument
// reports its own): the records the initial read does not reach, or that a read cut short leaves,
// are then the new model's own, and the exit never files another model's settings under its name.
// 1 when the model changed.
int32_t ModelIdentifiedChoose(int32_t previous);

// Makes the model the one in use; nothing when it already is and force is not 1. 1 when chosen.
int32_t ModelQZKChoose(int32_t force);
int32_t ModelQZYChoose(int32_t force);
int32_t ModelXVWChoose(int32_t force);
int32_t ModelXVHChoose(int32_t force);
int32_t ModelZJWChoose(int32_t force);
int32_t ModelZJHChoose(int32_t force);
int32_t ModelYQChoose(int32_t force);
int32_t ModelJXChoose(int32_t force);
