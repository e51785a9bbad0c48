/*
 * Supplies only the metaclass of a signal interface; its accessors are inherited.
 */
#include "platform/modeling/archmodel/arch/SignalInterface.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& SignalInterface::metaClass()
{
    return detail::archPackage().signalInterface;
}

} // namespace vn::sysarchModel::arch
