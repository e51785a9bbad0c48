#pragma once
// The action port block: it makes its subsystem an if-action subsystem, run when the If or Switch
// Case block that drives its action input chooses it. The port records that block (its action
// block) and the output port it drives the subsystem from.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <cstdint>

template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT ActionPortBlock : public ControlPortBlock {
public:
    // The parameter index of the port's signal-size variation ("PropagateVarSize").
    static constexpr int PRM_PROPAGATE_VAR_SIZE = 0;

    explicit ActionPortBlock(VnBlockContext* context);
    // A copy: the block base; no action block.
    explicit ActionPortBlock(const ActionPortBlock* other);
    ~ActionPortBlock() override;

    VNBlock* Clone() const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_ACTION; }

    // What an action port answers the control-port base: no output, no signal of its own to
    // propagate, rates taken back from the subsystem.
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    bool canHaveOutputPort() const override { return false; }
    bool outputComputedBySubsystem() const override { return false; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return false; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return false; }
    bool supportsSigProp() const override { return false; }
    bool setTsForResetableOutports() const override { return false; }
    bool canBackPropTs() const override { return true; }
    bool treatAsNonVirtualInTsTable() const override { return false; }
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface&) const override {}

    // The port's signal-size variation (2 only when execution is resumed, 3 during execution).
    int getDlgPrmVarSizeType() const;
    // The descriptor of that parameter (one for the process).
    static VNEnumPrmDesc<VNBlock, int, VNBlock>* GetPropagateVarSizePrmDesc();

    // The action block: the source block and its output port (-1 with no block).
    VNBlock* getActionBlock() const noexcept { return mActionBlock; }
    std::int16_t getActionBlockPort() const noexcept { return mActionBlockPort; }
    void setActionBlock(VNBlock* block, std::int16_t port) noexcept
    {
        mActionBlock = block;
        mActionBlockPort = port;
    }

private:
    VNBlock* mActionBlock = nullptr;
    std::int16_t mActionBlockPort = -1;
};
