#pragma once
// The engine's hierarchy transaction: while one is open with its condition true, the engine gathers
// the changes made anywhere in the model hierarchy (graphs replaced, blocks swapped) and hands them to
// its listeners as one change when the outermost closes. With the condition false the scope does
// nothing. A scope.
//
// The stand-in counts the open transactions whose condition was true.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT ConditionalHierarchyTransactionWrapper {
public:
    explicit ConditionalHierarchyTransactionWrapper(bool condition) noexcept;
    ~ConditionalHierarchyTransactionWrapper();
    ConditionalHierarchyTransactionWrapper(const ConditionalHierarchyTransactionWrapper&) = delete;
    ConditionalHierarchyTransactionWrapper& operator=(const ConditionalHierarchyTransactionWrapper&) = delete;

    // How many transactions with a true condition are open now.
    static int openCount() noexcept;

private:
    bool mOpen;
};
