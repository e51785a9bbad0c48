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
#include "propagation/HandlerCalls.hpp"
#include "propagation/ListHandOver.hpp"
#include "propagation/PortSweep.hpp"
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

// The run index of the block at the other end of a connection: known for a link of the run's port
// graph, looked up for one read from the compiler data.
int otherIndex(const PropMgr::PortLink& link, const PropMgr&) noexcept
{
    return link.index;
}

int otherIndex(const VneBlockPort& link, const PropMgr& run) noexcept
{
    return run.indexOf(link.block);
}

// Before a list is handed across a connection of the run's port graph: the lookups of the block at
// the other end take its index from the link.
void noteOther(const PropMgr::PortLink& link, PropMgr& run) noexcept
{
    run.noteIndex(link.block, link.index);
}

void noteOther(const VneBlockPort&, PropMgr&) noexcept {}

void markInputDone(PropMgr& run, int index, int port) noexcept
{
    if (index >= 0 && port >= 0 && port < run.numInputsAt(index)) {
        run.inputPortStatesAt(index)[port] |= PropMgr::PORT_STATE_DONE;
    }
}

// Whether the walk may use the run's port graph for the block: the block is part of the run and
// still has the ports it was entered with.
VN_PROPAGATION_HOT_STEP bool flatFor(const PropMgr& run, int index, const VNBlock* block) noexcept
{
    // While no block has set its port counts since the run entered them, every block has its counts.
    return index >= 0 && run.hasPortGraph() &&
           (run.portsAsEntered() || (run.numOutputsAt(index) == block->getGrNumOutputPorts() &&
                                     run.numInputsAt(index) == block->getGrNumInputPorts()));
}

template <class Calls>
VN_PROPAGATION_HOT_STEP void propagateAcross(const Calls& calls, bool forward, VNBlock* src, int srcPort,
                                             vnTypeInfo* srcList, VNBlock* dst, int dstPort, vnTypeInfo* dstList,
                                             TypesProp::vnPropSignal mode, bool& changed, PropMgr::BlocksQ& queue,
                                             PropMgr& run, VNCompPortRecord* receiverRecord = nullptr);

// The record of the input port a connection leads to, or null when the block has no such port.
template <class Link>
VNCompPortRecord* inputRecordOf(const Link& to) noexcept
{
    if (to.block == nullptr || to.port < 0 || to.port >= to.block->getGrNumInputPorts()) {
        return nullptr;
    }
    return &to.block->getCompInputPortRecordUnchecked(to.port);
}

// Output port i of the block to its destinations.
template <class Calls, class Destinations>
VN_PROPAGATION_HOT_STEP void forwardPort(const Calls& calls, VNBlock* block, int i, const vnTypeInfo* list,
                                         int rate, const Destinations& dsts, bool& changed, bool& portDone,
                                         TypesProp::vnPropSignal mode, PropMgr::BlocksQ& queue, PropMgr& run)
{
    std::size_t served = 0;
    for (const auto& to : dsts) {
        VNBlock* dst = to.block;
        const int d = to.port;
        VNCompPortRecord* dstRecord = inputRecordOf(to);
        if (dstRecord == nullptr) {
            continue;
        }
        vnTypeInfo* dstList = dstRecord->typeInfo;
        noteOther(to, run);
        if (calls.query(block, i, list, dst, d, dstList, &queue, run, true) && dstList != nullptr) {
            if (run.getTrace()) {
                traceLine(run, "Forward to: " + pathOf(dst));
                traceLine(run, "<b>\tsrc: [" + std::to_string(i) + "]\t\t--> dst: [" + std::to_string(d) + "]\t");
            }
            propagateAcross(calls, true, block, i, const_cast<vnTypeInfo*>(list), dst, d, dstList, mode, changed,
                            queue, run, dstRecord);
        }
        if (rate == vnTypeInfo::RATE_KNOWN) {
            markInputDone(run, otherIndex(to, run), d);
        }
        if (rate == vnTypeInfo::RATE_KNOWN || vnTypeInfo::GetRate(dstList) == vnTypeInfo::RATE_KNOWN) {
            ++served;
        }
    }
    portDone = served == dsts.size();
}

