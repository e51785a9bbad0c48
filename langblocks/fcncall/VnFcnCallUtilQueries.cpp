// The function-call destination and port queries of the function-call utilities, the port iterator
// and the sparse cache of driving root port groups.

#include "langblocks/fcncall/VnFcnCallUtil.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/VnFcnCallUtilModelRef.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/SparseInfoCache.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"

#include <new>

namespace {

// Data type code that marks a function-call port. It is compared with both the pre-compile and the
// compiled port types, so the two tables must share the same coding.
constexpr int kFcnCallDataType = 9;
// Block type that, together with the synthesized flag, makes the source walk continue through a
// block's inputs instead of recording the block itself.
constexpr int kSynthesizedLookThroughType = 59;
constexpr int kSinkType = 37;
constexpr int kFcnCallGenType = 113;

using DrvRootPortGroupCache = SparseInfoCache<const VNBlock*, std::vector<int>>;

bool isSubsystem(const VNBlock* b)
{
    return b != nullptr && b->getBlockType() == SUBSYSTEM_BLOCK;
}

// The type test comes before the cast, so a null block or a block of another type gives null and
// callers need a single null check.
const SubsystemBlock* asSubsystem(const VNBlock* b)
{
    return isSubsystem(b) ? dynamic_cast<const SubsystemBlock*>(b) : nullptr;
}

bool isFcnCallSubsystem(const VNBlock* b)
{
    const SubsystemBlock* ss = asSubsystem(b);
    return ss != nullptr && ss->getSubsystemType() == SUBSYSTEM_FUNCTION_CALL;
}

bool isSFunction(const VNBlock* b)
{
    return b != nullptr && b->getBlockType() == SFUNCTION_BLOCK;
}

// The block as a port-grouped block when its kind carries the flag.
const PortGroupedBlock* asPortGrouped(const VNBlock* b)
{
    // The flag on the type record decides first. A block whose kind lacks it is treated as not
    // port-grouped, whatever its C++ class.
    if (b == nullptr || b->getTypeRecord() == nullptr || !b->getTypeRecord()->isPortGrouped) {
        return nullptr;
    }
    return dynamic_cast<const PortGroupedBlock*>(b);
}

// Requires a non-null block. The callers in this file test for null before they get here.
bool isVirtual(const VNBlock* b)
{
    return b->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

bool preCompInputIsFcnCall(const VNBlock* b, int port)
{
    // The range test must stay in front of the type lookup: a port of -1, or one equal to the
    // input count, gives false without touching the port table. The block itself must not be null.
    return port >= 0 && port < b->getGrNumInputPorts() && b->getPreCompInputPortDataType(port) == kFcnCallDataType;
}

bool anyPreCompInputIsFcnCall(const VNBlock* b)
{
    for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
        if (preCompInputIsFcnCall(b, i)) {
            return true;
        }
    }
    return false;
}

bool coreBlockIsCalled(const VNBlock* b)
{
    // For a port-grouped block the group count settles the answer and its input types are not
    // looked at. With no function-call groups it is not called, even if an input carries the
    // function-call type.
    if (const PortGroupedBlock* pg = asPortGrouped(b)) {
        return pg->mNumFcnCallPortGroups > 0;
    }
    // Virtual blocks and subsystems are left out here; function-call subsystems are recognized
    // separately by isFcnCallSubsystem.
    return !isVirtual(b) && !isSubsystem(b) && anyPreCompInputIsFcnCall(b);
}

// Looks up the group list of one port. The result refers either into the block's own lists or to
// the shared data-group vector, so it must not be kept across a change to those lists.
const std::vector<int>& groupIdxOf(const std::vector<PortGroupedBlock::IdxVect>& lists, int port)
{
    // The sign is tested before the cast to size_t, since a negative port would otherwise turn
    // into a huge index. With three lists, ports -1 and 3 both get the shared data-group vector.
    if (port < 0 || static_cast<std::size_t>(port) >= lists.size()) {
        return PortGroupedBlock::mDataPortGroupIdxVect;
    }
    return lists[static_cast<std::size_t>(port)];
}

// Turns a group index into a group, or null when the block is not port-grouped or the index is out
// of range. An index of -1, which stands for no function-call group, therefore gives null too.
const PortGroupedBlock::FcnCallPortGroup* groupOf(const PortGroupedBlock* pg, int idx)
{
    if (pg == nullptr || idx < 0 || static_cast<std::size_t>(idx) >= pg->mFcnCallPortGroups.size()) {
        return nullptr;
    }
    return &pg->mFcnCallPortGroups[static_cast<std::size_t>(idx)];
}

// One serving group is enough. For groups {-1, 2}, the -1 is passed over and group 2 alone
// decides; an empty list gives false.
bool anyGroupServesFunction(const PortGroupedBlock* pg, const std::vector<int>& groups)
{
    for (const int g : groups) {
        const PortGroupedBlock::FcnCallPortGroup* group = g == -1 ? nullptr : groupOf(pg, g);
        if (group != nullptr && group->mIsServerFcnCall) {
            return true;
        }
    }
    return false;
}

const VNRootBD* rootDiagramOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

// The cache sits in a slot of the root diagram, so blocks of the same diagram share it. A block
// without a graph or diagram has no cache, and null is returned.
DrvRootPortGroupCache* drvCacheOf(const VNBlock* block)
{
    const VNRootBD* diagram = rootDiagramOf(block);
    return diagram == nullptr
               ? nullptr
               : &diagram->getOpaqueSlot<DrvRootPortGroupCache>(VNRootBD::SLOT_DRV_ROOT_PORT_GROUP_IDX);
}

const std::vector<int>& emptyIndices()
{
    // A function-local static, so a pointer to it stays valid after the caller has returned it.
    static const std::vector<int> none;
    return none;
}

// A port counts as a function-call port if either its pre-compile or its compiled type says so.
// There is no range check here, so the caller must pass a valid port index.
bool portIsFcnCall(const VNBlock* b, bool input, int port)
{
    if (input) {
        return b->getPreCompInputPortDataType(port) == kFcnCallDataType ||
               b->getCompInputPortDataType(port) == kFcnCallDataType;
    }
    return b->getPreCompOutputPortDataType(port) == kFcnCallDataType ||
           b->getCompOutputPortDataType(port) == kFcnCallDataType;
}

int numDataPorts(const VNBlock* b, bool input)
{
    const int n = input ? b->getGrNumInputPorts() : b->getGrNumOutputPorts();
    int data = 0;
    for (int i = 0; i < n; ++i) {
        const vnPort* p = input ? b->getGrInputPort(i) : b->getGrOutputPort(i);
        // Ports of kind 0 are counted; null ports and ports of other kinds, such as trigger or
        // action inputs, are not.
        if (p != nullptr && p->getKind() == 0) {
            ++data;
        }
    }
    return data;
}

// One level of the source walk of GetNonGroundedSrcCompTs.
void collectSrcCompTs(VNBlock* block, int port, VNBlock* dstBlock, int dstPort,
                      std::vector<VnFcnCallUtil::SrcCompTs>& result)
{
    const VneActSrcs* sources = vneGetActSrcs(block, port);
    if (sources == nullptr) {
        return;
    }
    for (const VneActSrc& src : *sources) {
        VNBlock* s = src.getBlock();
        if (s == nullptr) {
            continue;
        }
        // A synthesized look-through block is replaced by the sources of its inputs. The original
        // destination is handed down unchanged: if D port 2 is fed through such a block by A port
        // 0 and B port 1, the entries are A 0 to D 2 and B 1 to D 2.
        if (s->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) && s->getBlockType() == kSynthesizedLookThroughType) {
            for (int i = 0; i < s->getGrNumInputPorts(); ++i) {
                collectSrcCompTs(s, i, dstBlock, dstPort, result);
            }
            continue;
        }
        VnFcnCallUtil::SampleTimeHandle rate = BlockSamplingInfo::getOutputPortRate(s, src.getPort());
        // A wrapper hides the kind of the rate inside it, so it is opened before the constant
        // test; otherwise a wrapped constant would be reported as a non-grounded source. One layer
        // is opened.
        if (rate != nullptr && rate->getKind() == vnexec::execspec::sampletime::SampleTime::WRAPPER) {
            const auto* wrapper = dynamic_cast<const vnexec::execspec::sampletime::WrapperSampleTime*>(rate.get());
            rate = wrapper == nullptr ? nullptr : wrapper->getWrapped();
        }
        if (rate != nullptr && rate->getKind() == vnexec::execspec::sampletime::SampleTime::CONSTANT) {
            continue; // a grounded source
        }
        // A source whose rate is null also arrives here and is recorded, so readers of the result
        // must be ready for a null rate.
        result.emplace_back(rate, s, src.getPort(), dstBlock, dstPort);
    }
}

} // namespace

