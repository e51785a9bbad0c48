/*
 * Enters each output port the block returns as a non-virtual bus with the flag clear; a null block
 * or port adds nothing.
 */
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

void BusTypeRelationDataBase::initializeNVBOutputBlock(const VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    for (int o = 0; o < block->getGrNumOutputPorts(); ++o) {
        if (const vnPort* port = block->getGrOutputPort(o)) {
            initializeOutputPortAsNonVirtualBus(port, false);
        }
    }
}
