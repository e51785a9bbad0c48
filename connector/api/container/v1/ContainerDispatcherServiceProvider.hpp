#pragma once
// Base of the provider that receives container requests and hands their groups to the dispatcher.
// It keeps both default handlers of the container provider.

#include "buildinfo/vn_export.hpp"
#include "connector/api/container/v1/ContainerServiceProvider.hpp"

namespace connector::container::v1 {

class VN_EXPORT ContainerDispatcherServiceProvider : public ContainerServiceProvider {
public:
    ContainerDispatcherServiceProvider();
    // Abstract: a concrete provider defines its own destructor.
    ~ContainerDispatcherServiceProvider() override = 0;
};

} // namespace connector::container::v1