// ---- destination classification -----------------------------------------------------------------

int VnFcnCallUtil::GetPreCompFcnCallDestinationType(const VNBlock* block)
{
    if (block == nullptr) {
        return FCN_CALL_DST_NONE;
    }
    if (isFcnCallSubsystem(block)) {
        return FCN_CALL_DST_SUBSYSTEM;
    }
    // A model block without a function-call trigger is not finished here; it falls through to the
    // port-group and input tests below.
    if (block->getBlockType() == MODELREFERENCE_BLOCK && fcncallModelRef::isFcnCallModelBlock(block)) {
        return FCN_CALL_DST_MODEL_BLOCK;
    }
    if (IsFCExpFcnCallSfcn(block)) {
        return FCN_CALL_DST_EXP_FCN_CALL_SFCN;
    }
    // The answer for port-grouped blocks is final. One with zero function-call groups returns none
    // and does not reach the input scan at the end.
    if (const PortGroupedBlock* pg = asPortGrouped(block)) {
        return pg->mNumFcnCallPortGroups > 0 ? FCN_CALL_DST_PORT_GROUPED : FCN_CALL_DST_NONE;
    }
    if (isVirtual(block) || isSubsystem(block)) {
        return FCN_CALL_DST_NONE;
    }
    return anyPreCompInputIsFcnCall(block) ? FCN_CALL_DST_OTHER : FCN_CALL_DST_NONE;
}

