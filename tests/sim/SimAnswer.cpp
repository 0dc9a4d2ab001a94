#include "tests/sim/SimAnswer.h"

#include <array>

#include "common/Codes.h"

namespace sim {

bool ApplyOutput(SimStatus& st, int selector)
{
    switch (selector) {
    case OUTPUT_OFF:
        st.outputOn = 0;
        return true;
    case OUTPUT_CLEAR_ALARM:
        st.outputOn = 0;
        st.alarmCode = 0;
        return true;
    case OUTPUT_ON:
        // An instrument in alarm does not switch on until the alarm is cleared.
        if (st.alarmCode != 0)
            return false;
        st.outputOn = 1;
        return true;
    default:
        return false;
    }
}

Frame MeasureAllReply(const SimStatus& st, int address, Enc powerEncoding)
{
    const std::array<Enc, 8> itemEnc{Enc::BE16, Enc::BE16, Enc::BE16, powerEncoding,
                                     Enc::BE24, Enc::BE16, Enc::BE16, Enc::BE16};
    Frame f(63, 0);
    for (int p = 0; p < MEASURE_PHASES; ++p) {
        int at = 7 + 18 * p;
        for (size_t item = 0; item < itemEnc.size(); ++item) {
            PutValue(f.data() + at, itemEnc[item], st.measure[item][p]);
            at += EncWidth(itemEnc[item]);
        }
    }
    return MakeFrame(address, CMD_QUERY, QUERY_MEASURE_ALL, std::move(f), 63);
}

}  // namespace sim
