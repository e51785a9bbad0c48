#include "platform/testing/ScopedEngineContexts.hpp"

namespace vntest {

ScopedEngineContexts::ScopedEngineContexts()
    : mPreviousEngine(VnGrClasses::setVNContext(&engine)),
      mPreviousGraphical(VNGraphicalClasses::setGraphicalClassesContext(&graphical))
{
}

ScopedEngineContexts::~ScopedEngineContexts()
{
    VNGraphicalClasses::setGraphicalClassesContext(mPreviousGraphical);
    VnGrClasses::setVNContext(mPreviousEngine);
}

} // namespace vntest