// The compiled counterpart of the classification above. The compiled flag decides whether the
// block is a destination at all, and the block type then merely picks the category. There is no
// model-block result here: such a block comes out as port-grouped or other.
int VnFcnCallUtil::GetCompFcnCallDestinationType(const VNBlock* block)
{
    if (block == nullptr || !block->getCompIsFcnCallDestination()) {
        return FCN_CALL_DST_NONE;
    }
    if (isSubsystem(block)) {
        return FCN_CALL_DST_SUBSYSTEM;
    }
    // The type alone is enough here, unlike before compilation, where the S-function must also
    // export function calls.
    if (isSFunction(block)) {
        return FCN_CALL_DST_EXP_FCN_CALL_SFCN;
    }
    if (asPortGrouped(block) != nullptr) {
        return FCN_CALL_DST_PORT_GROUPED;
    }
    return FCN_CALL_DST_OTHER;
}

// ---- block predicates ---------------------------------------------------------------------------

bool VnFcnCallUtil::PreCompBlockIsFcnCallSubsys(const VNBlock* block)
{
    return isFcnCallSubsystem(block);
}

bool VnFcnCallUtil::CompBlockIsFcnCallSubsys(const VNBlock* block)
{
    return block != nullptr && block->getCompIsFcnCallDestination() && isSubsystem(block);
}

bool VnFcnCallUtil::IsFCExpFcnCallSfcn(const VNBlock* block)
{
    return isSFunction(block) && GetSFcnExportsFunctionCalls(block);
}

bool VnFcnCallUtil::IsFCCalledCoreBlock(const VNBlock* block)
{
    // The null test belongs here because coreBlockIsCalled reads the block without checking it.
    return block != nullptr && coreBlockIsCalled(block);
}

