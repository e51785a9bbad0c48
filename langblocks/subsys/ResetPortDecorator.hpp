#pragma once
// The decorator a reset port block gives its subsystem (decorator type 3); a reset port does not
// make the subsystem conditionally executed. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortDecorator.hpp"

class VN_EXPORT ResetPortDecorator : public ControlPortDecorator {
public:
    static ResetPortDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    ControlPortBlock* getCompControlPortBlock(const VnCompCtrlPortRecord* record) const override;
    ControlPortBlock* getControlPortBlock(const SubsystemBlock* subsystem) const override;
    ~ResetPortDecorator() override;

private:
    ResetPortDecorator() = default;
};
