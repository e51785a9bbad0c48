// The recording engine context: port-block, Inport and Outport roles, reset ports, output-port
// labels and the port interface edits of a parent subsystem.

#include "platform/testing/RecordingVNContext.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/TestBlock.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace vntest {

// Re-entry is stopped by the block's own being-evaluated mark: a nested call for the same block,
// for instance one made from inside its parameter check, returns null at once. Null can therefore
// mean success, a null block or an evaluation already under way, while a caught failure comes back
// as a diagnostic built from the exception. The flag argument is recorded but has no influence on
// the evaluation.
vnsvDiagnosticImpl* RecordingVNContext::evalBlockParams(VNBlock* block, bool flag)
{
    // Methods here share one pattern: rec.call gets the method's name, then a default answer or a
    // callable that works it out, then the arguments to record. The name is a plain string, so
    // renaming a method means changing its string by hand too, or the record keeps the old name.
    return rec.call<vnsvDiagnosticImpl*>(
        "evalBlockParams",
        [&]() -> vnsvDiagnosticImpl* {
            if (block == nullptr || block->getBeingEvaluated()) {
                return nullptr;
            }
            // The mark has to be set before the parameter check starts, since it is what the test
            // above sees if the check leads back to this block.
            block->setBeingEvaluated(true);
            vnsvDiagnosticImpl* result = nullptr;
            try {
                block->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
            } catch (const fl::except::IException& e) {
                // The exception ends here and becomes the return value, so control goes on to the
                // line that clears the mark. Returning straight from the handler would leave the
                // block marked, and later calls would give null without evaluating it.
                result = vnsvCreateDiagnosticFromIException(e, true);
            }
            block->setBeingEvaluated(false);
            return result;
        },
        block, flag);
}
// clang-format off
void RecordingVNContext::refreshBlock(VNBlock* block) { return rec.call<void>("refreshBlock", none, block); }
// Null is the answer for "no diagnostic" and is given without looking at either number, so equal
// or out-of-range numbers are not rejected here.
vnsvDiagnosticImpl* RecordingVNContext::checkPortNumberChange(VNBlock* block, int oldNumber, int newNumber) { return rec.call<vnsvDiagnosticImpl*>("checkPortNumberChange", nullptr, block, oldNumber, newNumber); }
// The block itself serves as the open record, so nothing is allocated and a null block gives a
// null record. Commit and release cast the pointer back to VNBlock, so they must be handed exactly
// the pointer returned here.
void* RecordingVNContext::openPortNumberChangeRecord(VNBlock* block, int oldNumber, int newNumber) { return rec.call<void*>("openPortNumberChangeRecord", static_cast<void*>(block), block, oldNumber, newNumber); }
// Casting back from void* records the argument as a block pointer, the same one the open call
// recorded, which lets the steps of one change be matched up.
void RecordingVNContext::commitPortNumberChangeRecord(void* record) { return rec.call<void>("commitPortNumberChangeRecord", none, static_cast<const VNBlock*>(record)); }
// There is nothing to free, because the record is the block itself and stays with whoever owns
// that block.
void RecordingVNContext::releasePortNumberChangeRecord(void* record) { return rec.call<void>("releasePortNumberChangeRecord", none, static_cast<const VNBlock*>(record)); }
void RecordingVNContext::setPortSignalLabel(vnPort* port, const std::u16string& label) { return rec.call<void>("setPortSignalLabel", none, port, label); }
void RecordingVNContext::updateBlock(VNBlock* block, int flag) { return rec.call<void>("updateBlock", none, block, flag); }
void RecordingVNContext::paramUndoHook(VNBlock* block, const std::string& parameterName) { return rec.call<void>("paramUndoHook", none, block, parameterName); }
// Window and rectangle are left out of the recorded arguments, so two calls that differ just in
// where they draw look the same in the record.
void RecordingVNContext::drawLabelWithParentDims(const VNBlock* block, WinRec_tag* window, const krrect* rect, const std::u16string& label) { (void)window; (void)rect; return rec.call<void>("drawLabelWithParentDims", none, block, label); }
// The default is null and no copy is made, so a caller has to cope with getting no selector. A
// real block comes from createHiddenSelectorBlock instead.
VNBlock* RecordingVNContext::copySelectorBlock(const VNBlock* selector, bool flag) { return rec.call<VNBlock*>("copySelectorBlock", nullptr, selector, flag); }
void RecordingVNContext::attachSelectorBlock(VNBlock* owner, VNBlock* selector) { return rec.call<void>("attachSelectorBlock", none, owner, selector); }
void RecordingVNContext::detachAndDestroySelectorBlock(VNBlock* owner, VNBlock* selector) { return rec.call<void>("detachAndDestroySelectorBlock", none, owner, selector); }
// clang-format on