// The inline variant kinds (Variant Source, Variant Sink): attributes pass through them only from
// their first input to their outputs, so a walk never propagates backward into their outputs.
bool takesNoBackwardPropagation(const VNBlock* block)
{
    return block != nullptr &&
           (block->getBlockType() == VARIANTSOURCE_BLOCK || block->getBlockType() == VARIANTSINK_BLOCK);
}

// Input port i of the block back to its source.
template <class Calls, class Source>
VN_PROPAGATION_HOT_STEP void backwardPort(const Calls& calls, VNBlock* block, int i, const vnTypeInfo* list,
                                          int rate, const Source& from, bool& changed, bool& portDone,
                                          TypesProp::vnPropSignal mode, PropMgr::BlocksQ& queue, PropMgr& run)
{
    VNBlock* src = from.block;
    const int s = from.port;
    vnTypeInfo* srcList = nullptr;
    if (takesNoBackwardPropagation(src)) {
        // Its outputs only ever follow its first input: nothing flows back into them.
        portDone = rate == vnTypeInfo::RATE_KNOWN;
        return;
    }
    if (src != nullptr && s >= 0 && s < src->getGrNumOutputPorts()) {
        VNCompPortRecord& srcRecord = src->getCompOutputPortRecordUnchecked(s);
        srcList = srcRecord.typeInfo;
        noteOther(from, run);
        if (calls.query(block, i, list, src, s, srcList, &queue, run, false) && srcList != nullptr) {
            if (run.getTrace()) {
                traceLine(run, "Backward to: " + pathOf(src));
                traceLine(run, "<b>\tdst: [" + std::to_string(i) + "]\t\t--> src: [" + std::to_string(s) + "]\t");
            }
            propagateAcross(calls, false, src, s, srcList, block, i, const_cast<vnTypeInfo*>(list), mode, changed,
                            queue, run, &srcRecord);
        }
    }
    portDone = rate == vnTypeInfo::RATE_KNOWN || vnTypeInfo::GetRate(srcList) == vnTypeInfo::RATE_KNOWN;
}

// The merge of one list into another (vnTypeInfo::Update), without the call where both are one record
// over the same elements and the merge needs neither the data type table nor a spec source choice.
VN_PROPAGATION_HOT_STEP void mergeInto(const vnTypeInfo* given, vnTypeInfo* received, PropMgr& run, bool& changed)
{
    if (given != nullptr && received != nullptr && given->next == nullptr && received->next == nullptr &&
        given->count == received->count &&
        (given->value == -1 || received->value == -1 || given->value == received->value)) {
        const bool fromGiven = given->value != -1;
        const int value = fromGiven ? given->value : received->value;
        const vnTypeInfo::SpecSrc* from = run.getTypesProp()->getMode() == TypesProp::DATA_TYPE ? nullptr
                                          : fromGiven                                           ? given->specSrc
                                          : received->value != -1                               ? received->specSrc
                                                                                                : nullptr;
        if (value != received->value) {
            changed = true;
        }
        received->value = value;
        received->specSrc = from;
        return;
    }
    vnTypeInfo::Update(given, received, run, &changed);
}