bool VnFcnCallUtil::IsFCExpFcnCallBlock(const VNBlock* block)
{
    return IsFCExpFcnCallSfcn(block) || IsFCCalledCoreBlock(block);
}

// Joins the three ways of being called: as a function-call subsystem, as an S-function that
// exports function calls, or as a core block. Model blocks have no test of their own here and
// count only if the core-block rule accepts them.
bool VnFcnCallUtil::PreCompBlockIsFCCalledBlock(const VNBlock* block)
{
    return isFcnCallSubsystem(block) || IsFCExpFcnCallSfcn(block) || IsFCCalledCoreBlock(block);
}

bool VnFcnCallUtil::IsHiddenRootInportFcnCallSFcn(const VNBlock* block)
{
    // The order matters: isSFunction also rejects null, which makes the flag read after it valid.
    return isSFunction(block) && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) &&
           GetSFcnAcceptsFcnCallInputs(block);
}

bool VnFcnCallUtil::IsHiddenRootInportFcnCallBlk(const VNBlock* block)
{
    return IsHiddenRootInportFcnCallSFcn(block) || (block != nullptr && block->getBlockType() == kFcnCallGenType);
}

bool VnFcnCallUtil::IsInsertedInitBlkForVantricFunctionConnections(const VNBlock* block)
{
    if (!isSFunction(block)) {
        return false;
    }
    const char* text = block->getGrParamStoredText(0);
    // The null test must come first, because building a std::string from a null pointer is
    // undefined. Going through std::string compares the characters rather than the two addresses.
    return text != nullptr && std::string(text) == "sfun_private_function_caller";
}

bool VnFcnCallUtil::IsValidVantricFunctionSink(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    const int type = block->getBlockType();
    return type == kSinkType || type == OUTPORT_BLOCK || block->isInstrumentationBlock() || block->isLoggingBlock();
}

// ---- port predicates ----------------------------------------------------------------------------

bool VnFcnCallUtil::IsFCSubsystemTriggerPort(const VNBlock* block, int port)
{
    // The exec port may also be an action port, so the subsystem type is tested as well as the
    // index.
    return isFcnCallSubsystem(block) && port == GetExecPortIdx(block);
}

bool VnFcnCallUtil::IsFCCalledInputPort(const VNBlock* block, int port)
{
    return IsFCSubsystemTriggerPort(block, port) || IsFCExpFcnCallInputPort(block, port);
}

bool VnFcnCallUtil::IsFCExpFcnCallInputPort(const VNBlock* block, int port)
{
    return IsFCExpFcnCallSfcnInputPort(block, port) || IsFCCalledCoreBlockInputPort(block, port);
}

bool VnFcnCallUtil::IsFCExpFcnCallSfcnInputPort(const VNBlock* block, int port)
{
    return IsFCExpFcnCallSfcn(block) && preCompInputIsFcnCall(block, port);
}

// Judges the single port by its type. Unlike coreBlockIsCalled, it does not consult the
// function-call group count of a port-grouped block.
bool VnFcnCallUtil::IsFCCalledCoreBlockInputPort(const VNBlock* block, int port)
{
    return block != nullptr && !isVirtual(block) && !isSubsystem(block) && preCompInputIsFcnCall(block, port);
}

// Tests the output side for blocks that issue function calls. S-functions are excluded explicitly,
// and the port range is checked before the type is read.
bool VnFcnCallUtil::IsFCInitNonSFcnCoreBlockOutputPort(const VNBlock* block, int port)
{
    return block != nullptr && !isVirtual(block) && !isSubsystem(block) && !isSFunction(block) && port >= 0 &&
           port < block->getGrNumOutputPorts() && block->getPreCompOutputPortDataType(port) == kFcnCallDataType;
}

bool VnFcnCallUtil::IsPeriodicFcnCall(const VNBlock* block, int portGroupIdx)
{
    // An index other than -1 asks about that group of a port-grouped block, and an index with no
    // group gives false. With -1 the question is about the block itself, which can be true just
    // for a subsystem.
    if (portGroupIdx != -1) {
        const PortGroupedBlock::FcnCallPortGroup* group = groupOf(asPortGrouped(block), portGroupIdx);
        return group != nullptr && group->mIsPeriodicFcnCall;
    }
    const SubsystemBlock* ss = asSubsystem(block);
    return ss != nullptr && ss->IsPeriodicFcnCallSubsystem();
}

