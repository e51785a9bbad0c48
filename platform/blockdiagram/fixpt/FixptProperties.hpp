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

struct VN_EXPORT fxpDataTypeProp {
    int dataTypeId = -1;
    double fracSlope = 1.0;
    int exponent = 0;
    double bias = 0.0;
    int kind = 0;         // FXP_KIND_*; 0 while unknown
    int containerId = -1; // the built-in type of the stored values (double, single or an integer)
};

// Kinds of a data-type property: floating point, or stored integers with a binary point and a
// bias (the built-in integers and boolean being the case slope 1, bias 0).
enum : int { FXP_KIND_DOUBLE = 1, FXP_KIND_SINGLE = 2, FXP_KIND_FIXPT = 4 };

struct VN_EXPORT fxpArrayProp_tag {
    fxpDataTypeProp dataType;
    int width = 0;
    void* pValues = nullptr; // owned by whoever filled it; released with fxpArrayProp_FreeValues
    fxpDataTypeProp dataTypeNoBias; // dataType without its bias
    // How the values are reached and shaped: through one pointer per element (pointer mode) or
    // contiguously; the dimensions (0 dimensions: not given); and the library's shape marker that
    // follows them, 1 once the record describes one element.
    bool pointerMode = false;
    int numDims = 0;
    int dims[2] = {0, 0};
    int scalarShape = 0;
};

