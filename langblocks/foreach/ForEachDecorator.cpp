/*
 * Evaluates a For Each subsystem's contents either once or once per iteration, and answers the
 * subsystem's questions about inputs, states and conditional execution from its For Each block.
 * EvalSubsystemChildren picks the path from a bit in the engine data: the per-iteration path does
 * the whole evaluation itself, while the other checks the partitioned mask parameters and leaves
 * the children to the default evaluation. During the loop the subsystem's flag and workspace, the
 * engine's iteration and the mask iteration change together, so one short-lived object remembers
 * what has to be undone.
 */
#include "langblocks/foreach/ForEachDecorator.hpp"

#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

ForEachDecorator* ForEachDecorator::getInstance()
{
    static ForEachDecorator instance;
    return &instance;
}

SubsystemDecoratorType ForEachDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR;
}

// A diagram edited while no engine runs has nobody to tell.
void ForEachDecorator::DoPostAddOps(SubsystemBlock* subsystem)
{
    if (VnGrClasses::hasVNContext()) {
        VnGrClasses::GetVNContext().forEachSubsystemAdded(subsystem);
    }
}

void ForEachDecorator::DoPreDeleteOps(SubsystemBlock* subsystem)
{
    if (VnGrClasses::hasVNContext()) {
        VnGrClasses::GetVNContext().forEachSubsystemDeleted(subsystem);
    }
}

namespace {

// Stores the iteration in the block's work variable of the index (nothing without one or without
// a simulation record).
void storeInDWork(vnSimBlock_tag* record, int index, int iteration)
{
    if (index < 0 || record == nullptr) {
        return;
    }
    // A record may hold no data for the index; the iteration is then not stored.
    if (void* data = record->getDWork(index); data != nullptr) {
        *static_cast<std::int32_t*>(data) = iteration;
    }
}

// The partitionable-value test: a numeric value with elements, or an enumerated one. A structure
// is neither.
bool partitionable(const VnArray& value)
{
    return (value.isNumeric() && value.getNumberOfElements() > 0) || value.isEnumeration();
}

// Runs the per-iteration evaluation of the subsystem's contents. Whatever leaves it, the state the
// loop changed is put back: the mask iteration, the engine's iteration, the loop flag, the
// detached workspace.
class PerIterationEvaluation {
public:
    PerIterationEvaluation(SubsystemBlock* subsystem, VNRootBD::EngineData& engineData)
        : mSubsystem(subsystem), mEngineData(engineData), mForEach(subsystem->getIteratorBlock()),
          mContext(VnGrClasses::GetVNContext())
    {
    }

