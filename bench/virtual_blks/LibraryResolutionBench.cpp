// Library block resolution under load.
//
// BM_LinksIntoOneLibrary/N: N links of an open model into one library that is only a file on the
//   search path, resolved as one batch with the resolved-block cache on: engine loads per batch
//   (expected 1), time per link, and the ratio of the batch to N plain hash-map look-ups.
// BM_ChainInOneContainer/k: a k-hop forwarding chain inside one container file: table extractions
//   per resolution (expected 1) and time per resolution.
// BM_TraceOff: a forwarded resolution with the loader-statistics channel off: trace records formatted
//   per resolution (expected 0).
// BM_CachedResolution: a cached look-up of a reference string beside a plain std::unordered_map
//   look-up of the same string, measured in the same iterations (ratio expected below 3), and the
//   heap allocations per look-up.

#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelfileio/vnsLoaderStatistics.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::u16string u(const std::string& s)
{
    return fl::i18n::to_ustring(s);
}

// prefix + the number (built by appending: the optimiser misjudges literal + string).
std::u16string numbered(const char* prefix, int i)
{
    std::string s(prefix);
    s.append(std::to_string(i));
    return u(s);
}

// A temporary folder that is the search path while it lives.
struct Folder {
    // mkdtemp overwrites the XXXXXX of its argument in place, so the pattern is a writable string
    // and not a literal. The search path is set last, once path names the directory just created.
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnbench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        vnsFileNameUtils::setSearchPath({path});
    }
    // The search path is emptied before the directory goes, so it does not name a deleted folder
    // in between. It is emptied, not put back to an earlier value, so keep one Folder alive at a
    // time: the end of one would clear the path set by another.
    ~Folder()
    {
        vnsFileNameUtils::setSearchPath({});
        std::filesystem::remove_all(path);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out by the time the call returns.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    // A library package with a block-diagram part and the forwarding-table part holding the text.
    void writePackage(const std::string& name, const std::string& table) const
    {
        vnsPackageWriter writer{vnsvString((path / name).u16string())};
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getBlockDiagramPartDefinition(),
                                                 "<ModelInformation/>");
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getForwardingTablePartDefinition(),
                                                 table);
        // Both parts are added to the writer before the single commit.
        writer.commit();
    }
    std::filesystem::path path;
};

