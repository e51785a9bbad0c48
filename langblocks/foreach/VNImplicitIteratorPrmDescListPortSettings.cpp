// The For Each block's port partition settings (parameters 0 to 4 and 18 to 26): they live in the
// Inport and Outport blocks of the enclosing subsystem; the For Each block only shows them together
// and hands each port's field to the port block of the same position.

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/foreach/MaskPrmPartitionText.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;

// The subsystem that owns the block's graph, when that is a subsystem block.
const SubsystemBlock* subsystemOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : dynamic_cast<const SubsystemBlock*>(graph->GraphGetOwner());
}

int numInputs(const SubsystemBlock& ss)
{
    return ss.getGrNumInputPorts();
}

int numOutputs(const SubsystemBlock& ss)
{
    return ss.getGrNumOutputPorts();
}

// Input port i's Inport block, or null where the port has none (a control port is served by no
// Inport, so its block is never handed a partition setting).
VNBlock* inportOf(const SubsystemBlock& ss, int i)
{
    VNBlock* block = ss.getInportBlock(i);
    return block != nullptr && (block->getBlockType() == INPORT_BLOCK || block->getBlockType() == INPORTSHADOW_BLOCK)
               ? block
               : nullptr;
}

VNBlock* outportOf(const SubsystemBlock& ss, int i)
{
    VNBlock* block = ss.getOutportBlock(i);
    return block != nullptr && block->getBlockType() == OUTPORT_BLOCK ? block : nullptr;
}

// The prompt of a parameter of the list, as messages name it.
std::string promptOf(int index)
{
    const List* list = List::getInstance();
    switch (index) {
    case List::INPUT_PARTITION:
        return list->getPrompt_InpIterArray();
    case List::INPUT_PARTITION_DIMENSION:
        return list->getPrompt_InpIterDimArray();
    case List::INPUT_PARTITION_WIDTH:
        return list->getPrompt_InpIterSizeArray();
    case List::OUTPUT_CONCATENATION:
        return list->getPrompt_OutConcatArray();
    default:
        return list->getPrompt_OutConcatDimArray();
    }
}

// One setting of the table: the side of the subsystem it belongs to, the parameter whose prompt
// names it, and how its count mismatch is made (through the For Each block, which then names the
// block, or plain).
struct Setting {
    bool inputs;
    int prompt;
    bool throughBlock;
};

// The port count of a block's subsystem side (0 for a block in no subsystem).
int portCount(const SubsystemBlock* ss, bool inputs)
{
    return ss == nullptr ? 0 : (inputs ? numInputs(*ss) : numOutputs(*ss));
}

// A block in no subsystem has no ports: every count mismatches, and the message names the block.
vnsvDiagnosticImpl* mismatch(const VNBlock* block, const SubsystemBlock* ss, const Setting& setting, std::size_t given)
{
    const std::string prompt = promptOf(setting.prompt);
    const int count = static_cast<int>(given);
    const int expected = portCount(ss, setting.inputs);
    const std::u16string path = ss == nullptr ? block->getFullPath(false) : ss->getFullPath(false);
    if (setting.inputs) {
        const auto message = Vantric::blocks::InportIterParamMismatch(prompt, count, expected, path);
        return setting.throughBlock ? block->CreateDiagnostic(message, "") : vnsvCreateDiagnostic(message, "");
    }
    const auto message = Vantric::blocks::OutportConcatParamMismatch(prompt, count, expected, path);
    return setting.throughBlock ? block->CreateDiagnostic(message, "") : vnsvCreateDiagnostic(message, "");
}

using vnforeach::OwnedTexts;

// A word the choice table does not hold (the lookup's -1) is refused as the array form refuses it:
// its 1-based position, nothing changed.
template <class T>
vnsvDiagnosticImpl* unknownWord(const VNBlock* block, const std::vector<T>& values, int prompt)
{
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (static_cast<int>(values[k]) == -1) {
            return vnsvCreateDiagnostic(Vantric::blocks::InvalidEnumStringCellArray(
                                            promptOf(prompt), block->getFullPath(false), static_cast<int>(k + 1)),
                                        "");
        }
    }
    return nullptr;
}

