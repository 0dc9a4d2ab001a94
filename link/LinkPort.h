// The open link as the connect and the scheduler see it: one table of port operations per
// transport (RS-232, TCP, GPIB). Opening the link chooses the table of CommType and keeps it until
// the link closes, so a setting changed meanwhile never sends a frame down another port. Tests put
// a scripted instrument in place of a table.
#pragma once

#include <cstdint>

// How an open stands.
constexpr int32_t LINK_OPEN_FAILED = 0;
constexpr int32_t LINK_OPEN_DONE = 1;
constexpr int32_t LINK_OPEN_PENDING = 2;

struct LinkPortOps {
    // Opens the port with the settings of PowerInfo: LINK_OPEN_DONE, LINK_OPEN_FAILED (nothing
    // left open), or LINK_OPEN_PENDING while a connect runs on.
    int32_t (*open)() = nullptr;
    // How a pending open stands now, without waiting; as open. Unset for ports that open at once.
    int32_t (*openPoll)() = nullptr;
    // Empties what the instrument may still send and closes the port (also one still opening).
    void (*close)() = nullptr;
    // Drops whatever input waits, so a late reply can never pass for the next one.
    void (*clearInput)() = nullptr;
    // Writes count bytes; the result is the port's own.
    int32_t (*write)(const uint8_t* buffer, int32_t count) = nullptr;
    // Reads into buffer (FRAME_BUFF_SIZE bytes) and returns the bytes received, 0 when none;
    // expected is the reply length, which a GPIB read asks for exactly.
    int32_t (*read)(uint8_t* buffer, int32_t expected) = nullptr;
};

constexpr int32_t LINK_PORT_TYPES = 3;

// The table of each transport, in the order of the port types: COMM_TYPE_RS232, COMM_TYPE_LAN,
// COMM_TYPE_GPIB.
extern LinkPortOps gLinkPortTables[LINK_PORT_TYPES];
// Puts back the tables that drive the real ports.
void LinkPortUseDefaultTables();

// Chooses the table of CommType and opens its port; LINK_OPEN_FAILED for an unknown port type.
int32_t LinkPortOpen();
// How the open under way stands; LINK_OPEN_DONE once open, LINK_OPEN_FAILED when nothing is open.
int32_t LinkPortOpenPoll();
// Closes the port of the chosen table, if any, and lets the table go.
void LinkPortClose();
// The operations of the chosen table; nothing happens (0) while no port is open.
void LinkPortClearInput();
int32_t LinkPortWrite(const uint8_t* buffer, int32_t count);
int32_t LinkPortRead(uint8_t* buffer, int32_t expected);
