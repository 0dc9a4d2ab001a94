// The open link as the connect and the scheduler see it, whatever the port type: open and close
// the port that CommType names, drop stale input, write a frame, read a reply. The operations sit
// in a table so that tests put a scripted instrument behind the scheduler; the program keeps the
// default table, which drives the RS-232, TCP and GPIB ports.
#pragma once

#include <cstdint>

struct LinkPortOps {
    // Opens the port of CommType with the settings of PowerInfo: 1 open, 0 not.
    int32_t (*open)() = nullptr;
    // Empties what the instrument may still send and closes the port.
    void (*close)() = nullptr;
    // Drops whatever input waits, so a late reply can never pass for the next one.
    void (*clearInput)() = nullptr;
    // Writes count bytes; the result is the port's own.
    int32_t (*write)(const uint8_t* buffer, int32_t count) = nullptr;
    // Reads into buffer (FRAME_BUFF_SIZE bytes) and returns the bytes received, 0 when none;
    // expected is the reply length, which a GPIB read asks for exactly.
    int32_t (*read)(uint8_t* buffer, int32_t expected) = nullptr;
};

extern LinkPortOps gLinkPort;

// The table that drives the real ports.
LinkPortOps LinkPortDefaultOps();
