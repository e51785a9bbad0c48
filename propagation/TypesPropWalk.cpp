// The forward and backward queue walk of one propagation mode.

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/propagation/PropCtx.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/StatData.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <string>
#include <vector>

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

const std::vector<VneBlockPort>& noDestinations()
{
    static const std::vector<VneBlockPort> none;
    return none;
}

const VneCompilerData* compilerDataOf(const VNBlock* block)
{
    return VNCompBlockPlatformInfo::getCompCompilerData(block);
}

std::string pathOf(const VNBlock* block)
{
    return fl::i18n::to_string(block->getCompFullPath());
}

void traceLine(const PropMgr& run, const std::string& text)
{
    if (run.getTrace()) {
        utPrintf("%s\n", text.c_str());
    }
}

// Joins the receiving block's diagnostic and the handler's propagation error, each only when it has
// items, and throws the result.
[[noreturn]] void throwStoreFailure(const fl::except::IException& e, vnsvDiagnosticImpl* propError)
{
    vnsvDiagnosticImpl* result = nullptr;
    for (vnsvDiagnosticImpl* d : {vnsvCreateDiagnosticFromIException(e, true), propError}) {
        if (d == nullptr || vnsvGetNumItemsInDiagnostic(d) == 0) {
            vnsvDiscardDiagnostic(d);
        } else if (result == nullptr) {
            result = d;
        } else {
            vnsvConcatenateDiagnosticsNoCheck(result, d, false);
        }
    }
    vnsvThrowIExceptionFromDiagnostic(result);
}

void markDone(PropMgr::PropStateOfGrSrcDst* states, int port, int count)
{
    if (states != nullptr && port >= 0 && port < count) {
        states[port] |= PropMgr::PORT_STATE_DONE;
    }
}

bool isDone(const PropMgr::PropStateOfGrSrcDst* states, int port)
{
    return states != nullptr && (states[port] & PropMgr::PORT_STATE_DONE) != 0;
}

} // namespace

int PropMgr::TypesProp::PropKnownTypes(VNBlock** blocks, int& n, BlocksQ& queue, vnPropSignal mode, PropMgr& run,
                                       StatData* stats)
{
    const int m = n;
    for (;;) {
        while (!queue.empty()) {
            VNBlock* block = queue.pop_front();
            if (run.getTrace()) {
                traceLine(run, pathOf(block) + "\t------------------------------");
            }
            bool fwdComplete = true;
            bool bwdComplete = true;
            bool changed = false;
            PropState* state = run.getPropState(block);
            FwdPropTypeInfo(block, changed, fwdComplete, queue, mode, run);
            if (state != nullptr) {
                *state = static_cast<PropState>(fwdComplete ? (*state | PROP_STATE_FWD_COMPLETE)
                                                            : (*state & ~PROP_STATE_FWD_COMPLETE));
            }
            changed = false;
            BwdPropTypeInfo(block, changed, bwdComplete, queue, mode, run);
            if (state != nullptr) {
                *state = static_cast<PropState>(bwdComplete ? (*state | PROP_STATE_BWD_COMPLETE)
                                                            : (*state & ~PROP_STATE_BWD_COMPLETE));
            }
            if (stats != nullptr) {
                ++stats->numFwdPropBlocks;
                ++stats->numBwdPropBlocks;
            }
        }
        // Blocks of type 12 may ask for another visit once nothing else is left, last first.
        for (int i = m - 1; i >= 0; --i) {
            VNBlock* block = blocks[i];
            if (block->getBlockType() == DYNAMIC_BLOCK) {
                bool requeue = false;
                requirePropCtx().reconsiderBlock(block, mode, run, requeue);
                if (requeue) {
                    queue.push_back(block);
                }
            }
        }
        if (queue.empty()) {
            break;
        }
    }
    int kept = 0;
    for (int i = 0; i < m; ++i) {
        const PropState* state = run.getPropState(blocks[i]);
        const PropState both = PROP_STATE_FWD_COMPLETE | PROP_STATE_BWD_COMPLETE;
        if (state == nullptr || (*state & both) != both) {
            blocks[kept++] = blocks[i];
        }
    }
    n = kept;
    return kept;
}

