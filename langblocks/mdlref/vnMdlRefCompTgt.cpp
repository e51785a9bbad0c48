/*
 * Answers what a parent diagram asks about a referenced model while it compiles or generates code,
 * and writes some of the answers into the model block and its surroundings. Most queries first
 * call isParentGeneratingCode: if true, the answer comes from the code-target information of the
 * parent's compiled diagram, looked up by model name, otherwise from the matching FromTgt method.
 * The target shares the block, the parent diagram and the owned parameter interface between its
 * methods. Failures leave either as thrown internal errors or as returned diagnostics, where null
 * means success.
 */
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefExportedMdlInfo.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/vnSampleTimePropagator.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/paramengine/VnVarList.hpp"
#include "platform/codegen/xcgcg/XCGContext.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

using vnexec::execspec::sampletime::SampleTime;

// Code options of an atomic subsystem (SubsystemBlock::getUserXCGSystemCodeOpt).
constexpr int kAutoCode = 0;
constexpr int kReusableFunction = 3;
// Who registers the data type of a referenced model's object or work vector.
constexpr int kMdlrefDWorkTypeSource = 6;
// The event kind of a terminate event (getEventTID).
constexpr int kTerminateEvent = 8;
// The root's edit flag read beside the concurrent-tasks setting.
constexpr std::uint8_t kEditFlagConcurrency = 4;

// Being noreturn, it lets the callers use a pointer right after their null test without another
// branch.
[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

// The parent's compiled diagram, which the compiled-interface queries read.
VNCompBD* compiledParent(const VNRootBD* root)
{
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        internalError("a compiled-interface query of a model block whose parent is not compiled");
    }
    return compiled;
}

// The target kind is the block's own view of its context, whereas some queries below derive it
// from isParentGeneratingCode.
vnMdlRefTgtType contextTgtType(const ModelRefBlock* block)
{
    if (block == nullptr) {
        internalError("a compiled-interface query without a model block");
    }
    return static_cast<vnMdlRefTgtType>(block->getMdlRefTgtTypeBasedOnContext());
}

// The subsystem whose graph holds the block (null in the root graph).
SubsystemBlock* enclosingSubsystem(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : dynamic_cast<SubsystemBlock*>(graph->GraphGetOwner());
}

// The subsystem the call graph places above a subsystem; a subsystem without a node of its own (a
// virtual one) goes to the subsystem it is drawn in.
SubsystemBlock* codeGenParentSubsystem(const SubsystemBlock* subsystem, const VNRootBD* root)
{
    // The two hierarchies can differ: a subsystem with a node follows the call graph, even if it
    // is drawn somewhere else.
    const VnFcnCallMgr::VnCallGraphNode* node = gcg_SubsystemNode(subsystem, root);
    if (node == nullptr) {
        return enclosingSubsystem(subsystem);
    }
    // A null result ends an upward walk; it also comes back when the parent node stands for a
    // block that is not a subsystem.
    const VnFcnCallMgr::VnCallGraphNode* parent = node->getCallGraphParent();
    return parent == nullptr ? nullptr : dynamic_cast<SubsystemBlock*>(parent->block);
}

} // namespace

std::unique_ptr<vnMdlRefCompTgt> vnMdlRefCompTgt::createCompTgt(ModelRefBlock* block, VNRootBD* root)
{
    // The engine's raw pointer goes straight into the unique pointer, which makes the caller the
    // owner; a null one is reported as an internal error and never returned.
    std::unique_ptr<vnMdlRefCompTgt> target(VnGrClasses::GetVNContext().createModelRefCompTgt(block, root));
    if (target == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("the engine made no compile target for the model block")));
    }
    return target;
}

// The parameter interface is allocated here and freed in the destructor, so it exists for the
// target's whole life; the block and the diagram are only referred to.
vnMdlRefCompTgt::vnMdlRefCompTgt(ModelRefBlock* block, VNRootBD* root)
    : modelRefBlk(block), blockDiagram(root), prmIntf(new vnMdlRefCompPrmIntf())
{
}

vnMdlRefCompTgt::~vnMdlRefCompTgt()
{
    delete prmIntf;
}

// Pairs are appended without a search for an earlier one, so the same struct name may occur twice.
void vnMdlRefCompTgt::addStructAndBusTypePair(const char* structTypeName, const char* busTypeName)
{
    structAndBusTypePairs.emplace_back(structTypeName == nullptr ? "" : structTypeName,
                                       busTypeName == nullptr ? "" : busTypeName);
}

// The first pair wins: after ("S","BusA") and ("S","BusB") the name "S" gives "BusA". The returned
// text belongs to the stored pair and lasts only until the list of pairs changes.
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

