/*
 * Implements a function-call pass-through block that carries a task priority and remembers the
 * inport driving it. The factory template calls configDefaultBlock for the dialog and default
 * value; the parameter check then limits the priority to nothing or one element, and the
 * post-propagation check insists on a driving inport. The base task name is a stored copy, so
 * updateBaseTaskName has to run after setDrivingInport, and again if the inport is renamed.
 */
#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"

#include "langblocks/fcncall/AsyncTaskSpecBlockPrmDescs.hpp"
#include "langblocks/fcncall/CreateCoreDefaultSignalTypeConversionBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

constexpr const char* kBlockName = "Asynchronous Task Specification";
constexpr const char* kTaskPriority = "TaskPriority";

// 1x1, 1x5 and 5x1 pass; 2x3 fails, as does a value of more than two dimensions.
bool isVector(const dxArray* value)
{
    return dxGetNumberOfDimensions(value) == 2 && (dxGetM(value) == 1 || dxGetN(value) == 1);
}

} // namespace

AsyncTaskSpecBlock::AsyncTaskSpecBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : VirtualSignalTypeConversionBlock(type, context)
{
}

// Only the base is copied. The two members fall back to their default initialisers, so a clone
// does not point at the inport that drives its original.
AsyncTaskSpecBlock::AsyncTaskSpecBlock(const AsyncTaskSpecBlock& other) : VirtualSignalTypeConversionBlock(other) {}

AsyncTaskSpecBlock::~AsyncTaskSpecBlock() = default;

AsyncTaskSpecBlock* AsyncTaskSpecBlock::CreateDefaultBlock(VnBlockContext* context)
{
    return CreateCoreDefaultSignalTypeConversionBlock<AsyncTaskSpecBlock>(ASYNCTASKSPEC_BLOCK, kBlockName, nullptr,
                                                                          nullptr, context);
}

VNBlock* AsyncTaskSpecBlock::Clone() const
{
    return new AsyncTaskSpecBlock(*this);
}

void AsyncTaskSpecBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    blk_frame_and_fill_icon(window, rect);
    // Shows the parameter's text, not its evaluated value; a new block reads "P: 10".
    const std::u16string text = u"P: " + getGrParamUValue(AsyncTaskSpecBlockPrmDescs::PRM_TASK_PRIORITY, false);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, text);
}

void AsyncTaskSpecBlock::DoPostPropagationTasks()
{
    if (mDrivingInport == nullptr) {
        ThrowException(
            CreateDiagnostic(Vantric::FcnCall::AsyncTaskSpecBlkNotDrivenByRootInportFcnCall(getFullPath()), ""));
    }
}

void AsyncTaskSpecBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    const dxArray* value = getEvaledDlgPrmValue(kTaskPriority);
    const std::size_t n = dxGetNumberOfElements(value);
    // An absent or empty priority is accepted. The value 10 has n == 1 and passes, while [10 20]
    // has n == 2 and goes on to the throw.
    if (value == nullptr || n == 0 || (n == 1 && isVector(value))) {
        return;
    }
    ThrowException(CreateDiagnostic(Vantric::Commands::BadSetParamValue(u" block", getFullPath(), kTaskPriority), ""));
}

void AsyncTaskSpecBlock::InitOrCheckPreCompileData()
{
    setPreCompNDSignalCompliant(false);
    setPreCompDirectFeedthrough(true);
    setPreCompDisableInputScalarExpansion(true);
    // Input and output port 0 get the same attributes in pairs. Change both lines of a pair
    // together, or the block declares a signal that differs between its two ends.
    const VnDims one(1);
    setPreCompInputPortDims(0, one);
    setPreCompOutputPortDims(0, one);
    setPreCompInputPortDataType(0, FCN_CALL_DATA_TYPE);
    setPreCompOutputPortDataType(0, FCN_CALL_DATA_TYPE);
    setPreCompInputPortComplexSignal(0, 0);
    setPreCompOutputPortComplexSignal(0, 0);
    setPreCompInputPortFrameData(0, 0);
    setPreCompOutputPortFrameData(0, 0);
    setPreCompInputPortDimensionsMode(0, 0);
    setPreCompOutputPortDimensionsMode(0, 0);
}

vnsvDiagnosticImpl* AsyncTaskSpecBlock::configDefaultBlock()
{
    AsyncTaskSpecBlockPrmDescs::regBlockDialog(this);
    setBlockTypeFlag(TYPE_ATTRIB, true);
    // Null means success to the factory; a diagnostic would make it delete the new block and
    // report the reason.
    return nullptr;
}

bool AsyncTaskSpecBlock::isActivelyModifyingAttributes() const
{
    return false;
}

std::int32_t AsyncTaskSpecBlock::getEvaledDlgPrmTaskPriority() const
{
    const dxArray* value = getEvaledDlgPrmValue(kTaskPriority);
    // 0 can mean a missing value or a real priority of 0; getEvaledDlgPrmTaskPriorityIsEmpty tells
    // them apart.
    return dxGetNumberOfElements(value) == 0 ? 0 : static_cast<std::int32_t>(dxGetScalar(value));
}

bool AsyncTaskSpecBlock::getEvaledDlgPrmTaskPriorityIsEmpty() const
{
    const dxArray* value = getEvaledDlgPrmValue(kTaskPriority);
    return value == nullptr || dxGetNumberOfElements(value) == 0;
}

void AsyncTaskSpecBlock::updateBaseTaskName()
{
    // Without an inport the name is emptied, so one from an earlier analysis does not linger.
    mBaseTaskName = mDrivingInport == nullptr ? std::string() : fl::i18n::to_string(mDrivingInport->getName());
}

VN_FILE_STATICS();
