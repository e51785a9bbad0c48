#pragma once
// Array values of the numeric product: double (real or complex), logical, character (UTF-16), cell
// and structure arrays with ordered named fields, of any number of dimensions (at least two).
//
// Lifetime. Every array made here starts in the temporary scope: it is on the allocation list of
// the running call, and a CSimpleAllAllocListsGuard that ends abnormally destroys the temporaries
// made in its scope. dxSetArrayScope(a, DX_SCOPE_PERSISTENT) takes an array off that list, so that it
// outlives the call; whoever keeps it then destroys it with dxDestroyArray. An array stored into a
// cell or a structure belongs to that container from then on.
//
// Shared data. dxCreateSharedDataCopy makes a new array that shares the data of another; writing
// through either (dxGetPr on a non-const array, dxSetCell, dxSetField, dxAddField) first gives the
// written one its own copy, so the other never changes. Elements of a shared cell or structure stay
// shared until the container itself is written.
//
// Creation answers null when memory runs out.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct dxArray_tag;
using dxArray = dxArray_tag;

enum dxClassID : int {
    dxUNKNOWN_CLASS = 0,
    dxCELL_CLASS = 1,
    dxSTRUCT_CLASS = 2,
    dxLOGICAL_CLASS = 3,
    dxCHAR_CLASS = 4,
    dxDOUBLE_CLASS = 6,
    dxINT8_CLASS = 8,
    dxOBJECT_CLASS = 20,
};

enum dxComplexity : int { dxREAL = 0, dxCOMPLEX = 1 };

// 0: persistent (off the allocation list); 4: temporary (on it).
enum dxArrayScope : int { DX_SCOPE_PERSISTENT = 0, DX_SCOPE_TEMPORARY = 4 };

// ---- creation ------------------------------------------------------------------------------------
VN_EXPORT dxArray* dxCreateDoubleMatrix(std::size_t m, std::size_t n, dxComplexity complexity = dxREAL);
VN_EXPORT dxArray* dxCreateDoubleScalar(double value);
// An m-by-n real double matrix of zeros.
VN_EXPORT dxArray* dxFastZeros(std::size_t m, std::size_t n);
// Double, logical or (real) 8-bit integer arrays of any shape (other classes answer null).
VN_EXPORT dxArray* dxCreateNumericArray(std::size_t ndim, const std::size_t* dims, dxClassID classId,
                                        dxComplexity complexity = dxREAL);
VN_EXPORT dxArray* dxCreateLogicalScalar(bool value);
VN_EXPORT dxArray* dxCreateLogicalMatrix(std::size_t m, std::size_t n);
// A 1-by-N character array from UTF-8 text (N UTF-16 units); an empty or null text gives 0-by-0.
VN_EXPORT dxArray* dxCreateString(const char* text);
VN_EXPORT dxArray* dxCreateString_UTF16(const char16_t* text);
VN_EXPORT dxArray* dxCreateString_UTF16(std::u16string_view text);
// A character array of any shape (a 1-by-0 one included), every unit 0; fill it through dxGetChars.
VN_EXPORT dxArray* dxCreateCharArray(std::size_t ndim, const std::size_t* dims);
// Cells start empty (null elements).
VN_EXPORT dxArray* dxCreateCellMatrix(std::size_t m, std::size_t n);
// As dxCreateCellMatrix; throws fl::except::bad_alloc instead of answering null.
VN_EXPORT dxArray* dxSafeCreateCellMatrix(std::size_t m, std::size_t n);
VN_EXPORT dxArray* dxCreateCellArray(std::size_t ndim, const std::size_t* dims);
// Structures with the given fields, in this order; every field value starts null.
VN_EXPORT dxArray* dxCreateStructMatrix(std::size_t m, std::size_t n, int nfields, const char* const* fieldNames);
VN_EXPORT dxArray* dxCreateStructArray(std::size_t ndim, const std::size_t* dims, int nfields,
                                       const char* const* fieldNames);

