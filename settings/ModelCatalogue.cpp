#include "settings/ModelCatalogue.h"

#include <cmath>

#include "common/Codes.h"

int32_t OcpDivisorByModel(int32_t model)
{
    switch (model) {
    case POWER_MODEL_QZY:
    case POWER_MODEL_XVW:
    case POWER_MODEL_ZJW:
        return 11;
    case POWER_MODEL_YQ:
        return 66;
    default:
        return 33;
    }
}

int32_t OcpMaxTenths(int32_t rating, int32_t model)
{
    const int32_t product = static_cast<int32_t>(static_cast<int64_t>(rating) * 1000);
    return static_cast<int32_t>(std::floor(static_cast<double>(product) / OcpDivisorByModel(model)));
}

int32_t ModelHasPage(int32_t model, int32_t page)
{
    const bool programs = model == POWER_MODEL_ZJW || model == POWER_MODEL_ZJH || model == POWER_MODEL_YQ;
    if (page == PAGE_CROSS)
        return model == POWER_MODEL_YQ;
    if (page == PAGE_STEP || page == PAGE_LIST || page == PAGE_RAMP || page == PAGE_THD)
        return programs;
    return 1;
}