bool VnFcnCallUtil::IsVantricFunctionInputPort(const VNBlock* block, int port)
{
    // For a subsystem the port plays no part: the whole block either is a callable function or is
    // not. The port matters only for port-grouped blocks, through the groups it belongs to.
    if (const SubsystemBlock* ss = asSubsystem(block)) {
        return ss->GetIsVantricFunctionBlock();
    }
    const PortGroupedBlock* pg = asPortGrouped(block);
    return pg != nullptr && anyGroupServesFunction(pg, groupIdxOf(pg->mInputPortGroupIdx, port));
}

bool VnFcnCallUtil::IsVantricFunctionOutputPort(const VNBlock* block, int port)
{
    if (const SubsystemBlock* ss = asSubsystem(block)) {
        return ss->GetIsVantricFunctionBlock();
    }
    const PortGroupedBlock* pg = asPortGrouped(block);
    return pg != nullptr && anyGroupServesFunction(pg, groupIdxOf(pg->mOutputPortGroupIdx, port));
}

// ---- port-group indices -------------------------------------------------------------------------

int VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallInputPort(const VNBlock* block, int port)
{
    const PortGroupedBlock* pg = asPortGrouped(block);
    if (pg == nullptr) {
        return -1;
    }
    const std::vector<int>& groups = groupIdxOf(pg->mInputPortGroupIdx, port);
    return groups.empty() ? -1 : groups.front();
}

int VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallOutputPort(const VNBlock* block, int port)
{
    const PortGroupedBlock* pg = asPortGrouped(block);
    if (pg == nullptr) {
        return -1;
    }
    const std::vector<int>& groups = groupIdxOf(pg->mOutputPortGroupIdx, port);
    return groups.empty() ? -1 : groups.front();
}

int VnFcnCallUtil::BlockGetAnyFcnCallPortGroupIndexForInputPort(const VNBlock* block, int port)
{
    const std::vector<int>* groups = BlockGetFcnCallPortGroupIndexForInputPort(block, port);
    // The pointer is not null on either path of the callee, so it is used unchecked; the list it
    // points to may still be empty.
    return groups->empty() ? -1 : groups->front();
}

const std::vector<int>* VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForInputPort(const VNBlock* block, int port)
{
    const PortGroupedBlock* pg = asPortGrouped(block);
    // Blocks that are not port-grouped share the data-group vector, so callers can loop over the
    // result without a null test. The vector is not the caller's to delete.
    return pg == nullptr ? &PortGroupedBlock::mDataPortGroupIdxVect : &groupIdxOf(pg->mInputPortGroupIdx, port);
}

const std::vector<int>* VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForOutputPort(const VNBlock* block, int port)
{
    const PortGroupedBlock* pg = asPortGrouped(block);
    return pg == nullptr ? &PortGroupedBlock::mDataPortGroupIdxVect : &groupIdxOf(pg->mOutputPortGroupIdx, port);
}

// Finds the input port that makes the block execute. A trigger takes precedence over an action
// port, and -1 means there is none, or that the trigger is not a function call.
int GetExecPortIdx(const VNBlock* block)
{
    if (block == nullptr || block->getGrNumInputPorts() == 0) {
        return -1;
    }
    int trigger = -1;
    int action = -1;
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        const int kind = block->getGrInputPort(i)->getKind();
        if (kind == INPUT_PORT_TRIGGER) {
            trigger = i;
        } else if (kind == INPUT_PORT_ACTION) {
            action = i;
        }
    }
    // Once a trigger port exists the action port is ignored. With a trigger at 2 and an action at
    // 1, the result is 2 for a function-call trigger and -1 for another trigger type or a block
    // that is not a subsystem.
    if (trigger != -1) {
        const SubsystemBlock* ss = asSubsystem(block);
        const VNBlock* port = ss == nullptr ? nullptr : ss->getInportBlock(trigger);
        return port != nullptr && GetBlockTriggerType(port) == TRIGGER_FUNCTION_CALL ? trigger : -1;
    }
    return action;
}

int VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(const VNBlock* block, int portGroupIdx)
{
    // A model block stands for the root of its referenced model; a chain of them ends at a block of
    // another kind (or at none), so the walk is bounded by the depth of the model hierarchy.
    for (;;) {
        switch (GetPreCompFcnCallDestinationType(block)) {
        case FCN_CALL_DST_SUBSYSTEM:
            return GetExecPortIdx(block);
        case FCN_CALL_DST_MODEL_BLOCK: {
            const VNBlock* next = VnGrClasses::GetVNContext().getFcnCallModelRefCounterpart(block, rootDiagramOf(block));
            // Without a counterpart there is nothing to descend into, and a counterpart equal to
            // the block itself would repeat this step forever.
            if (next == nullptr || next == block) {
                return -1;
            }
            block = next;
            // The group index belonged to the model block and means nothing for its counterpart.
            // As a result, a counterpart that is port-grouped ends in -1.
            portGroupIdx = -1;
            continue;
        }
        case FCN_CALL_DST_PORT_GROUPED: {
            const PortGroupedBlock::FcnCallPortGroup* group =
                portGroupIdx == -1 ? nullptr : groupOf(asPortGrouped(block), portGroupIdx);
            return group == nullptr ? -1 : group->mFcnCallInputPort;
        }
        case FCN_CALL_DST_EXP_FCN_CALL_SFCN:
        case FCN_CALL_DST_OTHER: {
            // These kinds have no group to name the port, so the answer must be unique. If just
            // port 2 is called the result is 2; if ports 0 and 2 both are, it is ambiguous and the
            // result is -1.
            int found = -1;
            for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
                if (IsFCCalledInputPort(block, i)) {
                    if (found != -1) {
                        return -1;
                    }
                    found = i;
                }
            }
            return found;
        }
        default:
            return -1;
        }
    }
}

const std::vector<int>* VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(const VNBlock* block)
{
    // Without a diagram the shared empty list is returned instead of null. Otherwise the result is
    // whatever the sparse cache gives for the block.
    const DrvRootPortGroupCache* cache = drvCacheOf(block);
    return cache == nullptr ? &emptyIndices() : cache->get(block);
}

void VnFcnCallUtil::BlockSetDrvRootPortGroupIdx(const VNBlock* block, const std::vector<int>* indices)
{
    DrvRootPortGroupCache* cache = drvCacheOf(block);
    // A block outside a diagram or a null list makes this a silent no-op, and an entry stored
    // earlier stays as it was.
    if (cache != nullptr && indices != nullptr) {
        cache->set(block, *indices);
    }
}

// ---- diagram and function queries ---------------------------------------------------------------

vnCallGraph* VnFcnCallUtil::GetCallGraph(const VNBlock* block)
{
    const VNRootBD* diagram = rootDiagramOf(block);
    return diagram == nullptr ? nullptr : diagram->getCallGraph();
}

// Tells whether the block, or the given group of a port-grouped block, is a callable function, and
// optionally gives its qualified name. Pass null for the name when only the answer is needed.
bool VnFcnCallUtil::IsVantricFunctionContainedBlock(const VNBlock* block, int portGroupIdx,
                                                     vn::fcncall::QualifiedFunctionName* name)
{
    if (block == nullptr) {
        return false;
    }
    // A subsystem answers for itself, whatever group index is passed. Its name is filled in only
    // when it is a function.
    if (const SubsystemBlock* ss = asSubsystem(block)) {
        const bool isFunction = ss->GetIsVantricFunctionBlock();
        if (isFunction && name != nullptr) {
            name->fFunctionName = ss->GetVantricFunctionName();
            const VNRootBD* diagram = rootDiagramOf(block);
            const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
            // The scope path comes from the compiled function catalog. Before that exists the path
            // is left empty, so a name obtained then may not match one obtained after compilation.
            name->fScopePath = compiled == nullptr ? std::u16string()
                                                   : compiled->getCompFunctionCatalog().GetFullPathToVantricFunction(
                                                         block, name->fFunctionName, std::u16string());
        }
        return isFunction;
    }
    if (portGroupIdx == -1) {
        return false;
    }
    const PortGroupedBlock::FcnCallPortGroup* group = groupOf(asPortGrouped(block), portGroupIdx);
    if (group == nullptr) {
        return false;
    }
    // The name is written before the server flag is returned, so a filled-in name does not mean
    // the group serves a function; rely on the return value.
    if (name != nullptr) {
        *name = group->mServerFcnName;
    }
    return group->mIsServerFcnCall;
}