// One connection, from the side that gives the list to the side that receives it: forward from a
// source output to a destination input, backward from a destination input to its source output.
// receiverRecord, when the walk has it, is the record of the receiving port.
template <class Calls>
VN_PROPAGATION_HOT_STEP void propagateAcross(const Calls& calls, bool forward, VNBlock* src, int srcPort,
                                             vnTypeInfo* srcList, VNBlock* dst, int dstPort, vnTypeInfo* dstList,
                                             TypesProp::vnPropSignal mode, bool& changed, PropMgr::BlocksQ& queue,
                                             PropMgr& run, VNCompPortRecord* receiverRecord)
{
    TypesProp::AttributeHandler& handler = calls.handler();
    VNBlock* const receiver = forward ? dst : src;
    const int receiverPort = forward ? dstPort : srcPort;
    vnTypeInfo* const received = forward ? dstList : srcList;
    VNBlock* const giver = forward ? src : dst;
    const int giverPort = forward ? srcPort : dstPort;
    const vnTypeInfo* const given = forward ? srcList : dstList;

    const int c = vnTypeInfo::Compare(received, given, run, true);
    // The receiver's own pre-compiled data type (asked in every mode) only matters for c = -3.
    auto pre = [&] {
        return forward ? receiver->getPreCompInputPortDataType(receiverPort)
                       : receiver->getPreCompOutputPortDataType(receiverPort);
    };
    const int receiverPorts = forward ? receiver->getGrNumInputPorts() : receiver->getGrNumOutputPorts();
    if (receiverPort < 0 || receiverPort >= receiverPorts) {
        pre(); // a port the block does not have: the block's no-such-port error, as asking gives it
    }
    if (c == 1) {
        vnsvDiagnosticImpl* d =
            handler.TypeMismatchError(src, srcPort, dst, dstPort, TypesProp::GetTypeValueAsString(srcList, mode, run),
                                      TypesProp::GetTypeValueAsString(dstList, mode, run), run, forward);
        if (vnsvGetNumItemsInDiagnostic(d) > 0) {
            vnsvThrowIExceptionFromDiagnostic(d);
        }
        vnsvDiscardDiagnostic(d);
        return;
    }
    if (c == 0 || c == -2 || (c == -1 && vnTypeInfo::GetRate(received) == vnTypeInfo::RATE_KNOWN) ||
        (c == -3 && pre() != -1)) {
        return;
    }
    mergeInto(given, received, run, changed);
    if (!changed) {
        return;
    }
    try {
        if (receiverRecord != nullptr && run.portsAsEntered()) {
            // The record the walk read the list from is still the port's: the block-facing store
            // without looking the port up again.
            receiverRecord->typeInfo = received;
            queue.push_back(receiver);
        } else if (forward) {
            TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(receiver, receiverPort, received, &queue);
        } else {
            TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(receiver, receiverPort, received, &queue);
        }
        handover::handList(calls, receiver, receiverPort, received, mode, &queue, run, !forward);
    } catch (const fl::except::IException& e) {
        throwStoreFailure(
            e, handler.TypePropError(giver, giverPort, TypesProp::GetTypeValueAsString(given, mode, run), forward));
    }
    if (c == -4 || c == -3) {
        if (forward) {
            TypesProp::ResetFwdPropState(receiver, &queue, run, -1);
        } else {
            TypesProp::ResetBwdPropState(receiver, &queue, run, -1);
        }
    }
}

// What the walk of a block reads of it: its first lines (the virtual table, the port vectors) and
// its type record; the queue and the port graph give its run index.
inline void prefetchBlockForWalk(const VNBlock* block) noexcept
{
    const char* start = reinterpret_cast<const char*>(block);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(block->getTypeRecordAddress());
}

// Before the walk takes the front block: fetches the block twice as many places behind the front,
// and the ports of the block that many places behind (whose run index the earlier fetch brought in).
void fetchAheadOfQueue(const PropMgr::BlocksQ& queue, const PropMgr& run) noexcept
{
    if (VNBlock* far = queue.peek(2 * SWEEP_FETCH_AHEAD)) {
        prefetchBlockForWalk(far);
    }
    int queued = -1;
    if (VNBlock* near = queue.peek(SWEEP_FETCH_AHEAD, queued); near != nullptr && run.portsAsEntered()) {
        const int index = queued >= 0 && queue.isSetUpFor(run) ? queued : run.indexOf(near);
        if (index >= 0) {
            run.prefetchPortsAt(index);
        }
    }
}

