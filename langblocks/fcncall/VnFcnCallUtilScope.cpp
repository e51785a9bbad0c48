// Callable functions: calls that reach into a subsystem from outside it, and what code generation
// cannot make of a diagram's callable functions.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

constexpr int VIRTUAL_SUBSYSTEM = 2;
constexpr int ATOMIC_SUBSYSTEM = 3;
constexpr std::size_t MAX_ROOT_IO_REPORTS = 8;

const VNBlock* enclosingSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

int subsystemTypeOf(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return subsystem == nullptr ? -1 : subsystem->getSubsystemType();
}

// The callable-function subsystem of the name: the graph's own blocks first, then each
// subsystem's graph in turn.
const VNBlock* findCallableFunction(const vnGraph* graph, const std::string& name)
{
    if (graph == nullptr) {
        return nullptr;
    }
    for (const VNBlock* block : graph->getBlocks()) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
        if (subsystem != nullptr && subsystem->GetIsVantricFunctionBlock() && subsystem->GetVantricFunctionName() == name) {
            return block;
        }
    }
    for (const VNBlock* block : graph->getBlocks()) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
        if (subsystem == nullptr) {
            continue;
        }
        if (const VNBlock* found = findCallableFunction(subsystem->get_subsystem_graph(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool VnFcnCallUtil::IsCallCrossingSubsystemBoundary(const VNBlock* caller, const VNBlock* functionBlock,
                                                     vnsvDiagnosticImpl*& diagnostics, bool report)
{
    const VNBlock* a = enclosingSubsystem(caller);
    const VNBlock* o = enclosingSubsystem(functionBlock);
    const VNBlock* p = o == nullptr ? nullptr : enclosingSubsystem(o);

    // Up from the caller: meeting the function's own subsystem first means the caller is inside it;
    // meeting the subsystem around it, or the root, means the call comes from outside. A caller in
    // a sibling branch that never meets either on its way up is not counted as crossing.
    for (;;) {
        if (a != nullptr && a == o) {
            return false;
        }
        if (a == p || a == nullptr) {
            if (a == nullptr && o == nullptr) {
                return false;
            }
            break;
        }
        a = enclosingSubsystem(a);
        if (a == nullptr && p != nullptr) {
            return false;
        }
    }

    if (o == nullptr || !report) {
        return true;
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const int type = subsystemTypeOf(o);
    if (type == ATOMIC_SUBSYSTEM && !engine.isSubsystemOpenToOutsideCallers(o)) {
        vnsvDiagnosticImpl* found =
            vnsvCreateDiagnostic(Vantric::FcnCall::VantricFunctionInAtomicSSInvalidAccess(o->getFullPath(false)), "");
        if (vnsvGetNumItemsInDiagnostic(found) > 0 && found != diagnostics) {
            vnsvConcatenateDiagnosticsNoCheck(diagnostics, found, false);
        } else {
            vnsvDiscardDiagnostic(found);
        }
        return true;
    }
    if (type == VIRTUAL_SUBSYSTEM) {
        return false;
    }
    return !engine.isSubsystemOpenToOutsideCallers(o);
}

vnsvDiagnosticImpl* VnFcnCallUtil::PostPropCheckVantricFunctions(VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return nullptr;
    }
    const VNCompBD* compiled = diagram->getCompBD();
    const bool codeBuild = compiled != nullptr && (compiled->getModeField() & 0x1) != 0;

    // 1. Non-reusable code of callable functions.
    if (compiled != nullptr && codeBuild && VNFEAT_VantricFunctionMultiInstance->value() == 0 &&
        VNRootBDAPI::getCodeInterfacePackaging(diagram) != 1) {
        for (const auto& function : compiled->getCompFunctionCatalog().getFunctions()) {
            if (function != nullptr && BlockIsVantricFunction(function->getDefiningBlock())) {
                return vnsvCreateDiagnostic(
                    Vantric::FcnCall::VantricFunctionNonreusableCodeInterface(diagram->getDisplayName()), "");
            }
        }
    }
    // 2. The engine's own check.
    if (codeBuild) {
        if (vnsvDiagnosticImpl* found = VnGrClasses::GetVNContext().checkVantricFunctionsForCodeGen(diagram)) {
            return found;
        }
    }
    // 3. Root-level inputs and outputs of callable functions matter only for a referenced model's
    // code.
    VnFcnCallMgr::RootIOFcnCallInfo& info = GetRootIOFcnCallInfo(diagram);
    if (!info.getHasCallableFunctions() || VNFEAT_VNCGEnableMixedCanonicalIO->value() > 0 ||
        (VNFEAT_TestVantricFunctionCodegen->value() & 0x8) != 0 || diagram->getModelRefTargetType() == 0 ||
        !codeBuild) {
        return nullptr;
    }
    // 4. One report per root group that serves a callable function with data ports.
    vnsvDiagnosticImpl* result = nullptr;
    for (const PortGroupedBlock::FcnCallPortGroup& group : info.mRootFcnCallPortGroups) {
        if (!group.mIsServerFcnCall || (group.mDataInputPorts.empty() && group.mDataOutputPorts.empty())) {
            continue;
        }
        const std::string& name = group.mServerFcnName.fFunctionName;
        const auto message = Vantric::FcnCall::VantricFunctionInvalidRootIOForCoder(name, diagram->getDisplayName());
        const VNBlock* function = findCallableFunction(diagram->getRootGraph(), name);
        vnsvDiagnosticImpl* report =
            function != nullptr ? function->CreateDiagnostic(message, "") : vnsvCreateDiagnostic(message, "");
        if (vnsvGetNumItemsInDiagnostic(report) > 0 && report != result) {
            vnsvConcatenateDiagnosticsNoCheck(result, report, false);
        } else {
            vnsvDiscardDiagnostic(report);
        }
        if (vnsvGetNumItemsInDiagnostic(result) >= MAX_ROOT_IO_REPORTS) {
            break;
        }
    }
    return result;
}
