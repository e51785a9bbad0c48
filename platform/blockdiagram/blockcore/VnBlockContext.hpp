#pragma once
// The engine object every block holds and to which it hands engine-side questions. Each operation
// is named after the role a block gives it; the engine (or a test's recording context) answers.
// Operations that answer a diagnostic hand it to the caller (null: none).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/typesystem/DimensionsMode_T.hpp"
#include <string>
#include <vector>

class VNBlock;
struct dxArray_tag;
class VNPrmDesc;
class VNRootBD;
class VnContextService;
class VnRTPrmAttribs;
class vnGraph;
class vnPort;
class vnsvDiagnosticImpl;
class VnDims;
struct VNbus_tag;
namespace VNUnitSys {
class UnitTable;
}
namespace vngc {
struct VnBusSourceInfo;
}

// One port of a block: input (kind 1) or output (kind 2).
struct VN_EXPORT VnPortRef {
    const VNBlock* block = nullptr;
    int port = -1;
    int kind = 0;

    bool operator==(const VnPortRef&) const = default;
};

// Where the port-block dialog evaluator puts what it evaluated (a null destination is skipped):
// OutDataTypeStr, Unit, PortDimensions (dimensions and symbolic dimensions), the dimensions mode,
// SignalType, SamplingMode and the dialog-attributes flag, each with its parameter position.
struct VN_EXPORT VnPortBlockDialogDestinations {
    int dataTypePosition = -1;
    int* dataType = nullptr;
    int unitPosition = -1;
    int* unit = nullptr;
    int dimsPosition = -1;
    VnDims* dims = nullptr;
    int* symbolicDims = nullptr;
    int dimsModePosition = -1;
    DimensionsMode_T* dimsMode = nullptr;
    int complexityPosition = -1;
    int* complexity = nullptr;
    int frameDataPosition = -1;
    int* frameData = nullptr;
    int dialogAttribsPosition = -1;
    bool* dialogAttribs = nullptr;
};

class VN_EXPORT VnBlockContext {
public:
    virtual ~VnBlockContext() = default;

    // --- where a block is
    // The graph that holds the block.
    virtual vnGraph* getGraph(const VNBlock* block) = 0;
    // The block diagram the block belongs to.
    virtual VNRootBD* getBlockDiagram(const VNBlock* block) = 0;
    // The engine's simulation-status setting (0, 1, 2, 3, 5, 7) for the block.
    virtual bool querySimStatusSetting(const VNBlock* block, int setting, bool flag) = 0;

    // --- buses and highlighting
    // Loads the element tree of the bus at a block's port into *tree (null when there is none).
    virtual vnsvDiagnosticImpl* loadBusAtPort(const VNBlock* block, int port, VNbus_tag** tree) = 0;
    // Releases a tree the context loaded.
    virtual void freeBus(VNbus_tag* tree) = 0;
    // The node of the named element in a loaded bus, or null.
    virtual const VNbus_tag* findBusElement(const VNbus_tag* bus, const std::u16string& elementName) = 0;
    // Whether a (block, port) pair is left out of a walk's answer.
    virtual bool isConnectionFiltered(const VNBlock* block, int port) = 0;
    // Whether a signal highlight is being traced.
    virtual bool isHighlightActive(const VNBlock* block) = 0;
    // The engine's bus-source walk-through for the block: the ports the walk goes on from.
    virtual std::vector<vnPort*> busSourcePropWalkThru(const VNBlock* block, const vnPort* port,
                                                       const vngc::VnBusSourceInfo* info) = 0;

    // --- graphics
    virtual void positionPorts(VNBlock* block) = 0;
    virtual void invalidate(VNBlock* block) = 0;

    // --- code generation and variants
    // Whether the subsystem's generated file name is not taken from its function name.
    virtual bool isFileNameNotFromFunction(const VNBlock* block) = 0;
    // Whether the block is left out of the data-store and variant listings.
    virtual bool isBlockExcluded(const VNBlock* block) = 0;
    // The block's own check of a variant-control override text.
    virtual vnsvDiagnosticImpl* checkVariantOverride(const std::u16string& text, const VNBlock* block) = 0;
    // The block's name as listings show it.
    virtual std::u16string getBlockName(const VNBlock* block) = 0;

