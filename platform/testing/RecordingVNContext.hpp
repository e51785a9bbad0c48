#pragma once
// The recording engine context: every operation is logged in `rec` and answered by its script, or
// by the default noted here.
//   getSubsystemInportBlock   the subsystem graph's Inport of a data port, or the control-port block
//                             of a control port's kind
//   getSubsystemOutportBlock  the subsystem graph's Outport of the port
//   getOutputPortRate         the port's registered rate, else the block's rate
//   createDiagnosticForBlocks a diagnostic about the blocks
//   renameBlock               renames the block, no diagnostic
//   getVariantMapping         the block itself
//   reportDiagnostic          keeps the diagnostic in `reported`
//   anything else             false, null, empty
//
// Adding an operation: declare it in VnGrClasses::VNContext, then add its one-line override here,
// `return rec.call<R>("name", default, args...);`, and note a non-trivial default above.

#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/CallRecorder.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VnBlockContext;
class VNRootBD;

namespace vntest {

class RecordingVNContext : public VnGrClasses::VNContext {
public:
    CallRecorder rec;

    VNBlock* getSubsystemInportBlock(const VNBlock* subsystem, int port) override;
    VNBlock* getSubsystemOutportBlock(const VNBlock* subsystem, int port) override;
    bool evalSubsystemChildren(VNBlock* subsystem) override;
    SampleTimeHandle getOutputPortRate(const VNBlock* block, int port) override;
    bool getInputPortSignalForm(const VNBlock* block, int port, int a, int b) override;
    vnsvDiagnosticImpl* createDiagnosticForBlocks(VNBlock* const* blocks, int count, const resource_core::BaseMsgID& message,
                                                  int flag) override;
    bool isModelRefInport(const VNBlock* inport) override;
    bool isStrictOutport(const VNBlock* outport) override;
    vnsvDiagnosticImpl* renameBlock(VNBlock* block, const std::u16string& newName) override;
    VNBlock* getVariantMapping(VNBlock* subsystem) override;
    bool isGraphExcludedFromPortNamePropagation(const vnGraph* graph) override;
    bool isPhysicalModellingBlock(const VNBlock* block) override;
    bool projectionMethodExists(const VNBlock* block) override;
    bool getDiagramCodeOption(const VNRootBD* diagram) override;
    // Answers 1 (a single rate) unless scripted.
    int getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port) override;
    ResetSpecs getRefModelResetSpecs(const VNBlock* modelBlock) override;
    bool refModelHasStates(const VNBlock* modelBlock) override;
    bool refModelUsesSynchronousSemantics(const VNBlock* modelBlock) override;
    // None unless scripted.
    std::vector<VNBlock*> getActionSubsystemsOfActionBlock(const VNBlock* actionBlock) override;
    // Model blocks: the target factories answer null unless scripted; the notification is logged
    // with the diagram handle, the name and the text.
    vnMdlRefCompTgt* createModelRefCompTgt(VNBlock* modelBlock, VNRootBD* root) override;
    PreEvalCompTgt* createModelRefPreEvalCompTgt(VNBlock* modelBlock, VNCompBD* compiled) override;
    VNExecBlock* createModelRefExecutionBlock(VNBlock* modelBlock, vnMdlRefCompTgt* target) override;
    void drawModelRefBlock(const VNBlock* modelBlock, const krrect* rect, WinRec_tag* window) override;
    const VnBlockCapabilities* getModelRefBlockCapabilities(const VNBlock* modelBlock) override;
    void showEditorNotification(double diagramHandle, const std::string& name, const std::u16string& text) override;
    void notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier) override;
    void addControlPortToStructuralChecksum(const VNBlock* controlPort, vnChecksumInfoRec* info) override;
    void pushControlPortInfoToUndoSetCommand(const VNBlock* controlPort, vnCommand* command, VNBlock* subsystem) override;
    bool subsystemTsPolicyAllowsSrcTsInChecksum(const VNBlock* subsystem, const VNBlock* compiledParent) override;
    void openUndoPreservingScope(vnGraph* graph) override;
    void registerBlockWithUndoScope(VNBlock* block) override;
    void closeUndoPreservingScope(vnGraph* graph) override;
    // By default the block's name.
    std::u16string getBlockNameText(const VNBlock* block) override;
    vnsvDiagnosticImpl* positionFcnCallSplitPorts(VNBlock* split) override;
    void drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect) override;
    void walkThroughFcnCallSplitToInput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                        bool flag) override;
    void walkThroughFcnCallSplitToOutput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                         bool flag) override;
    // Logged with the diagnostic's text; the diagnostic is kept in `reported`.
    void reportDiagnostic(vnsvDiagnosticImpl* diagnostic) override;
    std::vector<std::unique_ptr<vnsvDiagnosticImpl>> reported;
    // Library-link roles; list out-arguments are passed by address.
    vnsvDiagnosticImpl* copyBlockIntoGraph(const VNBlock* block, vnGraph* graph, const std::u16string& name, int a, int b, int c, int option, int opt, VNBlock** copy) override;
    void noteBlockReplaces(VNBlock* block, VNBlock* old) override;
    void recordCopyOrigin(VNBlock* copy, const VNBlock* origin) override;
    void discardCopy(VNBlock* copy) override;
    vnsvDiagnosticImpl* removeReplacedBlock(VNBlock* old, VNBlock* replacement) override;
    vnsvDiagnosticImpl* finishReplacement(VNBlock* old, VNBlock* replacement) override;
    vnsvDiagnosticImpl* runDeleteCallback(VNBlock* block) override;
    void prepareUserData(VNBlock* block) override;
    vnsvDiagnosticImpl* copyPortProperties(const vnPort* from, vnPort* to) override;
    vnsvDiagnosticImpl* saveDiagramState(VNRootBD* diagram, std::vector<std::u16string>& first, std::vector<std::u16string>& second) override;
    vnsvDiagnosticImpl* restoreDiagramState(VNRootBD* diagram, const std::vector<std::u16string>& first, const std::vector<std::u16string>& second) override;
    vnsvDiagnosticImpl* initMask(VNBlock* block) override;
    vnsvDiagnosticImpl* initAfterInstantiation(VNBlock* block) override;
    vnsvDiagnosticImpl* updateIOBlock(VNBlock* block) override;
    vnsvDiagnosticImpl* createMaskFromLibraryMask(VNBlock* block, const VNBlock* library) override;
    void releaseMaskParamNodes(VNBlock* block) override;
    void registerMaskParamNodes(VNBlock* block, int flagA, int flagB) override;
    vnsvDiagnosticImpl* setParamByName(VNBlock* block, const std::u16string& name, const std::u16string& value) override;
    void getBlockPropertyDescriptors(const VNBlock* block, std::vector<VNPrmDesc*>& first, std::vector<VNPrmDesc*>& second, std::vector<VNPrmDesc*>& third) override;
    bool isIOBlock(const VNBlock* block) override;
    vnsvDiagnosticImpl* copyIOProperties(const VNBlock* from, VNBlock* to) override;
    vnsvDiagnosticImpl* setParamFromArray(VNBlock* block, const vnDialogInfo* list, const std::u16string& name, const dxArray_tag* value) override;
    vnsvDiagnosticImpl* openGraphWindow(vnGraph* graph) override;
    bool stopsLinkUpdateOfInstance(const VNBlock* instance) override;
    bool stopsLinkUpdateOfGraph(const vnGraph* graph) override;
    VNBlock* findObjectByPath(const std::u16string& path, int typeFilter, vnsvDiagnosticImpl** diagnostic) override;
    vnsvDiagnosticImpl* updateConfigurableSubsystem(VNBlock* subsystem, int flag) override;
    vnsvDiagnosticImpl* selectConfigurableChoice(VNBlock* subsystem, const std::u16string& choice) override;
    // The library loads log the file name as text, and hand scripts the block list and the reader by
    // address (c.arg<const VNBlockPathList*>(2), c.arg<std::unique_ptr<vnsPackageReader>*>(1)).
    vnsvDiagnosticImpl* loadLibraryByFileName(VNRootBD* diagram, const vnsvString& fileName, const VNBlockPathList& blocks, int flag, VNRootBD** library) override;
    vnsvDiagnosticImpl* loadLibraryFromPackage(VNRootBD* diagram, std::unique_ptr<vnsPackageReader>& reader, const VNBlockPathList& blocks, int flag, const vnsForwardingTable* table, VNRootBD** library) override;
    bool isExemptFromOldMaskWarning(const VNBlock* block) override;
    void bringSubsystemPortsUpTo(VNBlock* portBlock, VNBlock* subsystem, vnGraph* graph, int count) override;
    VNBlock* getGotoFcnCallLatch(const VNBlock* gotoBlock) override;
    std::u16string getPortSignalName(const vnPort* port) override;
    std::u16string getPortSignalLabel(const vnPort* port) override;
    vnsvDiagnosticImpl* checkVariantControl(const VNBlock* block, const std::string& control) override;
    vnsvDiagnosticImpl* variantControlsChanged(VNBlock* block) override;
    void registerConfiguredDefaultBlock(VNBlock* block) override;
    vnsvDiagnosticImpl* variantWalkThrough(VNBlock* block) override;
    std::vector<vnPort*> busSourceWalkThrough(VNBlock* block, int port, const vngc::VnBusSourceInfo* sourceInfo,
                                              int flag) override;
    // Port-block roles. evalBlockParams: unless the block is under evaluation, marks it, runs its
    // parameter check and answers the diagnostic that leaves it; openPortNumberChangeRecord answers
    // the block; isRootLevelPortBlock: the block's graph is a root graph; getBusObjectNameFromDataType:
    // the text after "Bus: "; isPortUnconnected: the port has no line; setPortSignalName sets the
    // port's name; copyBlockMask copies the mask; getPortIconSignalName: output port 0's name, not
    // propagated.
    vnsvDiagnosticImpl* evalBlockParams(VNBlock* block, bool flag) override;
    void refreshBlock(VNBlock* block) override;
    vnsvDiagnosticImpl* checkPortNumberChange(VNBlock* block, int oldNumber, int newNumber) override;
    void* openPortNumberChangeRecord(VNBlock* block, int oldNumber, int newNumber) override;
    void commitPortNumberChangeRecord(void* record) override;
    void releasePortNumberChangeRecord(void* record) override;
    bool isRootLevelPortBlock(const VNBlock* block) override;
    std::string getBusObjectNameFromDataType(const std::string& dataTypeText) override;
    bool isPortUnconnected(const VNBlock* block, int port) override;
    void setPortSignalLabel(vnPort* port, const std::u16string& label) override;
    void setPortSignalName(vnPort* port, const std::u16string& name) override;
    vnsvDiagnosticImpl* copyBlockMask(VNBlock* to, const VNBlock* from) override;
    void updateBlock(VNBlock* block, int flag) override;
    void paramUndoHook(VNBlock* block, const std::string& parameterName) override;
    vnsvDiagnosticImpl* getPortIconSignalName(const VNBlock* block, vnsvString& name, bool* propagated) override;
    void drawLabelWithParentDims(const VNBlock* block, WinRec_tag* window, const krrect* rect,
                                 const std::u16string& label) override;
    VNBlock* copySelectorBlock(const VNBlock* selector, bool flag) override;
    void attachSelectorBlock(VNBlock* owner, VNBlock* selector) override;
    void detachAndDestroySelectorBlock(VNBlock* owner, VNBlock* selector) override;
    void triggerPortXCGCG(const VNBlock* triggerPort, void* codeGenerationBlock) override;
    // Inport roles. getRootInputBuffer: the model's root input buffer of the block (null without a
    // model); isOutputPortVarSize: the port's compiled dimensions mode is 1; createHiddenSelectorBlock:
    // a TestBlock of type 64 named "Selector" (one input, one output) in the Inport's graph, made the
    // Inport's graph's own.
    void* getRootInputBuffer(vnModel* model, const VNBlock* inport, int offset, int task, int flag, int dataType,
                             int mode) override;
    vnsvDiagnosticImpl* checkBusObjectSampleTime(const std::string& busName, const VNBlock* block, int dataType,
                                                 bool virtualOutput, vnexec::execspec::rate::RateSpec* rate) override;
    bool busObjectHasMultipleSampleTimes(const std::string& busName, const VNBlock* block, int dataType) override;
    bool busTypeHasVarSizeElements(const VNTypeSys::DataTypeTable* table, int dataType) override;
    vnsvDiagnosticImpl* checkArrayOfBusesDims(const VNBlock* block, const VnDims& dims, int dataType) override;
    vnsvDiagnosticImpl* checkSignalAgainstBusObject(const VNBlock* block, int port, const std::string& busName,
                                                    int dataType, bool muxAsBusCreatorError) override;
    bool isOutputPortVarSize(const VNBlock* block, int port) override;
    bool busKindQuery(const VNBlock* block, int port, int kind, int flag) override;
    SampleTimeHandle getCompiledBlockSampleTime(const VNBlock* block) override;
    SampleTimeHandle getFcnCallSourceSampleTime(const VNBlock* source, int port) override;
    vnsvDiagnosticImpl* checkModelRefRestriction(int reason, const VNRootBD* diagram, const VNBlock* block) override;
    std::vector<VarDimsSourceRegion> getActSrcsOfInputPortWithVarDimsInfo(const VNBlock* subsystem, int port) override;
    VNBlock* createHiddenSelectorBlock(VNBlock* inport, vnsvDiagnosticImpl** diagnostic) override;
    bool isStructParamValue(const dxArray_tag* value) override;
    void checkStructInitialOutput(const VNRootBD* diagram, VNBlock* block, int position) override;
    void setDialogInitialOutput(VNBlock* block, const dxArray_tag* evaluated, const void* data, int dataType,
                                bool complex) override;
    bool isDrivenThroughFcnCallLatch(const VNBlock* block, const void* extra) override;
    vnsvDiagnosticImpl* registerRunTimeICParam(VNBlock* block) override;
    const void* getStorageClassSpec(const dxArray_tag* signalObject) override;
    bool isStorageClassSpecified(const void* storageClass, const VNRootBD* diagram) override;
    std::string getInitialValueText(const void* storageClass) override;
    bool isExemptFromInheritedICCheck(const VNRootBD* diagram) override;
    // Enable and action roles. runClassicEnabledSubsystemOutput runs the task; findSourceOfInputPort
    // follows the port's compiled source (none: null and -1); getActionTypeOfOutputPort answers 0 for
    // an if block's port 0, 2 for its last port and 1 between, 3 for a switch-case block's ports but
    // 4 for its last; getRateIdOfPort 0; acceptsSourceSampleTimeForStateEnable true.
    void runClassicEnabledSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                          SubsystemTask* task) override;
    vnsvDiagnosticImpl* findSourceOfInputPort(const VNBlock* block, int port, VNBlock** source,
                                              int* sourcePort) override;
    int getActionTypeOfOutputPort(const VNBlock* block, int port) override;
    int getRateIdOfPort(const VNBlock* block, int port) override;
    bool acceptsSourceSampleTimeForStateEnable(const VNBlock* subsystem, const VNBlock* source, int port) override;
    // runBlockUpdateMethod: runs Update of the record's execution block (none: nothing), answers null.
    vnsvDiagnosticImpl* runBlockUpdateMethod(vnSimBlock_tag* record) override;
    const VNBlock* getFcnCallModelRefCounterpart(const VNBlock* modelBlock, const VNRootBD* diagram) override;
    // evalBlockParamValue: no value, no diagnostic unless scripted (the value is argument 2).
    vnsvDiagnosticImpl* evalBlockParamValue(VNBlock* block, const std::string& paramName, dxArray_tag** value) override;
    // fillGotoTargets: fills nothing unless scripted (the map is argument 1, as a pointer).
    void fillGotoTargets(const vnGraph* graph, GotoTargets& targets) override;
    // Root function-call record roles: getRootInportCounterpart answers the inport itself,
    // sortRootInports leaves the order, replaceMuxBlocksByConcat only logs (the list is argument 1).
    const VNBlock* getRootInportCounterpart(const VNBlock* inport) override;
    void sortRootInports(const VNRootBD* diagram, std::vector<VNBlock*>& inports) override;
    void replaceMuxBlocksByConcat(VNRootBD* diagram, const std::vector<VNBlock*>& muxBlocks) override;
    // Root-level signal roles. simulationTypeSupportsDatasetLogging answers true;
    // getRootLvlSigObserverCandidates every block of the diagram, graphs depth first (a block, then
    // the graph it owns); the two insertions answer null unless scripted; getSubsystemRootFcnCall-
    // PortGroupIndices {-1}; getBlockSIDText "<diagram name>:<SID>"; getSubsystemExecOrderBlockList
    // the subsystem's entry of `execOrderLists` (none: null); getCompiledBlockOrderingNumbers the
    // block's entry of `orderingNumbers` (none: 0, 0); isBlockHiddenFromObserverMove false. The
    // observer and source lists of moveObserverBlocksIntoTarget are arguments 1 and 2.
    bool simulationTypeSupportsDatasetLogging(const VNRootBD* diagram) override;
    std::vector<VNBlock*> getRootLvlSigObserverCandidates(const VNRootBD* diagram) override;
    VNBlock* insertVantricFunctionAtRoot(VNRootBD* diagram, const std::u16string& name, int reason) override;
    VNBlock* insertBlockNextToOutport(vnGraph* graph, const std::string& typeName, const std::u16string& name,
                                      int reason, const VNBlock* outport) override;
    void refreshDiagramAfterInsertion(VNRootBD* diagram) override;
    std::vector<int> getSubsystemRootFcnCallPortGroupIndices(const VNBlock* subsystem) override;
    void moveObserverBlocksIntoTarget(VNBlock* target, const std::vector<VNBlock*>& observers,
                                      const std::vector<VNBlock*>& sources) override;
    std::string getBlockSIDText(const VNBlock* block) override;
    std::vector<VNBlock*>* getSubsystemExecOrderBlockList(VNBlock* subsystem) override;
    std::pair<int, int> getCompiledBlockOrderingNumbers(const VNBlock* block) override;
    bool isBlockHiddenFromObserverMove(const VNBlock* block) override;
    std::map<const VNBlock*, std::vector<VNBlock*>> execOrderLists;
    std::map<const VNBlock*, std::pair<int, int>> orderingNumbers;
    // Referenced-model roles. Out-arguments keep the caller's preset (the data-type ids -10) unless
    // scripted; scripts reach them and the by-reference lists by address (c.arg<int*>(4),
    // c.arg<void*>(1) for the test-point list ...). isResolvedParameterTunable and
    // mayReportErrorsForEvalType answer true; the variable and model lookups null out their output.
    vnsvDiagnosticImpl* fillFixptBlockPropertiesFromRoot(const VNRootBD* root, fxpBlockProperties* properties) override;
    vnsvDiagnosticImpl* translateDataTypeIdIntoTopModel(const VNBlock* modelBlock, const VNRootBD* root, const VNBlock* block, const bdCompInfo* system, int dataTypeId, int* topModelId) override;
    vnsvDiagnosticImpl* resolveBusTypeNameForModelBlock(const VNBlock* modelBlock, const std::string& typeName, int* dataTypeId, const void* a, const void* b, int flag) override;
    vnsvDiagnosticImpl* getInlinedWorkspaceVariable(const std::string& name, const VNRootBD* root, const vnMdlRefCompTgt* target, VnVariable** variable) override;
    vnsvDiagnosticImpl* registerGlobalDataStoreAccess(VNCompBD* compiled, const VNBlock* modelBlock, const std::string& identifier, const std::string& f1, const std::string& f2, const std::string& f5, const vnexec::execspec::rate::RateSpec& rate, int flag) override;
    bool modelBlockUsesConcurrentTaskCode(const VNBlock* modelBlock) override;
    bool hasCodeVariants(const VNCompBD* compiled, const VNRootBD* root) override;
    int getParentTaskIndexOfSampleTime(const VNRootBD* root, const SampleTimeHandle& sampleTime) override;
    VNBlock* getBlockStoodFor(const VNBlock* block) override;
    vnsvDiagnosticImpl* checkModelRefBlockWithCode(int code, const VNRootBD* root, const VNBlock* modelBlock) override;
    SampleTimeHandle createUnionSampleTime(const VNBlock* modelBlock, const std::vector<SampleTimeHandle>& members, int flag, bool fixedStep) override;
    SampleTimeHandle getModelBlockBaseRate(const VNBlock* modelBlock, int flag) override;
    int getSampleTimeColorOfBlock(const VNBlock* block) override;
    int getSampleTimeColorOfPort(const vnPort* port) override;
    const VNBlock* getFcnCallModelRefColorCounterpart(const VNBlock* modelBlock, const VNRootBD* root) override;
    const VNBlock* getFcnCallModelRefPortCounterpart(const VNBlock* modelBlock, const VNRootBD* root) override;
    bool isResolvedParameterTunable(const VNRootBD* parent, const vnMdlRefCompTgt* target, const std::string& name, int flag) override;
    dxArray_tag* getAvailableSignals(const VNBlock* block, bool a, bool b, bool c) override;
    void addInstanceSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths, const dxArray_tag* first) override;
    void loadSaveSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths, const std::vector<const dxArray_tag*>& values) override;
    vnsvDiagnosticImpl* updateBlockLoggingInfo(VNBlock* block) override;
    bool isBlockInactive(const VNBlock* block) override;
    VNBlock* getBlockByPathInDiagram(const std::u16string& path, const VNRootBD* diagram) override;
    void setupReferencedNormalModeModel(VNRootBD* diagram, VNRootBD* top, int simulationType, void** slot1, void** slot2, bool flag, bool zeroCrossing) override;
    void teardownReferencedNormalModeModel(VNRootBD* diagram, void** slot1, void** slot2) override;
    void appendConnectionPorts(const VNRootBD* diagram, vnsGraphicalInterface* record) override;
    vnsvDiagnosticImpl* getTestPointRecords(const vnGraph* rootGraph, std::vector<ModelRefSigInfo>& records) override;
    std::u16string getOutportSignalName(const VNBlock* outport) override;
    int getOutportIconDisplay(const VNBlock* outport) override;
    vnsvDiagnosticImpl* getInportDisplayedSignalName(const VNBlock* inport, std::u16string& name, bool* bracketed) override;
    vnsvDiagnosticImpl* getOutportDisplayedSignalName(const VNBlock* outport, std::u16string& name, bool* bracketed) override;
    std::vector<std::u16string> getFunctionTextList(const std::string& functionName, double handle) override;
    std::vector<std::pair<double, double>> getPeriodicRates(const VNRootBD* diagram) override;
    void getModelBlockEvents(const VNBlock* modelBlock, bool* hasInitialize, bool* hasTerminate, ResetSpecs& resetEvents) override;
    VNBlock* getBlockByPath(const std::u16string& path) override;
    bool mayReportErrorsForEvalType(int evalType) override;
    vnsvDiagnosticImpl* loadModelByName(const std::u16string& name, int flag, VNRootBD** diagram) override;
    void noticeAutosave(const std::string& action, const vnsMDLInfo* info) override;
    // Outport roles. getRootOutputBuffer: the model's root output buffer of the block (null without a
    // model); the handle of getVirtualBusAtInput stays null unless scripted (argument 2).
    vnsvDiagnosticImpl* getVirtualBusAtInput(const VNBlock* block, int port, void** handle, int flag) override;
    void releaseVirtualBusAtInput(void* handle) override;
    bool hasVarSizeFromBlockContext(const VNBlock* block, int port) override;
    void prepareParamDataTypes(VNBlock* block, const VNRootBD* diagram) override;
    bool structParamBusTypesOn(const VNRootBD* diagram) override;
    void getParamBusDataTypes(const VNBlock* block, std::map<int, int>& types) override;
    bool isBusObjectOverriddenInAccel(const VNBlock* block, const std::string& busName) override;
    void* getRootOutputBuffer(vnModel* model, const VNBlock* outport) override;
    const void* getSimStateOfExecBlock(const VNExecBlock* exec) override;
    void setSimStateOfExecBlock(VNExecBlock* exec, const void* state) override;
    bool keepsRootIONonVirtual(const VNRootBD* diagram, int flag) override;
    int sourceAllowsVirtualRootOutput(const VNBlock* source, int port) override;
    std::u16string getPropagatedSignalLabel(const VNBlock* block, int port) override;
    void writeOutportXCG(VNBlock* outport, BdWriteInfo* info) override;
    void writeOutportXCGCG(VNBlock* outport, void* codeGenerationContext) override;
    VNBlock* createAssignmentBlock(VNBlock* outport) override;
    void attachAssignmentBlock(VNBlock* assignment, VNBlock* outport) override;
    void addAssignmentBlockToGraph(VNBlock* assignment, vnGraph* graph) override;
    // Destroys nothing unless scripted.
    void destroyBlock(VNBlock* block) override;
    void newBlockHook(VNBlock* block) override;
    // Reset ports: getSubsystemRateSampleTime a null handle, getModelTaskOfSampleTime 0, both rate
    // tests true, requestSolverReset null.
    SampleTimeHandle getSubsystemRateSampleTime(const VNBlock* subsystem, int rate) override;
    int getModelTaskOfSampleTime(const VNBlock* block, const SampleTimeHandle& sampleTime) override;
    bool acceptsResettableRatePair(const VNBlock* subsystem, const SampleTimeHandle& first,
                                   const SampleTimeHandle& second) override;
    bool acceptsResettableSampleTime(const VNBlock* subsystem, const SampleTimeHandle& sampleTime) override;
    vnsvDiagnosticImpl* requestSolverReset(vnSimBlock_tag* simBlock) override;
    // --- code-generation call graph: getCallGraphNodeOfBlock answers from `callGraphNodes` (then
    // the script, then null); the net preprocessor condition is stored by set and answered by get.
    std::map<std::pair<const VNBlock*, int>, void*> callGraphNodes;
    std::map<std::pair<const VNRootBD*, const void*>, std::string> netPreprocessorConditions;
    void* getCallGraphNodeOfBlock(vnCallGraph* graph, const VNBlock* block, int portGroupIdx) override;
    bool isIgnoredByEngine(const VNBlock* block) override;
    bool hasLocalPreprocessorConditionOrDefaultVariant(const VNBlock* block) override;
    int getParentBlockIdx(const VNBlock* block) override;
    std::string getNetPreprocessorCondition(const VNRootBD* diagram, const void* node) override;
    void setNetPreprocessorCondition(const VNRootBD* diagram, const void* node, const char* text) override;
    std::string getNetInlineVariantPreprocessorCondition(const VNRootBD* diagram, const void* node) override;
    std::string getNetInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node) override;
    std::string getRelativeInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node) override;
    bool isLatchedFcnCallDestination(const VNBlock* called, VNBlock** latch) override;
    dxo::COSClass* getFcnCallInitSigDxoClass() override;
    dxo::COSClass* getFcnCallCalledInfoDxoClass() override;
    bool isScopedSystemByEngine(const VNBlock* block, int which) override;
    bool isLocalScopeSystem(const VNBlock* block) override;
    bool areFunctionInputsLocal(const void* node) override;
    bool generatesNoArgumentFunctions(const VNRootBD* diagram) override;
    void releaseCanonicalParams(void* node) override;
    // For Each roles. getOutportSliceAssignment: a TestBlock of type 63 named "Assignment" (one
    // input, one output) made in the Outport's graph on first request and kept per Outport; getOutportMatchingAssignment null;
    // getOutportConcatenation: the Outport's "Concatenation" choice (parameter 37). The hidden
    // blocks' texts are kept per block ("1" until set, in `hiddenTexts`); the evaluated settings
    // are the integers of those texts. isMaskPrmPartitionable true; isBlockUnsupportedWith-
    // PartitionedMaskVar, isHiddenBlockExcluded false; getInportOfHiddenSelector: the Inport whose
    // slice selector it is (`selectorInports`, filled by createHiddenSelectorBlock); the mask
    // parameter has two dimensions [1 1] unless scripted (the dims are argument 2).
    VNBlock* getOutportSliceAssignment(const VNBlock* outport) override;
    VNBlock* getOutportMatchingAssignment(const VNBlock* outport) override;
    int getOutportConcatenation(const VNBlock* outport) override;
    int getSelectorDimension(const VNBlock* selector) override;
    int getSelectorWidth(const VNBlock* selector) override;
    int getAssignmentDimension(const VNBlock* assignment) override;
    const char* getSelectorDimensionText(const VNBlock* selector) override;
    const char* getSelectorWidthText(const VNBlock* selector) override;
    const char* getAssignmentDimensionText(const VNBlock* assignment) override;
    void setSelectorDimensionText(VNBlock* selector, const char* text) override;
    void setSelectorWidthText(VNBlock* selector, const char* text) override;
    void setAssignmentDimensionText(VNBlock* assignment, const char* text) override;
    bool isMaskPrmPartitionable(const VNBlock* subsystem, int i) override;
    bool isBlockUnsupportedWithPartitionedMaskVar(const VNBlock* block) override;
    VNBlock* getInportOfHiddenSelector(const VNBlock* selector) override;
    bool isHiddenBlockExcluded(const VNBlock* hidden) override;
    int getMaskPrmNumDims(const VNBlock* block, int i) override;
    vnsvDiagnosticImpl* getMaskPrmDims(const VNBlock* block, int i, std::vector<int>* dims) override;

    // The hidden blocks' setting texts by (block, setting: 0 selector dimension, 1 selector width,
    // 2 assignment dimension), the Outports' hidden assignments and the selectors' Inports.
    std::map<std::pair<const VNBlock*, int>, std::string> hiddenTexts;
    std::map<const VNBlock*, VNBlock*> outportAssignments;
    std::map<const VNBlock*, VNBlock*> selectorInports;

