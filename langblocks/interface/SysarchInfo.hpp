#pragma once
// The system-architecture information a block diagram keeps for the port interface.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

namespace vn::sysarch {
class Resolver;
}

namespace vn::interfaceModel {

class VN_EXPORT SysarchInfo {
public:
    // The diagram's resolver (made on first use, owned by the diagram).
    static sysarch::Resolver& getResolver(const VNRootBD& diagram);
};

} // namespace vn::interfaceModel
