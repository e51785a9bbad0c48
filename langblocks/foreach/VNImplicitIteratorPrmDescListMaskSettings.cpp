// The For Each block's mask-parameter partition settings (parameters 27 to 32 and the evaluated
// vectors 38, 39): they live in the enclosing subsystem's MaskPrmPartitionSettings, which every read
// and write first brings in line with the subsystem's mask.

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/MaskPrmPartitionText.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using vnforeach::OwnedTexts;

namespace {

using List = VNImplicitIteratorPrmDescList;

const char kOne[] = "1";

void freeTexts(std::vector<char*>& texts) noexcept
{
    for (char* text : texts) {
        utFree(text);
    }
    texts.clear();
}

// Restores a descriptor's name when the scope ends, whatever way it ends: the descriptors are the
// process-wide list's, so a name left changed would rename the parameter of every For Each block.
class NameRestorer {
public:
    NameRestorer(VNPrmDesc* desc, const std::string& temporary) : mDesc(desc)
    {
        if (mDesc != nullptr) {
            mName = mDesc->getName();
            mDesc->setName(temporary.c_str());
        }
    }
    ~NameRestorer()
    {
        if (mDesc != nullptr) {
            mDesc->setName(mName.c_str());
        }
    }
    NameRestorer(const NameRestorer&) = delete;
    NameRestorer& operator=(const NameRestorer&) = delete;

private:
    VNPrmDesc* mDesc;
    std::string mName;
};

std::string maskPrmName(const VNBlock* ss, int i)
{
    const char* name = VnGrClasses::GetVNContext().getMaskPrmName(ss, i);
    return name == nullptr ? std::string() : std::string(name);
}

bool partitioned(const VNBlock* ss, int i)
{
    const MaskPrmPartitionSettings* rec = VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss);
    return VnGrClasses::GetVNContext().isMaskPrmPartitionable(ss, i) && rec != nullptr &&
           static_cast<std::size_t>(i) < rec->fPartitionChoices.size() &&
           rec->fPartitionChoices[static_cast<std::size_t>(i)] != IMPLICIT_INP_ITER_OFF;
}

int maskParamCount(const VNBlock* ss)
{
    const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(ss);
    return mask == nullptr ? 0 : mask->getNumParams();
}

dxArray_tag* handOut(dxArray_tag* array)
{
    if (array == nullptr) {
        vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
    }
    dxSetArrayScope(array, DX_SCOPE_TEMPORARY);
    return array;
}

// The record's count mismatch, through the block.
vnsvDiagnosticImpl* mismatch(const VNBlock* block, const VNBlock* ss, int prompt, std::size_t given,
                             std::size_t expected)
{
    const std::u16string path = ss == nullptr ? block->getFullPath(false) : ss->getFullPath(false);
    return block->CreateDiagnostic(Vantric::blocks::InportIterParamMismatch(vnforeach::maskPromptOf(prompt),
                                                                            static_cast<int>(given),
                                                                            static_cast<int>(expected), path),
                                   "");
}

// Stores texts into a member of the record (its old texts freed) and the text form into the block's
// parameter; the texts are taken over. The text form is made first, so that a refusal (an entry
// holding a comma) changes nothing.
vnsvDiagnosticImpl* storeTexts(VNBlock* block, std::vector<char*>& member, OwnedTexts& texts, int p)
{
    if (vnsvDiagnosticImpl* failure = vnforeach::writeTextsText(block, p, texts.texts)) {
        return failure;
    }
    freeTexts(member);
    member = std::move(texts.texts);
    texts.texts.clear();
    return nullptr;
}

vnsvDiagnosticImpl* setTextsFromArray(VNBlock* block, const dxArray_tag* value, int prompt, bool widths)
{
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    VNBlock* ss = vnforeach::maskSubsystemOf(block);
    MaskPrmPartitionSettings* rec = vnforeach::maskSettingsOf(block);
    const std::string promptText = vnforeach::maskPromptOf(prompt);
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharDxArrayDiag(block, promptText.c_str(), value)) {
        return failure;
    }
    OwnedTexts texts;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharDxArray2CharVector(value, texts.texts)) {
        return failure;
    }
    std::vector<char*>* member = rec == nullptr ? nullptr : (widths ? &rec->fWidthTexts : &rec->fDimensionTexts);
    const std::size_t expected = member == nullptr ? 0 : member->size();
    if (member == nullptr || texts.texts.size() != expected) {
        return mismatch(block, ss, prompt, texts.texts.size(), expected);
    }
    const int p = widths ? List::SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE : List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION;
    if (vnsvDiagnosticImpl* failure = storeTexts(block, *member, texts, p)) {
        return failure;
    }
    VnGrClasses::GetVNContext().forEachSubsystemAdded(ss);
    return nullptr;
}

