#pragma once
// The action port block: it makes its subsystem an action subsystem, run when the if or switch-case
// block that drives its action input chooses it. The port records that block (its action block)
// and the output port it drives the subsystem from, resolves from it which branch it is (the
// action type: then, elseif, else, case, default) and shows that branch as its label.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <cstdint>

template <class TObject, class TValue, class TBlock>
class VNEnumPrmDesc;

class VN_EXPORT ActionPortBlock : public ControlPortBlock {
public:
    // The parameter index of the port's signal-size variation ("PropagateVarSize").
    static constexpr int PRM_PROPAGATE_VAR_SIZE = 1;

    explicit ActionPortBlock(VnBlockContext* context);
    // A copy: the block base; no action block.
    explicit ActionPortBlock(const ActionPortBlock* other);
    ~ActionPortBlock() override;

    // The engine's factory, bound by name: a configured action port named "Action Port".
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- block operations ------------------------------------------------------------------------
    // A copy whose action type is unset again (it resolves anew), marked in its second flag byte.
    VNBlock* Clone() const override;
    // The icon with the action type's label at its centre.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int paramIndex) override;
    bool isVirtual(VNBlkVirtualQueryType) const override { return true; }
    // The action type from the compiled source of the subsystem's action input.
    void DoPostPropagationTasks() override;
    // Mode 0 only: the action type from the graphical source of the subsystem's action input.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void AddToStructuralChecksum(vnChecksumInfoRec*) override {}
    // The control-port checks, then: no action port beside an enable, trigger or reset port.
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

    // ---- control-port operations -----------------------------------------------------------------
    unsigned getRegistryIndex() const override { return CONTROLPORT_ACTION; }
    // The label of the subsystem's action port.
    void drawIconInRect(WinRec_tag* window, const krrect* rect) const override;
    void checkInputPortCountsForDebugBuild(InputPortCounts) const override {}
    // The base's restart, no action block, and InitializeStates handed to the subsystem.
    void postSubsysEvalParams(VNBlock* subsystem) override;
    bool canHaveOutputPort() const override { return false; }
    bool outputComputedBySubsystem() const override { return false; }
    bool outputPortMustHaveSameDataTypeAsSubsysCtrlPort() const override { return false; }
    bool outputPortMustHaveSameUnitAsSubsysCtrlPort() const override { return false; }
    bool supportsSigProp() const override { return false; }
    bool setTsForResetableOutports() const override { return false; }
    bool canBackPropTs() const override { return true; }
    bool treatAsNonVirtualInTsTable() const override { return false; }
    bool DisallowConstTsAndPrmTs() const override;
    void fillInGraphicalInterfaceInformation(vnsGraphicalInterface&) const override {}

    // ---- parameters ------------------------------------------------------------------------------
    int getDlgPrmActionType() const;
    int getDlgPrmInitStatesSetting() const;
    // The port's signal-size variation (2 only when execution is resumed, 3 during execution).
    int getDlgPrmVarSizeType() const;
    // The icon label of the current action type; null outside 0 to 5.
    const char16_t* getDlgPrmActionTypeStr() const;
    // The descriptor of PropagateVarSize (the list's).
    static VNEnumPrmDesc<VNBlock, int, VNBlock>* GetPropagateVarSizePrmDesc();

    // The action type an output port of a driving block selects: 5 (unset) without a block, with
    // the block's flag 0x20 set, or for a block other than an if or switch-case block; otherwise the
    // engine's answer for the port.
    static int mapPortToType(VNBlock* block, int port);
    // Resolves the action type from the block driving the subsystem's action port and stores it;
    // answers the lookup's or the setter's diagnostic (null on success).
    vnsvDiagnosticImpl* resolveActionType();

    // The action block: the source block and its output port (-1 with no block).
    VNBlock* getActionBlock() const noexcept { return fActionBlock; }
    std::int32_t getActionBlockPort() const noexcept { return fActionBlockPort; }
    void setActionBlock(VNBlock* block, std::int32_t port) noexcept
    {
        fActionBlock = block;
        fActionBlockPort = port;
    }

    // The flag a driving block's first flag byte carries when it cannot drive action types.
    static constexpr std::uint16_t BLK_FLAG_NO_ACTION_TYPE = 0x20;

private:
    // Stores the type through the descriptor; answers the descriptor's diagnostic.
    vnsvDiagnosticImpl* storeActionType(int type);

    VNBlock* fActionBlock = nullptr;
    std::int32_t fActionBlockPort = -1;
};
