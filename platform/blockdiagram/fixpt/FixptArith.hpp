#pragma once
// The fixed-point library's arithmetic on stored elements, as far as blocks here call it: one
// comparison, one product and one sum per call, each with the operands' own data types, rounded
// by the operation's rounding choice and, on overflow, saturated or wrapped in the destination's
// container. Each call updates the min/max and overflow log of the computation's properties.
//
// Values are worked out on their real-world values (stored integer x slope + bias) in extended
// precision, which holds every product of two 32-bit stored integers exactly.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"

#include <cstdint>

class VNBlock;
class vnsvDiagnosticImpl;

// The rounding and overflow choice of one operation (rounding codes as in fxpBlockProperties).
struct VN_EXPORT fxpOperationChoices {
    int rndMeth = 3;    // floor
    int satOnOvflw = 0; // wrap
};

enum fxpComparisonType : int {
    FXP_COMPARE_EQ = 0,
    FXP_COMPARE_NE = 1,
    FXP_COMPARE_LT = 2,
    FXP_COMPARE_LE = 3,
    FXP_COMPARE_GE = 4,
    FXP_COMPARE_GT = 5,
};

// Sets *result to 1 when `a kind b` holds, else 0. A null result or an unknown kind is refused.
VN_EXPORT vnsvDiagnosticImpl* fxpScCompare(fxpBlockProperties* props, int kind, const void* a,
                                           const fxpDataTypeProp& aType, const void* b, const fxpDataTypeProp& bType,
                                           const fxpOperationChoices& choices, int* result);
// dst = a x b (one element each).
VN_EXPORT vnsvDiagnosticImpl* fxpMultiply(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                          const void* a, const fxpArrayProp_tag& aProp, const void* b,
                                          const fxpArrayProp_tag& bProp, const fxpOperationChoices& choices);
// dst = dst + src and dst = dst - src (one element each).
VN_EXPORT vnsvDiagnosticImpl* fxpScAccumPos(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                            const void* src, const fxpArrayProp_tag& srcProp,
                                            const fxpOperationChoices& choices);
VN_EXPORT vnsvDiagnosticImpl* fxpScAccumNeg(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                            const void* src, const fxpArrayProp_tag& srcProp,
                                            const fxpOperationChoices& choices);
// The sum in array form: dst[i] = dst[i] + src[i] for the destination's width (at least one
// element); a one-element source serves every element.
VN_EXPORT vnsvDiagnosticImpl* fxpAccumPos(fxpBlockProperties* props, void* dst, const fxpArrayProp_tag& dstProp,
                                          const void* src, const fxpArrayProp_tag& srcProp,
                                          const fxpOperationChoices& choices);

// A contiguous one-element array property of the type.
VN_EXPORT void fxpArrayProp_Set_Scalar(fxpArrayProp_tag* out, const fxpDataTypeProp& type) noexcept;
// Adds `count` stored elements of the type to the properties' min/max log.
VN_EXPORT void fxpLogUpdateMinMaxVec(fxpBlockProperties* props, const void* values, const fxpDataTypeProp& type,
                                     int count) noexcept;
// Saves the properties' min/max log (kept by the library; `name` null: the block's own name).
// The number of saves is counted per properties record.
VN_EXPORT vnsvDiagnosticImpl* fxpInstrumentLogSaveNamed(fxpBlockProperties* props, const char* name);
// Records in the array property how the block's input port reaches its elements (contiguously
// in this engine: the property leaves pointer mode).
VN_EXPORT void BlockLogOneInputContiguousness(const VNBlock* block, int port, fxpArrayProp_tag* prop) noexcept;

// Counters of the library's calls in this process, for checks of how blocks use it.
VN_EXPORT std::uint64_t fxpMultiplyCallCount() noexcept;
VN_EXPORT std::uint64_t fxpAccumCallCount() noexcept;
