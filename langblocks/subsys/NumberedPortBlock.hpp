#pragma once
// Base of the Inport and Outport blocks: a port block that stands for one numbered port of its
// subsystem (its graph's port interface). It keeps the port number, the port's name and bus element,
// the composite (bus-element) mark, the interface-model port block it models and, while the block is
// read from a model file, the saved "InterfaceData" value.
//
// Port name and element are kept on the block, beside the modeled port block; the interface model's
// modifiers set them when they place the block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "propagation/EngInterface.hpp"

#include <memory>
#include <string>

class VN_EXPORT NumberedPortBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    // The dialog parameter that holds the port number's text ("Port").
    static constexpr int PRM_PORT = 0;
    // The engine's reasons for the port blocks it inserts (getGrSynthesizedBlockReason).
    static constexpr int SYNTH_REASON_VANTRIC_FUNCTION_IO = 37;
    static constexpr int SYNTH_REASON_COMPOSITE_PORT_HANDLING = 40;

    NumberedPortBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy: the block base, port number, name, element and composite mark; no modeled block and
    // no saved interface data.
    explicit NumberedPortBlock(const NumberedPortBlock* other);
    // With the data-model switch on, a valid modeled block goes with the block (destroyed in the
    // interface model, recursively).
    ~NumberedPortBlock() override;

    // ---- propagation: to the helpers of the block given, which do nothing here -----------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    virtual void SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                    vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                    vn_propagation::PropMgr::BlocksQ* queue,
                                                    vn_propagation::PropMgr& run);
    virtual void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                     vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                     vn_propagation::PropMgr::BlocksQ* queue,
                                                     vn_propagation::PropMgr& run);

    // The copy information a paste needs: empty unless composite ports are on and the block is
    // composite; then the stored copy information when there is some, else, with a valid modeled
    // block, a new record of where the block sits in its interface port.
    std::shared_ptr<BlockCopyInfo> createCopyInfo() const override;
    // An Inport is an inport of its graph's interface, an Outport an outport (the composite kinds for
    // a composite block); any other kind takes no part.
    int getBlockInterfaceElementType() const override;

    // ---- queries ---------------------------------------------------------------------------------
    int getPortNumber() const noexcept { return mPortNumber; }
    void setPortNumber(int number) noexcept { mPortNumber = number; }
    // The dialog's port-number text (empty when it has none).
    std::string getDlgPortNumber() const;
    const std::u16string& getPortName() const noexcept { return mPortName; }
    void setPortName(std::u16string name) { mPortName = std::move(name); }
    // The dotted bus-element path the block selects (empty for a whole-port block).
    const std::u16string& getElement() const noexcept { return mElement; }
    void setElement(std::u16string element) { mElement = std::move(element); }
    // True when composite ports are on and the block's composite mark is set; the setter stores the
    // mark only while composite ports are on.
    bool getIsComposite() const;
    void setIsComposite(bool composite);
    // A new counted handle to the interface-model port block the block models (empty for none).
    vn::mdfcore::interfaceModel::PortBlock getModeledBlock() const { return mModeledBlock; }
    void setModeledBlock(vn::mdfcore::interfaceModel::PortBlock block) noexcept { mModeledBlock = std::move(block); }
    // Whether the engine inserted the block for a callable function's input or output, or for
    // composite-port handling (a synthesized Inport or Outport of that reason).
    bool isInsertedForVantricFunctionIO() const;
    bool isInsertedForCompositePortHandling() const;

    // ---- the saved "InterfaceData" value ---------------------------------------------------------
    // The value the parameter held in the model file, kept while the block is read; taking it leaves
    // the slot empty.
    void setLoadedInterfaceData(matrix::unique_dxarray_ptr value) noexcept { mLoadedInterfaceData = std::move(value); }
    bool hasLoadedInterfaceData() const noexcept { return mLoadedInterfaceData != nullptr; }
    matrix::unique_dxarray_ptr takeLoadedInterfaceData() noexcept { return std::move(mLoadedInterfaceData); }
    // The value the parameter saves: the block's serialised interface data while composite ports
    // are on (null for a block that is not composite), nothing otherwise.
    matrix::unique_dxarray_ptr getInterfaceDataForSave() const;

private:
    bool isInsertedFor(int reason) const;

    int mPortNumber = 1;
    std::u16string mPortName;
    std::u16string mElement;
    bool mIsComposite = false;
    vn::mdfcore::interfaceModel::PortBlock mModeledBlock;
    matrix::unique_dxarray_ptr mLoadedInterfaceData;
};

// Parses a port-number text: a decimal integer, trailing white space allowed. Anything else, or a
// value outside 1 to 65535, answers the block's diagnostic Vantric:blocks:InvPortNumber (block path,
// 65535) and leaves the number alone; otherwise the number is stored and the answer is null.
VN_EXPORT vnsvDiagnosticImpl* validate_and_evaluate_portnum(const VNBlock* block, const std::string& text, int& number);
