// A scripted instrument behind the link's port table, for driving the scheduler tick by tick: it
// records every frame written and every input drop, answers each request with a well-formed reply
// of the length the encoder expects, and can hold a reply back, refuse it, or stay silent.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/Codes.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "link/LinkPort.h"
#include "tests/core/LinkTestSupport.h"

namespace schedtest {

using linktest::Bytes;

struct Request {
    int kind;
    int selector;
    int param;
    bool operator==(const Request& o) const
    {
        return kind == o.kind && selector == o.selector && param == o.param;
    }
};

inline std::string ToString(const Request& r)
{
    return "(" + std::to_string(r.kind) + "," + std::to_string(r.selector) + "," + std::to_string(r.param) +
        ")";
}

// What the instrument does with one request.
struct Answer {
    Bytes bytes;
    int afterReads = 0;  // 0: waiting at once; n: arrives just after the n-th read from now
};

struct FakeInstrument {
    std::string modelString = "WZZJ100A-01";
    std::vector<Bytes> writes;
    std::vector<std::string> events;  // "clear", "write", "read"
    Bytes input;
    std::vector<Answer> late;
    int opens = 0;
    int openResult = LINK_OPEN_DONE;
    // What the polls of a pending open find, in turn; pending once they run out.
    std::vector<int> pollResults;
    int polls = 0;
    int closes = 0;
    bool silent = false;
    // Overrides the answer to a request; return false to fall back to the normal answer.
    std::function<bool(const Request&, int sendCount, Answer&)> script;

    static FakeInstrument& Get()
    {
        static FakeInstrument f;
        return f;
    }

    static bool Indexed(const Bytes& f)
    {
        static const int kIndexed[] = {SEL_CURRENT_GROUP, SEL_NORMAL,     SEL_LIST_ITEM,
                                       SEL_RAMP_ITEM,     SEL_CROSS_ITEM, SEL_THD,
                                       SEL_THD_LOW,       SEL_THD_HIGH,   SEL_ONLINE};
        if (f.size() < 9 || (f[4] != CMD_READ && f[4] != CMD_WRITE))
            return false;
        for (int s : kIndexed)
            if (f[5] == s)
                return true;
        return false;
    }

    std::vector<Request> Sent() const
    {
        std::vector<Request> out;
        for (const Bytes& f : writes)
            out.push_back({f[4], f[5], Indexed(f) ? f[6] : 0});
        return out;
    }

    int SendCount(const Request& r) const
    {
        int n = 0;
        for (const Request& s : Sent())
            n += s == r;
        return n;
    }

    Bytes ModelReply() const
    {
        Bytes data(modelString.begin(), modelString.end());
        data.resize(16, 0);
        return linktest::MakeFrame(CMD_QUERY, QUERY_MODEL, data, gPowerInfo.SoftwareAddress);
    }

    // A reply of the length the encoder announced: indexed reads echo their index, acknowledgements
    // say ACK_OK, other data are zero (valid for every block of the ZJ family).
    Bytes NormalAnswer(const Bytes& frame) const
    {
        const int kind = frame[4];
        const int selector = frame[5];
        if (kind == CMD_QUERY && selector == QUERY_MODEL)
            return ModelReply();
        const int length = gCommInfo.replyLength;
        Bytes data(static_cast<size_t>(length - 8), 0);
        if (kind == CMD_READ && frame.size() == 9 && !data.empty())
            data[0] = frame[6];
        return linktest::MakeFrame(kind, selector, data, gPowerInfo.SoftwareAddress);
    }

    void OnWrite(const uint8_t* buffer, int32_t count)
    {
        Bytes frame(buffer, buffer + count);
        writes.push_back(frame);
        events.push_back("write");
        if (silent)
            return;
        const Request r = Sent().back();
        Answer a{NormalAnswer(frame), 0};
        if (script)
            script(r, SendCount(r), a);
        if (a.afterReads == 0)
            input.insert(input.end(), a.bytes.begin(), a.bytes.end());
        else
            late.push_back(a);
    }

