#include "platform/testing/ScopedEngineContexts.hpp"

namespace vntest {

ScopedEngineContexts::ScopedEngineContexts()
    : mPreviousEngine(VnGrClasses::setVNContext(&engine)),
      mPreviousGraphical(VNGraphicalClasses::setGraphicalClassesContext(&graphical)),
      mPreviousGraphicalEngine(vngr::setVNGrEngineContext(&graphicalEngine))
{
}

ScopedEngineContexts::~ScopedEngineContexts()
{
    // The diagrams the engine loaded go while the contexts their blocks may ask are still there.
    engine.releaseLoadedDiagrams();
    vngr::setVNGrEngineContext(mPreviousGraphicalEngine);
    VNGraphicalClasses::setGraphicalClassesContext(mPreviousGraphical);
    VnGrClasses::setVNContext(mPreviousEngine);
}

} // namespace vntest
