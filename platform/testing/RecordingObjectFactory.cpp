#include "platform/testing/RecordingObjectFactory.hpp"

namespace vntest {

RecordingObjectFactory::RecordingObjectFactory() : mPrevious(vn::sysarch::Factory::setProvider(this)) {}

RecordingObjectFactory::~RecordingObjectFactory()
{
    vn::sysarch::Factory::setProvider(mPrevious);
}

std::shared_ptr<void> RecordingObjectFactory::createObject(const std::string& className, const std::string& component,
                                                           void*)
{
    return rec.call<std::shared_ptr<void>>("createObject", std::shared_ptr<void>(), className, component);
}

} // namespace vntest
