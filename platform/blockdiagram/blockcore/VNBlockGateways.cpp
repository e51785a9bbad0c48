// The engine's propagation gateways that set the defaults of a whole block, through the block's own
// setters (the per-port gateways are inline in the header: a run calls them for every store).
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

// ---- propagation gateways ----------------------------------------------------------------------

void VNBlock::SetCompDefaultPortDataTypeGateway(VNBlock* block)
{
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
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        if (block->getCompInputPortSymbolicDims(i) == -1) {
            block->setCompInputPortSymbolicDimsFcn(i, 0);
        }
    }
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        if (block->getCompOutputPortSymbolicDims(i) == -1) {
            block->setCompOutputPortSymbolicDimsFcn(i, 0);
        }
    }
}
