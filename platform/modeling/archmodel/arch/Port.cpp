/*
 * Links a port to its block through a single reference property, the counterpart of the block's
 * port collection.
 */
#include "platform/modeling/archmodel/arch/Port.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& Port::metaClass()
{
    return detail::archPackage().port;
}

Block Port::Impl::getBlock() const
{
    return referenceAs<Block>(*detail::archPackage().portBlock);
}

void Port::Impl::setBlock(const Block& value)
{
    // Takes any Block, including derived kinds such as Component.
    setReference(*detail::archPackage().portBlock, value);
}

} // namespace vn::sysarchModel::arch