bool RecordingVNContext::isRootLevelPortBlock(const VNBlock* block)
{
    return rec.call<bool>(
        "isRootLevelPortBlock",
        [&] {
            // A null block and a block without a graph both end up as a null graph, and the answer
            // is then false.
            const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
            // Either sign is enough: the graph is marked as owned by the root, or it has no owner
            // at all. A block in a graph that has an owner and some other owner kind gives false.
            return graph != nullptr && (graph->getOwnerKind() == vnGraph::OWNER_ROOT || graph->GraphGetOwner() == nullptr);
        },
        block);
}

// Turns a type text such as "Bus: Motor" into "Motor" by cutting off the five characters of the
// prefix. A text without the prefix, such as "double", gives an empty string, and so does the bare
// prefix, so the caller cannot tell those two cases apart.
std::string RecordingVNContext::getBusObjectNameFromDataType(const std::string& dataTypeText)
{
    return rec.call<std::string>(
        "getBusObjectNameFromDataType",
        [&] {
            const std::string prefix = "Bus: ";
            // With a start position of 0, rfind can match at the very beginning and nowhere else,
            // which makes this a prefix test. "My Bus: X" therefore gives an empty string. The
            // match is exact, including case and the single space.
            return dataTypeText.rfind(prefix, 0) == 0 ? dataTypeText.substr(prefix.size()) : std::string();
        },
        dataTypeText);
}

// A port that does not exist counts as unconnected, and so does any port of a null block. True is
// therefore no proof that the block has such an input port.
bool RecordingVNContext::isPortUnconnected(const VNBlock* block, int port)
{
    return rec.call<bool>(
        "isPortUnconnected",
        [&] {
            const vnPort* p = block == nullptr ? nullptr : block->getGrInputPort(port);
            return p == nullptr || !p->isConnected();
        },
        block, port);
}

// Unlike setPortSignalLabel, which is just recorded, this changes the port, so the new name is
// what later reads of the port's signal name work from. A null port is recorded and otherwise
// ignored.
void RecordingVNContext::setPortSignalName(vnPort* port, const std::u16string& name)
{
    return rec.call<void>(
        "setPortSignalName",
        [&] {
            if (port != nullptr) {
                port->setSignalName(name);
            }
        },
        port, name);
}

// The target keeps the mask it has when the source has none; a missing source mask does not clear
// it. The result is null in each case, so a caller cannot learn from it whether a mask was copied.
vnsvDiagnosticImpl* RecordingVNContext::copyBlockMask(VNBlock* to, const VNBlock* from)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "copyBlockMask",
        [&]() -> vnsvDiagnosticImpl* {
            if (to != nullptr && from != nullptr && from->getGrMask() != nullptr) {
                // The target gets a mask object of its own, so later edits to one block's mask
                // object are not made on the other's. The copy is complete before setGrMask runs,
                // which also keeps a copy from a block onto itself in order.
                to->setGrMask(std::make_unique<VNMaskInterface>(*from->getGrMask()));
            }
            return nullptr;
        },
        to, from);
}

// Takes the name from the first output port, the one with index 0. The record holds the address of
// name and not its text, because name is an output.
vnsvDiagnosticImpl* RecordingVNContext::getPortIconSignalName(const VNBlock* block, vnsvString& name, bool* propagated)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "getPortIconSignalName",
        [&]() -> vnsvDiagnosticImpl* {
            const vnPort* port = block == nullptr ? nullptr : block->getGrOutputPort(0);
            // The name is assigned on every path, and a null block or a missing port gives an
            // empty one, so no text from an earlier call is left in it.
            name = vnsvString(port == nullptr ? std::u16string() : port->getSignalName());
            if (propagated != nullptr) {
                *propagated = false;
            }
            return nullptr;
        },
        block, &name, propagated);
}

void RecordingVNContext::triggerPortXCGCG(const VNBlock* triggerPort, void* codeGenerationBlock)
{
    rec.call<void>("triggerPortXCGCG", none, triggerPort, codeGenerationBlock);
}

