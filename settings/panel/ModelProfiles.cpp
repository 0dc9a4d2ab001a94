#include "settings/panel/ModelProfiles.h"

#include "QorxPowerControlSoftIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/ModelQuery.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/SettingsTabPages.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/PanelHandles.h"

namespace {

// The main-panel knob ranges of each knob set; applying a profile sets the knobs to 220 V and 50 Hz
// until the settings refresh that follows shows the group's own values.
struct KnobRange {
    double volMin, volMax;
    double freqMin, freqMax;
    int32_t freqPrecision;
    double freqIncrement;
};

constexpr double KNOB_VOL_VALUE = 220.0;
constexpr double KNOB_FREQ_VALUE = 50.0;

enum KnobSet { KNOB_SET_QZ, KNOB_SET_XV, KNOB_SET_ZJ, KNOB_SET_YQ, KNOB_SET_JX };

// clang-format off
const KnobRange MiddleKnobRanges[] = {
    /* QZ */ {.volMin = 1.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 1, .freqIncrement = 0.1},
    /* XV */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 240.0, .freqPrecision = 2, .freqIncrement = 0.01},
    /* ZJ */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 240.0, .freqPrecision = 2, .freqIncrement = 0.01},
    /* YQ */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 2, .freqIncrement = 0.01},
    /* JX */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 2, .freqIncrement = 0.01},
};
// clang-format on

constexpr uint32_t QZ_TABS = SettingsTabBit(SET_TAB_QZ_NORMAL) | SettingsTabBit(SET_TAB_QZ_SYSTEM);
constexpr uint32_t ZJ_TABS = SettingsTabBit(SET_TAB_NORMAL) | SettingsTabBit(SET_TAB_SYSTEM);
constexpr uint32_t ZJ_WAVE_TABS = ZJ_TABS | SettingsTabBit(SET_TAB_NORMAL_WAVE);

// What a model's profile sets on the main window.
struct ModelPanelProfile {
    int32_t model;
    int menuItem;
    int32_t textViewDimmed;
    int32_t programsDimmed;
    int32_t dcShown;
    int32_t qzFront;        // the QZ group with its single knobs, else the three-phase group
    int32_t qzPhaseDimmed;  // QZ only: the U/V/W and phase/line buttons with their lamps
    uint32_t tabPages;      // the SET_TAB_* pages shown
    int modeRing;           // the output-mode ring shown on the normal page
    int32_t compensationShown;
    KnobSet knobs;
};

// clang-format off
const ModelPanelProfile ModelPanelProfiles[] = {
    {.model = POWER_MODEL_QZK, .menuItem = MAIN_MENU_MODEL_QZK, .textViewDimmed = 1, .programsDimmed = 1,
     .dcShown = 0, .qzFront = 1, .qzPhaseDimmed = 0, .tabPages = QZ_TABS, .modeRing = 0,
     .compensationShown = 0, .knobs = KNOB_SET_QZ},
    {.model = POWER_MODEL_QZY, .menuItem = MAIN_MENU_MODEL_QZY, .textViewDimmed = 1, .programsDimmed = 1,
     .dcShown = 0, .qzFront = 1, .qzPhaseDimmed = 1, .tabPages = QZ_TABS, .modeRing = 0,
     .compensationShown = 0, .knobs = KNOB_SET_QZ},
    {.model = POWER_MODEL_XVW, .menuItem = MAIN_MENU_MODEL_XVW, .textViewDimmed = 0, .programsDimmed = 1,
     .dcShown = 0, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_TABS, .modeRing = TAB_NORMAL_RING_MODE_XVW,
     .compensationShown = 1, .knobs = KNOB_SET_XV},
    {.model = POWER_MODEL_XVH, .menuItem = MAIN_MENU_MODEL_XVH, .textViewDimmed = 0, .programsDimmed = 1,
     .dcShown = 0, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_TABS, .modeRing = TAB_NORMAL_RING_MODE_XVH,
     .compensationShown = 0, .knobs = KNOB_SET_XV},
    {.model = POWER_MODEL_ZJW, .menuItem = MAIN_MENU_MODEL_ZJW, .textViewDimmed = 0, .programsDimmed = 0,
     .dcShown = 0, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_WAVE_TABS, .modeRing = TAB_NORMAL_RING_MODE_ZJW,
     .compensationShown = 1, .knobs = KNOB_SET_ZJ},
    {.model = POWER_MODEL_ZJH, .menuItem = MAIN_MENU_MODEL_ZJH, .textViewDimmed = 0, .programsDimmed = 0,
     .dcShown = 0, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_WAVE_TABS, .modeRing = TAB_NORMAL_RING_MODE_ZJH,
     .compensationShown = 0, .knobs = KNOB_SET_ZJ},
    {.model = POWER_MODEL_YQ, .menuItem = MAIN_MENU_MODEL_YQ, .textViewDimmed = 0, .programsDimmed = 0,
     .dcShown = 1, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_WAVE_TABS, .modeRing = TAB_NORMAL_RING_MODE_YQ,
     .compensationShown = 1, .knobs = KNOB_SET_YQ},
    // The JX shows the XVW's ring here; the settings refresh that follows hides every mode ring.
    {.model = POWER_MODEL_JX, .menuItem = MAIN_MENU_MODEL_JX, .textViewDimmed = 0, .programsDimmed = 1,
     .dcShown = 0, .qzFront = 0, .qzPhaseDimmed = 0, .tabPages = ZJ_TABS, .modeRing = TAB_NORMAL_RING_MODE_XVW,
     .compensationShown = 1, .knobs = KNOB_SET_JX},
};
// clang-format on