// ---- queries (a null array answers as an empty one of unknown class) --------------------------
VN_EXPORT dxClassID dxGetClassID(const dxArray* a);
VN_EXPORT bool dxIsDouble(const dxArray* a);
VN_EXPORT bool dxIsLogical(const dxArray* a);
VN_EXPORT bool dxIsChar(const dxArray* a);
VN_EXPORT bool dxIsCell(const dxArray* a);
VN_EXPORT bool dxIsStruct(const dxArray* a);
VN_EXPORT bool dxIsNumeric(const dxArray* a);
VN_EXPORT bool dxIsComplex(const dxArray* a);
VN_EXPORT bool dxIsEmpty(const dxArray* a);
VN_EXPORT bool dxIsScalar(const dxArray* a);
// A real double array with at most one dimension above 1 (scalars included, empties not).
VN_EXPORT bool dxIsRealVector(const dxArray* a);
// A 1-by-1 logical array holding true.
VN_EXPORT bool dxIsLogicalScalarTrue(const dxArray* a);
VN_EXPORT std::size_t dxGetM(const dxArray* a);
// The product of every dimension after the first.
VN_EXPORT std::size_t dxGetN(const dxArray* a);
VN_EXPORT std::size_t dxGetNumberOfDimensions(const dxArray* a);
VN_EXPORT const std::size_t* dxGetDimensions(const dxArray* a);
VN_EXPORT std::size_t dxGetNumberOfElements(const dxArray* a);
// Bytes per element: 8 double, 1 logical, 2 character, the size of a pointer for cells and structures.
VN_EXPORT std::size_t dxGetElementSize(const dxArray* a);

// ---- data ---------------------------------------------------------------------------------------
// Real and imaginary parts of a double array (the imaginary part of a real one is null).
VN_EXPORT const double* dxGetPr(const dxArray* a);
VN_EXPORT double* dxGetPr(dxArray* a);
VN_EXPORT const double* dxGetPi(const dxArray* a);
VN_EXPORT double* dxGetPi(dxArray* a);
VN_EXPORT const bool* dxGetLogicals(const dxArray* a);
VN_EXPORT bool* dxGetLogicals(dxArray* a);
VN_EXPORT const signed char* dxGetInt8s(const dxArray* a);
VN_EXPORT signed char* dxGetInt8s(dxArray* a);
VN_EXPORT const char16_t* dxGetChars(const dxArray* a);
VN_EXPORT char16_t* dxGetChars(dxArray* a);
// The first element as a double (double, logical, 8-bit integer or character arrays; 0 otherwise).
VN_EXPORT double dxGetScalar(const dxArray* a);
// The text of a character array (elements in storage order); empty for any other array.
VN_EXPORT std::u16string dxArrayToUString(const dxArray* a);
VN_EXPORT std::string dxArrayToStdString(const dxArray* a);
// The text of a character array as a new UTF-8 C string (utMalloc), released with dxFree; null for
// any other array.
VN_EXPORT char* dxArray2String(const dxArray* a);
VN_EXPORT void dxFree(void* memory);

// ---- cells and structures -----------------------------------------------------------------------
// Element i of a cell (owned by the cell; null when unset or out of range).
VN_EXPORT dxArray* dxGetCell(const dxArray* cell, std::size_t i);
// Stores value as element i, taking it over and destroying the element it replaces. False (value
// left to the caller) when the array is no cell or i is out of range.
VN_EXPORT bool dxSetCell(dxArray* cell, std::size_t i, dxArray* value);
VN_EXPORT int dxGetNumberOfFields(const dxArray* s);
// Null for a number the structure does not have.
VN_EXPORT const char* dxGetFieldNameByNumber(const dxArray* s, int field);
// -1 when the structure has no such field.
VN_EXPORT int dxGetFieldNumber(const dxArray* s, const char* name);
VN_EXPORT dxArray* dxGetField(const dxArray* s, std::size_t i, const char* name);
VN_EXPORT dxArray* dxGetFieldByNumber(const dxArray* s, std::size_t i, int field);
// As dxSetCell, for field values; false for an unknown field.
VN_EXPORT bool dxSetField(dxArray* s, std::size_t i, const char* name, dxArray* value);
VN_EXPORT bool dxSetFieldByNumber(dxArray* s, std::size_t i, int field, dxArray* value);
// Appends a field (its values null) and answers its number; an existing field answers its number.
VN_EXPORT int dxAddField(dxArray* s, const char* name);

