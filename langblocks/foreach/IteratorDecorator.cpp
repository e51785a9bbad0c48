/*
 * Answers which states setting applies when a subsystem is enabled by reading its iterator block's
 * own reset setting, and otherwise defers to the base decorator. The template bodies are defined
 * here rather than in the header, so other sources link against the two explicit instantiations at
 * the end, and a further iterator kind needs its own instantiation there.
 */
#include "langblocks/foreach/IteratorDecorator.hpp"

#include "langblocks/foreach/ForDecorator.hpp"
#include "langblocks/foreach/WhileDecorator.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

template <class Iterator, class LoopTask, SubsystemDecoratorType Type, int (Iterator::*ResetStates)() const>
int IteratorDecorator<Iterator, LoopTask, Type, ResetStates>::GetStatesWhenEnablingIfExplicitlyEnabled(
    SubsystemBlock* subsystem)
{
    const Iterator* iterator = iteratorOf(subsystem);
    return iterator == nullptr ? SubsystemDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(subsystem)
                               : (iterator->*ResetStates)();
}

template <class Iterator, class LoopTask, SubsystemDecoratorType Type, int (Iterator::*ResetStates)() const>
const Iterator* IteratorDecorator<Iterator, LoopTask, Type, ResetStates>::iteratorOf(const SubsystemBlock* subsystem)
{
    // The cast also gives null for an iterator block of the other kind, so a While block met by
    // the For decorator leads to the base's answer.
    return subsystem == nullptr ? nullptr : dynamic_cast<const Iterator*>(subsystem->getIteratorBlock());
}

template class IteratorDecorator<ForIterBlock, ForIterOutputTask, SUBSYSTEM_DECORATOR_FOR_ITERATOR,
                                 &ForIterBlock::GetResetStates>;
template class IteratorDecorator<WhileIterBlock, WhileIterOutputTask, SUBSYSTEM_DECORATOR_WHILE_ITERATOR,
                                 &WhileIterBlock::GetResetStatesSetting>;

VN_FILE_STATICS();
