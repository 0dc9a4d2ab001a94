/*
 * Tests DataCheckCommSet, which resets each out-of-range communication setting in gPowerInfo to
 * its default and returns 1 when it reset any, 0 otherwise. It also tests DataInitCommSet, which
 * writes the defaults. A table of cases names each setting through a pointer to member, so one
 * test body checks any field's bound and default, and checks that no other byte of PowerInfo
 * changes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommSettings.h"

namespace {

// Settings that pass the check untouched.
void SetGood()
{
    // Zeroing first leaves every other field of PowerInfo at 0 before the good values go in.
    std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
    gPowerInfo.SoftwareAddress = 7;
    gPowerInfo.CommType = COMM_TYPE_LAN;
    gPowerInfo.CommTypeRS232Port = 3;
    gPowerInfo.CommTypeRS232Baudrate = 19200;
    gPowerInfo.CommTypeLAN_IP1 = 10;
    gPowerInfo.CommTypeLAN_IP2 = 20;
    gPowerInfo.CommTypeLAN_IP3 = 30;
    gPowerInfo.CommTypeLAN_IP4 = 40;
    gPowerInfo.CommTypeLAN_Port = 502;
    gPowerInfo.CommTypeGPIBPort = 5;
}

// field points at the PowerInfo member to set, value is what it is set to, and expected is what
// the check must leave there.
struct RangeCase {
    const char* name;
    int32_t PowerInfo::*field;
    int32_t value;
    int32_t expected;  // after the check
};

class CommSetRanges : public ::testing::TestWithParam<RangeCase> { };

TEST_P(CommSetRanges, ResetsOnlyTheBadSettingToItsDefault)
{
    const RangeCase c = GetParam();
    SetGood();
    gPowerInfo.*c.field = c.value;
    PowerInfo before;
    // Copied before the check. Afterwards the copy gets the expected value of the one field, and a
    // byte comparison of the whole record catches any other change.
    std::memcpy(&before, &gPowerInfo, sizeof before);
    const int32_t reset = DataCheckCommSet();
    EXPECT_EQ(gPowerInfo.*c.field, c.expected);
    // The check must return 1 exactly when the case expects a reset.
    EXPECT_EQ(reset, c.value != c.expected ? 1 : 0);
    before.*c.field = c.expected;
    EXPECT_EQ(std::memcmp(&before, &gPowerInfo, sizeof before), 0) << "another setting changed";
}

// The bounds these cases pin: address 1 to 255, default 1; an unknown port type becomes RS232; COM
// port 1 to 10, default 1; baud rates 9600 and 38400 are kept, the others here become 38400. For
// the IP octets, a first octet of 0 becomes 192; a second outside 0 to 255 becomes 168; a third
// outside that range becomes 0; a fourth of 0 becomes 1. TCP port 0 to 65535, default 0; the GPIB
// address is not checked.
INSTANTIATE_TEST_SUITE_P(
    Table, CommSetRanges,
    ::testing::Values(RangeCase{"address0", &PowerInfo::SoftwareAddress, 0, 1},
                      RangeCase{"address1", &PowerInfo::SoftwareAddress, 1, 1},
                      RangeCase{"address255", &PowerInfo::SoftwareAddress, 255, 255},
                      RangeCase{"address256", &PowerInfo::SoftwareAddress, 256, 1},
                      RangeCase{"type15", &PowerInfo::CommType, 15, COMM_TYPE_RS232},
                      RangeCase{"type0", &PowerInfo::CommType, 0, COMM_TYPE_RS232},
                      RangeCase{"typeGpib", &PowerInfo::CommType, COMM_TYPE_GPIB, COMM_TYPE_GPIB},
                      RangeCase{"type19", &PowerInfo::CommType, 19, COMM_TYPE_RS232},
                      RangeCase{"com0", &PowerInfo::CommTypeRS232Port, 0, 1},
                      RangeCase{"com10", &PowerInfo::CommTypeRS232Port, 10, 10},
                      RangeCase{"com11", &PowerInfo::CommTypeRS232Port, 11, 1},
                      RangeCase{"baud38400", &PowerInfo::CommTypeRS232Baudrate, 38400, 38400},
                      RangeCase{"baud9600", &PowerInfo::CommTypeRS232Baudrate, 9600, 9600},
                      RangeCase{"baud115200", &PowerInfo::CommTypeRS232Baudrate, 115200, 38400},
                      RangeCase{"baud19201", &PowerInfo::CommTypeRS232Baudrate, 19201, 38400},
                      RangeCase{"baud0", &PowerInfo::CommTypeRS232Baudrate, 0, 38400},
                      RangeCase{"ip1zero", &PowerInfo::CommTypeLAN_IP1, 0, 192},
                      RangeCase{"ip1max", &PowerInfo::CommTypeLAN_IP1, 255, 255},
                      RangeCase{"ip2zero", &PowerInfo::CommTypeLAN_IP2, 0, 0},
                      RangeCase{"ip2neg", &PowerInfo::CommTypeLAN_IP2, -1, 168},
                      RangeCase{"ip2max", &PowerInfo::CommTypeLAN_IP2, 255, 255},
                      RangeCase{"ip2over", &PowerInfo::CommTypeLAN_IP2, 256, 168},
                      RangeCase{"ip3zero", &PowerInfo::CommTypeLAN_IP3, 0, 0},
                      RangeCase{"ip3neg", &PowerInfo::CommTypeLAN_IP3, -1, 0},
                      RangeCase{"ip3over", &PowerInfo::CommTypeLAN_IP3, 300, 0},
                      RangeCase{"ip4zero", &PowerInfo::CommTypeLAN_IP4, 0, 1},
                      RangeCase{"tcp0", &PowerInfo::CommTypeLAN_Port, 0, 0},
                      RangeCase{"tcp65535", &PowerInfo::CommTypeLAN_Port, 65535, 65535},
                      RangeCase{"tcp65536", &PowerInfo::CommTypeLAN_Port, 65536, 0},
                      RangeCase{"tcpNeg", &PowerInfo::CommTypeLAN_Port, -1, 0},
                      RangeCase{"gpibAnything", &PowerInfo::CommTypeGPIBPort, -77, -77}),
    [](const ::testing::TestParamInfo<RangeCase>& test) { return std::string(test.param.name); });

TEST(CommSetAddresses, AddressesWithAZeroOctetInTheMiddleAreKept)
{
    // Zero is allowed in the second and third octets, unlike in the first and last, so each of
    // these addresses passes with no reset.
    const int32_t addresses[][4] = {{10, 0, 1, 5}, {192, 0, 2, 77}, {127, 0, 0, 1}};
    for (const auto& a : addresses) {
        SetGood();
        gPowerInfo.CommTypeLAN_IP1 = a[0];
        gPowerInfo.CommTypeLAN_IP2 = a[1];
        gPowerInfo.CommTypeLAN_IP3 = a[2];
        gPowerInfo.CommTypeLAN_IP4 = a[3];
        EXPECT_EQ(DataCheckCommSet(), 0) << a[0] << "." << a[1] << "." << a[2] << "." << a[3];
        EXPECT_EQ(gPowerInfo.CommTypeLAN_IP2, a[1]);
        EXPECT_EQ(gPowerInfo.CommTypeLAN_IP3, a[2]);
    }
}

TEST(CommSetDefaults, AreAddressOneCom1At38400And192_168_0_1AndPassTheirOwnCheck)
{
    std::memset(&gPowerInfo, 0, sizeof gPowerInfo);
    // A nonzero GPIB address set beforehand shows that DataInitCommSet leaves that field alone.
    gPowerInfo.CommTypeGPIBPort = 9;
    DataInitCommSet();
    EXPECT_EQ(gPowerInfo.SoftwareAddress, 1);
    EXPECT_EQ(gPowerInfo.CommType, COMM_TYPE_RS232);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Port, 1);
    EXPECT_EQ(gPowerInfo.CommTypeRS232Baudrate, 38400);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP1, 192);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP2, 168);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP3, 0);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_IP4, 1);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, 0);
    EXPECT_EQ(gPowerInfo.CommTypeGPIBPort, 9) << "the GPIB address has no default";
    // The defaults must pass the check without any reset.
    EXPECT_EQ(DataCheckCommSet(), 0);
}

}  // namespace
