// Points the program's link settings at a simulated instrument.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Makes serial port number `port` open `path` (the QORX_COM<n> override) while it lives, and
// puts back what was there before.
class ScopedComPath {
public:
    ScopedComPath(int32_t port, const std::string& path);
    ~ScopedComPath();
    ScopedComPath(const ScopedComPath&) = delete;
    ScopedComPath& operator=(const ScopedComPath&) = delete;

private:
    std::string variable_;
    std::optional<std::string> previous_;
};

// Set the communication settings of gPowerInfo for each port type.
void PointLinkAtRs232(int32_t port, int32_t baud, int32_t address = 1);
void PointLinkAtLan(uint16_t tcpPort, int32_t address = 1);
void PointLinkAtGpib(int32_t primaryAddress, int32_t address = 1);

// Reads with `read` (a port read: length out, buffer of FRAME_BUFF_SIZE, result) until `want`
// bytes have come or the time is up; what came.
std::vector<uint8_t> CollectReply(const std::function<int32_t(int32_t* length, uint8_t* buffer)>& read,
                                  size_t want, std::chrono::milliseconds timeout);

}  // namespace sim
