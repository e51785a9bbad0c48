#pragma once
// The subsystem-reference port blocks: InportSubref (type 68, element kind 3) and OutportSubref
// (type 90, element kind 4). Each stands for one element of a composite (bus-element) port of its
// graph's interface and keeps no port number of its own: it is bound to one interface-model port
// block and reads its port, element and position from it. They are virtual, have no execution block
// and generate no code.
//
// Binding: by the data-model edits, by the dotted "PortName" parameter (port name "." element), or
// while a model loads by the "PortBlockKey" parameter through the diagram's resolver. A new or cloned
// block is unbound; unbound or dead bindings answer 0, empty or null.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

#include <string>
#include <vector>

class VnBlockContext;
class vnGraph;

class VN_EXPORT PortSubref : public VNBlock {
public:
    // True for the subsystem-reference Inport and Outport blocks (types 68 and 90); null gives false.
    static bool IsPortSubref(const VNBlock* block);
    static bool IsInportSubref(const VNBlock* block);
    static bool IsOutportSubref(const VNBlock* block);

    ~PortSubref() override;

    // The bound port block (empty when unbound).
    vn::mdfcore::interfaceModel::PortBlock getModeledBlock() const { return mModeledBlock; }
    // Holds the new port block (releasing the previous one) and makes it stand for this block.
    void setModeledBlock(vn::mdfcore::interfaceModel::PortBlock block);
    // The bound port's number; 0 when unbound or not live.
    int getPortIndex() const;
    // The bound port block's element; empty when unbound or not live.
    std::u16string getDataElementExpr() const;

    // The number of the other port blocks of the bound port; 0 when unbound.
    static int getNumSiblingPortBlocks(const VNBlock* block);
    // The blocks of the bound port's port blocks by ascending index, the block itself included.
    static std::vector<VNBlock*> getAssociatedPortBlocksInOrder(const VNBlock* block);
    // The n-th (0-based) other block of the bound port, skipping the block's own index; null when
    // there is none or the block is unbound.
    static VNBlock* getNthSiblingPortBlock(const VNBlock* block, int n);

    const char* getDialogController() const override;

protected:
    PortSubref(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}
    // A copy starts unbound.
    PortSubref(const PortSubref& other) : VNBlock(other) {}

    // Shared by both kinds.
    VNPortBlockInfo portBlockInfo(std::int32_t code) const;
    void drawElement(WinRec_tag* window, const krrect* rect);

private:
    vn::mdfcore::interfaceModel::PortBlock mModeledBlock;
};

class VN_EXPORT InportSubref final : public PortSubref {
public:
    // A new block named "InportSubref" with one output port, its dialog registered.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);
    static int DialogCallbackFcn(VNBlock* block, int);

    // Sets the "PortName" parameter when its current value differs.
    void setPortName(const std::u16string& name);

    VNPortBlockInfo getPortBlockInfo() const override { return portBlockInfo(-1); }
    int getBlockInterfaceElementType() const override { return INTERFACE_ELEMENT_COMPOSITE_INPORT; }
    VNExecBlock* CreateExecutionBlock() override { return nullptr; }
    VNBlock* Clone() const override { return new InportSubref(*this); }
    void Draw(WinRec_tag* window, const krrect* rect) override { drawElement(window, rect); }
    bool isVirtual(VNBlkVirtualQueryType) const override { return true; }
    void XCG(BdWriteInfo*) override {}
    void XCGCG(void*) override {}
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) override {}
    void InitOrCheckPreCompileData() override {}
    const VnBlockCapabilities* getCapabilities() const override { return nullptr; }
    int getCGIRSupportLevel() const override { return 3; }

private:
    explicit InportSubref(VnBlockContext* context) : PortSubref(INPORTSUBREF_BLOCK, context) {}
    InportSubref(const InportSubref& other) = default;
};

class VN_EXPORT OutportSubref final : public PortSubref {
public:
    // A new block named "OutportSubref" with one input port, its dialog registered.
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);
    static int DialogCallbackFcn(VNBlock* block, int);

    VNPortBlockInfo getPortBlockInfo() const override { return portBlockInfo(8); }
    int getBlockInterfaceElementType() const override { return INTERFACE_ELEMENT_COMPOSITE_OUTPORT; }
    VNExecBlock* CreateExecutionBlock() override { return nullptr; }
    VNBlock* Clone() const override { return new OutportSubref(*this); }
    void Draw(WinRec_tag* window, const krrect* rect) override { drawElement(window, rect); }
    bool isVirtual(VNBlkVirtualQueryType) const override { return true; }
    void XCG(BdWriteInfo*) override {}
    void XCGCG(void*) override {}
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) override {}
    void InitOrCheckPreCompileData() override {}
    const VnBlockCapabilities* getCapabilities() const override { return nullptr; }
    int getCGIRSupportLevel() const override { return 3; }

private:
    explicit OutportSubref(VnBlockContext* context) : PortSubref(OUTPORTSUBREF_BLOCK, context) {}
    OutportSubref(const OutportSubref& other) = default;
};
