/*
 * Gives signal interfaces a handle type and metaclass of their own.
 */
#pragma once
// A port interface of signals.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"

namespace vn::sysarchModel::arch {

class VN_EXPORT SignalInterface : public mdf::core::ElementHandle<SignalInterface, PortInterface> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

// Adds no properties; the signal elements come from PortInterface::Impl::getElements().
class VN_EXPORT SignalInterface::Impl : public PortInterface::Impl {};

} // namespace vn::sysarchModel::arch