// Hands the choices to the port blocks when their count is the port count.
template <class T>
vnsvDiagnosticImpl* distributeChoices(VNBlock* block, const SubsystemBlock* ss, const Setting& setting,
                                      const std::vector<T>& values)
{
    const int n = portCount(ss, setting.inputs);
    if (values.size() != static_cast<std::size_t>(n)) {
        return mismatch(block, ss, setting, values.size());
    }
    for (int i = 0; i < n; ++i) {
        const auto value = values[static_cast<std::size_t>(i)];
        if (setting.inputs) {
            if (VNBlock* port = inportOf(*ss, i)) {
                VNImplicitIOUtil::SetInputIterPrmVal(port, static_cast<ImplicitInpIterOpt>(value));
            }
        } else if (VNBlock* port = outportOf(*ss, i)) {
            VNImplicitIOUtil::SetOutputConcatPrmVal(port, static_cast<ImplicitOutIterOpt>(value));
        }
    }
    return nullptr;
}

// The three text settings of the port blocks.
enum class TextKind { INPUT_DIMENSION, INPUT_WIDTH, OUTPUT_DIMENSION };

vnsvDiagnosticImpl* distributeTexts(VNBlock* block, const SubsystemBlock* ss, const Setting& setting, TextKind kind,
                                    const std::vector<char*>& texts)
{
    const int n = portCount(ss, setting.inputs);
    if (texts.size() != static_cast<std::size_t>(n)) {
        return mismatch(block, ss, setting, texts.size());
    }
    for (int i = 0; i < n; ++i) {
        const char* text = texts[static_cast<std::size_t>(i)];
        switch (kind) {
        case TextKind::INPUT_DIMENSION:
            if (VNBlock* port = inportOf(*ss, i)) {
                VNImplicitIOUtil::SetInputIterDimPrmVal(port, text);
            }
            break;
        case TextKind::INPUT_WIDTH:
            if (VNBlock* port = inportOf(*ss, i)) {
                VNImplicitIOUtil::SetInputIterSizePrmVal(port, text);
            }
            break;
        case TextKind::OUTPUT_DIMENSION:
            if (VNBlock* port = outportOf(*ss, i)) {
                VNImplicitIOUtil::SetOutputConcatDimPrmVal(port, text);
            }
            break;
        }
    }
    return nullptr;
}

// A block that lies in no subsystem has no port blocks: the text stays its own value of the
// parameter (a new block is given its defaults this way).
vnsvDiagnosticImpl* keepOwnText(VNBlock* block, int index, const char* text)
{
    if (block != nullptr) {
        block->setGrParamValue(index, text);
    }
    return nullptr;
}

template <class T>
vnsvDiagnosticImpl* setChoicesFromText(VNBlock* block, int index, const char* text, const Setting& setting)
{
    const SubsystemBlock* ss = subsystemOf(block);
    if (ss == nullptr) {
        return keepOwnText(block, index, text);
    }
    std::vector<T> values;
    const EnumStrs* table = setting.inputs ? &ImplicitInputIterOpt_EnumStr : &ImplicitOutputIterOpt_EnumStr;
    if (vnsvDiagnosticImpl* failure =
            VNMatrixPrmUtil::CommaSeparatedCharString2EnumVector<T>(text, values, table, static_cast<T>(1))) {
        return failure;
    }
    if (vnsvDiagnosticImpl* failure = unknownWord(block, values, setting.prompt)) {
        return failure;
    }
    return distributeChoices(block, ss, setting, values);
}

vnsvDiagnosticImpl* setTextsFromText(VNBlock* block, int index, const char* text, const Setting& setting,
                                     TextKind kind)
{
    const SubsystemBlock* ss = subsystemOf(block);
    if (ss == nullptr) {
        return keepOwnText(block, index, text);
    }
    OwnedTexts texts;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CommaSeparatedCharString2CharVector(text, texts.texts)) {
        return failure;
    }
    return distributeTexts(block, ss, setting, kind, texts.texts);
}

template <class T>
vnsvDiagnosticImpl* setChoicesFromArray(VNBlock* block, const dxArray_tag* value, const Setting& setting)
{
    const EnumStrs* table = setting.inputs ? &ImplicitInputIterOpt_EnumStr : &ImplicitOutputIterOpt_EnumStr;
    const std::string prompt = promptOf(setting.prompt);
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::EnumCharDxArrayDiag(block, prompt.c_str(), value, table)) {
        return failure;
    }
    const SubsystemBlock* ss = subsystemOf(block);
    std::vector<T> values;
    if (vnsvDiagnosticImpl* failure =
            VNMatrixPrmUtil::CharDxArray2EnumVector<T>(value, values, table, static_cast<T>(1))) {
        return failure;
    }
    return distributeChoices(block, ss, setting, values);
}

