#pragma once
// The decorator a For Iterator block gives its subsystem (decorator type 4). One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT ForDecorator : public SubsystemDecorator {
public:
    static ForDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    // The iterator draws nothing on the subsystem's icon.
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    ~ForDecorator() override;

private:
    ForDecorator() = default;
};