// ---- objects ------------------------------------------------------------------------------------
// An object array of a named class holds only data: its shape and property values are those of a
// structure array. Making, copying and reading one runs no code of the class.
//
// A new object array (temporary) of the class, taking over `properties` as its property values;
// null properties give a 1-by-1 object without properties. Null when the class name is empty or
// `properties` is no structure (the structure then stays the caller's).
VN_EXPORT dxArray* dxCreateObjectArray(const char* className, dxArray* properties);
VN_EXPORT bool dxIsObject(const dxArray* a);
// The class of the array: an object's own class, else "double", "logical", "char", "cell" or
// "struct"; "" for null.
VN_EXPORT const char* dxGetClassName(const dxArray* a);
// Whether the array is of that class (compared exactly).
VN_EXPORT bool dxIsA(const dxArray* a, const char* className);
// An m-by-n array of instances of the class system's class (an object array of that class whose
// elements start null). The instances are opaque here: the class system makes and reads them. Copies
// of the array share the instances; setting an element of one copy leaves the others alone.
VN_EXPORT dxArray* dxCreateInstanceArray(std::size_t m, std::size_t n, const char* className);
// Element i of an instance array; null when unset, out of range or no object array.
VN_EXPORT std::shared_ptr<void> dxGetInstance(const dxArray* a, std::size_t i);
// False when the array is no object array or i is out of range.
VN_EXPORT bool dxSetInstance(dxArray* a, std::size_t i, std::shared_ptr<void> instance);
// The property values of an object as a structure array (owned by the object); null for any other
// array.
VN_EXPORT const dxArray* dxGetObjectProperties(const dxArray* a);
// Property `name` of element i of an object; null when unset or unknown.
VN_EXPORT const dxArray* dxGetProperty(const dxArray* a, std::size_t i, const char* name);

// ---- lifetime ------------------------------------------------------------------------------------
// Destroys the array (and, with the last array sharing them, its data and elements); null is ignored.
VN_EXPORT void dxDestroyArray(dxArray* a);
// A deep copy (temporary).
VN_EXPORT dxArray* dxDuplicateArray(const dxArray* a);
// A new array (temporary) sharing the data of a.
VN_EXPORT dxArray* dxCreateSharedDataCopy(const dxArray* a);
VN_EXPORT void dxSetArrayScope(dxArray* a, int scope);
// The deleter of owned arrays held by smart pointers (null is ignored).
struct TDxArrayDeleter {
    void operator()(dxArray* a) const noexcept { dxDestroyArray(a); }
};
VN_EXPORT int dxGetArrayScope(const dxArray* a);
VN_EXPORT bool dxIsTemporaryArray(const dxArray* a);

// ---- comparison ----------------------------------------------------------------------------------
// Same class, complexity, dimensions and values (elements compared the same way, structure fields
// by name and order). Two nulls are equal; a null and an array are not.
VN_EXPORT bool dxAreMatricesEqual(const dxArray* a, const dxArray* b);

// ---- internal form of the class system ----------------------------------------------------------
// The class system keeps some arrays in an internal form that must be converted before an array
// leaves it. The conversion gives a new (temporary) array in the external form.
VN_EXPORT bool dxoIsInternalForm(const dxArray* a);
VN_EXPORT void dxoSetInternalForm(dxArray* a, bool internal);
VN_EXPORT dxArray* dxoConvertArrayToExternal(const dxArray* a);

// ---- names ------------------------------------------------------------------------------------
// Whether the text can name a variable of the numeric product: a letter, then letters, digits and
// underscores, at most 63 characters, and not a keyword of the language. Null is not.
VN_EXPORT bool dxIsValidMatName(const char* name);
// Whether the text can name a function of the numeric product: the same rule as a variable name.
VN_EXPORT bool dxIsValidDvfName(const char* name);

namespace matrix::detail::noninlined::dx_array_api {
using ::dxCreateSharedDataCopy;
using ::dxIsValidMatName;
using ::dxIsValidDvfName;
} // namespace matrix::detail::noninlined::dx_array_api

// ---- for tests -----------------------------------------------------------------------------------
namespace dxtesting {
// Arrays alive and arrays on the allocation list.
VN_EXPORT std::size_t numLiveArrays();
VN_EXPORT std::size_t numTemporaryArrays();
// After n more successful creations every creation answers null; -1 (the default) never fails.
VN_EXPORT void failAllocationsAfter(long n);
} // namespace dxtesting
