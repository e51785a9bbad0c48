#pragma once
// The Function-Call Split ("Function-Call Split", type code 44): branches one function-call signal
// to two or more function-call outputs, so that one initiator calls several systems in a fixed
// order. A virtual block: no execution block, no code; the engine walks through it. Behind each
// output the block holds, for the engine, the destinations in execution order (portDsts) and one
// block per port (portBlocks); the engine fills them, the block sizes and clears them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VN_EXPORT VnFcnCallSplitBlock : public VNBlock {
public:
    enum Param : int { PRM_ICON_SHAPE = 0, PRM_NUM_OUTPUT_PORTS = 1, PRM_OUTPUT_PORT_LAYOUT = 2, NUM_DIALOG_PARAMS = 3 };
    static constexpr int ICON_SHAPE_DISTINCTIVE = 0;
    static constexpr int ICON_SHAPE_ROUND = 1;
    static constexpr int LAYOUT_DEFAULT = 0;
    static constexpr int LAYOUT_ALTERNATE = 1;
    static constexpr std::uint32_t TYPE_ATTRIB = 0x4000;
    static constexpr std::uint32_t GR_ATTRIB = 0x08;
    static constexpr int FCN_CALL_DATA_TYPE = 9;
    static constexpr const char* ICON_KEY_ROUND = "BlockIcon.FcnCallSplitCircle";
    static constexpr const char* ICON_KEY_DISTINCTIVE = "BlockIcon.FcnCallSplitDistinctive";

    // A function-call destination: the called block and its port.
    using Destination = std::pair<const VNBlock*, std::int32_t>;
    using DestinationList = std::vector<Destination>;

    // The split's editor methods: port positioning goes to the engine context's positioning of
    // function-call splits (a diagnostic it answers is thrown).
    class VN_EXPORT FcnCallSplitBlockMethod_ToBeDeprecated : public VNRootBlock::VNBlockDAMethods_ToBeDeprecated {
    public:
        explicit FcnCallSplitBlockMethod_ToBeDeprecated(VnFcnCallSplitBlock* block) noexcept : mBlock(block) {}
        ~FcnCallSplitBlockMethod_ToBeDeprecated() override;
        void positionPorts() override;

    private:
        VnFcnCallSplitBlock* mBlock;
    };

    explicit VnFcnCallSplitBlock(VnBlockContext* context);
    ~VnFcnCallSplitBlock() override;

    static VnFcnCallSplitBlock* createDefaultBlock(VnBlockContext* context);

    // ---- operations of the block base ------------------------------------------------------------
    VNExecBlock* CreateExecutionBlock() override; // none
    // A copy with both lists empty and editor methods of its own.
    VNBlock* Clone() const override;
    // An "f" in Times, slanted, centred in an elliptic icon; then the engine context's drawing.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // Round icon: the round hit test; distinctive: the block's rectangle.
    bool IsPointOnBlock(const krpoint& point) const override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override; // true
    // Both lists follow the number of outputs.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // Both lists follow the number of outputs and are cleared; the ports are positioned again (a
    // diagnostic of the engine context is thrown).
    void UpdateStoredPrmValues(const VNExecBlock* execBlock) override;
    // Every port a one-element function call; no N-dimensional signals, no input scalar expansion.
    void InitOrCheckPreCompileData() override;
    // The engine context's walks through function-call splits.
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;

    // ---- the split's own --------------------------------------------------------------------------
    // Appends, for each output port in order, that port's destination list.
    void getFcnCallBlkConnectedToPortsInExecOrder(std::vector<DestinationList*>& out);
    bool getIconShapeIsDistinctive() const;
    bool getOutputPortLayoutIsDefault() const;
    // n lists (new ones empty, surplus ones dropped from the end) and n port blocks (new ones null).
    void resizeDataMembersBasedOnNumOfOutputPorts(int n);
    const std::vector<DestinationList>& getPortDsts() const noexcept { return mPortDsts; }
    std::vector<DestinationList>& getPortDsts() noexcept { return mPortDsts; }
    const std::vector<const VNBlock*>& getPortBlocks() const noexcept { return mPortBlocks; }
    std::vector<const VNBlock*>& getPortBlocks() noexcept { return mPortBlocks; }

    // The "NumOutputPorts" setter: a base-10 integer (blanks around it and a sign allowed) from 2 up
    // to the engine's port limit is stored as the text and becomes the number of outputs; anything
    // else answers Vantric:blocks:FcnCallSplitInvalidNumOutputs (the text entered) and changes
    // nothing.
    static vnsvDiagnosticImpl* numOutputPortsSetter(VNBlock* block, const std::u16string& value, int index);

protected:
    VnFcnCallSplitBlock(const VnFcnCallSplitBlock& other);

private:
    std::vector<DestinationList> mPortDsts;
    std::vector<const VNBlock*> mPortBlocks;
};
