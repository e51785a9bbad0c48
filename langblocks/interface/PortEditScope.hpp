#pragma once
// The undo side of one data-model port edit. While a scope is current on its thread, the binding
// points of the port interface code tell it which blocks they bind anew (noteBinding); when the
// edit fails, rollBack puts the interface component back as the scope found it (the model
// transaction's record, walked backwards), binds every block to the port block it had, and brings
// the blocks' cached numbers and their places in the graph's block list back in step.
//
// An edit that has reached the parent subsystem (its ports moved or brought up to the graph's
// count) stands from then on (keepCurrent): the graph and its parent agree, so a later failure of
// the follow-up, a redraw or a notice passes on with the edit kept.
//
// Scopes nest on one thread (an edit that leads to edits of other graphs); a nested scope that
// ends without a roll-back hands its bindings to the enclosing one when both edit the same model,
// since the enclosing transaction's record then holds the nested changes too.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

#include <cstddef>
#include <vector>

class VNBlock;

namespace mdf::core {
class ModelImpl;
class Transaction;
} // namespace mdf::core

namespace vn::interfaceModel {

class VN_EXPORT PortEditScope {
public:
    // Becomes the thread's current scope; the edit's changes from now on are the ones to undo.
    PortEditScope(const mdf::core::ModelImpl* model, mdf::core::Transaction* transaction) noexcept;
    ~PortEditScope();
    PortEditScope(const PortEditScope&) = delete;
    PortEditScope& operator=(const PortEditScope&) = delete;

    // Before the block is bound to another port block: the current scope remembers the port block
    // it is bound to now and its cached port number. Without a current scope nothing happens.
    static void noteBinding(VNBlock* block);
    // The current edit has reached the parent subsystem: it stands from here on.
    static void keepCurrent() noexcept;

    bool isKept() const noexcept { return mKept; }
    // Undoes the edit (nothing once it is kept or rolled back); never throws.
    void rollBack() noexcept;

private:
    struct Binding {
        VNBlock* block;
        mdfcore::interfaceModel::PortBlock portBlock;
        int number;
    };
    static std::vector<Binding>& spareBindings() noexcept;

    const mdf::core::ModelImpl* mModel;
    mdf::core::Transaction* mTransaction;
    std::size_t mMark;
    bool mKept = false;
    bool mRolledBack = false;
    std::vector<Binding> mBindings; // in the order they were noted
    PortEditScope* mOuter;
};

} // namespace vn::interfaceModel
