#pragma once
// Where the signals of a model block's simulation record live, when the referenced model runs in
// normal mode: one record per input (data inputs first, then the control inputs in registry order)
// and one per output. Nothing is owned: the addresses are the engine's.
//
// Each record holds the port's signal address and its second address: the current dimensions of a
// variable-size signal (null for a port whose compiled signal is not variable-size).

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <vector>

class VNBlock;
class vnModelBlockPorts;
struct vnSimBlock_tag;

class VN_EXPORT vnModelRefNormalModeIOMemory {
public:
    struct blockInputs {
        void* signalAddress = nullptr;
        const void* secondAddress = nullptr;
    };
    struct blockOutputs {
        void* signalAddress = nullptr;
        const void* secondAddress = nullptr;
    };
    // The simulation record's flag bits that say its input (output) signals are per-port arrays;
    // without the bit the record holds one port's signal, taken whatever the port.
    static constexpr std::uint32_t SIM_INPUTS_PER_PORT = 0x1;
    static constexpr std::uint32_t SIM_OUTPUTS_PER_PORT = 0x2;

    // Appends the record of input port `port` of the block.
    void setupMemoryForInputSignal(int port, const VNBlock* block, const vnSimBlock_tag* simBlock);
    // Appends the records of every data input, every control input and every output of the record's
    // block, as the port object counts them. What the vectors held before stays in front.
    void setupMemoryForModelBlock(const vnModelBlockPorts& ports, const vnSimBlock_tag* simBlock);

    const std::vector<blockInputs>& getInputs() const noexcept { return mInputs; }
    const std::vector<blockOutputs>& getOutputs() const noexcept { return mOutputs; }

private:
    void setupMemoryForOutputSignal(int port, const VNBlock* block, const vnSimBlock_tag* simBlock);

    std::vector<blockInputs> mInputs;
    std::vector<blockOutputs> mOutputs;
};
