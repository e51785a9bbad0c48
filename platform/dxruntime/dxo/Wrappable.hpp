#pragma once
// The base of native objects that the class system may wrap: an object announced to the binding
// registry under its class name is withdrawn from it again when the object goes, so no instance is
// left pointing at freed memory.

#include "buildinfo/vn_export.hpp"

namespace dxo::factory::full {

class VN_EXPORT Wrappable {
public:
    Wrappable() noexcept = default;
    // A copy is an object of its own: it is not bound, whatever the original is.
    Wrappable(const Wrappable& /*other*/) noexcept {}
    Wrappable& operator=(const Wrappable& /*other*/) noexcept { return *this; }
    virtual ~Wrappable();

    // The full class-system name the object is announced under ("Package.Class").
    virtual const char* getClassName() const = 0;
};

} // namespace dxo::factory::full