void VnFcnCallUtil::GetFunctionCallers(const VNRootBD* diagram, const vn::fcncall::QualifiedFunctionName& name,
                                       CallerSet& callers)
{
    // Cleared before the early returns, so a missing diagram, compiled diagram or catalog entry
    // leaves an empty set rather than earlier results.
    callers.clear();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    if (compiled == nullptr) {
        return;
    }
    const std::vector<const VNBlock*>* found =
        compiled->getCompFunctionCatalog().findCallers(name.fFunctionName, name.fScopePath);
    if (found == nullptr) {
        return;
    }
    for (const VNBlock* caller : *found) {
        // A model block can call the function from several of its port groups, and each gets its
        // own entry: groups {0, 2} give (caller, 0) and (caller, 2). If no group lists the name,
        // the block adds nothing. Other blocks are entered once, with -1.
        if (caller != nullptr && caller->getBlockType() == MODELREFERENCE_BLOCK) {
            std::vector<int> groups;
            fcncallModelRef::callerPortGroups(caller, name, groups);
            for (const int g : groups) {
                callers.emplace(caller, g);
            }
        } else {
            callers.emplace(caller, -1);
        }
    }
}

void VnFcnCallUtil::GetNonGroundedSrcCompTs(VNBlock* block, int port, std::vector<SrcCompTs>& result)
{
    // Clearing happens here and not in collectSrcCompTs, which calls itself and appends to the
    // same list. Block and port are passed twice: once as the place to search and once as the
    // destination to record.
    result.clear();
    if (block != nullptr) {
        collectSrcCompTs(block, port, block, port, result);
    }
}

bool VnFcnCallUtil::suppressArgumentControl(const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return false;
    }
    if (diagram->getModelRefTargetType() == 1 || diagram->getRapidAccelSimStatus() == 5) {
        return true;
    }
    const VNCompBD* compiled = diagram->getCompBD();
    // A bit test, not a comparison: mode fields 2 and 3 both give true, 1 gives false. Without a
    // compiled diagram the answer is false.
    return compiled != nullptr && (compiled->getModeField() & 0x2) != 0;
}

// ---- port iterator ------------------------------------------------------------------------------

static_assert(sizeof(VnFcnCallUtil::PortIterator::ForwardHandler) <= 32 &&
              sizeof(VnFcnCallUtil::PortIterator::ReverseHandler) <= 32 &&
              sizeof(VnFcnCallUtil::PortIterator::PortSetVectHandler) <= 32 &&
              sizeof(VnFcnCallUtil::PortIterator::NonFcnCallInputPortChecker) <= 32 &&
              sizeof(VnFcnCallUtil::PortIterator::NonFcnCallOutputPortChecker) <= 32,
              "a strategy object fits its slot");

bool VnFcnCallUtil::PortIterator::NonFcnCallInputPortChecker::isRelevant(const DirectionHandler& direction,
                                                                         const PortSetHandler& ports) const
{
    // Asks the port set for the actual port number at the current position, so the check works for
    // forward and reverse walks alike.
    return !portIsFcnCall(mBlock, true, ports.get(direction));
}

bool VnFcnCallUtil::PortIterator::NonFcnCallOutputPortChecker::isRelevant(const DirectionHandler& direction,
                                                                          const PortSetHandler& ports) const
{
    return !portIsFcnCall(mBlock, false, ports.get(direction));
}

