#pragma once
// The block finder of the outside registry component: made by class name through
// vn::sysarch::Factory::createObject("Vantric.internal.registry.BlockFinder", "Vantric", null) and
// cast to this type. It answers which block of a graph carries a name (how it compares names is the
// component's).

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class vnGraph;

namespace vn::sysarch {

class VN_EXPORT BlockFinder {
public:
    // The class and component names the factory knows it by.
    static constexpr const char* CLASS_NAME = "Vantric.internal.registry.BlockFinder";
    static constexpr const char* COMPONENT_NAME = "Vantric";

    virtual ~BlockFinder() = default;
    // A block of the graph with that name, or null (also for a null graph).
    virtual VNBlock* lookup(const std::u16string& name, const vnGraph* graph) const = 0;
};

} // namespace vn::sysarch
