// Time and allocations of UpdateAndFetchInterface on 10000 subsystem blocks whose interfaces are
// all cached and current, with plain (not recording) root-diagram services. Each iteration also
// runs the plain baseline on the same blocks in the same run: the services' checksum call with its
// three records, then one hash-map lookup by the block's full path.
// Counters: ratio (check time over baseline time), baseline_ns (per block), allocs_per_call and
// baseline_allocs_per_call (operator new per block: the full path text is the baseline's).

#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrEngineContext.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlocks = 10000;

// Every subsystem is a component; its checksums are digests of its SID.
class PlainServices : public RootDiagramServices {
public:
    bool isComponentEligibleForInterface(const VNBlock*) override { return true; }
    void computeComponentChecksums(const VNRootBD*, const VNBlock* block, ut_md5ChecksumRec* content,
                                   ut_md5ChecksumRec* interface, ut_md5ChecksumRec* parameter) override
    {
        // The digests depend on the SID alone, so each recomputation gives the same values and the
        // cached interfaces stay current.
        const std::uint32_t sid = block->getSID();
        content->addn(&sid, sizeof sid);
        interface->addn(&sid, sizeof sid);
        parameter->addn(&sid, sizeof sid);
    }
    void getComponentHierarchy(const VNRootBD*, const ComponentCollectSet& collect, const PendingChecksumMap&,
                               ComponentRelationMap& relations) override
    {
        for (const VNBlock* block : collect) {
            // The subscript alone adds the block, with a value-initialized relation; no links
            // between blocks are entered.
            relations[block];
        }
    }
    // From here on the overrides do nothing or answer false, which keeps the services' own work
    // small.
    void collectFunctions(const VNRootBD*, const mdf::core::Model&) override {}
    void interfacesChanged(const VNRootBD*) override {}
    bool isCallableFunctionComponent(const VNBlock*) override { return false; }
    void completeTriggerPort(const VNRootBD*, const mdf::core::Model&, const vn::sysarchModel::design::ControlPort&,
                             const VNBlock*, const vnPort*) override
    {
    }
    void completeFunctionInterface(const VNRootBD*, const mdf::core::Model&,
                                   const vn::sysarchModel::design::ComponentInterface&, const VNBlock*) override
    {
    }
    void completeInterface(const VNRootBD*, const mdf::core::Model&,
                           const vn::sysarchModel::design::ComponentInterface&, const VNBlock*) override
    {
    }
    void installApplicationManager(VNRootBD*, const mdf::core::Model&) override {}
};

// Every block counts as the owner of a graph of the hierarchy, so that the bulk step collects all.
class FlatHierarchy : public vngr::VNGrEngineContext {
public:
    // Keeps a reference, not a copy: the vector may still be empty here, is read at each
    // getArrangeableHierarchy call, and must outlive this object.
    explicit FlatHierarchy(const std::vector<VNBlock*>& blocks) : mBlocks(blocks) {}
    vntopo::ArrangeableHierarchy getArrangeableHierarchy(const VNRootBD* diagram) override
    {
        vntopo::ArrangeableHierarchy h;
        for (const VNBlock* block : mBlocks) {
            h.addGraph(diagram->getRootGraph(), block);
        }
        return h;
    }

private:
    const std::vector<VNBlock*>& mBlocks;
};

// The test bed: one diagram with kBlocks subsystem blocks, a filled interface manager, and a map
// from full path to block for the baseline. The constructor does all the setup, outside the timed
// spans, and throws when the number of interfaces is wrong.
struct CachedDiagram {
    CachedDiagram() : hierarchy(blocks)
    {
        for (int i = 0; i < kBlocks; ++i) {
            const std::string number = std::to_string(i);
            VNBlock& block = b.block(SUBSYSTEM_BLOCK, u"Component_" + std::u16string(number.begin(), number.end()), 0, 0);
            // SIDs run from 1 to 10000, so no two blocks feed the same bytes to their checksums
            // and none has SID 0.
            block.setSID(static_cast<std::uint32_t>(i + 1));
            blocks.push_back(&block);
        }
        VNRootBD& root = b.diagram();
        root.setRootDiagramServices(&services);
        root.setComponentInterfaces(true);
        vn::sysarch::SystemArchitectureAppMgr& app = vn::sysarch::SystemArchitectureAppMgr::of(root);
        auto made = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(&root, app.getRootModel());
        app.setComponentInterfaceMgr(made);
        // A plain pointer, read back from the application manager after the handover; it owns
        // nothing.
        mgr = app.getComponentInterfaceMgr().get();

        // Installed before the manager's first init, so that the whole build below sees the flat
        // hierarchy; the old context is kept for the destructor to restore.
        previous = vngr::setVNGrEngineContext(&hierarchy);
        mgr->init();
        // The build goes in this order: a request for each block, then the hierarchy, then the
        // bulk collection, with an init before and after the round. From then on a request must
        // find its interface, which the benchmark loop relies on.
        for (const VNBlock* block : blocks) {
            mgr->UpdateAndFetchInterface(&root, block);
        }
        mgr->CacheComponentHierarchy(&root);
        mgr->CollectInterfaces(&root);
        mgr->init();
        if (mgr->getInterfaces().size() != static_cast<std::size_t>(kBlocks)) {
            throw std::logic_error("the interfaces were not all built");
        }
        for (const VNBlock* block : blocks) {
            // The key is the same getFullPath(false) text that the baseline looks up, so its
            // lookups find their entry.
            paths.emplace(block->getFullPath(false), block);
        }
    }
    ~CachedDiagram() { vngr::setVNGrEngineContext(previous); }