// Just the model and the inport decide which buffer is returned. Offset, task, flag, data type and
// mode are recorded for checking but do not shift or select anything, and the model itself is not
// among the recorded arguments. A null model gives a null buffer.
void* RecordingVNContext::getRootInputBuffer(vnModel* model, const VNBlock* inport, int offset, int task, int flag,
                                             int dataType, int mode)
{
    return rec.call<void*>(
        "getRootInputBuffer", [&]() -> void* { return model == nullptr ? nullptr : model->getRootInputBuffer(inport); },
        inport, offset, task, flag, dataType, mode);
}
// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::checkBusObjectSampleTime(const std::string& busName, const VNBlock* block, int dataType, bool virtualOutput, vnexec::execspec::rate::RateSpec* rate) { return rec.call<vnsvDiagnosticImpl*>("checkBusObjectSampleTime", nullptr, busName, block, dataType, virtualOutput, rate); }
bool RecordingVNContext::busObjectHasMultipleSampleTimes(const std::string& busName, const VNBlock* block, int dataType) { return rec.call<bool>("busObjectHasMultipleSampleTimes", false, busName, block, dataType); }
// The type table is not recorded, so the record shows which type id was asked about but not in
// which table.
bool RecordingVNContext::busTypeHasVarSizeElements(const VNTypeSys::DataTypeTable* table, int dataType) { (void)table; return rec.call<bool>("busTypeHasVarSizeElements", false, dataType); }
vnsvDiagnosticImpl* RecordingVNContext::checkArrayOfBusesDims(const VNBlock* block, const VnDims& dims, int dataType) { return rec.call<vnsvDiagnosticImpl*>("checkArrayOfBusesDims", nullptr, block, dims, dataType); }
vnsvDiagnosticImpl* RecordingVNContext::checkSignalAgainstBusObject(const VNBlock* block, int port, const std::string& busName, int dataType, bool muxAsBusCreatorError) { return rec.call<vnsvDiagnosticImpl*>("checkSignalAgainstBusObject", nullptr, block, port, busName, dataType, muxAsBusCreatorError); }
bool RecordingVNContext::busKindQuery(const VNBlock* block, int port, int kind, int flag) { return rec.call<bool>("busKindQuery", false, block, port, kind, flag); }
// A default-built handle stands for the sample time, whatever the block.
// getFcnCallSourceSampleTime and getSubsystemRateSampleTime answer in the same way, so comparing
// their defaults tells nothing about real rates.
VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getCompiledBlockSampleTime(const VNBlock* block) { return rec.call<SampleTimeHandle>("getCompiledBlockSampleTime", SampleTimeHandle{}, block); }
VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getFcnCallSourceSampleTime(const VNBlock* source, int port) { return rec.call<SampleTimeHandle>("getFcnCallSourceSampleTime", SampleTimeHandle{}, source, port); }
vnsvDiagnosticImpl* RecordingVNContext::checkModelRefRestriction(int reason, const VNRootBD* diagram, const VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("checkModelRefRestriction", nullptr, reason, diagram, block); }
std::vector<VarDimsSourceRegion> RecordingVNContext::getActSrcsOfInputPortWithVarDimsInfo(const VNBlock* subsystem, int port) { return rec.call<std::vector<VarDimsSourceRegion>>("getActSrcsOfInputPortWithVarDimsInfo", std::vector<VarDimsSourceRegion>{}, subsystem, port); }
// clang-format on

bool RecordingVNContext::isOutputPortVarSize(const VNBlock* block, int port)
{
    return rec.call<bool>(
        "isOutputPortVarSize",
        [&] { return block != nullptr && port < block->getGrNumOutputPorts() && block->getCompOutputPortDimensionsMode(port) == 1; },
        block, port);
}