// Before the walk of a block: fetches the blocks its outputs drive and the blocks those drive, with
// their ports (at most a few dozen), so that the walk of the block after it finds them at hand.
void fetchSuccessors(const PropMgr& run, int index) noexcept
{
    if (index < 0 || !run.hasPortGraph() || !run.portsAsEntered()) {
        return;
    }
    int budget = 4 * SWEEP_FETCH_AHEAD;
    for (int o = 0; o < run.numOutputsAt(index) && budget > 0; ++o) {
        for (const PropMgr::PortLink& to : run.destinationsAt(index, o)) {
            if (to.index < 0 || budget-- <= 0) {
                continue;
            }
            run.prefetchPortsAt(to.index);
            prefetchBlockForWalk(to.block);
            for (int o2 = 0; o2 < run.numOutputsAt(to.index) && budget > 0; ++o2) {
                for (const PropMgr::PortLink& next : run.destinationsAt(to.index, o2)) {
                    if (next.index >= 0 && budget-- > 0) {
                        run.prefetchPortsAt(next.index);
                        prefetchBlockForWalk(next.block);
                    }
                }
            }
        }
    }
}

// One side of the block: forward over its outputs to their destinations, or backward over its
// inputs to their sources. index is the block's run index (indexOf).
template <bool Forward, class Calls>
void passOverSide(const Calls& calls, VNBlock* block, int index, bool& changed, bool& complete,
                  PropMgr::BlocksQ& queue, TypesProp::vnPropSignal mode, PropMgr& run)
{
    const int numPorts = Forward ? block->getGrNumOutputPorts() : block->getGrNumInputPorts();
    if (numPorts == 0) {
        return;
    }
    const bool flat = flatFor(run, index, block);
    PropMgr::PropStateOfGrSrcDst* states =
        index < 0 ? nullptr : (Forward ? run.outputPortStatesAt(index) : run.inputPortStatesAt(index));
    const int numEntered = index < 0 ? 0 : (Forward ? run.numOutputsAt(index) : run.numInputsAt(index));
    const VneCompilerData* data = flat ? nullptr : compilerDataOf(block);
    for (int i = 0; i < numPorts; ++i) {
        const vnTypeInfo* list = Forward ? block->getCompOutputPortRecordUnchecked(i).typeInfo
                                         : block->getCompInputPortRecordUnchecked(i).typeInfo;
        const int rate = vnTypeInfo::GetRate(list);
        if (rate != vnTypeInfo::RATE_KNOWN) {
            complete = false;
        }
        const bool done = states != nullptr && i < numEntered && (states[i] & PropMgr::PORT_STATE_DONE) != 0;
        if (rate == vnTypeInfo::RATE_UNKNOWN || done) {
            continue;
        }
        bool portDone = false;
        if constexpr (Forward) {
            if (flat) {
                forwardPort(calls, block, i, list, rate, run.destinationsAt(index, i), changed, portDone, mode, queue,
                            run);
            } else {
                forwardPort(calls, block, i, list, rate, data != nullptr ? data->getDsts(i) : noDestinations(),
                            changed, portDone, mode, queue, run);
            }
        } else {
            if (flat) {
                backwardPort(calls, block, i, list, rate, run.sourceAt(index, i), changed, portDone, mode, queue, run);
            } else {
                backwardPort(calls, block, i, list, rate, data != nullptr ? data->getSrc(i) : VneBlockPort{}, changed,
                             portDone, mode, queue, run);
            }
        }
        if (portDone && states != nullptr && i < numEntered) {
            states[i] |= PropMgr::PORT_STATE_DONE;
        }
    }
}