    vntest::DiagramBuilder b;
    PlainServices services;
    std::vector<VNBlock*> blocks;
    // Declared after blocks, whose reference it takes: members are constructed in declaration
    // order and destroyed in reverse.
    FlatHierarchy hierarchy;
    vngr::VNGrEngineContext* previous = nullptr;
    vn::sysarch::design::ComponentInterfaceMgr* mgr = nullptr;
    std::unordered_map<std::u16string, const VNBlock*> paths;
};

// Times two loops over the same blocks with its own clock, since the time the benchmark library
// reports covers the whole iteration: the fetches, the baseline and the path loop. The sums run
// over all iterations and become counters at the end.
void BM_UpdateAndFetchInterface(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles on an
    // iteration count; the diagram is then built only once.
    static CachedDiagram d;
    const VNRootBD* root = &d.b.diagram();
    double checkSeconds = 0;
    double baseSeconds = 0;
    long checkAllocs = 0;
    long baseAllocs = 0;
    long pathAllocs = 0;
    long calls = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (const VNBlock* block : d.blocks) {
            mdf::core::ElementImpl* found = d.mgr->UpdateAndFetchInterface(root, block);
            if (found == nullptr) {
                // Leaving the loop early is allowed after SkipWithError; the counters then stay
                // unset.
                state.SkipWithError("an interface was not current");
                return;
            }
            // The fetch hands over a reference, and without this release the element's count would
            // grow with each call. The release is part of the timed span.
            found->removeRef();
        }
        const auto t1 = Clock::now();
        const long a1 = proptest::heapAllocations();
        for (const VNBlock* block : d.blocks) {
            ut_md5ChecksumRec content;
            ut_md5ChecksumRec interface;
            ut_md5ChecksumRec parameter;
            d.services.computeComponentChecksums(root, block, &content, &interface, &parameter);
            // DoNotOptimize keeps the compiler from dropping results that nothing reads, and with
            // them the work being timed.
            benchmark::DoNotOptimize(content.getValueAndReset());
            benchmark::DoNotOptimize(interface.getValueAndReset());
            benchmark::DoNotOptimize(parameter.getValueAndReset());
            benchmark::DoNotOptimize(d.paths.find(block->getFullPath(false)));
        }
        const auto t2 = Clock::now();
        const long a2 = proptest::heapAllocations();
        checkSeconds += std::chrono::duration<double>(t1 - t0).count();
        baseSeconds += std::chrono::duration<double>(t2 - t1).count();
        checkAllocs += a1 - a0;
        baseAllocs += a2 - a1;
        // The path texts alone, untimed: the fetch may allocate these and nothing more.
        for (const VNBlock* block : d.blocks) {
            benchmark::DoNotOptimize(block->getFullPath(false));
        }
        // Counted from a2, which was read before the path loop, so these allocations do not enter
        // baseAllocs.
        pathAllocs += proptest::heapAllocations() - a2;
        calls += kBlocks;
    }
    // Both sums cover the same number of blocks, so the quotient needs no division by calls; 2.0
    // means that a fetch takes twice the baseline's time.
    state.counters["ratio"] = checkSeconds / baseSeconds;
    state.counters["baseline_ns"] = baseSeconds * 1e9 / static_cast<double>(calls);
    state.counters["allocs_per_call"] = static_cast<double>(checkAllocs) / static_cast<double>(calls);
    state.counters["baseline_allocs_per_call"] = static_cast<double>(baseAllocs) / static_cast<double>(calls);
    // Zero when the fetches allocate exactly as often as the path texts do: 30000 against 30000
    // over three iterations, if each text takes one allocation.
    state.counters["allocs_beyond_path_text"] =
        static_cast<double>(checkAllocs - pathAllocs) / static_cast<double>(calls);
}

BENCHMARK(BM_UpdateAndFetchInterface)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
