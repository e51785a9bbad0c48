/*
 * Keeps a model block's variant choices as one owned struct array and lets nothing into it
 * unchecked through setFromDxArray. A new value passes validateVariantsStruct first, then
 * fixParamValues makes a normalised copy, and only then does the owned pointer change hands. That
 * order matters because the copying step reads dimensions and fields without checking them again.
 * The iterators hold the raw array pointer and a count taken at construction, so they see edits to
 * fields but not a replacement of the array.
 */
#include "langblocks/mdlref/ModelRefVariants.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/algorithm/string/trim.hpp>

#include <array>
#include <filesystem>

namespace {

using namespace mdlref::PrmDescsData;

// The fields each element must carry as character arrays; validation refuses a struct that lacks
// one of them, even if its other fields are fine.
const std::array<const char*, 5>& variantFields()
{
    static const std::array<const char*, 5> fields = {sNAME, sMODELNAME, sPARAMETERARGUMENTNAMES,
                                                       sPARAMETERARGUMENTVALUES, sSIMULATIONMODE};
    return fields;
}

// A null block gives an empty path, which lets validation run and still build its messages without
// a block.
std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath();
}

// Made about the block when there is one, with an empty help text.
vnsvDiagnosticImpl* blockDiagnostic(const VNBlock* block, const resource_core::BaseMsgID& message)
{
    return block == nullptr ? vnsvCreateDiagnostic(message, "") : block->CreateDiagnostic(message, "");
}

std::string trimmed(std::string text)
{
    boost::algorithm::trim(text);
    return text;
}

// The caller owns the new array until a struct field takes it over. Allocation failure throws, so
// callers need no null check.
dxArray_tag* textArray(const std::string& text)
{
    dxArray_tag* array = dxCreateString(text.c_str());
    if (array == nullptr) {
        throw fl::except::bad_alloc();
    }
    return array;
}

} // namespace

// ---- iterators -------------------------------------------------------------------------------------

ModelRefVariants::constIterator::constIterator(const dxArray_tag* array) noexcept
{
    // For an absent or empty array the members keep their defaults, so the count is 0, atEnd()
    // holds at once and field reads give empty text.
    if (array != nullptr && !dxIsEmpty(array)) {
        mArray = array;
        mCount = dxGetNumberOfElements(array);
    }
}

void ModelRefVariants::constIterator::invalidate() noexcept
{
    mArray = nullptr;
    mCount = 0;
    mIndex = 0;
}

std::string ModelRefVariants::constIterator::fieldString(const char* field) const
{
    // Keeps a finished or default-made iterator from indexing past the array; it reads as empty
    // text instead.
    if (atEnd()) {
        return {};
    }
    return dxArrayToStdString(dxGetField(mArray, mIndex, field));
}

vnsvString ModelRefVariants::constIterator::fieldStringU(const char* field) const
{
    if (atEnd()) {
        return {};
    }
    return vnsvString(dxArrayToUString(dxGetField(mArray, mIndex, field)));
}

std::string ModelRefVariants::constIterator::variantName() const
{
    return fieldString(sNAME);
}

std::string ModelRefVariants::constIterator::modelNameDialog() const
{
    return fieldString(sMODELNAME);
}

std::string ModelRefVariants::constIterator::modelName() const
{
    // The extension is removed on the UTF-16 text, so the field is read in that form and converted
    // to bytes only at the end.
    return fl::i18n::to_string(mdlref::removeMdlExtensionsFromFileName(fieldStringU(sMODELNAME).ustring()));
}

std::string ModelRefVariants::constIterator::modelFile() const
{
    const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(fieldStringU(sMODELNAME));
    if (info.modelFile.empty()) {
        return {};
    }
    // Only the file name survives: a dispatcher answer of /work/lib/plant.ext would give
    // plant.ext.
    return std::filesystem::path(fl::i18n::to_string(info.modelFile.ustring())).filename().string();
}

std::string ModelRefVariants::constIterator::parameterArgumentNames() const
{
    return fieldString(sPARAMETERARGUMENTNAMES);
}

std::string ModelRefVariants::constIterator::parameterArgumentValues() const
{
    return fieldString(sPARAMETERARGUMENTVALUES);
}

std::string ModelRefVariants::constIterator::simulationMode() const
{
    return fieldString(sSIMULATIONMODE);
}

void ModelRefVariants::Iterator::setModelName(const std::string& text)
{
    setFieldString(sMODELNAME, text);
}

void ModelRefVariants::Iterator::setFieldString(const char* field, const std::string& text)
{
    // Both tests are needed. An iterator over an empty array still has a mutable pointer but a
    // count of 0, and invalidate() resets only the base members, so after it atEnd() is what stops
    // the write.
    if (atEnd() || mMutable == nullptr) {
        return;
    }
    dxArray_tag* value = textArray(text);
    // On success the struct owns the new text. On failure it is still ours and would leak if not
    // destroyed here.
    if (!dxSetField(mMutable, mIndex, field, value)) {
        dxDestroyArray(value);
    }
}

// ---- the member ----------------------------------------------------------------------------------

ModelRefVariants::~ModelRefVariants() = default;

void ModelRefVariants::Destroy::operator()(dxArray_tag* array) const noexcept
{
    dxDestroyArray(array);
}

std::size_t ModelRefVariants::numVariants() const noexcept
{
    return mArray == nullptr ? 0 : dxGetNumberOfElements(mArray.get());
}

