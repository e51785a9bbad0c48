/*
 * Gives signal connections a handle type and metaclass of their own.
 */
#pragma once
// A connection that carries signals.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"

namespace vn::sysarchModel::arch {

class VN_EXPORT SignalConn : public mdf::core::ElementHandle<SignalConn, Connection> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

// Adds no properties; source, destination and graph come from Connection::Impl.
class VN_EXPORT SignalConn::Impl : public Connection::Impl {};

} // namespace vn::sysarchModel::arch
