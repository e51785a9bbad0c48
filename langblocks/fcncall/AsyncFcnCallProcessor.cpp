/*
 * Brackets a function call that runs at an asynchronous rate with the work of the blocks at its
 * boundary. preProcessAsyncFcnCall decides whether the call qualifies, stores and marks the rate,
 * collects the neighbouring blocks and runs the outputs of the input side; postProcessAsyncFcnCall
 * runs the outputs of the output side and then the updates of both. The second relies on the state
 * the first leaves, and a null mAsyncTs tells it that there is nothing to do. The active mark sits
 * on a shared sample time, so mMarked records whether this processor set it and therefore has to
 * clear it.
 */
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNFcnCallExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace {

using vnexec::execspec::sampletime::SampleTime;
using SampleTimeHandle = VnFcnCallMgr::AsyncFcnCallProcessor::SampleTimeHandle;

constexpr int kRateTransitionType = 104;
// The compiled record's status bits: the two low ones mark a block that takes no part in the run;
// bit 6 one whose update is not run here.
constexpr std::uint32_t kInactiveStatusBits = 0x3;
constexpr std::uint32_t kNoUpdateStatusBit = 0x40;

// Both low bits must be clear. Flags 0x40 give 0x40 & 0x3 = 0, so that block takes part although
// its update is skipped later; flags 0x41 give 1 and leave the block out.
bool takesPart(const VNBlock* block)
{
    return block != nullptr && (block->getCompInfoFlags() & kInactiveStatusBits) == 0;
}

bool onlySpecificAsync(const SampleTimeHandle& rate)
{
    return vnexec::execspec::sampletime::legacy::ContainsOnlySpecificAsync(rate, false);
}

// The same handle, or both set, of one kind and equal by the sample time's comparison.
bool sameRate(const SampleTimeHandle& a, const SampleTimeHandle& b)
{
    // Two null handles are equal here as well, so two unset rates count as the same rate. Past
    // this test a single null means different.
    if (a == b) {
        return true;
    }
    return a != nullptr && b != nullptr && a->getKind() == b->getKind() && a->compare(*b) == 0;
}

// A gap anywhere in the chain from block to compiled diagram answers false, meaning not disabled.
bool asyncCallsDisabled(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    return compiled != nullptr && (compiled->getModeField() & 0x2) != 0;
}

// Clears the shared sample time's active mark when the processor set it, however the scope is left.
class ActiveMarkGuard {
public:
    ActiveMarkGuard(const SampleTimeHandle& rate, bool marked) : mRate(rate), mMarked(marked) {}
    ~ActiveMarkGuard()
    {
        if (mMarked && mRate != nullptr) {
            mRate->setActiveMark(false);
        }
    }
    ActiveMarkGuard(const ActiveMarkGuard&) = delete;
    ActiveMarkGuard& operator=(const ActiveMarkGuard&) = delete;

private:
    // A reference to the processor's own handle, not a further share. The mark is cleared on
    // whatever the handle holds when the scope ends, so the handle must not be reassigned while
    // the guard lives.
    const SampleTimeHandle& mRate;
    bool mMarked;
};

} // namespace

VnFcnCallMgr::AsyncFcnCallProcessor::AsyncFcnCallProcessor(VNFcnCallExecBlock* execBlock, int port)
    : mExecBlock(execBlock), mPort(port)
{
}

void VnFcnCallMgr::AsyncFcnCallProcessor::cacheAsyncDataInputOutputRateTransExecBlks()
{
    const VNBlock* block = mExecBlock == nullptr ? nullptr : mExecBlock->getCalledBlock();
    const VNExecBD* exec = mExecBlock == nullptr ? nullptr : mExecBlock->getExecBD();
    // Emptied before the null test, so that records from an earlier call do not survive when the
    // block or the execution diagram is missing.
    mInputSide.clear();
    mOutputSide.clear();
    if (block == nullptr || exec == nullptr) {
        return;
    }
    // Only ports in the same function-call group as mPort are walked, so neighbours that belong to
    // another call of the same block are left alone.
    const int group = VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallInputPort(block, mPort);

    for (VnFcnCallUtil::PortIterator it(block, group, true, true, true); !it.isDone(); ++it) {
        const VneActSrcs* sources = vneGetActSrcs(block, *it);
        if (sources == nullptr) {
            continue;
        }
        for (const VneActSrc& src : *sources) {
            const VNBlock* s = src.getBlock();
            // On both sides the rate is read at the port that faces the called block: the source's
            // output port here, the destination's input port below.
            if (takesPart(s) && s->getBlockType() == kRateTransitionType &&
                onlySpecificAsync(BlockSamplingInfo::peekOutputPortRate(s, src.getPort()))) {
                if (vnSimBlock_tag* record = exec->vnuGetSimBlockForBlock(s)) {
                    mInputSide.push_back(record);
                }
            }
        }
    }

    // This is the port's whole rate, even where preProcessAsyncFcnCall stored just the first
    // member of a multiple-initiator rate.
    const SampleTimeHandle& callRate = BlockSamplingInfo::peekInputPortRate(block, mPort);
    for (VnFcnCallUtil::PortIterator it(block, group, false, true, true); !it.isDone(); ++it) {
        for (const VneActDst& dst : vneGetActDstsIter(block, *it)) {
            const VNBlock* d = dst.getBlock();
            if (!takesPart(d)) {
                continue;
            }
            bool taken = false;
            if (d->getBlockType() == kRateTransitionType) {
                taken = onlySpecificAsync(BlockSamplingInfo::peekInputPortRate(d, dst.getPort()));
            } else if (IS_ROOT_OUTPORT_BLOCK(d, 0)) {
                // A root outport is matched against the call's rate instead of being tested for an
                // asynchronous one, so an outport that runs at another rate is not written by this
                // call.
                taken = sameRate(callRate, BlockSamplingInfo::peekBlockRate(d));
            }
            if (taken) {
                if (vnSimBlock_tag* record = exec->vnuGetSimBlockForBlock(d)) {
                    mOutputSide.push_back(record);
                }
            }
        }
    }
}

