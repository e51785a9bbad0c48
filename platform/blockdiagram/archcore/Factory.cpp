/*
 * Passes creation requests to the one installed provider. The host keeps that provider alive while
 * it is installed; setProvider returns the previous one so it can be put back.
 */
#include "platform/blockdiagram/archcore/Factory.hpp"

#include <utility>

namespace vn::sysarch {

namespace {

ObjectProvider* gProvider = nullptr;

} // namespace

std::shared_ptr<void> Factory::createObject(const std::string& className, const std::string& component, void* context)
{
    return gProvider == nullptr ? nullptr : gProvider->createObject(className, component, context);
}

ObjectProvider* Factory::setProvider(ObjectProvider* provider) noexcept
{
    return std::exchange(gProvider, provider);
}

} // namespace vn::sysarch
