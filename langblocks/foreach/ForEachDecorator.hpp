#pragma once
// The decorator a For Each block (the implicit iterator) gives its subsystem (decorator type 6).
// One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT ForEachDecorator : public SubsystemDecorator {
public:
    static ForEachDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    // The iterator draws nothing on the subsystem's icon.
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    ~ForEachDecorator() override;

private:
    ForEachDecorator() = default;
};
