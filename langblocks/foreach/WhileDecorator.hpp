#pragma once
// The decorator a While Iterator block gives its subsystem (decorator type 5): the iterator decides
// whether the subsystem counts as conditionally executed, the icon shows "while { ... }" or
// "do { ... } while", the iterator's reset setting is the states-when-enabling setting, and the
// output task runs as a condition-controlled loop. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "langblocks/foreach/WhileIterOutputTask.hpp"
#include "langblocks/foreach/IteratorDecorator.hpp"

extern template class IteratorDecorator<WhileIterBlock, WhileIterOutputTask, SUBSYSTEM_DECORATOR_WHILE_ITERATOR,
                                        &WhileIterBlock::GetResetStatesSetting>;

class VN_EXPORT WhileDecorator
    : public IteratorDecorator<WhileIterBlock, WhileIterOutputTask, SUBSYSTEM_DECORATOR_WHILE_ITERATOR,
                               &WhileIterBlock::GetResetStatesSetting> {
public:
    static WhileDecorator* getInstance();

    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    ~WhileDecorator() override;

private:
    WhileDecorator() = default;
};
