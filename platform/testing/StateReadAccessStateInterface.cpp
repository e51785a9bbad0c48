/*
 * Lets state attributes be read from and stored on the reader's output port through one common
 * interface. The getters return the port's compiled values, and the setters change the block
 * itself, so the interface object holds no copy that could go stale.
 */
#include "platform/testing/StateReadAccessStateInterface.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"

namespace vntest {

VnDims StateReadAccessStateInterface::getAccessorDims() const
{
    return getAccessorBlock()->getCompOutputPortDims(0);
}

int StateReadAccessStateInterface::getAccessorDataType() const
{
    // Reads the aliased-thru type, while setAccessorDataType passes its argument on as given, so
    // the two need not match for an alias.
    return getAccessorBlock()->getCompOutputPortAliasedThruDataType(0);
}

int StateReadAccessStateInterface::getAccessorComplexSignal() const
{
    return getAccessorBlock()->getCompOutputPortComplexSignal(0);
}

int StateReadAccessStateInterface::getAccessorSymbolicDims() const
{
    return getAccessorBlock()->getCompOutputPortSymbolicDims(0);
}

void StateReadAccessStateInterface::setAccessorDims(const VnDims& dims)
{
    getAccessorBlock()->setCompOutputPortDimsFcn(0, dims);
}

void StateReadAccessStateInterface::setAccessorDataType(int dataType)
{
    getAccessorBlock()->setCompOutputPortDataTypeFcn(0, dataType);
}

void StateReadAccessStateInterface::setAccessorComplexSignal(int complexity)
{
    getAccessorBlock()->setCompOutputPortComplexSignalFcn(0, complexity);
}

void StateReadAccessStateInterface::setAccessorSymbolicDims(int id)
{
    // Written straight into the port record, unlike the other three setters, which call the
    // block's own Fcn setters.
    getAccessorBlock()->getCompOutputPortRecord(0).storeSymbolicDims(id);
}

} // namespace vntest