// Builds a real block, in contrast to copySelectorBlock. The diagnostic is cleared before anything
// else, so it is null even when the result is null because the inport is null or lies in no graph.
VNBlock* RecordingVNContext::createHiddenSelectorBlock(VNBlock* inport, vnsvDiagnosticImpl** diagnostic)
{
    return rec.call<VNBlock*>(
        "createHiddenSelectorBlock",
        [&]() -> VNBlock* {
            if (diagnostic != nullptr) {
                *diagnostic = nullptr;
            }
            vnGraph* graph = inport == nullptr ? nullptr : inport->getGraph();
            if (graph == nullptr) {
                return nullptr;
            }
            // The selector uses the inport's own block context, and the null check on the graph
            // above has also ruled out a null inport, so the inport can be used here without
            // another test.
            auto* selector = new TestBlock(IMPLICITSELECTOR_BLOCK, inport->getBlockContext());
            selector->setGrName(u"Selector");
            selector->setGrNumInputPorts(1);
            selector->setGrNumOutputPorts(1);
            // The block joins the graph after its name and port counts are set, so code that finds
            // it through the graph sees one input and one output.
            graph->addBlock(selector);
            // Remembers which inport the selector was made for, keyed by the selector's address.
            // The map holds plain pointers and keeps neither block alive.
            selectorInports[selector] = inport;
            return selector;
        },
        inport, diagnostic);
}

// clang-format off
// By default: no structure, no latch, no storage-class record; the structure check and the
// hand-over only record.
bool RecordingVNContext::isStructParamValue(const dxArray_tag* value) { return rec.call<bool>("isStructParamValue", false, value); }
void RecordingVNContext::checkStructInitialOutput(const VNRootBD* diagram, VNBlock* block, int position) { rec.call<void>("checkStructInitialOutput", none, diagram, block, position); }
// The evaluated value and the data are recorded as pointers and not copied, so the record does not
// preserve their contents.
void RecordingVNContext::setDialogInitialOutput(VNBlock* block, const dxArray_tag* evaluated, const void* data, int dataType, bool complex) { rec.call<void>("setDialogInitialOutput", none, block, evaluated, data, dataType, complex); }
bool RecordingVNContext::isDrivenThroughFcnCallLatch(const VNBlock* block, const void* extra) { return rec.call<bool>("isDrivenThroughFcnCallLatch", false, block, extra); }
vnsvDiagnosticImpl* RecordingVNContext::registerRunTimeICParam(VNBlock* block) { return rec.call<vnsvDiagnosticImpl*>("registerRunTimeICParam", nullptr, block); }
// With the null record from here, isStorageClassSpecified answers false and getInitialValueText an
// empty string, so the three defaults agree on a signal object without a specification. Changing
// one of them calls for a look at the others.
const void* RecordingVNContext::getStorageClassSpec(const dxArray_tag* signalObject) { return rec.call<const void*>("getStorageClassSpec", nullptr, signalObject); }
bool RecordingVNContext::isStorageClassSpecified(const void* storageClass, const VNRootBD* diagram) { return rec.call<bool>("isStorageClassSpecified", false, storageClass, diagram); }
std::string RecordingVNContext::getInitialValueText(const void* storageClass) { return rec.call<std::string>("getInitialValueText", std::string(), storageClass); }
bool RecordingVNContext::isExemptFromInheritedICCheck(const VNRootBD* diagram) { return rec.call<bool>("isExemptFromInheritedICCheck", false, diagram); }
// clang-format on

