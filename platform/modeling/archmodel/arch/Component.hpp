#pragma once
// A block realised by a design component interface.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"

namespace vn::sysarchModel::design {
class ComponentInterface;
} // namespace vn::sysarchModel::design

namespace vn::sysarchModel::arch {

class VN_EXPORT Component : public mdf::core::ElementHandle<Component, Block> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Component::Impl : public Block::Impl {
public:
    // The component interface it realises.
    design::ComponentInterface getRealization() const;
    void setRealization(const design::ComponentInterface& value);
};

} // namespace vn::sysarchModel::arch
