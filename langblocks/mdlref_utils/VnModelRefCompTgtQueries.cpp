// The questions of the model-block query interface that the block's compile target answers. The
// engine asks them only while the block has a target; a block without one is an internal error.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <ostream>
#include <string>

namespace mdlref {

namespace {

// The return type is deduced, so the reference carries whatever constness getCompTgtFromBlock
// gives for the pointer passed; one helper can therefore serve both the const queries and the
// calls that change the target. The operation text is used only when the target is missing.
template <class Block>
auto& targetOf(Block* block, const char* operation)
{
    auto* target = getCompTgtFromBlock(block);
    // The null test has to come before the dereference below, and the throw is what keeps a null
    // target from reaching it. With operation "GetModelRefFixedStepSize" the message reads
    // "mdlref::GetModelRefFixedStepSize: the model block has no compile target", so each caller
    // passes its own name.
    if (target == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            std::string("mdlref::") + operation + ": the model block has no compile target")));
    }
    return *target;
}

// Any non-zero status counts as a run. A block that has no diagram counts as outside one, so the
// flag queries below then go on to the compile target.
bool inRapidAccelRun(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram != nullptr && diagram->getRapidAccelSimStatus() != 0;
}

// Port directions of the compile target's port questions.
constexpr int INPUT = 0;
// These values run opposite to the direction argument of mapModelBlockPort in VnModelRefUtils.cpp,
// where 1 goes with input ports and 0 with output ports. The two sets must not be mixed.
constexpr int OUTPUT = 1;

} // namespace

// Like the other plain forwarders here, it hands back the target's value unchanged. The int is not
// turned into an enum on the way, so its meaning is set by the target alone.
int GetModelRefSampleTimeInheritanceRule(const VNBlock* block)
{
    return targetOf(block, "GetModelRefSampleTimeInheritanceRule").getSampleTimeInheritanceRule();
}

int GetModelRefAutoSolverStatusFlags(const VNBlock* block)
{
    return targetOf(block, "GetModelRefAutoSolverStatusFlags").getAutoSolverStatusFlags();
}

bool GetModelRefConcurrentTaskSupport(const VNBlock* block)
{
    return targetOf(block, "GetModelRefConcurrentTaskSupport").getConcurrentTaskSupport();
}

double GetModelRefFixedStepSize(const VNBlock* block)
{
    return targetOf(block, "GetModelRefFixedStepSize").getFixedStepSize();
}

// The port index goes to the target as given; no range check is made on this side.
bool GetModelRefPreCompOutputPortBlkIOUpdatedInAnotherExecContext(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefPreCompOutputPortBlkIOUpdatedInAnotherExecContext")
        .getPreCompOutputPortBlkIOUpdatedInAnotherExecContext(port);
}

bool ModelRefOutputPortIsFedByBlockWithModesNoZCs(const VNBlock* block, int port)
{
    return targetOf(block, "ModelRefOutputPortIsFedByBlockWithModesNoZCs").getOutputPortIsFedByBlockWithModesNoZCs(port);
}

bool ModelRefCheckDerivCacheResetFlag(const VNBlock* block)
{
    return targetOf(block, "ModelRefCheckDerivCacheResetFlag").checkDerivCacheResetFlag();
}

bool ModelRefCheckZCCacheResetFlag(const VNBlock* block)
{
    return targetOf(block, "ModelRefCheckZCCacheResetFlag").checkZCCacheResetFlag();
}

bool ModelRefCheckNonContDerivSigs(const VNBlock* block, int port)
{
    return targetOf(block, "ModelRefCheckNonContDerivSigs").checkNonContDerivSigs(port);
}

// The text goes to the caller's stream. If the target is missing, the throw comes before
// writeNonContSigSizeInBytes is called, so nothing has been written by then.
void ModelRefWriteNonContSigSizeInBytes(const VNBlock* block, int port, std::ostream& out)
{
    targetOf(block, "ModelRefWriteNonContSigSizeInBytes").writeNonContSigSizeInBytes(port, out);
}

void ModelRefSetInputsOutputs(VNBlock* block, vnSimBlock_tag* simBlock)
{
    targetOf(block, "ModelRefSetInputsOutputs").setInputsOutputs(simBlock);
}

bool ModelRefBlockInportIsVirtualBus(const VNBlock* block, int port)
{
    return targetOf(block, "ModelRefBlockInportIsVirtualBus").isInportVirtualBus(port);
}

bool ModelRefBlockOutportIsVirtualBus(const VNBlock* block, int port)
{
    return targetOf(block, "ModelRefBlockOutportIsVirtualBus").isOutportVirtualBus(port);
}

bool GetMdlRefInputPortIsNotDerivPort(const VNBlock* block, int port)
{
    return targetOf(block, "GetMdlRefInputPortIsNotDerivPort").getInputPortIsNotDerivPort(port);
}

