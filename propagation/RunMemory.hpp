#pragma once
// What a propagation run leaves for the next run on its thread: its queue with the queue's chunks,
// its run state with the record pool's chunks and the head-record array, and the run object's dense
// arrays, each with the room it grew to. Execute lends them to its run object for the run's life
// and takes them back when the run ends, however it ends; a first run finds nothing and starts with
// new ones. So a run on a diagram no larger than an earlier one allocates only what every run makes
// anew (the handlers, the spec-source and Selector managers), whatever the diagram's size.

#include "propagation/PropMgr.hpp"

#include <memory>

namespace vn_propagation {

class RunMemory {
public:
    // Lends this thread's memory to the run (installs its queue and run state) and takes it back.
    class Loan {
    public:
        explicit Loan(PropMgr& run);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

    private:
        PropMgr& mRun;
    };

private:
    static RunMemory& local() noexcept;
    void lendTo(PropMgr& run);
    void takeBack(PropMgr& run) noexcept;

    std::unique_ptr<PropMgr::BlocksQ> mQueue;
    std::unique_ptr<PropMgr::TypesProp> mTypesProp;
    PropMgr::Arrays mArrays;
};

} // namespace vn_propagation
