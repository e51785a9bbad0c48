#pragma once
// The output task of a For subsystem: it owns the subsystem's own output task and hands the run of
// the counted loop, with that inner task, to the engine.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"

class VN_EXPORT ForIterOutputTask final : public SubsystemTask {
public:
    // Takes the inner task over; destroying the loop task destroys it.
    explicit ForIterOutputTask(SubsystemTask* inner) noexcept : SubsystemTask(inner) {}
    ~ForIterOutputTask() override;
    // The engine context's counted-loop output service runs the iterations.
    void doWork(SubsystemBlock* subsystem, vnSimBlock_tag* simBlock) override;

    SubsystemTask* getInnerTask() const noexcept { return getWrappedTask(); }
};
