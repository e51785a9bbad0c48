/*
 * Keeps a subsystem's set of decorators in step with the blocks in its graph and passes the
 * subsystem's steps on to them. Added and deleted blocks are translated to a decorator type, which
 * InsertEntry and RemoveEntry turn into a set change plus a hook call. The fan-outs walk the same
 * set, so a hook that runs during a walk must not erase the entry being visited.
 */
#include "langblocks/subsys/SubsystemDecoratorList.hpp"

#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/SubsystemDecoratorFactory.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"

#include <algorithm>

namespace {

// The decorator type a block stands for, or -1.
int decoratorTypeOf(const VNBlock* block)
{
    // This test comes before the switch because an implicit iterator is recognised by the utility
    // and has no case of its own below.
    if (VNImplicitIteratorUtil::IsImplicitIterator(block)) {
        return SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR;
    }
    // A null block is read as UNKNOWN_BLOCK, which has no case and so ends in -1.
    switch (block == nullptr ? UNKNOWN_BLOCK : block->getBlockType()) {
    case ENABLEPORT_BLOCK:
        return SUBSYSTEM_DECORATOR_ENABLE_PORT;
    case TRIGGERPORT_BLOCK:
        return SUBSYSTEM_DECORATOR_TRIGGER_PORT;
    case ACTIONPORT_BLOCK:
        return SUBSYSTEM_DECORATOR_ACTION_PORT;
    case RESETPORT_BLOCK:
        return SUBSYSTEM_DECORATOR_RESET_PORT;
    case FORITERATOR_BLOCK:
        return SUBSYSTEM_DECORATOR_FOR_ITERATOR;
    case WHILEITERATOR_BLOCK:
        return SUBSYSTEM_DECORATOR_WHILE_ITERATOR;
    default:
        return -1;
    }
}

bool isIteratorType(SubsystemDecoratorType type)
{
    return type == SUBSYSTEM_DECORATOR_FOR_ITERATOR || type == SUBSYSTEM_DECORATOR_WHILE_ITERATOR ||
           type == SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR;
}

} // namespace

void SubsystemDecoratorList::UpdateDecoratorListWhenBlockAdded(SubsystemBlock* subsystem, VNBlock* block)
{
    const int type = decoratorTypeOf(block);
    if (type >= 0) {
        InsertEntry(static_cast<SubsystemDecoratorType>(type), subsystem);
    }
}

void SubsystemDecoratorList::UpdateDecoratorListWhenBlockDeleted(SubsystemBlock* subsystem, VNBlock* block)
{
    const int type = decoratorTypeOf(block);
    if (type >= 0) {
        RemoveEntry(static_cast<SubsystemDecoratorType>(type), subsystem);
    }
}

void SubsystemDecoratorList::InsertEntry(SubsystemDecoratorType type, SubsystemBlock* subsystem)
{
    // The set would refuse a second decorator of the type anyway, but without this early return
    // DoPostAddOps would run again for it.
    if (FindEntry(type) != end()) {
        return;
    }
    SubsystemDecorator* decorator = SubsystemDecoratorFactory::getInstance().Create(type);
    if (decorator == nullptr) {
        return;
    }
    // Inserted before the hook runs, so DoPostAddOps already finds the decorator in the list.
    mDecorators.insert(decorator);
    decorator->DoPostAddOps(subsystem);
}

void SubsystemDecoratorList::RemoveEntry(SubsystemDecoratorType type, SubsystemBlock* subsystem)
{
    const const_iterator found = FindEntry(type);
    if (found == end()) {
        return;
    }
    (*found)->DoPreDeleteOps(subsystem);
    // The hook may have changed the list; look the entry up again.
    const const_iterator still = FindEntry(type);
    // If the hook already removed the entry, erasing through the first iterator would be undefined
    // behaviour.
    if (still != end()) {
        mDecorators.erase(still);
    }
}

SubsystemDecoratorList::const_iterator SubsystemDecoratorList::FindEntry(SubsystemDecoratorType type) const
{
    // The set is ordered by decorator, not by a bare type value, so the lookup is a linear scan of
    // a short list.
    return std::find_if(begin(), end(), [type](const SubsystemDecorator* d) { return d->getType() == type; });
}

SubsystemDecoratorList::const_iterator SubsystemDecoratorList::FindIterator() const
{
    return std::find_if(begin(), end(), [](const SubsystemDecorator* d) { return isIteratorType(d->getType()); });
}

void SubsystemDecoratorList::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                                          const krrect* iconRect)
{
    for (SubsystemDecorator* d : mDecorators) {
        d->PostDrawIcon(subsystem, window, blockRect, iconRect);
    }
}

bool SubsystemDecoratorList::EvalSubsystemChildren(SubsystemBlock* subsystem)
{
    for (SubsystemDecorator* d : mDecorators) {
        if (d->EvalSubsystemChildren(subsystem)) {
            return true;
        }
    }
    return VnGrClasses::GetVNContext().evalSubsystemChildren(subsystem);
}

void SubsystemDecoratorList::PostEvalParams(SubsystemBlock* subsystem)
{
    // The states settings are applied in a pass of their own, so each PostEvalParams below runs
    // after the last of them. With answers 2, 0 and 1 in type order, 0 is set and then overwritten
    // by 1.
    for (SubsystemDecorator* d : mDecorators) {
        const int states = d->GetStatesWhenEnablingIfExplicitlyEnabled(subsystem);
        if (states != 2) {
            subsystem->setStatesResetSetting(states);
        }
    }
    for (SubsystemDecorator* d : mDecorators) {
        d->PostEvalParams(subsystem);
    }
}

void SubsystemDecoratorList::PostDoPostPropagationTasks(SubsystemBlock* subsystem)
{
    for (SubsystemDecorator* d : mDecorators) {
        d->PostDoPostPropagationTasks(subsystem);
    }
}

bool SubsystemDecoratorList::PostRegisterZcSignalInfo(SubsystemBlock* subsystem)
{
    int zcSignalCount = 0;
    bool any = false;
    // One count runs through the hooks by reference, so a decorator sees what those of higher type
    // have left in it.
    for (auto it = mDecorators.rbegin(); it != mDecorators.rend(); ++it) {
        // The hook stands left of the ||, so it is called even after an earlier one answered true.
        any = (*it)->PostRegisterZcSignalInfo(subsystem, zcSignalCount) || any;
    }
    return any;
}

void SubsystemDecoratorList::PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock,
                                                 vnZcSignalType kind)
{
    for (auto it = mDecorators.rbegin(); it != mDecorators.rend(); ++it) {
        (*it)->PostComputeZcSignal(subsystem, simBlock, kind);
    }
}

bool SubsystemDecoratorList::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    for (const SubsystemDecorator* d : mDecorators) {
        if (d->IsCondExecSubsystem(subsystem)) {
            return true;
        }
    }
    return false;
}

SubsystemTask* SubsystemDecoratorList::DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag)
{
    // Each result is the next input: with an enable port and a For iterator, For decorates the
    // bare task and the enable port then decorates what For returned.
    for (auto it = mDecorators.rbegin(); it != mDecorators.rend(); ++it) {
        task = (*it)->DecorateOutputTask(task, subsystem, flag);
    }
    return task;
}

SubsystemTask* SubsystemDecoratorList::DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag)
{
    for (auto it = mDecorators.rbegin(); it != mDecorators.rend(); ++it) {
        task = (*it)->DecorateUpdateTask(task, subsystem, flag);
    }
    return task;
}

VN_FILE_STATICS();
