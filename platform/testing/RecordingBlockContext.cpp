/*
 * Stands in for the engine services that blocks reach through their context. Each service method
 * passes its own name, a default answer and its arguments to the shared recorder rec and returns
 * what rec gives back. The default is a plain value, a lambda where the answer must be worked out
 * or something must be changed, or none for a void method with nothing to do. Besides rec, the
 * methods use two pieces of state: services, which is looked up by name, and runTimeParams, which
 * collects registered attributes. The name strings and argument order are what a test sees, so
 * they are part of the contract.
 */
#include "platform/testing/RecordingBlockContext.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"

namespace vntest {

namespace {

// Depth-first search below the node for the first descendant with the name. The start node's own
// name is not compared, so a bus is not found inside itself. The result points into the searched
// tree and is valid only as long as that tree is. No match gives null.
const VNbus_tag* findNode(const VNbus_tag* node, const std::u16string& name)
{
    // Covers a null bus from the outermost caller; the recursion below passes the address of a
    // child, which is never null.
    if (node == nullptr) {
        return nullptr;
    }
    // Each child is tested before its own contents, and its contents before its next sibling. With
    // children x (holding y) and then y, a search for "y" visits x, x.y and stops there, so the
    // nested y wins over the top-level one.
    for (const VNbus_tag& child : node->children) {
        if (child.name == name) {
            return &child;
        }
        if (const VNbus_tag* found = findNode(&child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

vnGraph* RecordingBlockContext::getGraph(const VNBlock* block)
{
    // A null block gives a null graph instead of being dereferenced.
    return rec.call<vnGraph*>("getGraph", [&] { return block == nullptr ? nullptr : block->getGraph(); }, block);
}

VNRootBD* RecordingBlockContext::getBlockDiagram(const VNBlock* block)
{
    // The diagram comes from the platform lookup, not from a field of this context, and a null
    // block is handed on to that lookup unchanged.
    return rec.call<VNRootBD*>("getBlockDiagram", [&] { return VNRootBlockPlatformInfo::getGrBlockDiagram(block); }, block);
}

bool RecordingBlockContext::querySimStatusSetting(const VNBlock* block, int setting, bool flag)
{
    return rec.call<bool>("querySimStatusSetting", false, block, setting, flag);
}

// By default there is no bus at the port: the diagnostic is null and so is the tree.
vnsvDiagnosticImpl* RecordingBlockContext::loadBusAtPort(const VNBlock* block, int port, VNbus_tag** tree)
{
    return rec.call<vnsvDiagnosticImpl*>(
        "loadBusAtPort",
        [&]() -> vnsvDiagnosticImpl* {
            // The output is cleared explicitly, so a caller that passed an uninitialized pointer
            // does not go on to read or free garbage. A caller that wants no tree may pass null.
            if (tree != nullptr) {
                *tree = nullptr;
            }
            return nullptr;
        },
        block, port, tree);
}

// The default deletes nothing, so a tree that a test built itself still belongs to the test after
// this call.
void RecordingBlockContext::freeBus(VNbus_tag* tree)
{
    rec.call<void>("freeBus", none, tree);
}

// Uses findNode, so nested elements are found by their plain name, the bus's own name does not
// count, and a null bus gives null. The returned element stays part of the bus.
const VNbus_tag* RecordingBlockContext::findBusElement(const VNbus_tag* bus, const std::u16string& elementName)
{
    return rec.call<const VNbus_tag*>("findBusElement", [&] { return findNode(bus, elementName); }, bus, elementName);
}

bool RecordingBlockContext::isConnectionFiltered(const VNBlock* block, int port)
{
    return rec.call<bool>("isConnectionFiltered", false, block, port);
}

bool RecordingBlockContext::isHighlightActive(const VNBlock* block)
{
    return rec.call<bool>("isHighlightActive", false, block);
}

std::vector<vnPort*> RecordingBlockContext::busSourcePropWalkThru(const VNBlock* block, const vnPort* port,
                                                                  const vngc::VnBusSourceInfo* info)
{
    return rec.call<std::vector<vnPort*>>("busSourcePropWalkThru", std::vector<vnPort*>(), block, port, info);
}

void RecordingBlockContext::positionPorts(VNBlock* block)
{
    rec.call<void>("positionPorts", none, block);
}

void RecordingBlockContext::invalidate(VNBlock* block)
{
    rec.call<void>("invalidate", none, block);
}

bool RecordingBlockContext::isFileNameNotFromFunction(const VNBlock* block)
{
    return rec.call<bool>("isFileNameNotFromFunction", false, block);
}

bool RecordingBlockContext::isBlockExcluded(const VNBlock* block)
{
    return rec.call<bool>("isBlockExcluded", false, block);
}

vnsvDiagnosticImpl* RecordingBlockContext::checkVariantOverride(const std::u16string& text, const VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("checkVariantOverride", nullptr, text, block);
}

std::u16string RecordingBlockContext::getBlockName(const VNBlock* block)
{
    // A null block gets an empty name instead of being dereferenced.
    return rec.call<std::u16string>(
        "getBlockName", [&] { return block == nullptr ? std::u16string() : block->getName(); }, block);
}

bool RecordingBlockContext::checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable* table, const VNBlock* block,
                                                                int port, int unit, bool isInput)
{
    return rec.call<bool>("checkAndReportDisallowedUnitSystems", false, table, block, port, unit, isInput);
}

bool RecordingBlockContext::isUnitCheckExempt(const VNBlock* block, int unit)
{
    return rec.call<bool>("isUnitCheckExempt", false, block, unit);
}

bool RecordingBlockContext::isUnitAlwaysChecked(const VNBlock* block)
{
    return rec.call<bool>("isUnitAlwaysChecked", false, block);
}

void RecordingBlockContext::notifyAutomaticUnitConversion(const VNUnitSys::UnitTable* table, const VNBlock* src,
                                                          int srcPort, const VNBlock* dst, int dstPort)
{
    rec.call<void>("notifyAutomaticUnitConversion", none, table, src, srcPort, dst, dstPort);
}

void RecordingBlockContext::reportUnitMismatch(const VNUnitSys::UnitTable* table, const VNBlock* src, int srcPort,
                                               int srcUnit, const std::vector<VnPortRef>& srcSpecs, const VNBlock* dst,
                                               int dstPort, int dstUnit, const std::vector<VnPortRef>& dstSpecs,
                                               int code)
{
    rec.call<void>("reportUnitMismatch", none, table, src, srcPort, srcUnit, srcSpecs, dst, dstPort, dstUnit, dstSpecs,
                   code);
}

void RecordingBlockContext::reportUndefinedUnit(const VNUnitSys::UnitTable* table, const VNBlock* block, int port,
                                                int unit, bool isInput)
{
    rec.call<void>("reportUndefinedUnit", none, table, block, port, unit, isInput);
}

// Answers from the services map, which holds plain pointers that this context does not delete. A
// registered service must therefore outlive the blocks' use of it.
VnContextService* RecordingBlockContext::getContextService(const std::string& name)
{
    return rec.call<VnContextService*>(
        "getContextService",
        [&]() -> VnContextService* {
            // find is used rather than indexing, so asking for an unknown name gives null and adds
            // no entry to the map.
            const auto it = services.find(name);
            return it == services.end() ? nullptr : it->second;
        },
        name);
}

bool RecordingBlockContext::isExemptFromConfiguratorCheck(const VNBlock* subsystem)
{
    return rec.call<bool>("isExemptFromConfiguratorCheck", false, subsystem);
}

vnsvDiagnosticImpl* RecordingBlockContext::checkVariantControl(const std::string& text, const VNBlock* block)
{
    return rec.call<vnsvDiagnosticImpl*>("checkVariantControl", nullptr, text, block);
}

int RecordingBlockContext::getDefaultDataType(const VNBlock* block)
{
    return rec.call<int>("getDefaultDataType", 0, block);
}

vnsvDiagnosticImpl* RecordingBlockContext::runBlockCallback(VNBlock* block, const std::string& callback)
{
    return rec.call<vnsvDiagnosticImpl*>("runBlockCallback", nullptr, block, callback);
}

bool RecordingBlockContext::isPostSaveDispatchUnwanted(const VNBlock* block)
{
    return rec.call<bool>("isPostSaveDispatchUnwanted", false, block);
}

// Unlike most of the defaults here, this one changes the block: the text is stored as the
// parameter's value, under the descriptor's ID. With a null block or descriptor nothing is stored,
// but the call still goes to rec.
void RecordingBlockContext::storeParamText(VNBlock* block, const VNPrmDesc* desc, const std::u16string& text)
{
    // rec gets the descriptor's name instead of its address, so a test can compare against
    // readable text. A null descriptor shows up as "null".
    const std::string name = desc == nullptr ? std::string("null") : desc->getName();
    rec.call<void>(
        "storeParamText",
        [&] {
            if (block != nullptr && desc != nullptr) {
                block->setGrParamValue(desc->getID(), text);
            }
        },
        block, name, text);
}

void RecordingBlockContext::reportGraphChange(vnGraph* graph)
{
    rec.call<void>("reportGraphChange", none, graph);
}

// Both are defaulted here rather than in the class, so the members are built and destroyed where
// the headers included above give their full types.
RecordingBlockContext::RecordingBlockContext() = default;
RecordingBlockContext::~RecordingBlockContext() = default;

int RecordingBlockContext::getExeGraphVertexTypeNum(const VNBlock* block, int vertexType, int vertexMode)
{
    return rec.call<int>("getExeGraphVertexTypeNum", 0, block, vertexType, vertexMode);
}

// The default answers that there is no dependency. The reason pointer goes to rec as an argument
// and the default writes nothing through it, so the caller's string keeps its earlier content.
bool RecordingBlockContext::getExeGraphDependencyBetweenNodes(const VNBlock* block, int srcType, int srcIndex,
                                                              int dstType, int dstIndex, std::string* reason, int extra)
{
    return rec.call<bool>("getExeGraphDependencyBetweenNodes", false, block, srcType, srcIndex, dstType, dstIndex,
                          reason, extra);
}

bool RecordingBlockContext::isInputPortVariableSize(const VNBlock* block, int port)
{
    return rec.call<bool>("isInputPortVariableSize", false, block, port);
}

bool RecordingBlockContext::isInputPortFrameBased(const VNBlock* block, int port)
{
    return rec.call<bool>("isInputPortFrameBased", false, block, port);
}

bool RecordingBlockContext::isOutputPortVariableSize(const VNBlock* block, int port)
{
    return rec.call<bool>("isOutputPortVariableSize", false, block, port);
}

bool RecordingBlockContext::isOutputPortFrameBased(const VNBlock* block, int port)
{
    return rec.call<bool>("isOutputPortFrameBased", false, block, port);
}

bool RecordingBlockContext::isOutportVarSizeWithEmptyIC(const VNBlock* outport, int flag)
{
    return rec.call<bool>("isOutportVarSizeWithEmptyIC", false, outport, flag);
}

// The attributes must not be null, because their name is read for the argument list.
vnsvDiagnosticImpl* RecordingBlockContext::registerRunTimeParam(VNBlock* block, VnRTPrmAttribs* attribs)
{
    // Stored before the recorder is called, so the attributes are already in runTimeParams while
    // rec works out its answer, and they stay there even if that answer is a diagnostic.
    runTimeParams.emplace_back(attribs);
    return rec.call<vnsvDiagnosticImpl*>("registerRunTimeParam", nullptr, block, attribs->getName());
}

// No storage class and no identifier by default; the owner of the storage is the block itself.
std::string RecordingBlockContext::getRawStorageClass(const VNBlock* owner, const dxArray_tag* signalObject)
{
    return rec.call<std::string>("getRawStorageClass", std::string(), owner, signalObject);
}

const VNBlock* RecordingBlockContext::getStorageClassOwner(const VNBlock* block)
{
    // The block appears twice for two purposes: first as the default answer, then as the recorded
    // argument.
    return rec.call<const VNBlock*>("getStorageClassOwner", block, block);
}

std::string RecordingBlockContext::getSignalIdentifier(const dxArray_tag* signalObject)
{
    return rec.call<std::string>("getSignalIdentifier", std::string(), signalObject);
}

bool RecordingBlockContext::getConsistentOutportInitialization(const VNBlock* block)
{
    return rec.call<bool>("getConsistentOutportInitialization", false, block);
}

bool RecordingBlockContext::keepsCompatibilityICSetting(const VNBlock* block)
{
    return rec.call<bool>("keepsCompatibilityICSetting", false, block);
}

bool RecordingBlockContext::convertsCompatibilityICSetting(const VNBlock* block)
{
    return rec.call<bool>("convertsCompatibilityICSetting", false, block);
}

// The default evaluates nothing and leaves the destinations in out as the caller set them; rec
// receives only their address.
vnsvDiagnosticImpl* RecordingBlockContext::evalPortBlockDialog(VNBlock* block, const VnPortBlockDialogDestinations& out,
                                                               int option, const int* rangePositions, int numRanges)
{
    // The positions are flattened into text, so rec gets their values rather than an array
    // address. Positions 2, 5 and 9 with numRanges 3 become "2 5 9".
    std::string ranges;
    // The null test comes first in the condition, so a null array is not indexed whatever
    // numRanges says. A null array and a count of zero or less both give an empty string.
    // Otherwise the array must hold at least numRanges elements.
    for (int i = 0; rangePositions != nullptr && i < numRanges; ++i) {
        if (i > 0) {
            ranges.push_back(' ');
        }
        ranges.append(std::to_string(rangePositions[i]));
    }
    return rec.call<vnsvDiagnosticImpl*>("evalPortBlockDialog", nullptr, block, &out, option, ranges);
}

// The default really turns the port, so code that reads its angle afterwards sees the new value. A
// null port is skipped, but the call still goes to rec.
void RecordingBlockContext::setPortRotationAngle(vnPort* port, double angle)
{
    return rec.call<void>(
        "setPortRotationAngle",
        [&] {
            if (port != nullptr) {
                port->setRotationAngle(angle);
            }
        },
        port, angle);
}

// The default really moves the port. rec gets the location as two integers, vertical first: v =
// 10, h = 20 is passed as 10, 20.
void RecordingBlockContext::setPortLocation(vnPort* port, krpoint location)
{
    return rec.call<void>(
        "setPortLocation",
        [&] {
            if (port != nullptr) {
                // setLocationPoints takes both points, so point 1 is read back and passed again
                // unchanged. Only the first point moves.
                port->setLocationPoints(location, port->getLocationPoint(1));
            }
        },
        port, static_cast<int>(location.v), static_cast<int>(location.h));
}

VNBlock* RecordingBlockContext::getCompiledBlock(const VNBlock* block)
{
    // The default treats the block as its own compiled block, so a change made through the result
    // lands on the original. The cast is needed because the caller passes a const block and gets a
    // mutable one back.
    return rec.call<VNBlock*>("getCompiledBlock", const_cast<VNBlock*>(block), block);
}

void RecordingBlockContext::refreshPortLayout(VNBlock* block)
{
    rec.call<void>("refreshPortLayout", none, block);
}

void RecordingBlockContext::prepareInitialConditionCheck(VNBlock* block)
{
    rec.call<void>("prepareInitialConditionCheck", none, block);
}

int RecordingBlockContext::getStateSignalObjectDataType(const VNBlock* block, const dxArray_tag* signalObject)
{
    // The default is -1, while getDefaultDataType answers 0, so code that compares the two sees
    // different types unless rec answers otherwise.
    return rec.call<int>("getStateSignalObjectDataType", -1, block, signalObject);
}

const VnBlockContext::ElapsedTimeService* RecordingBlockContext::getElapsedTimeService()
{
    return rec.call<const ElapsedTimeService*>("getElapsedTimeService", nullptr);
}

bool RecordingBlockContext::queryBeforePositionPorts(const VNBlock* block)
{
    return rec.call<bool>("queryBeforePositionPorts", false, block);
}

bool RecordingBlockContext::queryBeforeConsistentOutportInitialization(const VNBlock* block)
{
    return rec.call<bool>("queryBeforeConsistentOutportInitialization", false, block);
}

bool RecordingBlockContext::isSimStatusAvailable(const VNBlock* block)
{
    return rec.call<bool>("isSimStatusAvailable", false, block);
}

bool RecordingBlockContext::isParameterTunable(const VNBlock* block, int paramIndex)
{
    return rec.call<bool>("isParameterTunable", false, block, paramIndex);
}

bool RecordingBlockContext::isBdExecuting(const VNBlock* block)
{
    return rec.call<bool>("isBdExecuting", false, block);
}

// The default is fixed and does not look at whether a DiagramBuilder compile is under way. The
// same holds for isBdExecuting and getEngineCompileStage.
bool RecordingBlockContext::isCompileActive(const VNBlock* block)
{
    return rec.call<bool>("isCompileActive", false, block);
}

int RecordingBlockContext::getEngineCompileStage(const VNBlock* block)
{
    return rec.call<int>("getEngineCompileStage", 0, block);
}

bool RecordingBlockContext::isDiscreteDelayBlock(const VNBlock* block)
{
    return rec.call<bool>("isDiscreteDelayBlock", false, block);
}

bool RecordingBlockContext::isGrSigSpecSupportBus(const VNBlock* block)
{
    return rec.call<bool>("isGrSigSpecSupportBus", false, block);
}

// One query can become two recorder calls, because the number and the linked block are separate
// answers under separate names. A test that counts calls or supplies answers has to deal with both
// names.
int RecordingBlockContext::getGrPortLink(const VNBlock* block, int port, VNBlock** linked)
{
    const int answer = rec.call<int>("getGrPortLink", 0, block, port);
    // The second call is made only when the caller asks for the block, and always after the first.
    // The output is then overwritten in every case, with null by default, so no stale pointer
    // survives.
    if (linked != nullptr) {
        *linked = rec.call<VNBlock*>("getGrPortLinkedBlock", static_cast<VNBlock*>(nullptr), block, port);
    }
    return answer;
}

bool RecordingBlockContext::isMuxBlkInStrictNonBusMode(const VNBlock* block)
{
    return rec.call<bool>("isMuxBlkInStrictNonBusMode", false, block);
}

bool RecordingBlockContext::isBusCreatorNonVirtualBus(const VNBlock* block)
{
    return rec.call<bool>("isBusCreatorNonVirtualBus", false, block);
}

bool RecordingBlockContext::isKind12NonVirtualBus(const VNBlock* block)
{
    return rec.call<bool>("isKind12NonVirtualBus", false, block);
}

std::vector<std::string> RecordingBlockContext::getSFcnOutputBusObjectNames(const VNBlock* block)
{
    // The default list is empty, not one blank name per output, so a caller must check its size
    // before indexing it by port.
    return rec.call<std::vector<std::string>>("getSFcnOutputBusObjectNames", std::vector<std::string>(), block);
}

// --- editing hooks of a subsystem graph's domain type

vnsvDiagnosticImpl* RecordingBlockContext::repositionBlockPorts(VNBlock* block)
{
    // The default moves no port and gives a null diagnostic; setPortLocation is the method that
    // changes a port's position.
    return rec.call<vnsvDiagnosticImpl*>("repositionBlockPorts", nullptr, block);
}

int RecordingBlockContext::invalidateBlock(VNBlock* block)
{
    // Goes to rec under a different name from invalidate and has a result, 0 by default, so an
    // expectation set on one does not cover the other.
    return rec.call<int>("invalidateBlock", 0, block);
}

bool RecordingBlockContext::isEvaluatingForCompile(const VNBlock* block)
{
    return rec.call<bool>("isEvaluatingForCompile", false, block);
}

void RecordingBlockContext::notifyBlockChanged(VNBlock* block, VNBlock* changed)
{
    // The order of the two blocks matters to a test that matches arguments: block first, then the
    // changed one.
    rec.call<void>("notifyBlockChanged", none, block, changed);
}

std::string RecordingBlockContext::getRunTimeParamPrefix(const VNBlock* block)
{
    return rec.call<std::string>("getRunTimeParamPrefix", std::string(), block);
}

} // namespace vntest