dxArray_tag* textsArray(VNBlock* block, bool widths)
{
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    const MaskPrmPartitionSettings* rec = vnforeach::maskSettingsOf(block);
    static const std::vector<char*> kNone;
    const std::vector<char*>& member = rec == nullptr ? kNone : (widths ? rec->fWidthTexts : rec->fDimensionTexts);
    return handOut(VNMatrixPrmUtil::CharVector2CharDxArray(member));
}

} // namespace

// ---- shared with the text form ------------------------------------------------------------------------

namespace vnforeach {

OwnedTexts::~OwnedTexts()
{
    freeTexts(texts);
}

VNBlock* maskSubsystemOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

MaskPrmPartitionSettings* maskSettingsOf(const VNBlock* block)
{
    const VNBlock* ss = maskSubsystemOf(block);
    return ss == nullptr ? nullptr : VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss);
}

std::string maskPromptOf(int index)
{
    const List* list = List::getInstance();
    switch (index) {
    case List::SUBSYS_MASK_PARAMETER_PARTITION:
        return list->getPrompt_MaskPrmIterArray();
    case List::SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION:
        return list->getPrompt_MaskPrmIterDimArray();
    default:
        return list->getPrompt_MaskPrmIterSizeArray();
    }
}

vnsvDiagnosticImpl* writeChoicesText(VNBlock* block, int p, const MaskPrmPartitionSettings& settings)
{
    std::vector<ImplicitInpIterOpt> choices;
    choices.reserve(settings.fPartitionChoices.size());
    for (const std::int32_t choice : settings.fPartitionChoices) {
        choices.push_back(static_cast<ImplicitInpIterOpt>(choice));
    }
    char* text = nullptr;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::EnumVector2CommaSeparatedCharString<ImplicitInpIterOpt>(
            choices, text, &ImplicitInputIterOpt_EnumStr)) {
        return failure;
    }
    block->setGrParamValue(p, text == nullptr ? "" : text);
    utFree(text);
    return nullptr;
}

vnsvDiagnosticImpl* writeTextsText(VNBlock* block, int p, const std::vector<char*>& texts)
{
    char* text = nullptr;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharVector2CommaSeparatedCharString(texts, text)) {
        return failure;
    }
    block->setGrParamValue(p, text == nullptr ? "" : text);
    utFree(text);
    return nullptr;
}

vnsvDiagnosticImpl* evalMaskPrmPartitionVector(VNBlock* block, int a, int b, int c, const std::vector<char*>& texts)
{
    if (texts.empty()) {
        block->setGrParamValue(a, u"[1]");
        return nullptr;
    }
    const VNBlock* ss = maskSubsystemOf(block);
    const std::string prompt = maskPromptOf(c);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int k = static_cast<int>(i);
        if (!partitioned(ss, k)) {
            continue;
        }
        block->setGrParamValue(b, texts[i]);
        vnsvDiagnosticImpl* failure = nullptr;
        {
            VNPrmDesc* source = block->getGrPrmDesc(c);
            const NameRestorer renamed(block->getGrPrmDesc(b), source == nullptr ? std::string() : source->getName());
            failure = block->EvalBlockOneParamInDravex(b, 1, true);
        }
        const std::u16string path = ss == nullptr ? std::u16string() : ss->getFullPath(false);
        if (failure != nullptr) {
            vnsvDiagnosticImpl* result = vnsvCreateDiagnostic(
                Vantric::blocks::ForEachSSMaskParamInvalidPartSetting(prompt, maskPrmName(ss, k), path), "");
            const std::size_t items = vnsvGetNumItemsInDiagnostic(result);
            if (items > 0 && vnsvGetNumItemsInDiagnostic(failure) > 0) {
                vnsvAddCauseToDiagnosticItem(result, items - 1, failure);
            } else {
                vnsvDiscardDiagnostic(failure);
            }
            return result;
        }
        const dxArray_tag* value = block->getGrEvaluatedPrmValue(b);
        if (value != nullptr && dxGetNumberOfElements(value) > 0 && dxGetNumberOfElements(value) != 1) {
            return vnsvCreateDiagnostic(
                Vantric::blocks::ForEachSSMaskParamNonScalarPartSetting(
                    prompt, maskPrmName(ss, k), path, static_cast<int>(dxGetNumberOfElements(value))),
                "");
        }
    }

    // The entries are the caller's texts or the literal "1"; nothing here is freed.
    std::vector<char*> entries(texts.begin(), texts.end());
    const int count = maskParamCount(ss);
    if (entries.size() < static_cast<std::size_t>(count)) {
        entries.resize(static_cast<std::size_t>(count), nullptr);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!partitioned(ss, static_cast<int>(i))) {
            entries[i] = const_cast<char*>(kOne);
        }
    }
    char* joined = nullptr;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharVector2CommaSeparatedCharString(entries, joined)) {
        return failure;
    }
    // Appended piece by piece: g++ 12 sees a false overlap in the concatenation of temporaries.
    std::string text(1, '[');
    if (joined != nullptr) {
        text.append(joined);
    }
    text.push_back(']');
    utFree(joined);
    block->setGrParamValue(a, text.c_str());
    return block->EvalBlockOneParamInDravex(a, 1, true);
}

} // namespace vnforeach

