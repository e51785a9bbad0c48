#pragma once
// What the For Each utilities, the For Each block's parameter list and the Inport and Outport blocks
// share: the partition and concatenation choices with their plain-text tables, and the switches that
// the utility source file registers.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <cstdint>

struct EnumStrs;

// Whether an input (or a mask parameter) of a For Each subsystem is partitioned.
enum ImplicitInpIterOpt : std::int32_t {
    IMPLICIT_INP_ITER_OFF = 0,
    IMPLICIT_INP_ITER_ON = 1,
};

// Whether an output of a For Each subsystem is concatenated over the iterations.
enum ImplicitOutIterOpt : std::int32_t {
    IMPLICIT_OUT_ITER_OFF = 0,
    IMPLICIT_OUT_ITER_ON = 1,
};

// The texts of the partition and of the concatenation choice, rows in order: "on" 1 and "off" 0
// offered; "Along dimension" 1 and "None" 0 still accepted but not offered. Constant data, complete
// before any code of the library runs.
VN_EXPORT extern const EnumStrs ImplicitInputIterOpt_EnumStr;
VN_EXPORT extern const EnumStrs ImplicitOutputIterOpt_EnumStr;

// Read as a bit set: with bit 0 set, bit 3 allows signal logging inside For Each subsystems and bit 4
// partitioned inputs of variable size. Registered with 9.
VN_DECLARE_TESTING_HOOK(ImplicitIteratorSubsystem);
// Partitioning of mask parameters (different parameters per iteration): on above 0, on by default.
VN_DECLARE_FEATURE(ForEachSubsystemParameterization);
// Loop unrolling of For Each subsystems in generated code; read by the code generator only.
VN_DECLARE_TESTING_HOOK(ForEachCodeGenLoopUnrolling);
