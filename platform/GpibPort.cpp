/*
 * Gives the program one process-wide GPIB driver, held in a slot behind a mutex. Gpib creates the
 * library-backed driver on first use, and GpibInstallDriver or GpibUseLibrary replace whatever the
 * slot holds. The library driver opens its shared object only when one of its calls is first made,
 * and resolves the four functions it forwards to from it.
 */
#include "platform/GpibPort.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>

namespace platform {

namespace {

// Every call answers with the library's failure value while the shared object or any of its four
// symbols is missing: -1 from Dev, kGpibStatusError from the others.
class LibraryDriver : public GpibDriver {
public:
    explicit LibraryDriver(std::string soname)
        : soname_(std::move(soname))
    {
    }
    ~LibraryDriver() override
    {
        if (handle_)
            dlclose(handle_);
    }
    // Not copyable, since each copy would pass the same handle to dlclose in its destructor.
    LibraryDriver(const LibraryDriver&) = delete;
    LibraryDriver& operator=(const LibraryDriver&) = delete;

    int Dev(int board, int primary, int secondary, int timeout, int eoi, int eos) override
    {
        return Load() ? ibdev_(board, primary, secondary, timeout, eoi, eos) : -1;
    }
    int Write(int device, const uint8_t* data, long count) override
    {
        return Load() ? ibwrt_(device, data, count) : kGpibStatusError;
    }
    int Read(int device, uint8_t* buffer, long count) override
    {
        return Load() ? ibrd_(device, buffer, count) : kGpibStatusError;
    }
    int Release(int device) override { return Load() ? ibonl_(device, kOffline) : kGpibStatusError; }

private:
    using IbDev = int (*)(int, int, int, int, int, int);
    using IbWrt = int (*)(int, const void*, long);
    using IbRd = int (*)(int, void*, long);
    using IbOnl = int (*)(int, int);

    static constexpr int kOffline = 0;

    // Tried once: a library that is absent at the first call stays absent for the run.
    bool Load()
    {
        if (!tried_) {
            tried_ = true;
            // RTLD_NOW resolves every symbol at open, so a library whose dependencies cannot be
            // met fails here rather than inside a later call.
            handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle_) {
                ibdev_ = reinterpret_cast<IbDev>(dlsym(handle_, "ibdev"));
                ibwrt_ = reinterpret_cast<IbWrt>(dlsym(handle_, "ibwrt"));
                ibrd_ = reinterpret_cast<IbRd>(dlsym(handle_, "ibrd"));
                ibonl_ = reinterpret_cast<IbOnl>(dlsym(handle_, "ibonl"));
            }
        }
        // A library found without all four symbols counts as absent, while its handle stays open
        // until the destructor.
        return ibdev_ && ibwrt_ && ibrd_ && ibonl_;
    }

    std::string soname_;
    bool tried_ = false;
    void* handle_ = nullptr;
    IbDev ibdev_ = nullptr;
    IbWrt ibwrt_ = nullptr;
    IbRd ibrd_ = nullptr;
    IbOnl ibonl_ = nullptr;
};

struct DriverSlot {
    std::mutex lock;
    std::shared_ptr<GpibDriver> driver;
};

DriverSlot& Slot()
{
    static DriverSlot slot;
    return slot;
}

}  // namespace

GpibDriver& Gpib()
{
    DriverSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.driver)
        slot.driver = std::make_shared<LibraryDriver>(kGpibLibrary);
    return *slot.driver;
}

void GpibInstallDriver(std::shared_ptr<GpibDriver> driver)
{
    DriverSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.driver = std::move(driver);
}

void GpibUseLibrary(const std::string& soname)
{
    GpibInstallDriver(std::make_shared<LibraryDriver>(soname));
}

}  // namespace platform
