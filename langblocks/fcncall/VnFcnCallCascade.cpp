// Call cycles and cascaded state access across the callable functions of a diagram: an index and
// low-link search over the calls of the compiled function catalogue, carrying along every chain of
// calls the state accesses of the callers' task that are not sequenced with the call.

#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"

#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using vn::fcncall::CompVantricFunction;
using vn::fcncall::CompVantricFunctionCatalog;
using vn::fcncall::StateAccessInfo;
using StateBlockPath = VnFcnCallUtil::StateBlockPath;
using StateAccessInfoList = VnFcnCallUtil::StateAccessInfoList;
using OwnerToAccessorsMap = std::map<std::u16string, std::set<std::u16string>>;

// A null block counts as not a model block, so a path element without a block can be tested here
// directly.
bool isModelBlock(const VNBlock* block) noexcept
{
    return block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK;
}

// The referenced model's state owner to accessors map, from the model block's compile target. A
// model block without a target cannot be answered for: refused loudly rather than taken to have no
// state.
const OwnerToAccessorsMap& compTgtStateOwnerMap(const VNBlock* modelBlock)
{
    // The map belongs to the compile target and is handed out by reference, so what a caller takes
    // from it holds only while the target and its map stay unchanged.
    const vnMdlRefCompTgt* target = getCompTgtFromBlock(modelBlock);
    if (target == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "compTgtStateOwnerMap: the model block has no compile target")));
    }
    return target->getStateOwnerToAccessorsMap();
}

// The diagram's state-owner record of a block, found by the block's handle. The result is null
// when the owner, its graph or its diagram is missing, or when the block has no entry; otherwise
// it points into the diagram's own map and must not outlive that entry.
const BlockAccess::StateOwnerAndAccessorInfo* registryRecordOf(const VNBlock* owner)
{
    const vnGraph* graph = owner == nullptr ? nullptr : owner->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (diagram == nullptr) {
        return nullptr;
    }
    const auto& map = diagram->getStateOwnerMap();
    const auto it = map.find(owner->getHandle());
    return it == map.end() ? nullptr : &it->second;
}

// Whether the accessor is registered as a reader or writer of the owner.
bool ownerRegistersAccessor(const VNBlock* owner, const VNBlock* accessor)
{
    const auto* record = registryRecordOf(owner);
    if (record == nullptr || accessor == nullptr) {
        return false;
    }
    // Readers and writers are registered by block handle, not by pointer, so the accessor's handle
    // is looked up in both sets.
    const double handle = accessor->getHandle();
    return record->readers().count(handle) != 0 || record->writers().count(handle) != 0;
}

// The owner that a state accessor refers to, or null when the block has no access interface or the
// interface names no owner. The block itself must not be null; callers test that first.
VNBlock* stateOwnerOf(const VNBlock* block)
{
    auto* accessInterface = const_cast<VNBlock*>(block)->getAccessStateInterface(std::u16string());
    return accessInterface == nullptr ? nullptr : accessInterface->getStateOwnerBlock();
}

// The first owner of the map whose accessors hold both paths (empty when none).
std::u16string commonOwnerPath(const OwnerToAccessorsMap& map, const std::u16string& a, const std::u16string& b)
{
    // The map is sorted by owner path, so when several owners hold both accessors the one with the
    // smallest path is reported, the same on each run.
    for (const auto& [owner, accessors] : map) {
        if (accessors.count(a) != 0 && accessors.count(b) != 0) {
            return owner;
        }
    }
    return {};
}

// Hangs the cause on the last item of the diagnostic. Where there is no item to hang it on, or the
// cause itself is empty, the cause is discarded here, so the caller must not use it after this
// call.
void addCause(vnsvDiagnosticImpl*& diagnostic, vnsvDiagnosticImpl* cause)
{
    if (diagnostic == nullptr || diagnostic->empty() || (cause != nullptr && cause->empty())) {
        vnsvDiscardDiagnostic(cause);
        return;
    }
    vnsvAddCauseToDiagnosticItem(diagnostic, diagnostic->size() - 1, cause);
}

