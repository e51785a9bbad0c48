#include "langblocks/foreach/WhileDecorator.hpp"

#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "langblocks/foreach/WhileIterOutputTask.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

namespace {

const WhileIterBlock* iteratorOf(const SubsystemBlock* subsystem)
{
    return subsystem == nullptr ? nullptr : dynamic_cast<const WhileIterBlock*>(subsystem->getIteratorBlock());
}

} // namespace

WhileDecorator* WhileDecorator::getInstance()
{
    static WhileDecorator instance;
    return &instance;
}

SubsystemDecoratorType WhileDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_WHILE_ITERATOR;
}

void WhileDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect*, const krrect* iconRect)
{
    const WhileIterBlock* iterator = iteratorOf(subsystem);
    const int type = iterator == nullptr ? -1 : iterator->GetWhileType();
    const char16_t* text = type == WhileIterBlock::WHILE_LOOP      ? u"while { ... }"
                           : type == WhileIterBlock::DO_WHILE_LOOP ? u"do { ... } while"
                                                                   : nullptr;
    iterblock::drawLoopText(subsystem, window, iconRect, text);
}

bool WhileDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    const WhileIterBlock* iterator = iteratorOf(subsystem);
    return iterator != nullptr && iterator->IsConditionallyExecuted();
}

SubsystemTask* WhileDecorator::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    return new WhileIterOutputTask(task);
}

int WhileDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem)
{
    const WhileIterBlock* iterator = iteratorOf(subsystem);
    return iterator == nullptr ? SubsystemDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(subsystem)
                               : iterator->GetResetStatesSetting();
}

WhileDecorator::~WhileDecorator() = default;

VN_FILE_STATICS();