private:
    const std::string& hiddenText(const VNBlock* block, int setting);
    // --- root function-call inputs and callable-function checks
    // getNextDstThroughVirtualConnections null (no destination), the insertion nothing, the wrapper
    // index 0, isSubsystemOpenToOutsideCallers false, the callable-function check null.
    VNBlock* getNextDstThroughVirtualConnections(const VNBlock* source, const VNBlock* previous,
                                                 int variantChoice) override;
    void insertBlocksForFcnCallRootInport(VNBlock* inport, VNRootBD* diagram, int index) override;
    int getBlockIndexInWrapperBlock(const VNBlock* block, const VNBlock* wrapper) override;
    bool isSubsystemOpenToOutsideCallers(const VNBlock* subsystem) override;
    vnsvDiagnosticImpl* checkVantricFunctionsForCodeGen(const VNRootBD* diagram) override;
    // --- message code generation
    // false: not a model-reference simulation target.
    bool isBuiltForMdlRefSimTarget(const VNBlock* block) override;
    // --- assertion blocks
    // Every one null (nothing is evaluated; the assertion object is none).
    vnsvDiagnosticImpl* onAssertionSettingChanged(VNRootBD* diagram) override;
    std::shared_ptr<void> createAssertionObject(VNBlock* block) override;
    std::shared_ptr<VNPrmDesc> getAssertionExtraPrmDesc1() override;
    std::shared_ptr<VNPrmDesc> getAssertionExtraPrmDesc2() override;
    vnsvDiagnosticImpl* evalAssertionCallback(VNBlock* shadow, const std::string& callback, int a, int b, int c,
                                              const std::shared_ptr<void>& assertionObject) override;
    // --- model-block queries: replacements, port mapping, harness
    // No replacements; every port a whole root port at its own position (-1); no variants behind a
    // pre-evaluation target; no harness.
    bool isReplacementBlock(const VNBlock* block) override;
    VNBlock* getBlockReplacedBy(const VNBlock* block) override;
    std::pair<int, int> mapModelBlockPort(const VNBlock* modelBlock, int port, int direction) override;
    bool preEvalTargetIsOrContainsVariants(const PreEvalCompTgt* target) override;
    bool isHarnessComponentUnderTest(const VNBlock* block, const VNRootBD* diagram) override;
    bool harnessAllowsModelChange(const VNBlock* block, const VNRootBD* diagram) override;
