/*
 * Feeds texts, arrays, flags and nested checksum values into the record's digest, and on request
 * writes down what went in. Each addition follows the same path: with details on, it builds an
 * owner, a description and a value text for handleDetails(), then passes the data itself to the
 * digest. The detail texts do not enter the digest, so switching them on leaves the value
 * unchanged. The order of additions does matter, since the digest runs over one byte stream. Reuse
 * blockers are gathered beside the digest in a list of their own.
 */
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace {

// Adds an array by recursion: class, dimensions, then contents. Class and dimensions go first so
// that equal bytes of another type or shape give another stream. The value must not be null;
// callers test for that. A real 2-by-3 double array adds 4 bytes of class, 16 of dimensions and 48
// of data.
void addArray(ut_md5ChecksumRec& checksum, const dxArray* value)
{
    const auto classId = static_cast<std::int32_t>(dxGetClassID(value));
    checksum.addn(&classId, sizeof(classId));
    const std::size_t numDims = dxGetNumberOfDimensions(value);
    const std::size_t* dims = dxGetDimensions(value);
    for (std::size_t i = 0; dims != nullptr && i < numDims; ++i) {
        // Widened to 64 bits so the bytes added do not depend on the width of size_t.
        const auto d = static_cast<std::uint64_t>(dims[i]);
        checksum.addn(&d, sizeof(d));
    }
    const std::size_t n = dxGetNumberOfElements(value);
    if (dxIsStruct(value)) {
        const int fields = dxGetNumberOfFields(value);
        for (std::size_t i = 0; i < n; ++i) {
            for (int f = 0; f < fields; ++f) {
                const std::string_view name = dxGetFieldNameByNumber(value, f);
                // The name goes in for every element of the struct array, even when the field
                // holds no value, so an unset field still leaves a trace.
                checksum.addn(name.data(), name.size());
                if (const dxArray* field = dxGetFieldByNumber(value, i, f)) {
                    addArray(checksum, field);
                }
            }
        }
    } else if (dxIsCell(value)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (const dxArray* cell = dxGetCell(value, i)) {
                addArray(checksum, cell);
            }
        }
    } else if (dxIsChar(value)) {
        checksum.addText(std::u16string_view(dxGetChars(value), n));
    } else if (dxIsLogical(value)) {
        checksum.addn(dxGetLogicals(value), n * sizeof(bool));
    } else if (dxIsDouble(value)) {
        // All real parts come first, then all imaginary parts, as two separate blocks.
        checksum.addn(dxGetPr(value), n * sizeof(double));
        if (dxIsComplex(value)) {
            checksum.addn(dxGetPi(value), n * sizeof(double));
        }
    } else if (dxIsNumeric(value)) {
        // The int8 pointer serves only as a byte address; the element size scales the length, so
        // four 2-byte elements add 8 bytes. Doubles were taken by the branch above.
        checksum.addn(dxGetInt8s(value), n * dxGetElementSize(value));
    }
}

} // namespace

vnChecksumInfoRec::~vnChecksumInfoRec()
{
    // The record owns the scripted answer, which is why addReuseBlocker() hands out copies.
    delete scriptedAnswer;
}

// Notes the blocker, without looking for duplicates, and answers with a new copy of the scripted
// diagnostic or null. The record keeps no pointer to that copy, so releasing it falls to the
// caller. Without a record nothing is noted and the answer is null.
vnsvDiagnosticImpl* vnChecksumInfoRec::addReuseBlocker(vnChecksumInfoRec* info, const void* node,
                                                       const VNBlock* block, int reason)
{
    if (info == nullptr) {
        return nullptr;
    }
    info->reuseBlockers.push_back(ReuseBlocker{node, block, reason});
    return info->scriptedAnswer == nullptr ? nullptr : new vnsvDiagnosticImpl(*info->scriptedAnswer);
}

std::string vnChecksumInfoRec::getDescription(int descriptionId)
{
    switch (descriptionId) {
    case 19:
        return "Signal object";
    case 167:
        return "Propagated signal label";
    default:
        // An id without wording of its own still gets a distinct text: 20 gives "checksum item
        // 20".
        return "checksum item " + std::to_string(descriptionId);
    }
}

void vnChecksumInfoRec::handleDetails(const VNBlock* block, const std::string& description, const std::string& value)
{
    // Tested before the owner text is built, so the block's path is not worked out for nothing.
    if (!detailsOn) {
        return;
    }
    handleDetails(block == nullptr ? std::string() : ConvertUStringToStdString(block->getFullPath(false), false) + ": ",
                  description, value);
}

void vnChecksumInfoRec::handleDetails(const std::string& owner, const std::string& description, const std::string& value)
{
    // Tested again here because the typed additions call this overload directly.
    if (!detailsOn) {
        return;
    }
    // Printing and saving are independent switches. Each one appends a pair, label then value, so
    // readers of these lists must step by two.
    if (printOn) {
        printed.push_back(owner + description);
        printed.push_back(value);
    }
    if (saveOn) {
        saved.push_back(owner + description);
        saved.push_back(value);
    }
}

void vnChecksumInfoRec::addToChecksum(const VNBlock* block, int descriptionId, std::u16string_view text)
{
    constexpr std::size_t limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Text beyond 2147483647 code units is cut before both uses, so the detail and the digest
    // cover the same part.
    if (text.size() > limit) {
        text = text.substr(0, limit);
    }
    if (detailsOn) {
        handleDetails(block, getDescription(descriptionId), ConvertUStringToStdString(std::u16string(text), false));
    }
    checksum.addText(text);
}