const int kModeRings[] = {TAB_NORMAL_RING_MODE_XVW, TAB_NORMAL_RING_MODE_XVH, TAB_NORMAL_RING_MODE_ZJW,
                          TAB_NORMAL_RING_MODE_ZJH, TAB_NORMAL_RING_MODE_YQ};

const int kQZPhaseControls[] = {MAIN_PANEL_BT_QZ_UVW,  MAIN_PANEL_LED_QZ_U, MAIN_PANEL_LED_QZ_V,
                                MAIN_PANEL_LED_QZ_W,   MAIN_PANEL_BT_QZ_PL, MAIN_PANEL_LED_QZ_PHASE,
                                MAIN_PANEL_LED_QZ_LINE};

const int kPhaseLabels[] = {MAIN_PANEL_TXT_VOL_U,  MAIN_PANEL_TXT_VOL_V,  MAIN_PANEL_TXT_VOL_W,
                            MAIN_PANEL_TXT_FREQ_U, MAIN_PANEL_TXT_FREQ_V, MAIN_PANEL_TXT_FREQ_W};

const ModelPanelProfile& ProfileOf(int32_t model)
{
    for (const ModelPanelProfile& p : ModelPanelProfiles)
        if (p.model == model)
            return p;
    return ModelPanelProfiles[POWER_MODEL_XVW - POWER_MODEL_QZK];
}

void SetKnob(int control, double min, double max, double value)
{
    SetCtrlAttribute(gMainPanel, control, ATTR_MIN_VALUE, min);
    SetCtrlAttribute(gMainPanel, control, ATTR_MAX_VALUE, max);
    SetCtrlVal(gMainPanel, control, value);
}

void SetFrequencyKnob(int control, const KnobRange& r)
{
    SetCtrlAttribute(gMainPanel, control, ATTR_PRECISION, r.freqPrecision);
    SetCtrlAttribute(gMainPanel, control, ATTR_INCR_VALUE, r.freqIncrement);
    SetKnob(control, r.freqMin, r.freqMax, KNOB_FREQ_VALUE);
}

void SetThreePhaseKnobs(KnobSet set)
{
    const KnobRange& r = MiddleKnobRanges[set];
    for (int control : {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_NUM_VOL_W})
        SetKnob(control, r.volMin, r.volMax, KNOB_VOL_VALUE);
    for (int control : {MAIN_PANEL_NUM_FREQ_U, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_NUM_FREQ_W})
        SetFrequencyKnob(control, r);
}

void SetKnobSet(KnobSet set)
{
    switch (set) {
    case KNOB_SET_QZ:
        SetPowerModelLEDSetMiddle();
        return;
    case KNOB_SET_XV:
        SetPowerModelXVSetMiddle();
        return;
    case KNOB_SET_ZJ:
        SetPowerModelZJSetMiddle();
        return;
    case KNOB_SET_YQ:
        SetPowerModelYQSetMiddle();
        return;
    case KNOB_SET_JX:
        SetPowerModelJXSetMiddle();
        return;
    }
}

void SetModelMenu(const ModelPanelProfile& p)
{
    for (const ModelPanelProfile& other : ModelPanelProfiles)
        SetMenuBarAttribute(gMainMenu, other.menuItem, ATTR_CHECKED, other.menuItem == p.menuItem ? 1 : 0);
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_MEASURE_TEXT, ATTR_DIMMED, p.textViewDimmed);
    DisplayCall(&DisplayOps::MainMenuSetProgramDimmed, p.programsDimmed);
    DisplayCall(&DisplayOps::MainMenuSetTHDDimmed, p.programsDimmed);
}

// The QZ models hide the angle and separate pages; the others leave them to the settings refresh.
void ShowTabPages(const ModelPanelProfile& p)
{
    const uint32_t all = (1u << (SET_TAB_SEPARATE + 1)) - 1;
    const uint32_t refreshed = SettingsTabBit(SET_TAB_NORMAL_ANGLE) | SettingsTabBit(SET_TAB_SEPARATE);
    const uint32_t set = p.qzFront ? all : all & ~refreshed;
    SetSettingsTabPagesShown(p.tabPages, set & ~p.tabPages);
    if (!p.qzFront)
        SetSettingsTabPageActive(SET_TAB_NORMAL);
}