// One link of a call chain in a report: the calling function, the path of the block that makes the
// call, and the called function.
vnsvDiagnosticImpl* cascadeCause(const std::string& calling, const std::u16string& callerPath,
                                 const std::string& called)
{
    return vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::CascadeVantricFunction(calling, callerPath, called));
}

// A hit between an access on the callers' side and a state block of a function. The function-side
// element is kept because the later cause searches match other callers against that same element.
struct Conflict {
    vnsvDiagnosticImpl* diagnostic = nullptr;
    StateBlockPath functionSide;
    int search = 0; // which of the three searches hit (0 owners-accessors, 1 accessors-owners, 2 accessors)
};

// Compares each caller-side element with each function-side element and builds the diagnostic for
// the first pair that matches. The two flags say whether the lists hold owners or accessors. The
// error sits on the caller-side block, and its first cause sits on the function-side block.
std::optional<Conflict> searchConflict(const std::vector<StateBlockPath>& callerSide, bool callerOwners,
                                       const std::vector<StateBlockPath>& functionSide, bool functionOwners,
                                       const CompVantricFunction& function)
{
    for (const auto& x : callerSide) {
        for (const auto& y : functionSide) {
            // Only two plain blocks, or two elements of the same model block, can share a state;
            // paths from two different model blocks belong to different instances even when they
            // read the same.
            if (isModelBlock(x.first) != isModelBlock(y.first) ||
                (isModelBlock(x.first) && x.first != y.first)) {
                continue;
            }
            // A match between plain blocks implies that neither block is null, since the matcher
            // answers no match for null blocks. The code below therefore uses x.first and y.first
            // without a test.
            const int code =
                VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(x, callerOwners, y, functionOwners);
            if (code == VnFcnCallUtil::STATE_ACCESS_NO_MATCH) {
                continue;
            }
            Conflict found;
            found.functionSide = y;
            vnsvDiagnosticImpl* cause = nullptr;
            // Two accessors need their owner named as well. Inside a model block the owner is
            // known only as a path in the target's map, while for plain blocks it is a real block
            // that can give its full path.
            if (code == VnFcnCallUtil::STATE_ACCESS_SAME_OWNER) {
                std::u16string ownerPath;
                if (isModelBlock(x.first)) {
                    ownerPath = commonOwnerPath(compTgtStateOwnerMap(x.first), x.second, y.second);
                } else if (const VNBlock* owner = stateOwnerOf(x.first)) {
                    ownerPath = owner->getFullPath(false);
                }
                found.diagnostic = x.first->CreateDiagnostic(
                    Vantric::blocks::StateAccessorBlocksInSameTaskError(x.second, y.second, ownerPath), "");
                cause = y.first->CreateDiagnostic(
                    Vantric::blocks::StateAccessorInVantricFunction(y.second, function.getName()), "");
            } else if (code == VnFcnCallUtil::STATE_ACCESS_SECOND_OWNS_FIRST) {
                // Here the function side is the owner, so y goes first; in the branch below the
                // caller side is the owner and x goes first. Both calls thus pass the owner's path
                // before the accessor's.
                found.diagnostic =
                    x.first->CreateDiagnostic(Vantric::blocks::StateAccessorAndOwnerInSameTaskError(y.second, x.second), "");
                cause = y.first->CreateDiagnostic(
                    Vantric::blocks::StateOwnerInVantricFunction(y.second, function.getName()), "");
            } else {
                found.diagnostic =
                    x.first->CreateDiagnostic(Vantric::blocks::StateAccessorAndOwnerInSameTaskError(x.second, y.second), "");
                cause = y.first->CreateDiagnostic(
                    Vantric::blocks::StateAccessorInVantricFunction(y.second, function.getName()), "");
            }
            addCause(found.diagnostic, cause);
            return found;
        }
    }
    return std::nullopt;
}

