#pragma once
// The model-mask block (type 154): a hidden, virtual block of a model's root diagram that carries
// the mask of the whole model. It has no run-time block and draws nothing; the mask itself is saved
// as a part of its own of the model file (ModelMaskPart.hpp).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

struct krrect;
struct WinRec_tag;

class VN_EXPORT ModelMaskBlock : public VNBlock {
public:
    explicit ModelMaskBlock(VnBlockContext* context);
    explicit ModelMaskBlock(const ModelMaskBlock* other);
    ~ModelMaskBlock() override;

    // A new block with the context, owned by the caller; its kind flag word has bit 0x4000 set.
    static ModelMaskBlock* CreateDefaultBlock(VnBlockContext* context);

    // None: the block does nothing while simulating.
    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    // Draws nothing: the block is hidden.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // True for every query kind.
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;
    // Mode 1 has the engine's model-mask service (ModelMaskBlockContext) evaluate the mask and make
    // the dialog cache from the evaluation; other modes, or no service, do nothing.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // Fixed in minor steps, preserving a constant sample time, at the rate (+inf, +inf) of kind 6.
    void InitOrCheckPreCompileData() override;
};
