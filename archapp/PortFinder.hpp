#pragma once
// Diagram port to the interface port modelled for it, keyed by the port's 64-bit handle. 0.0 and
// -0.0 are one key. Recording a port again replaces its entry; entries stay until the finder goes.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

#include <unordered_map>

namespace vn::sysarch::design {

class VN_EXPORT PortFinder {
public:
    // Equal handles hash alike: the hash is the handle's bit pattern, with -0.0 read as 0.0.
    struct HandleHash {
        std::size_t operator()(double handle) const noexcept;
    };

    PortFinder();

    // Records the element for the handle (the element held before is released).
    void add(double handle, const sysarchModel::design::Port& port);
    // The element recorded for the handle, or none.
    sysarchModel::design::Port find(double handle) const;
    std::size_t size() const noexcept { return mPorts.size(); }

private:
    std::unordered_map<double, sysarchModel::design::Port, HandleHash> mPorts;
};

} // namespace vn::sysarch::design
