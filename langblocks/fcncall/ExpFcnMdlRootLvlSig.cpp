/*
 * Groups the blocks that observe root-level signals by where their signal comes from, and has the
 * engine move each group into the function that produces it. insertVantricFunctionsForRootLvlSig
 * must run first: it traces the observers back to their sources, fills mSigObserverInfo and
 * chooses or inserts a target for each group. postBlockSortingProcess later uses those groups to
 * reorder block lists, record port groups and request the move. mSourceScratch is a shared work
 * list; the source walk only appends to it, so its caller clears it for each observer.
 */
#include "langblocks/fcncall/ExpFcnMdlRootLvlSigMgr.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <algorithm>
#include <set>

namespace {

using Mgr = VnFcnCallMgr::ExpFcnMdlRootLvlSigMgr;

constexpr int kVirtualSubsystem = 2;
constexpr int kStopBlockType = 21; // the engine's block registry names its kind

template <class T>
bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps the order in which items were first met, which the callers rely on when they take the
// front source or run through sources in port order.
template <class T>
void addUnique(std::vector<T*>& list, T* item)
{
    if (!contains(list, item)) {
        list.push_back(item);
    }
}

// Gives null for a null block, a block of another class and a subsystem of another type, so
// callers can pass a graph's owner without testing it first.
const SubsystemBlock* virtualSubsystem(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return subsystem != nullptr && subsystem->getSubsystemType() == kVirtualSubsystem ? subsystem : nullptr;
}

int portNumberOf(const VNBlock* block) noexcept
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(block);
    return port == nullptr ? 0 : port->getPortNumber();
}

std::string pathText(const VNBlock* block)
{
    return block == nullptr ? std::string() : ConvertUStringToStdString(block->getFullPath(false), true);
}

bool isReasonOneSubsystem(const VNBlock* block)
{
    // The synthesized flag is tested before the reason is read, so an ordinary subsystem is never
    // asked for one.
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK &&
           block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           VNLangBlocksUtil::getGrSyntBlockReason(block) == Mgr::kSynthesizedObserverSubsystemReason;
}

// Callers use the pointer they have just tested straight after this call, so it must not return.
[[noreturn]] void throwEngineMadeNoBlock(const char* what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::General::InternalError(std::string("insertVantricFunctionsForRootLvlSig: the engine inserted no ") +
                                        what)));
}

} // namespace

const Mgr::ExpFcnMdlRootLvlSigInfo* Mgr::findInfo(const VNBlock* key) const noexcept
{
    for (const auto& [block, info] : mSigObserverInfo) {
        if (block == key) {
            return &info;
        }
    }
    return nullptr;
}

// A linear search that keeps keys unique and entries in order of insertion. Use the returned
// reference before inserting again, because a further insertion may move the entries.
Mgr::ExpFcnMdlRootLvlSigInfo& Mgr::findOrInsert(VNBlock* key)
{
    for (auto& [block, info] : mSigObserverInfo) {
        if (block == key) {
            return info;
        }
    }
    return mSigObserverInfo.emplace_back(key, ExpFcnMdlRootLvlSigInfo{}).second;
}

void Mgr::clear()
{
    mSigObserverInfo.clear();
    mSourceScratch.clear();
}

void Mgr::addInsertedBlockToHashTable(const VNBlock* origBlock, VNBlock* insertedBlock)
{
    // Only the first group holding origBlock receives the new block; if no group holds it, nothing
    // changes.
    for (auto& [key, info] : mSigObserverInfo) {
        if (contains(info.mObservers, origBlock)) {
            info.mObservers.push_back(insertedBlock);
            return;
        }
    }
}

std::string Mgr::InsertedFunctionNameForSID(const std::string& sid)
{
    std::string name = "FcnInsertedToLogOrViewOutputSigOfSID" + sid;
    // The SID "mdl:12" ends the name with "mdlColon12", because a colon cannot be part of a
    // function name.
    if (const auto colon = name.find(':'); colon != std::string::npos) {
        name.replace(colon, 1, "Colon");
    }
    return name;
}

