/*
 * Reads and writes the mask partition texts of a For Each block through the settings record of its
 * subsystem. The three descriptor classes differ only in the Member they hand to readText and
 * writeText. A read brings the record in line with the mask, writes the chosen member into the
 * block's parameter and returns that parameter. A write starts the same way, then splits the new
 * text and checks its field count before it changes the record and the parameter. Setters return
 * null on success and a diagnostic otherwise.
 */
#include "langblocks/foreach/VNImplicitIteratorMaskPrmDescs.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/MaskPrmPartitionText.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using vnforeach::OwnedTexts;

// The member of the record a descriptor shows.
enum class Member { CHOICES, DIMENSIONS, WIDTHS };

// The block whose parameter is asked, when the object is a block.
VNBlock* blockOf(VNSVKRObjectBase* object)
{
    return dynamic_cast<VNBlock*>(object);
}

// The record of a block that lies in a For Each subsystem, brought in line with its mask; null for
// a block in no subsystem (its text is then simply its own value).
MaskPrmPartitionSettings* syncedRecord(VNBlock* block)
{
    if (block->getGraph() == nullptr || vnforeach::maskSettingsOf(block) == nullptr) {
        return nullptr;
    }
    // The record is fetched again after the update, so callers never work with a pointer obtained
    // before it.
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    return vnforeach::maskSettingsOf(block);
}

// Only the two text members belong here. CHOICES would fall through to the dimension texts, so
// writeMember handles it before calling this.
std::vector<char*>& textsOf(MaskPrmPartitionSettings& rec, Member member)
{
    return member == Member::WIDTHS ? rec.fWidthTexts : rec.fDimensionTexts;
}

// The record's member as the block's text of p.
void writeMember(VNBlock* block, int index, const MaskPrmPartitionSettings& rec, Member member)
{
    vnsvDiagnosticImpl* failure =
        member == Member::CHOICES
            ? vnforeach::writeChoicesText(block, index, rec)
            : vnforeach::writeTextsText(block, index, textsOf(const_cast<MaskPrmPartitionSettings&>(rec), member));
    // A getter has no way to return a diagnostic, so the failure is thrown. The setters call this
    // function too and can therefore throw as well as return a failure.
    if (failure != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(failure);
    }
}

std::u16string readText(const VNStringPrmDesc& desc, VNSVKRObjectBase* object, int index, Member member)
{
    VNBlock* block = blockOf(object);
    if (block == nullptr) {
        // The qualified call skips virtual dispatch. A plain call would reach the override that
        // led here and recurse without end.
        return desc.VNStringPrmDesc::getUStringValue(object, index);
    }
    // The parameter is rewritten on every read because the update may have changed the record.
    // Without a record the stored value is returned as it is.
    if (const MaskPrmPartitionSettings* rec = syncedRecord(block)) {
        writeMember(block, index, *rec, member);
    }
    return block->getGrParamUValue(index, false);
}

vnsvDiagnosticImpl* setChoices(VNBlock* block, int index, const std::u16string& value)
{
    MaskPrmPartitionSettings* rec = syncedRecord(block);
    if (rec == nullptr) {
        // With no record to check against, the value is stored unchecked and unsplit.
        block->setGrParamValue(index, value);
        return nullptr;
    }
    VNBlock* ss = vnforeach::maskSubsystemOf(block);
    // Puts the record's present choices into the parameter first, so a refusal further down leaves
    // the two in agreement.
    writeMember(block, index, *rec, Member::CHOICES);
    const std::string text = ConvertUStringToStdString(value, true);
    std::vector<ImplicitInpIterOpt> choices;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CommaSeparatedCharString2EnumVector<ImplicitInpIterOpt>(
            text.c_str(), choices, &ImplicitInputIterOpt_EnumStr, IMPLICIT_INP_ITER_OFF)) {
        return failure;
    }
    const std::string prompt = vnforeach::maskPromptOf(List::SUBSYS_MASK_PARAMETER_PARTITION);
    // A word outside the table is refused as the array form refuses it; nothing changes.
    for (std::size_t k = 0; k < choices.size(); ++k) {
        // Positions are reported from one: a bad word at k = 1 is named as field 2.
        if (static_cast<int>(choices[k]) == -1) {
            return vnsvCreateDiagnostic(Vantric::blocks::InvalidEnumStringCellArray(prompt, block->getFullPath(false),
                                                                                    static_cast<int>(k + 1)),
                                        "");
        }
    }
    // There must be exactly one choice per entry in the record; three words for two mask
    // parameters are refused, and the record stays untouched.
    if (choices.size() != rec->fPartitionChoices.size()) {
        return block->CreateDiagnostic(
            Vantric::blocks::InportIterParamMismatch(prompt, static_cast<int>(choices.size()),
                                                     static_cast<int>(rec->fPartitionChoices.size()),
                                                     ss->getFullPath(false)),
            "");
    }
    rec->fPartitionChoices.assign(choices.begin(), choices.end());
    // Stores the text as the caller spelled it; the next read replaces it with the text built from
    // the record.
    block->setGrParamValue(index, text.c_str());
    VnGrClasses::GetVNContext().forEachSubsystemAdded(ss);
    return nullptr;
}

