/*
 * Checks the GPIB port functions against stub drivers and against a simulated instrument. The
 * stubs cover an absent library, a device the driver refuses, negative descriptors kept from the
 * driver, and the arguments an open passes on. A simulated ZJW instrument at address 5 answers the
 * model query, counts the devices held so closing can be checked, and records the requests it
 * gets. TearDown removes the installed driver so no test inherits another's.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "link/Port.h"
#include "platform/GpibPort.h"
#include "link/CommConnect.h"
#include "link/LinkPort.h"
#include "tests/core/SchedulerFake.h"
#include "tests/sim/SimGpib.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

constexpr int32_t kAddress = 5;
// The model-query request written before each 24-byte read.
const uint8_t kModelQuery[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};

class PortGpibTest : public ::testing::Test {
protected:
    void TearDown() override { platform::GpibInstallDriver(nullptr); }
};

TEST_F(PortGpibTest, AbsentLibraryMeansNoDevice)
{
    // With the library not found, open fails, and descriptor 0 still gets GPIB_STATUS_ERR from
    // both write and read.
    platform::GpibUseLibrary("libqorx-absent-gpib.so.0");
    EXPECT_LT(PortGPIBOpen(kAddress), 0);
    uint8_t buffer[FRAME_BUFF_SIZE];
    EXPECT_EQ(PortGPIBWriteBuff(0, 8, kModelQuery), GPIB_STATUS_ERR);
    EXPECT_EQ(PortGPIBReadBuffByLenght(0, 24, buffer), GPIB_STATUS_ERR);
}

TEST_F(PortGpibTest, DriverRefusingTheDeviceIsAFailedOpen)
{
    struct Refusing : platform::GpibDriver {
        // Dev returning -1 is the driver's refusal, and open must pass on a negative result.
        int Dev(int, int, int, int, int, int) override { return -1; }
        int Write(int, const uint8_t*, long) override { return 0; }
        int Read(int, uint8_t*, long) override { return 0; }
        int Release(int) override { return 0; }
    };
    platform::GpibInstallDriver(std::make_shared<Refusing>());
    EXPECT_LT(PortGPIBOpen(kAddress), 0);
}

TEST_F(PortGpibTest, NegativeDescriptorIsNeverHandedToTheDriver)
{
    struct Counting : platform::GpibDriver {
        int calls = 0;
        int Dev(int, int, int, int, int, int) override { return 0; }
        int Write(int, const uint8_t*, long) override { return ++calls, 0; }
        int Read(int, uint8_t*, long) override { return ++calls, 0; }
        int Release(int) override { return ++calls, 0; }
    };
    auto driver = std::make_shared<Counting>();
    platform::GpibInstallDriver(driver);
    uint8_t buffer[FRAME_BUFF_SIZE];
    EXPECT_EQ(PortGPIBWriteBuff(-1, 8, kModelQuery), GPIB_STATUS_ERR);
    EXPECT_EQ(PortGPIBReadBuffByLenght(-1, 24, buffer), GPIB_STATUS_ERR);
    EXPECT_EQ(PortGPIBClose(-1), GPIB_STATUS_ERR);
    // All three calls must fail before reaching the driver, so its count stays 0.
    EXPECT_EQ(driver->calls, 0);
}

TEST_F(PortGpibTest, OpensWithTheInstrumentSettings)
{
    struct Recording : platform::GpibDriver {
        std::array<int, 6> args{};
        int Dev(int board, int primary, int secondary, int timeout, int eoi, int eos) override
        {
            args = {board, primary, secondary, timeout, eoi, eos};
            // Returned as the descriptor; open must hand back 3 unchanged.
            return 3;
        }
        int Write(int, const uint8_t*, long) override { return 0; }
        int Read(int, uint8_t*, long) override { return 0; }
        int Release(int) override { return 0; }
    };
    auto driver = std::make_shared<Recording>();
    platform::GpibInstallDriver(driver);
    EXPECT_EQ(PortGPIBOpen(kAddress), 3);
    // Board 0, no secondary address, T30ms, EOI with the last byte, no end-of-string character.
    EXPECT_EQ(driver->args, (std::array<int, 6>{0, kAddress, 0, 8, 1, 0}));
}

TEST_F(PortGpibTest, ModelQueryRoundTripThroughTheFakeDevice)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    const int32_t device = PortGPIBOpen(kAddress);
    ASSERT_GE(device, 0);
    PortGPIBWriteBuff(device, 8, kModelQuery);
    uint8_t reply[FRAME_BUFF_SIZE];
    // GPIB_STATUS_ERR is one bit of the status, so success is tested with a mask.
    const int32_t status = PortGPIBReadBuffByLenght(device, 24, reply);
    EXPECT_EQ(status & GPIB_STATUS_ERR, 0);
    EXPECT_EQ(reply[0], 0x7B);
    EXPECT_EQ(reply[2], 24);
    // Bytes 6..16 of the reply hold the 11-character model string the simulated ZJW reports.
    EXPECT_EQ(std::string(reply + 6, reply + 17), "WZZJ100A-AC");
    EXPECT_EQ(PortGPIBClose(device), 0);
}

TEST_F(PortGpibTest, CloseGivesTheDeviceBack)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    const int32_t device = PortGPIBOpen(kAddress);
    ASSERT_GE(device, 0);
    // Exactly one device is held while open and none after the close.
    EXPECT_EQ(sim::SimGpibDevicesHeld(), 1);
    EXPECT_EQ(PortGPIBClose(device), 0);
    EXPECT_EQ(sim::SimGpibDevicesHeld(), 0);
    EXPECT_NE(PortGPIBWriteBuff(device, 8, kModelQuery) & GPIB_STATUS_ERR, 0) << "the device is gone";
    EXPECT_EQ(PortGPIBClose(device), GPIB_STATUS_ERR) << "a device is given back once";
}

TEST_F(PortGpibTest, EachLinkGivesItsDeviceBackWhenItCloses)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    schedtest::ResetLinkState();
    LinkPortUseDefaultTables();
    sim::PointLinkAtGpib(kAddress);
    // Three connect and disconnect rounds; a device not given back on disconnect would raise the
    // held count in the next round.
    for (int round = 0; round < 3; ++round) {
        CommConnectDeal(1);
        ASSERT_EQ(gPowerInfo.connected, 1) << "round " << round;
        EXPECT_EQ(sim::SimGpibDevicesHeld(), 1) << "round " << round;
        CommConnectDeal(0);
        EXPECT_EQ(sim::SimGpibDevicesHeld(), 0) << "round " << round;
    }
    // Cleared so later tests start with empty display callbacks.
    gDisplay = DisplayOps{};
}

TEST_F(PortGpibTest, ShortReadLeavesNoOlderReplyInTheBuffer)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    const int32_t device = PortGPIBOpen(kAddress);
    uint8_t buffer[FRAME_BUFF_SIZE];
    PortGPIBWriteBuff(device, 8, kModelQuery);
    PortGPIBReadBuffByLenght(device, 24, buffer);
    ASSERT_EQ(buffer[0], 0x7B);

    // Nothing asked, nothing sent: the earlier reply must not be read a second time.
    const int32_t status = PortGPIBReadBuffByLenght(device, 24, buffer);
    EXPECT_NE(status & GPIB_STATUS_ERR, 0);
    // A failed read must leave the 24 bytes zeroed rather than keep the first reply.
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 24), std::vector<uint8_t>(24, 0));
}

TEST_F(PortGpibTest, ReadNeverGoesBeyondOneBuffer)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    const int32_t device = PortGPIBOpen(kAddress);
    // Exactly FRAME_BUFF_SIZE bytes on the heap: the sanitizer catches a read asked for more.
    auto buffer = std::make_unique<uint8_t[]>(FRAME_BUFF_SIZE);
    PortGPIBReadBuffByLenght(device, 300, buffer.get());
    // Nothing else is asserted: passing means the read of 300 stayed within the buffer.
    SUCCEED();
}

TEST_F(PortGpibTest, DeviceAtAnotherAddressStaysSilent)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.StartGpib(kAddress);
    // Opening address 6 still gives a descriptor. Only the failed read, and the instrument
    // recording no request, show that nothing answers there.
    const int32_t device = PortGPIBOpen(kAddress + 1);
    ASSERT_GE(device, 0);
    PortGPIBWriteBuff(device, 8, kModelQuery);
    uint8_t buffer[FRAME_BUFF_SIZE];
    EXPECT_NE(PortGPIBReadBuffByLenght(device, 24, buffer) & GPIB_STATUS_ERR, 0);
    EXPECT_TRUE(instrument.Requests().empty());
}

}  // namespace
