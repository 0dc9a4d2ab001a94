#include "settings/ModelCatalogue.h"

#include "common/Codes.h"

int32_t ModelHasPage(int32_t model, int32_t page)
{
    const bool programs = model == POWER_MODEL_ZJW || model == POWER_MODEL_ZJH || model == POWER_MODEL_YQ;
    if (page == PAGE_CROSS)
        return model == POWER_MODEL_YQ;
    if (page == PAGE_STEP || page == PAGE_LIST || page == PAGE_RAMP || page == PAGE_THD)
        return programs;
    return 1;
}
