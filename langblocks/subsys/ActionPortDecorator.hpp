#pragma once
// The decorator a action port block gives its subsystem (decorator type SUBSYSTEM_DECORATOR_ACTION_PORT): one shared instance for the process.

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
