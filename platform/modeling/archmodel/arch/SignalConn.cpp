/*
 * Supplies only the metaclass of a signal connection; its accessors are inherited.
 */
#include "platform/modeling/archmodel/arch/SignalConn.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& SignalConn::metaClass()
{
    return detail::archPackage().signalConn;
}

} // namespace vn::sysarchModel::arch