// clang-format off
vnsvDiagnosticImpl* RecordingVNContext::getVirtualBusAtInput(const VNBlock* block, int port, void** handle, int flag) { return rec.call<vnsvDiagnosticImpl*>("getVirtualBusAtInput", nullptr, block, port, handle, flag); }
void RecordingVNContext::releaseVirtualBusAtInput(void* handle) { rec.call<void>("releaseVirtualBusAtInput", none, handle); }
bool RecordingVNContext::hasVarSizeFromBlockContext(const VNBlock* block, int port) { return rec.call<bool>("hasVarSizeFromBlockContext", false, block, port); }
void RecordingVNContext::prepareParamDataTypes(VNBlock* block, const VNRootBD* diagram) { rec.call<void>("prepareParamDataTypes", none, block, diagram); }
bool RecordingVNContext::structParamBusTypesOn(const VNRootBD* diagram) { return rec.call<bool>("structParamBusTypesOn", false, diagram); }
// The map is an output, so its address is recorded instead of its entries. No entry is added here,
// and whatever the caller had in it stays.
void RecordingVNContext::getParamBusDataTypes(const VNBlock* block, std::map<int, int>& types) { rec.call<void>("getParamBusDataTypes", none, block, &types); }
bool RecordingVNContext::isBusObjectOverriddenInAccel(const VNBlock* block, const std::string& busName) { return rec.call<bool>("isBusObjectOverriddenInAccel", false, block, busName); }
// The counterpart of getRootInputBuffer: a null model gives a null buffer, and the model is again
// absent from the recorded arguments.
void* RecordingVNContext::getRootOutputBuffer(vnModel* model, const VNBlock* outport) { return rec.call<void*>("getRootOutputBuffer", [&]() -> void* { return model == nullptr ? nullptr : model->getRootOutputBuffer(outport); }, outport); }
const void* RecordingVNContext::getSimStateOfExecBlock(const VNExecBlock* exec) { return rec.call<const void*>("getSimStateOfExecBlock", nullptr, exec); }
void RecordingVNContext::setSimStateOfExecBlock(VNExecBlock* exec, const void* state) { rec.call<void>("setSimStateOfExecBlock", none, exec, state); }
bool RecordingVNContext::keepsRootIONonVirtual(const VNRootBD* diagram, int flag) { return rec.call<bool>("keepsRootIONonVirtual", false, diagram, flag); }
// The default is 1 where neighbouring methods answer false or null, so by default the source
// raises no objection to a virtual root output.
int RecordingVNContext::sourceAllowsVirtualRootOutput(const VNBlock* source, int port) { return rec.call<int>("sourceAllowsVirtualRootOutput", 1, source, port); }
std::u16string RecordingVNContext::getPropagatedSignalLabel(const VNBlock* block, int port) { return rec.call<std::u16string>("getPropagatedSignalLabel", std::u16string(), block, port); }
void RecordingVNContext::writeOutportXCG(VNBlock* outport, BdWriteInfo* info) { rec.call<void>("writeOutportXCG", none, outport, info); }
void RecordingVNContext::writeOutportXCGCG(VNBlock* outport, void* codeGenerationContext) { rec.call<void>("writeOutportXCGCG", none, outport, codeGenerationContext); }
VNBlock* RecordingVNContext::createAssignmentBlock(VNBlock* outport) { return rec.call<VNBlock*>("createAssignmentBlock", nullptr, outport); }
void RecordingVNContext::attachAssignmentBlock(VNBlock* assignment, VNBlock* outport) { rec.call<void>("attachAssignmentBlock", none, assignment, outport); }
void RecordingVNContext::addAssignmentBlockToGraph(VNBlock* assignment, vnGraph* graph) { rec.call<void>("addAssignmentBlockToGraph", none, assignment, graph); }
// The block is not deleted here, so its owner remains responsible for it after this call.
void RecordingVNContext::destroyBlock(VNBlock* block) { rec.call<void>("destroyBlock", none, block); }
void RecordingVNContext::newBlockHook(VNBlock* block) { rec.call<void>("newBlockHook", none, block); }
// clang-format on

VnGrClasses::VNContext::SampleTimeHandle RecordingVNContext::getSubsystemRateSampleTime(const VNBlock* subsystem,
                                                                                        int rate)
{
    return rec.call<SampleTimeHandle>("getSubsystemRateSampleTime", SampleTimeHandle(), subsystem, rate);
}

// The sample time parameter is unnamed because it is neither used nor recorded. The answer is task
// 0 for every sample time, and the record shows just the block.
int RecordingVNContext::getModelTaskOfSampleTime(const VNBlock* block, const SampleTimeHandle&)
{
    return rec.call<int>("getModelTaskOfSampleTime", 0, block);
}

// The default accepts any pair of rates. Neither rate is recorded, so the record tells for which
// subsystem the question was asked but not about which rates.
bool RecordingVNContext::acceptsResettableRatePair(const VNBlock* subsystem, const SampleTimeHandle&,
                                                   const SampleTimeHandle&)
{
    return rec.call<bool>("acceptsResettableRatePair", true, subsystem);
}

bool RecordingVNContext::acceptsResettableSampleTime(const VNBlock* subsystem, const SampleTimeHandle&)
{
    return rec.call<bool>("acceptsResettableSampleTime", true, subsystem);
}

vnsvDiagnosticImpl* RecordingVNContext::requestSolverReset(vnSimBlock_tag* simBlock)
{
    return rec.call<vnsvDiagnosticImpl*>("requestSolverReset", nullptr, simBlock);
}

// --- model event ports, bus types and labels

bool RecordingVNContext::isModelBlockAtBusBoundary(const VNBlock* modelBlock, const VNCompBD* compiled)
{
    return rec.call<bool>("isModelBlockAtBusBoundary", false, modelBlock, compiled);
}