// The load itself is answered by a lambda that builds the library in memory, so the batch time
// includes creating its blocks. The file in the folder gives the name something to be found by;
// its content is not read by that answer.
void BM_LinksIntoOneLibrary(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Folder folder;
    folder.write("benchlib.mdl", "{}");
    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder model(u"benchmodel");
    std::vector<VNBlock*> links;
    std::vector<vnsvString> refs;
    auto& referenced = vnBlockDiagramLoadSave::get(&model.diagram())->referencedLibraryBlockPaths;
    for (int i = 0; i < n; ++i) {
        const std::u16string ref = numbered("benchlib/B", i);
        VNBlock& link = model.block(GROUND_BLOCK, numbered("L", i), 0, 1);
        link.setGrReferenceBlock(ref);
        getBlockLinkInfo(&link, true)->linked = true;
        // links and refs run in parallel: entry 7 holds block L7 and the reference benchlib/B7.
        // The timed loops rely on this when they index both with the same i.
        links.push_back(&link);
        refs.emplace_back(ref);
        referenced.add(VNBlockPath(ref));
    }
    // Owned outside the lambda because the root handed back through the output argument must stay
    // valid after the answer returns, while the batch resolves blocks in it.
    std::unique_ptr<vntest::DiagramBuilder> library;
    ctx.engine.rec.answerWith("loadLibraryByFileName", [&](const vntest::RecordedCall& c) {
        // Argument 2 is the list of block paths to load and is dereferenced unchecked, so it must
        // not be null; argument 4 receives the root diagram. The last name of each path becomes a
        // top-level block, so benchlib/B7 yields B7.
        const VNBlockPathList* list = c.arg<const VNBlockPathList*>(2);
        library = std::make_unique<vntest::DiagramBuilder>(u"benchlib");
        library->diagram().setLibrary(true);
        for (std::size_t i = 0; i < list->size(); ++i) {
            library->block(GROUND_BLOCK, list->at(i).getBlockNames().back(), 0, 1);
        }
        *c.arg<VNRootBD**>(4) = &library->diagram();
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    // The baseline holds the same keys as the batch but maps them to the link blocks. The values
    // do not matter, since just the find is timed, and filling the map stays outside the loop.
    std::unordered_map<std::u16string, VNBlock*> plain;
    for (int i = 0; i < n; ++i) {
        plain.emplace(refs[static_cast<std::size_t>(i)].ustring(), links[static_cast<std::size_t>(i)]);
    }

    double batchSeconds = 0;
    double plainSeconds = 0;
    double loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        library.reset(); // the library is closed again: the batch must load it
        // Forgetting the calls of the previous iteration lets the count read at the end of this
        // one be added to loads without counting earlier loads again.
        ctx.engine.rec.clearCalls();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        {
            // The cache is not passed to resolveBlock; it works by being alive. The inner scope
            // ends it before t1 is read, so both its set-up and its destruction are part of the
            // batch time, and the next iteration starts with a new one.
            ResolvedLibraryBlockCache batch;
            for (int i = 0; i < n; ++i) {
                benchmark::DoNotOptimize(LibraryBlockResolver::resolveBlock(refs[static_cast<std::size_t>(i)], links[static_cast<std::size_t>(i)]));
            }
        }
        const auto t1 = Clock::now();
        // This loop also runs inside the framework's own timing, so the time it prints covers
        // batch and baseline together. The counters, taken from t0, t1 and t2, keep the two apart.
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(plain.find(refs[static_cast<std::size_t>(i)].ustring()));
        }
        const auto t2 = Clock::now();
        batchSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        loads += static_cast<double>(ctx.engine.rec.count("loadLibraryByFileName"));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["engine_loads_per_batch"] = loads / iterations;
    // For example, 0.002 s over 10 iterations with n = 100 is 0.0002 s per batch and 2000 ns per
    // link.
    state.counters["ns_per_link"] = batchSeconds / iterations / n * 1e9;
    state.counters["ratio_to_plain_lookup"] = plainSeconds > 0 ? batchSeconds / plainSeconds : 0;
    library.reset();
}

BENCHMARK(BM_LinksIntoOneLibrary)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ChainInOneContainer(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    Folder folder;
    std::string table = "{\"forwardingTable\": [";
    // Entry i forwards Pi to P(i+1). With k = 2 the table holds P0 to P1 and P1 to P2, so P0
    // reaches P2 after two hops. The separator is left out before the first entry, which keeps the
    // JSON valid for k = 1 too.
    for (int i = 0; i < k; ++i) {
        table.append(i == 0 ? "" : ", ");
        table.append("{\"old\": \"benchpkg/P").append(std::to_string(i));
        table.append("\", \"new\": \"benchpkg/P").append(std::to_string(i + 1)).append("\"}");
    }
    folder.writePackage("benchpkg.vnx", table + "]}");
    vntest::ScopedEngineContexts ctx;
    std::unique_ptr<vntest::DiagramBuilder> library;
    // The package load returns its root through argument 5, not 4 as in the load by file name. The
    // library holds just the last block, Pk, so the chain has to be followed to its end to find a
    // block.
    ctx.engine.rec.answerWith("loadLibraryFromPackage", [&](const vntest::RecordedCall& c) {
        library = std::make_unique<vntest::DiagramBuilder>(u"benchpkg");
        library->block(GROUND_BLOCK, numbered("P", k), 0, 1);
        *c.arg<VNRootBD**>(5) = &library->diagram();
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    const vnsvString start(u"benchpkg/P0");
    double extractions = 0;
    double opens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        library.reset();
        // Both counts are static and would run on across iterations; resetting them while timing
        // is paused makes the values read below belong to one resolution.
        vnsForwardingTableStats::reset();
        vnsPackageReader::resetCounts();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LibraryBlockResolver::resolveBlock(start, nullptr));
        extractions += static_cast<double>(vnsForwardingTableStats::extractions());
        opens += static_cast<double>(vnsPackageReader::openCount());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["table_extractions_per_resolution"] = extractions / iterations;
    state.counters["reader_opens_per_resolution"] = opens / iterations;
    library.reset();
}

BENCHMARK(BM_ChainInOneContainer)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_TraceOff(benchmark::State& state)
{
    vntest::DiagramBuilder library(u"benchtrace");
    library.block(GROUND_BLOCK, u"B", 0, 1);
    auto table = std::make_shared<vnsForwardingTable>();
    vnsForwardingTable::Entry e;
    e.oldPath = vnsvString(u"benchtrace/A");
    e.newPath = vnsvString(u"benchtrace/B");
    table->addEntry(e);
    // The table is attached directly to the open library, so no folder or package is needed. The
    // library has a block B but no A, which makes the entry the way from the start path to a
    // block.
    vnBlockDiagramLoadSave::get(&library.diagram())->forwardingTable = table;
    fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), 0);
    const vnsvString start(u"benchtrace/A");
    // The record counter is cumulative, so the result is the difference from this reading, taken
    // after the channel is switched off.
    const auto before = LibraryBlockResolver::formattedTraceRecords();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LibraryBlockResolver::resolveBlock(start, nullptr));
    }
    state.counters["records_formatted_per_resolution"] =
        static_cast<double>(LibraryBlockResolver::formattedTraceRecords() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_TraceOff);

