#pragma once
// The decorator a For Iterator block gives its subsystem (decorator type 4): the subsystem counts as
// conditionally executed when the loop may run no iteration, shows "for { ... }" on its icon, takes
// the iterator's reset setting as its states-when-enabling setting, and runs its output task as a
// counted loop. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT ForDecorator : public SubsystemDecorator {
public:
    static ForDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    // An internal limit of 0 or less, or an external count not known to be non-zero.
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    // Wraps the task in a ForIterOutputTask that owns it.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem) override;
    ~ForDecorator() override;

private:
    ForDecorator() = default;
};
