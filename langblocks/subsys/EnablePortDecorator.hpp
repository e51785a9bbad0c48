#pragma once
// The decorator an enable port block gives its subsystem (decorator type 0): the subsystem is
// conditionally executed unless the port runs in a hardware environment. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/ctrlport/ControlPortDecorator.hpp"

class VN_EXPORT EnablePortDecorator : public ControlPortDecorator {
public:
    static EnablePortDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    ControlPortBlock* getCompControlPortBlock(const VnCompCtrlPortRecord* record) const override;
    ControlPortBlock* getControlPortBlock(const SubsystemBlock* subsystem) const override;
    ~EnablePortDecorator() override;

private:
    EnablePortDecorator() = default;
};
