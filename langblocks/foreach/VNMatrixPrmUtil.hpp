#pragma once
// Checks and conversions of list-valued block parameters: one entry per port or per mask parameter,
// seen as a cell array of texts (the parameter's array value), as one comma-separated text (its
// text value, as the model file holds it) and as a list in the block (owned C strings, flags or
// choice values).
//
// Memory: every C string handed in or out (list entries, joined texts, evaluation texts) comes from
// the services allocator (utMalloc, utStrdup) and is released with utFree; a list's entries belong
// to the list. Cell arrays handed out are new temporaries the caller owns.
//
// Checks return a new diagnostic (null when the value is good) and throw nothing. Positions in their
// messages count elements from 1, over all dimensions in storage order. `block` gives the path in
// the message (none for null); `name` names the parameter there (callers pass its prompt text).
//
// Comma-separated texts are split and joined at "," with nothing escaped. So that a list written as
// text always reads back as the same list, the joining conversions refuse an entry that holds a
// comma (Vantric:blocks:ListEntryHoldsComma) and leave their result untouched.

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"

#include <vector>

class EnumMsgIds;
class VNBlock;
class vnsvDiagnosticImpl;
struct EnumStrs;
struct dxArray_tag;

// The on/off choices: "on" 1 and "off" 0, and the phased-out "no" 0 and "yes" 1, which are still
// accepted and carry the notice "Vantric:ObsoleteYesNoValue". Constant data.
VN_EXPORT extern const EnumStrs YES_NO_EnumStr;

class VN_EXPORT VNMatrixPrmUtil {
public:
    // ---- checks of the cell-array form ----------------------------------------------------------
    // Accepts a non-empty cell array whose every element is null, empty or a character array.
    // Vantric:blocks:InvalidDxArrayParam (name, path) for a null, empty or non-cell value;
    // Vantric:blocks:InvalidStringCellArray (name, path, k) for the first element k that is none of
    // the three.
    static vnsvDiagnosticImpl* CharDxArrayDiag(const VNBlock* block, const char* name, const dxArray_tag* value);
    // As CharDxArrayDiag, and every non-empty text must be a text of the table:
    // Vantric:blocks:InvalidEnumStringCellArray (name, path, k) for the first one that is not, or whose
    // text cannot be read. Elements after the first failing one are not looked at.
    static vnsvDiagnosticImpl* EnumCharDxArrayDiag(const VNBlock* block, const char* name, const dxArray_tag* value,
                                                   const EnumStrs* table);
    static vnsvDiagnosticImpl* EnumCharDxArrayDiag(const VNBlock* block, const char* name, const dxArray_tag* value,
                                                   const EnumMsgIds* table);
    // EnumCharDxArrayDiag over YES_NO_EnumStr.
    static vnsvDiagnosticImpl* BoolCharDxArrayDiag(const VNBlock* block, const char* name, const dxArray_tag* value);

    // ---- texts ------------------------------------------------------------------------------------
    // out := a new text "{" + text + "}" (a null text counts as empty), the cell-array expression of
    // the texts for an evaluation in the numeric product. Only a text that stays within the braces is
    // accepted: its quotes closed, its brackets, braces and parentheses closed in order and never
    // closed before they open, no comment sign and no line break (a doubled quote inside a quoted
    // text is one quote). Anything else gives Vantric:blocks:InvalidCellArrayExpressionText and out
    // null; so does a failed allocation, with the out-of-memory diagnostic. Builders of cell arrays
    // need no evaluation: CommaSeparatedCharString2CharVector then CharVector2CharDxArray.
    static vnsvDiagnosticImpl* CharString2CellArrayEvalStr(const char* text, char*& out);
    // A new n-by-1 cell array; element k is a character array of entry k, or " " for a null entry.
    // Throws the out-of-memory diagnostic when an array cannot be made.
    static dxArray_tag* CharVector2CharDxArray(const std::vector<char*>& list);
    // Frees and drops the list's entries, then one entry per element of the cell array in order: null
    // for a null or empty element, else a new copy of its text. Expects a value CharDxArrayDiag
    // accepts (an element that is no text gives a null entry). Null; throws fl::except::bad_alloc
    // when a copy cannot be made (the list then keeps its old entries).
    static vnsvDiagnosticImpl* CharDxArray2CharVector(const dxArray_tag* value, std::vector<char*>& list);
    // out := null for an empty list, else a new text of the entries joined with "," (a null entry as
    // empty). Returns null, the comma refusal or the out-of-memory diagnostic (out unchanged then).
    static vnsvDiagnosticImpl* CharVector2CommaSeparatedCharString(const std::vector<char*>& list, char*& out);
    // Splits the text at ","; frees and drops the list's entries, then a new copy of each piece in
    // order (null for an absent piece). Null; throws fl::except::bad_alloc when memory runs out (the
    // list then keeps its old entries).
    static vnsvDiagnosticImpl* CommaSeparatedCharString2CharVector(const char* text, std::vector<char*>& list);