// The three searches of every inherited access against the function, in order; the first hit.
std::optional<Conflict> checkAgainstFunction(const StateAccessInfoList& accesses, const CompVantricFunction& function)
{
    for (const StateAccessInfo* info : accesses) {
        if (info == nullptr) {
            continue;
        }
        // Owners are compared with accessors in both directions, then accessors with accessors;
        // owners are not compared with owners. All three searches run on one record before the
        // next record is looked at, so record order decides before search order does.
        if (auto hit = searchConflict(info->mStateOwners, true, function.getStateAccessors(), false, function)) {
            hit->search = 0;
            return hit;
        }
        if (auto hit = searchConflict(info->mStateAccessors, false, function.getStateOwners(), true, function)) {
            hit->search = 1;
            return hit;
        }
        if (auto hit = searchConflict(info->mStateAccessors, false, function.getStateAccessors(), false, function)) {
            hit->search = 2;
            return hit;
        }
    }
    return std::nullopt;
}

// Finds again which role the element has, since the element itself does not carry it. In a model
// block an owner is a path that is a key of the target's map; for a plain block, any type other
// than state reader or state writer counts as an owner.
bool functionSideIsOwner(const CompVantricFunction& function, const StateBlockPath& y)
{
    if (isModelBlock(y.first)) {
        (void)function;
        return compTgtStateOwnerMap(y.first).count(y.second) != 0;
    }
    const int type = y.first == nullptr ? 0 : y.first->getBlockType();
    return type != STATEREADER_BLOCK && type != STATEWRITER_BLOCK;
}

// Compares block and path together, so an equal path under another model block is not taken for
// the same element.
bool holdsExactly(const std::vector<StateBlockPath>& list, const StateBlockPath& x)
{
    return std::find(list.begin(), list.end(), x) != list.end();
}

// The caller of `function` in whose task the conflicting element `y` meets a state block: a
// diagnostic on that block naming the caller, or null.
vnsvDiagnosticImpl* sameTaskCallerSearch(const CompVantricFunctionCatalog* catalog, const CompVantricFunction& function,
                                         const StateBlockPath& y)
{
    const bool yIsOwner = functionSideIsOwner(function, y);
    StateAccessInfoList accesses;
    for (const VNBlock* caller : function.getCallerBlocks()) {
        VnFcnCallUtil::GetCallerStateAccessInfo(catalog, &function, caller, accesses);
        const auto examine = [&](const StateBlockPath& x, bool xIsOwner) -> vnsvDiagnosticImpl* {
            // The caller-side element is passed first and y second, so a first-owns-second result
            // means that the caller's task holds the owner and the function holds the accessor.
            const int code = VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(x, xIsOwner, y, yIsOwner);
            if (code == VnFcnCallUtil::STATE_ACCESS_NO_MATCH || caller == nullptr) {
                return nullptr;
            }
            std::u16string callerPath = caller->getFullPath(false);
            // For a model block the path of the block alone would not say which caller inside the
            // model is meant. The name comes from the catalogue record that lists x, searched
            // among its owners or its accessors according to the role x has in this match.
            if (isModelBlock(caller)) {
                const auto& records = catalog->getCallerStateAccessRecords();
                const auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) {
                    return holdsExactly(code == VnFcnCallUtil::STATE_ACCESS_FIRST_OWNS_SECOND ? r.owners : r.accessors,
                                        x);
                });
                // Without a record there is no caller to name, so this pair gives no diagnostic
                // and the search goes on with the next element.
                if (record == records.end()) {
                    return nullptr;
                }
                callerPath = record->name;
            }
            // The remaining two results, a shared owner and an owner on the function side, both
            // mean that x is an accessor, so they share the message below.
            if (code == VnFcnCallUtil::STATE_ACCESS_FIRST_OWNS_SECOND) {
                return x.first->CreateDiagnostic(
                    Vantric::blocks::StateOwnerAndFcnCallerInSameTask(x.second, callerPath, function.getName()), "");
            }
            return x.first->CreateDiagnostic(
                Vantric::blocks::StateAccessorAndFcnCallerInSameTask(x.second, callerPath, function.getName()), "");
        };
        for (const StateAccessInfo* info : accesses) {
            for (const auto& x : info->mStateAccessors) {
                if (vnsvDiagnosticImpl* found = examine(x, false)) {
                    return found;
                }
            }
            // Owner elements are worth testing only when y is an accessor, as two owners are not
            // matched with each other.
            if (!yIsOwner) {
                for (const auto& x : info->mStateOwners) {
                    if (vnsvDiagnosticImpl* found = examine(x, true)) {
                        return found;
                    }
                }
            }
        }
    }
    return nullptr;
}