// Assembles the iterator from three strategies built in place in its slots: a port set, a
// relevance checker and a direction. The port count must be known before the direction is built,
// and all three must exist before the first skip.
VnFcnCallUtil::PortIterator::PortIterator(const VNBlock* block, int portGroupIdx, bool inputs, bool forward,
                                          bool skipFcnCallPorts)
{
    int count = 0;
    // A port-grouped block walks the port list of one group, and skipFcnCallPorts has no effect.
    // For other blocks portGroupIdx is ignored.
    if (const PortGroupedBlock* pg = asPortGrouped(block)) {
        const PortGroupedBlock::DataPortGroup* group = &pg->mDataPortGroup;
        if (portGroupIdx != -1) {
            const PortGroupedBlock::FcnCallPortGroup* fcnGroup = groupOf(pg, portGroupIdx);
            group = fcnGroup;
        }
        // Stands in for the list of a group that does not exist, giving a walk of zero ports. It
        // is static because the handler is given its address and is used after the constructor
        // ends.
        static const std::vector<int> none;
        const std::vector<int>* ports =
            group == nullptr ? &none : (inputs ? &group->mDataInputPorts : &group->mDataOutputPorts);
        mPorts = new (mPortsSlot) PortSetVectHandler(ports);
        mChecker = new (mCheckerSlot) DefaultRelevanceChecker();
        count = static_cast<int>(ports->size());
    } else {
        mDefaultPorts = new (mPortsSlot) PortSetDefaultHandler();
        mPorts = mDefaultPorts;
        // The count stays 0 for a null block, but a checker is still built because the destructor
        // calls one unconditionally.
        if (block == nullptr) {
            mChecker = new (mCheckerSlot) DefaultRelevanceChecker();
        } else if (skipFcnCallPorts) {
            count = numDataPorts(block, inputs);
            mChecker = inputs ? static_cast<RelevanceChecker*>(new (mCheckerSlot) NonFcnCallInputPortChecker(block))
                              : static_cast<RelevanceChecker*>(new (mCheckerSlot) NonFcnCallOutputPortChecker(block));
        } else {
            count = inputs ? block->getGrNumInputPorts() : block->getGrNumOutputPorts();
            mChecker = inputs ? static_cast<RelevanceChecker*>(new (mCheckerSlot) InputPortChecker())
                              : static_cast<RelevanceChecker*>(new (mCheckerSlot) OutputPortChecker());
        }
    }
    if (forward) {
        // The same object is kept under two pointers: mForward lets advance() take a direct call,
        // while mDirection serves the general interface. It is destroyed once, through mDirection.
        mForward = new (mDirectionSlot) ForwardHandler(count);
        mDirection = mForward;
    } else {
        mDirection = new (mDirectionSlot) ReverseHandler(count);
    }
    // The first position may already be irrelevant, so it is skipped here; otherwise the caller
    // would see one unwanted port before the first increment.
    skipIrrelevant();
}

VnFcnCallUtil::PortIterator::~PortIterator()
{
    // The strategies live in the iterator's own slots through placement new, so their destructors
    // are called explicitly and nothing is deleted.
    mChecker->~RelevanceChecker();
    mPorts->~PortSetHandler();
    mDirection->~DirectionHandler();
}

VnFcnCallUtil::PortIterator& VnFcnCallUtil::PortIterator::operator++()
{
    advance();
    skipIrrelevant();
    return *this;
}

void VnFcnCallUtil::PortIterator::advance()
{
    if (mForward != nullptr) {
        // The qualified name turns off virtual dispatch, so the common forward step is a direct
        // call.
        mForward->ForwardHandler::advance();
    } else {
        mDirection->advance();
    }
}

void VnFcnCallUtil::PortIterator::skipIrrelevant()
{
    // The end test must come first: the checker reads the port at the current position, and past
    // the end there is none.
    while (!isDone() && !mChecker->isRelevant(*mDirection, *mPorts)) {
        advance();
    }
}

VN_FILE_STATICS();