void vnChecksumInfoRec::addToChecksum(const VNBlock* block, int descriptionId, const dxArray_tag* value)
{
    // A null array leaves neither a detail nor any bytes; the typed addition below differs in that
    // it still writes the detail.
    if (value == nullptr) {
        return;
    }
    if (detailsOn) {
        handleDetails(block, getDescription(descriptionId), "<array>");
    }
    addArray(checksum, value);
}

// The caller's own text takes the place of the id's description, and a null text counts as empty.
// The value's bytes enter the digest as they are, with no conversion or terminator.
void vnChecksumInfoRec::addToChecksum(const VNBlock* block, int /*descriptionId*/, const char* detailText,
                                      const std::string& value)
{
    if (detailsOn) {
        handleDetails(block, detailText == nullptr ? std::string() : std::string(detailText), value);
    }
    checksum.addn(value.data(), value.size());
}

// ---- the typed additions ---------------------------------------------------------------------------

namespace {

std::string ownerText(const VNBlock* block)
{
    return block == nullptr ? std::string() : ConvertUStringToStdString(block->getFullPath(false), false) + ": ";
}

// Overload resolution on the owner's type picks between this and the block form. A compiled
// diagram that is null or has no root diagram gives an empty prefix.
std::string ownerText(const VNCompBD* compiled)
{
    const VNRootBD* diagram = compiled == nullptr ? nullptr : compiled->getRootBD();
    return diagram == nullptr ? std::string() : ConvertUStringToStdString(diagram->getName(), false) + ": ";
}

// Id 19 with the text "gain" gives "Signal object: gain"; a null or empty text leaves the
// description alone.
std::string describe(int descriptionId, const char* text)
{
    std::string description = vnChecksumInfoRec::getDescription(descriptionId);
    if (text != nullptr && *text != '\0') {
        description += ": ";
        description += text;
    }
    return description;
}

std::string hexOf(const vnChecksumValue& value)
{
    std::string out;
    // Eight hex digits and the terminator.
    char word[9];
    for (const std::uint32_t w : value.words) {
        // Padding keeps each word at eight digits, so 0x1f prints as 0000001f. Words print by
        // value, so digest bytes 01 02 03 04 read 04030201.
        std::snprintf(word, sizeof(word), "%08x", static_cast<unsigned>(w));
        out += word;
    }
    return out;
}

} // namespace

void vnChecksumInfoValue::addBlockersToRec(vnChecksumInfoRec* record) const
{
    if (record != nullptr) {
        // Appends after the blockers already there; adding the same value twice lists its blockers
        // twice.
        record->reuseBlockers.insert(record->reuseBlockers.end(), blockers.begin(), blockers.end());
    }
}

template <class Owner, class Value>
    requires(std::is_same_v<Owner, VNBlock> || std::is_same_v<Owner, VNCompBD>)
void vnChecksumInfoRec::addToChecksum(const Owner* owner, DescIdType descriptionId, const Value& value, const char* text)
{
    if constexpr (std::is_same_v<Value, bool>) {
        if (detailsOn) {
            handleDetails(ownerText(owner), describe(descriptionId, text), value ? "1" : "0");
        }
        // As a double, whatever the host's bool looks like.
        const double number = value ? 1.0 : 0.0;
        checksum.addn(&number, sizeof(number));
    } else if constexpr (std::is_same_v<Value, const dxArray_tag*> || std::is_same_v<Value, dxArray_tag*>) {
        if (detailsOn) {
            handleDetails(ownerText(owner), describe(descriptionId, text), "<array>");
        }
        if (value != nullptr) {
            addArray(checksum, value);
        }
    } else {
        // Depends on Value, so it stops the build only when an unsupported type is instantiated.
        static_assert(std::is_same_v<Value, vnChecksumInfoValue>, "no checksum addition for this type");
        if (detailsOn) {
            handleDetails(ownerText(owner), describe(descriptionId, text), hexOf(value.digest));
        }
        checksum.addn(value.digest.words.data(), sizeof(value.digest.words));
        // A nested value brings only its digest, so its blockers must be carried over separately
        // or the outer record would not know of them.
        if (value.marksBlockers) {
            value.addBlockersToRec(this);
        }
    }
}

// The value types this record takes (an array also as a pointer to a mutable array).
template void vnChecksumInfoRec::addToChecksum(const VNBlock*, DescIdType, const bool&, const char*);
// The template's body is in this source file, so other sources can link only to the combinations
// instantiated here. A new value type needs its own branch above and a line for each owner.
template void vnChecksumInfoRec::addToChecksum(const VNCompBD*, DescIdType, const bool&, const char*);
template void vnChecksumInfoRec::addToChecksum(const VNBlock*, DescIdType, const dxArray_tag* const&, const char*);
template void vnChecksumInfoRec::addToChecksum(const VNCompBD*, DescIdType, const dxArray_tag* const&, const char*);
// Value is deduced exactly, with no pointer conversion, so the mutable pointer needs its own pair.
template void vnChecksumInfoRec::addToChecksum(const VNBlock*, DescIdType, dxArray_tag* const&, const char*);
template void vnChecksumInfoRec::addToChecksum(const VNCompBD*, DescIdType, dxArray_tag* const&, const char*);
template void vnChecksumInfoRec::addToChecksum(const VNBlock*, DescIdType, const vnChecksumInfoValue&, const char*);
template void vnChecksumInfoRec::addToChecksum(const VNCompBD*, DescIdType, const vnChecksumInfoValue&, const char*);
