/*
 * Converts list-valued parameters between cell arrays, comma-separated text and the block's own
 * vectors, and checks the cell-array form. The checks share one walk over the elements, the flag
 * conversions are the choice conversions run with the on/off table, and both ways of writing text
 * end in one joiner. Conversions from a cell array have no diagnostic for a bad element, so the
 * matching check has to run before them. Failures travel two ways: as a returned diagnostic, or as
 * an exception where a list or array is being built, so a caller has to be ready for both.
 */
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

VN_FILE_STATICS();

namespace {

// Both phased-out rows of the table below share this id and text, so "yes" and "no" give the same
// notice.
constexpr const char* kObsoleteYesNoId = "Vantric:ObsoleteYesNoValue";
constexpr const char* kObsoleteYesNoText =
    "the use of 'yes' and 'no' as property values is being phased\nout and replaced with 'on' and 'off'.  This "
    "property accepts both\nforms in this Dravex version, but will issue an error if set to 'yes'\nor 'no' in a "
    "future version.  Please change any occurrences of 'yes'\nand 'no' in your code to 'on' and 'off' at your "
    "earliest convenience.";

// Each value has two texts, so a list read from "yes" and one read from "on" hold the same flag,
// and the spelling is not kept in the list.
constexpr EnumStrValue YES_NO_values[] = {
    {"on", 1, ENUM_STR_VISIBLE},
    {"off", 0, ENUM_STR_VISIBLE},
    {"no", 0, ENUM_STR_WITH_NOTICE, kObsoleteYesNoId, kObsoleteYesNoText},
    {"yes", 1, ENUM_STR_WITH_NOTICE, kObsoleteYesNoId, kObsoleteYesNoText},
};

} // namespace

constinit const EnumStrs YES_NO_EnumStr{static_cast<std::int32_t>(std::size(YES_NO_values)), YES_NO_values};

