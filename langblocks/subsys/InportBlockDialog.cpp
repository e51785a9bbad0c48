// The Inport's parameter check and dialog callback.

#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/PortBlockSharedBodies.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

namespace {

using P = InportBlockPrmDescs;
// The simulation-status setting under which the evaluated data type is kept.
constexpr int SIM_STATUS_KEEP_DATA_TYPE = 1;

using portblocks::PortNumberChangeRecord;

// Asks the graph for a block at each registered entry's index and stops at the first hit. A null
// graph gives false, so step 4 can pass getGraph() on without testing it.
bool graphHasRegisteredControlPort(const vnGraph* graph)
{
    if (graph == nullptr) {
        return false;
    }
    for (const ControlPortMgr::RegistryEntry* entry : ControlPortMgr::Registry) {
        if (graph->getControlPortBlock(static_cast<int>(entry->fIndex)) != nullptr) {
            return true;
        }
    }
    return false;
}

// A block without a context counts as not excluded, so it can still be a root port.
bool rootPortOf(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    const bool excluded = context != nullptr && context->isBlockExcluded(block);
    return VnGrClasses::GetVNContext().isRootLevelPortBlock(block) && !excluded;
}

// Copies parameter values by position, from first up to the source's count. Nothing is matched by
// name, so both blocks must lay out their parameters in the same order.
void copyDialogValuesFrom(VNBlock* destination, const VNBlock& source, int first)
{
    using BlockUtilities::DialogInfoUtilities;
    const int n = DialogInfoUtilities::gdi_num_dialog_params(source.getDialogInfo());
    for (int i = first; i < n; ++i) {
        destination->setGrParamValue(i, source.getGrParamUValue(i, false));
    }
}

// A block can sit in a graph that belongs to no diagram; step 12 then copies the parameters but
// skips the evaluation.
bool inDiagram(const VNBlock* block)
{
    const vnGraph* graph = block->getGraph();
    return graph != nullptr && graph->getBlockDiagram() != nullptr;
}

} // namespace

void InportBlock::DialogCallback(int position)
{
    InportBlockPrmDescs::getInstance()->DialogCallback(this, position);
}

