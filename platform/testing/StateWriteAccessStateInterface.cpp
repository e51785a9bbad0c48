/*
 * Presents the writer's input port as the place where state attributes are read and stored. It is
 * not symmetric: data type, complexity and symbolic dimensions go both ways, whereas dimensions
 * are only reported.
 */
#include "platform/testing/StateWriteAccessStateInterface.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"

namespace vntest {

VnDims StateWriteAccessStateInterface::getAccessorDims() const
{
    const VnDims& dims = getAccessorBlock()->getCompInputPortDims(0);
    // Width 1 is reported as DYN_DIMS, so a scalar input does not pass for a known state size;
    // width 3 is returned as it is. The result is a copy, independent of the port.
    return dims.getWidth() > 1 ? dims : VnDims::DYN_DIMS;
}

int StateWriteAccessStateInterface::getAccessorDataType() const
{
    return getAccessorBlock()->getCompInputPortAliasedThruDataType(0);
}

int StateWriteAccessStateInterface::getAccessorComplexSignal() const
{
    return getAccessorBlock()->getCompInputPortComplexSignal(0);
}

int StateWriteAccessStateInterface::getAccessorSymbolicDims() const
{
    return getAccessorBlock()->getCompInputPortSymbolicDims(0);
}

// The port keeps its dimensions, so a normal return does not mean that they were stored.
void StateWriteAccessStateInterface::setAccessorDims(const VnDims&) {}

void StateWriteAccessStateInterface::setAccessorDataType(int dataType)
{
    getAccessorBlock()->setCompInputPortDataTypeFcn(0, dataType);
}

void StateWriteAccessStateInterface::setAccessorComplexSignal(int complexity)
{
    getAccessorBlock()->setCompInputPortComplexSignalFcn(0, complexity);
}

void StateWriteAccessStateInterface::setAccessorSymbolicDims(int id)
{
    getAccessorBlock()->getCompInputPortRecord(0).storeSymbolicDims(id);
}

} // namespace vntest