// The first catalogue function that calls `called`, or null.
const CompVantricFunction* firstCallerFunction(const CompVantricFunctionCatalog* catalog,
                                               const CompVantricFunction* called)
{
    for (const auto& f : catalog->getFunctions()) {
        for (const auto& call : f->getCalls()) {
            // The call is resolved by name and scope and the result compared by identity, because
            // functions in different scopes may carry the same name.
            if (catalog->getCompFcn(call.name, call.scopePath) == called) {
                return f.get();
            }
        }
    }
    return nullptr;
}

// The causes of a conflict met at the start of a search: how the start function's callers reach
// the conflicting element, then the same-task caller of the start function.
void addStartCauses(vnsvDiagnosticImpl*& diagnostic, const CompVantricFunctionCatalog* catalog,
                    const CompVantricFunction* start, const Conflict& conflict)
{
    // The two flags turn the number of the search back into roles. Search 0 had owners on the
    // caller side and accessors in the function, search 1 accessors and an owner, and search 2
    // accessors on both sides.
    const bool useOwners = conflict.search == 0;
    const bool yIsOwner = conflict.search == 1;
    StateAccessInfoList records;
    for (const VNBlock* caller : start->getCallerBlocks()) {
        VnFcnCallUtil::GetCallerStateAccessInfo(catalog, start, caller, records);
    }
    bool found = false;
    for (const StateAccessInfo* record : records) {
        for (const auto& s : useOwners ? record->mStateOwners : record->mStateAccessors) {
            if (VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(s, useOwners, conflict.functionSide,
                                                                            yIsOwner) == 0) {
                continue;
            }
            // At most one cascade cause is added. If no catalogue function calls the start
            // function, nothing is added for this record, and the next record is tried.
            if (const CompVantricFunction* b = firstCallerFunction(catalog, start)) {
                addCause(diagnostic, cascadeCause(b->getName(), s.second, start->getName()));
                found = true;
            }
            break;
        }
        if (found) {
            break;
        }
    }
    // This cause is looked for whether or not a cascade cause was found, because a caller in the
    // same task can explain the conflict without any calling function.
    addCause(diagnostic, sameTaskCallerSearch(catalog, *start, conflict.functionSide));
}

} // namespace

