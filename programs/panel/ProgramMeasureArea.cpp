/*
 * Switches a program page's measurement area between its text table and its four readout groups.
 * kProgramMeasureAreas holds, for each of the Step, List, Ramp and Cross pages, its panel and the
 * ids of both sets of controls, built by token-pasting that page's id prefix.
 * SetProgramMeasureDisplay finds the page's entry and shows one set while hiding the other.
 */
#include "programs/panel/ProgramMeasureArea.h"

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/PanelHandles.h"

namespace {

// Frame, title and three phase headings, plus eight quantity rows of a label and three values: 5 +
// 8 × 4 = 37.
constexpr int TEXT_TABLE_CONTROLS = 37;
// Four readout groups of a ring, three phase values and a strip chart: 4 × 5 = 20.
constexpr int READOUT_CONTROLS = 20;

// The four program pages carry the same measurement area under their own prefix.
struct ProgramMeasureControls {
    int32_t page;
    int* panel;
    int textTable[TEXT_TABLE_CONTROLS];  // frame, title, headings, per quantity its label and values
    int readouts[READOUT_CONTROLS];      // per group its ring, three values and chart
};

// One table row: TABLE_ROW(LIST_PANEL, VOL) gives LIST_PANEL_TXT_TABLE_VOL and
// LIST_PANEL_NUM_TABLE_VOL_U, _V and _W.
#define TABLE_ROW(P, Q) P##_TXT_TABLE_##Q, P##_NUM_TABLE_##Q##_U, P##_NUM_TABLE_##Q##_V, P##_NUM_TABLE_##Q##_W
#define READOUT(P, R)                                                                                        \
    P##_RING_MEA_##R, P##_NUM_MEA_##R##_U, P##_NUM_MEA_##R##_V, P##_NUM_MEA_##R##_W, P##_SCHART_MEA_##R
// Builds one aggregate entry; the control lists must fill the arrays exactly in the order their
// comments give.
#define PROGRAM_MEASURE(PAGE, PANEL, P)                                                                      \
    {                                                                                                        \
        PAGE, &PANEL, {P##_FRAME_TABLE,     P##_TXT_TABLE_TITLE, P##_TXT_TABLE_U,    P##_TXT_TABLE_V,        \
                       P##_TXT_TABLE_W,     TABLE_ROW(P, VOL),   TABLE_ROW(P, CURR), TABLE_ROW(P, FREQ),     \
                       TABLE_ROW(P, POWER), TABLE_ROW(P, VA),    TABLE_ROW(P, PF),   TABLE_ROW(P, CF),       \
                       TABLE_ROW(P, IPK)},                                                                   \
        {                                                                                                    \
            READOUT(P, R1), READOUT(P, R2), READOUT(P, R3), READOUT(P, R4)                                   \
        }                                                                                                    \
    }

const ProgramMeasureControls kProgramMeasureAreas[] = {
    PROGRAM_MEASURE(PAGE_STEP, gStepPanel, STEP_PANEL),
    PROGRAM_MEASURE(PAGE_LIST, gListPanel, LIST_PANEL),
    PROGRAM_MEASURE(PAGE_RAMP, gRampPanel, RAMP_PANEL),
    PROGRAM_MEASURE(PAGE_CROSS, gCrossPanel, CROSS_PANEL),
};

#undef PROGRAM_MEASURE
#undef READOUT
#undef TABLE_ROW

}  // namespace

// A page with no entry in the table is left as it is; any nonzero textView shows the table.
void SetProgramMeasureDisplay(int32_t page, int32_t textView)
{
    for (const ProgramMeasureControls& area : kProgramMeasureAreas) {
        if (area.page != page)
            continue;
        for (int control : area.textTable)
            SetCtrlAttribute(*area.panel, control, ATTR_VISIBLE, textView ? 1 : 0);
        for (int control : area.readouts)
            SetCtrlAttribute(*area.panel, control, ATTR_VISIBLE, textView ? 0 : 1);
    }
}
