/*
 * Switches the model in use. Each per-model entry point funnels into one routine that stores the
 * model code, reloads that model's auto-save files while disconnected, then applies its panel
 * profile. The identification path skips storing the code and resetting the group, because the
 * code is already stored and the group in force is kept.
 */
#include "settings/ModelChoice.h"

#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "storage/AutoSave.h"

namespace {

int32_t ModelChoose(int32_t model, int32_t force)
{
    // Choosing the model already in use does nothing unless force is 1, which lets a caller reload
    // the files and profile.
    if (gPowerInfo.LastPowerModel == model && force != 1)
        return 0;
    // Stored first, so that the files read next are checked by the rules of this model.
    gPowerInfo.LastPowerModel = model;
    // While connected the instrument's own settings are read instead.
    if (gPowerInfo.connected == 0) {
        // The group index is set to 0 before the load, so the panels start at the first group of
        // the new model's settings.
        gCurrentNormalGroup = 0;
        AutoLoadSetting(model);
    }
    // The profile is applied whether or not files were loaded, so a choice made while connected
    // still switches the panels.
    DisplayCall(&DisplayOps::ApplyModelProfile, model);
    return 1;
}

}  // namespace

int32_t ModelQZKChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_QZK, force);
}

int32_t ModelQZYChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_QZY, force);
}

int32_t ModelXVWChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_XVW, force);
}

int32_t ModelXVHChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_XVH, force);
}

int32_t ModelZJWChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_ZJW, force);
}

int32_t ModelZJHChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_ZJH, force);
}

int32_t ModelYQChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_YQ, force);
}

int32_t ModelJXChoose(int32_t force)
{
    return ModelChoose(POWER_MODEL_JX, force);
}

int32_t ModelIdentifiedChoose(int32_t previous)
{
    const int32_t model = gPowerInfo.LastPowerModel;
    if (model == previous)
        return 0;
    AutoLoadSetting(model);
    DisplayCall(&DisplayOps::ApplyModelProfile, model);
    return 1;
}

int32_t ModelTypeChoose(int32_t force)
{
    // The stored code is mapped through ModelServedAs before it is chosen, so force decides
    // whether an unchanged result reloads.
    return ModelChoose(ModelServedAs(gPowerInfo.LastPowerModel), force);
}
