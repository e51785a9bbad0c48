#include "platform/microservices/BundleActivator.hpp"

namespace us {

BundleActivator::BundleActivator() = default;

BundleActivator::~BundleActivator() = default;

} // namespace us