vnsvDiagnosticImpl* setTexts(VNBlock* block, int index, const std::u16string& value, Member member)
{
    MaskPrmPartitionSettings* rec = syncedRecord(block);
    if (rec == nullptr) {
        block->setGrParamValue(index, value);
        return nullptr;
    }
    VNBlock* ss = vnforeach::maskSubsystemOf(block);
    // As in setChoices, the parameter is made to match the record before anything can be refused.
    writeMember(block, index, *rec, member);
    const std::string text = ConvertUStringToStdString(value, true);
    OwnedTexts texts;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CommaSeparatedCharString2CharVector(text.c_str(), texts.texts)) {
        return failure;
    }
    const bool widths = member == Member::WIDTHS;
    // The text parameter and its evaluated counterpart must be picked for the same member, since
    // both go to the evaluation below.
    const int source = widths ? List::SUBSYS_MASK_PARAMETER_PARTITION_WIDTH : List::SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION;
    const int evaluated =
        widths ? List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE : List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION;
    std::vector<char*>& target = textsOf(*rec, member);
    // The count is checked before any old text is freed, so a mismatch leaves the record whole.
    if (texts.texts.size() != target.size()) {
        return block->CreateDiagnostic(Vantric::blocks::InportIterParamMismatch(
                                           vnforeach::maskPromptOf(source), static_cast<int>(texts.texts.size()),
                                           static_cast<int>(target.size()), ss->getFullPath(false)),
                                       "");
    }
    // The record owns these strings, and the move below replaces the vector that holds the only
    // pointers to them here, so they are freed first.
    for (char* old : target) {
        utFree(old);
    }
    target = std::move(texts.texts);
    // A moved-from vector is valid but its content is unspecified. Clearing it makes sure the
    // local holder keeps no pointer that the record now owns.
    texts.texts.clear();
    block->setGrParamValue(index, text.c_str());
    // The record keeps the new texts even when they do not evaluate: the failure is reported and the
    // next evaluation checks them again.
    if (vnsvDiagnosticImpl* failure = vnforeach::evalMaskPrmPartitionVector(block, evaluated, evaluated, source, target)) {
        // Returns before the context call below, so that call is made only for texts that
        // evaluated.
        return failure;
    }
    VnGrClasses::GetVNContext().forEachSubsystemAdded(ss);
    return nullptr;
}

// Sends a block to the setter for its member. The flag matters only for objects that are no block,
// where it is passed to the base class.
vnsvDiagnosticImpl* writeText(const VNStringPrmDesc& desc, VNSVKRObjectBase* object, int index,
                              const std::u16string& value, bool flag, Member member)
{
    VNBlock* block = blockOf(object);
    if (block == nullptr) {
        return desc.VNStringPrmDesc::setUStringValue(object, index, value, flag);
    }
    return member == Member::CHOICES ? setChoices(block, index, value) : setTexts(block, index, value, member);
}

} // namespace

IterateMaskPrmPrmDesc::~IterateMaskPrmPrmDesc() = default;

std::u16string IterateMaskPrmPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, Member::CHOICES);
}

// A refused word or a wrong count comes back as a diagnostic, with the record's choices unchanged.
vnsvDiagnosticImpl* IterateMaskPrmPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                           const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, Member::CHOICES);
}

MaskPrmIterDimPrmDesc::~MaskPrmIterDimPrmDesc() = default;

std::u16string MaskPrmIterDimPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, Member::DIMENSIONS);
}

// A diagnostic here does not always mean the old texts remain: a text that splits correctly but
// fails evaluation has already been stored.
vnsvDiagnosticImpl* MaskPrmIterDimPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                           const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, Member::DIMENSIONS);
}

MaskPrmIterStepSizePrmDesc::~MaskPrmIterStepSizePrmDesc() = default;

std::u16string MaskPrmIterStepSizePrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, Member::WIDTHS);
}

// Takes the same path as the dimension texts, but with the width texts and the step-size
// evaluation.
vnsvDiagnosticImpl* MaskPrmIterStepSizePrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                                const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, Member::WIDTHS);
}

VN_FILE_STATICS();