// The order of the steps matters because later ones use what earlier ones settle: the latch type
// worked out in step 6 is stored in step 11, and the old port number of step 7 is needed by steps
// 8 and 9. A diagnostic raised on the way leaves through ThrowException, so the commit in step 13
// is not reached.
void InportBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // 1-3: the dialog cache.
    resetDialogCache();
    // Without a block context the call below returns null and writes nothing, so this -1 is then
    // the value that can reach mDataType.
    int dataType = -1;
    if (vnsvDiagnosticImpl* diagnostic =
            GetInportBlkDlgPrmSetting(this, &mDlgDims, &mSymbolicDims, &mDimsMode, &dataType, &mUnit, &mComplexity,
                                      &mFrameData, &mDialogAttribs)) {
        ThrowException(diagnostic);
    }
    if (QuerySimStatusSetting(SIM_STATUS_KEEP_DATA_TYPE, true)) {
        mDataType = dataType;
    }

    // 4: a root function-call inport does not go with a root control port.
    vnGraph* graph = getGraph();
    if (IsRootInportFcnCall(this) && graphHasRegisteredControlPort(graph)) {
        ThrowException(CreateDiagnostic(
            Vantric::FcnCall::RootInportFcnCallNotAllowedWithRootControlPort(getFullPath(false)), ""));
    }

    // 5: a root inport carries messages only across model boundaries when the feature allows it.
    if (rootPortOf(this) && VNFEAT_MessageModelRefSupport->value() == 0) {
        setGrOutputPortMessageMode(0, 1);
    }

    // 6: latching.
    vnInportLatchType effective = VN_INPORT_NO_LATCH;
    // With no trigger port both latch parameters are forced off and effective stays
    // VN_INPORT_NO_LATCH. Otherwise the kind of trigger decides which of the two parameters
    // counts.
    if (graph == nullptr || graph->getControlPortBlock(CONTROLPORT_TRIGGER) == nullptr) {
        setGrBooleanPrmValue(P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL, false);
        setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, false);
    } else {
        effective = GetInportLatchInputParam(this);
    }

    // 7: the port number.
    const int oldNumber = getPortNumber();
    // oldNumber has to be read before this call, because getPortNumber() gives the new number
    // afterwards. If the dialog moves the port from 2 to 3, the record below is built with 2 and
    // 3.
    portblocks::applyDialogPortNumber(this, graph, oldNumber, getBlockType() != INPORTSHADOW_BLOCK);

    // 8: the change record, released on every way out of the check.
    PortNumberChangeRecord record(this, oldNumber, getPortNumber());

    // 9: a For Each subsystem shows its port blocks' names.
    portblocks::refreshForEachOwner(this, graph, oldNumber);

    // 10, 11: the execution-context bar and the stored latch type.
    if (QuerySimStatusSetting(SIM_STATUS_KEEP_DATA_TYPE, true)) {
        setExecContextBar(false);
    }
    // Comparing first keeps an unchanged latch type from invalidating the parent subsystem at each
    // check.
    if (getLatchInput() != effective) {
        setLatchInput(effective);
        BlockInvalidateParentSubsystem(this, VN_INVALIDATE_ALWAYS);
    }

    // 12: master and shadows keep the same parameters.
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    if (getBlockType() == INPORT_BLOCK) {
        // A null element both starts the walk and marks its end; the current element is passed
        // back to find the next.
        for (void* e = utGetNextSetElement(getShadowInports(), nullptr); e != nullptr;
             e = utGetNextSetElement(getShadowInports(), e)) {
            auto* shadow = static_cast<InportBlock*>(e);
            CloneInportBlockParameters(shadow, this);
            // A shadow that is already being evaluated, or is in no diagram, gets the copied
            // values without a nested evaluation. The first test, with its twin in the master
            // branch, keeps master and shadow from evaluating each other in circles.
            if (!shadow->getBeingEvaluated() && inDiagram(shadow)) {
                if (vnsvDiagnosticImpl* diagnostic = engine.evalBlockParams(shadow, true)) {
                    shadow->ThrowException(diagnostic);
                }
            }
            engine.refreshBlock(shadow);
        }
    } else if (InportBlock* master = getMasterInport()) {
        // The numbered-port parameters (Port among them) stay the master's own: a shadow's Port text
        // must not renumber its master.
        copyDialogValuesFrom(master, *this, NumberedPortBlockPrmDescs::NUM_NUMBERED_PORT_PRMS);
        if (!master->getBeingEvaluated() && inDiagram(master)) {
            if (vnsvDiagnosticImpl* diagnostic = engine.evalBlockParams(master, true)) {
                master->ThrowException(diagnostic);
            }
        }
    } else {
        // Reached when the block is not of type INPORT_BLOCK and has no master to copy to.
        ThrowException(CreateDiagnostic(Vantric::blocks::InportMissingMasterInport(getFullPath(false)), ""));
    }

    // 13.
    record.commit();
}

std::string InportBlock::getBusObjectNameFromDialog() const
{
    // Works from the stored text, not through the parameter descriptor; a parameter without text
    // yields an empty name.
    const char* text = getGrParamStoredText(P::OUT_DATA_TYPE_STR);
    return text == nullptr ? std::string() : VnGrClasses::GetVNContext().getBusObjectNameFromDataType(text);
}

const char* InportBlock::getDialogController() const
{
    // The && binds tighter than the ?:, so the name is returned only when the feature is on and
    // the Inport is composite.
    return vn::sysarch::compositePortsFeatIsOn() && getIsComposite() ? "Vantric.UIFSource" : nullptr;
}

VN_FILE_STATICS();