void ModelRefVariants::clear() noexcept
{
    mArray.reset();
}

ModelRefVariants::constIterator ModelRefVariants::findVariant(const std::string& name) const
{
    constIterator it(mArray.get());
    // The comparison is exact. Names taken in by setFromDxArray are trimmed, so a search text with
    // surrounding blanks does not match them. Without a match the index stops at the count.
    while (!it.atEnd() && it.variantName() != name) {
        ++it;
    }
    return it;
}

vnsvDiagnosticImpl* ModelRefVariants::validateVariantsStruct(const VNBlock* block, const dxArray_tag* value)
{
    // Faults in the shape or the fields share this one message, which names the block only by its
    // path.
    const auto invalid = [&] {
        return vnsvCreateDiagnostic(Vantric::modelReference::MRV_InvalidVariants(pathOf(block)), "");
    };
    if (!dxIsStruct(value)) {
        return invalid();
    }
    const std::size_t* dims = dxGetDimensions(value);
    // One of the two dimensions must be 1: 1-by-3 and 3-by-1 pass, 2-by-3 is refused.
    if (dims[0] != 1 && dims[1] != 1) {
        return invalid();
    }
    const std::size_t count = dims[0] * dims[1];
    for (std::size_t i = 0; i < count; ++i) {
        // Runs before the name and mode are read below, so those reads can rely on a character
        // array being there.
        for (const char* field : variantFields()) {
            const dxArray_tag* fieldValue = dxGetField(value, i, field);
            if (fieldValue == nullptr || !dxIsChar(fieldValue)) {
                return invalid();
            }
        }
        // Tested in trimmed form, the form fixParamValues later stores. A name of blanks alone
        // counts as empty, and one with blanks before a percent sign is refused like one that
        // starts with it.
        const std::string name = trimmed(dxArrayToStdString(dxGetField(value, i, sNAME)));
        if (name.empty() || name.front() == '%') {
            return blockDiagnostic(block, Vantric::modelReference::InvalidVariantName(name, pathOf(block)));
        }
        // The variant control check needs a block and its context; without either it is skipped. A
        // diagnostic from it goes back to the caller unchanged.
        if (block != nullptr && block->getBlockContext() != nullptr) {
            if (vnsvDiagnosticImpl* refused = block->getBlockContext()->checkVariantControl(name, block)) {
                return refused;
            }
        }
        // The engine's own check of the model name belongs with the engine context and is made when
        // the block is refreshed; the name is only required to be text here.
        const std::string mode = dxArrayToStdString(dxGetField(value, i, sSIMULATIONMODE));
        // A result of -1 means the choice table has no such mode. Unlike the name, the text is
        // looked up untrimmed.
        if (EnumMsgIds_string_to_EnumValue(&MdlRefBlkSimulationMode_EnumStr, mode.c_str(), false) == -1) {
            return blockDiagnostic(block, Vantric::modelReference::MRV_InvalidSimMode(mode, pathOf(block)));
        }
    }
    return nullptr;
}

dxArray_tag* ModelRefVariants::fixParamValues(const dxArray_tag* value)
{
    // The smart pointer frees the half-edited copy if a text allocation below throws.
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> copy(dxDuplicateArray(value));
    if (copy == nullptr) {
        throw fl::except::bad_alloc();
    }
    const std::size_t* dims = dxGetDimensions(copy.get());
    const std::size_t count = dims[0] * dims[1];
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = dxArrayToStdString(dxGetField(copy.get(), i, sNAME));
        const std::string trimmedName = trimmed(name);
        // Trimming can only shorten, so comparing sizes is enough to tell whether the name
        // changed. An unchanged name keeps its duplicated field.
        if (trimmedName.size() < name.size()) {
            dxSetField(copy.get(), i, sNAME, textArray(trimmedName));
        }
        const std::string mode = dxArrayToStdString(dxGetField(copy.get(), i, sSIMULATIONMODE));
        // Going from text to value and back to text yields the table's own spelling, which
        // replaces the given one only where they differ.
        const int modeValue = EnumMsgIds_string_to_EnumValue(&MdlRefBlkSimulationMode_EnumStr, mode.c_str(), false);
        const char* spelling = EnumMsgIds_EnumValue_to_string(&MdlRefBlkSimulationMode_EnumStr, modeValue, false);
        if (spelling != nullptr && mode != spelling) {
            dxSetField(copy.get(), i, sSIMULATIONMODE, textArray(spelling));
        }
    }
    // The member keeps this array long after the call, so it must be persistent before ownership
    // is released.
    dxSetArrayScope(copy.get(), DX_SCOPE_PERSISTENT);
    return copy.release();
}

vnsvDiagnosticImpl* ModelRefVariants::setFromDxArray(const VNBlock* block, const dxArray_tag* value, bool& changed)
{
    changed = false;
    if (value == nullptr || dxIsEmpty(value)) {
        // Clearing reports a change only if there was an array to drop; clearing twice answers
        // false the second time.
        if (mArray != nullptr) {
            mArray.reset();
            changed = true;
        }
        return nullptr;
    }
    if (vnsvDiagnosticImpl* refused = validateVariantsStruct(block, value)) {
        return refused;
    }
    // The copy is complete before the old array is freed, so an exception while copying leaves the
    // member as it was and changed still false. Once it succeeds, changed is true even when the
    // new content equals the old.
    mArray.reset(fixParamValues(value));
    changed = true;
    return nullptr;
}

VN_FILE_STATICS();
