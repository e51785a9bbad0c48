// The engine's propagation gateways: how it sets a compiled attribute on a block, through the
// block's own setter.
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

// ---- propagation gateways ----------------------------------------------------------------------

void VNBlock::SetCompInputPortDataTypeGateway(VNBlock* block, int port, int dataType)
{
    // Like the other port gateways here, this hands the value on unchanged, so any handling the
    // block adds in its Fcn setter also applies to values the engine propagates. The block is
    // dereferenced without a test and must not be null.
    block->setCompInputPortDataTypeFcn(port, dataType);
}
void VNBlock::SetCompOutputPortDataTypeGateway(VNBlock* block, int port, int dataType)
{
    block->setCompOutputPortDataTypeFcn(port, dataType);
}
void VNBlock::SetCompInputPortComplexityGateway(VNBlock* block, int port, int complexity)
{
    block->setCompInputPortComplexSignalFcn(port, complexity);
}
void VNBlock::SetCompOutputPortComplexityGateway(VNBlock* block, int port, int complexity)
{
    block->setCompOutputPortComplexSignalFcn(port, complexity);
}
void VNBlock::SetCompInputPortUnitGateway(VNBlock* block, int port, int unit)
{
    block->setCompInputPortUnitFcn(port, unit);
}
void VNBlock::SetCompOutputPortUnitGateway(VNBlock* block, int port, int unit)
{
    block->setCompOutputPortUnitFcn(port, unit);
}
void VNBlock::SetCompInputPortSymbolicDimsGateway(VNBlock* block, int port, int id)
{
    block->setCompInputPortSymbolicDimsFcn(port, id);
}
void VNBlock::SetCompOutputPortSymbolicDimsGateway(VNBlock* block, int port, int id)
{
    block->setCompOutputPortSymbolicDimsFcn(port, id);
}
void VNBlock::SetCompDefaultPortDataTypeGateway(VNBlock* block)
{
    // The default gateways name no port: the block's own function decides which ports receive a
    // default and what it is.
    block->setDefaultCompiledPortDataTypeFcn();
}
void VNBlock::SetCompDefaultPortComplexityGateway(VNBlock* block)
{
    block->setDefaultCompiledPortComplexSignalsFcn();
}
void VNBlock::SetCompDefaultPortUnitGateway(VNBlock* block)
{
    block->setDefaultCompiledPortUnitFcn();
}
void VNBlock::SetCompDefaultPortSymbolicDimsGateway(VNBlock* block)
{
    // Unlike the other defaults, this one is worked out here. Only a port still at -1 (not set)
    // receives 0, so ids that propagation has already stored survive: inputs at -1 and 7 end as 0
    // and 7.
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        if (block->getCompInputPortSymbolicDims(i) == -1) {
            block->setCompInputPortSymbolicDimsFcn(i, 0);
        }
    }
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        if (block->getCompOutputPortSymbolicDims(i) == -1) {
            // Stored through the Fcn setter, as in SetCompOutputPortSymbolicDimsGateway, so the
            // block sees defaults and propagated ids alike.
            block->setCompOutputPortSymbolicDimsFcn(i, 0);
        }
    }
}
