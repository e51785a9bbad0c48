#pragma once
// The desktop's list of shutdown objects. Registering hands the object over: the registry frees it
// when it runs the exit or is cleared.

#include "platform/dxruntime/services/ShutdownObject.hpp"

#include <cstddef>
#include <string>
#include <vector>

class ShutdownRegistry {
public:
    // Takes ownership of object (null is refused with std::invalid_argument).
    static void RegisterObject(ShutdownObject* object);

    // Runs the exit as the desktop does: every object's shutdown, in the order registered, on the
    // calling thread; then frees them all. An exception from one shutdown does not stop the others;
    // the first one is rethrown once all have run.
    static void runShutdown();

    // The names of the objects registered and not yet run (tests).
    static std::vector<std::string> registeredNames();
    // Frees every registered object without running it (tests).
    static void clear();
};