// A name without rates is an internal error, not an empty list, so callers must ask only for data
// stores in the map. The returned reference points into that map.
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

// ---- answers from the generated code ---------------------------------------------------------------

const VnModelRefXCGTgtInfo& vnMdlRefCompTgt::getXCGTgtInfo() const
{
    // The information hangs on the compiled diagram, so calling this before the parent is compiled
    // throws. Methods that can do without it, such as getTunableParams, read the compiled
    // diagram's pointer themselves and test it for null.
    VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
    if (compiled == nullptr) {
        internalError("the code-target information of a parent that is not compiled");
    }
    return VnModelRefXCGTgtInfo::getOrCreate(*compiled);
}

std::u16string vnMdlRefCompTgt::getModelName() const
{
    return modelRefBlk == nullptr ? std::u16string() : mdlref::GetModelRefName(modelRefBlk);
}

// This and the next five queries share one pattern: the generated code's record decides while the
// parent generates code, the FromTgt method otherwise. The branch is taken anew on each call, so
// the answer can change when the parent's build state does.
bool vnMdlRefCompTgt::updateMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGUpdateFcnExist(getModelName()) : updateMethodExistsFromTgt();
}
bool vnMdlRefCompTgt::initializeMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGInitializeFcnExist(getModelName())
                                    : initializeMethodExistsFromTgt();
}
bool vnMdlRefCompTgt::systemInitializeMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGSystemInitializeFcnExist(getModelName())
                                    : systemInitializeMethodExistsFromTgt();
}
bool vnMdlRefCompTgt::systemResetMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGSystemResetFcnExist(getModelName())
                                    : systemResetMethodExistsFromTgt();
}
bool vnMdlRefCompTgt::enableMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGEnableFcnExist(getModelName()) : enableMethodExistsFromTgt();
}
bool vnMdlRefCompTgt::disableMethodExists() const
{
    return isParentGeneratingCode() ? getXCGTgtInfo().doesXCGDisableFcnExist(getModelName())
                                    : disableMethodExistsFromTgt();
}
// Bit 1 of the block's compiled configuration sends the question to the concrete target even when
// the parent generates code.
bool vnMdlRefCompTgt::constSystemInitializeMethodExists() const
{
    // With flags 0x1 the mask gives 0 and the generated code is asked; with 0x2 or 0x3 it gives 2
    // and the question falls through to the target, as it does without a block.
    if (isParentGeneratingCode() && modelRefBlk != nullptr && (modelRefBlk->getCompConfigFlags() & 0x2U) == 0) {
        return getXCGTgtInfo().doesXCGSystemInitializeFcnExist(getModelName());
    }
    return systemInitializeMethodExistsFromTgt();
}
int vnMdlRefCompTgt::getTargetLang() const
{
    // Outside code generation the answer is 0, and the parent need not be compiled.
    return isParentGeneratingCode() ? getXCGTgtInfo().getTargetLang(getModelName()) : 0;
}
bool vnMdlRefCompTgt::isCPPClassGenMode() const
{
    return isParentGeneratingCode() && getXCGTgtInfo().isCPPClassGenMode(getModelName());
}
// Does not test for code generation first, so it needs a compiled parent and throws without one;
// setupSubsysDWorkForCPPEncap calls it only after its own tests have passed.
std::string vnMdlRefCompTgt::getModelRefClassName() const
{
    const char* name = getXCGTgtInfo().getModelRefClassName(getModelName());
    return name == nullptr ? std::string() : std::string(name);
}
bool vnMdlRefCompTgt::isModelBlockUsingProtoOrCppEncap() const
{
    // The target type follows the parent's state here, not the block's context as in the prototype
    // and name queries below.
    const vnMdlRefTgtType type = isParentGeneratingCode() ? MDLREF_CODE_TGT : MDLREF_SIM_TGT;
    return mdlref::isModelBlockUsingProtoOrCppEncap(compiledParent(blockDiagram), vnsvString(getModelName()), type);
}
bool vnMdlRefCompTgt::isModelRefCanonicalInputNeededByCAPI() const
{
    const vnMdlRefTgtType type = isParentGeneratingCode() ? MDLREF_CODE_TGT : MDLREF_SIM_TGT;
    return mdlref::isModelRefCanonicalInputNeededByCAPI(compiledParent(blockDiagram), vnsvString(getModelName()), type);
}
// The parent must be compiled and the block present, otherwise an internal error is thrown; the
// two flags are handed on by reference to the query that does the work.
std::string vnMdlRefCompTgt::getVNFcnPrototype(const std::string& name, bool& useDefaultNamingRule,
                                               bool& isFromMapping) const
{
    return mdlref::getVNFcnPrototype(compiledParent(blockDiagram), vnsvString(getModelName()), contextTgtType(modelRefBlk),
                                     name, useDefaultNamingRule, isFromMapping);
}
std::string vnMdlRefCompTgt::getModelRefRTMTypeName() const
{
    return mdlref::getModelRefRTMTypeName(compiledParent(blockDiagram), vnsvString(getModelName()),
                                          contextTgtType(modelRefBlk));
}
std::string vnMdlRefCompTgt::getVNFcnImplementationName(const std::string& name) const
{
    return mdlref::getVNFcnImplementationName(compiledParent(blockDiagram), vnsvString(getModelName()),
                                              contextTgtType(modelRefBlk), name);
}
bool vnMdlRefCompTgt::isModelScopedVNFcnMultiInstance(const std::string& name) const
{
    return mdlref::isModelScopedVNFcnMultiInstance(compiledParent(blockDiagram), vnsvString(getModelName()),
                                                   contextTgtType(modelRefBlk), name);
}

