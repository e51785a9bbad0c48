#pragma once
// The engine's process-wide context. Each operation is named after the role the blocks give it; the
// engine installs the context (tests install a recording one). Operations that answer a diagnostic
// hand it to the caller (null: none).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"
#include "platform/blockdiagram/sampletime/VNRateLoc.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SubsystemBlock;
class SubsystemTask;
class VNCompBD;
class VnVariantConditionConverter;
struct SimStateChecksumAnswer;
namespace vns::writer {
class blockDiagram;
}
struct vnSimBlock_tag;
class VNBlock;
class VNConnectionInfoToken;
class VNRootBD;
struct vnSimBlock_tag;
struct WinRec_tag;
struct krrect;
struct krpoint;
class vnGraph;
class vnsvDiagnosticImpl;
class vnsvString;
class vnCommand;
struct vnChecksumInfoRec;
class vnPort;
namespace vngc {
struct VnBusSourceInfo;
}
class VNSVKRObjectBase;
class VNPrmDescList;
class VNPrmDesc;
struct vnDialogInfo;
struct dxArray_tag;
class VNBlockPathList;
class vnsForwardingTable;
class vnsPackageReader;
namespace resource_core {
class BaseMsgID;
}
namespace vnexec::execspec::sampletime {
class SampleTime;
}
namespace vnexec::execspec::rate {
struct RateSpec;
}
namespace VNTypeSys {
class DataTypeTable;
}
class VnDims;
class vnModel;
class VNCompBD;
class VNExecBlock;
struct BdWriteInfo;
class PreEvalCompTgt;
class vnMdlRefCompTgt;
struct VnBlockCapabilities;
struct fxpBlockProperties;
class bdCompInfo;
class VnVariable;
class VnWorkspace;
class VnArray;
class VNMaskInterface;
class VnVarList;
struct vnsGraphicalInterface;
class vnsMDLInfo;
struct ModelRefSigInfo;
class vnCallGraph;
namespace dxo {
class COSClass;
}
namespace vng {
class ModelLoggingInfo;
}

// One source region of a subsystem input with its variable dimensions: whether the region carries
// variable dimensions, its current dimension values (may be absent) and their count.
struct VarDimsSourceRegion {
    bool hasVarDims = false;
    const int* currentDims = nullptr;
    int numDims = 0;
};

// A branch of a function-call signal as the engine orders them: the branch's position at its branch
// point (a smaller one runs first) and the initiator signals of the branch point, the first being
// the branch point itself (the language blocks' VnFcnCallMgr::VnFcnCallInitSig objects, untyped).
struct FcnCallBranchInfo {
    int position = -1;
    std::vector<void*> initSigs;
};

namespace VnGrClasses {

class VN_EXPORT VNContext {
public:
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;
    // Reset settings of a referenced model: reset event name to whether the reset also
    // initializes, ordered by name.
    using ResetSpecs = std::map<std::u16string, bool>;

    virtual ~VNContext() = default;

    // --- subsystem boundary
    // The block inside a subsystem that serves its input port (Inport or control-port block).
    virtual VNBlock* getSubsystemInportBlock(const VNBlock* subsystem, int port) = 0;
    // The Outport block inside a subsystem that serves its output port.
    virtual VNBlock* getSubsystemOutportBlock(const VNBlock* subsystem, int port) = 0;
    // Asked to evaluate a subsystem's children; answers whether it did.
    virtual bool evalSubsystemChildren(VNBlock* subsystem) = 0;

    // --- rates and signals
    // The compiled rate of a block's output port.
    virtual SampleTimeHandle getOutputPortRate(const VNBlock* block, int port) = 0;
    // Whether a block input takes the size-variable signal form (the two integers are the engine's).
    virtual bool getInputPortSignalForm(const VNBlock* block, int port, int a, int b) = 0;
    // The rates a block runs at, looked up in a compiled diagram's rate record (the port: -1 for the
    // block as a whole); the number of rates is what the blocks use.
    virtual int getCompiledRateListSize(const void* rateRecord, const VNBlock* block, int port) = 0;
    // The sample period of a block of an export-function model (-1: none known).
    virtual double getExportFunctionBlockPeriod(const VNBlock* /*block*/) { return -1.0; }

    // --- diagnostics and port blocks
    // A diagnostic about a list of blocks.
    virtual vnsvDiagnosticImpl* createDiagnosticForBlocks(VNBlock* const* blocks, int count,
                                                          const resource_core::BaseMsgID& message, int flag) = 0;
    // Whether an Inport's diagnostics take the model-reference wording.
    virtual bool isModelRefInport(const VNBlock* inport) = 0;
    // Whether mixed values at an Outport are an error.
    virtual bool isStrictOutport(const VNBlock* outport) = 0;

    // --- names and variants
    virtual vnsvDiagnosticImpl* renameBlock(VNBlock* block, const std::u16string& newName) = 0;
    // The block a subsystem stands for under the active variant (possibly itself).
    virtual VNBlock* getVariantMapping(VNBlock* subsystem) = 0;
    // Whether a variant choice's graph is left out of port-name propagation.
    virtual bool isGraphExcludedFromPortNamePropagation(const vnGraph* graph) = 0;

    // --- block kinds
    virtual bool isPhysicalModellingBlock(const VNBlock* block) = 0;
    virtual bool projectionMethodExists(const VNBlock* block) = 0;

    // --- diagrams and referenced models
    // The further per-diagram code option (multi-instance code, member functions).
    virtual bool getDiagramCodeOption(const VNRootBD* diagram) = 0;
    virtual ResetSpecs getRefModelResetSpecs(const VNBlock* modelBlock) = 0;
    virtual bool refModelHasStates(const VNBlock* modelBlock) = 0;
    // Whether the model block's referenced model uses synchronous state semantics.
    virtual bool refModelUsesSynchronousSemantics(const VNBlock* modelBlock) = 0;
    // The action subsystems the action block drives, in the engine's order.
    virtual std::vector<VNBlock*> getActionSubsystemsOfActionBlock(const VNBlock* actionBlock) = 0;
    // --- model blocks
    // The concrete compile target of the model block's referenced model for the root diagram, owned
    // by the caller (null: the engine makes none).
    virtual vnMdlRefCompTgt* createModelRefCompTgt(VNBlock* modelBlock, VNRootBD* root) = 0;
    // The concrete pre-evaluation compile target for the model block and the compiled diagram, owned
    // by the caller.
    virtual PreEvalCompTgt* createModelRefPreEvalCompTgt(VNBlock* modelBlock, VNCompBD* compiled) = 0;
    // The model block's execution block, made from its compile target.
    virtual VNExecBlock* createModelRefExecutionBlock(VNBlock* modelBlock, vnMdlRefCompTgt* target) = 0;
    // The engine's drawing of a model block in the rectangle of the window.
    virtual void drawModelRefBlock(const VNBlock* modelBlock, const krrect* rect, WinRec_tag* window) = 0;
    // The capabilities the engine gives model blocks.
    virtual const VnBlockCapabilities* getModelRefBlockCapabilities(const VNBlock* modelBlock) = 0;
    // Shows a notification in the editor of the diagram (by its handle), identified by the name and
    // carrying the text.
    virtual void showEditorNotification(double diagramHandle, const std::string& name, const std::u16string& text) = 0;

    // --- initialize, terminate and reset subsystems
    // An event listener of the diagram took a new reset identifier.
    virtual void notifyResetIdentifierChanged(VNRootBD* diagram, const std::u16string& identifier) = 0;
    // --- editing scopes and drawing
    // Opens the graph's undo-preserving scope: parameter edits inside it keep the editor's undo stack.
    virtual void openUndoPreservingScope(vnGraph* graph) = 0;
    // Registers the block with the open undo-preserving scope.
    virtual void registerBlockWithUndoScope(VNBlock* block) = 0;
    // Closes the graph's undo-preserving scope.
    virtual void closeUndoPreservingScope(vnGraph* graph) = 0;
    // The block's name text as the editor draws it for the block.
    virtual std::u16string getBlockNameText(const VNBlock* block) = 0;

