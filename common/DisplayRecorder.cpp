/*
 * Builds one recording function for each display entry from the entry list and puts them all into
 * gDisplay. Each call appends the entry's name and its arguments, turned into text, to one shared
 * vector that lives for the whole run.
 */
#include "common/DisplayRecorder.h"

#include <type_traits>

namespace {

template <typename T>
std::string ArgText(T value)
{
    // A null text argument is stored as "(null)", because building a std::string from a null
    // pointer is undefined behaviour.
    if constexpr (std::is_convertible_v<T, const char*>) {
        return value ? std::string(value) : std::string("(null)");
    } else {
        return std::to_string(value);
    }
}

template <typename Signature>
struct RecorderOf;

template <typename... Args>
struct RecorderOf<void(Args...)> {
    // The entry name is a template argument, so each entry gets its own function even when two
    // entries share a signature, and the record can name the entry that was called.
    template <const char* Name>
    static void Record(Args... args)
    {
        DisplayRecordedCalls().push_back({Name, {ArgText(args)...}});
    }
};

#define QORX_DISPLAY_RECORDER_NAME(name, signature) constexpr char k##name[] = #name;
QORX_DISPLAY_ENTRIES(QORX_DISPLAY_RECORDER_NAME)
#undef QORX_DISPLAY_RECORDER_NAME

}  // namespace

std::vector<DisplayCallRecord>& DisplayRecordedCalls()
{
    static std::vector<DisplayCallRecord> calls;
    return calls;
}

void InstallDisplayRecorder()
{
    // Clearing first means a test sees only the calls made after it installed the recorder.
    DisplayRecordedCalls().clear();
#define QORX_DISPLAY_RECORDER_INSTALL(name, signature)                                                       \
    gDisplay.name = &RecorderOf<signature>::Record<k##name>;
    QORX_DISPLAY_ENTRIES(QORX_DISPLAY_RECORDER_INSTALL)
#undef QORX_DISPLAY_RECORDER_INSTALL
}
