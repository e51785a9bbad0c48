#pragma once
// The editor's dispatcher of user-interface events: open dialogs and property inspectors listen and
// refresh themselves. The stand-in keeps the events broadcast so far, in order, for the tests.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VN_EXPORT UISEventDispatcher {
public:
    // Tells every listener that the event (such as "PropertyChangedEvent") happened.
    static void broadcastEvent(const std::string& event);

    // The events broadcast since the last clear, oldest first.
    static std::vector<std::string> broadcastEvents();
    static void clearBroadcastEvents();
};