struct VN_EXPORT fxpBlockProperties {
    int rndMeth = 0;
    int satOnOvflw = 0;
    int loggingDataTypeId = -1;
    bool loggingDesired = false;  // the block's fixed-point logging request when the set was made
    bool loggingInitialised = false;
    // The array property of the port the properties serve (Init_fxpArrayProp clears it,
    // fxpArrayProp_Set_Port_Builtin fills it, Free_fxpArrayProp_Set_Port_Builtin_Mem releases it).
    fxpArrayProp_tag arrayProp;
    // The library's log of the computation's results (real-world values): the smallest and largest
    // seen (none while minLogged > maxLogged), the overflows met and the saves of the log.
    double minLogged = 1.0;
    double maxLogged = 0.0;
    int overflowCount = 0;
    int logSaves = 0;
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

// ---- set-up of a block's fixed-point records -------------------------------------------------------
// The rounding choices of a computation, coded as blocks store their "RndMeth" choice: 0 zero,
// 1 nearest, 2 ceiling, 3 floor, 4 simplest, 5 round, 6 convergent. Overflows wrap unless
// satOnOvflw is 1.

// The block's default properties: rounding to floor, wrapping overflows, its logging request.
VN_EXPORT void Block_fxpBlockProp_SetBuiltin(fxpBlockProperties* props, const VNBlock* block);
// The logged data type of the properties, and the start of logging (nothing is logged here; the
// record only remembers it was asked).
VN_EXPORT void fxpLogStruct_SetLogDataType(fxpBlockProperties* props, int dataTypeId) noexcept;
VN_EXPORT void fxpLogStruct_Init(fxpBlockProperties* props) noexcept;

// The same as fxpGetDataTypeProperties, for the built-in ids the block's properties know.
VN_EXPORT fxpDataTypeProp fxpGetDataTypeProperties_Builtin(const VNBlock* block, int dataType);
// The property without its bias.
VN_EXPORT fxpDataTypeProp fxpGetDataTypePropNoBias(const fxpDataTypeProp& prop) noexcept;
// The stored-integer container of the property: its built-in type, slope 1, bias 0.
VN_EXPORT fxpDataTypeProp fxpGetContainerDtp(const VNBlock* block, const fxpDataTypeProp& prop);
// Storage size in bytes of one element of the property's type.
VN_EXPORT int fxpDataTypeProp_GetSize(const fxpDataTypeProp& prop) noexcept;
// The data-type override: mode 0 none, 1 double, 2 single (the property becomes that floating
// type); appliesTo 0 every type, 1 floating-point types only, 2 fixed-point types only.
VN_EXPORT vnsvDiagnosticImpl* fxpDataTypeAdjustForDTOverIfNecessary(const VNBlock* block, fxpDataTypeProp* prop,
                                                                    int overrideMode, int appliesTo);

// The properties' array property back to its empty state (no type, no width, no values).
VN_EXPORT void Init_fxpArrayProp(fxpBlockProperties* props) noexcept;
// Releases what fxpArrayProp_Set_Port_Builtin left in the properties' array property.
VN_EXPORT void Free_fxpArrayProp_Set_Port_Builtin_Mem(fxpBlockProperties* props) noexcept;
// The array property of a compiled port (category 0 input, 1 output): its aliased-through type and
// compiled width; no values.
VN_EXPORT void fxpArrayProp_Set_Port_Builtin(const VNBlock* block, fxpArrayProp_tag* prop,
                                             const fxpBlockProperties* props, int category, int port, int unused);
// The array property of an evaluated parameter value typed like a compiled port: the values cast
// (fxpScParameterCast) into one buffer; the first failing cast is returned and no buffer kept.
VN_EXPORT vnsvDiagnosticImpl* fxpArrayProp_Set_Param_wPortDT(const VNBlock* block, fxpArrayProp_tag* prop,
                                                             const fxpBlockProperties* props,
                                                             const struct dxArray_tag* value, int category, int port);

// ---- values ----------------------------------------------------------------------------------------
// Casts a real-world value into one stored element of the type (rounded to nearest, ties away from
// zero; a value beyond the type's range, infinities included, saturates to its end). A value that is
// not a number is refused with Vantric:DataType:FixptParameterCastNotANumber naming the value (the
// named form) and the block; the element is then left unchanged.
VN_EXPORT vnsvDiagnosticImpl* fxpScParameterCast(const VNBlock* block, void* stored, const fxpDataTypeProp& type,
                                                 double value, const fxpBlockProperties* props);
VN_EXPORT vnsvDiagnosticImpl* fxpScNamedParameterCast(const VNBlock* block, void* stored, const fxpDataTypeProp& type,
                                                      double value, const fxpBlockProperties* props, const char* name);
// Whether one stored element of the type is the real-world value zero: its stored integer times the
// slope plus the bias is zero (floating-point elements: compared equal to zero). The properties are
// the computation's (not used for the test itself).
VN_EXPORT bool fxpScValueIsZero(const fxpBlockProperties* props, const void* stored,
                                const fxpDataTypeProp& type) noexcept;
// The real-world value of one stored element.
VN_EXPORT double fxpScGetRealWorldValue(const void* stored, const fxpDataTypeProp& type) noexcept;
// The smallest and largest real-world value of the type.
VN_EXPORT void fxpDataTypeRWVLimit(const fxpDataTypeProp& type, double* smallest, double* largest) noexcept;

// ---- types chosen for values ---------------------------------------------------------------------
namespace FXP {

// A data type as the precision rules see it.
class VN_EXPORT DataType {
public:
    explicit DataType(const fxpDataTypeProp& prop) noexcept : mProp(prop) {}
    int getKind() const noexcept { return mProp.kind; }
    const fxpDataTypeProp& getProp() const noexcept { return mProp; }

private:
    fxpDataTypeProp mProp;
};

// Types for a set of values in the container (word length and sign) of a start type. A floating
// start type is kept as it is.
class VN_EXPORT DataTypeRule {
public:
    explicit DataTypeRule(const fxpBlockProperties& props) noexcept : mProps(props) {}
    // The binary-point type (slope a power of two, no bias) with the finest slope whose range still
    // holds the largest magnitude; slope 1 when every value is 0.
    fxpDataTypeProp bestPrecision(const DataType& start, const double* values, int n) const;
    // The coarsest binary-point type that holds every value exactly, when the container has one;
    // else bestPrecision. `allowBias` false: the type has no bias; `keepContainer` true: the start's
    // container (the only form here).
    fxpDataTypeProp fullFxpPrecision(const DataType& start, const double* values, int n, bool allowBias,
                                     bool keepContainer) const;

private:
    fxpBlockProperties mProps;
};

} // namespace FXP
