#pragma once
// Model utilities over texts and array values that never leave half-made results behind.

#include "buildinfo/vn_export.hpp"

#include <cstddef>

struct NStrings;
struct dxArray_tag;
using dxArray = dxArray_tag;

namespace vnu {

class VN_EXPORT DxArrayUtil {
public:
    // Splits the text at every occurrence of the delimiter, pieces in order. Blanks (spaces and
    // tabs) around a piece are dropped; a piece left empty is absent (a null entry). A null or empty
    // text gives a list of no pieces, "a," gives "a" and an absent piece. The caller releases the
    // list with free_NStrings. Throws fl::except::bad_alloc when memory runs out (nothing is left
    // allocated); a null or empty delimiter gives the whole text as one piece.
    static NStrings* SafeDelimitedStringToNStringsUtil(const char* text, const char* delimiter);

    // The entries joined with the delimiter between them, an absent entry as an empty text, as a new
    // C string (utMalloc, released with utFree); "" for a list of no entries or a null list. Null
    // when memory runs out. Nothing is escaped: an entry holding the delimiter does not come back as
    // one piece when the text is split again.
    static char* SafeNStringsToDelimitedStringUtil(const NStrings* strings, const char* delimiter);

    // A new character array of the text (null gives an empty one); throws fl::except::bad_alloc
    // when memory runs out.
    static dxArray* SafeCreateString(const char* text);
    // A new m-by-n structure array with the fields in this order (every value null); throws
    // fl::except::bad_alloc when memory runs out.
    static dxArray* SafeCreateStructMatrix(std::size_t m, std::size_t n, int nfields, const char* const* fieldNames);
    // A deep copy (temporary) of the array; null for null. Throws fl::except::bad_alloc when memory
    // runs out.
    static dxArray* SafeDuplicateArray(const dxArray* a);
    // A new array sharing the data of the array (dxCreateSharedDataCopy); null for null. Throws
    // fl::except::bad_alloc when memory runs out.
    static dxArray* SafeCreateSharedCopy(const dxArray* a);
    // An independent deep copy of the array that outlives the running call (persistent); null for
    // null. Throws fl::except::bad_alloc when memory runs out.
    static dxArray* SafeCopyMatrix(const dxArray* a);
    // A new 1-by-1 double (temporary); throws fl::except::bad_alloc when memory runs out.
    static dxArray* SafeCreateScalarDouble(double value);
};

} // namespace vnu
