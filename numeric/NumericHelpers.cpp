#include "numeric/NumericHelpers.h"

// The products are formed in 64 bits so that no argument can overflow; for every value the
// program passes the result equals the 32-bit computation.
int32_t PhaseToLine(int32_t v)
{
    return static_cast<int32_t>(static_cast<int64_t>(v) * SQRT3_PERMILLE / 1000);
}

int32_t LineToPhase(int32_t v)
{
    return static_cast<int32_t>(static_cast<int64_t>(v) * 1000 / SQRT3_PERMILLE);
}

int32_t AngleABAC2AngleBC(int32_t ab, int32_t ac)
{
    int64_t d = static_cast<int64_t>(ac) - ab;
    d %= 3600;
    if (d < 0)
        d += 3600;
    return static_cast<int32_t>(d);
}

int32_t NumOutBound(int32_t x, int32_t upper, int32_t lower)
{
    if (upper < lower) {
        int32_t t = upper;
        upper = lower;
        lower = t;
    }
    return (x > upper || x < lower) ? 1 : 0;
}

int32_t NumInBound(int32_t x, int32_t upper, int32_t lower)
{
    return NumOutBound(x, upper, lower) ? 0 : 1;
}
