// Time and allocations of the data-model helper's two shifts on interfaces of 10 to 10,000 ports:
//   ports   renumberSiblingPorts: ports 2..N moved up by one, then back (2(N - 1) moved per round)
//   blocks  renumberSiblingPortBlocks: port blocks 2..N of one port moved up by one, then back
// beside a baseline that re-keys the same range in a plain std::map<int, record*> (erase, then
// insert under the shifted key; for the port blocks, which the helper files in a sorted array and
// moves without making any anew, the same range of a sorted vector of (number, record) instead,
// re-keyed where it stands when it passes no other entry), measured in the same iterations.
//
//   edits   one round of front-end edits of a graph's inports: remove the block of port 2 (ports
//           3..N move down), add it again (it becomes port N), renumber it from N back to 2 (ports
//           2..N-1 move up), beside the same round in the std::map (erase key 2, re-key 3..N down,
//           insert N; erase N, re-key 2..N-1 up, insert 2): 2(N - 1) elements moved per round, and
//           the map is as it was after each round
//
// Per benchmark: time per moved element, the ratio to the baseline and the heap allocations of one
// round. A summary with one ratio line per shape and size follows the table; a per-element time that
// stays flat from 1,000 to 10,000 shows the shift linear in the range.

#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>
#include <boost/uuid/nil_generator.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using Helper = vn::interfaceModel::PortInterfaceDataModelHelper<vn::interfaceModel::PortTraits<INTERFACE_ELEMENT_INPORT>>;
using Clock = std::chrono::steady_clock;
using proptest::heapAllocations;

struct Record {
    int number;
    std::u16string name;
};

