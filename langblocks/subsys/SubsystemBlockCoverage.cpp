// The subsystem block's model-coverage objectives, its part in the structural checksum, and the
// compiled questions the engine asks about output/update combination, algebraic loops, rates and
// initial conditions.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/common/VNLangBlocksUtil.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"

namespace {

const char16_t kOrphanTag[] = u"__orphan__";

// The compiled control-signal width of a control-port block (0 for none).
int ctrlWidth(const VNBlock* block)
{
    const auto* port = dynamic_cast<const ControlPortBlock*>(block);
    return port == nullptr ? 0 : port->getSubsysCtrlInputWidth();
}

VNBlock* slot(const vnGraph* graph, int index)
{
    return graph == nullptr ? nullptr : graph->getControlPortBlock(index);
}

VNCompBD* compiledOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    VNRootBD* diagram =
        context != nullptr ? context->getBlockDiagram(block) : VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? nullptr : diagram->getCompBD();
}

// An atomic unit that is neither conditionally executed nor a For Each (implicit-iterator) subsystem.
bool isPlainAtomic(const SubsystemBlock* s)
{
    return s->determineIsAtomicUnit() && !IsCondExecSystem(s->get_subsystem_graph()) &&
           !VNImplicitIterSSUtil::IsImplicitIterSS(s);
}

// The condition record's combined-condition lists for an enable and a trigger port together.
void fillCombinedCondition(VnModelCoverage::ConditionRecord& c, int nE, int nT)
{
    c.count = nE + nT;
    c.conditionTexts.emplace_back(nE > 1 ? "MSG_VN_SUBSYS_ENBLV_COND" : "MSG_VN_SUBSYS_ENBL_COND");
    c.conditionTexts.emplace_back(nT > 1 ? "MSG_VN_SUBSYS_TRIGV_COND" : "MSG_VN_SUBSYS_TRIG_COND");
    c.conditionWidths.push_back(nE);
    c.conditionWidths.push_back(nT);
}

} // namespace

// ---- coverage ------------------------------------------------------------------------------------

void SubsystemBlock::DefineCoverage()
{
    const VNCompBD* compiled = compiledOf(this);
    sDefineCoverage(this, compiled == nullptr ? nullptr : compiled->getCovRootBlock());
}

void SubsystemBlock::sDefineCoverage(SubsystemBlock* s, const VNBlock* root)
{
    if (s == nullptr || VNCompBlockPlatformInfo::getCompCoverageId(s) == 0 ||
        !VNCompBlockPlatformInfo::getCompIsModelCovReady(s)) {
        return;
    }
    const vnGraph* graph = s->get_subsystem_graph();
    VNBlock* E = slot(graph, GRAPH_SLOT_ENABLE);
    VNBlock* T = slot(graph, GRAPH_SLOT_TRIGGER);
    VNBlock* R = slot(graph, GRAPH_SLOT_RESET);
    const bool hasControl = E != nullptr || T != nullptr || R != nullptr;
    if (s == root && !hasControl) {
        return;
    }
    VnCovMethod method = VNCompBlockPlatformInfo::getCompCovMethod(s);
    VnModelCoverage* M = method == nullptr ? nullptr : method(s);
    if (M == nullptr) {
        return;
    }
    const double handle = s->getHandle();
    if (isPlainAtomic(s)) {
        M->declareBlock(handle);
    }
    if (!hasControl) {
        return;
    }
    const int nE = ctrlWidth(E);
    const int nT = ctrlWidth(T);
    const int nR = ctrlWidth(R);
    M->declareBlock(handle);
    VnModelCoverage::DecisionRecord& D = M->getDecisionRecord(handle);
    D.kind = 2;

    VnModelCoverage::ConditionRecord* C = nullptr;
    int k = 0;
    if (nR >= 1) {
        D.text = "MSG_VN_SUBSYS_RESETS";
        return;
    }
    if (T != nullptr && GetBlockTriggerType(T) == TRIGGER_FUNCTION_CALL) {
        D.text = "MSG_VN_SUBSYS_FCALL";
        D.kind = 1;
        D.secondText = "MSG_OUT_CALL";
        return;
    }
    if (nE == 1) {
        if (nT == 0) {
            D.text = "MSG_VN_SUBSYS_ENBLS";
            return;
        }
        D.text = nT == 1 ? "MSG_VN_SUBSYS_ENBLS_TRIGS" : "MSG_VN_SUBSYS_ENBLS_TRIGV";
        C = &M->getConditionRecord(handle);
        fillCombinedCondition(*C, nE, nT);
        k = nT == 1 ? 1 : 0;
    } else if (nE == 0) {
        if (nT == 1) {
            D.text = "MSG_VN_SUBSYS_TRIGS";
            return;
        }
        D.text = "MSG_VN_SUBSYS_TRIGV";
        if (nT < 2) {
            return;
        }
        C = &M->getConditionRecord(handle);
        C->count = nT;
        C->text = "MSG_VN_SUBSYS_TRIGV_COND";
        k = 3;
    } else if (nT == 0) {
        D.text = "MSG_VN_SUBSYS_ENBLV";
        if (nE < 2) {
            return;
        }
        C = &M->getConditionRecord(handle);
        C->count = nE;
        C->text = "MSG_VN_SUBSYS_ENBL_COND";
        k = 3;
    } else {
        D.text = nT == 1 ? "MSG_VN_SUBSYS_ENBLV_TRIGS" : "MSG_VN_SUBSYS_ENBLV_TRIGV";
        C = &M->getConditionRecord(handle);
        fillCombinedCondition(*C, nE, nT);
        k = 0; // nE is not 1 here
    }
    if (nE + nT > 1) {
        C->combined = 1;
        C->decisionText = D.text;
        C->kind = k;
    }
}

