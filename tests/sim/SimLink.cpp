#include "tests/sim/SimLink.h"

#include <cstdlib>
#include <thread>

#include "common/Records.h"

namespace sim {

ScopedComPath::ScopedComPath(int32_t port, const std::string& path)
    : variable_("QORX_COM" + std::to_string(port))
{
    // When the variable was unset, previous_ stays empty, so the destructor unsets it instead of
    // writing back an empty string.
    if (const char* old = std::getenv(variable_.c_str()))
        previous_ = old;
    setenv(variable_.c_str(), path.c_str(), 1);
}

ScopedComPath::~ScopedComPath()
{
    if (previous_)
        setenv(variable_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(variable_.c_str());
}

void PointLinkAtRs232(int32_t port, int32_t baud, int32_t address)
{
    gPowerInfo.SoftwareAddress = address;
    gPowerInfo.CommType = COMM_TYPE_RS232;
    gPowerInfo.CommTypeRS232Port = port;
    gPowerInfo.CommTypeRS232Baudrate = baud;
}

void PointLinkAtLan(uint16_t tcpPort, int32_t address)
{
    gPowerInfo.SoftwareAddress = address;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeLAN_IP1 = 127;
    gPowerInfo.CommTypeLAN_IP2 = 0;
    gPowerInfo.CommTypeLAN_IP3 = 0;
    gPowerInfo.CommTypeLAN_IP4 = 1;
    gPowerInfo.CommTypeLAN_Port = tcpPort;
}

void PointLinkAtGpib(int32_t primaryAddress, int32_t address)
{
    gPowerInfo.SoftwareAddress = address;
    gPowerInfo.CommType = COMM_TYPE_GPIB;
    gPowerInfo.CommTypeGPIBPort = primaryAddress;
}

std::vector<uint8_t> CollectReply(const std::function<int32_t(int32_t* length, uint8_t* buffer)>& read,
                                  size_t want, std::chrono::milliseconds timeout)
{
    std::vector<uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    uint8_t buffer[FRAME_BUFF_SIZE];
    // Each read appends the whole length it reports, so the result can overshoot want, or fall
    // short when the deadline comes first. The read's own return value is not looked at.
    while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
        int32_t length = 0;
        read(&length, buffer);
        if (length > 0)
            got.insert(got.end(), buffer, buffer + length);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

}  // namespace sim