    // --- control-port blocks
    // Adds what a control-port block contributes to the structural checksum record.
    virtual void addControlPortToStructuralChecksum(const VNBlock* controlPort, vnChecksumInfoRec* info) = 0;
    // Records a control port's subsystem information in an undo command (command, subsystem).
    virtual void pushControlPortInfoToUndoSetCommand(const VNBlock* controlPort, vnCommand* command,
                                                     VNBlock* subsystem) = 0;
    // The subsystem's sample-time policy: whether the rates of sources may go into the checksum, for
    // the subsystem and its compiled parent.
    virtual bool subsystemTsPolicyAllowsSrcTsInChecksum(const VNBlock* subsystem, const VNBlock* compiledParent) = 0;
    // --- function-call splits and diagnostics
    // Places the ports of a function-call split block after its outputs changed.
    virtual vnsvDiagnosticImpl* positionFcnCallSplitPorts(VNBlock* split) = 0;
    // The engine's own drawing over a function-call split's icon.
    virtual void drawFcnCallSplit(const VNBlock* split, WinRec_tag* window, const krrect* rect) = 0;
    // The function-call walk through a split, from an output to the input or from the input to the
    // outputs: fills the token with the blocks and ports the walk continues at.
    virtual void walkThroughFcnCallSplitToInput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                bool flag) = 0;
    virtual void walkThroughFcnCallSplitToOutput(const VNBlock* split, int port, VNConnectionInfoToken* token,
                                                 bool flag) = 0;
    // Reports a diagnostic to the user (taken over).
    virtual void reportDiagnostic(vnsvDiagnosticImpl* diagnostic) = 0;

    // --- library links: block copy and replacement
    // Copies the block into the graph under the name with the copy options (three flags, the copy
    // option and the further option); the copy through the out-argument, or a diagnostic.
    virtual vnsvDiagnosticImpl* copyBlockIntoGraph(const VNBlock* block, vnGraph* graph, const std::u16string& name,
                                                   int a, int b, int c, int option, int opt, VNBlock** copy) = 0;
    // Notes that the block replaces the old block (null: none).
    virtual void noteBlockReplaces(VNBlock* block, VNBlock* old) = 0;
    // Records the block a copy was made from.
    virtual void recordCopyOrigin(VNBlock* copy, const VNBlock* origin) = 0;
    // Discards a copy that did not join its graph.
    virtual void discardCopy(VNBlock* copy) = 0;
    // Removes a block that another replaced (null: none).
    virtual vnsvDiagnosticImpl* removeReplacedBlock(VNBlock* old, VNBlock* replacement) = 0;
    // Finishes the replacement of the old block by the new one.
    virtual vnsvDiagnosticImpl* finishReplacement(VNBlock* old, VNBlock* replacement) = 0;
    // Runs the block's delete callback.
    virtual vnsvDiagnosticImpl* runDeleteCallback(VNBlock* block) = 0;
    // Prepares the block's user-data object.
    virtual void prepareUserData(VNBlock* block) = 0;
    // Copies the properties of one port to another.
    virtual vnsvDiagnosticImpl* copyPortProperties(const vnPort* from, vnPort* to) = 0;
    // Saves the diagram's state (by its key) into two lists, and restores it from them.
    virtual vnsvDiagnosticImpl* saveDiagramState(VNRootBD* diagram, std::vector<std::u16string>& first,
                                                 std::vector<std::u16string>& second) = 0;
    virtual vnsvDiagnosticImpl* restoreDiagramState(VNRootBD* diagram, const std::vector<std::u16string>& first,
                                                    const std::vector<std::u16string>& second) = 0;

    // --- library links: masks and parameters
    // Runs the block's mask initialisation.
    virtual vnsvDiagnosticImpl* initMask(VNBlock* block) = 0;
    // Initialises a block after it was instantiated from its library block.
    virtual vnsvDiagnosticImpl* initAfterInstantiation(VNBlock* block) = 0;
    // Updates an I/O block.
    virtual vnsvDiagnosticImpl* updateIOBlock(VNBlock* block) = 0;
    // Creates the block's mask from the library block's mask.
    virtual vnsvDiagnosticImpl* createMaskFromLibraryMask(VNBlock* block, const VNBlock* library) = 0;
    // Releases, and registers again (with the two flags), the block's mask-parameter nodes.
    virtual void releaseMaskParamNodes(VNBlock* block) = 0;
    virtual void registerMaskParamNodes(VNBlock* block, int flagA, int flagB) = 0;
    // Sets a parameter of the block by name.
    virtual vnsvDiagnosticImpl* setParamByName(VNBlock* block, const std::u16string& name,
                                               const std::u16string& value) = 0;
    // The three lists of the block's property descriptors.
    virtual void getBlockPropertyDescriptors(const VNBlock* block, std::vector<VNPrmDesc*>& first,
                                             std::vector<VNPrmDesc*>& second, std::vector<VNPrmDesc*>& third) = 0;
    // Copies the I/O properties of one block to another.
    virtual vnsvDiagnosticImpl* copyIOProperties(const VNBlock* from, VNBlock* to) = 0;
    // Whether the block is an I/O block (whose I/O properties travel with copyIOProperties).
    virtual bool isIOBlock(const VNBlock* block) = 0;
    // Sets a named parameter of the block from an array value through the descriptor list (the
    // descriptors of a dialog information record: a mask's or the block's own).
    virtual vnsvDiagnosticImpl* setParamFromArray(VNBlock* block, const vnDialogInfo* list, const std::u16string& name,
                                                  const dxArray_tag* value) = 0;

    // --- library links: diagrams, libraries and windows
    // Opens the graph's window.
    virtual vnsvDiagnosticImpl* openGraphWindow(vnGraph* graph) = 0;
    // The configurable-instance query and the graph query that stop a link update.
    virtual bool stopsLinkUpdateOfInstance(const VNBlock* instance) = 0;
    virtual bool stopsLinkUpdateOfGraph(const vnGraph* graph) = 0;
    // The object at the path whose type passes the filter (16: blocks), null when none.
    virtual VNBlock* findObjectByPath(const std::u16string& path, int typeFilter, vnsvDiagnosticImpl** diagnostic) = 0;
    // Updates a configurable subsystem, and selects a choice of one.
    virtual vnsvDiagnosticImpl* updateConfigurableSubsystem(VNBlock* subsystem, int flag) = 0;
    virtual vnsvDiagnosticImpl* selectConfigurableChoice(VNBlock* subsystem, const std::u16string& choice) = 0;
    // Loads a library diagram (into the given one, or null for a new one) with at least the listed
    // blocks, by file name; the loaded diagram through the out-argument, or a diagnostic. The flag is
    // the engine's (callers pass 0).
    virtual vnsvDiagnosticImpl* loadLibraryByFileName(VNRootBD* diagram, const vnsvString& fileName,
                                                      const VNBlockPathList& blocks, int flag, VNRootBD** library) = 0;
    // The same from a package reader: the reader is offered, a load that keeps it takes it out of the
    // pointer (the caller destroys what is left); the table read from it goes along (null: none).
    virtual vnsvDiagnosticImpl* loadLibraryFromPackage(VNRootBD* diagram, std::unique_ptr<vnsPackageReader>& reader,
                                                       const VNBlockPathList& blocks, int flag,
                                                       const vnsForwardingTable* table, VNRootBD** library) = 0;
    // Whether the block is exempt from old-mask warnings.
    virtual bool isExemptFromOldMaskWarning(const VNBlock* block) = 0;

    // --- ports, routing and variants
    // Brings the subsystem's ports of the port block's side up to the count.
    virtual void bringSubsystemPortsUpTo(VNBlock* portBlock, VNBlock* subsystem, vnGraph* graph, int count) = 0;
    // The function-call latch block of a Goto block, null when none.
    virtual VNBlock* getGotoFcnCallLatch(const VNBlock* gotoBlock) = 0;
    // A port's signal name, and its label.
    virtual std::u16string getPortSignalName(const vnPort* port) = 0;
    virtual std::u16string getPortSignalLabel(const vnPort* port) = 0;
    // Checks one variant control text of the block.
    virtual vnsvDiagnosticImpl* checkVariantControl(const VNBlock* block, const std::string& control) = 0;
    // The hook after a block's variant controls changed.
    virtual vnsvDiagnosticImpl* variantControlsChanged(VNBlock* block) = 0;
    // Registers a newly configured default block.
    virtual void registerConfiguredDefaultBlock(VNBlock* block) = 0;
    // The walk-through hook of a variant block, and the bus-source walk-through at the block's port
    // (-1: a port not of the block): the ports the walk goes on from.
    virtual vnsvDiagnosticImpl* variantWalkThrough(VNBlock* block) = 0;
    virtual std::vector<vnPort*> busSourceWalkThrough(VNBlock* block, int port, const vngc::VnBusSourceInfo* sourceInfo,
                                                      int flag) = 0;

