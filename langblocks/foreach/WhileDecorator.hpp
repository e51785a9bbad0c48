#pragma once
// The decorator a While Iterator block gives its subsystem (decorator type 5): the iterator decides
// whether the subsystem counts as conditionally executed, the icon shows "while { ... }" or
// "do { ... } while", the iterator's reset setting is the states-when-enabling setting, and the
// output task runs as a condition-controlled loop. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT WhileDecorator : public SubsystemDecorator {
public:
    static WhileDecorator* getInstance();

    SubsystemDecoratorType getType() const override;
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    // Wraps the task in a WhileIterOutputTask that owns it.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag) override;
    int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem) override;
    ~WhileDecorator() override;

private:
    WhileDecorator() = default;
};
