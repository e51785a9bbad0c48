#pragma once
// Makes a port's list one record over the whole port: the head record takes the port's width and the
// value; the records behind it would describe elements the head now covers, so they go back to the
// run's pool. Nothing for a port without a list.

#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace vn_propagation {

inline void coverWholePort(vnTypeInfo* list, int width, int value, PropMgr& run) noexcept
{
    if (list == nullptr) {
        return;
    }
    run.getTypesProp()->Recover(list->next);
    list->next = nullptr;
    list->count = width;
    list->value = value;
}

} // namespace vn_propagation