void ApplyProfile(const ModelPanelProfile& p)
{
    gPowerInfo.LastPowerModel = p.model;
    SetModelMenu(p);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE, p.dcShown);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_DC_MEASURE, ATTR_VISIBLE, p.dcShown);
    if (p.qzFront) {
        SetKnobSet(p.knobs);
        for (int control : kQZPhaseControls)
            SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, p.qzPhaseDimmed);
        ShowTabPages(p);
        return;
    }
    SetPowerModelLCDSetMiddle();
    SetKnobSet(p.knobs);
    ShowTabPages(p);
    for (int ring : kModeRings)
        SetOnBothCopies(kNormalPages, ring, ATTR_VISIBLE, ring == p.modeRing ? 1 : 0);
    SetOnBothCopies(kSystemPages, TAB_SYSTEM_NUM_COMPENSATION, ATTR_VISIBLE, p.compensationShown);
}

bool IsQZ(int32_t model)
{
    return model == POWER_MODEL_QZK || model == POWER_MODEL_QZY;
}

// A program page that the model lacks is left at once.
void CloseLackingPage(int32_t model)
{
    for (int32_t page : PROGRAM_PAGES)
        if (gCurrentPage == page && !ModelHasPage(model, page))
            DisplayCall(&DisplayOps::ExitProgramToNormalPanel, page);
}

// The open program page is set up again, so that its checks follow the new model.
void SetUpOpenPage()
{
    for (int32_t page : PROGRAM_PAGES)
        if (gCurrentPage == page && ModelHasPage(gPowerInfo.LastPowerModel, page))
            DisplayCall(&DisplayOps::ProgramPanelInit, page);
}

}  // namespace

void ApplyModelProfile(int32_t model)
{
    ApplyProfile(ProfileOf(model));
    const int32_t inUse = gPowerInfo.LastPowerModel;
    CloseLackingPage(inUse);
    if (inUse == POWER_MODEL_ZJW || inUse == POWER_MODEL_ZJH || inUse == POWER_MODEL_YQ)
        SetUpOpenPage();
    if (IsQZ(inUse)) {
        DisplayCall(&DisplayOps::SetNormalMeasureDisplayGraphQZ);
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
        DisplayCall(&DisplayOps::DataQZFromSystemVarToPanel);
    } else {
        DisplayCall(&DisplayOps::SetNormalMeasureDisplayGraph);
        DataZJFromNormalVarToPanel();
        DataZJFromSystemVarToPanel();
    }
    DisplayCall(&DisplayOps::ClearMeasureGraphAll);
}

void SetPowerModelQZKPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_QZK));
}

void SetPowerModelQZYPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_QZY));
}

void SetPowerModelXVWPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_XVW));
}

void SetPowerModelXVHPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_XVH));
}

void SetPowerModelZJWPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_ZJW));
}

void SetPowerModelZJHPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_ZJH));
}

void SetPowerModelYQPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_YQ));
}

void SetPowerModelJXPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_JX));
}

void SetPowerModelLEDSetMiddle()
{
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_QZ, ATTR_VISIBLE, 1);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE, 0);
    const KnobRange& r = MiddleKnobRanges[KNOB_SET_QZ];
    SetKnob(MAIN_PANEL_NUM_VOL_U, r.volMin, r.volMax, KNOB_VOL_VALUE);
    SetFrequencyKnob(MAIN_PANEL_NUM_FREQ_U, r);
    for (int control : {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_NUM_FREQ_U})
        SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, 0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_VOL, ATTR_VISIBLE, 1);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_FREQ, ATTR_VISIBLE, 1);
    for (int label : kPhaseLabels)
        SetCtrlAttribute(gMainPanel, label, ATTR_VISIBLE, 0);
}

void SetPowerModelLCDSetMiddle()
{
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_QZ, ATTR_VISIBLE, 0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE, 1);
}

void SetPowerModelXVSetMiddle()
{
    SetThreePhaseKnobs(KNOB_SET_XV);
}

void SetPowerModelZJSetMiddle()
{
    SetThreePhaseKnobs(KNOB_SET_ZJ);
}

void SetPowerModelYQSetMiddle()
{
    SetThreePhaseKnobs(KNOB_SET_YQ);
}

void SetPowerModelJXSetMiddle()
{
    SetThreePhaseKnobs(KNOB_SET_JX);
}

void UpdataOCPMax(int32_t rating, int32_t model)
{
    const double max = OcpMaxByRating(rating, model) / 10.0;
    for (const int* page : {&gTabSystemSet, &gTabSystemESet})
        SetCtrlAttribute(*page, TAB_SYSTEM_NUM_OCP, ATTR_MAX_VALUE, max);
    for (const int* page : {&gTabQZSystemSet, &gTabQZSystemESet})
        SetCtrlAttribute(*page, TAB_QZ_SYSTEM_NUM_OCP, ATTR_MAX_VALUE, max);
}