public:
    // --- For Each mask-parameter partition settings
    // getMaskPrmName: the name of parameter i of the subsystem's innermost mask (null beyond it);
    // forEachSubsystemAdded logged; getMaskWorkspace: the workspace given in `maskWorkspaces` (null
    // otherwise); isMaskPrmValueComplex false.
    const char* getMaskPrmName(const VNBlock* subsystem, int i) override;
    void forEachSubsystemAdded(VNBlock* subsystem) override;
    VnWorkspace* getMaskWorkspace(const VNMaskInterface* mask) override;
    bool isMaskPrmValueComplex(const VNBlock* block, int i) override;
    std::map<const VNMaskInterface*, VnWorkspace*> maskWorkspaces;
    // --- model event ports, bus types and labels
    // Every one logged: no bus boundary; labels: the text given in `outputPortLabels` for the block
    // and port (empty otherwise), and setOutputPortLabel stores there; the second label empty; the
    // label check null.
    bool isModelBlockAtBusBoundary(const VNBlock* modelBlock, const VNCompBD* compiled) override;
    std::u16string getOutputPortLabel(const VNBlock* block, int port) override;
    std::u16string getOutputPortSecondLabel(const VNBlock* block, int port) override;
    vnsvDiagnosticImpl* checkOutputPortLabel(const VNBlock* block, int port, const std::u16string& label,
                                             bool flag) override;
    void setOutputPortLabel(VNBlock* block, int port, const std::u16string& label) override;
    std::map<std::pair<const VNBlock*, int>, std::u16string> outputPortLabels;
    // --- discrete-event domain helpers
    // Logged with scripted answers: statuses 0, no data type (-1 left alone), no image (null), task
    // identifier 0, no sample times, no element address (null).
    int getActPortsConnectedToConnPort(const VNBlock* block, vnPort* connPort, std::vector<vnPort*>* ports) override;
    int registerValidBusObject(const VNBlock* block, const std::string& busName, int* status, int a, int b,
                               int c) override;
    int getDTypeIdFromNumericDxArray(const VNRootBD* diagram, const dxArray_tag* array, int* dataType) override;
    void* getBlockImage(const std::string& name, int imageContext) override;
    int drawImageOnBlock(const VNBlock* block, const krrect* rect, void* image, bool flag, int location,
                         WinRec_tag* window) override;
    SampleTimeHandle getCompiledInputPortSampleTime(const VNBlock* block, int port) override;
    SampleTimeHandle getCompiledOutputPortSampleTime(const VNBlock* block, int port, int flag) override;
    int getTIDForSampleTime(const VNRootBD* diagram, const SampleTimeHandle& sampleTime) override;
    void* getSignalElementAddress(const VNRootBD* diagram, const VNBlock* srcBlock, int srcPort,
                                  std::int16_t regionValue, int regionAttribute, int offset, int dataType,
                                  int flag) override;
    // --- port interface edits: the parent subsystem's ports
    // The moves are logged and carried out on the block (swapping neighbours, so every port keeps
    // its lines); the follow-up is logged.
    void moveSubsystemInputPort(VNBlock* subsystem, int from, int to) override;
    void moveSubsystemOutputPort(VNBlock* subsystem, int from, int to) override;
    void subsystemPortsRenumbered(VNBlock* subsystem) override;
    // --- unit configuration block
    // unitConfigurationChanged logged; null unless scripted.
    vnsvDiagnosticImpl* unitConfigurationChanged(VNBlock* block) override;
    // --- For Each block: iteration-number output
    // checkIterationNumberOutput: the scripted diagnostic (null: accepted).
    vnsvDiagnosticImpl* checkIterationNumberOutput(VNBlock* block) override;
    // --- For and While Iterator blocks
    // getUpstreamSourceBlock: the direct source of input 0 (compiler data; null without one)
    // unless scripted.
    VNBlock* getUpstreamSourceBlock(const VNBlock* block) override;
    // getInputPortConstantValue: false unless scripted (a scripted answer may fill the value).
    bool getInputPortConstantValue(const VNBlock* block, int port, double* value) override;
    // runForIteratorSubsystemOutput / runWhileIteratorSubsystemOutput logged (subsystem, record,
    // inner task); unless scripted, each runs the inner task once.
    void runForIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                       SubsystemTask* task) override;
    void runWhileIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                         SubsystemTask* task) override;
    // --- For Each per-iteration evaluation and caches
    // Every one logged; no value object (null); the base addresses those given in `dworkBase` and
    // `blockIOBase` (null by default).
    void forEachSubsystemDeleted(VNBlock* subsystem) override;
    void beginIteration(VNBlock* forEachBlock, int iteration) override;
    void endIteration(VNBlock* forEachBlock, int iteration) override;
    void setMaskPrmIteration(VNBlock* subsystem, int iteration) override;
    VnArray* getVnArrayForBlockMaskPrm(const VNBlock* block, int i) override;
    char* getDWorkBaseAddress(const VNCompBD* compiled) override;
    char* getBlockIOBaseAddress(const VNCompBD* compiled) override;
    char* dworkBase = nullptr;
    char* blockIOBase = nullptr;
    // --- model blocks: active variant
    // determineModelBlockActiveVariant logged; it finds no variant and answers null unless scripted.
    vnsvDiagnosticImpl* determineModelBlockActiveVariant(VNBlock* modelBlock, bool flag) override;
    // --- model blocks: parameter evaluation, refresh, opening and port layout
    // Every one logged. loadModelByName and loadAndOpenModelByName load the model's file from the
    // search path with the model-file loader: the diagram stays loaded (kept in `loadedDiagrams`,
    // its blocks with a recording block context) until releaseLoadedDiagrams or the context's end; a
    // file that is missing or does not load answers the loader's diagnostic. openDiagramInEditor,
    // the evaluation hook and callDravexFunction null; no replacement; the engine-object text the
    // block's full path; no full desktop interface; a preference its given value; the layouts 0;
    // computePortPositions spreads the ports evenly over the block's location (inputs on the side
    // the orientation gives them, outputs opposite); setPortPosition sets both location points of
    // the port; drawPortLabel draws the label at the rectangle's top left corner ("DrawPortLabel")
    // and answers 0.
    vnsvDiagnosticImpl* evalBlockOfUncompiledDiagram(VNBlock* block, int flag) override;
    void updateModelBlockStoredValues(VNBlock* modelBlock, VNRootBD* diagram, int evalType, bool isProtected,
                                      const vnsvString& modelFile) override;
    VNBlock* getModelBlockReplacement(const VNBlock* modelBlock, VNRootBD* diagram) override;
    // Runs the engine's own part of a model block's refresh, when one is installed.
    void notifyModelBlockRefreshed(VNBlock* modelBlock) override;
    void updateBlockFromEngineObject(VNBlock* block) override;
    std::u16string getEngineObjectText(const VNBlock* block) override;
    vnsvDiagnosticImpl* openDiagramInEditor(VNRootBD* diagram) override;
    vnsvDiagnosticImpl* loadAndOpenModelByName(const std::u16string& name, int flag, VNRootBD** diagram) override;
    void windowCommand(const std::string& command, const std::u16string& argument) override;
    bool isFullDesktopInterfaceInUse() override;
    bool getBooleanPreference(const std::string& name, bool whenAbsent) override;
    void showWarningDialogWithPreference(const std::u16string& text, const std::u16string& title,
                                         const std::string& tag, const std::string& preference,
                                         const std::u16string& button, const dxArray_tag* action) override;
    vnsvDiagnosticImpl* callDravexFunction(const std::string& name,
                                           const std::vector<const dxArray_tag*>& arguments) override;
    void openBlockDialog(VNBlock* block) override;
    int layoutPortsWithControlPorts(VNBlock* block) override;
    int layoutPortsByDefault(VNBlock* block) override;
    int computePortPositions(const VNBlock* block, int numInputs, int numOutputs, std::vector<krpoint>& inputs,
                             std::vector<krpoint>& outputs) override;
    void setPortPosition(VNBlock* block, int port, bool input, const krpoint& position) override;
    int drawPortLabel(const VNBlock* block, int port, WinRec_tag* window, const krrect* rect,
                      const std::u16string& label, int flagA, int flagB) override;
    void setBlockAttributesString(VNBlock* block) override;
    void connectGraphicalFunctions(vnGraph* graph, bool flag) override;
    // --- model blocks: pre-compile step
    // Every one logged: no diagnostic, every port connected.
    vnsvDiagnosticImpl* checkModelBlockPreCompile(const VNBlock* modelBlock) override;
    bool isModelBlockInputPortUnconnected(const VNBlock* modelBlock, int port) override;
    vnsvDiagnosticImpl* checkFcnCallDiagSettingsForModelRef(const VNRootBD* root, bool exportFcnModel) override;
    // --- model blocks: callable functions brought in from the referenced model
    bool getNamesModelBlockFunctions(const VNRootBD* diagram) override;
    std::string getModelBlockFunctionName(const VNBlock* modelBlock, const VNRootBD* diagram, const std::string& scope,
                                          const std::string& name) override;
    // --- library links: instantiation
    // Default: the block's full path.
    std::u16string getLibraryBlockFullPath(const VNBlock* libraryBlock) override;
    // --- library links: block swap
    vnsvDiagnosticImpl* updatePortAfterSwap(vnPort* port, const vnPort* oldPort) override;
    // --- model blocks: code-generation record and checksums
    // Every one logged: no variant conditions, no converter (a given one inactive, converting to
    // nothing), no writer, no engine fields, no default-variant text; the simulation-state checksum
    // answers no diagnostic and a value of zero digest without blockers.
    std::optional<std::string> getBlockLocalVariantCondition(const VNBlock* block) override;
    std::optional<std::string> getBlockDerivedVariantCondition(const VNBlock* block) override;
    VnVariantConditionConverter* getVariantConditionConverter(const VNCompBD* compiled) override;
    bool isVariantConditionConverterActive(const VnVariantConditionConverter* converter) override;
    std::optional<std::string> convertVariantCondition(VnVariantConditionConverter* converter,
                                                       const std::string& condition) override;
    vns::writer::blockDiagram* getBdWriter(BdWriteInfo* info) override;
    void writeEngineBlockFieldsXCG(VNRootBD* diagram, VNBlock* block, vns::writer::blockDiagram* writer) override;
    std::string getIsDefaultVariantText(const VNBlock* block) override;
    SimStateChecksumAnswer computeSimStateChecksum(VNRootBD* root, VNBlock* const* blocks, int count) override;
    // --- model blocks: sample times and port rates
    // Defaults: no defining block; nothing collected (the list is passed as a pointer, so a script
    // can fill it).
    const VNBlock* getAsyncRateDefiningBlock(const SampleTimeHandle& rate) override;
    void collectConnectionLessRates(const VNBlock* block, int locType, int index,
                                    std::vector<std::pair<VNRateLoc, SampleTimeHandle>>& out) override;
    // --- model blocks: specified sample hits of export-function models
    // Defaults: count 0, no start hit, no sample time.
    std::int64_t getRunTimeTaskCount(const VNRootBD* root, int tid) override;
    bool isRunTimeStartHit(const VNRootBD* root, int tid) override;
    SampleTimeHandle getSampleTimeOfTask(const VNRootBD* root, int tid) override;
    // --- model blocks: export-function order checks
    // Defaults: no initiator, no branches of one signal, no parent root groups.
    const void* getFcnCallInitiatorOfPortGroup(vnCallGraph* callGraph, const VNBlock* block, int portGroupIdx) override;
    bool areBranchesOfOneFcnCallSignal(const void* first, const void* second, FcnCallBranchInfo* branchOfFirst) override;
    std::vector<unsigned> getParentRootFcnCallPortGroupsOfInitiator(const void* initiator) override;
    // --- model blocks: post-propagation tasks
    // Defaults: no diagnostic, value 0, the parameters agree.
    vnsvDiagnosticImpl* checkModelBlockPostPropagation(VNBlock* modelBlock, int stage) override;
    int getModelBlockPostPropagationValue(const VNBlock* modelBlock) override;
    bool doModelBlockGlobalParamsAgree(const void* parameter, const VNBlock* modelBlock, const void* otherParameter,
                                       const VNBlock* otherModelBlock) override;
    // The diagrams the load roles loaded, in order; releasing destroys them (last first).
    // The engine's own part of a model block's refresh: this library knows no block classes, so
    // the test host of the block classes installs it (tests/langblocks/support: the refresh of the
    // block's cached interface against its referenced model). Process-wide, none until installed;
    // answers the step it replaces.
    using ModelBlockRefreshStep = std::function<void(VNBlock*)>;
    static ModelBlockRefreshStep setModelBlockRefreshStep(ModelBlockRefreshStep step);

    const std::vector<std::unique_ptr<VNRootBD>>& loadedDiagrams() const noexcept { return mLoadedDiagrams; }
    void releaseLoadedDiagrams() noexcept;
    RecordingVNContext();
    ~RecordingVNContext() override;
    RecordingVNContext(const RecordingVNContext&) = delete;
    RecordingVNContext& operator=(const RecordingVNContext&) = delete;

private:
    std::map<std::pair<const VNBlock*, int>, std::string> mMaskPrmNames;
    vnsvDiagnosticImpl* loadFromSearchPath(const std::u16string& name, VNRootBD** diagram);
    std::unique_ptr<VnBlockContext> mLoadContext; // outlives the loaded blocks
    std::vector<std::unique_ptr<VNRootBD>> mLoadedDiagrams;
};

// The block inside a subsystem that serves an input port (Inport by index for a data port, else the
// control-port block of the port's kind), and the Outport that serves an output port; null when
// there is none. What the recording contexts answer by default.
VNBlock* subsystemInportBlock(const VNBlock* subsystem, int port);
VNBlock* subsystemOutportBlock(const VNBlock* subsystem, int port);

} // namespace vntest
