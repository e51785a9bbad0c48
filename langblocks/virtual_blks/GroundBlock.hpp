#pragma once
// The Ground block (type 58): no input, one output, no parameters. Its output takes whatever the
// input it drives asks for (data type, complexity, unit, symbolic dimensions, dimensions) at the
// constant rate. It is virtual and creates no execution block; it cannot drive a bus.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "propagation/EngInterface.hpp"

#include <string>

class VN_EXPORT GroundBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    GroundBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    explicit GroundBlock(const GroundBlock* other);
    ~GroundBlock() override;

    // The default block: type 58, name "Ground", one signal output, description and help key
    // "GROUND", no parameters.
    static VNBlock* CreateCoreDefaultGroundBlock(VnBlockContext* context);

    // ---- VNBlock ---------------------------------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;
    void InitOrCheckPreCompileData() override;
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
    // Bus (composite) dimensions throw Vantric:blocks:GroundNoBus(path, dimensions) and leave the
    // output's dimensions as they were.
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    int getBusExpansionPolicy() const override;
    const VnBlockCapabilities* getCapabilities() const override;
    // By orientation "BlockIcon.Ground_right", "_down", "_left", "_up" with the icon switch above 0;
    // empty otherwise.
    std::string getBlockIconKey() const override;

    // ---- propagation -------------------------------------------------------------------------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    // A fully known single-run list becomes the compiled value of the output.
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
};
