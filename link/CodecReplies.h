// Reply handling the families share: the output and alarm flags, the acknowledgements of the
// output commands, the plain state reply of the families without programs, and the measurement
// blocks. Each family names what differs (which panels show its settings and readouts, where its
// soft-start time stands, where its measured values lie) and calls these.
#pragma once

#include <cstdint>
#include <span>

#include "common/Display.h"
#include "link/WireCodec.h"

// Sets the output and alarm flags of PowerInfo. An output going off also clears the measurements
// and their readouts, and on a QZ model the U-up and U-down points of the front panel, which hold
// only while the output runs.
void CodecSetOutputFlags(int32_t outputOn, int32_t alarmOn);

// Zeroes the measurements and shows them on the readouts of the model's family: what the readouts
// show while the output is off or the link is closed.
void CodecClearMeasurements();

// How a family shows an output switched on or off.
struct OutputPanels {
    // The settings in force, shown while the flags still hold their old values.
    void (*showSettings)();
    // Soft-start time of the settings in force, in 0.1 s.
    int32_t (*riseTenths)();
};

void CodecOutputOff(const OutputPanels& panels);
void CodecOutputClearAlarm();
void CodecOutputOn(const OutputPanels& panels);

// State reply of the QZ, XV and JX families: byte 6 one of the family's running codes (output on,
// byte 7 the run detail), STATE_ALARM (alarm code in bytes 7..8), or anything else (output off).
void CodecGetPlainState(const uint8_t* rx, std::span<const int32_t> runCodes);

// One measured quantity within a phase block.
struct MeasureField {
    int32_t item;
    int32_t offset;
    WireEncoding encoding;
};

// Where a measurement reply carries its values; they are stored whatever the output state and
// shown only while the output is on.
struct MeasureLayout {
    int32_t first;   // frame byte of phase U's block
    int32_t stride;  // bytes from one phase's block to the next
    int32_t phases;
    std::span<const MeasureField> fields;
    void (*DisplayOps::*show)();
};

void CodecGetMeasure(const uint8_t* rx, const MeasureLayout& layout);
