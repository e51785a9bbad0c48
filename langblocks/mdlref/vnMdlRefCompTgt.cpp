#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/paramengine/VnVarList.hpp"
#include "platform/codegen/xcgcg/XCGContext.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cstring>
#include <unordered_map>

namespace {

// The operations whose bodies come with the code-generation queries, the exported information and
// the child registration refuse loudly until then.
[[noreturn]] void notYetAvailable(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
        std::string("vnMdlRefCompTgt::") + operation + " is not available yet")));
}

} // namespace

std::unique_ptr<vnMdlRefCompTgt> vnMdlRefCompTgt::createCompTgt(ModelRefBlock* block, VNRootBD* root)
{
    std::unique_ptr<vnMdlRefCompTgt> target(VnGrClasses::GetVNContext().createModelRefCompTgt(block, root));
    if (target == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("the engine made no compile target for the model block")));
    }
    return target;
}

vnMdlRefCompTgt::vnMdlRefCompTgt(ModelRefBlock* block, VNRootBD* root)
    : modelRefBlk(block), blockDiagram(root), prmIntf(new vnMdlRefCompPrmIntf())
{
}

vnMdlRefCompTgt::~vnMdlRefCompTgt()
{
    delete prmIntf;
}

void vnMdlRefCompTgt::addStructAndBusTypePair(const char* structTypeName, const char* busTypeName)
{
    structAndBusTypePairs.emplace_back(structTypeName == nullptr ? "" : structTypeName,
                                       busTypeName == nullptr ? "" : busTypeName);
}

const char* vnMdlRefCompTgt::getBusForStructTypeName(const char* structTypeName) const
{
    if (structTypeName == nullptr) {
        return nullptr;
    }
    for (const auto& [structName, busName] : structAndBusTypePairs) {
        if (structName == structTypeName) {
            return busName.c_str();
        }
    }
    return nullptr;
}

const std::vector<vnMdlRefCompTgt::RateSpec>&
vnMdlRefCompTgt::getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(const std::string& name) const
{
    const GlobalDSMRateMap& rates = getGlobalDSMRateSpecMap();
    const auto it = rates.find(name);
    if (it == rates.end()) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl: no rates for the data store " + name)));
    }
    return it->second;
}