void VnFcnCallMgr::AsyncFcnCallProcessor::preProcessAsyncFcnCall()
{
    const VNBlock* block = mExecBlock == nullptr ? nullptr : mExecBlock->getCalledBlock();
    // The rate is looked at where it is registered; only storing it below takes a share.
    const SampleTimeHandle* st = &BlockSamplingInfo::peekInputPortRate(block, mPort);
    mMarked = false;
    if (block == nullptr || asyncCallsDisabled(block) || !onlySpecificAsync(*st)) {
        // Dropping the rate is what turns the following postProcessAsyncFcnCall into a no-op.
        mAsyncTs.reset();
        mInputSide.clear();
        mOutputSide.clear();
        return;
    }
    // With several initiators the first member stands for the call, so the active mark goes on
    // that member and not on the combined rate.
    if ((*st)->getKind() == SampleTime::MULTIPLE_INITIATORS && !(*st)->getMembers().empty()) {
        st = &(*st)->getMembers().front();
    }
    // The same rate as the last call's keeps its share: storing it again would only move the count.
    if (mAsyncTs != *st) {
        mAsyncTs = *st;
    }
    // A rate that is already active was marked by someone else. mMarked then stays false, and this
    // processor's post step leaves the mark for its setter to clear.
    if (!mAsyncTs->getActiveMark()) {
        mAsyncTs->setActiveMark(true);
        mMarked = true;
    }
    cacheAsyncDataInputOutputRateTransExecBlks();
    // These outputs run in the pre step so that the called block finds their values ready; their
    // updates wait for the post step.
    for (vnSimBlock_tag* record : mInputSide) {
        runBlockOutputFcn(record);
    }
}

void VnFcnCallMgr::AsyncFcnCallProcessor::postProcessAsyncFcnCall()
{
    if (mAsyncTs == nullptr) {
        return;
    }
    // The guard takes mMarked by value, so the member can be reset at once and a repeated post
    // step will not clear the mark again. Its destructor also runs when an update below throws.
    const ActiveMarkGuard guard(mAsyncTs, mMarked);
    mMarked = false;
    // Outputs come before the updates of either side, so no block's state advances until the
    // outputs of this call are done.
    for (vnSimBlock_tag* record : mOutputSide) {
        runBlockOutputFcn(record);
    }
    for (vnSimBlock_tag* record : mInputSide) {
        runBlockUpdateFcn(record);
    }
    for (vnSimBlock_tag* record : mOutputSide) {
        runBlockUpdateFcn(record);
    }
}

void VnFcnCallMgr::AsyncFcnCallProcessor::runBlockOutputFcn(vnSimBlock_tag* record)
{
    if (record == nullptr) {
        return;
    }
    record->getSimMethods().output(record, 0);
    VNGraphicalClasses::getGraphicalClassesContext().finishBlockOutputStep(record);
}

void VnFcnCallMgr::AsyncFcnCallProcessor::runBlockUpdateFcn(vnSimBlock_tag* record)
{
    // Outports collected on the output side get their output run but no update. A diagnostic from
    // any other block is thrown, which leaves the remaining updates of the call undone.
    const VNBlock* block = record == nullptr ? nullptr : record->block;
    if (block == nullptr || (block->getCompInfoFlags() & kNoUpdateStatusBit) != 0 ||
        block->getBlockType() == OUTPORT_BLOCK) {
        return;
    }
    vnsvDiagnosticImpl* diagnostic = VnGrClasses::GetVNContext().runBlockUpdateMethod(record);
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

VN_FILE_STATICS();