// A custom storage class that the parent's code leaves out reads as the automatic one.
int vnMdlRefCompTgt::getXCGStorageClassForPort(int port, int io) const
{
    // An io of 0 means an input port and any other value an output port. The code-target
    // information holds the class as a name, which is translated to an id, while the target
    // delivers the id directly.
    int id = 0;
    if (isParentGeneratingCode()) {
        const VnModelRefXCGTgtInfo& info = getXCGTgtInfo();
        const std::u16string model = getModelName();
        const std::string name =
            io == 0 ? info.getInputPortStorageClass(model, port) : info.getOutputPortStorageClass(model, port);
        id = SigXCGStorageNameToStorageId(name.c_str());
    } else {
        id = getStorageClassIdForPort(port, io);
    }
    // The filter works on the id, so it covers both sources in one place: a custom class becomes
    // automatic when FilterCustomStorage says so for the parent, and other ids pass unchanged.
    return id == SIG_XCG_STORAGE_CUSTOM && FilterCustomStorage(blockDiagram) ? SIG_XCG_STORAGE_AUTO : id;
}
std::string vnMdlRefCompTgt::getXCGStorageTypeQualifierForPort(int port, int io) const
{
    if (isParentGeneratingCode()) {
        const VnModelRefXCGTgtInfo& info = getXCGTgtInfo();
        const std::u16string model = getModelName();
        return io == 0 ? info.getInputPortTypeQualifier(model, port) : info.getOutputPortTypeQualifier(model, port);
    }
    std::string qualifier;
    getStorageTypeQualifierForPort(port, io, qualifier);
    return qualifier;
}
bool vnMdlRefCompTgt::getResolvedToSignalObjectForPort(int port, int io) const
{
    // The port must resolve to a signal object and also keep a class other than automatic after
    // the custom filter; either failure gives false.
    const bool resolves = getPortResolvesToSignalObject(port, io);
    if (!resolves || getXCGStorageClassForPort(port, io) == SIG_XCG_STORAGE_AUTO) {
        return false;
    }
    // While the parent generates code, the test above looked at the class recorded for the
    // generated code. The target's own id may still be the custom one, so it is tested against the
    // filter separately.
    return !(getStorageClassIdForPort(port, io) == SIG_XCG_STORAGE_CUSTOM && FilterCustomStorage(blockDiagram));
}
std::shared_ptr<std::vector<std::string>> vnMdlRefCompTgt::getTunableParams() const
{
    if (isParentGeneratingCode()) {
        // Reads the pointer instead of calling getXCGTgtInfo, because missing information is an
        // accepted case here and must not throw.
        const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
        const VnModelRefXCGTgtInfo* info = compiled == nullptr ? nullptr : compiled->getModelRefXCGTgtInfo();
        std::shared_ptr<std::vector<std::string>> names =
            info == nullptr || modelRefBlk == nullptr ? nullptr : info->getTunableParams(mdlref::GetModelRefName(modelRefBlk));
        // Without imported code-target information the referenced model names none.
        return names != nullptr ? names : std::make_shared<std::vector<std::string>>();
    }
    // Outside code generation the names are copied from the block's global interface parameters in
    // index order. The result is never null in either branch, so callers can iterate without a
    // test.
    auto names = std::make_shared<std::vector<std::string>>();
    const int count = mrpi_GetNumIntfParams(modelRefBlk, MDLREF_INTF_GLOBAL_PARAM);
    for (int i = 0; i < count; ++i) {
        const char* name = mrpi_GetName(modelRefBlk, MDLREF_INTF_GLOBAL_PARAM, i);
        names->emplace_back(name == nullptr ? "" : name);
    }
    return names;
}
// The referenced model's answer counts only while the block shows that kind of event port.
bool vnMdlRefCompTgt::getPortIsInInitFcnCallPortGroup(int port, int io) const
{
    // The block is tested first, so the target is not asked at all when the port is hidden; the
    // three methods after this one work the same way.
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
    // Null means consistent, so both early returns accept the ports without comparing them.
    if (mdlref::ModelBlockNeedsVirtualBusExpansion(modelRefBlk)) {
        return nullptr;
    }
    if (mdlref::GetMdlRefHasCodeVariants(modelRefBlk)) {
        const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
        // Having code variants is not enough: the engine must confirm them for this compiled
        // diagram, otherwise the comparison still takes place.
        if (VnGrClasses::GetVNContext().hasCodeVariants(compiled, blockDiagram)) {
            return nullptr;
        }
    }
    return checkForConsistentIOFromTgt();
}
void vnMdlRefCompTgt::setNeedAbsoluteTime()
{
    if (modelRefBlk == nullptr) {
        internalError("setNeedAbsoluteTime without a model block");
    }
    // The flag is overwritten in both cases, but the time usage field is written only when
    // absolute time is needed; a value set earlier survives a negative answer.
    const bool needs =
        isParentGeneratingCode() ? getXCGTgtInfo().needAbsoluteTime(getModelName()) : needAbsoluteTimeFromTgt();
    modelRefBlk->setCompUsesAbsoluteTime(needs);
    if (needs) {
        modelRefBlk->setCompTimeUsageField(2);
    }
}

