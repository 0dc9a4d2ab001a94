/*
 * Replaces the platform GPIB driver with one that hands out device descriptors and forwards writes
 * and reads to a SimInstrument's GPIB calls. The installed driver is tracked through a weak
 * pointer. The query functions therefore find it while the platform holds it, and return zero or
 * null once it is gone. Descriptor bookkeeping is guarded by the driver's own mutex, while
 * instrument calls take the instrument's lock.
 */
#include "tests/sim/SimGpib.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/GpibPort.h"
#include "tests/sim/SimInstrument.h"

namespace sim {

namespace {

constexpr int kPrimaryAddressLast = 30;

class SimGpibDriver : public platform::GpibDriver {
public:
    SimGpibDriver(SimInstrument* instrument, int primaryAddress)
        : instrument_(instrument)
        , primaryAddress_(primaryAddress)
    {
    }

    int Dev(int board, int primary, int, int, int, int) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Accepts board 0 and primary addresses 0..30 only. Any valid address gets a descriptor,
        // even one the instrument does not answer at. Descriptors count up from 0 and are never
        // reused.
        if (board != 0 || primary < 0 || primary > kPrimaryAddressLast)
            return -1;
        devices_[nextDevice_] = primary;
        return nextDevice_++;
    }

    int Write(int device, const uint8_t* data, long count) override
    {
        if (!Answers(device))
            return SIM_GPIB_ERR | SIM_GPIB_TIMO;
        // GpibWrite returns 0 on success and -1 once the line is dropped.
        return instrument_->GpibWrite(data, count) == 0 ? SIM_GPIB_CMPL | SIM_GPIB_END : SIM_GPIB_ERR;
    }

    // Short of the count, a real read ends with the time-out; nothing here waits for it.
    int Read(int device, uint8_t* buffer, long count) override
    {
        if (!Answers(device) || count < 0)
            return SIM_GPIB_ERR | SIM_GPIB_TIMO;
        const std::vector<uint8_t> got = instrument_->GpibTake(static_cast<size_t>(count));
        std::copy(got.begin(), got.end(), buffer);
        // A short read copies what was there and reports a time-out together with completion. For
        // example, a 24-byte read with 8 bytes ready fills 8 bytes and returns ERR|TIMO|CMPL.
        if (got.size() < static_cast<size_t>(count))
            return SIM_GPIB_ERR | SIM_GPIB_TIMO | SIM_GPIB_CMPL;
        return SIM_GPIB_CMPL | SIM_GPIB_END;
    }

    int Release(int device) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Releasing an unknown or already released descriptor is an error.
        return devices_.erase(device) == 1 ? SIM_GPIB_CMPL : SIM_GPIB_ERR;
    }

    int DevicesHeld()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(devices_.size());
    }

    SimInstrument* Instrument() const { return instrument_; }

private:
    bool Answers(int device)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = devices_.find(device);
        // Only a descriptor opened at the instrument's primary address reaches it, and none does
        // after the instrument has dropped the line.
        return found != devices_.end() && found->second == primaryAddress_ && !instrument_->GpibLineDropped();
    }

    SimInstrument* instrument_;
    int primaryAddress_;
    std::mutex mutex_;
    std::map<int, int> devices_;
    int nextDevice_ = 0;
};

std::weak_ptr<SimGpibDriver>& Installed()
{
    static std::weak_ptr<SimGpibDriver> installed;
    return installed;
}

}  // namespace

void InstallSimGpib(SimInstrument* instrument, int primaryAddress)
{
    auto driver = std::make_shared<SimGpibDriver>(instrument, primaryAddress);
    // A second install replaces the tracked driver, so the query functions no longer find the
    // earlier one.
    Installed() = driver;
    platform::GpibInstallDriver(driver);
}

int SimGpibDevicesHeld()
{
    const std::shared_ptr<SimGpibDriver> driver = Installed().lock();
    return driver ? driver->DevicesHeld() : 0;
}

SimInstrument* SimGpibInstrument()
{
    const std::shared_ptr<SimGpibDriver> driver = Installed().lock();
    return driver ? driver->Instrument() : nullptr;
}

void RemoveSimGpib(SimInstrument* instrument)
{
    const std::shared_ptr<SimGpibDriver> driver = Installed().lock();
    // A driver installed for another instrument is left in place.
    if (driver && driver->Instrument() == instrument) {
        platform::GpibInstallDriver(nullptr);
        Installed().reset();
    }
}

}  // namespace sim