// ---- the list's operations ------------------------------------------------------------------------------

dxArray_tag* dxSafeCreateLogicalScalar(bool value)
{
    try {
        dxArray_tag* scalar = dxCreateLogicalScalar(value);
        if (scalar != nullptr) {
            dxSetArrayScope(scalar, DX_SCOPE_PERSISTENT);
        }
        return scalar;
    } catch (...) {
        return nullptr;
    }
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::evalDlgParams(VNBlock* block)
{
    if (!VNImplicitIterSSUtil::IdxPrmFeatureOn()) {
        return nullptr;
    }
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    const MaskPrmPartitionSettings* rec = vnforeach::maskSettingsOf(block);
    // Copies: the evaluation may not see the record change under it.
    OwnedTexts dimensions;
    OwnedTexts widths;
    if (rec != nullptr) {
        for (const char* text : rec->fDimensionTexts) {
            MaskPrmPartitionSettings::appendText(dimensions.texts, text);
        }
        for (const char* text : rec->fWidthTexts) {
            MaskPrmPartitionSettings::appendText(widths.texts, text);
        }
    }
    if (vnsvDiagnosticImpl* failure =
            vnforeach::evalMaskPrmPartitionVector(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION,
                                                  EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION,
                                                  SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION, dimensions.texts)) {
        return failure;
    }
    return vnforeach::evalMaskPrmPartitionVector(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE,
                                                 EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE,
                                                 SUBSYS_MASK_PARAMETER_PARTITION_WIDTH, widths.texts);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmPtrDxArray(VNBlock* block, int)
{
    const int m = maskParamCount(vnforeach::maskSubsystemOf(block));
    dxArray_tag* array = handOut(dxCreateDoubleMatrix(static_cast<std::size_t>(m), 1));
    double* data = dxGetPr(array);
    for (int i = 0; i < m; ++i) {
        data[i] = static_cast<double>(i);
    }
    return array;
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmNameDxArray(VNBlock* block, int)
{
    const VNBlock* ss = vnforeach::maskSubsystemOf(block);
    const int m = maskParamCount(ss);
    dxArray_tag* cell = handOut(dxCreateCellMatrix(static_cast<std::size_t>(m), 1));
    for (int i = 0; i < m; ++i) {
        // One code unit per byte, as the engine names its parameters.
        const std::string name = maskPrmName(ss, i);
        std::u16string wide;
        wide.reserve(name.size());
        for (const char byte : name) {
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        }
        dxArray_tag* element = dxCreateString_UTF16(wide);
        if (element == nullptr) {
            dxDestroyArray(cell);
            vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetCell(cell, static_cast<std::size_t>(i), element);
    }
    return cell;
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIsPartitionableDxArray(VNBlock* block, int)
{
    const VNBlock* ss = vnforeach::maskSubsystemOf(block);
    const int m = maskParamCount(ss);
    dxArray_tag* cell = handOut(dxCreateCellMatrix(static_cast<std::size_t>(m), 1));
    for (int i = 0; i < m; ++i) {
        dxArray_tag* element = dxSafeCreateLogicalScalar(VnGrClasses::GetVNContext().isMaskPrmPartitionable(ss, i));
        if (element == nullptr) {
            dxDestroyArray(cell);
            vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetCell(cell, static_cast<std::size_t>(i), element);
    }
    return cell;
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterDxArray(VNBlock* block, const dxArray_tag* value, int)
{
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    VNBlock* ss = vnforeach::maskSubsystemOf(block);
    MaskPrmPartitionSettings* rec = vnforeach::maskSettingsOf(block);
    const std::string prompt = vnforeach::maskPromptOf(SUBSYS_MASK_PARAMETER_PARTITION);
    if (vnsvDiagnosticImpl* failure =
            VNMatrixPrmUtil::EnumCharDxArrayDiag(block, prompt.c_str(), value, &ImplicitInputIterOpt_EnumStr)) {
        return failure;
    }
    std::vector<ImplicitInpIterOpt> choices;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharDxArray2EnumVector<ImplicitInpIterOpt>(
            value, choices, &ImplicitInputIterOpt_EnumStr, IMPLICIT_INP_ITER_OFF)) {
        return failure;
    }
    const std::size_t expected = rec == nullptr ? 0 : rec->fPartitionChoices.size();
    if (rec == nullptr || choices.size() != expected) {
        return mismatch(block, ss, SUBSYS_MASK_PARAMETER_PARTITION, choices.size(), expected);
    }
    rec->fPartitionChoices.assign(choices.begin(), choices.end());
    if (vnsvDiagnosticImpl* failure = vnforeach::writeChoicesText(block, ITERATE_SUBSYS_MASK_PARAMETER, *rec)) {
        return failure;
    }
    VnGrClasses::GetVNContext().forEachSubsystemAdded(ss);
    return nullptr;
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterDxArray(VNBlock* block, int)
{
    VNImplicitIteratorUtil::UpdateMaskPrmList(block);
    const MaskPrmPartitionSettings* rec = vnforeach::maskSettingsOf(block);
    std::vector<ImplicitInpIterOpt> choices;
    if (rec != nullptr) {
        for (const std::int32_t choice : rec->fPartitionChoices) {
            choices.push_back(static_cast<ImplicitInpIterOpt>(choice));
        }
    }
    return handOut(VNMatrixPrmUtil::EnumVector2CharDxArray<ImplicitInpIterOpt>(choices, &ImplicitInputIterOpt_EnumStr));
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterDimDxArray(VNBlock* block, const dxArray_tag* value,
                                                                            int)
{
    return setTextsFromArray(block, value, SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION, false);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterDimDxArray(VNBlock* block, int)
{
    return textsArray(block, false);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterStepSizeDxArray(VNBlock* block,
                                                                                 const dxArray_tag* value, int)
{
    return setTextsFromArray(block, value, SUBSYS_MASK_PARAMETER_PARTITION_WIDTH, true);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterStepSizeDxArray(VNBlock* block, int)
{
    return textsArray(block, true);
}

namespace {

// Entry i of the block's evaluated parameter (the engine's evaluation of it, else the value the
// block's own evaluation set), or the fallback when i lies beyond it or it has no value.
int evaluatedEntry(const VNBlock* block, int index, int i, int fallback)
{
    const dxArray_tag* value = block->getGrEvaluatedPrmValue(index);
    if (value == nullptr) {
        const VNPrmDesc* desc = block->getGrPrmDesc(index);
        value = desc == nullptr ? nullptr : block->getEvaledDlgPrmValue(desc->getName());
    }
    if (value == nullptr || i < 0 || static_cast<std::size_t>(i) >= dxGetNumberOfElements(value) ||
        dxGetPr(value) == nullptr) {
        return fallback;
    }
    return static_cast<int>(dxGetPr(value)[i]);
}

} // namespace

bool VNImplicitIteratorPrmDescList::getMaskPrmIter(VNBlock* block, int i)
{
    const VNBlock* subsystem = vnforeach::maskSubsystemOf(block);
    return subsystem != nullptr && i >= 0 && partitioned(subsystem, i);
}

int VNImplicitIteratorPrmDescList::getMaskPrmIterDim(VNBlock* block, int i)
{
    const int dimension = evaluatedEntry(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, i, 1);
    return dimension - 1;
}

int VNImplicitIteratorPrmDescList::getMaskPrmIterSize(VNBlock* block, int i)
{
    return evaluatedEntry(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, i, 1);
}

VN_FILE_STATICS();
