#include "langblocks/foreach/ForDecorator.hpp"

#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/ForIterOutputTask.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

namespace {

const ForIterBlock* iteratorOf(const SubsystemBlock* subsystem)
{
    return subsystem == nullptr ? nullptr : dynamic_cast<const ForIterBlock*>(subsystem->getIteratorBlock());
}

} // namespace

ForDecorator* ForDecorator::getInstance()
{
    static ForDecorator instance;
    return &instance;
}

SubsystemDecoratorType ForDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_FOR_ITERATOR;
}

void ForDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect*, const krrect* iconRect)
{
    iterblock::drawLoopText(subsystem, window, iconRect, u"for { ... }");
}

bool ForDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    const ForIterBlock* iterator = iteratorOf(subsystem);
    if (iterator == nullptr) {
        return false;
    }
    if (iterator->GetIterationSource() == 1) {
        return !iterator->IsIterationSourceNonZero();
    }
    return iterator->GetIterationLimit() <= 0;
}

SubsystemTask* ForDecorator::DecorateOutputTask(SubsystemTask* task, SubsystemBlock*, bool)
{
    return new ForIterOutputTask(task);
}

int ForDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock* subsystem)
{
    const ForIterBlock* iterator = iteratorOf(subsystem);
    return iterator == nullptr ? SubsystemDecorator::GetStatesWhenEnablingIfExplicitlyEnabled(subsystem)
                               : iterator->GetResetStates();
}

ForDecorator::~ForDecorator() = default;

VN_FILE_STATICS();