// Tells how two state elements are related: the first owns the second, the second owns the first,
// both access one owner, or no match. Elements inside a model block are matched by path in the
// referenced model's map. Plain blocks are matched through the diagram's registry, or through
// their access interfaces when both are accessors.
int VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(const StateBlockPath& first, bool firstIsOwner,
                                                                const StateBlockPath& second, bool secondIsOwner)
{
    const bool firstModel = isModelBlock(first.first);
    const bool secondModel = isModelBlock(second.first);
    if (firstModel != secondModel || (firstModel && first.first != second.first)) {
        return STATE_ACCESS_NO_MATCH;
    }
    if (firstModel) {
        const OwnerToAccessorsMap& map = compTgtStateOwnerMap(first.first);
        const auto holds = [&map](const std::u16string& owner, const std::u16string& accessor) {
            const auto it = map.find(owner);
            return it != map.end() && it->second.count(accessor) != 0;
        };
        // The first flag is tested before the second, so when both are set the second element is
        // still looked up as an accessor of the first.
        if (firstIsOwner) {
            return holds(first.second, second.second) ? STATE_ACCESS_FIRST_OWNS_SECOND : STATE_ACCESS_NO_MATCH;
        }
        if (secondIsOwner) {
            return holds(second.second, first.second) ? STATE_ACCESS_SECOND_OWNS_FIRST : STATE_ACCESS_NO_MATCH;
        }
        return commonOwnerPath(map, first.second, second.second).empty() ? STATE_ACCESS_NO_MATCH
                                                                         : STATE_ACCESS_SAME_OWNER;
    }
    if (firstIsOwner) {
        return ownerRegistersAccessor(first.first, second.first) ? STATE_ACCESS_FIRST_OWNS_SECOND
                                                                 : STATE_ACCESS_NO_MATCH;
    }
    if (!secondIsOwner) {
        // Two accessors without a known owner are not taken to share one.
        const VNBlock* a = first.first == nullptr ? nullptr : stateOwnerOf(first.first);
        const VNBlock* b = second.first == nullptr ? nullptr : stateOwnerOf(second.first);
        return a != nullptr && a == b ? STATE_ACCESS_SAME_OWNER : STATE_ACCESS_NO_MATCH;
    }
    return ownerRegistersAccessor(second.first, first.first) ? STATE_ACCESS_SECOND_OWNS_FIRST : STATE_ACCESS_NO_MATCH;
}

// An index of -1 means not yet visited; the search tests for a negative value, so this must run
// before each new search.
void VnFcnCallUtil::InitAllCompFcnVisitIndex(CompVantricFunctionCatalog* catalog)
{
    if (catalog == nullptr) {
        return;
    }
    for (const auto& f : catalog->getFunctions()) {
        f->setVisitIndex(-1);
    }
}

