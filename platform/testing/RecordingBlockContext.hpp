#pragma once
// The recording block context: every operation is logged in `rec` and answered by its script, or by
// the default noted here.
//   getGraph          the graph that holds the block
//   getBlockDiagram   the block's diagram
//   loadBusAtPort     no bus (*tree null), no diagnostic; script it with answerWith to set *tree
//   findBusElement    the first node of that name in the bus, depth first
//   getContextService the service entered under the name in `services`, else null
//   getDefaultDataType 0 (double)
//   registerRunTimeParam keeps the attributes in `runTimeParams`; no diagnostic
//   anything else     false, null, nothing
//
// Adding an operation: declare it in VnBlockContext, then add its one-line override here,
// `return rec.call<R>("name", default, args...);`, and note a non-trivial default above.

#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/testing/CallRecorder.hpp"

#include <map>
#include <memory>
#include <vector>
#include <string>

namespace vntest {

class RecordingBlockContext : public VnBlockContext {
public:
    CallRecorder rec;
    // The engine services by name (not owned), for getContextService.
    std::map<std::string, VnContextService*> services;

    vnGraph* getGraph(const VNBlock* block) override;
    VNRootBD* getBlockDiagram(const VNBlock* block) override;
    bool querySimStatusSetting(const VNBlock* block, int setting, bool flag) override;
    vnsvDiagnosticImpl* loadBusAtPort(const VNBlock* block, int port, VNbus_tag** tree) override;
    void freeBus(VNbus_tag* tree) override;
    const VNbus_tag* findBusElement(const VNbus_tag* bus, const std::u16string& elementName) override;
    bool isConnectionFiltered(const VNBlock* block, int port) override;
    bool isHighlightActive(const VNBlock* block) override;
    std::vector<vnPort*> busSourcePropWalkThru(const VNBlock* block, const vnPort* port,
                                               const vngc::VnBusSourceInfo* info) override;
    void positionPorts(VNBlock* block) override;
    void invalidate(VNBlock* block) override;
    bool isFileNameNotFromFunction(const VNBlock* block) override;
    bool isBlockExcluded(const VNBlock* block) override;
    vnsvDiagnosticImpl* checkVariantOverride(const std::u16string& text, const VNBlock* block) override;
    std::u16string getBlockName(const VNBlock* block) override; // default: the block's name
    bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable* table, const VNBlock* block, int port, int unit,
                                             bool isInput) override;
    bool isUnitCheckExempt(const VNBlock* block, int unit) override;
    bool isUnitAlwaysChecked(const VNBlock* block) override;
    void notifyAutomaticUnitConversion(const VNUnitSys::UnitTable* table, const VNBlock* src, int srcPort,
                                       const VNBlock* dst, int dstPort) override;
    void reportUnitMismatch(const VNUnitSys::UnitTable* table, const VNBlock* src, int srcPort, int srcUnit,
                            const std::vector<VnPortRef>& srcSpecs, const VNBlock* dst, int dstPort, int dstUnit,
                            const std::vector<VnPortRef>& dstSpecs, int code) override;
    void reportUndefinedUnit(const VNUnitSys::UnitTable* table, const VNBlock* block, int port, int unit,
                             bool isInput) override;
    bool isExemptFromConfiguratorCheck(const VNBlock* subsystem) override;
    vnsvDiagnosticImpl* checkVariantControl(const std::string& text, const VNBlock* block) override;
    VnContextService* getContextService(const std::string& name) override;
    int getDefaultDataType(const VNBlock* block) override;
    vnsvDiagnosticImpl* runBlockCallback(VNBlock* block, const std::string& callback) override;
    bool isPostSaveDispatchUnwanted(const VNBlock* block) override;
    // Logged with the descriptor's name; by default the text becomes the parameter's stored value.
    void storeParamText(VNBlock* block, const VNPrmDesc* desc, const std::u16string& text) override;
    void reportGraphChange(vnGraph* graph) override;
    int getExeGraphVertexTypeNum(const VNBlock* block, int vertexType, int vertexMode) override;
    bool getExeGraphDependencyBetweenNodes(const VNBlock* block, int srcType, int srcIndex, int dstType, int dstIndex,
                                           std::string* reason, int extra) override;
    // False unless scripted.
    bool isInputPortVariableSize(const VNBlock* block, int port) override;
    bool isInputPortFrameBased(const VNBlock* block, int port) override;
    bool isOutputPortVariableSize(const VNBlock* block, int port) override;
    bool isOutputPortFrameBased(const VNBlock* block, int port) override;
    bool isOutportVarSizeWithEmptyIC(const VNBlock* outport, int flag) override;
    vnsvDiagnosticImpl* registerRunTimeParam(VNBlock* block, VnRTPrmAttribs* attribs) override;
    std::string getRawStorageClass(const VNBlock* owner, const dxArray_tag* signalObject) override;
    const VNBlock* getStorageClassOwner(const VNBlock* block) override;
    std::string getSignalIdentifier(const dxArray_tag* signalObject) override;
    bool getConsistentOutportInitialization(const VNBlock* block) override;
    bool keepsCompatibilityICSetting(const VNBlock* block) override;
    bool convertsCompatibilityICSetting(const VNBlock* block) override;
    // Port blocks. evalPortBlockDialog writes nothing (the destinations keep their values);
    // setPortRotationAngle and setPortLocation set the port's angle and first location point;
    // getCompiledBlock answers the block itself.
    vnsvDiagnosticImpl* evalPortBlockDialog(VNBlock* block, const VnPortBlockDialogDestinations& out, int option,
                                            const int* rangePositions, int numRanges) override;
    void setPortRotationAngle(vnPort* port, double angle) override;
    void setPortLocation(vnPort* port, krpoint location) override;
    VNBlock* getCompiledBlock(const VNBlock* block) override;
    // The integrator's evaluation: recorded; getElapsedTimeService answers its script (default null).
    void refreshPortLayout(VNBlock* block) override;
    void prepareInitialConditionCheck(VNBlock* block) override;
    int getStateSignalObjectDataType(const VNBlock* block, const dxArray_tag* signalObject) override;
    const ElapsedTimeService* getElapsedTimeService() override;
    bool queryBeforePositionPorts(const VNBlock* block) override;
    bool queryBeforeConsistentOutportInitialization(const VNBlock* block) override;
    bool isSimStatusAvailable(const VNBlock* block) override;
    bool isParameterTunable(const VNBlock* block, int paramIndex) override;
    bool isBdExecuting(const VNBlock* block) override;
    bool isCompileActive(const VNBlock* block) override;
    int getEngineCompileStage(const VNBlock* block) override;
    bool isDiscreteDelayBlock(const VNBlock* block) override;
    bool isGrSigSpecSupportBus(const VNBlock* block) override;
    // Answers "getGrPortLink" and stores the answer of "getGrPortLinkedBlock".
    int getGrPortLink(const VNBlock* block, int port, VNBlock** linked) override;
    bool isMuxBlkInStrictNonBusMode(const VNBlock* block) override;
    bool isBusCreatorNonVirtualBus(const VNBlock* block) override;
    bool isKind12NonVirtualBus(const VNBlock* block) override;
    std::vector<std::string> getSFcnOutputBusObjectNames(const VNBlock* block) override;
    // --- editing hooks of a subsystem graph's domain type
    vnsvDiagnosticImpl* repositionBlockPorts(VNBlock* block) override;
    int invalidateBlock(VNBlock* block) override;
    // --- For Each block: parameter evaluation (scripted; false by default)
    bool isEvaluatingForCompile(const VNBlock* block) override;
    // --- model blocks: variants (logged)
    void notifyBlockChanged(VNBlock* block, VNBlock* changed) override;
    // --- model blocks: post-propagation tasks (scripted; "" by default)
    std::string getRunTimeParamPrefix(const VNBlock* block) override;

    // The run-time parameters registered, in order.
    std::vector<std::unique_ptr<VnRTPrmAttribs>> runTimeParams;
    RecordingBlockContext();
    ~RecordingBlockContext() override;
};

} // namespace vntest
