#pragma once
// The run-time methods a block kind declares (a block's declared-method word), and the compiled
// method word the engine fills per compiled block: a suppression mark per method (the method's bit
// shifted by VN_COMP_METHOD_SUPPRESS_SHIFT; the engine then treats the method as absent) and the two
// zero-crossing flags.

#include <cstdint>

enum VnBlockMethod : std::uint32_t {
    VN_METHOD_UPDATE = 0x1,
    VN_METHOD_DERIVATIVES = 0x2,
    VN_METHOD_CONSTRAINTS = 0x4,
    VN_METHOD_FORCING_FUNCTION = 0x8,
    VN_METHOD_FORCING_FUNCTION_2 = 0x10, // the second forcing-function form
    VN_METHOD_MASS_MATRIX = 0x20,
    VN_METHOD_PROJECTION = 0x40,
};

constexpr std::uint32_t VN_COMP_METHOD_SUPPRESS_SHIFT = 16;
// Zero-crossing flags of the compiled method word: the first answers for zero-crossing type 1, the
// second for type 0.
constexpr std::uint32_t VN_COMP_ZC_FIRST = 0x100;
constexpr std::uint32_t VN_COMP_ZC_SECOND = 0x200;
// The matching bits of a compiled system's method-flag word (bdCompInfo).
constexpr int VN_SYS_METHOD_BIT_ZC_FIRST = 24;
constexpr int VN_SYS_METHOD_BIT_ZC_SECOND = 25;