// Appends to the list and does not clear it, so a caller can gather the records of several caller
// blocks, or add to those inherited along a call chain. Any null argument leaves the list
// unchanged.
void VnFcnCallUtil::GetCallerStateAccessInfo(const CompVantricFunctionCatalog* catalog,
                                             const CompVantricFunction* function, const VNBlock* caller,
                                             StateAccessInfoList& out)
{
    if (catalog == nullptr || function == nullptr || caller == nullptr) {
        return;
    }
    const auto add = [&](const std::u16string& path) {
        if (const StateAccessInfo* info = catalog->getStateAccessInfoNotSequencedWithCaller(caller, path)) {
            out.push_back(info);
        }
    };
    // One model block can stand for several callers inside the referenced model, so the function's
    // model caller paths are looked up one by one instead of the block's own path.
    if (isModelBlock(caller)) {
        for (const auto& path : function->getModelCallerPaths()) {
            add(path);
        }
    } else {
        add(caller->getFullPath(false));
    }
    // Only neighbouring equal pointers are merged, since the list is not sorted: A, A, B, A
    // becomes A, B, A. A repeat that stays costs another comparison but does not change which
    // conflict is found first, and the order of the records is kept.
    if (out.size() >= 2) {
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

// Visits the function that the edge leads to and follows its calls depth first. Each visited
// function gets a rising index and a low link, the smallest index it is known to reach on the
// stack. The visit indices must have been reset beforehand. Both a call cycle and a state conflict
// end the search by throwing. A null inherited list turns the state checks off and leaves only the
// cycle search.
void VnFcnCallUtil::VantricFunctionStronglyConnectedComponent(CompVantricFunctionCatalog* catalog,
                                                              VantricFunctionSCCEdge& edge,
                                                              std::vector<VantricFunctionSCCEdge>& stack,
                                                              int& nextIndex, const StateAccessInfoList* inherited)
{
    CompVantricFunction* v = edge.mCalledFcn;
    if (catalog == nullptr || v == nullptr) {
        return;
    }
    v->setVisitIndex(nextIndex);
    v->setLowLink(nextIndex);
    ++nextIndex;
    // Everything from this position upward was reached through v, so it marks where v's component
    // begins when the component is popped below.
    const std::size_t position = stack.size();
    stack.push_back(edge);

    for (const auto& call : v->getCalls()) {
        CompVantricFunction* w = catalog->getCompFcn(call.name, call.scopePath);
        if (w == nullptr) {
            continue;
        }
        // The edge points at the path stored in v's call list and does not copy it, so that list
        // must not change while the search runs.
        VantricFunctionSCCEdge next{v, &call.callerBlockPath, w};
        // A function that calls itself is reported here because it forms a component of one entry,
        // which the size test at the end would not see as a cycle.
        if (w == v) {
            vnsvDiagnosticImpl* cycle = vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::VantricFunctionCycleMsg());
            addCause(cycle, cascadeCause(v->getName(), call.callerBlockPath, v->getName()));
            vnsvThrowIExceptionFromDiagnostic(cycle);
        }
        StateAccessInfoList accesses;
        if (inherited != nullptr) {
            // Each call works on its own copy, so the records gathered for one called function do
            // not leak into the next call of v. What is passed down grows with depth: the callers
            // of the start function, then those of each function along the chain.
            accesses = *inherited;
            for (const VNBlock* caller : w->getCallerBlocks()) {
                GetCallerStateAccessInfo(catalog, w, caller, accesses);
            }
        }
        // The state check runs only when w is first reached in this search. A later call to w from
        // another branch does not repeat it, even if that branch brings other records.
        if (w->getVisitIndex() < 0) {
            if (inherited != nullptr && !accesses.empty()) {
                if (auto conflict = checkAgainstFunction(accesses, *w)) {
                    vnsvDiagnosticImpl* d = conflict->diagnostic;
                    addCause(d, cascadeCause(v->getName(), call.callerBlockPath, w->getName()));
                    // Explains the conflict from the inside out: the call to w is already added,
                    // and the stack is walked from v back towards the start. Each step adds one
                    // call, and the walk stops at the first function that has a caller in the same
                    // task as the conflicting state.
                    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                        if (it->mCallingFcn != nullptr) {
                            addCause(d, cascadeCause(it->mCallingFcn->getName(),
                                                     it->mCallerBlockPath == nullptr ? std::u16string()
                                                                                     : *it->mCallerBlockPath,
                                                     it->mCalledFcn->getName()));
                            if (vnsvDiagnosticImpl* found =
                                    sameTaskCallerSearch(catalog, *it->mCalledFcn, conflict->functionSide)) {
                                addCause(d, found);
                                break;
                            }
                        } else {
                            // An entry without a calling function is the start of the search,
                            // which no call on the stack leads to, so its causes come from its
                            // caller blocks instead.
                            addStartCauses(d, catalog, it->mCalledFcn, *conflict);
                        }
                    }
                    vnsvThrowIExceptionFromDiagnostic(d);
                }
            }
            VantricFunctionStronglyConnectedComponent(catalog, next, stack, nextIndex,
                                                      inherited != nullptr ? &accesses : nullptr);
            v->setLowLink(std::min(v->getLowLink(), w->getLowLink()));
        } else {
            // An already visited w matters only while it is still on the stack, because then it
            // closes a cycle. Once popped, it belongs to a finished component and must not lower
            // v's low link.
            const auto onStack = std::find_if(stack.begin(), stack.end(),
                                              [w](const VantricFunctionSCCEdge& e) { return e.mCalledFcn == w; });
            if (onStack != stack.end()) {
                v->setLowLink(std::min(v->getLowLink(), w->getVisitIndex()));
                // The start of the search takes the call that closes the cycle, so the report names it.
                if (onStack->mCallingFcn == nullptr) {
                    onStack->mCallingFcn = next.mCallingFcn;
                    onStack->mCallerBlockPath = next.mCallerBlockPath;
                }
            }
        }
    }

    // Equal values mean that nothing reached from v leads back above it, so v and all entries over
    // it form one component. Example: f calls g and g calls f. With f at 0 and g at 1, g's low
    // link drops to 0, so g stays on the stack; back in f both values are 0 and the two entries
    // are popped together.
    if (v->getLowLink() == v->getVisitIndex()) {
        // Copies the entries from the top down to the position before the stack is cut. With five
        // entries and position 2, it takes entries 4, 3 and 2. In the example above the report
        // lists f calling g, then g calling f.
        std::vector<VantricFunctionSCCEdge> popped(stack.rbegin(),
                                                   stack.rend() - static_cast<std::ptrdiff_t>(position));
        stack.resize(position);
        if (popped.size() > 1) {
            vnsvDiagnosticImpl* cycle = vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::VantricFunctionCycleMsg());
            for (const auto& e : popped) {
                addCause(cycle, cascadeCause(e.mCallingFcn == nullptr ? std::string() : e.mCallingFcn->getName(),
                                             e.mCallerBlockPath == nullptr ? std::u16string() : *e.mCallerBlockPath,
                                             e.mCalledFcn->getName()));
            }
            vnsvThrowIExceptionFromDiagnostic(cycle);
        }
    }
}