bool vnMdlRefCompTgt::updateMethodExists() const { notYetAvailable("updateMethodExists"); }
bool vnMdlRefCompTgt::initializeMethodExists() const { notYetAvailable("initializeMethodExists"); }
bool vnMdlRefCompTgt::systemInitializeMethodExists() const { notYetAvailable("systemInitializeMethodExists"); }
bool vnMdlRefCompTgt::systemResetMethodExists() const { notYetAvailable("systemResetMethodExists"); }
bool vnMdlRefCompTgt::enableMethodExists() const { notYetAvailable("enableMethodExists"); }
bool vnMdlRefCompTgt::disableMethodExists() const { notYetAvailable("disableMethodExists"); }
bool vnMdlRefCompTgt::constSystemInitializeMethodExists() const
{
    notYetAvailable("constSystemInitializeMethodExists");
}
int vnMdlRefCompTgt::getTargetLang() const { notYetAvailable("getTargetLang"); }
bool vnMdlRefCompTgt::isCPPClassGenMode() const { notYetAvailable("isCPPClassGenMode"); }
std::string vnMdlRefCompTgt::getModelRefClassName() const { notYetAvailable("getModelRefClassName"); }
std::shared_ptr<std::vector<std::string>> vnMdlRefCompTgt::getTunableParams() const
{
    if (isParentGeneratingCode()) {
        const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
        const VnModelRefXCGTgtInfo* info = compiled == nullptr ? nullptr : compiled->getModelRefXCGTgtInfo();
        std::shared_ptr<std::vector<std::string>> names =
            info == nullptr || modelRefBlk == nullptr ? nullptr : info->getTunableParams(mdlref::GetModelRefName(modelRefBlk));
        // Without imported code-target information the referenced model names none.
        return names != nullptr ? names : std::make_shared<std::vector<std::string>>();
    }
    auto names = std::make_shared<std::vector<std::string>>();
    const int count = mrpi_GetNumIntfParams(modelRefBlk, MDLREF_INTF_GLOBAL_PARAM);
    for (int i = 0; i < count; ++i) {
        const char* name = mrpi_GetName(modelRefBlk, MDLREF_INTF_GLOBAL_PARAM, i);
        names->emplace_back(name == nullptr ? "" : name);
    }
    return names;
}
bool vnMdlRefCompTgt::isModelBlockUsingProtoOrCppEncap() const { notYetAvailable("isModelBlockUsingProtoOrCppEncap"); }
bool vnMdlRefCompTgt::isModelRefCanonicalInputNeededByCAPI() const
{
    notYetAvailable("isModelRefCanonicalInputNeededByCAPI");
}
std::string vnMdlRefCompTgt::getVNFcnPrototype(const std::string&, bool&, bool&) const
{
    notYetAvailable("getVNFcnPrototype");
}
std::string vnMdlRefCompTgt::getModelRefRTMTypeName() const { notYetAvailable("getModelRefRTMTypeName"); }
std::string vnMdlRefCompTgt::getVNFcnImplementationName(const std::string&) const
{
    notYetAvailable("getVNFcnImplementationName");
}
bool vnMdlRefCompTgt::isModelScopedVNFcnMultiInstance(const std::string&) const
{
    notYetAvailable("isModelScopedVNFcnMultiInstance");
}
int vnMdlRefCompTgt::getXCGStorageClassForPort(int, int) const { notYetAvailable("getXCGStorageClassForPort"); }
std::string vnMdlRefCompTgt::getXCGStorageTypeQualifierForPort(int, int) const
{
    notYetAvailable("getXCGStorageTypeQualifierForPort");
}
bool vnMdlRefCompTgt::getResolvedToSignalObjectForPort(int, int) const
{
    notYetAvailable("getResolvedToSignalObjectForPort");
}
// The referenced model's answer counts only while the block shows that kind of event port.
bool vnMdlRefCompTgt::getPortIsInInitFcnCallPortGroup(int port, int io) const
{
    return modelRefBlk != nullptr && modelRefBlk->showMdlInitializePort() &&
           getPortIsInInitFcnCallPortGroupFromTgt(port, io);
}
bool vnMdlRefCompTgt::getPortIsInTermFcnCallPortGroup(int port, int io) const
{
    return modelRefBlk != nullptr && modelRefBlk->showMdlTerminatePort() &&
           getPortIsInTermFcnCallPortGroupFromTgt(port, io);
}
bool vnMdlRefCompTgt::getPortIsInResetFcnCallPortGroup(int port, int io) const
{
    return modelRefBlk != nullptr && modelRefBlk->showMdlResetPorts() &&
           getPortIsInResetFcnCallPortGroupFromTgt(port, io);
}
bool vnMdlRefCompTgt::getPortIsInResetFcnCallPortGroup(int port, int io, const std::u16string& resetName) const
{
    return modelRefBlk != nullptr && modelRefBlk->showMdlResetPorts() &&
           getPortIsInNamedResetFcnCallPortGroupFromTgt(port, io, resetName);
}
// Buses expanded across the reference, and code variants the engine resolves for the compiled
// diagram, are consistent by construction: the concrete target is not asked then.
vnsvDiagnosticImpl* vnMdlRefCompTgt::checkForConsistentIO()
{
    if (mdlref::ModelBlockNeedsVirtualBusExpansion(modelRefBlk)) {
        return nullptr;
    }
    if (mdlref::GetMdlRefHasCodeVariants(modelRefBlk)) {
        const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
        if (VnGrClasses::GetVNContext().hasCodeVariants(compiled, blockDiagram)) {
            return nullptr;
        }
    }
    return checkForConsistentIOFromTgt();
}
void vnMdlRefCompTgt::setNeedAbsoluteTime() { notYetAvailable("setNeedAbsoluteTime"); }
void vnMdlRefCompTgt::configureModelBlockIOSettings() { notYetAvailable("configureModelBlockIOSettings"); }
void vnMdlRefCompTgt::checkXCGConstantValueOutputChecksums()
{
    if (!isParentGeneratingCode() || modelRefBlk == nullptr) {
        return;
    }
    const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
    const VnModelRefXCGTgtInfo* info = compiled == nullptr ? nullptr : compiled->getModelRefXCGTgtInfo();
    if (info == nullptr) {
        return;
    }
    const std::u16string model = mdlref::GetModelRefName(modelRefBlk);
    const std::u16string path = modelRefBlk->getFullPath();
    for (int i = 0; i < modelRefBlk->getGrNumOutputPorts(); ++i) {
        if (!info->hasModelRefConstantValueOutputChecksum(model, i)) {
            continue;
        }
        if (!getOutputIsConstantInSimulation(i)) {
            modelRefBlk->CreateDiagnosticAndThrow(
                Vantric::modelReference::XCGConstantSampleTimeSimulationNot(i + 1, path, model), "");
        }
        const ConstantOutputChecksum simulation = getSimConstantOutputChecksum(i);
        const std::shared_ptr<VnModelRefXCGTgtInfo::Checksum> generated =
            info->getModelRefConstantValueOutputChecksum(model, i);
        if (simulation == nullptr || generated == nullptr || *simulation != *generated) {
            modelRefBlk->CreateDiagnosticAndThrow(
                Vantric::modelReference::XCGAndSimulationConstantOutputsDiffer(i + 1, path, model), "");
        }
    }
}
vnsvDiagnosticImpl* vnMdlRefCompTgt::setupSubsysDWorkForCPPEncap() { notYetAvailable("setupSubsysDWorkForCPPEncap"); }
vnsvDiagnosticImpl* vnMdlRefCompTgt::regMdlrefDWorkDType(int*) { notYetAvailable("regMdlrefDWorkDType"); }
void vnMdlRefCompTgt::createChildTidToParentTidMapForExpFcnTgt()
{
    notYetAvailable("createChildTidToParentTidMapForExpFcnTgt");
}
void vnMdlRefCompTgt::addToSimStateChecksum(vnChecksumInfoRec* record)
{
    const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
    if (compiled != nullptr && (compiled->getSimStateOptionByte() & 0x18U) != 0) {
        addTgtPartToSimStateChecksum(record, modelRefBlk);
    }
}
vnsvDiagnosticImpl* vnMdlRefCompTgt::setupGlobalParamsAndVarsFromBinfo()
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    VNRootBD* root = getBlockDiagram();
    if (root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("setupGlobalParamsAndVarsFromBinfo without a parent diagram")));
    }
    // A struct type whose bus type resolves is generated as that bus type.
    for (const auto& [structName, busName] : getStructAndBusTypePairs()) {
        int dTypeId = -10;
        if (vnsvDiagnosticImpl* diagnostic =
                engine.resolveBusTypeNameForModelBlock(getModelRefBlk(), busName, &dTypeId, nullptr, nullptr, 1)) {
            return diagnostic;
        }
        if (dTypeId != -10) {
            XCGCG::XCGContext::of(*root).mapStruct2BusType(structName, busName);
        }
    }
    if (!RegMdlInfoForSubModelsUsingBinfo(root)) {
        return nullptr;
    }

    const VnModelRefXCGTgtInfo& info = VnModelRefXCGTgtInfo::getOrCreate(*root->getCompBD());
    const std::u16string model = mdlref::GetModelRefName(getModelRefBlk());
    const ModelRefIntfParamInfoProxy::InfoVec& given = info.getGlobalParams(model);
    vnMdlRefCompPrmIntf& prms = *getPrmIntf();
    const int n = prms.getNumIntfParams(MDLREF_INTF_GLOBAL_PARAM);
    std::unordered_map<std::string, int> existing;
    for (int i = 0; i < n; ++i) {
        const char* name = prms.getName(MDLREF_INTF_GLOBAL_PARAM, i);
        existing.emplace(name == nullptr ? "" : name, i); // the first of a name stands for it
    }

    std::vector<const ModelRefIntfParamInfoProxy*> kept;
    for (const auto& proxy : given) {
        const char* name = proxy->getName();
        const auto at = existing.find(name == nullptr ? "" : name);
        if (at == existing.end()) {
            kept.push_back(proxy.get());
            continue;
        }
        // The parent knows the parameter with an anonymous struct type that the model names.
        const int c = at->second;
        if (prms.getStructDtIsAnonymous(MDLREF_INTF_GLOBAL_PARAM, c) && !proxy->getDtIsAnonymous()) {
            const char* structName = proxy->getDtName();
            int dTypeId = -10;
            if (vnsvDiagnosticImpl* diagnostic = engine.resolveBusTypeNameForModelBlock(
                    getModelRefBlk(), structName == nullptr ? "" : structName, &dTypeId, nullptr, nullptr, 1)) {
                return diagnostic;
            }
            if (dTypeId != -10) {
                const char* existingName = prms.getStructDtName(MDLREF_INTF_GLOBAL_PARAM, c);
                XCGCG::XCGContext::of(*root).mapStruct2BusType(existingName == nullptr ? "" : existingName,
                                                               structName == nullptr ? "" : structName);
            }
        }
    }
    if (!kept.empty()) {
        try {
            prms.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, n + static_cast<int>(kept.size()));
            for (std::size_t k = 0; k < kept.size(); ++k) {
                prms.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, n + static_cast<int>(k), kept[k]->clone());
            }
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    }
    for (const std::string& variable : info.getGlobalVars(model)) {
        prms.getGlobalVarList().insert(variable);
    }
    return nullptr;
}
vnsvDiagnosticImpl* vnMdlRefCompTgt::addInlinedVarToList(const std::string& name, VNRootBD* root,
                                                         VnVarList* list) const
{
    if (list == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("addInlinedVarToList without a variable list for " + name)));
    }
    VnVariable* found = nullptr;
    if (vnsvDiagnosticImpl* diagnostic =
            VnGrClasses::GetVNContext().getInlinedWorkspaceVariable(name, root, this, &found)) {
        // A variable that came back with the diagnostic is still the caller's to free.
        delete found;
        return diagnostic;
    }
    // The list keeps a variable it does not hold yet and drops one it does.
    (void)list->insert(std::unique_ptr<VnVariable>(found));
    return nullptr;
}

bool vnMdlRefCompTgt::isParentGeneratingCode() const
{
    return false;
}

vnMdlRefCompTgt* getCompTgtFromBlock(VNBlock* block) noexcept
{
    auto* modelBlock = dynamic_cast<ModelRefBlock*>(block);
    return modelBlock == nullptr ? nullptr : modelBlock->getCompTgt();
}

const vnMdlRefCompTgt* getCompTgtFromBlock(const VNBlock* block) noexcept
{
    const auto* modelBlock = dynamic_cast<const ModelRefBlock*>(block);
    return modelBlock == nullptr ? nullptr : modelBlock->getCompTgt();
}

VnModelRefDimsRuleTerm::~VnModelRefDimsRuleTerm() = default;