// Copies the code properties of the ports into the block's compiled port records. Both sources end
// in applyPortCodeProperties, so the rules for merging them are the same whether or not the parent
// generates code.
void vnMdlRefCompTgt::configureModelBlockIOSettings()
{
    const vnModelBlockPorts* ports = modelRefBlk == nullptr ? nullptr : modelRefBlk->getVnModelBlockPorts();
    if (ports == nullptr) {
        internalError("configureModelBlockIOSettings: the model block has no ports object");
    }
    const int nIn = ports->getNumInputPorts();
    const int nOut = ports->getNumOutputPorts();
    // The loops below index the block's ports without checks.
    if (nIn < 0 || nOut < 0 || nIn > modelRefBlk->getGrNumInputPorts() || nOut > modelRefBlk->getGrNumOutputPorts()) {
        internalError("configureModelBlockIOSettings: the ports object counts more ports than the model block has");
    }
    if (isParentGeneratingCode()) {
        const VnModelRefXCGTgtInfo& info = getXCGTgtInfo();
        const std::u16string model = getModelName();
        applyPortCodeProperties(info.getInputXCGProps(model), info.getOutputXCGProps(model), nIn, nOut);
        return;
    }
    // A named local keeps both lists alive while the call reads them through spans, which do not
    // own their elements.
    const PortCodePropertyLists lists = setupPortCodeProperties();
    applyPortCodeProperties(lists.inputs, lists.outputs, nIn, nOut);
}