void VnFcnCallUtil::ValidateStateOwnerAndAccessorsInCascadeFunctions(VNRootBD* diagram)
{
    // A diagram that is null or not compiled has no function catalogue, so there is nothing to
    // validate.
    VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        return;
    }
    CompVantricFunctionCatalog* catalog = &compiled->getCompFunctionCatalog();
    // The counter runs on across all starts. That does no harm, because only the order of the
    // indices within one search is compared.
    int nextIndex = 0;
    std::vector<VantricFunctionSCCEdge> stack;
    // An earlier run that ended by throwing leaves its indices behind, so they are cleared before
    // the first search and not only after each one.
    InitAllCompFcnVisitIndex(catalog);
    for (const auto& f : catalog->getFunctions()) {
        if (f->getVisitIndex() >= 0) {
            continue;
        }
        StateAccessInfoList accesses;
        for (const VNBlock* caller : f->getCallerBlocks()) {
            GetCallerStateAccessInfo(catalog, f.get(), caller, accesses);
        }
        // The recursive search checks only functions that are called from a visited one, so the
        // start function has to be checked against its own callers here.
        if (!accesses.empty()) {
            if (auto conflict = checkAgainstFunction(accesses, *f)) {
                vnsvDiagnosticImpl* d = conflict->diagnostic;
                addCause(d, sameTaskCallerSearch(catalog, *f, conflict->functionSide));
                vnsvThrowIExceptionFromDiagnostic(d);
            }
        }
        // The null calling function marks this entry as the start, which both the conflict report
        // and the cycle report rely on.
        VantricFunctionSCCEdge start{nullptr, nullptr, f.get()};
        // The address of the list is passed even when the list is empty, so the state checks stay
        // on and callers met deeper in the chain can still add records. When the call returns, the
        // stack is empty again, because the start function has the lowest index and its component
        // is popped down to position 0.
        VantricFunctionStronglyConnectedComponent(catalog, start, stack, nextIndex, &accesses);
        // Clearing the indices lets each function be a start of its own. Otherwise a function
        // reached from an earlier start would be skipped, and its chains would not be searched
        // with just its own callers' accesses.
        InitAllCompFcnVisitIndex(catalog);
    }
    InitAllCompFcnVisitIndex(catalog);
}