    // --- port blocks: evaluation, renumbering, labels, promotion
    // Evaluates the block's dialog parameters (the flag is the engine's); answers the diagnostic.
    virtual vnsvDiagnosticImpl* evalBlockParams(VNBlock* block, bool flag) = 0;
    // Brings a block's dialog and icon up to date after its parameters changed elsewhere.
    virtual void refreshBlock(VNBlock* block) = 0;
    // The engine's check of a port block's new port number.
    virtual vnsvDiagnosticImpl* checkPortNumberChange(VNBlock* block, int oldNumber, int newNumber) = 0;
    // The record of a port-number change of the block: opened, committed when the change stands,
    // always released.
    virtual void* openPortNumberChangeRecord(VNBlock* block, int oldNumber, int newNumber) = 0;
    virtual void commitPortNumberChangeRecord(void* record) = 0;
    virtual void releasePortNumberChangeRecord(void* record) = 0;
    // Whether the block is a port block at the root level of its model.
    virtual bool isRootLevelPortBlock(const VNBlock* block) = 0;
    // The bus-object name that a data-type text names (empty: none).
    virtual std::string getBusObjectNameFromDataType(const std::string& dataTypeText) = 0;
    // Whether the block's input port (index from 0) is unconnected.
    virtual bool isPortUnconnected(const VNBlock* block, int port) = 0;
    // Sets a port's propagated signal label, respectively its signal name.
    virtual void setPortSignalLabel(vnPort* port, const std::u16string& label) = 0;
    virtual void setPortSignalName(vnPort* port, const std::u16string& name) = 0;
    // Copies a block's mask onto another block.
    virtual vnsvDiagnosticImpl* copyBlockMask(VNBlock* to, const VNBlock* from) = 0;
    // The engine's block update (the flag is the engine's).
    virtual void updateBlock(VNBlock* block, int flag) = 0;
    // The parameter-undo hook of a block (the parameter's name; empty: any).
    virtual void paramUndoHook(VNBlock* block, const std::string& parameterName) = 0;
    // The signal name a port icon shows for the block's output, and whether it is propagated.
    virtual vnsvDiagnosticImpl* getPortIconSignalName(const VNBlock* block, vnsvString& name, bool* propagated) = 0;
    // Draws a port block's label together with the parent-side dimensions.
    virtual void drawLabelWithParentDims(const VNBlock* block, WinRec_tag* window, const krrect* rect,
                                         const std::u16string& label) = 0;
    // Iterator selector blocks of a port block: a copy (the flag is the engine's), attaching one to
    // its owner, detaching and destroying one.
    virtual VNBlock* copySelectorBlock(const VNBlock* selector, bool flag) = 0;
    virtual void attachSelectorBlock(VNBlock* owner, VNBlock* selector) = 0;
    virtual void detachAndDestroySelectorBlock(VNBlock* owner, VNBlock* selector) = 0;
    // The engine's code-generation constructs of a trigger port block (the code-generation block).
    virtual void triggerPortXCGCG(const VNBlock* triggerPort, void* codeGenerationBlock) = 0;

    // --- Inport compilation and run time
    // The model's input slot of a root Inport (the engine's other arguments: element offset, task,
    // flag, the data type and a mode); null when the model has none.
    virtual void* getRootInputBuffer(vnModel* model, const VNBlock* inport, int offset, int task, int flag,
                                     int dataType, int mode) = 0;
    // Computes the rate of the bus object into `rate` (given the inherited rate); answers
    // the diagnostic of a bad bus object.
    virtual vnsvDiagnosticImpl* checkBusObjectSampleTime(const std::string& busName, const VNBlock* block,
                                                         int dataType, bool virtualOutput,
                                                         vnexec::execspec::rate::RateSpec* rate) = 0;
    virtual bool busObjectHasMultipleSampleTimes(const std::string& busName, const VNBlock* block, int dataType) = 0;
    // Whether the bus type of the diagram's data-type table has variable-size elements.
    virtual bool busTypeHasVarSizeElements(const VNTypeSys::DataTypeTable* table, int dataType) = 0;
    // Checks the dimensions of an array of buses against the bus type.
    virtual vnsvDiagnosticImpl* checkArrayOfBusesDims(const VNBlock* block, const VnDims& dims, int dataType) = 0;
    // Checks the block's signal against the bus object (port -1: the block's output).
    virtual vnsvDiagnosticImpl* checkSignalAgainstBusObject(const VNBlock* block, int port, const std::string& busName,
                                                            int dataType, bool muxAsBusCreatorError) = 0;
    // Whether the output port is variable-size after propagation.
    virtual bool isOutputPortVarSize(const VNBlock* block, int port) = 0;
    // The engine's bus-kind test of an output port (the kind and the engine's flag).
    virtual bool busKindQuery(const VNBlock* block, int port, int kind, int flag) = 0;
    // The block's compiled sample time (null when none).
    virtual SampleTimeHandle getCompiledBlockSampleTime(const VNBlock* block) = 0;
    // The rate at which a function-call source calls through the output port.
    virtual SampleTimeHandle getFcnCallSourceSampleTime(const VNBlock* source, int port) = 0;
    // The restriction check of a model compiled as a referenced model: whether the block may stand in
    // it for the reason code (the engine's codes: 21 a root function-call Inport); null when it may.
    virtual vnsvDiagnosticImpl* checkModelRefRestriction(int reason, const VNRootBD* diagram, const VNBlock* block) = 0;
    // The active sources of the subsystem's input port with the variable dimensions of each region.
    virtual std::vector<VarDimsSourceRegion> getActSrcsOfInputPortWithVarDimsInfo(const VNBlock* subsystem,
                                                                                  int port) = 0;
    // Creates a hidden selector block for the Inport, binds it to the Inport and adds it to the
    // Inport's graph; answers the block (null with a diagnostic in `diagnostic`).
    virtual VNBlock* createHiddenSelectorBlock(VNBlock* inport, vnsvDiagnosticImpl** diagnostic) = 0;