void vnMdlRefCompTgt::applyPortCodeProperties(std::span<const MdlRefInputPortXCGProperties> inputs,
                                              std::span<const MdlRefOutputPortXCGProperties> outputs, int nIn,
                                              int nOut)
{
    // Checked before the first write, so a short list leaves the port records unchanged. Longer
    // lists are accepted and their surplus entries ignored.
    if (inputs.size() < static_cast<std::size_t>(nIn) || outputs.size() < static_cast<std::size_t>(nOut)) {
        internalError("configureModelBlockIOSettings: fewer port code properties than ports of the model block");
    }
    ModelRefBlock& block = *modelRefBlk;
    for (int i = 0; i < nIn; ++i) {
        const MdlRefInputPortXCGProperties& p = inputs[static_cast<std::size_t>(i)];
        VNCompPortRecord& port = block.getCompInputPortRecordUnchecked(i);
        port.xcgGlobal = p.isGlobal();
        port.xcgNotReusable = p.isNotReusable();
        port.xcgOverwritable = p.isOverWritable();
        // Alignment can only grow: a port at 8 stays at 8 when the property asks for 4 and goes to
        // 16 when it asks for 16.
        port.xcgAlignment = static_cast<std::int16_t>(std::max<int>(port.xcgAlignment, p.getAlignment()));
        port.xcgDirectFeedthrough = p.isDirectFeedThrough();
    }
    for (int i = 0; i < nOut; ++i) {
        const MdlRefOutputPortXCGProperties& p = outputs[static_cast<std::size_t>(i)];
        const int kind = getOutputPortKind(i);
        VNCompPortRecord& port = block.getCompOutputPortRecordUnchecked(i);
        port.xcgGlobal = p.isGlobal();
        port.xcgNotReusable = p.isNotReusable();
        // Only the low two bits of the kind are kept, so 2 is stored as 2 and 6 would be stored as
        // 2 as well.
        port.xcgOutputKind = static_cast<std::uint8_t>(kind & 0x3);
        port.xcgAlignment = static_cast<std::int16_t>(std::max<int>(port.xcgAlignment, p.getAlignment()));
    }
}
// Compares each constant output recorded for the generated code with the value the simulation
// found. It does nothing when the parent generates no code or has no code-target information; the
// first mismatch throws, so later ports are not looked at.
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
        // Only outputs with a recorded checksum take part; the others need not be constant.
        if (!info->hasModelRefConstantValueOutputChecksum(model, i)) {
            continue;
        }
        // The generated code treats this output as constant, so the simulation must too, or there
        // is no value to compare. The message counts ports from 1, hence i + 1.
        if (!getOutputIsConstantInSimulation(i)) {
            modelRefBlk->CreateDiagnosticAndThrow(
                Vantric::modelReference::XCGConstantSampleTimeSimulationNot(i + 1, path, model), "");
        }
        const ConstantOutputChecksum simulation = getSimConstantOutputChecksum(i);
        const std::shared_ptr<VnModelRefXCGTgtInfo::Checksum> generated =
            info->getModelRefConstantValueOutputChecksum(model, i);
        // The pointers are dereferenced to compare contents. A checksum absent on either side
        // counts as a difference, and testing for it first keeps the dereference valid.
        if (simulation == nullptr || generated == nullptr || *simulation != *generated) {
            modelRefBlk->CreateDiagnosticAndThrow(
                Vantric::modelReference::XCGAndSimulationConstantOutputsDiffer(i + 1, path, model), "");
        }
    }
}
// Finds out where the C++ object of a multi-instance referenced model has to live. It climbs from
// the block through the enclosing subsystems; under a reusable one it adds a work vector for the
// object to the subsystem directly around the block, otherwise it at most sets the operator-new
// flag.
vnsvDiagnosticImpl* vnMdlRefCompTgt::setupSubsysDWorkForCPPEncap()
{
    try {
        const bool useOperatorNew = vnoGetConfigSetBoolPropValue(
            blockDiagram == nullptr ? nullptr : blockDiagram->getActiveConfigSet(), "UseOperatorNewForModelRefRegistration");
        // The order matters: isParentGeneratingCode is false for a null diagram, so the lines
        // after this test can use blockDiagram directly, and the class mode is asked only when the
        // code-target information applies.
        if (!isParentGeneratingCode() || !getXCGTgtInfo().isCPPClassGenMode(getModelName()) || isSingleInstance) {
            return nullptr;
        }
        const VNCompBD* compiled = blockDiagram->getCompBD();
        const VNBlock* topLevel = compiled == nullptr ? nullptr : compiled->getDesignatedSubsystem();
        SubsystemBlock* direct = enclosingSubsystem(modelRefBlk);
        SubsystemBlock* reusable = nullptr;
        // The climb ends at the root or at the compiled diagram's designated subsystem, neither of
        // which is examined, or when no parent is left.
        for (SubsystemBlock* s = direct; s != nullptr && s->getSubsystemType() != SUBSYSTEM_ROOT && s != topLevel;
             s = codeGenParentSubsystem(s, blockDiagram)) {
            if (!s->determineIsAtomicUnit()) {
                continue;
            }
            // A reusable function ends the search, automatic code is marked and passed, and other
            // options are passed unmarked. With an automatic A inside a reusable B, A gets the
            // flag and B becomes the result.
            const int codeOption = s->getUserXCGSystemCodeOpt();
            if (codeOption == kReusableFunction) {
                reusable = s;
                break;
            }
            if (codeOption == kAutoCode) {
                VnFcnCallMgr::VnCallGraphNode* node = gcg_SubsystemNode(s, blockDiagram);
                // The mark can be set only on a node that carries info; a subsystem without one is
                // passed over and the climb goes on.
                if (node != nullptr && node->info != nullptr) {
                    node->info->setFlag(CompCGNodeInfo::FLAG_ENCLOSES_CPP_MODEL_OBJECT, true);
                }
            }
        }
        // No reusable subsystem was met, so no work vector is added. The automatic subsystems
        // marked on the way keep their mark.
        if (reusable == nullptr) {
            if (useOperatorNew) {
                useOperatorNewForRegistration = true;
            }
            return nullptr;
        }

        // The work vector's type is the class itself or, with operator new, a pointer type named
        // after it: class "Ctrl" gives "Ctrl_ptr".
        std::string typeName = getModelRefClassName();
        if (useOperatorNew) {
            typeName.append("_ptr");
        }
        VNTypeSys::DataTypeTable& types = blockDiagram->getDataTypeTable();
        const std::string path = fl::i18n::to_string(modelRefBlk->getFullPath());
        int dTypeId = -1;
        // A failed registration returns before any work vector is added, so the subsystem's count
        // is still unchanged.
        if (vnsvDiagnosticImpl* diagnostic =
                RegisterDataType(&types, path.c_str(), typeName.c_str(), kMdlrefDWorkTypeSource, &dTypeId)) {
            return diagnostic;
        }
        if (VNTypeSys::DataType* type = types.getDataType(dTypeId)) {
            type->entryFlag = false;
            // -1 stands for a size not set yet; only then is 4 filled in, so a type registered
            // earlier with a size keeps it.
            if (type->size == -1) {
                type->size = 4;
            }
        }

        // The object's work vector belongs to the subsystem right around the block, whichever
        // reusable subsystem above holds the object.
        const int index = direct->getCompNumDWork();
        // Large enough for any index: 6 letters, at most 11 characters of a 32-bit int and the
        // terminating zero make 18.
        char name[30];
        std::snprintf(name, sizeof name, "MDLOBJ%d", index);
        // The count is raised before the slot is described, so that the index lies below the count
        // in the calls that follow. With 2 work vectors present the new one has index 2 and the
        // name "MDLOBJ2", and the count becomes 3.
        direct->setCompNumDWork(index + 1);
        // Remembered so that the object's work vector can be found again in the direct subsystem.
        cppEncapDWorkIdx = index;
        direct->setCompDWorkInfo(index, 1, dTypeId, 0);
        direct->setCompDWorkUsageFlag(index, 0);
        direct->setCompDWorkName(index, name);
        direct->setCompDWorkXCGProperties(index, std::string(), false, SigXCGStorageNameToStorageId("Auto"),
                                          std::string());
        return nullptr;
    } catch (const std::bad_alloc&) {
        // Callers expect a diagnostic, not an exception, so lack of memory and the platform's
        // exceptions raised by the steps above are turned into one here.
        return vnsvCreateOutOfMemoryDiagnostic();
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

// Registers the type under the name held in mdlrefDWorkTypeName with the same source code as the
// model object's type. Unlike most checks here, a missing block or diagram is returned as a
// diagnostic, not thrown.
vnsvDiagnosticImpl* vnMdlRefCompTgt::regMdlrefDWorkDType(int* dTypeId)
{
    if (blockDiagram == nullptr || modelRefBlk == nullptr) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("regMdlrefDWorkDType without a model block and its diagram"));
    }
    const std::string path = fl::i18n::to_string(modelRefBlk->getFullPath());
    return RegisterDataType(&blockDiagram->getDataTypeTable(), path.c_str(), mdlrefDWorkTypeName,
                            kMdlrefDWorkTypeSource, dTypeId);
}

