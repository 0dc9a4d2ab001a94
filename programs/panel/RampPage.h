// The Ramp page: the Ramp program of models 20, 21 and 22 (a start and a stop level per phase and step), edited one step at a time,
// shown, saved, loaded and sent. Its work is the one it shares with the List page (ListRampPage).
#pragma once

#include "programs/panel/ListRampPage.h"
#include "ui/MeasureCallbacks.h"

extern const ListRampPage kRampPage;

using RampBound = ListRampBound<kRampPage>;

inline constexpr auto RampPanelInit = RampBound::PanelInit;
inline constexpr auto DataZJFromRampVarToPanel = RampBound::VarToPanel;
inline constexpr auto MenuRampSaveLoadDimmed = RampBound::SaveLoadDimmed;
inline constexpr auto MenuRampSetWaveMode = RampBound::SetWaveMode;

// The panel file's callbacks.
inline constexpr auto RAMP_MENU_ITEM_CALLBACK = RampBound::MenuItem;
inline constexpr auto RAMP_SETCHANGE_CALLBACK = RampBound::HeadChanged;
inline constexpr auto RAMP_SETMODE_CHANGE_CALLBACK = RampBound::ModeChanged;
inline constexpr auto RAMPRAMP_SETCHANGE_CALLBACK = RampBound::StepChanged;
inline constexpr auto RAMPNO_NUM_STEP_CHOOSE_CALLBACK = RampBound::StepChosen;
inline constexpr auto BT_RAMPSET_ANGLE_STANDARD_CALLBACK = RampBound::AngleStandard;
inline constexpr auto RAMP_RING_MEA_R1_CALLBACK = MeasureRingCallback<0>;
inline constexpr auto RAMP_RING_MEA_R2_CALLBACK = MeasureRingCallback<1>;
inline constexpr auto RAMP_RING_MEA_R3_CALLBACK = MeasureRingCallback<2>;
inline constexpr auto RAMP_RING_MEA_R4_CALLBACK = MeasureRingCallback<3>;
