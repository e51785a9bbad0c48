#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/VNImplicitIteratorMaskPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorPortPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>
#include <iterator>

namespace {

using List = VNImplicitIteratorPrmDescList;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;

template <class Msg>
vnsvStringOrID choice()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

} // namespace

// ---- choice tables: built by the load-time code at the end of the file, in this order ----------------

const EnumMsgIds& VNImplicitIteratorPrmDescList::IndexMode_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs IndexMode_values[] = {
        {choice<Zero_based_CB>(), 0, ENUM_STR_VISIBLE},
        {choice<One_based_CB>(), 1, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(static_cast<int>(std::size(IndexMode_values)), IndexMode_values, false);
    return table;
}

const EnumMsgIds& VNImplicitIteratorPrmDescList::ForOutportDataType_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs ForOutportDataType_ids[] = {
        {choice<int32_CB>(), 6, ENUM_STR_VISIBLE},
        {choice<int16_CB>(), 4, ENUM_STR_VISIBLE},
        {choice<int8_CB>(), 2, ENUM_STR_VISIBLE},
        {choice<double_CB>(), 0, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(static_cast<int>(std::size(ForOutportDataType_ids)), ForOutportDataType_ids, false);
    return table;
}

const EnumMsgIds& VNImplicitIteratorPrmDescList::ImplicitIterStateType_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs ImplicitIterStateType_values[] = {
        {choice<Same_state_for_all_iterations_CB>(), 0, ENUM_STR_VISIBLE},
        {choice<Separate_states_for_each_iteration_CB>(), 1, ENUM_STR_VISIBLE},
        {choice<One_state_for_all_iterations_CB>(), 0, ENUM_STR_HIDDEN}, // a second text of 0
    };
    static EnumMsgIds table(static_cast<int>(std::size(ImplicitIterStateType_values)), ImplicitIterStateType_values,
                            false);
    return table;
}

const EnumMsgIds& VNImplicitIteratorPrmDescList::ImplicitIterInitStates_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs ImplicitIterInitStates_values[] = {
        {choice<held_CB>(), 0, ENUM_STR_VISIBLE},
        {choice<reset_CB>(), 1, ENUM_STR_VISIBLE},
        {choice<external_signal_CB>(), 2, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(static_cast<int>(std::size(ImplicitIterInitStates_values)), ImplicitIterInitStates_values,
                            false);
    return table;
}

// ---- the descriptors ------------------------------------------------------------------------------

namespace {

// The attribute word with the given bits set (bit 0 is the value 1).
template <int... Bits>
constexpr VNPrmAttribs attribSet()
{
    return VNPrmAttribs::create((std::uint64_t{1} << Bits)..., 0);
}

// The attribute sets the table assigns.
constexpr VNPrmAttribs attrA = attribSet<0, 2, 4, 6, 12, 26, 33>();
constexpr VNPrmAttribs attrB = attribSet<0, 2, 4, 12, 26, 32, 33>();
constexpr VNPrmAttribs attrC = attribSet<1, 2, 4, 6, 12, 13, 32>();
constexpr VNPrmAttribs attrD = attribSet<0, 2, 4, 6, 13, 32, 33>();
constexpr VNPrmAttribs attrE = attribSet<0, 2, 4, 6, 12, 13, 32, 33>();
constexpr VNPrmAttribs attrF = attribSet<0, 2, 4, 6, 12, 26, 32, 33>();
constexpr VNPrmAttribs attrG = attribSet<0, 2, 4, 6, 12, 13, 14, 26>();
constexpr VNPrmAttribs attrH = attribSet<0, 2, 4, 6, 12, 14, 26>();
constexpr VNPrmAttribs attrI = attribSet<0, 2, 4, 6, 12, 26>();

constexpr ParamCategory kCategory = PARAM_CATEGORY_BLOCK_DIALOG;

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

// Mask-parameter partitioning belongs to its feature switch.
VnFeature* partitioningFeature()
{
    return VNFEAT_ForEachSubsystemParameterization;
}

template <class Desc>
std::shared_ptr<VNPrmDesc> text(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs, VnFeature* feature)
{
    return std::shared_ptr<VNPrmDesc>(new Desc(name, nullptr, 0, nullptr, p, attribs, nullptr, feature, kCategory));
}

std::shared_ptr<VNPrmDesc> onOff(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs)
{
    auto desc = std::make_shared<OnOffDesc>(name, nullptr, 0, nullptr, p, attribs, nullptr, nullptr, kCategory);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

std::shared_ptr<VNPrmDesc> choices(const char* name, const char* alias, const vnsvStringOrID& p, VNPrmAttribs attribs,
                                   const EnumMsgIds& table)
{
    return std::make_shared<EnumDesc>(name, alias, 0, nullptr, p, attribs, &table, nullptr, nullptr, kCategory);
}

std::shared_ptr<VNPrmDesc> choiceTexts(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs,
                                       const EnumStrs& table)
{
    return std::make_shared<EnumDesc>(name, nullptr, 0, nullptr, p, attribs, &table, nullptr, nullptr, kCategory);
}

std::shared_ptr<VNPrmDesc> arrayPrm(const char* name, const char* alias, const vnsvStringOrID& p, VNPrmAttribs attribs,
                                    VnFeature* feature, ArrayDesc::Setter setter, ArrayDesc::Getter getter)
{
    return std::make_shared<ArrayDesc>(name, alias, 0, nullptr, p, attribs, nullptr, feature, kCategory, setter,
                                       getter);
}

std::shared_ptr<VNPrmDesc> expression(const char* name, const vnsvStringOrID& p, VNPrmAttribs attribs)
{
    return std::make_shared<VNNumericExprPrmDesc>(name, nullptr, 0, nullptr, p, attribs, nullptr, nullptr, kCategory);
}

} // namespace

VNImplicitIteratorPrmDescList::VNImplicitIteratorPrmDescList()
{
    using namespace Vantric::blkprm_prompts;
    VnFeature* const P = partitioningFeature();
    const ArrayDesc::Setter getOnly;
    auto& h = mHandles;

    h[ITERATE_INPUT] = text<IterateInputPrmDesc>("IterateInput", prompt<ImpIterInpIter>(), attrA, nullptr);
    h[INPUT_ITERATION_DIMENSION] =
        text<InpIterDimPrmDesc>("InputIterationDimension", prompt<ImpIterInpIterDim>(), attrA, nullptr);
    h[INPUT_ITERATION_STEP_SIZE] =
        text<InpIterStepSizePrmDesc>("InputIterationStepSize", prompt<ImpIterInpIterStepSize>(), attrA, nullptr);
    h[CONCATENATE_OUTPUT] = text<OutConcatPrmDesc>("ConcatenateOutput", prompt<ImpIterOutConcat>(), attrA, nullptr);
    h[OUTPUT_CONCAT_DIMENSION] =
        text<OutConcatDimPrmDesc>("OutputConcatDimension", prompt<ImpIterOutConcatDim>(), attrA, nullptr);
    h[ITERATE_SUBSYS_MASK_PARAMETER] =
        text<IterateMaskPrmPrmDesc>("IterateSubsysMaskParameter", prompt<ImpIterInpIter>(), attrB, P);
    h[SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION] =
        text<MaskPrmIterDimPrmDesc>("SubsysMaskParameterIterationDimension", prompt<ImpIterInpIterDim>(), attrB, P);
    h[SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE] = text<MaskPrmIterStepSizePrmDesc>(
        "SubsysMaskParameterIterationStepSize", prompt<ImpIterInpIterStepSize>(), attrB, P);
    h[REQUEST_PARALLEL_EXEC] = onOff("RequestParallelExec", prompt<ImpIterParallelInAccel>(), attrB);
    h[INDEX_MODE] = choices("IndexMode", nullptr, prompt<IndexMode>(), attrB, IndexMode_EnumStr());
    h[ITERATION_INDEX_DATA_TYPE] =
        choices("IterationIndexDataType", nullptr, prompt<ImpIterDataType>(), attrB, ForOutportDataType_EnumStr());
    h[SHOW_ITERATION_INDEX] = onOff("ShowIterationIndex", prompt<ImpIterOutputIterIdx>(), attrB);
    h[STATE_HANDLING] =
        choices("StateHandling", "StateType", prompt<ImpIterStateType>(), attrB, ImplicitIterStateType_EnumStr());
    h[STATE_RESET] =
        choices("StateReset", nullptr, prompt<ImpIterStateReset>(), attrB, ImplicitIterInitStates_EnumStr());
    h[SHOW_RESET_FLAG] = onOff("ShowResetFlag", prompt<ImpIterShowResetFlag>(), attrB);
    h[NEED_ACTIVE_ITERATION_SIGNAL] = onOff("NeedActiveIterationSignal", prompt<ImpIterNeedActIterSig>(), attrB);
    h[SHOW_ACTIVE_ITERATION_COUNT] = onOff("ShowActiveIterationCount", prompt<ImpIterShowActIterCnt>(), attrB);
    h[SHOW_ACTIVE_ITERATION_FLAG] = onOff("ShowActiveIterationFlag", prompt<ImpIterShowActIterFlag>(), attrB);
    h[INPORT_BLOCK_PTRS_ARRAY] = arrayPrm("InportBlockPtrsArray", nullptr, prompt<ImpIterInpBlkName>(), attrC, nullptr,
                                          getOnly, &getInpBlkPtrDxArray);
    h[INPORT_BLOCK_NAMES_ARRAY] = arrayPrm("InportBlockNamesArray", nullptr, prompt<ImpIterInpBlkName>(), attrC,
                                           nullptr, getOnly, &getInpBlkNameDxArray);
    h[INPUT_PARTITION] = arrayPrm("InputPartition", "InputSignalIterationArray", prompt<ImpIterInpIter>(), attrD,
                                  nullptr, &setInpIterDxArray, &getInpIterDxArray);
    h[INPUT_PARTITION_DIMENSION] =
        arrayPrm("InputPartitionDimension", "InputSignalIterationDimensionArray", prompt<ImpIterInpIterDim>(), attrD,
                 nullptr, &setInpIterDimDxArray, &getInpIterDimDxArray);
    h[INPUT_PARTITION_WIDTH] =
        arrayPrm("InputPartitionWidth", "InputSignalIterationStepSizeArray", prompt<ImpIterInpIterStepSize>(), attrD,
                 nullptr, &setInpIterStepSizeDxArray, &getInpIterStepSizeDxArray);
    h[OUTPORT_BLOCK_PTRS_ARRAY] = arrayPrm("OutportBlockPtrsArray", nullptr, prompt<ImpIterOutBlkName>(), attrC,
                                           nullptr, getOnly, &getOutBlkPtrDxArray);
    h[OUTPORT_BLOCK_NAMES_ARRAY] = arrayPrm("OutportBlockNamesArray", nullptr, prompt<ImpIterOutBlkName>(), attrC,
                                            nullptr, getOnly, &getOutBlkNameDxArray);
    h[OUTPUT_CONCATENATION] = arrayPrm("OutputConcatenation", "OutputSignalConcatArray", prompt<ImpIterOutConcat>(),
                                       attrE, nullptr, &setOutConcatDxArray, &getOutConcatDxArray);
    h[OUTPUT_CONCATENATION_DIMENSION] =
        arrayPrm("OutputConcatenationDimension", "OutputSignalConcatDimensionArray", prompt<ImpIterOutConcatDim>(),
                 attrD, nullptr, &setOutConcatDimDxArray, &getOutConcatDimDxArray);
    h[SUBSYS_MASK_PARAMETER_PTRS_ARRAY] =
        arrayPrm("SubsysMaskParameterPtrsArray", nullptr, prompt<ImpIterMaskPrmName>(), attrC, P, getOnly,
                 &getMaskPrmPtrDxArray);
    h[SUBSYS_MASK_PARAMETER_NAMES_ARRAY] =
        arrayPrm("SubsysMaskParameterNamesArray", nullptr, prompt<ImpIterMaskPrmName>(), attrC, P, getOnly,
                 &getMaskPrmNameDxArray);
    h[SUBSYS_MASK_PARAMETER_IS_PARTITIONABLE_ARRAY] =
        arrayPrm("SubsysMaskParameterIsPartitionableArray", nullptr, prompt<ImpIterMaskPrmName>(), attrC, P, getOnly,
                 &getMaskPrmIsPartitionableDxArray);
    h[SUBSYS_MASK_PARAMETER_PARTITION] = arrayPrm("SubsysMaskParameterPartition", nullptr, prompt<ImpIterInpIter>(),
                                                  attrD, P, &setMaskPrmIterDxArray, &getMaskPrmIterDxArray);
    h[SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION] =
        arrayPrm("SubsysMaskParameterPartitionDimension", nullptr, prompt<ImpIterInpIterDim>(), attrD, P,
                 &setMaskPrmIterDimDxArray, &getMaskPrmIterDimDxArray);
    h[SUBSYS_MASK_PARAMETER_PARTITION_WIDTH] =
        arrayPrm("SubsysMaskParameterPartitionWidth", nullptr, prompt<ImpIterInpIterStepSize>(), attrD, P,
                 &setMaskPrmIterStepSizeDxArray, &getMaskPrmIterStepSizeDxArray);
    h[GENERATE_REUSE_FCN_FOR_EACH_ITER] = onOff("GenerateReuseFcnForEachIter", prompt<ImpIterGenReuseFcn>(), attrF);
    h[SEPARATE_OUTPUT_UPDATE_FCNS] = onOff("SeparateOutputUpdateFcns", prompt<ImpIterSepOutputUpdateFcn>(), attrF);
    h[EVAL_INPUT_ITERATION_DIMENSION] = expression("EvalInputIterationDimension", prompt<ImpIterInpIterDim>(), attrG);
    h[EVAL_INPUT_ITERATION_STEP_SIZE] = expression("EvalInputIterationStepSize", prompt<ImpIterInpIterDim>(), attrG);
    h[EVAL_OUTPUT_CONCATENATION_DIMENSION] =
        expression("EvalOutputConcatenationDimension", prompt<ImpIterOutConcatDim>(), attrG);
    h[EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION] =
        expression("EvalSubsysMaskParameterIterationDimension", prompt<ImpIterInpIterDim>(), attrH);
    h[EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE] =
        expression("EvalSubsysMaskParameterIterationStepSize", prompt<ImpIterInpIterDim>(), attrH);
    h[EVAL_FOR_ERROR_CHECKING] = expression("EvalForErrorChecking", prompt<ImpIterInpIterDim>(), attrG);
    h[INP_ITER_MTHD_STR] = choiceTexts("InpIterMthdStr", prompt<ImpIterInpIter>(), attrI, ImplicitInputIterOpt_EnumStr);
    h[OUT_ITER_MTHD_STR] =
        choiceTexts("OutIterMthdStr", prompt<ImpIterOutConcat>(), attrI, ImplicitOutputIterOpt_EnumStr);

    InitPrmDescs();
}

VNImplicitIteratorPrmDescList::~VNImplicitIteratorPrmDescList() = default;

VNImplicitIteratorPrmDescList* VNImplicitIteratorPrmDescList::getInstance()
{
    static VNImplicitIteratorPrmDescList* const instance = new VNImplicitIteratorPrmDescList; // never freed
    return instance;
}

void VNImplicitIteratorPrmDescList::InitPrmDescs()
{
    mPresented.assign(NUM_PRMS, nullptr);
    for (int i = 0; i < NUM_PRMS; ++i) {
        VNPrmDesc* desc = mHandles[static_cast<std::size_t>(i)].get();
        mPresented[static_cast<std::size_t>(i)] = desc;
        if (getPrmDesc(i) != desc) {
            addPrmDesc(desc); // numbers it i: the base's lookups by index find it too
        }
    }
}

int VNImplicitIteratorPrmDescList::getNumPrmDescs() const
{
    return static_cast<int>(mPresented.size());
}

VNPrmDesc* const* VNImplicitIteratorPrmDescList::getPrmDescs() const
{
    return mPresented.data();
}

VNPrmDesc* const* VNImplicitIteratorPrmDescList::getPrmDescArray() const
{
    return mPresented.data();
}

// ---- values --------------------------------------------------------------------------------------

namespace {

const OnOffDesc& onOffAt(const List& list, int index)
{
    return static_cast<const OnOffDesc&>(*list.getPrmDescs()[index]);
}

const EnumDesc& choiceAt(const List& list, int index)
{
    return static_cast<const EnumDesc&>(*list.getPrmDescs()[index]);
}

} // namespace

void VNImplicitIteratorPrmDescList::PrmDialogCallback(VNBlock* block, int index)
{
    const auto showExactlyWhen = [block](int shown, bool on) {
        block->setGrParamEnabled(shown, on);
        block->setGrParamVisible(shown, on);
    };
    switch (index) {
    case NEED_ACTIVE_ITERATION_SIGNAL: {
        const bool on = onOffAt(*this, NEED_ACTIVE_ITERATION_SIGNAL).getBooleanValue(block, index, true);
        showExactlyWhen(SHOW_ACTIVE_ITERATION_COUNT, on);
        showExactlyWhen(SHOW_ACTIVE_ITERATION_FLAG, on);
        break;
    }
    case STATE_RESET:
        showExactlyWhen(SHOW_RESET_FLAG, choiceAt(*this, STATE_RESET).getEnumValue(block, index, true) == 2);
        break;
    default:
        break;
    }
}

void VNImplicitIteratorPrmDescList::setDefaultValues(VNBlock* block)
{
    const auto text = [block](int index, const char* value) { block->setGrParamValue(index, value); };
    const auto onOff = [block](int index, bool value) { block->setGrBooleanParamValue(index, value); };
    const auto choice = [block](int index, int value) { block->setGrEnumParamValue(index, value); };

    text(ITERATE_INPUT, "on");
    text(INPUT_ITERATION_DIMENSION, "1");
    text(INPUT_ITERATION_STEP_SIZE, "1");
    text(CONCATENATE_OUTPUT, "on");
    text(OUTPUT_CONCAT_DIMENSION, "1");
    text(ITERATE_SUBSYS_MASK_PARAMETER, "off");
    text(SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, "1");
    text(SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, "1");
    onOff(REQUEST_PARALLEL_EXEC, true);
    choice(INDEX_MODE, 0);
    choice(ITERATION_INDEX_DATA_TYPE, 6);
    onOff(SHOW_ITERATION_INDEX, false);
    choice(STATE_HANDLING, 1);
    choice(STATE_RESET, 0);
    for (int i = SHOW_RESET_FLAG; i <= SHOW_ACTIVE_ITERATION_FLAG; ++i) {
        onOff(i, false);
    }
    onOff(GENERATE_REUSE_FCN_FOR_EACH_ITER, false);
    onOff(SEPARATE_OUTPUT_UPDATE_FCNS, true);
    text(EVAL_INPUT_ITERATION_DIMENSION, "{1}");
    text(EVAL_INPUT_ITERATION_STEP_SIZE, "{1}");
    text(EVAL_OUTPUT_CONCATENATION_DIMENSION, "{1}");
    text(EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, "[1]");
    text(EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, "[1]");
}

bool VNImplicitIteratorPrmDescList::getValue_ParallelInAccelPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, REQUEST_PARALLEL_EXEC).getBooleanValue(block, REQUEST_PARALLEL_EXEC, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_IndexBasePrm(VNBlock* block, bool flag) const
{
    if (!getValue_ShowIterIdxPrm(block, flag)) {
        return true;
    }
    return block->getGrEnumPrmValue(INDEX_MODE) == 0;
}

bool VNImplicitIteratorPrmDescList::getValue_ShowIterIdxPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, SHOW_ITERATION_INDEX).getBooleanValue(block, SHOW_ITERATION_INDEX, flag);
}

int VNImplicitIteratorPrmDescList::getValue_DataTypePrm(VNBlock* block, bool flag) const
{
    return choiceAt(*this, ITERATION_INDEX_DATA_TYPE).getEnumValue(block, ITERATION_INDEX_DATA_TYPE, flag);
}

int VNImplicitIteratorPrmDescList::getValue_StateTypePrm(VNBlock* block, bool flag) const
{
    return choiceAt(*this, STATE_HANDLING).getEnumValue(block, STATE_HANDLING, flag);
}

int VNImplicitIteratorPrmDescList::getValue_StateResetPrm(VNBlock* block, bool flag) const
{
    return choiceAt(*this, STATE_RESET).getEnumValue(block, STATE_RESET, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_ShowResetFlagPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, SHOW_RESET_FLAG).getBooleanValue(block, SHOW_RESET_FLAG, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_NeedActIterSigPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, NEED_ACTIVE_ITERATION_SIGNAL).getBooleanValue(block, NEED_ACTIVE_ITERATION_SIGNAL, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_ShowActIterCntPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, SHOW_ACTIVE_ITERATION_COUNT).getBooleanValue(block, SHOW_ACTIVE_ITERATION_COUNT, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_ShowActIterFlagPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, SHOW_ACTIVE_ITERATION_FLAG).getBooleanValue(block, SHOW_ACTIVE_ITERATION_FLAG, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_GenReuseFcnPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, GENERATE_REUSE_FCN_FOR_EACH_ITER)
        .getBooleanValue(block, GENERATE_REUSE_FCN_FOR_EACH_ITER, flag);
}

bool VNImplicitIteratorPrmDescList::getValue_SeparateOutputUpdateFcnPrm(VNBlock* block, bool flag) const
{
    return onOffAt(*this, SEPARATE_OUTPUT_UPDATE_FCNS).getBooleanValue(block, SEPARATE_OUTPUT_UPDATE_FCNS, flag);
}

// ---- prompts ---------------------------------------------------------------------------------------

std::string VNImplicitIteratorPrmDescList::promptOf(int index) const
{
    return fl::i18n::to_string(mPresented[static_cast<std::size_t>(index)]->getPrompt().getDisplayText().ustring());
}

std::string VNImplicitIteratorPrmDescList::getPrompt_InpIterArray() const
{
    return promptOf(INPUT_PARTITION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_InpIterDimArray() const
{
    return promptOf(INPUT_PARTITION_DIMENSION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_InpIterSizeArray() const
{
    return promptOf(INPUT_PARTITION_WIDTH);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_OutConcatArray() const
{
    return promptOf(OUTPUT_CONCATENATION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_OutConcatDimArray() const
{
    return promptOf(OUTPUT_CONCATENATION_DIMENSION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_MaskPrmIterArray() const
{
    return promptOf(SUBSYS_MASK_PARAMETER_PARTITION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_MaskPrmIterDimArray() const
{
    return promptOf(SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION);
}

std::string VNImplicitIteratorPrmDescList::getPrompt_MaskPrmIterSizeArray() const
{
    return promptOf(SUBSYS_MASK_PARAMETER_PARTITION_WIDTH);
}

// ---- the index mode of iterator blocks ------------------------------------------------------------------

bool VNImplicitIteratorUtil::IdxIsBlockIndexZeroBased(const VNBlock* block, int index) noexcept
{
    return block != nullptr && block->getGrEnumPrmValue(index) == 0;
}

VN_FILE_STATICS();

namespace {
// The tables in the order above, then the switch; each table's pairs before the table itself, so that
// at unload every table goes before its pairs.
[[maybe_unused]] const bool vn_choice_tables_built =
    (List::IndexMode_EnumStr(), List::ForOutportDataType_EnumStr(), List::ImplicitIterStateType_EnumStr(),
     List::ImplicitIterInitStates_EnumStr(), true);
} // namespace

VN_DEFINE_TESTING_HOOK(ParallelForEachSubsystem, "Parallel For Each Subsystem", "foreach/VNImplicitIteratorPrmDescList",
                       "Vantric Engine [Subsystem - If/Switch/For/While]", 0, nullptr);
