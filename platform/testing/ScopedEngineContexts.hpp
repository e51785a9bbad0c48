#pragma once
// Installs a recording engine context, a recording graphical-classes context and a recording
// graphical engine context for the life of the object and puts back whatever was installed before.

#include "platform/testing/RecordingGrEngineContext.hpp"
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
    RecordingGrEngineContext graphicalEngine; // vngr::getVNGrEngineContext

private:
    VnGrClasses::VNContext* mPreviousEngine;
    VNGraphicalClasses::GraphicalClassesContext* mPreviousGraphical;
    vngr::VNGrEngineContext* mPreviousGraphicalEngine;
};

} // namespace vntest
