#pragma once
// The trigger port block: it makes its subsystem triggered (rising, falling or either edge),
// function-call driven, or a callable function.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <string>

class VN_EXPORT TriggerPortBlock : public ControlPortBlock {
public:
    explicit TriggerPortBlock(VnBlockContext* context);
    explicit TriggerPortBlock(const TriggerPortBlock* other);
    ~TriggerPortBlock() override;

    VNBlock* Clone() const override;
    unsigned getRegistryIndex() const override { return CONTROLPORT_TRIGGER; }

    // The trigger type the block keeps (TriggerType); 4 (not yet known) until its evaluation stores
    // the evaluated one.
    int getStoredTriggerType() const noexcept { return mTriggerType; }
    void setStoredTriggerType(int type) noexcept { mTriggerType = type; }

    // Whether the port makes its subsystem a callable function: "TriggerType" holds 3 (function
    // call) and "IsVantricFunction" is on.
    bool getIsVantricFunction() const;
    // Turns "IsVantricFunction" on or off.
    void setIsVantricFunction(bool on);
    // The callable function's name the port keeps (empty until set).
    const std::string& getFunctionName() const noexcept { return mFunctionName; }
    void setFunctionName(std::string name) { mFunctionName = std::move(name); }
    // Hands a new prototype to the context of the subsystem that owns the port's graph when that
    // subsystem defines a callable function, and answers its diagnostic; otherwise null, and the
    // prototype goes nowhere.
    vnsvDiagnosticImpl* setFunctionPrototypeString(const std::u16string& prototype);

private:
    int mTriggerType = TRIGGER_NOT_YET_KNOWN;
    std::string mFunctionName;
};

// The trigger type of a trigger port block (0 rising, 1 falling, 2 either, 3 function call): the
// type it keeps, or, while that is 4, its "TriggerType" parameter. A block that is not a
// TriggerPortBlock answers its "TriggerType" parameter; null answers 0.
VN_EXPORT int GetBlockTriggerType(const VNBlock* triggerPortBlock);