vnsvDiagnosticImpl* setTextsFromArray(VNBlock* block, const dxArray_tag* value, const Setting& setting, TextKind kind)
{
    const std::string prompt = promptOf(setting.prompt);
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharDxArrayDiag(block, prompt.c_str(), value)) {
        return failure;
    }
    const SubsystemBlock* ss = subsystemOf(block);
    OwnedTexts texts;
    if (vnsvDiagnosticImpl* failure = VNMatrixPrmUtil::CharDxArray2CharVector(value, texts.texts)) {
        return failure;
    }
    return distributeTexts(block, ss, setting, kind, texts.texts);
}

dxArray_tag* handOut(dxArray_tag* array)
{
    if (array == nullptr) {
        vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
    }
    dxSetArrayScope(array, DX_SCOPE_TEMPORARY);
    return array;
}

VNBlock* portBlock(const SubsystemBlock& ss, bool inputs, int i)
{
    return inputs ? inportOf(ss, i) : outportOf(ss, i);
}

dxArray_tag* blockHandles(const VNBlock* block, bool inputs)
{
    const SubsystemBlock* ss = subsystemOf(block);
    const int n = portCount(ss, inputs);
    dxArray_tag* array = handOut(dxCreateDoubleMatrix(static_cast<std::size_t>(n), 1));
    double* data = dxGetPr(array);
    for (int i = 0; i < n; ++i) {
        const VNBlock* port = portBlock(*ss, inputs, i);
        data[i] = port == nullptr ? -1.0 : port->getHandle();
    }
    return array;
}

dxArray_tag* blockNames(const VNBlock* block, bool inputs)
{
    const SubsystemBlock* ss = subsystemOf(block);
    const int n = portCount(ss, inputs);
    dxArray_tag* cell = handOut(dxCreateCellMatrix(static_cast<std::size_t>(n), 1));
    for (int i = 0; i < n; ++i) {
        const VNBlock* port = portBlock(*ss, inputs, i);
        const std::u16string name = port == nullptr ? u" " : VnGrClasses::GetVNContext().getBlockNameText(port);
        dxArray_tag* element = dxCreateString_UTF16(name);
        if (element == nullptr) {
            dxDestroyArray(cell);
            vnsvThrowQBDException(vnsvCreateOutOfMemoryDiagnostic());
        }
        dxSetCell(cell, static_cast<std::size_t>(i), element);
    }
    return cell;
}

template <class T>
dxArray_tag* choicesArray(const VNBlock* block, bool inputs)
{
    const SubsystemBlock* ss = subsystemOf(block);
    const int n = portCount(ss, inputs);
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const VNBlock* port = portBlock(*ss, inputs, i);
        if (port == nullptr) {
            values.push_back(static_cast<T>(1));
        } else if (inputs) {
            values.push_back(static_cast<T>(VNImplicitIOUtil::GetInputIterPrmVal(port)));
        } else {
            values.push_back(static_cast<T>(VNImplicitIOUtil::GetOutputConcatPrmVal(port)));
        }
    }
    const EnumStrs* table = inputs ? &ImplicitInputIterOpt_EnumStr : &ImplicitOutputIterOpt_EnumStr;
    return handOut(VNMatrixPrmUtil::EnumVector2CharDxArray<T>(values, table));
}

dxArray_tag* textsArray(const VNBlock* block, TextKind kind)
{
    const bool inputs = kind != TextKind::OUTPUT_DIMENSION;
    const SubsystemBlock* ss = subsystemOf(block);
    const int n = portCount(ss, inputs);
    static char kOne[] = "1";
    // The engine's texts are only read here.
    std::vector<char*> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const VNBlock* port = portBlock(*ss, inputs, i);
        const char* text = kOne;
        if (port != nullptr) {
            text = kind == TextKind::INPUT_DIMENSION ? VNImplicitIOUtil::GetInputIterDimPrmVal(port)
                   : kind == TextKind::INPUT_WIDTH   ? VNImplicitIOUtil::GetInputIterSizePrmVal(port)
                                                     : VNImplicitIOUtil::GetOutputConcatDimPrmVal(port);
        }
        texts.push_back(const_cast<char*>(text));
    }
    return handOut(VNMatrixPrmUtil::CharVector2CharDxArray(texts));
}

