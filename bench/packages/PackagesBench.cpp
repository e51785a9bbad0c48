// Time and allocations of writing a model-artefact package of 200 parts of 64 KiB and one part of
// 64 MiB (mode 1, from part and relationship definitions, with its signatures part), and of
// extracting all of them into a fresh folder again (mode 0, writePartsInRelationshipToDir: each
// part through a temporary file, checked against its checksum, renamed). Each iteration also runs a
// plain baseline on the same files, so that both are measured in the same run:
//   compression on:  libzip alone writing, then reading, the same entries deflated at the same level
//   compression off: libzip storing, then reading, them, plus Crypto++ SHA-512 of the same bytes
// Counters: ratio (package time over baseline time), baseline (ms), allocs_per_run (package side,
// operator new and the C allocation functions, libzip's included), MB (bytes of part content).

#include "langblocks/mdlref_packaged/ModelRefOPCDefinitions.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Sha512.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"

#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sources 0 to 199 are the small parts and source 200 is the big one, 201 files in all. Together
// they hold 200 * 65536 + 67108864 = 80216064 bytes, so the MB counter reads about 80.2.
constexpr std::size_t smallParts = 200;
constexpr std::size_t smallSize = 64 * 1024;
constexpr std::size_t bigSize = 64 * 1024 * 1024;

vnsvString text(const fs::path& p)
{
    return vnsvString(fl::i18n::to_ustring(p.string()));
}

// Bytes of about four bits of entropy each, as build products often are: deflate halves them.
std::string content(std::size_t size, std::uint32_t seed)
{
    static const char alphabet[] = "abcdefghijklmnop";
    std::string bytes(size, '\0');
    // The generator depends on the seed alone, so a file index gives the same bytes in every
    // process. Unsigned overflow is part of the arithmetic: both steps wrap modulo 2^32.
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        // The top four bits give an index from 0 to 15, which fits the 16 letters exactly; the low
        // bits of such a generator repeat with short periods. With seed 0, x starts at 1, becomes
        // 1015568748, and its top bits are 3, so the first byte is 'd'.
        c = alphabet[x >> 28];
    }
    return bytes;
}

// The source files, the package descriptions and the folders, made once.
struct Files {
    Files()
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string, and root is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "vn-bench-packages-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        root = pattern;
        // Made before the loop because ofstream creates files but not folders. This one call also
        // creates src, where big.bin goes.
        fs::create_directories(root / "src/small");
        for (std::size_t i = 0; i < smallParts + 1; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "small/part%03zu.bin", i);
            const bool big = i == smallParts;
            const std::string relative = big ? std::string("big.bin") : std::string(name);
            sources.push_back(root / "src" / relative);
            entries.push_back("simTarget/" + relative);
            // The stream is a temporary, closed at the end of this statement, so each file is
            // flushed before a later step opens it.
            std::ofstream(sources.back(), std::ios::binary) << content(big ? bigSize : smallSize, static_cast<std::uint32_t>(i));
            bytes += big ? bigSize : smallSize;
        }
        const char* partFields[] = {"source", "dest", "type", "purpose", "properties"};
        parts.reset(dxCreateStructMatrix(1, sources.size(), 5, partFields));
        const char* relationshipFields[] = {"dest", "year", "name"};
        relationships.reset(dxCreateStructMatrix(1, sources.size(), 3, relationshipFields));
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Part names are the zip entry names with a leading slash, such as
            // /simTarget/small/part007.bin. The part and its relationship get the same dest, which
            // ties the two rows together.
            const std::string dest = "/" + entries[i];
            dxSetField(parts.get(), i, "source", dxCreateString(sources[i].string().c_str()));
            dxSetField(parts.get(), i, "dest", dxCreateString(dest.c_str()));
            dxSetField(parts.get(), i, "type", dxCreateString(""));
            dxSetField(parts.get(), i, "purpose", dxCreateString("simTarget"));
            dxSetField(relationships.get(), i, "dest", dxCreateString(dest.c_str()));
            // The year here and the name below are what extractPackage asks for (simTarget, 2016),
            // and the baseline filters on the simTarget/ prefix. Change them together, or the two
            // sides stop extracting the same files.
            dxSetField(relationships.get(), i, "year", dxCreateString("2016"));
            dxSetField(relationships.get(), i, "name", dxCreateString("simTarget"));
        }
        // Both arrays stay in the static Files and are read again by each writePackage call, so
        // they must outlast a single call.
        dxSetArrayScope(parts.get(), DX_SCOPE_PERSISTENT);
        dxSetArrayScope(relationships.get(), DX_SCOPE_PERSISTENT);
    }
    ~Files()
    {
        // The error_code overload reports failure without throwing, as a destructor must. The
        // archives and output folders of the benchmarks lie under root too, so this removes them
        // as well.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    std::vector<fs::path> sources;
    // Entry names without a leading slash, index for index with sources; writeBaseline pairs the
    // two by position.
    std::vector<std::string> entries;
    std::uint64_t bytes = 0;
    matrix::unique_dxarray_ptr parts;
    matrix::unique_dxarray_ptr relationships;
};

