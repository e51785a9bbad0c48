// Time and allocations of the component-interfaces part with 10000 interfaces (each with an input
// and an output port, their descriptors and a shared data type): `save` (the model to JSON text
// into a package writer) beside nlohmann-json's dump of the same text's document, and `load` (the
// part read from a package file, parsed into a new model, the application manager replaced)
// beside nlohmann-json's parse of the same text. Each iteration runs both in the same run.
// Counters: ratio (ours over baseline), baseline_ms, allocs_per_run and baseline_allocs_per_run.

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/diagramgraph/RootDiagramServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>
#include <boost/uuid/nil_generator.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace design = vn::sysarchModel::design;
using Clock = std::chrono::steady_clock;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;
// Sets both how many interfaces the fixture makes and how many the load benchmark expects back.
// With one input and one output port each, 10000 interfaces bring 20000 ports and 20000
// descriptors, which all refer to one data type.
constexpr int kInterfaces = 10000;

// Only installApplicationManager does any work. The other services answer false or do nothing, so
// they add next to nothing to the measured times.
class InstallingServices final : public RootDiagramServices {
public:
    bool isComponentEligibleForInterface(const VNBlock*) override { return false; }
    void computeComponentChecksums(const VNRootBD*, const VNBlock*, ut_md5ChecksumRec*, ut_md5ChecksumRec*,
                                   ut_md5ChecksumRec*) override
    {
    }
    void getComponentHierarchy(const VNRootBD*, const ComponentCollectSet&, const PendingChecksumMap&,
                               ComponentRelationMap&) override
    {
    }
    void collectFunctions(const VNRootBD*, const mdf::core::Model&) override {}
    void interfacesChanged(const VNRootBD*) override {}
    bool isCallableFunctionComponent(const VNBlock*) override { return false; }
    void completeTriggerPort(const VNRootBD*, const mdf::core::Model&, const design::ControlPort&, const VNBlock*,
                             const vnPort*) override
    {
    }
    void completeFunctionInterface(const VNRootBD*, const mdf::core::Model&, const design::ComponentInterface&,
                                   const VNBlock*) override
    {
    }
    void completeInterface(const VNRootBD*, const mdf::core::Model&, const design::ComponentInterface&,
                           const VNBlock*) override
    {
    }
    // Builds a new application manager around the given model on each call. The load benchmark
    // installs no manager itself; it only gives its root these services.
    void installApplicationManager(VNRootBD* root, const mdf::core::Model& model) override
    {
        auto app = std::make_unique<SystemArchitectureAppMgr>(root->getName(), model);
        auto mgr = std::make_unique<ComponentInterfaceMgr>(root, model);
        app->setComponentInterfaceMgr(mgr);
        // The interface manager is attached before this step because app is given away here and is
        // not to be used afterwards.
        SystemArchitectureAppMgr::install(*root, std::move(app));
    }
};

// P is the input or the output port type. Index 0 suits both, since an interface here has a single
// port in each direction and the two kinds are kept in separate lists.
template <class P>
P port(const mdf::core::Model& model, const design::Descriptor& descriptor, const char16_t* name)
{
    const P p = P::create(model, boost::uuids::nil_uuid());
    p->setName(name);
    p->setIndex(0);
    p->setDescriptor(descriptor);
    return p;
}

// A root diagram whose cache holds the interfaces, and the part's text as a package file.
struct CachedInterfaces {
    // Fills the model first and saves it once. The package file, the text and the parsed document
    // all stem from that one save, so both baselines work on the same content as the code they are
    // compared with.
    CachedInterfaces()
    {
        root.setRootDiagramServices(&services);
        root.setComponentInterfaces(true);
        SystemArchitectureAppMgr& app = SystemArchitectureAppMgr::of(root);
        const mdf::core::Model model = app.getRootModel();
        auto mgr = std::make_unique<ComponentInterfaceMgr>(&root, model);
        app.setComponentInterfaceMgr(mgr);
        const auto catalog = app.getArchitecture().getDataModel()->getOwnedCatalog();
        const design::DataType type = design::DataType::create(model, boost::uuids::nil_uuid());
        type->setName(u"double");
        // The type goes into the catalog once, ahead of the loop, and every descriptor below then
        // refers to it.
        catalog->getOwnedDataTypeCatalog()->getOwnedDataTypes().insert(type);
        auto descriptors = catalog->getOwnedDescriptorCatalog()->getOwnedDescriptors();
        auto interfaces = catalog->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces();
        for (int i = 0; i < kInterfaces; ++i) {
            const design::ComponentInterface ci = design::ComponentInterface::create(model, boost::uuids::nil_uuid());
            ci->setName(u"model/Subsystem" + fl::i18n::to_ustring(std::to_string(i)));
            ci->setSID(static_cast<std::uint32_t>(i));
            const auto w = static_cast<std::uint32_t>(i);
            // The three checksums share their first word and differ in the rest. For i = 5 they
            // are {5, 6, 7, 8}, {5, 9, 10, 11} and {5, 12, 13, 14}. As the first word is i, no two
            // interfaces have equal checksums of the same kind.
            ci->setContentCS({w, w + 1, w + 2, w + 3});
            ci->setInterfaceCS({w, w + 4, w + 5, w + 6});
            ci->setParameterCS({w, w + 7, w + 8, w + 9});
            // Pass 0 makes the input port and pass 1 the output port, each with a descriptor of
            // its own.
            for (int k = 0; k < 2; ++k) {
                const design::Descriptor d = design::Descriptor::create(model, boost::uuids::nil_uuid());
                descriptors.insert(d);
                d->setDataType(type);
                d->setDims(u"[1]");
                d->setUnit(u"m/s");
                if (k == 0) {
                    ci->getOwnedInputPorts().append(port<design::InputPort>(model, d, u"In1"));
                } else {
                    ci->getOwnedOutputPorts().append(port<design::OutputPort>(model, d, u"Out1"));
                }
            }
            interfaces.insert(ci);
        }
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array. Each process gets a new folder, and runs side by side do not share a package
        // file.
        char pattern[] = "/tmp/bench-interfaces-part-XXXXXX";
        folder = ::mkdtemp(pattern);
        file = vnsvString(fl::i18n::to_ustring((folder / "model.vnx").string()));
        vnsPackageWriter writer(file);
        ComponentInterfaceMgr::save(&root, writer);
        // Copies the text out of the writer, since the member has to outlive it. This must follow
        // the save, which is what puts the part into the writer.
        text = *writer.findPart(ComponentInterfaceMgr::getVNXPartDefinition().getPartName());
        writer.commit();
        // Parsed here once, so that the save baseline times the dump alone.
        document = nlohmann::json::parse(text);
    }
    ~CachedInterfaces()
    {
        std::error_code ec;
        // The overload with an error code reports a failed removal instead of throwing, as an
        // exception leaving a destructor would end the process.
        std::filesystem::remove_all(folder, ec);
    }