// Builds the map from the referenced model's task numbers to the parent's in four passes: port
// groups, the terminate event, tasks that borrow rates, and model-wide events. The order counts,
// because the third pass reads what the first two wrote, and a later pass overwrites an earlier
// entry for the same task.
void vnMdlRefCompTgt::createChildTidToParentTidMapForExpFcnTgt()
{
    // Starts from an empty map, so a repeated call leaves no entry from an earlier compile.
    childTidToParentTidMap.clear();
    if (modelRefBlk == nullptr) {
        internalError("createChildTidToParentTidMapForExpFcnTgt without a model block");
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const auto parentTask = [&](const SampleTimeHandle& rate) {
        return engine.getParentTaskIndexOfSampleTime(blockDiagram, rate);
    };

    // A group's rate that the parent does not know yet runs at the parent's base rate.
    for (const PortGroupedBlock::FcnCallPortGroup& group : modelRefBlk->mFcnCallPortGroups) {
        SampleTimeHandle rate;
        if (group.mIsServerFcnCall) {
            const int kind = group.mCompiledTs ? group.mCompiledTs->getKind() : -1;
            // A server function call has its own compiled sample time, but these three kinds are
            // replaced by the parent's base rate before the task is looked up.
            rate = kind == SampleTime::FIXED_IN_MINOR_STEP || kind == SampleTime::GENERIC_ASYNC ||
                           kind == SampleTime::INHERITED
                       ? getBaseRate(blockDiagram)
                       : group.mCompiledTs;
        } else {
            // Other groups run when their function-call input port is triggered, so the rate of
            // that port decides.
            rate = BlockSamplingInfo::getInputPortRate(modelRefBlk, group.mFcnCallInputPort);
        }
        childTidToParentTidMap[group.mPortGroupTid] = parentTask(rate);
    }

    // Without a terminate port the referenced model terminates with the initialize port's task.
    if (modelRefBlk->hasMdlInitializePort() && !modelRefBlk->hasMdlTerminatePort()) {
        const int task = getEventTID(kTerminateEvent, u"Term");
        // -1 means that the event has no task in the referenced model; storing it would add a
        // false key to the map.
        if (task != -1) {
            childTidToParentTidMap[task] =
                parentTask(BlockSamplingInfo::getInputPortRate(modelRefBlk, modelRefBlk->getMdlInitializePortIndex()));
        }
    }

    // A task that takes the rates of others runs in the parent task of the last of them; a source
    // task the map does not hold counts as parent task 0. The sources are read in ascending order,
    // so that a task may take the rate of one mapped just before.
    const TaskRateSourceMap& sources = getTaskRateSourceMap();
    // The inner loop consumes the run of entries with the same task and keeps the highest source.
    // With entries 3→1, 3→2 and 5→3, task 3 takes the parent task of 2; task 5 then finds task 3
    // already mapped and gets the same one.
    for (auto it = sources.begin(); it != sources.end();) {
        const std::int32_t task = it->first;
        std::int32_t last = it->second;
        for (; it != sources.end() && it->first == task; ++it) {
            last = std::max(last, it->second);
        }
        const auto mapped = childTidToParentTidMap.find(last);
        // The right side is evaluated before operator[] can insert the task, so the iterator is
        // still valid when it is read.
        childTidToParentTidMap[task] = mapped == childTidToParentTidMap.end() ? 0 : mapped->second;
    }

    // Model-wide events the block runs at.
    const int indexed = BlockSamplingInfo::getNumIndexedRates(modelRefBlk);
    for (int i = 0; i < indexed; ++i) {
        const SampleTimeHandle rate = BlockSamplingInfo::getIndexedRate(modelRefBlk, i);
        const auto* event = dynamic_cast<const vnexec::execspec::sampletime::ModelWideEventSampleTime*>(rate.get());
        // The cast gives null for an empty handle and for other sample time classes, so those
        // rates are skipped here.
        if (event == nullptr || event->getKind() != SampleTime::MODEL_WIDE_EVENT) {
            continue;
        }
        // The event's type and name together pick the task, since several events of one type can
        // differ by name alone.
        const int task = getEventTID(event->getEventType(), event->getEventName());
        if (task != -1) {
            childTidToParentTidMap[task] = parentTask(rate);
        }
    }
}
void vnMdlRefCompTgt::addToSimStateChecksum(vnChecksumInfoRec* record)
{
    const VNCompBD* compiled = blockDiagram == nullptr ? nullptr : blockDiagram->getCompBD();
    // The mask covers bits 3 and 4, and one of them is enough: 0x08 and 0x10 add the target's
    // part, 0x07 does not. In the other cases the record stays untouched.
    if (compiled != nullptr && (compiled->getSimStateOptionByte() & 0x18U) != 0) {
        addTgtPartToSimStateChecksum(record, modelRefBlk);
    }
}
// Brings the referenced model's type names, global parameters and global variables into the
// parent. It maps struct types to bus types first, then registers the model information, and
// merges the globals only if that registration reports true. A returned diagnostic stops the work,
// but mappings made before it remain.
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
        // -10 marks an id that was not filled in: if it is still there after the call, no bus type
        // was resolved and the pair is skipped without an error.
        int dTypeId = -10;
        if (vnsvDiagnosticImpl* diagnostic =
                engine.resolveBusTypeNameForModelBlock(getModelRefBlk(), busName, &dTypeId, nullptr, nullptr, 1)) {
            return diagnostic;
        }
        if (dTypeId != -10) {
            XCGCG::XCGContext::of(*root).mapStruct2BusType(structName, busName);
        }
    }
    // A false result is not a failure: there is nothing to merge, and the method ends with
    // success.
    if (!RegMdlInfoForSubModelsUsingBinfo(root)) {
        return nullptr;
    }

    const VnModelRefXCGTgtInfo& info = VnModelRefXCGTgtInfo::getOrCreate(*root->getCompBD());
    const std::u16string model = mdlref::GetModelRefName(getModelRefBlk());
    const ModelRefIntfParamInfoProxy::InfoVec& given = info.getGlobalParams(model);
    vnMdlRefCompPrmIntf& prms = *getPrmIntf();
    // Read once before growing, since n is also the index of the first parameter to be added.
    const int n = prms.getNumIntfParams(MDLREF_INTF_GLOBAL_PARAM);
    std::unordered_map<std::string, int> existing;
    for (int i = 0; i < n; ++i) {
        // getName throws for a slot without a proxy, so the global parameters counted so far must
        // all be registered by now.
        const char* name = prms.getName(MDLREF_INTF_GLOBAL_PARAM, i);
        existing.emplace(name == nullptr ? "" : name, i); // the first of a name stands for it
    }

    // Points to proxies that stay in the code-target information; they are only read here and
    // cloned when they are registered.
    std::vector<const ModelRefIntfParamInfoProxy*> kept;
    for (const auto& proxy : given) {
        const char* name = proxy->getName();
        // Parameters are matched by name, with null treated as "". A known name is not added
        // again, but its struct type may still need a mapping.
        const auto at = existing.find(name == nullptr ? "" : name);
        if (at == existing.end()) {
            kept.push_back(proxy.get());
            continue;
        }
        // The parent knows the parameter with an anonymous struct type that the model names.
        const int c = at->second;
        // Both conditions are needed: if the parent's type already has a name, or the model's has
        // none, there is no new name to map to.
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
            // All slots are made first because regIntfParam accepts only an index below the count.
            // With n = 2 and three new parameters the count becomes 5 and the indexes 2, 3 and 4
            // are filled in the order they were given.
            prms.setNumIntfParams(MDLREF_INTF_GLOBAL_PARAM, n + static_cast<int>(kept.size()));
            for (std::size_t k = 0; k < kept.size(); ++k) {
                // A clone is registered because the interface deletes its proxies itself, while
                // the originals go on belonging to the code-target information.
                prms.regIntfParam(MDLREF_INTF_GLOBAL_PARAM, n + static_cast<int>(k), kept[k]->clone());
            }
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    }
    for (const std::string& variable : info.getGlobalVars(model)) {
        // The list is a set, so a variable that is already known is not doubled.
        prms.getGlobalVarList().insert(variable);
    }
    return nullptr;
}
// Looks up the variable for the name and passes ownership to the list. A missing list is a caller
// error and throws before the lookup, so no variable is created that nobody would own.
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

