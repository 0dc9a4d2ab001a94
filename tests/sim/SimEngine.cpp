/*
 * Works as the core of the simulated instrument, with no transport. Feed appends bytes, cuts out
 * each whole frame with a correct sum, logs it, and lets an armed fault switch on. For frames at
 * its own address, Feed gets a reply from Answer and turns it into a SimAction through Deliver.
 * Answer handles the model query itself and hands every other request to the family function
 * chosen by model code. Fault state lasts across calls: fault_ counts down through faultTimes_
 * once per delivered answer, while an armed fault waits for a matching request.
 */
#include "tests/sim/SimEngine.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/Codes.h"
#include "tests/sim/SimWire.h"
#include "tests/sim/SimQZ.h"
#include "tests/sim/SimXV.h"
#include "tests/sim/SimZJ.h"

namespace sim {

namespace {

constexpr int MODEL_REPLY_LENGTH = 24;
constexpr size_t MODEL_STRING_CHARS = 11;

struct ModelName {
    int32_t model;
    const char* name;
};

// One usual string per model: maker "WZ", series, rating digits, variant (or a fourth digit with
// "B"), and a tail the program does not read.
constexpr std::array<ModelName, 8> kModelNames{{
    {POWER_MODEL_QZK, "WZQZ005T-AC"},
    {POWER_MODEL_QZY, "WZQZ010S-AC"},
    {POWER_MODEL_XVW, "WZXV030A-AC"},
    {POWER_MODEL_XVH, "WZXV1500B-A"},
    {POWER_MODEL_ZJW, "WZZJ100A-AC"},
    {POWER_MODEL_ZJH, "WZZJ1500B-A"},
    {POWER_MODEL_YQ, "WZYQ060T-AC"},
    {POWER_MODEL_JX, "WZJX020T-AC"},
}};

using FamilyAnswer = std::vector<uint8_t> (*)(SimState&, int32_t, int, const uint8_t*, int);

// Which family's instrument a model is; a code the program does not know answers like an XVW.
FamilyAnswer AnswerOfModel(int32_t model)
{
    switch (model) {
    case POWER_MODEL_QZK:
    case POWER_MODEL_QZY:
        return SimQZAnswer;
    case POWER_MODEL_ZJW:
    case POWER_MODEL_ZJH:
    case POWER_MODEL_YQ:
        return SimZJAnswer;
    default:
        return SimXVAnswer;
    }
}

}  // namespace

std::string SimModelString(int32_t model)
{
    // An unknown code gets a placeholder that is also 11 characters long.
    for (const ModelName& m : kModelNames)
        if (m.model == model)
            return m.name;
    return "WZ?????????";
}

SimEngine::SimEngine(int32_t model, std::string modelString, int address)
    : model_(model)
    , modelString_(modelString.empty() ? SimModelString(model) : std::move(modelString))
    , address_(address)
    , state_(SimDefaultState())
{
    // Pads short strings with spaces and cuts long ones, so the copy into the model reply always
    // writes exactly 11 bytes from offset 6.
    modelString_.resize(MODEL_STRING_CHARS, ' ');
}

void SimEngine::SetFault(Fault fault, int times, std::chrono::milliseconds lateBy)
{
    fault_ = fault;
    // times is stored as given: 0 turns the fault off at once, and a negative value never counts
    // down in ConsumeFault.
    faultTimes_ = times;
    lateBy_ = lateBy;
}

void SimEngine::SetFaultFrom(int selector, int index, Fault fault)
{
    // Only arms the fault. Feed later switches it on with times -1 and reuses the late-by delay
    // set last by SetFault.
    armedFault_ = fault;
    armedSelector_ = selector;
    armedIndex_ = index;
}

std::vector<SimAction> SimEngine::Feed(const uint8_t* data, size_t count)
{
    input_.insert(input_.end(), data, data + count);
    std::vector<SimAction> actions;
    for (;;) {
        // Bytes before the next head byte are dropped; if there is no head byte at all, the whole
        // buffer is cleared.
        const auto head = std::find(input_.begin(), input_.end(), SIM_HEAD);
        input_.erase(input_.begin(), head);
        if (input_.size() < 3)
            break;
        const int length = input_[2];
        // A non-zero byte 1 or a length below the minimum cannot start a frame. Dropping only the
        // head byte lets the search find a later head inside these same bytes.
        if (input_[1] != 0 || length < SIM_MIN_FRAME) {
            input_.erase(input_.begin());
            continue;
        }
        // Waits for more bytes, leaving the partial frame at the front of input_.
        if (input_.size() < static_cast<size_t>(length))
            break;
        const uint8_t* frame = input_.data();
        if (frame[length - 1] != SIM_TAIL || frame[length - 2] != FrameSum(frame, length)) {
            // Resynchronise on the next head byte, as the instrument's receiver does.
            ++badFrames_;
            input_.erase(input_.begin());
            continue;
        }
        // Every checked frame is logged, whatever its address, before any answer is made.
        requests_.push_back({frame[3], frame[4], frame[5], length > 8 ? frame[6] : -1,
                             std::vector<uint8_t>(frame, frame + length)});
        // The fault switches on before this request is answered, so the matching request itself
        // already gets the fault.
        if (armedFault_ != Fault::None && requests_.back().selector == armedSelector_ &&
            (armedIndex_ < 0 || requests_.back().index == armedIndex_)) {
            SetFault(armedFault_, -1, lateBy_);
            armedFault_ = Fault::None;
        }
        if (frame[3] == address_) {
            std::vector<uint8_t> reply = Answer(frame, length);
            // A Disconnect still yields an action when the family stays silent. Any other fault on
            // an empty reply does nothing and uses up no count.
            const bool dropLine = fault_ == Fault::Disconnect && faultTimes_ != 0;
            if (!reply.empty() || dropLine)
                actions.push_back(Deliver(std::move(reply)));
        }
        // Erased only after Answer has run, because frame points into input_.
        input_.erase(input_.begin(), input_.begin() + length);
    }
    return actions;
}

std::vector<uint8_t> SimEngine::Answer(const uint8_t* frame, int length)
{
    if (frame[4] == CMD_QUERY && frame[5] == QUERY_MODEL) {
        // A model query that carries data bytes gets no answer.
        if (length != SIM_MIN_FRAME)
            return {};
        std::vector<uint8_t> reply(MODEL_REPLY_LENGTH, 0);
        std::copy(modelString_.begin(), modelString_.end(), reply.begin() + 6);
        // Bytes 17..21 the program does not read; an instrument sends its firmware tag there.
        std::fill(reply.begin() + 17, reply.begin() + 22, '0');
        return MakeFrame(address_, CMD_QUERY, QUERY_MODEL, std::move(reply), MODEL_REPLY_LENGTH);
    }
    return AnswerOfModel(model_)(state_, model_, address_, frame, length);
}

SimAction SimEngine::Deliver(std::vector<uint8_t> reply)
{
    SimAction action;
    // A fault whose count is used up acts as None.
    const Fault fault = faultTimes_ != 0 ? fault_ : Fault::None;
    // The count is taken before the fault is applied, so a Silent or Disconnect answer also uses
    // up one count.
    ConsumeFault();
    switch (fault) {
    case Fault::Silent:
        return action;
    case Fault::Disconnect:
        action.disconnect = true;
        return action;
    case Fault::BadChecksum:
        // The sum sits just before the tail, so adding one (wrapping at 255) breaks only the
        // checksum.
        reply[reply.size() - 2] = static_cast<uint8_t>(reply[reply.size() - 2] + 1);
        break;
    case Fault::LateReply:
        action.delay = lateBy_;
        break;
    case Fault::Nak:
        // Only an acknowledgement has a status to refuse with.
        if (reply.size() == SIM_ACK_LEN) {
            // Byte 6 gets the refusing status, and the sum is then recomputed so the refusal
            // itself passes the checksum.
            reply[6] = 1;
            reply[7] = FrameSum(reply.data(), SIM_ACK_LEN);
        }
        break;
    case Fault::None:
        break;
    }
    action.bytes = std::move(reply);
    return action;
}

void SimEngine::ConsumeFault()
{
    // A negative count never reaches zero here, so -1 keeps the fault until it is changed.
    if (faultTimes_ > 0 && --faultTimes_ == 0)
        fault_ = Fault::None;
}

}  // namespace sim