// Walks the drawn lines backwards, depth first, from one input and appends the real sources to
// mSourceScratch. firstJoin is passed in and out: it is set only while null, so over several calls
// for one observer it keeps the first join met.
void Mgr::GraphicalWalkThroughToFindSignalSources(const VNBlock* block, int port, VNBlock*& firstJoin)
{
    // Each input is walked once, so that a Goto/From loop or a subsystem that feeds itself ends.
    std::set<std::pair<const VNBlock*, int>> walked;
    std::vector<std::pair<const VNBlock*, int>> pending{{block, port}};
    auto& engine = VnGrClasses::GetVNContext();
    while (!pending.empty()) {
        const auto [at, input] = pending.back();
        pending.pop_back();
        if (at == nullptr || !walked.insert({at, input}).second) {
            continue;
        }
        VNBlock* source = nullptr;
        int sourcePort = -1;
        vnsvDiagnosticImpl* diagnostic = engine.findSourceOfInputPort(at, input, &source, &sourcePort);
        // A failed lookup is no error here: the diagnostic is dropped and, without a source, this
        // path simply ends.
        VNBlock::DiscardDiagnostic(diagnostic);
        if (source == nullptr) {
            continue;
        }
        // Later inputs go below earlier ones on the stack, so that sources are met in port order.
        std::vector<std::pair<const VNBlock*, int>> next;
        const auto walkEveryInput = [&next, source] {
            for (int i = 0; i < source->getGrNumInputPorts(); ++i) {
                next.emplace_back(source, i);
            }
        };
        switch (static_cast<int>(source->getBlockType())) {
        // These end the path without being recorded, so an observer fed by nothing else has no
        // source at all.
        case kStopBlockType:
        case GROUND_BLOCK:
            break;
        case FROM_BLOCK:
            if (const auto* from = dynamic_cast<const FromBlk*>(source)) {
                // A From continues at input 0 of its Goto. If there is none, the null block is
                // dropped when it is popped.
                next.emplace_back(from->GetGotoBlock(), 0);
            }
            break;
        case SIGNALSPECIFICATION_BLOCK:
            next.emplace_back(source, 0);
            break;
        case INPORT_BLOCK: {
            const vnGraph* graph = source->getGraph();
            // An Inport of a virtual subsystem continues outside, at the matching input of the
            // subsystem: port numbers start at 1 and inputs at 0, so port 3 leads to input 2. Any
            // other Inport ends the path and is not a source.
            if (const SubsystemBlock* owner = virtualSubsystem(graph == nullptr ? nullptr : graph->GraphGetOwner())) {
                next.emplace_back(owner, portNumberOf(source) - 1);
            }
            break;
        }
        case MERGE_BLOCK:
            if (firstJoin == nullptr) {
                firstJoin = source;
            }
            walkEveryInput();
            break;
        case MUX_BLOCK:
            // A Mux with a single input joins nothing, so it is passed through without becoming
            // firstJoin.
            if (source->getGrNumInputPorts() >= 2 && firstJoin == nullptr) {
                firstJoin = source;
            }
            walkEveryInput();
            break;
        case SUBSYSTEM_BLOCK:
            // A virtual subsystem is entered through the Outport block behind the output that was
            // reached. Any other subsystem is itself the source.
            if (const SubsystemBlock* subsystem = virtualSubsystem(source)) {
                next.emplace_back(subsystem->getOutportBlock(sourcePort), 0);
                break;
            }
            addUnique(mSourceScratch, source);
            break;
        default:
            addUnique(mSourceScratch, source);
            break;
        }
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
}

void Mgr::insertVantricFunctionsForRootLvlSig()
{
    auto& engine = VnGrClasses::GetVNContext();
    if (mOwner == nullptr || !engine.simulationTypeSupportsDatasetLogging(mOwner)) {
        return;
    }
    mSigObserverInfo.clear();
    for (VNBlock* observer : engine.getRootLvlSigObserverCandidates(mOwner)) {
        if (!RootIOFcnCallInfo::IsExpFcnMdlRootLvlSigObserver(observer, mOwner)) {
            continue;
        }
        mSourceScratch.clear();
        VNBlock* firstJoin = nullptr;
        for (int i = 0; i < observer->getGrNumInputPorts(); ++i) {
            GraphicalWalkThroughToFindSignalSources(observer, i, firstJoin);
        }
        // An observer without sources joins no group and so stays where it is.
        if (mSourceScratch.empty()) {
            continue;
        }
        // The key decides which observers share a group. Two observers of the single source A both
        // get key A. Two single-input observers behind the same two-input Mux, fed by A and B,
        // share the Mux and hence one inserted function. An observer with separate inputs from A
        // and B is its own key.
        VNBlock* key = observer;
        if (mSourceScratch.size() == 1) {
            key = mSourceScratch.front();
        } else if (observer->getGrNumInputPorts() < 2 && firstJoin != nullptr) {
            key = firstJoin;
        }
        ExpFcnMdlRootLvlSigInfo& info = findOrInsert(key);
        addUnique(info.mObservers, observer);
        for (VNBlock* source : mSourceScratch) {
            addUnique(info.mSources, source);
        }
    }

    bool inserted = false;
    for (auto& [key, info] : mSigObserverInfo) {
        // With one source the observers can move straight into it, so no function or caller is
        // inserted.
        if (info.mSources.size() == 1) {
            info.mTarget = info.mSources.front();
            info.mInsertedCallers.clear();
            continue;
        }
        // The name comes from the key's SID, which gives each group a function name of its own.
        const std::string name = InsertedFunctionNameForSID(engine.getBlockSIDText(key));
        const std::u16string uname = ConvertStdStringToUString(name, true);
        info.mTarget = engine.insertVantricFunctionAtRoot(mOwner, uname, kInsertedForRootLvlSigReason);
        if (info.mTarget == nullptr) {
            throwEngineMadeNoBlock("callable function");
        }
        for (VNBlock* source : info.mSources) {
            auto* subsystem = dynamic_cast<SubsystemBlock*>(source);
            // Each subsystem among the sources gets a caller beside its first Outport, so the
            // shared function is called from every one of them. Sources of other kinds get none.
            if (source->getBlockType() != SUBSYSTEM_BLOCK || subsystem == nullptr) {
                continue;
            }
            VNBlock* caller = engine.insertBlockNextToOutport(subsystem->get_subsystem_graph(), "FunctionCaller",
                                                              u"InsertedFunctionCallerOf" + uname,
                                                              kInsertedForRootLvlSigReason, subsystem->getOutportBlock(0));
            if (caller == nullptr) {
                throwEngineMadeNoBlock("Function Caller");
            }
            inserted = true;
            addUnique(info.mInsertedCallers, caller);
            // The prototype has neither arguments nor results, for example "f()" for a function f.
            // It must be set before evalBlockParams, which evaluates the stored text.
            if (vnsvDiagnosticImpl* d = engine.setParamByName(caller, u"FunctionPrototype", uname + u"()")) {
                vnsvThrowIExceptionFromDiagnostic(d);
            }
            if (vnsvDiagnosticImpl* d = engine.evalBlockParams(caller, false)) {
                vnsvThrowIExceptionFromDiagnostic(d);
            }
        }
    }
    // One refresh after the loop covers all the groups, and it is skipped when no caller was
    // added.
    if (inserted) {
        engine.refreshDiagramAfterInsertion(mOwner);
    }
    if (VNFEAT_PrintExpFcnMdlRootLvlSigInfo->value() > 0) {
        printTrace();
    }
    mSourceScratch.clear();
}

void Mgr::printTrace() const
{
    vnPrintf("---------------------------------------------------\n");
    vnPrintf("START OF fOrigBlkToSigObserverInfoMap -------------\n\n");
    const int count = static_cast<int>(mSigObserverInfo.size());
    int n = 0;
    for (const auto& [key, info] : mSigObserverInfo) {
        vnPrintf("  # Hash table entry [%d / %d] --\n", ++n, count);
        vnPrintf("  -- Block that outputs/inputs the signal: [%s] --\n", pathText(key).c_str());
        // mTarget may be an inserted function or the group's single source; the cast and the flag
        // together tell which line to print.
        const auto* function = dynamic_cast<const SubsystemBlock*>(info.mTarget);
        if (function != nullptr && function->GetIsVantricFunctionBlock()) {
            vnPrintf("  -- Vantric Function inserted:    [%s] --\n", function->GetVantricFunctionName().c_str());
        } else {
            vnPrintf("  -- Function-Call SS to move into: [%s] --\n", pathText(info.mTarget).c_str());
        }
        for (const VNBlock* caller : info.mInsertedCallers) {
            vnPrintf("  ---- Function Caller inserted:    [%s] --\n", pathText(caller).c_str());
        }
        for (const VNBlock* observer : info.mObservers) {
            vnPrintf("  -- Block to move:    [%s (%s)] --\n", pathText(observer).c_str(),
                     ConvertUStringToStdString(observer->getBlockTypeName().ustring(), true).c_str());
        }
        vnPrintf("\n");
    }
    vnPrintf("END OF fOrigBlkToSigObserverInfoMap -----------------\n");
    vnPrintf("-----------------------------------------------------\n");
}

// Orders by the second number, larger first, then puts inserted callers behind other blocks, then
// orders by the first number, smaller first. Numbers (5, 1) therefore come before (3, 0), because
// 1 > 0 settles it. Equal blocks compare false both ways, so the stable sort keeps their order.
bool Mgr::ExecOrderLess(const VNBlock* a, const VNBlock* b)
{
    auto& engine = VnGrClasses::GetVNContext();
    const auto [firstA, secondA] = engine.getCompiledBlockOrderingNumbers(a);
    const auto [firstB, secondB] = engine.getCompiledBlockOrderingNumbers(b);
    if (secondA != secondB) {
        return secondA > secondB;
    }
    const bool callerA = RootIOFcnCallInfo::IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(a);
    const bool callerB = RootIOFcnCallInfo::IsFcnCallerInsertedToLogOrViewExpFcnMdlRootLvlSig(b);
    if (callerA != callerB) {
        // The two differ here, so callerB being true means that a is the ordinary block and goes
        // first. The inserted caller then runs after the blocks of the same level that compute the
        // signal.
        return callerB;
    }
    return firstA < firstB;
}

void Mgr::postBlockSortingProcess()
{
    auto& engine = VnGrClasses::GetVNContext();
    for (auto& [key, info] : mSigObserverInfo) {
        std::vector<int> groups;
        for (VNBlock* source : info.mSources) {
            if (source->getBlockType() != SUBSYSTEM_BLOCK) {
                continue;
            }
            // The pointer leads to the engine's own list, so sorting it changes the subsystem's
            // execution order in place.
            if (std::vector<VNBlock*>* list = engine.getSubsystemExecOrderBlockList(source)) {
                std::stable_sort(list->begin(), list->end(), ExecOrderLess);
            }
            const std::vector<int> indices = engine.getSubsystemRootFcnCallPortGroupIndices(source);
            // A list holding just -1 contributes no port group, though the block list of that
            // source has already been sorted.
            if (indices == std::vector<int>{-1}) {
                continue;
            }
            for (const int index : indices) {
                if (std::find(groups.begin(), groups.end(), index) == groups.end()) {
                    groups.push_back(index);
                }
            }
        }
        // Without a port group the whole entry is skipped: its observers are neither recorded nor
        // moved.
        if (groups.empty() || groups == std::vector<int>{-1}) {
            continue;
        }
        // Sorting makes the recorded groups independent of source order: sources giving {2} and
        // {0, 1} are recorded as {0, 1, 2}.
        std::sort(groups.begin(), groups.end());

        mSourceScratch.clear();
        int counted = 0;
        RootIOFcnCallInfo& rootInfo = GetRootIOFcnCallInfo(mOwner);
        for (VNBlock* observer : info.mObservers) {
            if (!isReasonOneSubsystem(observer)) {
                rootInfo.setBlockRootIOFcnCallInfoStr(observer, groups);
                continue;
            }
            // Counted even when the subsystem has no graph, because the number must match the
            // subsystems that are cut from the end below.
            ++counted;
            if (const vnGraph* graph = observer->getOwnedGraph()) {
                for (VNBlock* inner : graph->getBlocks()) {
                    // Blocks the engine hides from the move are not collected, and the set keeps
                    // each inner block once.
                    if (!engine.isBlockHiddenFromObserverMove(inner)) {
                        addUnique(mSourceScratch, inner);
                    }
                }
            }
        }
        if (counted > 0) {
            // The synthesized subsystems go last (then by name), so they can be dropped from the
            // end; their contents move in their place.
            std::stable_sort(info.mObservers.begin(), info.mObservers.end(), [](const VNBlock* a, const VNBlock* b) {
                const bool subsystemA = isReasonOneSubsystem(a);
                const bool subsystemB = isReasonOneSubsystem(b);
                if (subsystemA != subsystemB) {
                    return subsystemB;
                }
                return a->getName() < b->getName();
            });
            // With observers S, X, Y, where S is a synthesized subsystem holding p and q, the sort
            // gives X, Y, S. counted is 1, so the list shrinks to X, Y and then grows to X, Y, p,
            // q.
            info.mObservers.resize(info.mObservers.size() - static_cast<std::size_t>(counted));
            info.mObservers.insert(info.mObservers.end(), mSourceScratch.begin(), mSourceScratch.end());
            mSourceScratch.clear();
        }
        // Comes after the replacement above, so the engine receives the inner blocks and not the
        // subsystems that wrapped them.
        engine.moveObserverBlocksIntoTarget(info.mTarget, info.mObservers, info.mSources);
    }
}