// ---- checksum ------------------------------------------------------------------------------------

void SubsystemBlock::AddToStructuralChecksum(vnChecksumInfoRec* info)
{
    const VNCompBD* compiled = compiledOf(this);
    const VNRootBD* root = compiled == nullptr ? nullptr : compiled->getRootBD();
    const bool reuseRule = root != nullptr && (root->getBuildOptionWord() & 0x1) != 0;
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        for (VneActDstsConstIterator it = vneGetActDstsIter(this, o); it; ++it) {
            const VNBlock* dst = it->getBlock();
            if (dst == nullptr || !IS_ROOT_OUTPORT_BLOCK(dst, 0)) {
                continue;
            }
            const auto* outport = dynamic_cast<const OutportBlock*>(dst);
            const bool mustStayVirtual = outport != nullptr && outport->getCompEnsureOutportIsVirtual();
            const bool multiRate = reuseRule && VnGrClasses::GetVNContext().getCompiledRateListSize(
                                                    compiled->getCompRateRecord(), this, -1) >= 2;
            if (!mustStayVirtual && !multiRate) {
                continue;
            }
            vnsvDiagnosticImpl* answer = vnChecksumInfoRec::addReuseBlocker(info, getGraph(), this, 29);
            if (answer != nullptr) {
                ThrowException(answer);
            }
            return;
        }
    }
}

bool SubsystemBlock::AddSubsystemParamToCheckSum(int index) const
{
    const int code = getUserXCGSystemCodeOpt();
    const bool function = code == 2 || code == 3;
    switch (index) {
    case PRM_XCG_FILE_NAME:
        return getXCGFileNameOpts() == 3;
    case PRM_XCG_FCN_NAME_OPTS:
        return function;
    case PRM_XCG_FCN_NAME:
        return function && getXCGFcnNameOpts() == 2;
    default:
        return true;
    }
}

// ---- compiled queries ------------------------------------------------------------------------------

bool SubsystemBlock::OutputUpdateCombined() const
{
    const bdCompInfo* info = GetSubsystemCompInfo();
    return info != nullptr && (info->getFlagByte() & 0xC0) == 0x40;
}

bool SubsystemBlock::RequiresCombinedOutputUpdate() const
{
    const vnGraph* graph = get_subsystem_graph();
    int kind = 0;
    bool iteratorCase = false;
    if (graph != nullptr && IsCondExecSystem(graph)) {
        kind = GetCondExecSystemType(graph);
    } else if (VNImplicitIterSSUtil::IsImplicitIterSS(this)) {
        iteratorCase = true;
    } else {
        kind = determineIsAtomicUnit() ? SUBSYSTEM_ATOMIC : SUBSYSTEM_VIRTUAL;
    }
    if (kind == SUBSYSTEM_ITERATOR) {
        iteratorCase = true;
    }
    if (iteratorCase) {
        if (VNImplicitIterSSUtil::IsForEachSS(this)) {
            return !VNImplicitIterSSUtil::SeparateOutputAndUpdate(this);
        }
        const VNBlock* iterator = slot(graph, GRAPH_SLOT_ITERATOR);
        const int type = iterator == nullptr ? UNKNOWN_BLOCK : iterator->getBlockType();
        return type == FORITERATOR_BLOCK || type == WHILEITERATOR_BLOCK;
    }
    switch (kind) {
    case SUBSYSTEM_TRIGGERED:
    case SUBSYSTEM_ENABLED_TRIGGERED:
        return !getMinAlgLoopOccurrences();
    case SUBSYSTEM_FUNCTION_CALL:
        return true;
    default:
        return false;
    }
}

bool SubsystemBlock::getMinAlgLoopOccurrences() const
{
    const vnGraph* graph = get_subsystem_graph();
    const VNBlock* E = slot(graph, GRAPH_SLOT_ENABLE);
    if (E != nullptr && E->getIsInHardwareEnvironment()) {
        return false;
    }
    if (slot(graph, GRAPH_SLOT_RESET) != nullptr) {
        return false;
    }
    if (VNImplicitIterSSUtil::IsHiddenCoreSS(this)) {
        const VNBlock* forEach = VNImplicitIterSSUtil::GetClosestForEachSS(this);
        return forEach != nullptr && forEach->getGrParamIntValue(PRM_MIN_ALG_LOOP_OCCURRENCES) == 1;
    }
    return getGrParamIntValue(PRM_MIN_ALG_LOOP_OCCURRENCES) == 1;
}

