#pragma once
// The decorators attached to one subsystem block: at most one per decorator type, kept in type
// order. The decorators are shared instances; the list owns only its nodes and is never copied (a
// copied subsystem starts with an empty list).
//
// The subsystem fans its steps out through the list: to every decorator in type order, or, where
// marked reversed, from the last to the first.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

#include <set>

class SubsystemBlock;
class VNBlock;

struct VN_EXPORT SubsystemDecoratorCmpStruct {
    bool operator()(const SubsystemDecorator* a, const SubsystemDecorator* b) const
    {
        return a->getType() < b->getType();
    }
};

class VN_EXPORT SubsystemDecoratorList {
public:
    using Set = std::set<SubsystemDecorator*, SubsystemDecoratorCmpStruct>;
    using const_iterator = Set::const_iterator;

    SubsystemDecoratorList() = default;
    SubsystemDecoratorList(const SubsystemDecoratorList&) = delete;
    SubsystemDecoratorList& operator=(const SubsystemDecoratorList&) = delete;

    bool empty() const noexcept { return mDecorators.empty(); }
    std::size_t size() const noexcept { return mDecorators.size(); }
    const_iterator begin() const noexcept { return mDecorators.begin(); }
    const_iterator end() const noexcept { return mDecorators.end(); }

    // ---- upkeep ------------------------------------------------------------------------------
    // A block entered or left the subsystem's graph: a control-port or iterator block inserts or
    // removes the decorator of its kind (For Each 6; by type code: 41 enable 0, 140 trigger 1,
    // 2 action 2, 111 reset 3, 49 For 4, 148 While 5); any other block is ignored.
    void UpdateDecoratorListWhenBlockAdded(SubsystemBlock* subsystem, VNBlock* block);
    void UpdateDecoratorListWhenBlockDeleted(SubsystemBlock* subsystem, VNBlock* block);
    // Inserts the shared decorator of the type and runs its DoPostAddOps; nothing when the list holds
    // one of the type already.
    void InsertEntry(SubsystemDecoratorType type, SubsystemBlock* subsystem);
    // Runs DoPreDeleteOps of the decorator of the type, then drops it from the list; nothing when the
    // list holds none.
    void RemoveEntry(SubsystemDecoratorType type, SubsystemBlock* subsystem);
    // The decorator of the type, or end().
    const_iterator FindEntry(SubsystemDecoratorType type) const;
    // The first iterator decorator (For, While or For Each), or end().
    const_iterator FindIterator() const;

    // ---- fan-outs ----------------------------------------------------------------------------
    void PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect, const krrect* iconRect);
    // Until a decorator answers true; with none, the engine context evaluates the children.
    bool EvalSubsystemChildren(SubsystemBlock* subsystem);
    // Each decorator's states-when-enabling answer other than 2 becomes the subsystem's states-reset
    // setting (the last one wins); then every decorator's PostEvalParams.
    void PostEvalParams(SubsystemBlock* subsystem);
    void PostDoPostPropagationTasks(SubsystemBlock* subsystem);
    // Reversed, with one counter that starts at 0; true when any decorator answered true.
    bool PostRegisterZcSignalInfo(SubsystemBlock* subsystem);
    // Reversed.
    void PostComputeZcSignal(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock, vnZcSignalType kind);
    // The decorators in order until one answers true; false when none does.
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const;
    // Reversed: the task passes through every decorator from the last to the first.
    SubsystemTask* DecorateOutputTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag);
    SubsystemTask* DecorateUpdateTask(SubsystemTask* task, SubsystemBlock* subsystem, bool flag);

protected:
    Set mDecorators;
};