// Decides which source the queries in this file use. Without a diagram the answer is false; the
// rest weighs the target kind, the build bits and the code counters, and with concurrent tasks the
// engine decides for this block.
bool vnMdlRefCompTgt::isParentGeneratingCode() const
{
    if (blockDiagram == nullptr) {
        return false;
    }
    const VNCompBD* compiled = blockDiagram->getCompBD();
    // A diagram that is not compiled counts as build mode 0, so neither build bit below is set.
    const int buildBits = compiled == nullptr ? 0 : compiled->getBuildMode();
    const bool simulationTarget =
        blockDiagram->getModelRefTargetKind() == 1 && blockDiagram->getModelRefTargetSubKind() == 1;
    const bool direct = simulationTarget && (buildBits & 0x1) != 0;
    // This exception comes before the positive answers and beats them: in a simulation target with
    // build bits 0x3, counter A at 1, counter B at 0 and flag A clear, direct is true and the
    // answer is still false.
    if (compiled != nullptr && simulationTarget && compiled->getXCGCounterA() > 0 && compiled->getXCGCounterB() == 0 &&
        !compiled->getXCGOptionFlagA() && ((buildBits & 0x2) != 0 || compiled->getXCGOptionFlagB())) {
        return false;
    }
    // Without the direct case the parent must be generating target code; a direct simulation
    // target skips that question.
    if (!direct && !mdlref::isModelGeneratingTargetCode(blockDiagram, compiled)) {
        return false;
    }
    const vnBlockDiagramEditParams* edit = vnBlockDiagramEditParams::get(blockDiagram);
    // The setting and the edit flag must both be on. An edit byte of 6 contains the bit of value 4
    // and leads to the engine's answer, while 3 does not and gives true.
    if (BDConfigSetInfo::getConcurrentTasks(blockDiagram) && edit != nullptr &&
        (edit->flagByte & kEditFlagConcurrency) != 0) {
        return VnGrClasses::GetVNContext().modelBlockUsesConcurrentTaskCode(modelRefBlk);
    }
    return true;
}

// The cast gives null for a null block and for a block of another class, so callers can pass any
// block and need only test the result.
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

// This rule term computes nothing: the caller's dimension array keeps the values it had.
void VnModelRefDimsRuleTerm::computeCurrentDims(const VNBlock*, int*, int) const {}

// Likewise writes no code for the output's dimensions.
void VnModelRefDimsRuleTerm::setOutputDimsXCGCG(void*, const VNBlock*, int) const {}

