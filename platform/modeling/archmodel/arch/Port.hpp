#pragma once
// A port of an architecture block.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::arch {

class Block;

class VN_EXPORT Port : public mdf::core::ElementHandle<Port, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Port::Impl : public mdf::core::Element::Impl {
public:
    // The block that owns the port (the other end of its owned ports).
    Block getBlock() const;
    void setBlock(const Block& value);
};

} // namespace vn::sysarchModel::arch
