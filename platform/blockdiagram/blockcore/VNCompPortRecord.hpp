#pragma once
// The compiled attributes of one port of a block. Plain data; the block base keeps one per input
// and output port.
//
// Data type, symbolic-dimensions id and unit id are -1 while unset. Complexity lives in the two low
// bits of the flag word: 0 real, 1 complex, 2 unset. The store* helpers follow the store rule: when
// the port already holds a value that is neither -1 nor the new one, the attribute-changed flag is
// set; then the value is stored. Complexity and dimensions never touch that flag.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class VnSigHierInfo;
class vnTypeInfo;
namespace vngc {
struct VnBusSourceInfo;
}

struct VN_EXPORT VNCompPortRecord {
    enum Flag : std::uint32_t {
        COMPLEXITY_MASK = 0x3,
        ATTRIB_CHANGED = 0x4,
        MIXED_DATA_TYPE = 0x8,
        MIXED_COMPLEXITY = 0x10,
        ALL_ELS_FCN_CALLS = 0x20,
        CONTIG_INPUT_REQUIRED = 0x40, // the block reads the input from contiguous memory
        ACCEPT_EXPR_IN_XCG = 0x80,    // inputs: generated code may pass an expression instead of a variable
        DERIVATIVE_INPUT = 0x100,     // inputs: the port carries a derivative (model blocks)
        TARGET_INPUT_FLAG = 0x200,    // inputs: the model block's compile target marks the port
    };
    static constexpr int COMPLEXITY_UNSET = 2;

    enum BusKind : int { NOT_BUS = 1, VIRTUAL_BUS = 2, NONVIRTUAL_BUS = 3 };

    int dataType = -1;
    int symbolicDims = -1;
    int unit = -1;
    std::uint32_t flags = COMPLEXITY_UNSET;
    int busType = NOT_BUS;  // two-bit bus kind
    // The two-bit mark bus-type propagation leaves beside the propagated bus type (0 never set, 1
    // set, 2 a later propagation brought a virtual bus to an input that already had a type).
    int busTypeMark = 0;
    int signalKind = 0;     // three-bit signal kind
    int dimensionsMode = -1;
    int samplingMode = -1;
    int messageMode = 0;    // two-bit message-mode code
    // Beside the values and flags, so that a propagation run finds what it reads of a port together.
    vnTypeInfo* typeInfo = nullptr; // the propagation run's list for the port (not owned)
    int typeInfoLength = 0;         // the list length the bus-flag helpers write
    VnDims dims;
    const void* resolvedSignalObject = nullptr;
    std::shared_ptr<const VnSigHierInfo> sigHierInfo; // the compiled signal hierarchy cached on the port
    // The bus-source record the bus-source walk left on the port (shared by the ports it passed).
    std::shared_ptr<const vngc::VnBusSourceInfo> busSourceInfo;
    std::uint64_t attribWord = 0; // the engine's 64-bit port attribute word
    // Per element of an input: nonzero when its sample time is continuous (empty: none is).
    std::vector<std::uint8_t> continuousElements;

    // -1 unset, 0 real, 1 complex.
    int getComplexity() const noexcept
    {
        const int bits = static_cast<int>(flags & COMPLEXITY_MASK);
        return bits == COMPLEXITY_UNSET ? -1 : (bits == 0 ? 0 : 1);
    }
    // The raw two-bit complexity code (0 real, 1 complex, 2 unset; 3 is read as complex).
    int getComplexityCode() const noexcept { return static_cast<int>(flags & COMPLEXITY_MASK); }
    // -1 is stored as unset; any other value by its two low bits.
    void setComplexity(int c) noexcept
    {
        const std::uint32_t bits = c == -1 ? COMPLEXITY_UNSET : static_cast<std::uint32_t>(c) & COMPLEXITY_MASK;
        flags = (flags & ~static_cast<std::uint32_t>(COMPLEXITY_MASK)) | bits;
    }

    bool getAttribChanged() const noexcept { return (flags & ATTRIB_CHANGED) != 0; }
    void setAttribChanged(bool on) noexcept { setFlag(ATTRIB_CHANGED, on); }
    bool testFlag(Flag f) const noexcept { return (flags & f) != 0; }
    void setFlag(Flag f, bool on) noexcept { flags = on ? (flags | f) : (flags & ~static_cast<std::uint32_t>(f)); }

    void storeDataType(int v) noexcept { store(dataType, v); }
    void storeSymbolicDims(int v) noexcept { store(symbolicDims, v); }
    void storeUnit(int v) noexcept { store(unit, v); }

    int getCompositeWidth() const noexcept { return dims.getCompositeWidth(); }

    // --- code-generation properties
    // What generated code does with the port's signal: global, not reusable, overwritable and
    // direct feedthrough (the last two for inputs); its alignment in bytes (9-bit signed, -1: none);
    // an output's two-bit kind.
    bool xcgGlobal = false;
    bool xcgNotReusable = false;
    bool xcgOverwritable = false;
    bool xcgDirectFeedthrough = false;
    std::int16_t xcgAlignment = -1;
    std::uint8_t xcgOutputKind = 0;

private:
    void store(int& field, int v) noexcept
    {
        if (field != -1 && field != v) {
            setAttribChanged(true);
        }
        field = v;
    }
};
