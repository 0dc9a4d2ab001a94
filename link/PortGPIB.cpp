/*
 * Wraps the platform GPIB driver for the link's four calls: open a device on board 0, write a
 * frame, read a reply of a known length, and release the device. Negative descriptors and counts
 * are turned away with GPIB_STATUS_ERR before any call reaches the driver.
 */
#include <cstring>

#include "common/Codes.h"
#include "link/Port.h"
#include "platform/GpibPort.h"

namespace {

constexpr int kGpibBoard = 0;
constexpr int kNoSecondaryAddress = 0;
// T30ms in the driver's time-out codes: a read ends at the latest 30 ms after it starts.
constexpr int kGpibTimeoutT30ms = 8;
constexpr int kEoiOnLastByte = 1;
constexpr int kNoEndOfString = 0;

// The guards and the close hand back the platform's own error bit, so the two constants must stay
// equal.
static_assert(GPIB_STATUS_ERR == platform::kGpibStatusError);

}  // namespace

int32_t PortGPIBOpen(int32_t address)
{
    const int device = platform::Gpib().Dev(kGpibBoard, address, kNoSecondaryAddress, kGpibTimeoutT30ms,
                                            kEoiOnLastByte, kNoEndOfString);
    return device;
}

int32_t PortGPIBClose(int32_t device)
{
    if (device < 0)
        return GPIB_STATUS_ERR;
    // Only the error bit of the driver's status word counts; any other bits that Release sets
    // still give 0.
    return (platform::Gpib().Release(device) & GPIB_STATUS_ERR) != 0 ? GPIB_STATUS_ERR : 0;
}

int32_t PortGPIBWriteBuff(int32_t device, int32_t count, const uint8_t* buffer)
{
    if (device < 0 || count < 0)
        return GPIB_STATUS_ERR;
    return platform::Gpib().Write(device, buffer, count);
}

int32_t PortGPIBReadBuffByLenght(int32_t device, int32_t count, uint8_t* buffer)
{
    if (device < 0 || count < 0)
        return GPIB_STATUS_ERR;
    // Clamping first keeps both the memset and the read inside the FRAME_BUFF_SIZE buffer.
    if (count > FRAME_BUFF_SIZE)
        count = FRAME_BUFF_SIZE;
    std::memset(buffer, 0, static_cast<size_t>(count));
    return platform::Gpib().Read(device, buffer, count);
}
