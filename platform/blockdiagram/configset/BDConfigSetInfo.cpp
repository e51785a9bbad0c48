#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"

#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"

ConfigSetDebugComponent& BDConfigSetInfo::getDebugComponent(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<ConfigSetDebugComponent>(VNRootBD::SLOT_CONFIGSET_DEBUG);
}

bool BDConfigSetInfo::getDebugComponentSimplifiedInitMode(const VNRootBD* diagram)
{
    return diagram != nullptr && getDebugComponent(*diagram).simplifiedInitMode;
}

ConfigSetSolverComponent& BDConfigSetInfo::getSolverComponent(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<ConfigSetSolverComponent>(VNRootBD::SLOT_CONFIGSET_SOLVER);
}

bool BDConfigSetInfo::getConcurrentTasks(const VNRootBD* diagram)
{
    return diagram != nullptr && getSolverComponent(*diagram).concurrentTasks;
}

int get_configset_debug_BusObjectLabelMismatch(const VNRootBD* diagram)
{
    return diagram == nullptr ? 1 : BDConfigSetInfo::getDebugComponent(*diagram).busObjectLabelMismatch;
}

int get_configset_debug_RTPrefix(const VNRootBD* diagram)
{
    return diagram == nullptr ? 2 : BDConfigSetInfo::getDebugComponent(*diagram).rtPrefix;
}

bool get_configset_solver_EnableExplicitPartitioning(const VNRootBD* diagram)
{
    return diagram != nullptr && BDConfigSetInfo::getSolverComponent(*diagram).enableExplicitPartitioning;
}

bool gbd_EnableExplicitPartitioning(const VNRootBD* diagram, int /*flag*/)
{
    return get_configset_solver_EnableExplicitPartitioning(diagram);
}

int get_configset_solver_ZeroCrossControl(const VNRootBD* diagram)
{
    return diagram == nullptr ? 0 : BDConfigSetInfo::getSolverComponent(*diagram).zeroCrossControl;
}

ConfigSetCodeGenComponent& BDConfigSetInfo::getCodeGenComponent(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<ConfigSetCodeGenComponent>(VNRootBD::SLOT_CONFIGSET_CODEGEN);
}

bool BDConfigSetInfo::getXCGComponentExportFunctionsMode(const VNRootBD* diagram)
{
    return diagram != nullptr && getCodeGenComponent(*diagram).exportFunctionsMode;
}

bool BDConfigSetInfo::getXCGComponentGenerateDptSFunction(const VNRootBD* diagram)
{
    return diagram != nullptr && getCodeGenComponent(*diagram).generateDptSFunction;
}

bool BDConfigSetInfo::getXCGComponentDvfFileLogging(const VNRootBD* diagram)
{
    return diagram != nullptr && getCodeGenComponent(*diagram).dvfFileLogging;
}

bool BDConfigSetInfo::getModelRefComponentPropagateSignalLabelsOutOfModel(const VNRootBD* diagram)
{
    return diagram != nullptr && getCodeGenComponent(*diagram).propagateSignalLabelsOutOfModel;
}

int get_configset_debug_MuxUsedAsBusCreator(const VNRootBD* diagram)
{
    return diagram == nullptr ? 0 : BDConfigSetInfo::getDebugComponent(*diagram).muxUsedAsBusCreator;
}

bool BDConfigSetInfo::getDataIOComponentSaveOutput(const VNRootBD* diagram)
{
    return vnBlockDiagramSimParams::valueOr<bool>(diagram, "SaveOutput", false);
}

int BDConfigSetInfo::getDataIOComponentSaveFormat(const VNRootBD* diagram)
{
    return vnBlockDiagramSimParams::valueOr<int>(diagram, "SaveFormat", 0);
}

std::string BDConfigSetInfo::getSolverComponentSolverName(const VNRootBD* diagram)
{
    return diagram == nullptr ? std::string() : getSolverComponent(*diagram).solverName;
}

bool BDConfigSetInfo::getModelRefComponentMinAlgLoopOccurrences(const VNRootBD* diagram)
{
    return diagram != nullptr && ConfigSetModelRefComponent::of(*diagram).minAlgLoopOccurrences;
}

// --- simulation-target consistency

int get_configset_debug_SolverPrmCheckMsg(const VNRootBD* diagram)
{
    return diagram == nullptr ? 1 : BDConfigSetInfo::getDebugComponent(*diagram).solverPrmCheckMsg;
}

int gbd_PrmTuningMode(const VNRootBD* diagram)
{
    return diagram == nullptr ? 0 : vnoGetConfigSetIntPropValue(diagram->getActiveConfigSet(), "PrmTuningMode", 0);
}