// Built on the first call. Both benchmarks call it for their paths before their loops, so
// generating the 80 MB of content falls outside the measured time.
Files& files()
{
    static Files f;
    return f;
}

// ---- the package side -----------------------------------------------------------------------------

void writePackage(const fs::path& file, bool compress)
{
    // The feature's value 2 asks for deflate at the normal level, 0 for stored parts.
    VNFEAT_VNXCCompressionType->set(compress ? 2 : 0);
    const mdlref::ModelRefOPCHelper helper;
    opc::zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
    mdlref::ModelRefOPCPackage package(physical, text(file), helper);
    std::vector<std::unique_ptr<mdlref::ModelRefOPCPartDefinition>> parts;
    std::vector<std::unique_ptr<mdlref::ModelRefOPCRelationshipDefinition>> relationships;
    // The definitions are built anew from the struct arrays on each call, so this conversion
    // counts towards the package's time and allocations.
    mdlref::extractParts(files().parts.get(), parts);
    mdlref::extractRelationships(files().relationships.get(), relationships);
    package.open(opc::interfaces::OPEN_WRITE);
    package.addRelationshipsAndParts(parts, relationships);
    package.close();
}

// Maps a part to its target file by appending the name segments that follow the first one equal to
// the relationship name: /simTarget/small/part007.bin becomes small/part007.bin under the
// directory. Without such a segment the result is the directory itself.
fl::filesystem::path afterRelationship(const opc::model::Part& part, const vnsvString& directory,
                                       const vnsvString& relationshipName)
{
    fl::filesystem::path target(directory.ustring());
    bool found = false;
    for (const std::u16string& element : part.getName().getSegments()) {
        // Testing found first keeps a later segment of the same name in the path:
        // /simTarget/simTarget/x gives simTarget/x.
        if (found) {
            target.append(element);
        } else if (element == relationshipName.ustring()) {
            found = true;
        }
    }
    return target;
}

void extractPackage(const fs::path& file, const fs::path& out)
{
    const mdlref::ModelRefOPCHelper helper;
    opc::zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
    mdlref::ModelRefOPCPackage package(physical, text(file), helper);
    package.open(opc::interfaces::OPEN_READ);
    package.writePartsInRelationshipToDir(text(out), u"simTarget", u"2016", afterRelationship);
    package.close();
}

// ---- the baseline -------------------------------------------------------------------------------

void digestFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    crypto::Sha512 engine;
    // Static, so the 1 MiB buffer is allocated once and not for each file.
    static std::vector<char> block(1024 * 1024);
    ssize_t n = 0;
    while ((n = ::read(fd, block.data(), block.size())) > 0) {
        engine.update(block.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Using the digest keeps the optimizer from dropping the hashing that is to be measured.
    benchmark::DoNotOptimize(engine.finish());
}

void writeBaseline(const fs::path& file, bool compress)
{
    int error = 0;
    // Each iteration writes to the same path. Without truncation the old entries would still be
    // there, and adding the same names again would be refused.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const Files& f = files();
    for (std::size_t i = 0; i < f.sources.size(); ++i) {
        // Start 0 and length -1 mean the whole file. Only a source is set up here: libzip reads,
        // compresses and writes the data in zip_close, which therefore carries nearly all of the
        // work.
        zip_source_t* source = zip_source_file(archive, f.sources[i].c_str(), 0, -1);
        const zip_int64_t index = zip_file_add(archive, f.entries[i].c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compress ? 6 : 0);
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error("baseline write failed");
    }
    // Stored mode adds the hashing as a second pass over the source files, after the archive is
    // written.
    if (!compress) {
        for (const fs::path& source : f.sources) {
            digestFile(source);
        }
    }
}

void extractBaseline(const fs::path& file, const fs::path& out, bool compress)
{
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    static std::vector<char> block(256 * 1024);
    std::set<fs::path> folders;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // The archive comes from writePackage, so it also holds the package's own entries, such as
        // the signatures part. Only the entries below simTarget/ are extracted.
        if (name.rfind("simTarget/", 0) != 0) {
            continue;
        }
        // The prefix simTarget/ is 10 characters long, so simTarget/small/part007.bin goes to
        // small/part007.bin under out, the same layout that afterRelationship gives.
        const fs::path target = out / name.substr(10);
        // insert reports true only for a folder not seen before, so create_directories runs twice
        // in all, for out and out/small, and not once per entry.
        if (folders.insert(target.parent_path()).second) {
            fs::create_directories(target.parent_path());
        }
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        crypto::Sha512 engine;
        zip_int64_t n = 0;
        while ((n = zip_fread(entry, block.data(), block.size())) > 0) {
            // Hashing happens on the chunk just read, without a second pass. With compression on,
            // the engine gets no data and finish costs next to nothing.
            if (!compress) {
                engine.update(block.data(), static_cast<std::size_t>(n));
            }
            if (::write(fd, block.data(), static_cast<std::size_t>(n)) != n) {
                throw std::runtime_error("baseline extraction failed");
            }
        }
        ::close(fd);
        zip_fclose(entry);
        benchmark::DoNotOptimize(engine.finish());
    }
    zip_close(archive);
}

// ---- benchmarks ------------------------------------------------------------------------------------

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void report(benchmark::State& state, double ours, double baseline, long allocations)
{
    const double runs = static_cast<double>(state.iterations());
    // Both times are sums over all iterations, so their ratio needs no division by the run count.
    // With 4 runs, 2.0 s against 1.6 s gives a ratio of 1.25 and a baseline_ms of 400.
    state.counters["ratio"] = ours / baseline;
    state.counters["baseline_ms"] = 1000.0 * baseline / runs;
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / runs;
    state.counters["MB"] = static_cast<double>(files().bytes) / 1e6;
}

void BM_WritePackage(benchmark::State& state)
{
    const bool compress = state.range(0) != 0;
    const fs::path ours = files().root / "ours.vnxc";
    const fs::path plain = files().root / "plain.zip";
    double oursTotal = 0;
    double baselineTotal = 0;
    long allocations = 0;
    for (auto _ : state) {
        // The allocation counter is read outside the t0 to t1 window, and again before the
        // baseline starts, so the baseline's allocations are not counted.
        const long before = proptest::heapAllocations();
        const auto t0 = Clock::now();
        writePackage(ours, compress);
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - before;
        writeBaseline(plain, compress);
        const auto t2 = Clock::now();
        // Only the package side is reported as the iteration's time; the baseline shows up through
        // the counters alone.
        state.SetIterationTime(seconds(t0, t1));
        oursTotal += seconds(t0, t1);
        baselineTotal += seconds(t1, t2);
    }
    report(state, oursTotal, baselineTotal, allocations);
}

void BM_ExtractPackage(benchmark::State& state)
{
    const bool compress = state.range(0) != 0;
    const fs::path package = files().root / "extract.vnxc";
    // Written once before the loop, untimed. Both sides then extract this same archive.
    writePackage(package, compress);
    const fs::path oursOut = files().root / "ours-out";
    const fs::path plainOut = files().root / "plain-out";
    double oursTotal = 0;
    double baselineTotal = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Clearing both folders before the clock starts makes each iteration create its files anew
        // and keeps the deletion out of the times.
        fs::remove_all(oursOut);
        fs::remove_all(plainOut);
        const long before = proptest::heapAllocations();
        const auto t0 = Clock::now();
        extractPackage(package, oursOut);
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - before;
        extractBaseline(package, plainOut, compress);
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        oursTotal += seconds(t0, t1);
        baselineTotal += seconds(t1, t2);
    }
    report(state, oursTotal, baselineTotal, allocations);
}

} // namespace

// The fixed count of 4 keeps the library from choosing its own number of repetitions, each of
// which handles the full content on both sides. The compressed row runs first, then the stored
// one.
BENCHMARK(BM_WritePackage)->ArgName("compressed")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ExtractPackage)->ArgName("compressed")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

BENCHMARK_MAIN();
