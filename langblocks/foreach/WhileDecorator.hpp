#pragma once
// The decorator a While Iterator block gives its subsystem (decorator type 5). One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT WhileDecorator : public SubsystemDecorator {
public:
    static WhileDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    // The iterator draws nothing on the subsystem's icon.
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    ~WhileDecorator() override;

private:
    WhileDecorator() = default;
};
