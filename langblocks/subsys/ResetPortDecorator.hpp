#pragma once
// The decorator a reset port (it does not make the subsystem conditionally executed) block gives its subsystem (decorator type SUBSYSTEM_DECORATOR_RESET_PORT): one shared instance for the process.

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