void PropMgr::TypesProp::FwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue,
                                         vnPropSignal mode, PropMgr& run)
{
    const int numOut = block->getGrNumOutputPorts();
    if (numOut == 0) {
        return;
    }
    AttributeHandler& handler = activeHandler(run);
    PropStateOfGrSrcDst* outStates = run.getOutputPortStates(block);
    const VneCompilerData* data = compilerDataOf(block);
    for (int i = 0; i < numOut; ++i) {
        const vnTypeInfo* list = block->getCompOutputPortTypeInfo(i);
        const int rate = vnTypeInfo::GetRate(list);
        if (rate != vnTypeInfo::RATE_KNOWN) {
            complete = false;
        }
        if (rate == vnTypeInfo::RATE_UNKNOWN || isDone(outStates, i)) {
            continue;
        }
        const std::vector<VneBlockPort>& dsts = data != nullptr ? data->getDsts(i) : noDestinations();
        std::size_t served = 0;
        for (const VneBlockPort& to : dsts) {
            VNBlock* dst = to.block;
            const int d = to.port;
            if (dst == nullptr || d < 0 || d >= dst->getGrNumInputPorts()) {
                continue;
            }
            vnTypeInfo* dstList = dst->getCompInputPortTypeInfo(d);
            if (handler.QueryAndResolveBlockPairInCompatibilityForTypeProp(block, i, list, dst, d, dstList, &queue, run,
                                                                           true) &&
                dstList != nullptr) {
                if (run.getTrace()) {
                    traceLine(run, "Forward to: " + pathOf(dst));
                    traceLine(run, "<b>\tsrc: [" + std::to_string(i) + "]\t\t--> dst: [" + std::to_string(d) + "]\t");
                }
                FwdPropTypeInfoHelper(block, i, list, dst, d, dstList, mode, changed, queue, run);
            }
            if (rate == vnTypeInfo::RATE_KNOWN) {
                markDone(run.getInputPortStates(dst), d, dst->getGrNumInputPorts());
            }
            if (rate == vnTypeInfo::RATE_KNOWN || vnTypeInfo::GetRate(dstList) == vnTypeInfo::RATE_KNOWN) {
                ++served;
            }
        }
        if (served == dsts.size()) {
            markDone(outStates, i, numOut);
        }
    }
}

void PropMgr::TypesProp::BwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue,
                                         vnPropSignal mode, PropMgr& run)
{
    const int numIn = block->getGrNumInputPorts();
    if (numIn == 0) {
        return;
    }
    AttributeHandler& handler = activeHandler(run);
    PropStateOfGrSrcDst* inStates = run.getInputPortStates(block);
    const VneCompilerData* data = compilerDataOf(block);
    for (int i = 0; i < numIn; ++i) {
        const vnTypeInfo* list = block->getCompInputPortTypeInfo(i);
        const int rate = vnTypeInfo::GetRate(list);
        if (rate != vnTypeInfo::RATE_KNOWN) {
            complete = false;
        }
        if (rate == vnTypeInfo::RATE_UNKNOWN || isDone(inStates, i)) {
            continue;
        }
        const VneBlockPort from = data != nullptr ? data->getSrc(i) : VneBlockPort{};
        VNBlock* src = from.block;
        const int s = from.port;
        vnTypeInfo* srcList = nullptr;
        if (src != nullptr && s >= 0 && s < src->getGrNumOutputPorts()) {
            srcList = src->getCompOutputPortTypeInfo(s);
            if (handler.QueryAndResolveBlockPairInCompatibilityForTypeProp(block, i, list, src, s, srcList, &queue, run,
                                                                           false) &&
                srcList != nullptr) {
                if (run.getTrace()) {
                    traceLine(run, "Backward to: " + pathOf(src));
                    traceLine(run, "<b>\tdst: [" + std::to_string(i) + "]\t\t--> src: [" + std::to_string(s) + "]\t");
                }
                BwdPropTypeInfoHelper(src, s, srcList, block, i, list, mode, changed, queue, run);
            }
        }
        if (rate == vnTypeInfo::RATE_KNOWN || vnTypeInfo::GetRate(srcList) == vnTypeInfo::RATE_KNOWN) {
            markDone(inStates, i, numIn);
        }
    }
}