void BM_CachedResolution(benchmark::State& state)
{
    vntest::DiagramBuilder library(u"benchcache");
    // The static calls below take no cache object and work on the one this turns on, so it must
    // exist before the first addToCache and last through the loop. Declared after library, it is
    // destroyed before the blocks it refers to.
    ResolvedLibraryBlockCache batch;
    std::unordered_map<std::u16string, VNBlock*> plain;
    std::vector<vnsvString> keys;
    for (int i = 0; i < 1000; ++i) {
        VNBlock& block = library.block(GROUND_BLOCK, numbered("B", i), 0, 1);
        // The key names a Group that the library does not contain; block B7 sits at the top level.
        // The entry added here is what ties the string to the block.
        keys.emplace_back(numbered("benchcache/Group/B", i));
        ResolvedLibraryBlockCache::addToCache(keys.back(), &block);
        plain.emplace(keys.back().ustring(), &block);
    }
    std::size_t i = 0;
    double cachedSeconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Each iteration repeats one key 64 times, which spreads the cost of reading the clock,
        // then moves on; after key 999 it wraps to key 0.
        const vnsvString& key = keys[i++ % keys.size()];
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int r = 0; r < 64; ++r) {
            benchmark::DoNotOptimize(ResolvedLibraryBlockCache::findInCache(key));
        }
        const auto t1 = Clock::now();
        // Read before the plain loop starts, so whatever that loop allocates stays out of the
        // count.
        allocations += proptest::heapAllocations() - a0;
        for (int r = 0; r < 64; ++r) {
            benchmark::DoNotOptimize(plain.find(key.ustring()));
        }
        const auto t2 = Clock::now();
        cachedSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The 64 must match the bound of both inner loops. With 1000 iterations there are 64000
    // look-ups, and 0.00128 s in total gives 20 ns each.
    const double lookups = static_cast<double>(state.iterations()) * 64;
    state.counters["cached_ns"] = cachedSeconds / lookups * 1e9;
    state.counters["plain_ns"] = plainSeconds / lookups * 1e9;
    state.counters["ratio_to_plain"] = plainSeconds > 0 ? cachedSeconds / plainSeconds : 0;
    state.counters["allocs_per_lookup"] = static_cast<double>(allocations) / lookups;
}

BENCHMARK(BM_CachedResolution);

} // namespace
// Stands outside the unnamed namespace because it defines main, which must be at global scope to
// be the program's entry point.
BENCHMARK_MAIN();
