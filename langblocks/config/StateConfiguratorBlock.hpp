#pragma once
// The state control block ("StateControl", default name "State Control"): chooses classic or
// synchronous state semantics for the graph that holds it and everything below it. It has no ports
// and never executes. While its one parameter is Synchronous and the block is uncommented it owns
// the state-control manager (configurator kind 0) of its graph; a classic block provides none.

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/ConfiguratorBlock.hpp"

class VN_EXPORT StateConfiguratorBlock : public ConfiguratorBlock {
public:
    // The values of the StateControl parameter.
    static constexpr int STATE_CONTROL_CLASSIC = 0;
    static constexpr int STATE_CONTROL_SYNCHRONOUS = 1;

    StateConfiguratorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy of the parameters, without a manager.
    explicit StateConfiguratorBlock(const StateConfiguratorBlock* other);
    ~StateConfiguratorBlock() override;

    // The default block, owned by the caller: named, portless, Classic.
    static StateConfiguratorBlock* CreateCoreDefaultStateConfiguratorBlock(VnBlockContext* context);

    VNBlock* Clone() const override;
    // The frame and the semantics' name ("Synchronous" or "Classic") in the middle.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // Only makes sure the descriptor list exists.
    void DialogCallback(int paramIndex) override;
    // Only a synchronous block takes part in the configurator environment (has a manager).
    bool getIsInConfiguratorEnvironment() const override;
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override;

    // Whether StateControl is Synchronous. The flag is handed to the descriptor's getter, which
    // does not use it.
    bool getStateControlIsHardwareSemantics(bool flag) const;
    // Brings the block's manager in line with a new value: makes and hands down the manager when
    // the block becomes synchronous (unless it already serves the graph), withdraws it when the
    // block becomes classic (an inherited manager stays). Nothing when the value does not change.
    // A refusal of the manager's check passes on.
    void TraverseGraphOnParamChange(bool toSynchronous);

private:
    vnGraph* holdingGraph() const;
};
