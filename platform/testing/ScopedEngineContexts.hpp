#pragma once
// Installs a recording engine context and a recording graphical-classes context for the life of the
// object and puts back whatever was installed before.

#include "platform/testing/RecordingGraphicalClassesContext.hpp"
#include "platform/testing/RecordingVNContext.hpp"

namespace vntest {

class ScopedEngineContexts {
public:
    ScopedEngineContexts();
    ~ScopedEngineContexts();
    ScopedEngineContexts(const ScopedEngineContexts&) = delete;
    ScopedEngineContexts& operator=(const ScopedEngineContexts&) = delete;

    RecordingVNContext engine;
    RecordingGraphicalClassesContext graphical;

private:
    VnGrClasses::VNContext* mPreviousEngine;
    VNGraphicalClasses::GraphicalClassesContext* mPreviousGraphical;
};

} // namespace vntest