    int32_t OnRead(uint8_t* buffer, int32_t)
    {
        events.push_back("read");
        const size_t n = input.size() < FRAME_BUFF_SIZE ? input.size() : FRAME_BUFF_SIZE;
        if (n > 0)
            std::memcpy(buffer, input.data(), n);
        input.erase(input.begin(), input.begin() + static_cast<long>(n));
        // Replies held back arrive once the read that missed them is over.
        for (auto it = late.begin(); it != late.end();) {
            if (--it->afterReads == 0) {
                input.insert(input.end(), it->bytes.begin(), it->bytes.end());
                it = late.erase(it);
            } else {
                ++it;
            }
        }
        return static_cast<int32_t>(n);
    }
};

// The fake stands in for every transport, so a test may choose any port type.
inline void InstallFakePort()
{
    FakeInstrument::Get() = FakeInstrument{};
    LinkPortOps fake;
    fake.open = [] {
        ++FakeInstrument::Get().opens;
        return static_cast<int32_t>(FakeInstrument::Get().openResult);
    };
    fake.openPoll = [] {
        FakeInstrument& f = FakeInstrument::Get();
        const size_t n = static_cast<size_t>(f.polls++);
        return static_cast<int32_t>(n < f.pollResults.size() ? f.pollResults[n] : LINK_OPEN_PENDING);
    };
    fake.close = [] { ++FakeInstrument::Get().closes; };
    fake.clearInput = [] {
        FakeInstrument::Get().input.clear();
        FakeInstrument::Get().events.push_back("clear");
    };
    fake.write = [](const uint8_t* b, int32_t n) {
        FakeInstrument::Get().OnWrite(b, n);
        return n;
    };
    fake.read = [](uint8_t* b, int32_t expected) { return FakeInstrument::Get().OnRead(b, expected); };
    for (LinkPortOps& table : gLinkPortTables)
        table = fake;
}

// The display seam of the link: records what the link asks of the panels, and keeps the wait
// pop-up's flag as the real pop-up does.
inline void InstallLinkDisplay()
{
    linktest::InstallDisplayRecorder();
    using linktest::Record;
    gDisplay.DisplayPanelWait = [](int32_t show) {
        if (show == 1 && gPowerInfo.waitPopupShown == 0) {
            gPowerInfo.waitPopupShown = 1;
            Record("Wait(1)");
        } else if (show == 0 && gPowerInfo.waitPopupShown == 1) {
            gPowerInfo.waitPopupShown = 0;
            Record("Wait(0)");
        }
    };
    gDisplay.MessagePopup = [](const char* title, const char* text) {
        Record(std::string("Message(") + title + "|" + text + ")");
    };
    gDisplay.SetLinkStateOnPanels = [](int32_t on) { Record("LinkState(" + std::to_string(on) + ")"); };
    gDisplay.MainMenuSetPowerModelDimmed = [](int32_t dim) {
        Record("ModelMenuDimmed(" + std::to_string(dim) + ")");
    };
    gDisplay.ApplyModelProfile = [](int32_t model) {
        Record("ApplyModelProfile(" + std::to_string(model) + ")");
    };
    gDisplay.DataZJFromTHDVarToPanel = [] { Record("DataZJFromTHDVarToPanel"); };
    gDisplay.CheckAndSetTHDDownloadButton = [] { Record("CheckAndSetTHDDownloadButton"); };
    gDisplay.DataZJFromProgramVarToPanel = [](int32_t page) {
        Record("DataZJFrom" + ProgramPageName(page) + "VarToPanel");
    };
    gDisplay.ExitProgramToNormalPanel = [](int32_t page) { Record("Exit" + ProgramPageName(page)); };
}

inline bool Logged(const std::string& entry)
{
    for (const std::string& e : linktest::DisplayLog())
        if (e == entry)
            return true;
    return false;
}

// Start state of every link test: a ZJW over RS-232 at 38400, address 1, nothing open.
inline void ResetLinkState()
{
    CommConnectDeal(0);
    LinkPortClose();
    ResetGlobalRecords();
    CommClearNewCmdAll();
    gPowerInfo.SoftwareAddress = 1;
    gPowerInfo.CommType = COMM_TYPE_RS232;
    gPowerInfo.CommTypeRS232Port = 1;
    gPowerInfo.CommTypeRS232Baudrate = 38400;
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    gStatusPollCountdown = STATUS_POLL_TICKS;
    gMeasurePollCountdown = MEASURE_POLL_TICKS;
    InstallFakePort();
    InstallLinkDisplay();
}

// Ticks the scheduler while connected, at most limit times; the number of ticks run.
inline int TickUntil(const std::function<bool()>& done, int limit)
{
    int n = 0;
    while (n < limit && gPowerInfo.connected == 1 && !done()) {
        CommTimerDeal();
        ++n;
    }
    return n;
}

inline void Tick(int n)
{
    for (int i = 0; i < n && gPowerInfo.connected == 1; ++i)
        CommTimerDeal();
}

}  // namespace schedtest