    // Walks the iterations 0 to n-1, publishing each to the work variables and the engine before
    // the contents are evaluated. With n equal to 0 the workspace is still detached and restored,
    // but nothing inside the subsystem is evaluated.
    void run()
    {
        VNImplicitIterSSUtil::SetIsInEvalParamsLoop(mSubsystem, true);
        const int n = VNImplicitIterSSUtil::GetNumIters(mSubsystem);
        const VNExecBD* exec = vnlangblocks::execDiagramOf(*mForEach);
        // Without an executing diagram the record stays null and storeInDWork skips both writes.
        vnSimBlock_tag* record = exec == nullptr ? nullptr : exec->getSimBlockForBlock(mForEach);
        mSaved = VNImplicitIterSSUtil::SetSubsysWorkspace(mSubsystem);
        // Set only once mSaved holds the detached workspace, because unwind hands mSaved back when
        // this is true.
        mLoopOpen = true;
        try {
            for (int i = 0; i < n; ++i) {
                storeInDWork(record, VNImplicitIteratorUtil::GetIterCountDWorkIdx(mForEach), i);
                mContext.beginIteration(mForEach, i);
                // Recorded after beginIteration returns, so a begin that throws is not answered
                // with an endIteration.
                mIteration = i;
                storeInDWork(record, VNImplicitIteratorUtil::GetActiveIterCountDWorkIdx(mForEach), i);
                try {
                    evaluateIteration();
                } catch (const fl::except::IException& failure) {
                    // Only an IException raised by the contents is reported with its iteration
                    // number; anything else goes to the outer handler and is rethrown as it is.
                    throwIterationFailure(failure, i);
                }
                // Cleared before endIteration, so that a throw from that call does not make unwind
                // end the same iteration twice.
                mIteration = -1;
                mContext.endIteration(mForEach, i);
            }
        } catch (...) {
            // Also reached by the report that throwIterationFailure raises; unwind has run by then
            // and does nothing the second time.
            unwind();
            throw;
        }
        mLoopOpen = false;
        VNImplicitIterSSUtil::RestoreSubsysWorkspace(mSubsystem, mSaved);
        VNImplicitIterSSUtil::SetIsInEvalParamsLoop(mSubsystem, false);
    }

private:
    // Evaluates the contents for the iteration that run has just begun: the children as a whole
    // when no targets are listed, else the listed targets alone. A throw skips the mask reset at
    // the end, which unwind then makes up for.
    void evaluateIteration()
    {
        const bool maskIterated = VNImplicitIterSSUtil::HasIterMaskPrm(mSubsystem);
        if (maskIterated) {
            mContext.setMaskPrmIteration(mSubsystem, VNImplicitIteratorUtil::GetCurrentIterCnt(mForEach));
        }
        // A copy: an evaluation may change the loop targets.
        const std::vector<VNBlock*> targets = VNImplicitIterSSUtil::GetEvalParamsLoopTarget(mSubsystem);
        if (targets.empty()) {
            mContext.evalSubsystemChildren(mSubsystem);
        } else {
            vnsvDiagnosticImpl* last = nullptr;
            // Counts down through an unsigned index, so the test comes before the decrement takes
            // effect in the body. Three targets are evaluated in the order 2, 1, 0, and only
            // target 0 is called with true.
            for (std::size_t j = targets.size(); j-- > 0;) {
                VNBlock* target = targets[j];
                // The mask's workspace is prepared only while the engine data names no current
                // subsystem workspace.
                if (const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(target);
                    mask != nullptr && mEngineData.currentSubsysWorkspace == nullptr) {
                    mask->prepareWorkspace();
                }
                vnsvDiagnosticImpl* d = mContext.evalBlockParams(target, j == 0);
                if (j > 0) {
                    // Only the final evaluation's diagnostic is the loop's answer.
                    vnsvDiscardDiagnostic(d);
                } else {
                    last = d;
                }
            }
            // Raised inside run's inner try, so an IException from here is wrapped with the
            // iteration number.
            if (last != nullptr) {
                vnsvThrowIExceptionFromDiagnostic(last);
            }
        }
        if (maskIterated) {
            mContext.setMaskPrmIteration(mSubsystem, 0);
        }
    }

    // Wraps the failure in a report that counts iterations from 1, so a failure at i = 0 is
    // reported as iteration 1. The report is built while the iteration is still open; the loop
    // state is put back before it is thrown.
    [[noreturn]] void throwIterationFailure(const fl::except::IException& failure, int i)
    {
        vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(failure, true);
        vnsvDiagnosticImpl* report = mSubsystem->CreateDiagnostic(
            Vantric::blocks::ForEachSS_ErrorInOneIter(mSubsystem->getFullPath(false), mForEach->getFullPath(false),
                                                      static_cast<std::int64_t>(i) + 1),
            "");
        // The cause is attached to the report's last item, which needs an item on both sides;
        // otherwise it is discarded here, as nothing else would take it.
        if (cause != nullptr && vnsvGetNumItemsInDiagnostic(cause) >= 1 && vnsvGetNumItemsInDiagnostic(report) >= 1) {
            vnsvAddCauseToDiagnosticItem(report, vnsvGetNumItemsInDiagnostic(report) - 1, cause);
        } else {
            vnsvDiscardDiagnostic(cause);
        }
        unwind();
        mSubsystem->ThrowException(report);
    }

    // Puts back what the loop changed, once.
    void unwind()
    {
        if (!mLoopOpen) {
            return;
        }
        // Cleared first, so a second call returns early even if one of the steps below throws.
        mLoopOpen = false;
        // Between iterations the index is -1 and there is no iteration to end, only the flag and
        // workspace to put back.
        if (mIteration >= 0) {
            if (VNImplicitIterSSUtil::HasIterMaskPrm(mSubsystem)) {
                mContext.setMaskPrmIteration(mSubsystem, 0);
            }
            mContext.endIteration(mForEach, mIteration);
            mIteration = -1;
        }
        VNImplicitIterSSUtil::SetIsInEvalParamsLoop(mSubsystem, false);
        VNImplicitIterSSUtil::RestoreSubsysWorkspace(mSubsystem, mSaved);
    }