vnsvDiagnosticImpl* SubsystemBlock::setMinAlgLoopOccurrences(int value)
{
    setGrBooleanParamValue(PRM_MIN_ALG_LOOP_OCCURRENCES, value != 0);
    if (SubsystemContext* context = getDefaultSubsystemContext()) {
        context->notifySettings(this, value == 1 ? 1 : 0, false);
    }
    return nullptr;
}

bool SubsystemBlock::TreatIterSSAsAtomicSS() const
{
    return VNImplicitIterSSUtil::IsForEachSS(this);
}

// Callers ask these only of triggered subsystems; without a trigger port they answer 0 and false
// instead of reading through a missing block.
int SubsystemBlock::getTriggerPortWidth() const
{
    return ctrlWidth(getTriggerPortBlock());
}

bool SubsystemBlock::IsPeriodicFCSS() const
{
    const auto* trigger = dynamic_cast<const TriggerPortBlock*>(getTriggerPortBlock());
    return trigger != nullptr && trigger->getIsPeriodicFcnCall();
}

bool SubsystemBlock::IsAtomicSSWithPeriodicRate(const VNBlock* block)
{
    const auto* s = dynamic_cast<const SubsystemBlock*>(block);
    if (s == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK || s->GetContainsEventListenerBlock()) {
        return false;
    }
    return isPlainAtomic(s) && VNCompBlockPlatformInfo::getCompRateKind(s) == 4;
}

bool SubsystemBlock::IsExpandedForCodeVariants() const
{
    return getGrSynthesizedBlockReason() != 0 && VNLangBlocksUtil::getGrSyntBlockReason(this) == 5;
}

vnsvDiagnosticImpl* SubsystemBlock::MapICParamToPort()
{
    if (testBlockFlag(BLK_FLAG_VIRTUAL)) {
        return nullptr;
    }
    const vnGraph* graph = get_subsystem_graph();
    if (graph == nullptr) {
        return nullptr;
    }
    const GraphPortMap& ports = graph->getPortMap();
    for (int i = 0; i < ports.nOutports(); ++i) {
        const auto* outport = dynamic_cast<const OutportBlock*>(ports.outport(i));
        if (outport == nullptr || outport->getInitialOutputParam() == nullptr ||
            !OutportICParamCanBeSetBySigObj(outport)) {
            continue;
        }
        // A concatenated output of a For Each subsystem is fed through its hidden assignment block.
        const VNBlock* target = outport;
        if (VNImplicitIterSSUtil::IsImplicitIterSS(this) && VNImplicitIterSSUtil::ConcatenateOutput(this, i)) {
            target = VNImplicitIterSSUtil::GetImplicitAssignmentBlk(this, i);
        }
        const VneActSrcs* sources = vneGetActSrcs(target, 0);
        if (sources == nullptr) {
            continue;
        }
        for (const VneActSrc& src : *sources) {
            VNCompBlockPlatformInfo::setCompOutputPortInitialOutputParam(src.getBlock(), src.getPort(),
                                                                         outport->getInitialOutputParam());
        }
    }
    return nullptr;
}

bdCompInfo** SubsystemBlock::setCompInfo(bdCompInfo* info)
{
    mCompInfo = info;
    VNCompBD* compiled = compiledOf(this);
    if (compiled == nullptr) {
        return nullptr;
    }
    bdCompInfo** slotOfBlock = compiled->getCompInfoSlot(this);
    if (slotOfBlock == nullptr) {
        slotOfBlock = compiled->newCompInfoSlot(this);
    }
    *slotOfBlock = info;
    return slotOfBlock;
}

// ---- opaque ------------------------------------------------------------------------------------------

namespace {
bool hasOrphanTag(const VNBlock* block)
{
    return block->getGrMask() != nullptr && VNRootBlockPlatformInfo::getTag(block) == kOrphanTag;
}
} // namespace

vnsvDiagnosticImpl* SubsystemBlock::setOpaque(bool opaque)
{
    if (hasOrphanTag(this)) {
        VNRootBlockPlatformInfo::setTag(this, u"");
    }
    setGrBooleanParamValue(PRM_OPAQUE, opaque);
    return nullptr;
}

bool SubsystemBlock::getOpaque() const
{
    return hasOrphanTag(this) || getGrParamIntValue(PRM_OPAQUE) == 1;
}

bool SubsystemBlock::takeOrphanTagAsOpaque()
{
    if (!hasOrphanTag(this)) {
        return false;
    }
    setOpaque(true);
    return true;
}

VN_FILE_STATICS();
