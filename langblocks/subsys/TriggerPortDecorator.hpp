#pragma once
// The decorator a trigger port block gives its subsystem (decorator type 1): the subsystem is
// conditionally executed. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortDecorator.hpp"

class VN_EXPORT TriggerPortDecorator : public ControlPortDecorator {
public:
    static TriggerPortDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    ControlPortBlock* getCompControlPortBlock(const VnCompCtrlPortRecord* record) const override;
    ControlPortBlock* getControlPortBlock(const SubsystemBlock* subsystem) const override;
    ~TriggerPortDecorator() override;

private:
    TriggerPortDecorator() = default;
};
