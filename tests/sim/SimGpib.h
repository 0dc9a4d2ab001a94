// The simulated instrument as a GPIB device behind the GPIB port's driver interface.
#pragma once

namespace sim {

class SimInstrument;

// Status words of the fake device, with the bits of the real driver.
constexpr int SIM_GPIB_CMPL = 0x0100;
constexpr int SIM_GPIB_END = 0x2000;
constexpr int SIM_GPIB_TIMO = 0x4000;
constexpr int SIM_GPIB_ERR = 0x8000;

// Puts a fake driver in place of the GPIB library: descriptors for any address on board 0, and
// the instrument answers at its primary address. Every open gives a new descriptor.
void InstallSimGpib(SimInstrument* instrument, int primaryAddress);
// Devices the fake driver has handed out and not had released.
int SimGpibDevicesHeld();
// The instrument the fake driver answers for; nullptr when none is installed.
SimInstrument* SimGpibInstrument();
// Takes the fake driver away again if it is still the one of that instrument.
void RemoveSimGpib(SimInstrument* instrument);

}  // namespace sim
