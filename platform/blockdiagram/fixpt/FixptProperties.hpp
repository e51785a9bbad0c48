#pragma once
// The fixed-point library's records of a block's fixed-point arithmetic, as far as blocks here keep
// them: the properties of a computation (rounding, overflow, logging), the data-type property of a
// port or value (the registered type and its scaling: fractional slope F, exponent E and bias B,
// the slope being F x 2^E), and the array property of a port or parameter (its data type and, for
// a parameter, its values as stored integers in one buffer allocated with utMalloc).
//
// Whether fixed-point logging is requested for a block is the model's instrumentation setting;
// the stand-in keeps it per block.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

struct VN_EXPORT fxpBlockProperties {
    int rndMeth = 0;
    int satOnOvflw = 0;
    int loggingDataTypeId = -1;
};

struct VN_EXPORT fxpDataTypeProp {
    int dataTypeId = -1;
    double fracSlope = 1.0;
    int exponent = 0;
    double bias = 0.0;
};

struct VN_EXPORT fxpArrayProp_tag {
    fxpDataTypeProp dataType;
    int width = 0;
    void* pValues = nullptr; // owned by whoever filled it; released with fxpArrayProp_FreeValues
};

// Releases the array property's value buffer (when it has one) and clears it.
VN_EXPORT void fxpArrayProp_FreeValues(fxpArrayProp_tag* prop) noexcept;

// Whether fixed-point logging is requested for the block (false for a null block).
VN_EXPORT bool fxpBlockFixptLoggingDesired(const VNBlock* block) noexcept;
// Sets or clears the request for the block; the block base's destructor forgets the block.
VN_EXPORT void fxpSetBlockFixptLoggingDesired(const VNBlock* block, bool on);
VN_EXPORT void fxpForgetBlock(const VNBlock* block) noexcept;

// The data-type property of a type of the block's data type table: built-in integers, boolean and
// registered fixed-point types with their scaling (slope normalised to F in [1, 2)); floating-point
// types with slope 1. The id is the type's own.
VN_EXPORT fxpDataTypeProp fxpGetDataTypeProperties(const VNBlock* block, int dataType);
// Brings the slope into the normal form F x 2^E with 1 <= F < 2 (a zero slope stays as it is).
VN_EXPORT void fxpSlopeNormalize(fxpDataTypeProp* prop) noexcept;
// Registers the scaled type (container: the property's data type, resolved to its base) in the
// block's data type table, or finds it registered already, and stores its id in *dataTypeId. A
// diagnostic when the block has no table or the scaling is not a finite positive slope.
VN_EXPORT vnsvDiagnosticImpl* fxpDataTypeRegisterWithCheck(const VNBlock* block, const fxpDataTypeProp& prop,
                                                           int* dataTypeId);