template <class Calls>
int walk(const Calls& calls, VNBlock** blocks, int& n, PropMgr::BlocksQ& queue, TypesProp::vnPropSignal mode,
         PropMgr& run, TypesProp::StatData* stats)
{
    using PropState = PropMgr::PropState;
    const int m = n;
    for (;;) {
        const bool fetch = fetchesAhead(run.numBlocks());
        while (!queue.empty()) {
            if (fetch) {
                fetchAheadOfQueue(queue, run);
            }
            int queued = -1;
            VNBlock* block = queue.pop_front(queued);
            if (!queue.isSetUpFor(run)) {
                queued = -1;
            }
            // A block queued with its run index keeps it for the run: blocks entered meanwhile keep
            // their places.
            const int index = queued >= 0 ? queued : run.indexOf(block);
            if (fetch) {
                fetchSuccessors(run, index);
            }
            if (run.getTrace()) {
                traceLine(run, pathOf(block) + "\t------------------------------");
            }
            bool fwdComplete = true;
            bool bwdComplete = true;
            bool changed = false;
            passOverSide<true>(calls, block, index, changed, fwdComplete, queue, mode, run);
            // Looked up after the walk of the block: blocks entered meanwhile keep their places.
            if (PropState* state = index >= 0 ? &run.propStateAt(index) : run.getPropState(block)) {
                *state = static_cast<PropState>(fwdComplete ? (*state | PropMgr::PROP_STATE_FWD_COMPLETE)
                                                            : (*state & ~PropMgr::PROP_STATE_FWD_COMPLETE));
            }
            changed = false;
            passOverSide<false>(calls, block, queued >= 0 ? queued : run.indexOf(block), changed, bwdComplete, queue,
                                mode, run);
            if (PropState* state = index >= 0 ? &run.propStateAt(index) : run.getPropState(block)) {
                *state = static_cast<PropState>(bwdComplete ? (*state | PropMgr::PROP_STATE_BWD_COMPLETE)
                                                            : (*state & ~PropMgr::PROP_STATE_BWD_COMPLETE));
            }
            if (stats != nullptr) {
                ++stats->numFwdPropBlocks;
                ++stats->numBwdPropBlocks;
            }
        }
        // Blocks of type 12 may ask for another visit once nothing else is left, last first.
        for (int i = m - 1; i >= 0; --i) {
            VNBlock* block = blocks[i];
            if (run.blockTypeOfListEntry(block, i) == DYNAMIC_BLOCK) {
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
    constexpr PropState both = PropMgr::PROP_STATE_FWD_COMPLETE | PropMgr::PROP_STATE_BWD_COMPLETE;
    for (int i = 0; i < m; ++i) {
        const int index = run.indexOfListEntry(blocks[i], i);
        if (index < 0 || (run.propStateAt(index) & both) != both) {
            blocks[kept++] = blocks[i];
        }
    }
    n = kept;
    return kept;
}

} // namespace

int PropMgr::TypesProp::PropKnownTypes(VNBlock** blocks, int& n, BlocksQ& queue, vnPropSignal mode, PropMgr& run,
                                       StatData* stats)
{
    return withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        return walk(calls, blocks, n, queue, mode, run, stats);
    });
}

void PropMgr::TypesProp::FwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue,
                                         vnPropSignal mode, PropMgr& run)
{
    if (block->getGrNumOutputPorts() == 0) {
        return;
    }
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        passOverSide<true>(calls, block, run.indexOf(block), changed, complete, queue, mode, run);
    });
}

void PropMgr::TypesProp::BwdPropTypeInfo(VNBlock* block, bool& changed, bool& complete, BlocksQ& queue,
                                         vnPropSignal mode, PropMgr& run)
{
    if (block->getGrNumInputPorts() == 0) {
        return;
    }
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        passOverSide<false>(calls, block, run.indexOf(block), changed, complete, queue, mode, run);
    });
}

void PropMgr::TypesProp::FwdPropTypeInfoHelper(VNBlock* src, int srcPort, const vnTypeInfo* srcList, VNBlock* dst,
                                               int dstPort, vnTypeInfo*& dstList, vnPropSignal mode, bool& changed,
                                               BlocksQ& queue, PropMgr& run)
{
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        propagateAcross(calls, true, src, srcPort, const_cast<vnTypeInfo*>(srcList), dst, dstPort, dstList, mode,
                        changed, queue, run);
    });
}

void PropMgr::TypesProp::BwdPropTypeInfoHelper(VNBlock* src, int srcPort, vnTypeInfo*& srcList, VNBlock* dst,
                                               int dstPort, const vnTypeInfo* dstList, vnPropSignal mode, bool& changed,
                                               BlocksQ& queue, PropMgr& run)
{
    withHandlerCalls(activeHandler(run), [&](const auto& calls) {
        propagateAcross(calls, false, src, srcPort, srcList, dst, dstPort, const_cast<vnTypeInfo*>(dstList), mode,
                        changed, queue, run);
    });
}

} // namespace vn_propagation

VN_FILE_STATICS();