    // --- units: the block's unit checks and the notices a destination block is given
    // Checks a port's unit against the unit systems the diagram allows and reports a violation;
    // answers whether it reported one.
    virtual bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable* table, const VNBlock* block, int port,
                                                     int unit, bool isInput) = 0;
    // Whether the block is exempt from the unit-system check for the unit.
    virtual bool isUnitCheckExempt(const VNBlock* block, int unit) = 0;
    // Whether the block's ports are always checked.
    virtual bool isUnitAlwaysChecked(const VNBlock* block) = 0;
    // An automatic unit conversion is planned on a connection.
    virtual void notifyAutomaticUnitConversion(const VNUnitSys::UnitTable* table, const VNBlock* src, int srcPort,
                                               const VNBlock* dst, int dstPort) = 0;
    // Two ends of a connection carry units that do not match; the spec sources say where each was set.
    virtual void reportUnitMismatch(const VNUnitSys::UnitTable* table, const VNBlock* src, int srcPort, int srcUnit,
                                    const std::vector<VnPortRef>& srcSpecs, const VNBlock* dst, int dstPort,
                                    int dstUnit, const std::vector<VnPortRef>& dstSpecs, int code) = 0;
    // A port carries a unit that no unit system defines.
    virtual void reportUndefinedUnit(const VNUnitSys::UnitTable* table, const VNBlock* block, int port, int unit,
                                     bool isInput) = 0;

    // --- editing
    // Whether a subsystem block entering a graph skips the check of its contents against the
    // graph's configurator managers.
    virtual bool isExemptFromConfiguratorCheck(const VNBlock* subsystem) = 0;
    // The check of a variant-control text entered in a block; a diagnostic refuses it.
    virtual vnsvDiagnosticImpl* checkVariantControl(const std::string& text, const VNBlock* block) = 0;

    // --- named services and defaults
    // The engine service registered under the name ("LoggingBlockContext", "DataTypeBlockContext"),
    // or null.
    virtual VnContextService* getContextService(const std::string& name) = 0;
    // The data type an input port of the block gets when propagation left it unset.
    virtual int getDefaultDataType(const VNBlock* block) = 0;

    // --- callbacks the user gave the block
    // Runs the block's own callback of the editing event (the block base's callback operation's
    // name, "CopyCallbackExternal", ...); answers its diagnostic.
    virtual vnsvDiagnosticImpl* runBlockCallback(VNBlock* block, const std::string& callback) = 0;
    // Whether the block's owner does not want the post-save dispatch for the block.
    virtual bool isPostSaveDispatchUnwanted(const VNBlock* block) = 0;

    // --- parameter store and graph changes
    // Stores the text as the stored value of the block's parameter that the descriptor describes.
    virtual void storeParamText(VNBlock* block, const VNPrmDesc* desc, const std::u16string& text) = 0;
    // Tells the engine that the graph changed (an edit of one of its port blocks).
    virtual void reportGraphChange(vnGraph* graph) = 0;
    // --- compilation
    // The engine's number of the block's execution-graph vertex of the type and mode.
    virtual int getExeGraphVertexTypeNum(const VNBlock* block, int vertexType, int vertexMode) = 0;
    // Whether the execution graph has an edge between the two vertices of the block.
    virtual bool getExeGraphDependencyBetweenNodes(const VNBlock* block, int srcType, int srcIndex, int dstType,
                                                   int dstIndex, std::string* reason, int extra) = 0;
    // Whether the block's compiled input (output) port carries a variable-size or a frame-based
    // signal.
    virtual bool isInputPortVariableSize(const VNBlock* block, int port) = 0;
    virtual bool isInputPortFrameBased(const VNBlock* block, int port) = 0;
    virtual bool isOutputPortVariableSize(const VNBlock* block, int port) = 0;
    virtual bool isOutputPortFrameBased(const VNBlock* block, int port) = 0;
    // Whether an Outport block's output is variable-size with an empty initial condition.
    virtual bool isOutportVarSizeWithEmptyIC(const VNBlock* outport, int flag) = 0;
    // Registers a run-time parameter of the block; the context takes the attributes over, also when
    // it answers a diagnostic.
    virtual vnsvDiagnosticImpl* registerRunTimeParam(VNBlock* block, VnRTPrmAttribs* attribs) = 0;
    // The code-generation storage class of a signal object for the block that owns the storage
    // (empty: none), that owner, and the signal object's identifier in generated code (empty: none).
    virtual std::string getRawStorageClass(const VNBlock* owner, const dxArray_tag* signalObject) = 0;
    virtual const VNBlock* getStorageClassOwner(const VNBlock* block) = 0;
    virtual std::string getSignalIdentifier(const dxArray_tag* signalObject) = 0;

    // --- the discrete-time integrator's initial-condition setting
    // The model-wide choice that output ports start consistently with an integrator's state-only
    // initial condition (true: the Compatibility setting acts as Output, false: as State).
    virtual bool getConsistentOutportInitialization(const VNBlock* block) = 0;
    // Whether the model keeps the Compatibility initial-condition setting as such for the block.
    virtual bool keepsCompatibilityICSetting(const VNBlock* block) = 0;
    // Whether the model turns a chosen Compatibility initial-condition setting into its concrete
    // equivalent.
    virtual bool convertsCompatibilityICSetting(const VNBlock* block) = 0;
    // --- port blocks
    // The engine's port-block dialog evaluator: the block's dialog values into the destinations, with
    // the engine's option value and the positions of the range parameters.
    virtual vnsvDiagnosticImpl* evalPortBlockDialog(VNBlock* block, const VnPortBlockDialogDestinations& out,
                                                    int option, const int* rangePositions, int numRanges) = 0;
    // Sets a port's rotation angle (degrees), respectively its location point (vertical, horizontal).
    virtual void setPortRotationAngle(vnPort* port, double angle) = 0;
    virtual void setPortLocation(vnPort* port, krpoint location) = 0;
    // The compiled block that stands for a block (null: none).
    virtual VNBlock* getCompiledBlock(const VNBlock* block) = 0;

    // --- the discrete-time integrator's evaluation (defaults: an engine that offers nothing here)
    // Refreshes the block's port layout after two of its ports were exchanged.
    virtual void refreshPortLayout(VNBlock* /*block*/) {}
    // Called with the block before the evaluated value of its initial condition is inspected.
    virtual void prepareInitialConditionCheck(VNBlock* /*block*/) {}
    // The data type a state signal object asks for (-1: none).
    virtual int getStateSignalObjectDataType(const VNBlock* /*block*/, const dxArray_tag* /*signalObject*/)
    {
        return -1;
    }
    // The engine's elapsed-time service: whether an elapsed time between two executions is known for
    // the block and, when it is, its value.
    struct ElapsedTimeService {
        virtual ~ElapsedTimeService() = default;
        virtual bool hasElapsedTime(const VNBlock* block) const = 0;
        virtual double getElapsedTime(const VNBlock* block) const = 0;
    };
    // Null: no elapsed time is known for any block.
    virtual const ElapsedTimeService* getElapsedTimeService() { return nullptr; }
    // The context's answer just before port positioning in its table (the engine's; false here).
    virtual bool queryBeforePositionPorts(const VNBlock* /*block*/) { return false; }
    // The context's answer just before the consistent-output-initialisation query in its table (the
    // engine's; false here).
    virtual bool queryBeforeConsistentOutportInitialization(const VNBlock* /*block*/) { return false; }
    // Whether the engine's simulation status is available for the block (false: nothing is known).
    virtual bool isSimStatusAvailable(const VNBlock* /*block*/) { return false; }
    // Whether a dialog parameter of the block may change after compilation (the model's parameter
    // behaviour; false: parameters are inlined).
    virtual bool isParameterTunable(const VNBlock* /*block*/, int /*paramIndex*/) { return false; }

    // ---- what the engine's bus handling knows about a block (defaults: nothing) ----
    // Whether the block's diagram is executing (IsBdExecuting) and whether a compile of it is active
    // (IsCompileActive), and the engine's compile stage (gbd_EngineCompileStage; 0 before any).
    virtual bool isBdExecuting(const VNBlock* /*block*/) { return false; }
    virtual bool isCompileActive(const VNBlock* /*block*/) { return false; }
    virtual int getEngineCompileStage(const VNBlock* /*block*/) { return 0; }
    // Whether the block is one of the engine's discrete delay blocks.
    virtual bool isDiscreteDelayBlock(const VNBlock* /*block*/) { return false; }
    // Whether the signal-attribute block's graphical information says it supports buses.
    virtual bool isGrSigSpecSupportBus(const VNBlock* /*block*/) { return false; }
    // The subsystem's graphical link for the port: 1 when the port links to another block, which is
    // stored through `linked` (possibly null); 0 for no link.
    virtual int getGrPortLink(const VNBlock* /*block*/, int /*port*/, VNBlock** /*linked*/) { return 0; }
    // Whether the mux is in strict non-bus mode (IsMuxBlkInStrictNonBusMode).
    virtual bool isMuxBlkInStrictNonBusMode(const VNBlock* /*block*/) { return false; }
    // The non-virtual-bus queries: for a bus creator, and for the engine's block kind 12.
    virtual bool isBusCreatorNonVirtualBus(const VNBlock* /*block*/) { return false; }
    virtual bool isKind12NonVirtualBus(const VNBlock* /*block*/) { return false; }
    // The bus object names an S-function's record lists for its output ports (empty: none).
    virtual std::vector<std::string> getSFcnOutputBusObjectNames(const VNBlock* /*block*/) { return {}; }

    // --- editing hooks of a subsystem graph's domain type
    // Repositions the block's ports; the diagnostic when that fails, else null (the caller owns it).
    virtual vnsvDiagnosticImpl* repositionBlockPorts(VNBlock* /*block*/) { return nullptr; }
    // Invalidates (redraws) the block; the engine's result (0: done).
    virtual int invalidateBlock(VNBlock* /*block*/) { return 0; }
    // --- For Each block: parameter evaluation
    // Whether the engine evaluates the block's parameters for a compilation now (an iterator block
    // then checks its partitioned mask parameters even outside the simulation-status settings).
    virtual bool isEvaluatingForCompile(const VNBlock* /*block*/) { return false; }
    // --- model blocks: variants
    // Tells the engine that something of the block changed (the model block's variants); the
    // second block is the one whose change it is (the block itself here).
    virtual void notifyBlockChanged(VNBlock* /*block*/, VNBlock* /*changed*/) {}
    // --- model blocks: post-propagation tasks
    // The prefix of the keys under which the block's run-time parameters are known to the diagram.
    virtual std::string getRunTimeParamPrefix(const VNBlock* /*block*/) { return {}; }
};
