/*
 * Holds the reply handling the families share. Each path ends in CodecSetOutputFlags, which
 * detects transitions of the output flag: switching on resets the measurement-since-on mark, and
 * switching off clears the measurements and readouts. CodecGetMeasure stores values whatever the
 * output state and sets the mark again.
 */
#include "link/CodecReplies.h"

#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/Frame.h"

namespace {

// Soft-start time in whole seconds, rounded up.
int32_t RiseSeconds(int32_t tenths)
{
    // Zero or negative tenths give no countdown.
    if (tenths < 1)
        return 0;
    // 25 tenths gives 2 + 1 = 3 seconds, and 30 tenths gives exactly 3.
    return tenths / 10 + (tenths % 10 != 0);
}

int32_t IsQZModel(int32_t model)
{
    return ModelRowOf(model).family == ModelFamily::QZ;
}

}  // namespace

void CodecClearMeasurements()
{
    for (auto& item : gArrMeasureOutput)
        for (int32_t& value : item)
            value = 0;
    if (IsQZModel(gPowerInfo.LastPowerModel))
        DisplayCall(&DisplayOps::DataQZFromMeasureToPanel);
    else
        DisplayCall(&DisplayOps::DataZJFromMeasureToPanel);
}

void CodecSetOutputFlags(int32_t outputOn, int32_t alarmOn)
{
    const int32_t wasOn = gPowerInfo.outputOn;
    gPowerInfo.outputOn = outputOn;
    gPowerInfo.alarmOn = alarmOn;
    // Only an off-to-on transition clears the mark, so stored values then wait for a fresh
    // CodecGetMeasure.
    if (wasOn != 1 && outputOn == 1)
        gMeasureSinceOutputOn = 0;
    // Only a transition from on (1) to off (0) goes past this line. Repeated off replies, or an
    // alarm while already off, do nothing more.
    if (wasOn != 1 || outputOn != 0)
        return;
    // Whichever way the output went off (a state reply, an alarm, an acknowledgement), the polls
    // stop with it, so the last live values must not stay on the readouts.
    CodecClearMeasurements();
    if (IsQZModel(gPowerInfo.LastPowerModel))
        DisplayCall(&DisplayOps::CalQZPowerUpDown, 0);
}

void CodecOutputOff(const OutputPanels& panels)
{
    panels.showSettings();
    const int32_t wasOn = gPowerInfo.outputOn;
    CodecSetOutputFlags(0, 0);
    gPowerInfo.riseCountdown = 0;
    DisplayCall(&DisplayOps::RefreshOutputState);
    // Off already (a state reply came first): a measurement polled since may still be stored.
    if (wasOn != 1)
        CodecClearMeasurements();
}

void CodecOutputClearAlarm()
{
    CodecSetOutputFlags(0, 0);
    gPowerInfo.riseCountdown = 0;
    DisplayCall(&DisplayOps::RefreshOutputState);
}

void CodecOutputOn(const OutputPanels& panels)
{
    panels.showSettings();
    CodecSetOutputFlags(1, 0);
    gPowerInfo.riseCountdown = RiseSeconds(panels.riseTenths());
    DisplayCall(&DisplayOps::RefreshOutputState);
}

void CodecGetPlainState(const uint8_t* rx, std::span<const int32_t> runCodes)
{
    const int32_t state = WireGetByte(rx + FRAME_DATA_POS);
    gPowerState.runState = state;
    int32_t running = 0;
    // The state counts as running if it equals any of the family's codes; an empty span never
    // means running.
    for (int32_t code : runCodes)
        running = running || code == state;
    if (running) {
        gPowerState.runDetail = WireGetByte(rx + 7);
        CodecSetOutputFlags(1, 0);
    } else if (state == STATE_ALARM) {
        gPowerState.alarmCode = WireGetBE16(rx + 7);
        CodecSetOutputFlags(0, 1);
    } else {
        CodecSetOutputFlags(0, 0);
    }
    DisplayCall(&DisplayOps::RefreshOutputState);
}

void CodecGetMeasure(const uint8_t* rx, const MeasureLayout& layout)
{
    // Each value is read at first + p * stride + offset. For example, first 6, stride 12, phase 2
    // and offset 4 give byte 34.
    for (int32_t p = 0; p < layout.phases; ++p)
        for (const MeasureField& f : layout.fields)
            gArrMeasureOutput[f.item][p] =
                WireGet(f.encoding, rx + layout.first + p * layout.stride + f.offset);
    gMeasureSinceOutputOn = 1;
    if (gPowerInfo.outputOn == 1)
        DisplayCall(layout.show);
}