std::u16string RecordingVNContext::getOutputPortLabel(const VNBlock* block, int port)
{
    // The lookup uses find rather than the index operator, so asking for a label does not add an
    // empty entry. A label that was never set reads as an empty string, exactly like one that was
    // set to empty.
    const auto it = outputPortLabels.find({block, port});
    return rec.call<std::u16string>("getOutputPortLabel", it == outputPortLabels.end() ? std::u16string() : it->second,
                                    block, port);
}

std::u16string RecordingVNContext::getOutputPortSecondLabel(const VNBlock* block, int port)
{
    return rec.call<std::u16string>("getOutputPortSecondLabel", std::u16string(), block, port);
}

vnsvDiagnosticImpl* RecordingVNContext::checkOutputPortLabel(const VNBlock* block, int port,
                                                             const std::u16string& label, bool flag)
{
    return rec.call<vnsvDiagnosticImpl*>("checkOutputPortLabel", static_cast<vnsvDiagnosticImpl*>(nullptr), block,
                                         port, label, flag);
}

// Works as a pair with getOutputPortLabel through the map keyed by block and port number. Setting
// a label again for the same pair replaces the old one. The key holds the block's address, so
// labels of equally numbered ports on different blocks stay apart.
void RecordingVNContext::setOutputPortLabel(VNBlock* block, int port, const std::u16string& label)
{
    rec.call<void>("setOutputPortLabel", none, block, port, label);
    outputPortLabels[{block, port}] = label;
}

// --- port interface edits: the parent subsystem's ports

namespace {

// Moves one port by swapping neighbours, which shifts the ports in between by one place and keeps
// their order. With ports A B C, a move from 0 to 2 swaps (0,1) and (1,2) and gives B C A. A
// single swap of 0 and 2 would give C B A instead.
template <class Swap>
void movePort(int from, int to, int count, Swap swap)
{
    // Both ends must lie between 0 and count - 1. A bad index leaves the ports untouched instead
    // of moving them part of the way, and with a count of 0 every move is refused.
    if (from < 0 || to < 0 || from >= count || to >= count) {
        return;
    }
    // Runs for a move towards higher numbers. At most one of the two loops does any work, and when
    // from equals to neither does.
    for (int i = from; i < to; ++i) {
        swap(i, i + 1);
    }
    // Runs for a move towards lower numbers: from 2 to 0 swaps (2,1) and then (1,0), so A B C
    // becomes C A B.
    for (int i = from; i > to; --i) {
        swap(i, i - 1);
    }
}

} // namespace

// A null subsystem or an index out of range is still recorded, but no port moves. The method
// returns nothing, so the caller is not told when the move was refused.
void RecordingVNContext::moveSubsystemInputPort(VNBlock* subsystem, int from, int to)
{
    rec.call<void>(
        "moveSubsystemInputPort",
        [&] {
            if (subsystem != nullptr) {
                // The count is read at the time of the call and checked against the input ports
                // alone; the output side has its own method with its own count.
                movePort(from, to, subsystem->getGrNumInputPorts(),
                         [&](int a, int b) { subsystem->swapGrInputPorts(a, b); });
            }
        },
        subsystem, from, to);
}

// Mirrors moveSubsystemInputPort for the output ports. Labels set through setOutputPortLabel are
// keyed by port number and do not travel with a moved port.
void RecordingVNContext::moveSubsystemOutputPort(VNBlock* subsystem, int from, int to)
{
    rec.call<void>(
        "moveSubsystemOutputPort",
        [&] {
            if (subsystem != nullptr) {
                movePort(from, to, subsystem->getGrNumOutputPorts(),
                         [&](int a, int b) { subsystem->swapGrOutputPorts(a, b); });
            }
        },
        subsystem, from, to);
}

void RecordingVNContext::subsystemPortsRenumbered(VNBlock* subsystem)
{
    // Renumbering changes nothing in this context; the moves above have already been made through
    // the block's own swap methods.
    rec.call<void>("subsystemPortsRenumbered", none, subsystem);
}

vnsvDiagnosticImpl* RecordingVNContext::unitConfigurationChanged(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("unitConfigurationChanged", nullptr, block);
}

vnsvDiagnosticImpl* RecordingVNContext::checkIterationNumberOutput(VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("checkIterationNumberOutput", nullptr, block);
}
} // namespace vntest