    // --- Outport initial output and compiled signal record
    // Whether the evaluated parameter value is a structure.
    virtual bool isStructParamValue(const dxArray_tag* value) = 0;
    // The check of a structure initial output of the block's parameter (throws its diagnostic).
    virtual void checkStructInitialOutput(const VNRootBD* diagram, VNBlock* block, int position) = 0;
    // Hands the block's dialog initial output to the engine: the evaluated parameter, its data, the
    // data type ID and the complexity.
    virtual void setDialogInitialOutput(VNBlock* block, const dxArray_tag* evaluated, const void* data, int dataType,
                                        bool complex) = 0;
    // Whether the block is driven through a function-call latch (the engine's second argument).
    virtual bool isDrivenThroughFcnCallLatch(const VNBlock* block, const void* extra) = 0;
    // Registers the block's run-time initial-output parameter with the engine.
    virtual vnsvDiagnosticImpl* registerRunTimeICParam(VNBlock* block) = 0;
    // The storage-class record of a signal object (null: none), whether it specifies a
    // storage class in the diagram, and its initial-value text.
    virtual const void* getStorageClassSpec(const dxArray_tag* signalObject) = 0;
    virtual bool isStorageClassSpecified(const void* storageClass, const VNRootBD* diagram) = 0;
    virtual std::string getInitialValueText(const void* storageClass) = 0;
    // Whether the diagram is exempt from the inherited-initial-output check.
    virtual bool isExemptFromInheritedICCheck(const VNRootBD* diagram) = 0;
    // --- enable and action ports
    // The classic enabled-subsystem output service: decides whether and how the subsystem's output
    // task runs at this step, and runs it.
    virtual void runClassicEnabledSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                  SubsystemTask* task) = 0;
    // The block and output port that drive input port `port` of the block (null and -1 when none);
    // answers the lookup's diagnostic.
    virtual vnsvDiagnosticImpl* findSourceOfInputPort(const VNBlock* block, int port, VNBlock** source,
                                                      int* sourcePort) = 0;
    // The branch an output port of an if or switch-case block selects: 0 then, 1 elseif, 2 else,
    // 3 case, 4 default.
    virtual int getActionTypeOfOutputPort(const VNBlock* block, int port) = 0;
    // The rate identifier of a block's input port (port -1: of the block itself).
    virtual int getRateIdOfPort(const VNBlock* block, int port) = 0;
    // Whether a state-enabled subsystem accepts the sample time of a source block's output port.
    virtual bool acceptsSourceSampleTimeForStateEnable(const VNBlock* subsystem, const VNBlock* source, int port) = 0;
    // Runs the update method of the block behind the simulation record; answers its diagnostic.
    virtual vnsvDiagnosticImpl* runBlockUpdateMethod(vnSimBlock_tag* record) = 0;
    // The block that stands for a function-call model block inside the diagram (the root of the
    // referenced model as this diagram compiles it); null when none.
    virtual const VNBlock* getFcnCallModelRefCounterpart(const VNBlock* modelBlock, const VNRootBD* diagram) = 0;
    // Evaluates the text of the named dialog parameter of the block as an expression in the block's
    // context; the value (the caller's) goes to `value`. Answers the evaluation's diagnostic.
    virtual vnsvDiagnosticImpl* evalBlockParamValue(VNBlock* block, const std::string& paramName, dxArray_tag** value) = 0;

    // --- system architecture
    // Goto blocks of a graph and, for each, the objects it reaches without a line.
    using GotoTargets = std::unordered_map<VNBlock*, std::vector<VNSVKRObjectBase*>>;
    // Fills the list of every Goto block in the map with the objects that block reaches in the graph
    // without a line (the blocks that read its tag).
    virtual void fillGotoTargets(const vnGraph* graph, GotoTargets& targets) = 0;
    // --- root function-call record of a diagram
    // The block the engine stands for a root Inport while it compiles the diagram as a referenced
    // model (null when none).
    virtual const VNBlock* getRootInportCounterpart(const VNBlock* inport) = 0;
    // Puts the root Inport blocks of a wrapper diagram into the engine's order.
    virtual void sortRootInports(const VNRootBD* diagram, std::vector<VNBlock*>& inports) = 0;
    // Replaces the listed root-level Mux blocks of the diagram by Concatenate blocks.
    virtual void replaceMuxBlocksByConcat(VNRootBD* diagram, const std::vector<VNBlock*>& muxBlocks) = 0;

    // --- root-level signals of export-function models
    // Whether the simulation type of the diagram's compilation supports dataset logging.
    virtual bool simulationTypeSupportsDatasetLogging(const VNRootBD* diagram) = 0;
    // The blocks of the diagram that may observe a root-level signal, in the engine's order.
    virtual std::vector<VNBlock*> getRootLvlSigObserverCandidates(const VNRootBD* diagram) = 0;
    // Inserts a callable function of the name at the root graph of the diagram, marked synthesized
    // with the reason; answers it (null when the engine made none).
    virtual VNBlock* insertVantricFunctionAtRoot(VNRootBD* diagram, const std::u16string& name, int reason) = 0;
    // Inserts a block of the type name into the graph under the name, marked synthesized with the
    // reason, placed next to the Outport block; answers it (null when the engine made none).
    virtual VNBlock* insertBlockNextToOutport(vnGraph* graph, const std::string& typeName, const std::u16string& name,
                                              int reason, const VNBlock* outport) = 0;
    // Brings the diagram up to date after blocks were inserted into it.
    virtual void refreshDiagramAfterInsertion(VNRootBD* diagram) = 0;
    // The root function-call port-group indices of a subsystem ({-1}: the data port group).
    virtual std::vector<int> getSubsystemRootFcnCallPortGroupIndices(const VNBlock* subsystem) = 0;
    // Moves the observer blocks into the target (a function-call subsystem or a callable function)
    // that the sources feed.
    virtual void moveObserverBlocksIntoTarget(VNBlock* target, const std::vector<VNBlock*>& observers,
                                              const std::vector<VNBlock*>& sources) = 0;
    // The block's SID text ("model:7").
    virtual std::string getBlockSIDText(const VNBlock* block) = 0;
    // The block list the subsystem keeps for its execution order (null when it keeps none).
    virtual std::vector<VNBlock*>* getSubsystemExecOrderBlockList(VNBlock* subsystem) = 0;
    // The two ordering numbers the engine keeps in a compiled block (first, second).
    virtual std::pair<int, int> getCompiledBlockOrderingNumbers(const VNBlock* block) = 0;
    // Whether a block of a subsystem the engine synthesized around observers stays out of their move.
    virtual bool isBlockHiddenFromObserverMove(const VNBlock* block) = 0;

    // --- referenced models: data types (the compile target's interface parameters and exports)
    // Fills the fixed-point block properties that registering a type of the root needs.
    virtual vnsvDiagnosticImpl* fillFixptBlockPropertiesFromRoot(const VNRootBD* root,
                                                                 fxpBlockProperties* properties) = 0;
    // Translates a data-type id of the referenced model into the top model's context for the model
    // block, the root and the block; a parameter without a block passes the root's compiled
    // top-level system instead (null before compilation). The caller presets the output to -10.
    virtual vnsvDiagnosticImpl* translateDataTypeIdIntoTopModel(const VNBlock* modelBlock, const VNRootBD* root,
                                                                const VNBlock* block, const bdCompInfo* system,
                                                                int dataTypeId, int* topModelId) = 0;
    // Resolves a bus or struct type name for the model block into a data-type id (output preset to
    // -10 by the caller; the two pointers and the flag are the engine's).
    virtual vnsvDiagnosticImpl* resolveBusTypeNameForModelBlock(const VNBlock* modelBlock, const std::string& typeName,
                                                                int* dataTypeId, const void* a, const void* b,
                                                                int flag) = 0;

    // --- referenced models: registration and tasks
    // The inlined workspace variable of the name for the root and the compile target (null in
    // `variable` when none; the caller owns one that comes back).
    virtual vnsvDiagnosticImpl* getInlinedWorkspaceVariable(const std::string& name, const VNRootBD* root,
                                                            const vnMdlRefCompTgt* target, VnVariable** variable) = 0;
    // Registers an access of the referenced model to a global data store (compiled diagram, model
    // block, the store's identifier, the three fields of its record, the rate and the engine's flag).
    virtual vnsvDiagnosticImpl* registerGlobalDataStoreAccess(VNCompBD* compiled, const VNBlock* modelBlock,
                                                              const std::string& identifier, const std::string& f1,
                                                              const std::string& f2, const std::string& f5,
                                                              const vnexec::execspec::rate::RateSpec& rate,
                                                              int flag) = 0;
    // The per-block answer under concurrent tasks whether the model block generates code with its
    // parent.
    virtual bool modelBlockUsesConcurrentTaskCode(const VNBlock* modelBlock) = 0;
    // The code-variant test of a compiled diagram and its root.
    virtual bool hasCodeVariants(const VNCompBD* compiled, const VNRootBD* root) = 0;
    // The parent task index of a sample time in the root's task set.
    virtual int getParentTaskIndexOfSampleTime(const VNRootBD* root, const SampleTimeHandle& sampleTime) = 0;
    // The block that the block stands for (null: it stands for itself).
    virtual VNBlock* getBlockStoodFor(const VNBlock* block) = 0;
    // The engine's check of a referenced-model block with the code (17: single-instance model under
    // code generation) for the root.
    virtual vnsvDiagnosticImpl* checkModelRefBlockWithCode(int code, const VNRootBD* root,
                                                           const VNBlock* modelBlock) = 0;

    // --- referenced models: sample times, colours and tunability
    // The union sample time of the members for the model block (the integer is the engine's; whether
    // the root's solver is fixed-step).
    virtual SampleTimeHandle createUnionSampleTime(const VNBlock* modelBlock, const std::vector<SampleTimeHandle>& members,
                                                   int flag, bool fixedStep) = 0;
    // The base rate of the model block (the integer is the engine's).
    virtual SampleTimeHandle getModelBlockBaseRate(const VNBlock* modelBlock, int flag) = 0;
    // Sample-time colour indices of a block, and of one of its ports.
    virtual int getSampleTimeColorOfBlock(const VNBlock* block) = 0;
    virtual int getSampleTimeColorOfPort(const vnPort* port) = 0;
    // The two function-call counterparts of a function-call model block in its root: the one whose
    // colour is the block's, and the one whose ports carry the port colours (null: none).
    virtual const VNBlock* getFcnCallModelRefColorCounterpart(const VNBlock* modelBlock, const VNRootBD* root) = 0;
    virtual const VNBlock* getFcnCallModelRefPortCounterpart(const VNBlock* modelBlock, const VNRootBD* root) = 0;
    // Whether the parameter that the name resolves to for the parent and the compile target is
    // tunable (the integer is the engine's).
    virtual bool isResolvedParameterTunable(const VNRootBD* parent, const vnMdlRefCompTgt* target,
                                            const std::string& name, int flag) = 0;

    // --- referenced models: signal logging
    // The block's available-signal list with the three flags (null: none; the caller's).
    virtual dxArray_tag* getAvailableSignals(const VNBlock* block, bool a, bool b, bool c) = 0;
    // Adds the instance signals for the block paths to the logged signals (first: the first
    // element of the value, null when none).
    virtual void addInstanceSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths,
                                    const dxArray_tag* first) = 0;
    // The load-save operation on the whole value vector.
    virtual void loadSaveSignals(vng::ModelLoggingInfo& logging, const std::vector<std::u16string>& paths,
                                 const std::vector<const dxArray_tag*>& values) = 0;
    // Updates the block's signal-logging information.
    virtual vnsvDiagnosticImpl* updateBlockLoggingInfo(VNBlock* block) = 0;

    // --- referenced models: normal mode
    virtual bool isBlockInactive(const VNBlock* block) = 0;
    // The block at the path within the diagram (null: none).
    virtual VNBlock* getBlockByPathInDiagram(const std::u16string& path, const VNRootBD* diagram) = 0;
    // Sets up a referenced normal-mode model (diagram, top diagram, simulation type, the two engine
    // slots, the engine's flag, the zero-crossing flag), and tears it down.
    virtual void setupReferencedNormalModeModel(VNRootBD* diagram, VNRootBD* top, int simulationType, void** slot1,
                                                void** slot2, bool flag, bool zeroCrossing) = 0;
    virtual void teardownReferencedNormalModeModel(VNRootBD* diagram, void** slot1, void** slot2) = 0;

    // --- referenced models: graphical interface
    // Appends the diagram's connection ports to the record.
    virtual void appendConnectionPorts(const VNRootBD* diagram, vnsGraphicalInterface* record) = 0;
    // The test-point records of the root graph.
    virtual vnsvDiagnosticImpl* getTestPointRecords(const vnGraph* rootGraph, std::vector<ModelRefSigInfo>& records) = 0;
    // The signal name the engine reports for an Outport block.
    virtual std::u16string getOutportSignalName(const VNBlock* outport) = 0;
    // The icon-display choice of an Outport block: 0 port number, 1 signal name, 2 both.
    virtual int getOutportIconDisplay(const VNBlock* outport) = 0;
    // The name shown at a port block's port, and whether it is shown between angle brackets.
    virtual vnsvDiagnosticImpl* getInportDisplayedSignalName(const VNBlock* inport, std::u16string& name,
                                                             bool* bracketed) = 0;
    virtual vnsvDiagnosticImpl* getOutportDisplayedSignalName(const VNBlock* outport, std::u16string& name,
                                                              bool* bracketed) = 0;
    // The texts of a provided function (its name and the graphical-classes handle of its object).
    virtual std::vector<std::u16string> getFunctionTextList(const std::string& functionName, double handle) = 0;
    // The diagram's periodic rates as (period, offset) pairs.
    virtual std::vector<std::pair<double, double>> getPeriodicRates(const VNRootBD* diagram) = 0;
    // The events of a model block's referenced model: initialize and terminate flags, reset events
    // added to the map (an event already there keeps its value).
    virtual void getModelBlockEvents(const VNBlock* modelBlock, bool* hasInitialize, bool* hasTerminate,
                                     ResetSpecs& resetEvents) = 0;
    // The block at a path (null: none).
    virtual VNBlock* getBlockByPath(const std::u16string& path) = 0;
    // Whether errors may be reported for the model block's evaluation type.
    virtual bool mayReportErrorsForEvalType(int evalType) = 0;
    // Loads the model by name (the integer is the engine's): the diagram, or a diagnostic.
    virtual vnsvDiagnosticImpl* loadModelByName(const std::u16string& name, int flag, VNRootBD** diagram) = 0;
    // The notice about a model's autosave file (the text names the action: "add").
    virtual void noticeAutosave(const std::string& action, const vnsMDLInfo* info) = 0;
    // --- Outport compilation, run time and code generation
    // The virtual bus that feeds the block's input port (the flag is the engine's): a handle through
    // `handle` (null when no virtual bus feeds it), released with releaseVirtualBusAtInput; answers
    // the lookup's diagnostic.
    virtual vnsvDiagnosticImpl* getVirtualBusAtInput(const VNBlock* block, int port, void** handle, int flag) = 0;
    virtual void releaseVirtualBusAtInput(void* handle) = 0;
    // Whether the block context knows the variable-size state of the block's input port.
    virtual bool hasVarSizeFromBlockContext(const VNBlock* block, int port) = 0;
    // Parameter bus types: prepared for the block, whether the diagram types structure parameters by
    // bus, and the bus data type of each parameter (by parameter index) that has one.
    virtual void prepareParamDataTypes(VNBlock* block, const VNRootBD* diagram) = 0;
    virtual bool structParamBusTypesOn(const VNRootBD* diagram) = 0;
    virtual void getParamBusDataTypes(const VNBlock* block, std::map<int, int>& types) = 0;
    // Whether the bus object of the block's root output is overridden in accelerator mode.
    virtual bool isBusObjectOverriddenInAccel(const VNBlock* block, const std::string& busName) = 0;
    // The model's output slot of a root Outport; null when the model has none.
    virtual void* getRootOutputBuffer(vnModel* model, const VNBlock* outport) = 0;
    // The simulation state of an execution block, and setting it.
    virtual const void* getSimStateOfExecBlock(const VNExecBlock* exec) = 0;
    virtual void setSimStateOfExecBlock(VNExecBlock* exec, const void* state) = 0;
    // Whether the diagram keeps its root inputs and outputs non-virtual (the flag is the engine's).
    virtual bool keepsRootIONonVirtual(const VNRootBD* diagram, int flag) = 0;
    // Whether a source output port lets the root output it feeds stay virtual (0: it does not).
    virtual int sourceAllowsVirtualRootOutput(const VNBlock* source, int port) = 0;
    // The signal label propagated to the block's input port.
    virtual std::u16string getPropagatedSignalLabel(const VNBlock* block, int port) = 0;
    // The engine's code generation of an Outport: with the write information, and into the
    // code-generation context.
    virtual void writeOutportXCG(VNBlock* outport, BdWriteInfo* info) = 0;
    virtual void writeOutportXCGCG(VNBlock* outport, void* codeGenerationContext) = 0;
    // The hidden assignment block of a concatenated output: made, bound to its Outport, added to the
    // Outport's graph.
    virtual VNBlock* createAssignmentBlock(VNBlock* outport) = 0;
    virtual void attachAssignmentBlock(VNBlock* assignment, VNBlock* outport) = 0;
    // A null graph takes the block out of the graph it is in.
    virtual void addAssignmentBlockToGraph(VNBlock* assignment, vnGraph* graph) = 0;
    // Destroys a block the caller owns and has detached.
    virtual void destroyBlock(VNBlock* block) = 0;
    // Tells the engine of a block its factory has just made (before the factory hands it over).
    virtual void newBlockHook(VNBlock* block) = 0;
    // --- reset ports
    // The sample time of a subsystem's compiled rate `rate` (0 first).
    virtual SampleTimeHandle getSubsystemRateSampleTime(const VNBlock* subsystem, int rate) = 0;
    // The task the model's task map gives a sample time (-1 when it maps to none).
    virtual int getModelTaskOfSampleTime(const VNBlock* block, const SampleTimeHandle& sampleTime) = 0;
    // The block diagram's test for a resettable subsystem's two rates under a fixed-step solver.
    virtual bool acceptsResettableRatePair(const VNBlock* subsystem, const SampleTimeHandle& first,
                                           const SampleTimeHandle& second) = 0;
    // The per-sample-time test for a resettable subsystem's rates under a variable-step solver.
    virtual bool acceptsResettableSampleTime(const VNBlock* subsystem, const SampleTimeHandle& sampleTime) = 0;
    // Asks the solver to reset after the run-time block was re-initialised; answers its diagnostic.
    virtual vnsvDiagnosticImpl* requestSolverReset(vnSimBlock_tag* simBlock) = 0;
    // --- code-generation call graph
    // Call-graph nodes are the language blocks' VnFcnCallMgr::VnCallGraphNode objects, passed
    // untyped here as the compiled records keep them (bdCompInfo::getCallGraphNode).
    // The node of (call graph, system block, function-call port group); a null block names the
    // root system. Null when the engine made none.
    virtual void* getCallGraphNodeOfBlock(vnCallGraph* graph, const VNBlock* block, int portGroupIdx) = 0;
    // Whether the engine leaves the block out of compilation and code generation.
    virtual bool isIgnoredByEngine(const VNBlock* block) = 0;
    // Whether the block carries a preprocessor condition of its own or is a default variant choice.
    virtual bool hasLocalPreprocessorConditionOrDefaultVariant(const VNBlock* block) = 0;
    // The engine's index of the block's parent block.
    virtual int getParentBlockIdx(const VNBlock* block) = 0;
    // The net preprocessor conditions of a node in a diagram's code: the stored text (empty: none),
    // storing it, the inline-variant condition, and the net and relative inline-variant symbolic
    // expressions.
    virtual std::string getNetPreprocessorCondition(const VNRootBD* diagram, const void* node) = 0;
    virtual void setNetPreprocessorCondition(const VNRootBD* diagram, const void* node, const char* text) = 0;
    virtual std::string getNetInlineVariantPreprocessorCondition(const VNRootBD* diagram, const void* node) = 0;
    virtual std::string getNetInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node) = 0;
    virtual std::string getRelativeInlineVariantSymbolicExpr(const VNRootBD* diagram, const void* node) = 0;
    // Whether the function call reaches the called block through a function-call feedback latch;
    // the latch block through `latch` when it does (may be null).
    virtual bool isLatchedFcnCallDestination(const VNBlock* called, VNBlock** latch) = 0;
    // The class-system classes of function-call initiator signals and of called-system entries.
    virtual dxo::COSClass* getFcnCallInitSigDxoClass() = 0;
    virtual dxo::COSClass* getFcnCallCalledInfoDxoClass() = 0;
    // The engine's two scoped-system tests of a block (which: 0 or 1).
    virtual bool isScopedSystemByEngine(const VNBlock* block, int which) = 0;
    // Whether the engine keeps the block's system variables in a local scope of their own.
    virtual bool isLocalScopeSystem(const VNBlock* block) = 0;
    // Whether a function node's inputs may stay local to it.
    virtual bool areFunctionInputsLocal(const void* node) = 0;
    // Whether the diagram generates functions without arguments.
    virtual bool generatesNoArgumentFunctions(const VNRootBD* diagram) = 0;
    // Releases the canonical parameters the engine keeps in a node's compiled information.
    virtual void releaseCanonicalParams(void* node) = 0;
    // --- For Each subsystems: hidden selectors and assignments, partitioned mask parameters
    // The Outport's hidden slice assignment and its matching assignment (null: none).
    virtual VNBlock* getOutportSliceAssignment(const VNBlock* outport) = 0;
    virtual VNBlock* getOutportMatchingAssignment(const VNBlock* outport) = 0;
    // The Outport's concatenation choice (0 none).
    virtual int getOutportConcatenation(const VNBlock* outport) = 0;
    // The evaluated partition dimension and width of a hidden selector, the concatenation dimension
    // of a hidden assignment.
    virtual int getSelectorDimension(const VNBlock* selector) = 0;
    virtual int getSelectorWidth(const VNBlock* selector) = 0;
    virtual int getAssignmentDimension(const VNBlock* assignment) = 0;
    // The same settings as text (owned by the engine), and their setters.
    virtual const char* getSelectorDimensionText(const VNBlock* selector) = 0;
    virtual const char* getSelectorWidthText(const VNBlock* selector) = 0;
    virtual const char* getAssignmentDimensionText(const VNBlock* assignment) = 0;
    virtual void setSelectorDimensionText(VNBlock* selector, const char* text) = 0;
    virtual void setSelectorWidthText(VNBlock* selector, const char* text) = 0;
    virtual void setAssignmentDimensionText(VNBlock* assignment, const char* text) = 0;
    // Whether mask parameter i of the subsystem may be partitioned.
    virtual bool isMaskPrmPartitionable(const VNBlock* subsystem, int i) = 0;
    // Whether the block cannot use partitioned mask variables.
    virtual bool isBlockUnsupportedWithPartitionedMaskVar(const VNBlock* block) = 0;
    // The Inport block a hidden selector serves (null: none).
    virtual VNBlock* getInportOfHiddenSelector(const VNBlock* selector) = 0;
    // Whether a hidden block is left out of the per-method lists of its For Each block.
    virtual bool isHiddenBlockExcluded(const VNBlock* hidden) = 0;
    // The evaluated value of mask parameter i of the block: its number of dimensions, and its
    // dimensions into `dims` (a diagnostic when they cannot be had).
    virtual int getMaskPrmNumDims(const VNBlock* block, int i) = 0;
    virtual vnsvDiagnosticImpl* getMaskPrmDims(const VNBlock* block, int i, std::vector<int>* dims) = 0;
    // --- root function-call inputs and callable-function checks
    // The destination of the source's output after the previous one (null: the first), following
    // virtual connections; variantChoice is the walk's current choice of inline variants. Null when
    // the destinations are exhausted.
    virtual VNBlock* getNextDstThroughVirtualConnections(const VNBlock* source, const VNBlock* previous,
                                                         int variantChoice) = 0;
    // Inserts the blocks that serve a root function-call Inport (its index among the root Inports);
    // the engine records the generator block it inserts in the diagram's root function-call record.
    virtual void insertBlocksForFcnCallRootInport(VNBlock* inport, VNRootBD* diagram, int index) = 0;
    // The index of the block among the root function calls of a wrapper block.
    virtual int getBlockIndexInWrapperBlock(const VNBlock* block, const VNBlock* wrapper) = 0;
    // Whether a callable function inside the subsystem may be called from outside it.
    virtual bool isSubsystemOpenToOutsideCallers(const VNBlock* subsystem) = 0;
    // The engine's check of the diagram's callable functions for the code being built (null: fine).
    virtual vnsvDiagnosticImpl* checkVantricFunctionsForCodeGen(const VNRootBD* diagram) = 0;
    // --- message code generation
    // Whether the block's code is built for a model-reference simulation target (its external
    // queues and message manager are then reached through the S-function's run-time record).
    virtual bool isBuiltForMdlRefSimTarget(const VNBlock* block) = 0;
    // --- assertion blocks
    // Tells the engine that an assertion's Enabled setting changed in the diagram (null: fine).
    virtual vnsvDiagnosticImpl* onAssertionSettingChanged(VNRootBD* diagram) = 0;
    // The engine's object that evaluates the failure callback of the assertion block.
    virtual std::shared_ptr<void> createAssertionObject(VNBlock* block) = 0;
    // The engine's two extra parameters of the assertion block (null: none).
    virtual std::shared_ptr<VNPrmDesc> getAssertionExtraPrmDesc1() = 0;
    virtual std::shared_ptr<VNPrmDesc> getAssertionExtraPrmDesc2() = 0;
    // Evaluates a failed assertion's callback text on behalf of the shadow block (the integers are
    // the engine's); null on success, else the failure.
    virtual vnsvDiagnosticImpl* evalAssertionCallback(VNBlock* shadow, const std::string& callback, int a, int b,
                                                      int c, const std::shared_ptr<void>& assertionObject) = 0;
    // --- model-block queries: replacements, port mapping, harness
    // Whether the engine put the block in place of another one in the compiled diagram, and the block
    // it replaced (null: none).
    virtual bool isReplacementBlock(const VNBlock* block) = 0;
    virtual VNBlock* getBlockReplacedBy(const VNBlock* block) = 0;
    // Port `port` of a model block (direction 1 inputs, 0 outputs) as (position of the referenced
    // model's root port, flat element index: negative for a whole root port, else the element of a
    // root-level virtual bus the engine expanded).
    virtual std::pair<int, int> mapModelBlockPort(const VNBlock* modelBlock, int port, int direction) = 0;
    // Whether the referenced model behind a pre-evaluation compile target is or contains variants.
    virtual bool preEvalTargetIsOrContainsVariants(const PreEvalCompTgt* target) = 0;
    // Whether the block is a test harness's component under test in the diagram, and whether the
    // harness lets that component's model change.
    virtual bool isHarnessComponentUnderTest(const VNBlock* block, const VNRootBD* diagram) = 0;
    virtual bool harnessAllowsModelChange(const VNBlock* block, const VNRootBD* diagram) = 0;
    // --- For Each mask-parameter partition settings
    // The name of mask parameter i of the subsystem (a C string the engine keeps; null: none).
    virtual const char* getMaskPrmName(const VNBlock* subsystem, int i) = 0;
    // The engine's set-up of the subsystem's For Each structures, called again whenever the For Each
    // block's mask-parameter partition settings change.
    virtual void forEachSubsystemAdded(VNBlock* subsystem) = 0;
    // The workspace of a mask (null: none); the engine keeps it.
    virtual VnWorkspace* getMaskWorkspace(const VNMaskInterface* mask) = 0;
    // Whether the evaluated value of mask parameter i of the block is complex.
    virtual bool isMaskPrmValueComplex(const VNBlock* block, int i) = 0;
    // --- model event ports, bus types and labels
    // The bus-boundary query of a model block for the compiled data of its diagram: whether the
    // block's bus ports meet a bus boundary there, so that their hierarchies go to the parent.
    virtual bool isModelBlockAtBusBoundary(const VNBlock* modelBlock, const VNCompBD* compiled) = 0;
    // The label of the signal that leaves output `port` of the block, and the engine's second label
    // query of that output (a blank answer has the current label checked before it is replaced).
    virtual std::u16string getOutputPortLabel(const VNBlock* block, int port) = 0;
    virtual std::u16string getOutputPortSecondLabel(const VNBlock* block, int port) = 0;
    // Checks the current label of output `port` before it is replaced (the flag is the engine's);
    // the diagnostic, or null.
    virtual vnsvDiagnosticImpl* checkOutputPortLabel(const VNBlock* block, int port, const std::u16string& label,
                                                     bool flag) = 0;
    // Gives the signal leaving output `port` the label.
    virtual void setOutputPortLabel(VNBlock* block, int port, const std::u16string& label) = 0;
    // --- discrete-event domain helpers
    // The active ports connected to a connection port of the block, appended to `ports`; the
    // engine's status.
    virtual int getActPortsConnectedToConnPort(const VNBlock* block, vnPort* connPort, std::vector<vnPort*>* ports) = 0;
    // Registers a bus object as valid for the block (the three integers are the engine's).
    virtual int registerValidBusObject(const VNBlock* block, const std::string& busName, int* status, int a, int b,
                                       int c) = 0;
    // The data type of a numeric array in the diagram; the engine's status.
    virtual int getDTypeIdFromNumericDxArray(const VNRootBD* diagram, const dxArray_tag* array, int* dataType) = 0;
    // An icon image by name for a block's image context (null: none), and its drawing on a block.
    virtual void* getBlockImage(const std::string& name, int imageContext) = 0;
    virtual int drawImageOnBlock(const VNBlock* block, const krrect* rect, void* image, bool flag, int location,
                                 WinRec_tag* window) = 0;
    // The compiled sample time of a port, and its task identifier in the diagram's shared
    // sample-time table.
    virtual SampleTimeHandle getCompiledInputPortSampleTime(const VNBlock* block, int port) = 0;
    virtual SampleTimeHandle getCompiledOutputPortSampleTime(const VNBlock* block, int port, int flag) = 0;
    virtual int getTIDForSampleTime(const VNRootBD* diagram, const SampleTimeHandle& sampleTime) = 0;
    // The address of an element of a source port's signal in the diagram's run-time data (the two
    // integers after the port are the source region's, passed through; null: none).
    virtual void* getSignalElementAddress(const VNRootBD* diagram, const VNBlock* srcBlock, int srcPort,
                                          std::int16_t regionValue, int regionAttribute, int offset, int dataType,
                                          int flag) = 0;
    // --- port interface edits: the parent subsystem's ports
    // Moves the subsystem block's graphical input (output) port at the 0-based position `from` to
    // position `to`, its lines with it; the ports between move by one towards `from`.
    virtual void moveSubsystemInputPort(VNBlock* subsystem, int from, int to) = 0;
    virtual void moveSubsystemOutputPort(VNBlock* subsystem, int from, int to) = 0;
    // The engine's follow-up once ports of the subsystem's graph were renumbered.
    virtual void subsystemPortsRenumbered(VNBlock* subsystem) = 0;
    // --- unit configuration block
    // The engine's notice that a unit configuration block stored new settings; its answer (a
    // diagnostic or null) is what the block's setter returns.
    virtual vnsvDiagnosticImpl* unitConfigurationChanged(VNBlock* block) = 0;
    // --- For Each block: iteration-number output
    // The engine's acceptance of an iterator block's iteration-number output (null: accepted, else
    // the reason, owned by the caller).
    virtual vnsvDiagnosticImpl* checkIterationNumberOutput(VNBlock* block) = 0;
    // --- For and While Iterator blocks
    // The block upstream of the block that the engine traces its iteration count to (null: none).
    virtual VNBlock* getUpstreamSourceBlock(const VNBlock* block) = 0;
    // Whether input `port` of the block carries a value known at compile time; the value in *value.
    virtual bool getInputPortConstantValue(const VNBlock* block, int port, double* value) = 0;
    // The engine's counted-loop output service of a For subsystem: runs the inner output task for
    // each iteration the subsystem's For Iterator block asks for.
    virtual void runForIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                               SubsystemTask* task) = 0;
    // The engine's condition-controlled loop output service of a While subsystem: runs the inner
    // output task while the While Iterator block's condition holds.
    virtual void runWhileIteratorSubsystemOutput(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                 SubsystemTask* task) = 0;
    // --- For Each per-iteration evaluation and caches
    // The counterpart of forEachSubsystemAdded when the For Each block leaves the subsystem.
    virtual void forEachSubsystemDeleted(VNBlock* subsystem) = 0;
    // Bracket the evaluation of iteration i (from 0) of the For Each block's subsystem.
    virtual void beginIteration(VNBlock* forEachBlock, int iteration) = 0;
    virtual void endIteration(VNBlock* forEachBlock, int iteration) = 0;
    // Makes the subsystem's partitioned mask parameters take their slice of the iteration (0 after
    // the loop).
    virtual void setMaskPrmIteration(VNBlock* subsystem, int iteration) = 0;
    // A new value object of mask parameter i of the block (the caller owns it; null: none).
    virtual VnArray* getVnArrayForBlockMaskPrm(const VNBlock* block, int i) = 0;
    // The start of the compiled model's work-vector (DWork) and block-I/O memory.
    virtual char* getDWorkBaseAddress(const VNCompBD* compiled) = 0;
    virtual char* getBlockIOBaseAddress(const VNCompBD* compiled) = 0;
    // --- model blocks: active variant
    // The engine's determination of a model block's active variant (the flag is the engine's): it
    // stores the variant's name in the block when it finds one; the diagnostic, or null.
    virtual vnsvDiagnosticImpl* determineModelBlockActiveVariant(VNBlock* modelBlock, bool flag) = 0;
    // --- model blocks: parameter evaluation, refresh, opening and port layout
    // The evaluation hook for a block of a diagram that is not compiled (the flag is the engine's);
    // answers its diagnostic.
    virtual vnsvDiagnosticImpl* evalBlockOfUncompiledDiagram(VNBlock* block, int flag) = 0;
    // The engine's stored-value update of a model block: the block, its diagram, the evaluation
    // type, whether the model it references is protected and the model's file.
    virtual void updateModelBlockStoredValues(VNBlock* modelBlock, VNRootBD* diagram, int evalType, bool isProtected,
                                              const vnsvString& modelFile) = 0;
    // The block that replaces the model block in its compiled diagram (null: none).
    virtual VNBlock* getModelBlockReplacement(const VNBlock* modelBlock, VNRootBD* diagram) = 0;
    // A model block was refreshed.
    virtual void notifyModelBlockRefreshed(VNBlock* modelBlock) = 0;
    // The block's engine-side object brings the block up to date, and the text it gives for the
    // block.
    virtual void updateBlockFromEngineObject(VNBlock* block) = 0;
    virtual std::u16string getEngineObjectText(const VNBlock* block) = 0;
    // Opens a loaded diagram in its editor; answers the diagnostic.
    virtual vnsvDiagnosticImpl* openDiagramInEditor(VNRootBD* diagram) = 0;
    // Loads and opens the model by name (the integer is the engine's): the diagram, or a diagnostic.
    virtual vnsvDiagnosticImpl* loadAndOpenModelByName(const std::u16string& name, int flag, VNRootBD** diagram) = 0;
    // A command for the window of the current editor ("tofront") with its argument.
    virtual void windowCommand(const std::string& command, const std::u16string& argument) = 0;
    // Whether the desktop's full graphical user interface is in use, and the boolean preference of
    // the name (the given value when it is not set).
    virtual bool isFullDesktopInterfaceInUse() = 0;
    virtual bool getBooleanPreference(const std::string& name, bool whenAbsent) = 0;
    // Shows a warning dialog that the user can silence through the preference: the text, the title,
    // the dialog's tag, the preference name, the button's text and what the button runs (a cell array
    // of a function name and its argument).
    virtual void showWarningDialogWithPreference(const std::u16string& text, const std::u16string& title,
                                                 const std::string& tag, const std::string& preference,
                                                 const std::u16string& button, const dxArray_tag* action) = 0;
    // Calls the Dravex function of the full name with the arguments; answers its diagnostic.
    virtual vnsvDiagnosticImpl* callDravexFunction(const std::string& name,
                                                   const std::vector<const dxArray_tag*>& arguments) = 0;
    // Shows the block's parameter dialog (what opening a block through the platform does).
    virtual void openBlockDialog(VNBlock* block) = 0;
    // The editor's port layout of a block: the control-port layout, the default layout, the
    // positions of numInputs input and numOutputs output ports over the block's current location
    // (into the two lists), setting one port's position (input or output), and drawing a port's label
    // in the rectangle (the two flags are the editor's). Each answers the layout's error record
    // (0: none).
    virtual int layoutPortsWithControlPorts(VNBlock* block) = 0;
    virtual int layoutPortsByDefault(VNBlock* block) = 0;
    virtual int computePortPositions(const VNBlock* block, int numInputs, int numOutputs,
                                     std::vector<krpoint>& inputs, std::vector<krpoint>& outputs) = 0;
    virtual void setPortPosition(VNBlock* block, int port, bool input, const krpoint& position) = 0;
    virtual int drawPortLabel(const VNBlock* block, int port, WinRec_tag* window, const krrect* rect,
                              const std::u16string& label, int flagA, int flagB) = 0;
    // Rebuilds the block's attribute string (the text the editor shows under the block from its
    // attributes format).
    virtual void setBlockAttributesString(VNBlock* block) = 0;
    // Connects the graphical functions of the graph to their callers again (the flag is the
    // engine's).
    virtual void connectGraphicalFunctions(vnGraph* graph, bool flag) = 0;
    // --- model blocks: pre-compile step
    // The engine's pre-compile check of a model block (a diagnostic or null); whether an input port
    // of the model block is unconnected; the check of the root diagram's function-call diagnostic
    // settings for a referenced model that is, or is not, an export-function model (a diagnostic or
    // null).
    virtual vnsvDiagnosticImpl* checkModelBlockPreCompile(const VNBlock* modelBlock) = 0;
    virtual bool isModelBlockInputPortUnconnected(const VNBlock* modelBlock, int port) = 0;
    virtual vnsvDiagnosticImpl* checkFcnCallDiagSettingsForModelRef(const VNRootBD* root, bool exportFcnModel) = 0;
    // --- model blocks: callable functions brought in from the referenced model
    // Whether the diagram's compiled state is one in which the engine names the callable functions
    // that its model blocks bring in.
    virtual bool getNamesModelBlockFunctions(const VNRootBD* diagram) = 0;
    // The name the diagram uses for a function that the model block brings in, given the function's
    // scope and name as compiled; empty keeps the name.
    virtual std::string getModelBlockFunctionName(const VNBlock* modelBlock, const VNRootBD* diagram,
                                                  const std::string& scope, const std::string& name) = 0;
    // --- library links: instantiation
    // The engine's full path of a library block (the reference a link to it records).
    virtual std::u16string getLibraryBlockFullPath(const VNBlock* libraryBlock) = 0;
    // --- library links: block swap
    // Brings an output (or state) port up to date after it took the place of another block's port
    // (its handle, line and properties moved to it from the old port).
    virtual vnsvDiagnosticImpl* updatePortAfterSwap(vnPort* port, const vnPort* oldPort) = 0;
    // --- model blocks: code-generation record and checksums
    // The block's local and derived variant conditions as the engine holds them (none: absent).
    virtual std::optional<std::string> getBlockLocalVariantCondition(const VNBlock* block) = 0;
    virtual std::optional<std::string> getBlockDerivedVariantCondition(const VNBlock* block) = 0;
    // The variant-condition converter of the compiled diagram (null: none), whether it is active, and
    // a condition in its converted form (none: it gives no converted form of that condition).
    virtual VnVariantConditionConverter* getVariantConditionConverter(const VNCompBD* compiled) = 0;
    virtual bool isVariantConditionConverterActive(const VnVariantConditionConverter* converter) = 0;
    virtual std::optional<std::string> convertVariantCondition(VnVariantConditionConverter* converter,
                                                               const std::string& condition) = 0;
    // The model-file writer of a code-generation write request (the engine's; not owned).
    virtual vns::writer::blockDiagram* getBdWriter(BdWriteInfo* info) = 0;
    // Writes the engine's own fields of the block, in the diagram, through the writer.
    virtual void writeEngineBlockFieldsXCG(VNRootBD* diagram, VNBlock* block, vns::writer::blockDiagram* writer) = 0;
    // The default-variant text of the block ("": none).
    virtual std::string getIsDefaultVariantText(const VNBlock* block) = 0;
    // The simulation-state checksum of the root diagram over the given compiled blocks.
    virtual SimStateChecksumAnswer computeSimStateChecksum(VNRootBD* root, VNBlock* const* blocks, int count) = 0;
    // --- model blocks: sample times and port rates
    // The block that defines the asynchronous rate (its source), or null when the engine knows none.
    virtual const VNBlock* getAsyncRateDefiningBlock(const SampleTimeHandle& rate) = 0;
    // Appends to `out` the rates to set at locations of the block that have no connection, for the
    // location (locType, index) the engine asked about.
    virtual void collectConnectionLessRates(const VNBlock* block, int locType, int index,
                                            std::vector<std::pair<VNRateLoc, SampleTimeHandle>>& out) = 0;
    // --- model blocks: specified sample hits of export-function models
    // The run-time count of task `tid` of the root diagram's run-time object (under a fixed-step
    // solver task 0 counts the fundamental steps of the whole model).
    virtual std::int64_t getRunTimeTaskCount(const VNRootBD* root, int tid) = 0;
    // Whether task `tid` of the root diagram's run-time object has a hit at the start time.
    virtual bool isRunTimeStartHit(const VNRootBD* root, int tid) = 0;
    // The sample time of task `tid` in the root diagram's compiled task set (empty: none).
    virtual SampleTimeHandle getSampleTimeOfTask(const VNRootBD* root, int tid) = 0;
    // --- model blocks: export-function order checks
    // Function-call initiators are the engine's records, passed untyped as call-graph nodes are.
    // The initiator of the block's port group in the parent's compiled call graph (null: none known).
    virtual const void* getFcnCallInitiatorOfPortGroup(vnCallGraph* callGraph, const VNBlock* block,
                                                       int portGroupIdx) = 0;
    // Whether the two initiators are branches of one function-call signal; when they are and
    // `branchOfFirst` is given, it receives the first one's branch relative to the second.
    virtual bool areBranchesOfOneFcnCallSignal(const void* first, const void* second,
                                               FcnCallBranchInfo* branchOfFirst) = 0;
    // For an initiator in a parent that is itself an export-function model: the parent's root
    // function-call port groups that start it, ascending.
    virtual std::vector<unsigned> getParentRootFcnCallPortGroupsOfInitiator(const void* initiator) = 0;
    // --- model blocks: post-propagation tasks
    // The engine's checks of a model block after propagation: `stage` 0 runs before the block's own
    // port checks, 1 and 2 after them; each answers a diagnostic (null: none).
    virtual vnsvDiagnosticImpl* checkModelBlockPostPropagation(VNBlock* modelBlock, int stage) = 0;
    // A value the engine keeps for the model block, which the block hands to its compile target.
    virtual int getModelBlockPostPropagationValue(const VNBlock* modelBlock) = 0;
    // Whether two model blocks' global parameters of one name agree (the parameters as the blocks
    // registered them).
    virtual bool doModelBlockGlobalParamsAgree(const void* parameter, const VNBlock* modelBlock,
                                               const void* otherParameter, const VNBlock* otherModelBlock) = 0;
};

// The installed context. Throws the diagnostic exception Vantric:General:NoEngineContext when none
// is installed.
VNContext& GetVNContext();
// Installs the context (null uninstalls); answers the one installed before. Not owned.
VNContext* setVNContext(VNContext* context) noexcept;
bool hasVNContext() noexcept;

} // namespace VnGrClasses
