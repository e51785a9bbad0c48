#pragma once
// The decorators attached to one subsystem block: at most one per decorator type, kept in type
// order. The decorators are shared instances; the list owns only its nodes and is never copied (a
// copied subsystem starts with an empty list).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

#include <set>

class SubsystemBlock;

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

    // The decorators in order until one answers true; false when none does.
    bool IsCondExecSubsystem(const SubsystemBlock* subsystem) const;

protected:
    Set mDecorators;
};