// The input and output forms share one target method and differ only in the direction constant, so
// a change to one of the pair usually belongs in the other too.
int GetModelRefInputPortStorageClass(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefInputPortStorageClass").getXCGStorageClassForPort(port, INPUT);
}

int GetModelRefOutputPortStorageClass(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefOutputPortStorageClass").getXCGStorageClassForPort(port, OUTPUT);
}

std::string GetModelRefInputPortTypeQualifier(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefInputPortTypeQualifier").getXCGStorageTypeQualifierForPort(port, INPUT);
}

std::string GetModelRefOutputPortTypeQualifier(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefOutputPortTypeQualifier").getXCGStorageTypeQualifierForPort(port, OUTPUT);
}

std::u16string GetModelRefInputPortCompiledSignalLabel(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefInputPortCompiledSignalLabel").getCompiledSignalLabel(port, INPUT);
}

std::u16string GetModelRefOutputPortCompiledSignalLabel(const VNBlock* block, int port)
{
    return targetOf(block, "GetModelRefOutputPortCompiledSignalLabel").getCompiledSignalLabel(port, OUTPUT);
}

bool MdlRefMassMatrixMethodExists(const VNBlock* block)
{
    return targetOf(block, "MdlRefMassMatrixMethodExists").getMassMatrixMethodExists();
}

// Failure can reach the caller in two ways: a missing target throws, while whatever diagnostic the
// target itself produces comes back as the return value. Callers have to allow for both.
vnsvDiagnosticImpl* AddInlinedVarsFromRefModel(const VNBlock* block, VnGlobalWS* workspace, VnVarList& list)
{
    return targetOf(block, "AddInlinedVarsFromRefModel").addInlinedVarsFromRefModel(workspace, list);
}

const dxArray_tag* GetModelRefSimStructDlgParam(const VNBlock* block, int index)
{
    return targetOf(block, "GetModelRefSimStructDlgParam").getSimStructDlgParam(index);
}

int GetModelRefSimStructNumDlgParams(const VNBlock* block)
{
    return targetOf(block, "GetModelRefSimStructNumDlgParams").getSimStructNumDlgParams();
}

vnsvDiagnosticImpl* LoadModelRefSimStructDlgParams(VNBlock* block)
{
    return targetOf(block, "LoadModelRefSimStructDlgParams").loadSimStructDlgParams();
}

// The target takes the data pointer first and the parameter index second, the same order as here.
vnsvDiagnosticImpl* RelinkModelRefSimStructDlgParam(VNBlock* block, const void* data, int index)
{
    return targetOf(block, "RelinkModelRefSimStructDlgParam").relinkSimStructDlgParam(data, index);
}

// Unlike its neighbours this one does not go through targetOf: a block without a compile target
// simply has no signal logging, so the answer is false and nothing is thrown. It can therefore be
// asked before a target exists.
bool getHasSignalLogging(const VNBlock* block)
{
    const vnMdlRefCompTgt* target = getCompTgtFromBlock(block);
    return target != nullptr && target->getHasSignalLogging();
}

void* GetModelRefHiddenSFcnUserData(const VNBlock* block)
{
    return targetOf(block, "GetModelRefHiddenSFcnUserData").getHiddenSFcnUserData();
}

bool GetModelRefHasParallelForEachSubsystem(const VNBlock* block)
{
    return targetOf(block, "GetModelRefHasParallelForEachSubsystem").getHasParallelForEachSubsystem();
}

// Takes a non-const block because it changes state held in the target, which
// GetModelRefHasParallelForEachSubsystem reads back.
void SetModelRefHasParallelForEachSubsystem(VNBlock* block, bool value)
{
    targetOf(block, "SetModelRefHasParallelForEachSubsystem").setHasParallelForEachSubsystem(value);
}

// The order of the two tests matters. In a rapid accelerator run the answer is false without
// looking at the target, so a block with no target gets false there, while outside such a run the
// same block raises the internal error. The two queries after this one follow the same pattern.
bool IsModelRefOptimizedInitCode(const VNBlock* block)
{
    return !inRapidAccelRun(block) && targetOf(block, "IsModelRefOptimizedInitCode").getOptimizeInitCodeFlag();
}

bool IsModelRefRemoveDisableFunc(const VNBlock* block)
{
    return !inRapidAccelRun(block) && targetOf(block, "IsModelRefRemoveDisableFunc").getRemoveDisableFuncFlag();
}

bool IsModelRefRemoveResetFunc(const VNBlock* block)
{
    return !inRapidAccelRun(block) && targetOf(block, "IsModelRefRemoveResetFunc").getRemoveResetFuncFlag();
}

vnMdlRefCompPrmIntf* GetModelRefParamInterface(const VNBlock* block)
{
    return targetOf(block, "GetModelRefParamInterface").getPrmIntf();
}

} // namespace mdlref

VN_FILE_STATICS();
