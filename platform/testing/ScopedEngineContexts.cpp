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
    vngr::setVNGrEngineContext(mPreviousGraphicalEngine);
    VNGraphicalClasses::setGraphicalClassesContext(mPreviousGraphical);
    VnGrClasses::setVNContext(mPreviousEngine);
}

} // namespace vntest
