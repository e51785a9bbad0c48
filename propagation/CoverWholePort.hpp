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
    if (list->next != nullptr) {
        run.getTypesProp()->Recover(list->next);
        list->next = nullptr;
    }
    list->count = width;
    list->value = value;
}

// A port's list after its compiled value was set: reduced (by class in the data type mode), in the
// unit mode made one value without a specifying source when it stays longer, then one record over the whole
// port.
inline void refreshList(vnTypeInfo* list, int value, int width, PropMgr::TypesProp::vnPropSignal mode, PropMgr& run)
{
    if (list == nullptr) {
        return;
    }
    if (list->next == nullptr) {
        // One record: nothing to reduce or give back.
        list->count = width;
        list->value = value;
        return;
    }
    vnTypeInfo::Reduce(list, run, mode == PropMgr::TypesProp::DATA_TYPE);
    if (mode == PropMgr::TypesProp::UNIT && list->next != nullptr) {
        for (vnTypeInfo* r = list; r != nullptr; r = r->next) {
            r->value = value;
            r->specSrc = nullptr;
        }
        vnTypeInfo::Reduce(list, run, false);
    }
    coverWholePort(list, width, value, run);
}

} // namespace vn_propagation
