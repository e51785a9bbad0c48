#pragma once
// Base of the Inport and Outport blocks: a port block that stands for one numbered port of its
// subsystem (its graph's port interface). It keeps the cached port number, the composite
// (bus-element) mark, the interface-model port block it models (the modeled block, which carries the
// authoritative number, name and element while the data-model switch is on) and the last value the
// "InterfaceData" parameter stored.
//
// Without a modeled block that sits in an interface port (the legacy interface of the data-model
// switch off), the name and element the interface placed on the block itself are answered: empty
// unless placed. An Inport shadow answers its master's.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "propagation/EngInterface.hpp"

#include <functional>
#include <memory>
#include <string>

class NumberedPortBlockPrmDescs;
class VNRootBD;
class vnSegment;

class VN_EXPORT NumberedPortBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    // The dialog parameter that holds the port number's text ("Port").
    static constexpr int PRM_PORT = 0;
    // The engine's reasons for the port blocks it inserts (getGrSynthesizedBlockReason).
    static constexpr int SYNTH_REASON_VANTRIC_FUNCTION_IO = 37;
    static constexpr int SYNTH_REASON_COMPOSITE_PORT_HANDLING = 40;
    // The bit of the block-type flag word that marks a numbered port block.
    static constexpr std::uint32_t TYPE_FLAG_NUMBERED_PORT = 0x200;
    // The simulation-status setting under which the port number may not change.
    static constexpr int SIM_STATUS_NO_RENUMBER = 2;

    NumberedPortBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy: the block base, the port number and the composite mark; no modeled block and no saved
    // interface data.
    explicit NumberedPortBlock(const NumberedPortBlock* other);
    // With the data-model switch on, a valid modeled block goes with the block (destroyed in the
    // interface model, recursively).
    ~NumberedPortBlock() override;

    // ---- overrides of the block base ---------------------------------------------------------
    // The copy information a paste needs: empty unless composite ports are on and the block is
    // composite; then the stored copy information when there is some, else, with a valid modeled
    // block, a new record of where the block sits in its interface port.
    std::shared_ptr<BlockCopyInfo> createCopyInfo() const override;
    // The capabilities of capability set 2.
    const VnBlockCapabilities* getCapabilities() const override;
    // Throws (no block attached) when the block may not be placed in the graph: a composite block
    // needs the strict-bus level 2, a graph below the top level, an owner that is no variant
    // subsystem, no chart and no For Each subsystem; no port block goes into an observer graph.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;
    // An Inport is an inport of its graph's interface, an Outport an outport (the composite kinds for
    // a composite block); any other kind takes no part.
    int getBlockInterfaceElementType() const override;

    // ---- propagation: to the helpers of the block given, which do nothing here -----------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

    // ---- the numbered port's own virtual operations, in slot order -----------------------------
    virtual void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                    vn_propagation::PropMgr::BlocksQ* queue,
                                                    vn_propagation::PropMgr& run);
    virtual void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run);
    // The block kind's parameter list.
    virtual const NumberedPortBlockPrmDescs* getPrmDescs() const = 0;
    // Runs after every update of the cached number (Inport and Outport bring their dependants along).
    virtual void postSetPortNumber(int newNumber);
    // Whether the block is filed in its graph's port map.
    virtual bool isOnGraphPortMap() const;
    virtual void handleShadow_AddBlock(vnGraph* graph);
    virtual vnSegment* findParentSegment(vnGraph* graph);
    virtual void handleShadow_DeleteBlock(vnGraph* graph, vnSegment* segment);
    virtual int getNumSubsystemPortsFromGraph(const vnGraph* graph) const;
    virtual int getNumSubsystemPortsFromBlock(VNBlock* subsystem) const;
    virtual void setNumSubsystemPorts(VNBlock* subsystem, const vnGraph* graph, int count) const;
    virtual void deleteSubsystemPorts(VNBlock* subsystem, int first, int count) const;
    virtual void vnModelConstructorDoFinishBlock();
    // The master Inport of an Inport shadow (type 67); null for every other block. The Inport keeps
    // the master.
    virtual NumberedPortBlock* getInportShadowMaster() const;

    // ---- queries ---------------------------------------------------------------------------------
    int getPortNumber() const noexcept { return mPortNumber; }
    // The stored dialog text of the Port parameter (empty when it has none).
    std::string getDlgPortNumber() const;
    // A shadow asks its master; otherwise the name of the modeled block's interface port, or the
    // name placed on the block when the modeled block sits in no port.
    const std::u16string& getPortName() const;
    // A shadow asks its master; otherwise the bus element the modeled block selects, or the one
    // placed on the block without a valid modeled block (empty for a whole-port block).
    const std::u16string& getElement() const;
    // 0 unless composite ports are on; then the modeled block's index in its port, else the index
    // the block's stored copy information reports, else 0.
    int getPortSubIndex() const;
    // True when composite ports are on and the block's composite mark is set; the setter stores the
    // mark only while composite ports are on.
    bool getIsComposite() const;
    void setIsComposite(bool composite);
    // A new counted handle to the modeled block (empty for none).
    vn::mdfcore::interfaceModel::PortBlock getModeledBlock() const { return mModeledBlock; }
    // Holds the new modeled block (before the old one is released); a valid one records this block.
    void setModeledBlock(vn::mdfcore::interfaceModel::PortBlock block);
    // Whether the modeled block is valid: present and live.
    bool hasValidModeledBlock() const noexcept { return mModeledBlock.isValid(); }
    // Whether the engine inserted the block for a callable function's input or output, or for
    // composite-port handling (a synthesized Inport or Outport of that reason).
    bool isInsertedForVantricFunctionIO() const;
    bool isInsertedForCompositePortHandling() const;

    // ---- set by the port interface ---------------------------------------------------------------
    // The new cached number, then updateParamCaches; refused (Vantric:General:InternalError
    // "SetPortNumberParam", number kept) while the simulation status forbids renumbering.
    void setPortNumber(int number);
    // Brings the cached number, the Port text and the dependants in step with the interface.
    void updateParamCaches();
    // The same, for a walk over the modeled blocks of a valid port numbered number: when the
    // block's modeled block is the one met there (so the port it stands for is the one walked),
    // the number need not be looked up through it again.
    void updateParamCachesFromPort(const vn::mdfcore::interfaceModel::PortBlock::Impl* modeled, int number);
    // Files the block anew in its graph (in place, vnGraph::refileBlock), when the graph holds it.
    void updateBlockInBlockList();
    // Name and element where the interface keeps them: in the modeled block's port and the modeled
    // block when there is a valid one, else on the block.
    void setPortName(std::u16string name);
    void setElement(std::u16string element);

    // ---- the saved "InterfaceData" value ---------------------------------------------------------
    // The last value stored through the parameter (or read from the model file); taking it leaves
    // the slot empty.
    void setLoadedInterfaceData(matrix::unique_dxarray_ptr value) noexcept { mSavedInterfaceData = std::move(value); }
    bool hasLoadedInterfaceData() const noexcept { return mSavedInterfaceData != nullptr; }
    matrix::unique_dxarray_ptr takeLoadedInterfaceData() noexcept { return std::move(mSavedInterfaceData); }
    const dxArray* getLoadedInterfaceData() const noexcept { return mSavedInterfaceData.get(); }
    // The value the parameter saves: the block's serialised interface data while composite ports
    // are on (null for a block that is not composite), nothing otherwise.
    matrix::unique_dxarray_ptr getInterfaceDataForSave() const;

    // ---- icon label --------------------------------------------------------------------------------
    // The label a port icon shows for its signal. The function fills a name and whether it was
    // propagated; its diagnostic is handed back with the output unchanged. A blank name appends the
    // drawn block name when the name is shown; a propagated name is put in angle brackets.
    using SignalNameFcn = std::function<vnsvDiagnosticImpl*(const VNBlock*, vnsvString&, bool*)>;
    vnsvDiagnosticImpl* GetSignalNameFromPortIcon(vnsvString& output, const SignalNameFcn& fcn) const;

    // Raises the diagram's signal-label event ("VNGraphicalEvent", 25) for the block with the
    // signal name propagated before an element change and reason 1. A listener's diagnostic
    // exception comes back as a diagnostic made from it (marked as from an exception) and is thrown;
    // anything else a listener throws is dropped. Without a listener, or a diagram, nothing happens.
    static void notifySignalLabelChange(VNRootBD* diagram, NumberedPortBlock* block, const vnsvString& oldName);

private:
    bool isInsertedFor(int reason) const;
    // The modeled block's port when the modeled block and its port are valid, else the master's for
    // a shadow; the number of that port in the out argument. False when there is none.
    bool findAuthoritativeNumber(int& number) const;
    void storePortText(int number);

    matrix::unique_dxarray_ptr mSavedInterfaceData;
    int mPortNumber = 1;
    bool mIsComposite = false;
    vn::mdfcore::interfaceModel::PortBlock mModeledBlock;
    // The legacy interface's name and element of a block without a modeled block in a port.
    std::u16string mPortName;
    std::u16string mElement;
};

// Parses a port-number text: decimal (leading white space and a sign allowed), trailing white space
// only, 1 to 65535 on the full value. The converted value is stored in the number even when it is
// then rejected; a rejection answers the block's diagnostic Vantric:blocks:InvPortNumber (block
// path, 65535); null otherwise.
VN_EXPORT vnsvDiagnosticImpl* validate_and_evaluate_portnum(const VNBlock* block, const std::string& text, int& number);
// The same parse without a block: true when the text is a valid port number.
VN_EXPORT bool ObtainAndValidateStrPortNum(const std::string& text, int& number);
