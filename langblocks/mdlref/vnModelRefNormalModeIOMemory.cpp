/*
 * Collects the addresses at which a model block's input and output signals live, reading them from
 * the block's simulation record. The whole-block method takes the port counts from the port
 * object, finds which control ports the block has, and appends data inputs, control inputs and
 * outputs in that order. Readers match records to ports by position alone, so the order of the
 * appends is part of the result.
 */
#include "langblocks/mdlref/vnModelRefNormalModeIOMemory.hpp"

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <array>

namespace {

constexpr int VARIABLE_SIZE = 1;

// Picks the slot by the flag of the side asked for. With flags 0x1, input 3 reads slot 3 but
// output 3 reads slot 0, because only the inputs are per-port arrays. A null record gives a null
// signal.
const vnSimPortSignal* signalOf(const vnSimBlock_tag* simBlock, int port, bool input) noexcept
{
    if (simBlock == nullptr) {
        return nullptr;
    }
    const std::uint32_t perPort = input ? vnModelRefNormalModeIOMemory::SIM_INPUTS_PER_PORT
                                        : vnModelRefNormalModeIOMemory::SIM_OUTPUTS_PER_PORT;
    const int index = (simBlock->flags & perPort) != 0 ? port : 0;
    return input ? simBlock->getInputSignal(index) : simBlock->getOutputSignal(index);
}

// The input port of the kind, searched from the last port down (a block of one input port has only
// that one to test); -1 when none has it.
int findInputOfKind(const VNBlock* block, unsigned kind) noexcept
{
    // Searching downwards means that the highest-numbered port wins if several are of the same
    // kind.
    for (int p = block->getGrNumInputPorts() - 1; p >= 0; --p) {
        const vnPort* port = block->getGrInputPort(p);
        if (port != nullptr && static_cast<unsigned>(port->getKind()) == kind) {
            return p;
        }
    }
    return -1;
}

} // namespace

void vnModelRefNormalModeIOMemory::setupMemoryForInputSignal(int port, const VNBlock* block,
                                                            const vnSimBlock_tag* simBlock)
{
    const vnSimPortSignal* signal = signalOf(simBlock, port, true);
    blockInputs record;
    if (signal != nullptr) {
        record.signalAddress = signal->address;
        // The dimensions address is filled in only when the compiled port is variable-size;
        // otherwise it stays null even though the signal exists.
        if (block != nullptr && block->getCompInputPortDimensionsMode(port) == VARIABLE_SIZE) {
            record.secondAddress = signal->currentDims;
        }
    }
    // The record is appended even when no signal was found, with both addresses null. Skipping it
    // would shift the records of all later ports.
    mInputs.push_back(record);
}

void vnModelRefNormalModeIOMemory::setupMemoryForOutputSignal(int port, const VNBlock* block,
                                                             const vnSimBlock_tag* simBlock)
{
    const vnSimPortSignal* signal = signalOf(simBlock, port, false);
    blockOutputs record;
    if (signal != nullptr) {
        record.signalAddress = signal->address;
        if (block != nullptr && block->getCompOutputPortDimensionsMode(port) == VARIABLE_SIZE) {
            record.secondAddress = signal->currentDims;
        }
    }
    mOutputs.push_back(record);
}

void vnModelRefNormalModeIOMemory::setupMemoryForModelBlock(const vnModelBlockPorts& ports,
                                                           const vnSimBlock_tag* simBlock)
{
    const VNBlock* block = simBlock == nullptr ? nullptr : simBlock->block;
    if (block == nullptr) {
        return;
    }
    const int numData = ports.getNumDataInputPorts();
    const int numOutputs = ports.getNumOutputPorts();

    // Marks which control-port kinds the block has. Registry entries with an index outside the
    // four slots are left out here and in the second pass.
    std::array<bool, 4> present{};
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (entry->fIndex < present.size()) {
            present[entry->fIndex] = findInputOfKind(block, entry->fPortSignalType) >= 0;
        }
    }
    for (int i = 0; i < numData; ++i) {
        setupMemoryForInputSignal(i, block, simBlock);
    }
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (entry->fIndex < present.size() && present[entry->fIndex]) {
            // The port number comes from searching the block, not from counting on after the data
            // inputs, while the position of the record follows the registry.
            setupMemoryForInputSignal(findInputOfKind(block, entry->fPortSignalType), block, simBlock);
        }
    }
    for (int j = 0; j < numOutputs; ++j) {
        setupMemoryForOutputSignal(j, block, simBlock);
    }
}