    SubsystemBlock* mSubsystem;
    VNRootBD::EngineData& mEngineData;
    VNBlock* mForEach;
    VnGrClasses::VNContext& mContext;
    // What SetSubsysWorkspace returned, kept for RestoreSubsysWorkspace.
    VnWorkspace* mSaved = nullptr;
    // True from the detaching of the workspace until run or unwind starts putting things back.
    bool mLoopOpen = false;
    int mIteration = -1; // begun and not yet ended
};

// The For Each block's own parameters, then every partitioned mask parameter's value.
void evaluateOnce(SubsystemBlock* subsystem)
{
    VNBlock* forEach = subsystem->getIteratorBlock();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    if (vnsvDiagnosticImpl* d = context.evalBlockParams(forEach, true); d != nullptr) {
        subsystem->ThrowException(d);
    }
    if (!VNImplicitIterSSUtil::HasIterMaskPrm(subsystem)) {
        return;
    }
    const VNMaskInterface* mask = VNImplicitIterSSUtil::GetGrInnerMostMask(subsystem);
    // No mask means no parameters to check.
    const int count = mask == nullptr ? 0 : mask->getNumParams();
    for (int i = 0; i < count; ++i) {
        if (!VNImplicitIterSSUtil::IterateMaskPrm(subsystem, i)) {
            continue;
        }
        // Released on every path, the refusal included.
        const std::unique_ptr<VnArray> value(vnGetVnArrayForBlockMaskPrm(subsystem, i));
        // A parameter without a value is passed over; a structure is refused by name.
        if (value != nullptr && !partitionable(*value)) {
            const char* name = context.getMaskPrmName(subsystem, i);
            subsystem->CreateDiagnosticAndThrow(Vantric::Engine::PartitionedStructParamNotAllowed(
                                                    std::string(name == nullptr ? "" : name), subsystem->getFullPath(false)),
                                                "");
        }
    }
}

} // namespace

bool ForEachDecorator::EvalSubsystemChildren(SubsystemBlock* subsystem)
{
    if (!VNImplicitIterSSUtil::IsForEachSS(subsystem)) {
        return false;
    }
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(subsystem);
    VNRootBD::EngineData* engineData = diagram == nullptr ? nullptr : diagram->getEngineData();
    // A subsystem without a diagram or engine data takes the single evaluation below.
    if (engineData != nullptr && (engineData->statusByte & VNRootBD::ENGINE_EVAL_PER_ITERATION) != 0) {
        PerIterationEvaluation(subsystem, *engineData).run();
        return true;
    }
    evaluateOnce(subsystem);
    // False lets the default evaluation of the children follow, now that the For Each block's own
    // parameters are in place.
    return false;
}

void ForEachDecorator::PostEvalParams(SubsystemBlock* subsystem)
{
    if (!VNImplicitIterSSUtil::IsForEachSS(subsystem)) {
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(subsystem);
    // No diagram counts as status 0, which lies outside the range below and leaves the cache
    // alone.
    const int status = diagram == nullptr ? 0 : diagram->getSimulationStatus();
    if (status >= 1 && status <= 3) {
        VNImplicitIterSSUtil::ResetIndexedBlkPrmCache(subsystem);
    }
}

void ForEachDecorator::PostDoPostPropagationTasks(SubsystemBlock* subsystem)
{
    for (int i = 0; i < subsystem->getGrNumInputPorts(); ++i) {
        if (VNImplicitIterSSUtil::IterateInput(subsystem, i)) {
            subsystem->setCompContigInputRequired(i, true);
        }
    }
}

bool ForEachDecorator::PostRegisterZcSignalInfo(SubsystemBlock*, int&)
{
    // The count passed by reference stays as it was, so no signal is added for the iteration.
    return false;
}

void ForEachDecorator::PostComputeZcSignal(SubsystemBlock*, vnSimBlock_tag*, vnZcSignalType) {}

bool ForEachDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    return VNImplicitIteratorUtil::NeedActiveSignal(subsystem->getIteratorBlock());
}

SubsystemTask* ForEachDecorator::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    // The task goes back unwrapped: this decorator adds no loop around it, unlike the counted loop
    // of the For Iterator's decorator.
    return task;
}

SubsystemTask* ForEachDecorator::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    return task;
}

int ForEachDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetEnableStatesVal(subsystem->getIteratorBlock());
}

ForEachDecorator::~ForEachDecorator() = default;

VN_FILE_STATICS();