    // Declared before root, which is given a pointer to it: members are destroyed in reverse
    // order, so the services outlive the root.
    InstallingServices services;
    VNRootBD root{u"model"};
    std::filesystem::path folder;
    vnsvString file;
    std::string text;
    nlohmann::json document;
};

// Built on the first call, ahead of the timed loop of whichever benchmark runs first, and shared
// by both. It lives until the process exits, when its folder is removed.
CachedInterfaces& cached()
{
    static CachedInterfaces c;
    return c;
}

// The ratio is taken from the totals, the other counters per run. For example, 0.3 s against 0.2 s
// over 10 runs gives a ratio of 1.5 and a baseline_ms of 20.
void report(benchmark::State& state, double ours, double baseline, long oursAllocs, long baselineAllocs, long runs)
{
    state.counters["ratio"] = ours / baseline;
    state.counters["baseline_ms"] = baseline * 1e3 / static_cast<double>(runs);
    state.counters["allocs_per_run"] = static_cast<double>(oursAllocs) / static_cast<double>(runs);
    state.counters["baseline_allocs_per_run"] = static_cast<double>(baselineAllocs) / static_cast<double>(runs);
}

void BM_SaveInterfacesPart(benchmark::State& state)
{
    CachedInterfaces& c = cached();
    double ours = 0;
    double baseline = 0;
    long oursAllocs = 0;
    long baselineAllocs = 0;
    long runs = 0;
    for (auto _ : state) {
        // A new writer for each iteration, made before the first counter and clock reads, so its
        // construction is in neither side's figures. This loop never calls commit, so the
        // fixture's package is not deliberately rewritten for the load benchmark.
        vnsPackageWriter writer(c.file);
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        ComponentInterfaceMgr::save(&c.root, writer);
        const auto t1 = Clock::now();
        const long a1 = proptest::heapAllocations();
        // The dumped string is a temporary that dies at the end of this statement, so freeing it
        // counts in the baseline's time.
        benchmark::DoNotOptimize(c.document.dump(2));
        const auto t2 = Clock::now();
        const long a2 = proptest::heapAllocations();
        ours += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
        oursAllocs += a1 - a0;
        baselineAllocs += a2 - a1;
        ++runs;
    }
    report(state, ours, baseline, oursAllocs, baselineAllocs, runs);
}

void BM_LoadInterfacesPart(benchmark::State& state)
{
    CachedInterfaces& c = cached();
    // Opened once outside the loop: the measured load includes reading the part but not opening
    // the package.
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(c.file, true);
    reader->open();
    // Load into a root of its own, so that the saving root keeps its cache.
    VNRootBD root(u"model");
    root.setRootDiagramServices(&c.services);
    double ours = 0;
    double baseline = 0;
    long oursAllocs = 0;
    long baselineAllocs = 0;
    long runs = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        // The same root is loaded again each time, so from the second iteration on it still
        // carries what the previous load left.
        ComponentInterfaceMgr::load(&root, *reader);
        const auto t1 = Clock::now();
        const long a1 = proptest::heapAllocations();
        {
            // Parsed and let go, as the part's own document is.
            nlohmann::json parsed = nlohmann::json::parse(c.text);
            benchmark::DoNotOptimize(parsed);
        }
        const auto t2 = Clock::now();
        const long a2 = proptest::heapAllocations();
        ours += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
        oursAllocs += a1 - a0;
        baselineAllocs += a2 - a1;
        ++runs;
        // The check comes after the last clock and counter reads, so it does not affect the
        // counters. The manager is looked up anew each time because a load replaces it. On a
        // mismatch the function returns before report, and no counters are given for a failed
        // load.
        if (SystemArchitectureAppMgr::find(root)->getComponentInterfaceMgr()->getInterfaces().size() != kInterfaces) {
            state.SkipWithError("the interfaces did not load");
            return;
        }
    }
    report(state, ours, baseline, oursAllocs, baselineAllocs, runs);
}

// The unit applies to the framework's own time column, which covers both sides of an iteration;
// the comparison between them is in the counters.
BENCHMARK(BM_SaveInterfacesPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInterfacesPart)->Unit(benchmark::kMillisecond);

} // namespace
