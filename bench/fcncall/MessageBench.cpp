// One simulation step of a message send port with two active observers: the send through the
// port's gateway into a queue block's queue and the sensor run (payload copied into both observers'
// outputs, both observing functions called through the messages service), beside a plain loop that
// calls the queue library's send, copies the payload with memcpy and calls the observing functions
// directly, measured in the same run. Both loops take the message out of the queue again.
// Counters: ratio (time over the plain loop's), allocs_per_run (heap allocations per step).

#include "langblocks/message/Gateways.hpp"
#include "langblocks/message/SendIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/MessageTestBlocks.hpp"
#include "tests/langblocks/support/TestQueueBlock.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPayloadDoubles = 4;

// The observing functions cost nothing here, so the figures are the interfaces' own.
class QuietMessages final : public vntest::RecordingMessagesContext {
public:
    void callObservingFunction(void* handle, const std::string& name, int taskId) override
    {
        calls += 1 + taskId + static_cast<long>(name.size()) + (handle != nullptr ? 1 : 0);
    }
    long calls = 0;
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_MessageSendAndSensor(benchmark::State& state)
{
    vntest::DiagramBuilder b;
    QuietMessages msgs;
    b.blockContext().services["MessagesContext"] = &msgs;
    _vnMsgManager manager;
    vnmsg::MsgExec exec;
    exec.manager = &manager;

    auto& sender = b.adopt(std::make_unique<lbtest::MessageSenderBlock>(kPayloadDoubles), u"Send");
    sender.setGrNumOutputPorts(1);
    auto& queue = b.adopt(std::make_unique<lbtest::TestQueueBlock>(), u"Queue");
    lbtest::MessageObserverBlock* observers[2] = {
        &b.adopt(std::make_unique<lbtest::MessageObserverBlock>(), u"Watch1"),
        &b.adopt(std::make_unique<lbtest::MessageObserverBlock>(), u"Watch2"),
    };
    for (lbtest::MessageObserverBlock* o : observers) {
        o->setGrNumOutputPorts(1);
        o->contextBlock = o;
        o->functionName = "onMessage";
        b.setWidth(*o, false, 0, kPayloadDoubles);
    }
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    queue.queueId = manager.createQueue(4);

    sender.initialize(1);
    auto gateway = std::make_unique<vnmsg::SendGateway>();
    gateway->senderBlock = &sender;
    gateway->queueBlock = &queue;
    // Wired as the engine wires a send port after propagation: the queue knows its gateway, so the
    // gateway may keep the queue's interface until the queue goes.
    queue.bindSendGateway(gateway.get());
    queue.senderBlock = &sender;
    const vnmsg::SendGateway& gw = *gateway;
    sender.bindOutputPortGateway(0, std::move(gateway));
    vnmsg::SensorIntrf sensor(&sender);
    sensor.observers = {observers[0], observers[1]};

    _vnMessage msg;
    msg.payload.assign(kPayloadDoubles * sizeof(double), 1);
    const void* payload = msg.payload.data();
    const std::size_t bytes = msg.payload.size();
    void* buffers[2] = {sim.outputBuffer(*observers[0], 0), sim.outputBuffer(*observers[1], 0)};
    void* handles[2] = {b.executionBlockOf(*observers[0]), b.executionBlockOf(*observers[1])};
    const std::string name = "onMessage";
    const int id = queue.queueId;
    MessagesContext* direct = &msgs;
    // The first step prepares the sensor.
    gw.SendMsg(&exec, &msg, true);
    sensor.runSensor(payload);
    manager.pop(id);

    constexpr int kInner = 512;
    double ours = 0.0;
    double baseline = 0.0;
    long allocations = 0;
    long runs = 0;
    for (auto _ : state) {
        const long before = proptest::heapAllocations();
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kInner; ++i) {
            gw.SendMsg(&exec, &msg, true);
            sensor.runSensor(payload);
            benchmark::DoNotOptimize(manager.pop(id));
        }
        const Clock::time_point t1 = Clock::now();
        allocations += proptest::heapAllocations() - before;
        for (int i = 0; i < kInner; ++i) {
            exec.SendMsg(&msg, id, true);
            for (int k = 0; k < 2; ++k) {
                std::memcpy(buffers[k], payload, bytes);
                direct->callObservingFunction(handles[k], name, 0);
            }
            benchmark::DoNotOptimize(manager.pop(id));
            benchmark::ClobberMemory();
        }
        const Clock::time_point t2 = Clock::now();
        ours += seconds(t0, t1);
        baseline += seconds(t1, t2);
        runs += kInner;
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ratio"] = baseline > 0.0 ? ours / baseline : 0.0;
    state.counters["allocs_per_run"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
    state.counters["ns_per_step"] = runs > 0 ? 1e9 * ours / static_cast<double>(runs) : 0.0;
    state.counters["ns_per_plain_step"] = runs > 0 ? 1e9 * baseline / static_cast<double>(runs) : 0.0;
    benchmark::DoNotOptimize(msgs.calls);
}

} // namespace

BENCHMARK(BM_MessageSendAndSensor)->UseManualTime();