constexpr Setting kInpIterText{true, List::INPUT_PARTITION, true};
constexpr Setting kInpIterDimText{true, List::INPUT_PARTITION_DIMENSION, false};
constexpr Setting kInpIterSizeText{true, List::INPUT_PARTITION_WIDTH, false};
constexpr Setting kOutConcatText{false, List::OUTPUT_CONCATENATION, false};
constexpr Setting kOutConcatDimText{false, List::OUTPUT_CONCATENATION_DIMENSION, false};
constexpr Setting kInpIterArray{true, List::INPUT_PARTITION, true};
constexpr Setting kInpIterDimArray{true, List::INPUT_PARTITION_DIMENSION, true};
constexpr Setting kInpIterSizeArray{true, List::INPUT_PARTITION_WIDTH, false};
constexpr Setting kOutConcatArray{false, List::OUTPUT_CONCATENATION, false};
constexpr Setting kOutConcatDimArray{false, List::OUTPUT_CONCATENATION_DIMENSION, false};

} // namespace

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIter(VNBlock* block, const char* text, unsigned)
{
    return setChoicesFromText<ImplicitInpIterOpt>(block, ITERATE_INPUT, text, kInpIterText);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDim(VNBlock* block, const char* text, unsigned)
{
    return setTextsFromText(block, INPUT_ITERATION_DIMENSION, text, kInpIterDimText, TextKind::INPUT_DIMENSION);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterStepSize(VNBlock* block, const char* text, unsigned)
{
    return setTextsFromText(block, INPUT_ITERATION_STEP_SIZE, text, kInpIterSizeText, TextKind::INPUT_WIDTH);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcat(VNBlock* block, const char* text, unsigned)
{
    return setChoicesFromText<ImplicitOutIterOpt>(block, CONCATENATE_OUTPUT, text, kOutConcatText);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDim(VNBlock* block, const char* text, unsigned)
{
    return setTextsFromText(block, OUTPUT_CONCAT_DIMENSION, text, kOutConcatDimText, TextKind::OUTPUT_DIMENSION);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpBlkPtrDxArray(VNBlock* block, int)
{
    return blockHandles(block, true);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpBlkNameDxArray(VNBlock* block, int)
{
    return blockNames(block, true);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDxArray(VNBlock* block, const dxArray_tag* value, int)
{
    return setChoicesFromArray<ImplicitInpIterOpt>(block, value, kInpIterArray);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterDxArray(VNBlock* block, int)
{
    return choicesArray<ImplicitInpIterOpt>(block, true);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDimDxArray(VNBlock* block, const dxArray_tag* value, int)
{
    return setTextsFromArray(block, value, kInpIterDimArray, TextKind::INPUT_DIMENSION);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterDimDxArray(VNBlock* block, int)
{
    return textsArray(block, TextKind::INPUT_DIMENSION);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterStepSizeDxArray(VNBlock* block, const dxArray_tag* value,
                                                                             int)
{
    return setTextsFromArray(block, value, kInpIterSizeArray, TextKind::INPUT_WIDTH);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterStepSizeDxArray(VNBlock* block, int)
{
    return textsArray(block, TextKind::INPUT_WIDTH);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutBlkPtrDxArray(VNBlock* block, int)
{
    return blockHandles(block, false);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutBlkNameDxArray(VNBlock* block, int)
{
    return blockNames(block, false);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDxArray(VNBlock* block, const dxArray_tag* value, int)
{
    return setChoicesFromArray<ImplicitOutIterOpt>(block, value, kOutConcatArray);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutConcatDxArray(VNBlock* block, int)
{
    return choicesArray<ImplicitOutIterOpt>(block, false);
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDimDxArray(VNBlock* block, const dxArray_tag* value,
                                                                          int)
{
    return setTextsFromArray(block, value, kOutConcatDimArray, TextKind::OUTPUT_DIMENSION);
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutConcatDimDxArray(VNBlock* block, int)
{
    return textsArray(block, TextKind::OUTPUT_DIMENSION);
}

VN_FILE_STATICS();
