#pragma once
// The decorator an action port block gives its subsystem (decorator type 2): the subsystem is
// conditionally executed. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortDecorator.hpp"

class VN_EXPORT ActionPortDecorator : public ControlPortDecorator {
public:
    static ActionPortDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    ControlPortBlock* getCompControlPortBlock(const VnCompCtrlPortRecord* record) const override;
    ControlPortBlock* getControlPortBlock(const SubsystemBlock* subsystem) const override;
    ~ActionPortDecorator() override;

private:
    ActionPortDecorator() = default;
};
