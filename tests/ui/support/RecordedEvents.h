#pragma once
// A callback that records instead of acting: registered for a control's callback name, it shows which
// operator events reached the program, and that a refused one did not.
#include <utility>
#include <vector>

inline std::vector<std::pair<int, int>>& RecordedEvents()
{
    static std::vector<std::pair<int, int>> events;
    return events;
}

inline int RecordEvent(int, int control, int event, void*, int, int)
{
    RecordedEvents().emplace_back(control, event);
    return 0;
}