    // ---- flags: the choice conversions below over YES_NO_EnumStr ----------------------------------
    static dxArray_tag* BoolVector2CharDxArray(const std::vector<bool>& flags);
    static vnsvDiagnosticImpl* CharDxArray2BoolVector(const dxArray_tag* value, std::vector<bool>& flags,
                                                      bool defaultValue);
    static vnsvDiagnosticImpl* BoolVector2CommaSeparatedCharString(const std::vector<bool>& flags, char*& out);
    static vnsvDiagnosticImpl* CommaSeparatedCharString2BoolVector(const char* text, std::vector<bool>& flags,
                                                                   bool defaultValue);

    // ---- choice values (T: bool, ImplicitInpIterOpt, ImplicitOutIterOpt) ---------------------------
    // A table value becomes a flag as "not 0" (so a text the table does not hold, -1, reads true) and
    // a choice value as itself (-1 included): check the cell-array form first where that matters.
    //
    // A new n-by-1 cell array; element k is a character array of the table's text of value k (empty
    // for a value the table does not hold). Throws the out-of-memory diagnostic as above.
    template <class T>
    static dxArray_tag* EnumVector2CharDxArray(const std::vector<T>& values, const EnumStrs* table);
    // Empties the list, then one value per element in order: the default for a null or empty element
    // or one whose text cannot be read, else the table's value of its text. Null.
    template <class T>
    static vnsvDiagnosticImpl* CharDxArray2EnumVector(const dxArray_tag* value, std::vector<T>& values,
                                                      const EnumStrs* table, T defaultValue);
    // out := null for an empty list, else a new text of the table's texts of the values joined with
    // ",". Returns null, the comma refusal or the out-of-memory diagnostic (out unchanged then).
    template <class T>
    static vnsvDiagnosticImpl* EnumVector2CommaSeparatedCharString(const std::vector<T>& values, char*& out,
                                                                   const EnumStrs* table);
    // Splits the text at ","; empties the list, then per piece in order the default for an absent
    // piece, else the table's value of the piece. Null; throws fl::except::bad_alloc when memory runs
    // out (the list then keeps its old values).
    template <class T>
    static vnsvDiagnosticImpl* CommaSeparatedCharString2EnumVector(const char* text, std::vector<T>& values,
                                                                   const EnumStrs* table, T defaultValue);
};

// Made in the library for these element types only.
#define VN_MATRIX_PRM_UTIL_EXTERN(T)                                                                                   \
    extern template dxArray_tag* VNMatrixPrmUtil::EnumVector2CharDxArray<T>(const std::vector<T>&, const EnumStrs*);   \
    extern template vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArray2EnumVector<T>(                                    \
        const dxArray_tag*, std::vector<T>&, const EnumStrs*, T);                                                      \
    extern template vnsvDiagnosticImpl* VNMatrixPrmUtil::EnumVector2CommaSeparatedCharString<T>(                       \
        const std::vector<T>&, char*&, const EnumStrs*);                                                               \
    extern template vnsvDiagnosticImpl* VNMatrixPrmUtil::CommaSeparatedCharString2EnumVector<T>(                       \
        const char*, std::vector<T>&, const EnumStrs*, T)
VN_MATRIX_PRM_UTIL_EXTERN(bool);
VN_MATRIX_PRM_UTIL_EXTERN(ImplicitInpIterOpt);
VN_MATRIX_PRM_UTIL_EXTERN(ImplicitOutIterOpt);
#undef VN_MATRIX_PRM_UTIL_EXTERN