struct Measured {
    double perElement = 0;
    double baselinePerElement = 0;
    long allocations = 0;
    long baselineAllocations = 0;
};
std::map<std::string, Measured>& results()
{
    static std::map<std::string, Measured> all;
    return all;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The baseline: the same range re-keyed up by one and back in a std::map.
void rekeyMap(std::map<int, Record*>& map, int first, int last, int shift)
{
    std::vector<Record*> moving;
    for (auto it = map.lower_bound(first); it != map.end() && it->first <= last;) {
        moving.push_back(it->second);
        it = map.erase(it);
    }
    for (Record* r : moving) {
        r->number += shift;
        map.emplace(r->number, r);
    }
}

// The port-block baseline. The helper files port blocks in a sorted array of (index, element) that
// it shifts without making or freeing any element; the plain form of that is the same range of a
// sorted vector of (number, record) re-keyed where it stands when the shifted range passes no other
// entry (as the store checks), else taken out into a kept list, re-keyed and put back where its
// first new key sorts. Neither side allocates once the lists have grown.
using FlatIndex = std::vector<std::pair<int, Record*>>;

void rekeyFlat(FlatIndex& index, int first, int last, int shift)
{
    static FlatIndex moving;
    const auto byKey = [](const std::pair<int, Record*>& e, int key) { return e.first < key; };
    const auto lo = std::lower_bound(index.begin(), index.end(), first, byKey);
    const auto hi = std::lower_bound(lo, index.end(), last + 1, byKey);
    if (lo == hi) {
        return;
    }
    if ((lo == index.begin() || std::prev(lo)->first <= lo->first + shift) &&
        (hi == index.end() || std::prev(hi)->first + shift < hi->first)) {
        for (auto it = lo; it != hi; ++it) {
            it->first += shift;
            it->second->number += shift;
        }
        return;
    }
    moving.assign(lo, hi);
    index.erase(lo, hi);
    if (moving.empty()) {
        return;
    }
    for (auto& [key, record] : moving) {
        key += shift;
        record->number += shift;
    }
    const auto at = std::lower_bound(index.begin(), index.end(), moving.front().first, byKey);
    index.insert(at, moving.begin(), moving.end());
}

// One round of the front-end edits, in the map.
void editRound(std::map<int, Record*>& map, int n)
{
    Record* second = map.at(2);
    map.erase(2);
    rekeyMap(map, 3, n, -1);
    second->number = n;
    map.emplace(n, second);
    map.erase(n);
    rekeyMap(map, 2, n - 1, +1);
    second->number = 2;
    map.emplace(2, second);
}

template <class Shift, class Baseline>
void run(benchmark::State& state, const std::string& label, Shift&& shift, Baseline&& baselineRound, int n)
{
    const double moved = 2.0 * (n - 1);
    double ours = 0;
    double base = 0;
    long allocations = 0;
    long baselineAllocations = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const long a0 = heapAllocations();
        baselineRound();
        const long a1 = heapAllocations();
        const Clock::time_point t1 = Clock::now();
        shift();
        const long a2 = heapAllocations();
        const Clock::time_point t2 = Clock::now();
        base += seconds(t1 - t0);
        ours += seconds(t2 - t1);
        baselineAllocations = a1 - a0;
        allocations = a2 - a1;
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double iterations = static_cast<double>(state.iterations());
    Measured& m = results()[label + "/" + std::to_string(n)];
    m.perElement = ours / iterations / moved * 1e9;
    m.baselinePerElement = base / iterations / moved * 1e9;
    m.allocations = allocations;
    m.baselineAllocations = baselineAllocations;
    state.counters["ns_per_moved"] = m.perElement;
    state.counters["baseline_ns_per_moved"] = m.baselinePerElement;
    state.counters["ratio_to_baseline"] = base > 0 ? ours / base : 0;
    state.counters["allocs_per_round"] = static_cast<double>(allocations);
    state.counters["baseline_allocs_per_round"] = static_cast<double>(baselineAllocations);
}

std::vector<Record> records(int n)
{
    std::vector<Record> r;
    for (int i = 1; i <= n; ++i) {
        r.push_back({i, u"In" + std::u16string(1, u'x')});
    }
    return r;
}

void BM_RenumberSiblingPorts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    const im::Component component = im::Component::create(model, boost::uuids::nil_uuid());
    const Helper helper;
    for (int i = 1; i <= n; ++i) {
        auto port = im::PrimitiveInportDefinition::create(model, boost::uuids::nil_uuid());
        port->setName(u"In" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
        helper.renumberAndInsertPort(component, port, i);
    }
    std::vector<Record> data = records(n);
    std::map<int, Record*> baseline;
    for (Record& r : data) {
        baseline.emplace(r.number, &r);
    }
    run(
        state, "ports",
        [&] {
            helper.renumberSiblingPorts(component, 2, n, 1);
            helper.renumberSiblingPorts(component, 3, n + 1, -1);
        },
        [&] {
            rekeyMap(baseline, 2, n, 1);
            rekeyMap(baseline, 3, n + 1, -1);
        },
        n);
}

void BM_RenumberSiblingPortBlocks(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    const im::Component component = im::Component::create(model, boost::uuids::nil_uuid());
    const Helper helper;
    auto port = im::PrimitiveInportDefinition::create(model, boost::uuids::nil_uuid());
    helper.renumberAndInsertPort(component, port, 1);
    for (int i = 1; i <= n; ++i) {
        helper.createPortBlock(port, nullptr, u"a.b", i);
    }
    std::vector<Record> data = records(n);
    FlatIndex baseline;
    baseline.reserve(data.size());
    for (Record& r : data) {
        baseline.emplace_back(r.number, &r);
    }
    run(
        state, "blocks",
        [&] {
            helper.renumberSiblingPortBlocks(port, 2, n, 1);
            helper.renumberSiblingPortBlocks(port, 3, n + 1, -1);
        },
        [&] {
            rekeyFlat(baseline, 2, n, 1);
            rekeyFlat(baseline, 3, n + 1, -1);
        },
        n);
}

// An Inport-like block with nothing but what the interface edits read.
class BenchInport final : public NumberedPortBlock {
public:
    BenchInport() : NumberedPortBlock(INPORT_BLOCK, nullptr) {}
    VNBlock* Clone() const override { return nullptr; }
    const NumberedPortBlockPrmDescs* getPrmDescs() const override { return nullptr; }
};

void BM_FrontEndEdits(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    vnGraph graph(nullptr);
    std::vector<std::unique_ptr<BenchInport>> blocks;
    for (int i = 1; i <= n; ++i) {
        blocks.push_back(std::make_unique<BenchInport>());
        blocks.back()->setGrName(u"In" + fl::i18n::to_ustring(std::to_string(i)));
        graph.addBlock_internal(blocks.back().get()); // in the graph, as its edits find it
        vn::interfaceModel::PortInterfaceModifier::addPart(&graph, blocks.back().get(), false);
    }
    BenchInport* second = blocks[1].get();
    std::vector<Record> data = records(n);
    std::map<int, Record*> baseline;
    for (Record& r : data) {
        baseline.emplace(r.number, &r);
    }
    run(
        state, "edits",
        [&] {
            using vn::interfaceModel::PortInterfaceModifier;
            PortInterfaceModifier::removePart(second, false);
            PortInterfaceModifier::addPart(&graph, second, false);
            PortInterfaceModifier::renumberPort(&graph, INTERFACE_ELEMENT_INPORT, n, 2, false);
        },
        [&] { editRound(baseline, n); }, n);
    if (second->getPortNumber() != 2 || baseline.size() != static_cast<std::size_t>(n)) {
        state.SkipWithError("the round did not bring the block back to port 2");
    }
    for (const auto& block : blocks) {
        graph.removeBlock_internal(block.get());
    }
}

} // namespace

BENCHMARK(BM_FrontEndEdits)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();
BENCHMARK(BM_RenumberSiblingPorts)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();
BENCHMARK(BM_RenumberSiblingPortBlocks)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nShift through the data-model helper against the same range re-keyed in a std::map (blocks: a "
                "sorted vector):\n");
    for (const auto& [label, m] : results()) {
        std::printf("  %-12s %8.1f ns/moved  baseline %7.1f ns/moved  ratio %5.2f  allocs/round %ld (baseline %ld)\n",
                    label.c_str(), m.perElement, m.baselinePerElement,
                    m.baselinePerElement > 0 ? m.perElement / m.baselinePerElement : 0.0, m.allocations,
                    m.baselineAllocations);
    }
    benchmark::Shutdown();
    return 0;
}
