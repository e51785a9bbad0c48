#pragma once
// The decorator a For Iterator block gives its subsystem (decorator type 4): the subsystem counts as
// conditionally executed when the loop may run no iteration, shows "for { ... }" on its icon, takes
// the iterator's reset setting as its states-when-enabling setting, and runs its output task as a
// counted loop. One shared instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/ForIterOutputTask.hpp"
#include "langblocks/foreach/IteratorDecorator.hpp"

extern template class IteratorDecorator<ForIterBlock, ForIterOutputTask, SUBSYSTEM_DECORATOR_FOR_ITERATOR,
                                        &ForIterBlock::GetResetStates>;

class VN_EXPORT ForDecorator
    : public IteratorDecorator<ForIterBlock, ForIterOutputTask, SUBSYSTEM_DECORATOR_FOR_ITERATOR,
                               &ForIterBlock::GetResetStates> {
public:
    static ForDecorator* getInstance();

    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                      const krrect* iconRect) override;
    // An internal limit of 0 or less, or an external count not known to be non-zero.
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const override;
    ~ForDecorator() override;

private:
    ForDecorator() = default;
};
