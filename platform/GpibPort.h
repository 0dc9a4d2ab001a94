// GPIB through the linux-gpib library, loaded at run time: Debian does not package it, so the
// program starts and runs its other ports where it is absent. Tests put a fake device behind the
// same calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The calls of the GPIB library the program uses, with its conventions: Dev returns a descriptor
// or a negative value; Write, Read and Release (taking the device off line, which gives it back
// to the driver) return the status word.
class GpibDriver {
public:
    virtual ~GpibDriver() = default;
    virtual int Dev(int board, int primary, int secondary, int timeout, int eoi, int eos) = 0;
    virtual int Write(int device, const uint8_t* data, long count) = 0;
    virtual int Read(int device, uint8_t* buffer, long count) = 0;
    virtual int Release(int device) = 0;
};

constexpr const char* kGpibLibrary = "libgpib.so.0";
// Status word bit of a failed call.
constexpr int kGpibStatusError = 0x8000;

// The driver in use: the one installed last, else the library, loaded at the first call. While
// the library cannot be loaded, Dev returns -1 and the others kGpibStatusError.
GpibDriver& Gpib();
// Puts a driver in place of the library (tests); nullptr goes back to the library.
void GpibInstallDriver(std::shared_ptr<GpibDriver> driver);
// Uses the library of that name from the next call on (tests name one that does not exist).
void GpibUseLibrary(const std::string& soname);

}  // namespace platform