namespace {

using Pieces = std::unique_ptr<NStrings, void (*)(NStrings*)>;

// A std::string must not be built from a null pointer, so a missing name becomes an empty one in
// the message.
std::string nameText(const char* name)
{
    return name == nullptr ? std::string() : std::string(name);
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// The refusals in this file that carry a message of their own are made here; running out of memory
// has its own factory.
vnsvDiagnosticImpl* diagnostic(const resource_core::BaseMsgID& message)
{
    return vnsvCreateDiagnostic(message, "");
}

// The walk of CharDxArrayDiag and EnumCharDxArrayDiag; `lookup` (text -> value, -1 for none) is
// asked for each non-empty text when given.
template <class Lookup>
vnsvDiagnosticImpl* checkCell(const VNBlock* block, const char* name, const dxArray_tag* value, Lookup lookup)
{
    // The null test has to come first, because the other two look into the array. An empty cell
    // array is refused here too, so the walk below has at least one element.
    if (value == nullptr || dxIsEmpty(value) || !dxIsCell(value)) {
        return diagnostic(Vantric::blocks::InvalidDxArrayParam(nameText(name), pathOf(block)));
    }
    const std::size_t count = dxGetNumberOfElements(value);
    for (std::size_t i = 0; i < count; ++i) {
        const dxArray_tag* element = dxGetCell(value, i);
        // A skipped element still counts towards the position. For {'a', [], 5} the second element
        // passes and the third is refused with position 3, from i = 2.
        if (element == nullptr || dxIsEmpty(element)) {
            continue;
        }
        const auto position = static_cast<std::int64_t>(i + 1);
        if (!dxIsChar(element)) {
            return diagnostic(Vantric::blocks::InvalidStringCellArray(nameText(name), pathOf(block), position));
        }
        // CharDxArrayDiag passes nullptr, which makes Lookup std::nullptr_t; this block is then
        // dropped at compile time, and the call through `lookup`, which would not compile for that
        // type, goes with it.
        if constexpr (!std::is_same_v<Lookup, std::nullptr_t>) {
            char* text = dxArray2String(element);
            // A text that cannot be read counts as not found and gets the same refusal as an
            // unknown one. Only the number is kept, so the text can be released before the test
            // and does not leak on the early return.
            const int found = text == nullptr ? -1 : lookup(text);
            dxFree(text);
            if (found == -1) {
                return diagnostic(Vantric::blocks::InvalidEnumStringCellArray(nameText(name), pathOf(block), position));
            }
        }
    }
    return nullptr;
}

// The handle owns the split result and releases it with free_NStrings. Pointers taken from its
// strings array end with it, so whatever has to last longer must be copied first.
Pieces split(const char* text)
{
    return Pieces(vnu::DxArrayUtil::SafeDelimitedStringToNStringsUtil(text, ","), free_NStrings);
}

// Joins the texts (null as empty) into out; refuses a text holding the delimiter, which would not
// come back as one entry.
vnsvDiagnosticImpl* join(const std::vector<const char*>& texts, char*& out)
{
    // An empty list gives null rather than an empty text, and counts as success.
    if (texts.empty()) {
        out = nullptr;
        return nullptr;
    }
    // All entries are checked before anything is allocated or out is touched. For {"a", "b,c"} the
    // second entry is refused with position 2; joined, the text would be "a,b,c" and split into
    // three entries instead of two.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != nullptr && std::strchr(texts[i], ',') != nullptr) {
            return diagnostic(Vantric::blocks::ListEntryHoldsComma(texts[i], static_cast<std::int64_t>(i + 1)));
        }
    }
    // The joiner only reads the entries.
    std::vector<char*> entries;
    entries.reserve(texts.size());
    for (const char* text : texts) {
        entries.push_back(const_cast<char*>(text));
    }
    // The view borrows the pointers in `entries` and lives on the stack, so it must not be given
    // to free_NStrings, and `entries` must not change while it is in use.
    const NStrings view{static_cast<int>(entries.size()), entries.data()};
    char* joined = vnu::DxArrayUtil::SafeNStringsToDelimitedStringUtil(&view, ",");
    if (joined == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    out = joined;
    return nullptr;
}

// Clearing the list after the frees matters: a second call finds no entries, so no pointer is
// released twice.
void freeEntries(std::vector<char*>& list) noexcept
{
    for (char* entry : list) {
        utFree(entry);
    }
    list.clear();
}

// Entries built for a list, released unless handed over.
struct NewEntries {
    std::vector<char*> entries;
    NewEntries() = default;
    // A copy would hold the same pointers and both destructors would free them, so copying is
    // ruled out.
    NewEntries(const NewEntries&) = delete;
    NewEntries& operator=(const NewEntries&) = delete;
    ~NewEntries() { freeEntries(entries); }
    // Appends a copy (null stays null); throws fl::except::bad_alloc when it cannot be made.
    void appendCopy(const char* text)
    {
        // The slot is made before the text is copied. If growing the vector throws, no copy exists
        // yet that could leak; if the copy fails, the slot is null and the destructor releases the
        // earlier entries.
        entries.push_back(nullptr);
        if (text != nullptr && (entries.back() = utStrdup(text)) == nullptr) {
            throw fl::except::bad_alloc();
        }
    }
    // Replaces the list's entries with these.
    void handTo(std::vector<char*>& list) noexcept
    {
        // The old entries go first, which leaves `list` empty; after the swap this object holds
        // that empty vector and its destructor has nothing to free. Nothing here can throw, so the
        // list is not left half replaced.
        freeEntries(list);
        list.swap(entries);
    }
};

// A new n-by-1 cell array of character arrays of the texts; text(k) gives entry k's text.
template <class TextOf>
dxArray_tag* cellColumn(std::size_t n, TextOf textOf)
{
    // With n = 0 the loop does not run and the result is a 0-by-1 cell array.
    dxArray_tag* cell = dxCreateCellMatrix(n, 1);
    if (cell == nullptr) {
        vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
    }
    for (std::size_t k = 0; k < n; ++k) {
        const char* text = textOf(k);
        dxArray_tag* element = dxCreateString(text);
        if (element == nullptr) {
            // The caller has not received the cell array yet, so it must be released before the
            // exception leaves.
            dxDestroyArray(cell);
            vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetCell(cell, k, element);
    }
    return cell;
}

// Turns the int of a table lookup into a list value. For bool, 1 gives true, 0 false and -1 (not
// found) true, since only 0 counts as off. The choice enums have std::int32_t as their fixed
// underlying type, so they can hold -1 although no enumerator has that value.
template <class T>
T fromTableValue(int value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else {
        return static_cast<T>(value);
    }
}

} // namespace

vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArrayDiag(const VNBlock* block, const char* name, const dxArray_tag* value)
{
    return checkCell(block, name, value, nullptr);
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::EnumCharDxArrayDiag(const VNBlock* block, const char* name,
                                                         const dxArray_tag* value, const EnumStrs* table)
{
    // The lambda only adapts the table's lookup to the text-to-number form that checkCell calls;
    // both EnumCharDxArrayDiag overloads differ in nothing else.
    return checkCell(block, name, value,
                     [table](const char* text) { return utOldEnumStrs_string_to_EnumValue(table, text); });
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::EnumCharDxArrayDiag(const VNBlock* block, const char* name,
                                                         const dxArray_tag* value, const EnumMsgIds* table)
{
    return checkCell(block, name, value,
                     [table](const char* text) { return EnumMsgIds_string_to_EnumValue(table, text, false); });
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::BoolCharDxArrayDiag(const VNBlock* block, const char* name,
                                                         const dxArray_tag* value)
{
    return EnumCharDxArrayDiag(block, name, value, &YES_NO_EnumStr);
}

namespace {

// Whether "{" + text + "}" is one cell-array expression whatever the text holds.
bool staysWithinBraces(const char* text)
{
    // Holds the openers still waiting for their closer, innermost last, so that a closer can be
    // matched against the nearest one. "([)]" fails at ")" because "[" is on top.
    std::string open;
    char quote = '\0';
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        // Tested ahead of the quote state, so a line break is refused inside a quoted text as
        // well.
        if (c == '\n' || c == '\r') {
            return false;
        }
        // Inside quotes only the same quote character has a meaning; brackets, the other quote and
        // "%" are plain text. So 'a%}' with its quotes is accepted, while a%} without them is
        // refused at "%".
        if (quote != '\0') {
            if (c == quote) {
                // Reading p[1] stays within the text, since *p is not the terminator. In 'it''s'
                // the pair in the middle is stepped over and the last quote closes the text.
                if (p[1] == quote) {
                    ++p; // a doubled quote is one quote inside the text
                } else {
                    quote = '\0';
                }
            }
            continue;
        }
        switch (c) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '(':
        case '[':
        case '{':
            open.push_back(c);
            break;
        case ')':
        case ']':
        case '}': {
            const char opener = c == ')' ? '(' : c == ']' ? '[' : '{';
            // Catches a text that closes the outer brace itself: in "1}, {2" the "}" arrives with
            // nothing open, although the braces balance by count.
            if (open.empty() || open.back() != opener) {
                return false;
            }
            open.pop_back();
            break;
        }
        case '%':
            return false; // would hide the closing brace
        default:
            break;
        }
    }
    // A quote or bracket still open at the end would take in the closing brace that the caller
    // adds.
    return quote == '\0' && open.empty();
}

} // namespace

vnsvDiagnosticImpl* VNMatrixPrmUtil::CharString2CellArrayEvalStr(const char* text, char*& out)
{
    // Cleared before any check, so out is null on each failure path; the joining conversions
    // differ and leave out as it was when they fail.
    out = nullptr;
    const char* body = text == nullptr ? "" : text;
    if (!staysWithinBraces(body)) {
        return diagnostic(Vantric::blocks::InvalidCellArrayExpressionText(body));
    }
    const std::size_t length = std::strlen(body);
    // The 3 extra bytes are the two braces and the terminator. For 'a','b' with its quotes, length
    // is 7 and 10 bytes are allocated: the text fills 1 to 7, "}" goes to 8 and the terminator to
    // 9.
    auto* expression = static_cast<char*>(utMalloc(length + 3));
    if (expression == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    expression[0] = '{';
    std::memcpy(expression + 1, body, length);
    expression[length + 1] = '}';
    expression[length + 2] = '\0';
    out = expression;
    return nullptr;
}

dxArray_tag* VNMatrixPrmUtil::CharVector2CharDxArray(const std::vector<char*>& list)
{
    return cellColumn(list.size(), [&list](std::size_t k) { return list[k] == nullptr ? " " : list[k]; });
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArray2CharVector(const dxArray_tag* value, std::vector<char*>& list)
{
    // The new entries are collected aside, and the list is touched only by handTo at the end,
    // after every element has been read.
    NewEntries made;
    const std::size_t count = dxGetNumberOfElements(value);
    made.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const dxArray_tag* element = dxGetCell(value, i);
        // An element that is skipped leaves this null in place, so entry i still belongs to
        // element i.
        made.entries.push_back(nullptr);
        if (element == nullptr || dxIsEmpty(element) || !dxIsChar(element)) {
            continue;
        }
        if ((made.entries.back() = dxArray2String(element)) == nullptr) {
            throw fl::except::bad_alloc();
        }
    }
    made.handTo(list);
    return nullptr;
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::CharVector2CommaSeparatedCharString(const std::vector<char*>& list, char*& out)
{
    // Only the pointers are copied into the temporary vector; the texts stay with `list`, which
    // must not change during the call.
    return join(std::vector<const char*>(list.begin(), list.end()), out);
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::CommaSeparatedCharString2CharVector(const char* text, std::vector<char*>& list)
{
    const Pieces pieces = split(text);
    NewEntries made;
    made.entries.reserve(static_cast<std::size_t>(pieces->n));
    for (int i = 0; i < pieces->n; ++i) {
        // The pieces are released with `pieces` on return, so the list needs copies of its own. An
        // absent piece still takes a slot, which keeps the later entries at their positions.
        made.appendCopy(pieces->strings[i]);
    }
    made.handTo(list);
    return nullptr;
}

dxArray_tag* VNMatrixPrmUtil::BoolVector2CharDxArray(const std::vector<bool>& flags)
{
    // T is deduced as bool from the vector, and each flag reaches the table as 1 or 0.
    return EnumVector2CharDxArray(flags, &YES_NO_EnumStr);
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArray2BoolVector(const dxArray_tag* value, std::vector<bool>& flags,
                                                            bool defaultValue)
{
    return CharDxArray2EnumVector(value, flags, &YES_NO_EnumStr, defaultValue);
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::BoolVector2CommaSeparatedCharString(const std::vector<bool>& flags, char*& out)
{
    return EnumVector2CommaSeparatedCharString(flags, out, &YES_NO_EnumStr);
}

vnsvDiagnosticImpl* VNMatrixPrmUtil::CommaSeparatedCharString2BoolVector(const char* text, std::vector<bool>& flags,
                                                                         bool defaultValue)
{
    return CommaSeparatedCharString2EnumVector(text, flags, &YES_NO_EnumStr, defaultValue);
}

template <class T>
dxArray_tag* VNMatrixPrmUtil::EnumVector2CharDxArray(const std::vector<T>& values, const EnumStrs* table)
{
    return cellColumn(values.size(), [&](std::size_t k) {
        return utEnumStrs_EnumValue_to_string(table, static_cast<int>(values[k]));
    });
}

template <class T>
vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArray2EnumVector(const dxArray_tag* value, std::vector<T>& values,
                                                            const EnumStrs* table, T defaultValue)
{
    // Unlike the comma-separated form below, this fills the caller's list directly: the old values
    // are gone from here on, and an exception while the list grows leaves it partly filled.
    values.clear();
    const std::size_t count = dxGetNumberOfElements(value);
    for (std::size_t i = 0; i < count; ++i) {
        const dxArray_tag* element = dxGetCell(value, i);
        // Null, empty and unreadable elements all end as a null text and take the default. With
        // the on/off table and a default of false, {'off', [], 'maybe'} gives false, false, true:
        // the last is not in the table, and -1 reads as true.
        char* text = element == nullptr || dxIsEmpty(element) ? nullptr : dxArray2String(element);
        if (text == nullptr) {
            values.push_back(defaultValue);
            continue;
        }
        const int found = utOldEnumStrs_string_to_EnumValue(table, text);
        dxFree(text);
        values.push_back(fromTableValue<T>(found));
    }
    return nullptr;
}

template <class T>
vnsvDiagnosticImpl* VNMatrixPrmUtil::EnumVector2CommaSeparatedCharString(const std::vector<T>& values, char*& out,
                                                                         const EnumStrs* table)
{
    std::vector<const char*> texts;
    texts.reserve(values.size());
    // Taken by value because std::vector<bool> yields proxy objects, which a plain T& could not
    // bind to. `texts` keeps one pointer per value, so positions in a refusal match the list.
    for (const T value : values) {
        texts.push_back(utEnumStrs_EnumValue_to_string(table, static_cast<int>(value)));
    }
    return join(texts, out);
}

template <class T>
vnsvDiagnosticImpl* VNMatrixPrmUtil::CommaSeparatedCharString2EnumVector(const char* text, std::vector<T>& values,
                                                                         const EnumStrs* table, T defaultValue)
{
    const Pieces pieces = split(text);
    // Built aside and swapped in at the end, so an exception on the way leaves the caller's values
    // as they were.
    std::vector<T> made;
    made.reserve(static_cast<std::size_t>(pieces->n));
    for (int i = 0; i < pieces->n; ++i) {
        const char* piece = pieces->strings[i];
        // Only an absent piece takes the default. A piece that the table does not hold goes
        // through fromTableValue as -1, so it becomes true in a flag list whatever the default is.
        made.push_back(piece == nullptr ? defaultValue
                                        : fromTableValue<T>(utOldEnumStrs_string_to_EnumValue(table, piece)));
    }
    values.swap(made);
    return nullptr;
}

// The template bodies are in this source file, so code elsewhere can link only to the element
// types instantiated here. The list must match the extern declarations in the header: a type
// declared there but missing here compiles in callers and then fails at link time.
#define VN_MATRIX_PRM_UTIL_INSTANTIATE(T)                                                                              \
    template dxArray_tag* VNMatrixPrmUtil::EnumVector2CharDxArray<T>(const std::vector<T>&, const EnumStrs*);          \
    template vnsvDiagnosticImpl* VNMatrixPrmUtil::CharDxArray2EnumVector<T>(const dxArray_tag*, std::vector<T>&,       \
                                                                            const EnumStrs*, T);                       \
    template vnsvDiagnosticImpl* VNMatrixPrmUtil::EnumVector2CommaSeparatedCharString<T>(const std::vector<T>&,        \
                                                                                         char*&, const EnumStrs*);     \
    template vnsvDiagnosticImpl* VNMatrixPrmUtil::CommaSeparatedCharString2EnumVector<T>(const char*, std::vector<T>&, \
                                                                                         const EnumStrs*, T)
VN_MATRIX_PRM_UTIL_INSTANTIATE(bool);
VN_MATRIX_PRM_UTIL_INSTANTIATE(ImplicitInpIterOpt);
VN_MATRIX_PRM_UTIL_INSTANTIATE(ImplicitOutIterOpt);
#undef VN_MATRIX_PRM_UTIL_INSTANTIATE