void PropMgr::TypesProp::FwdPropTypeInfoHelper(VNBlock* src, int srcPort, const vnTypeInfo* srcList, VNBlock* dst,
                                               int dstPort, vnTypeInfo*& dstList, vnPropSignal mode, bool& changed,
                                               BlocksQ& queue, PropMgr& run)
{
    AttributeHandler& handler = activeHandler(run);
    const int c = vnTypeInfo::Compare(dstList, srcList, run, true);
    const int pre = dst->getPreCompInputPortDataType(dstPort);
    if (c == 1) {
        vnsvDiagnosticImpl* d =
            handler.TypeMismatchError(src, srcPort, dst, dstPort, GetTypeValueAsString(srcList, mode, run),
                                      GetTypeValueAsString(dstList, mode, run), run, true);
        if (vnsvGetNumItemsInDiagnostic(d) > 0) {
            vnsvThrowIExceptionFromDiagnostic(d);
        }
        vnsvDiscardDiagnostic(d);
        return;
    }
    if (c == 0 || c == -2 || (c == -1 && vnTypeInfo::GetRate(dstList) == vnTypeInfo::RATE_KNOWN) ||
        (c == -3 && pre != -1)) {
        return;
    }
    vnTypeInfo::Update(srcList, dstList, run, &changed);
    if (!changed) {
        return;
    }
    try {
        SetCompInputPortTypeInfoAndEnqueBlock(dst, dstPort, dstList, &queue);
        SetCompInputPortTypePropInfo(dst, dstPort, dstList, mode, &queue, run);
    } catch (const fl::except::IException& e) {
        throwStoreFailure(e, handler.TypePropError(src, srcPort, GetTypeValueAsString(srcList, mode, run), true));
    }
    if (c == -4 || c == -3) {
        ResetFwdPropState(dst, &queue, run, -1);
    }
}

void PropMgr::TypesProp::BwdPropTypeInfoHelper(VNBlock* src, int srcPort, vnTypeInfo*& srcList, VNBlock* dst,
                                               int dstPort, const vnTypeInfo* dstList, vnPropSignal mode, bool& changed,
                                               BlocksQ& queue, PropMgr& run)
{
    AttributeHandler& handler = activeHandler(run);
    const int c = vnTypeInfo::Compare(srcList, dstList, run, true);
    const int pre = src->getPreCompOutputPortDataType(srcPort);
    if (c == 1) {
        vnsvDiagnosticImpl* d =
            handler.TypeMismatchError(src, srcPort, dst, dstPort, GetTypeValueAsString(srcList, mode, run),
                                      GetTypeValueAsString(dstList, mode, run), run, false);
        if (vnsvGetNumItemsInDiagnostic(d) > 0) {
            vnsvThrowIExceptionFromDiagnostic(d);
        }
        vnsvDiscardDiagnostic(d);
        return;
    }
    if (c == 0 || c == -2 || (c == -1 && vnTypeInfo::GetRate(srcList) == vnTypeInfo::RATE_KNOWN) ||
        (c == -3 && pre != -1)) {
        return;
    }
    vnTypeInfo::Update(dstList, srcList, run, &changed);
    if (!changed) {
        return;
    }
    try {
        SetCompOutputPortTypeInfoAndEnqueBlock(src, srcPort, srcList, &queue);
        SetCompOutputPortTypePropInfo(src, srcPort, srcList, mode, &queue, run);
    } catch (const fl::except::IException& e) {
        throwStoreFailure(e, handler.TypePropError(dst, dstPort, GetTypeValueAsString(dstList, mode, run), false));
    }
    if (c == -4 || c == -3) {
        ResetBwdPropState(src, &queue, run, -1);
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();
