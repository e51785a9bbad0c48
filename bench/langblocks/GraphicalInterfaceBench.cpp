// Time and allocations of reading a model's graphical interface record from its model-file form
// (what the loaders do for every model block whose referenced model is not in memory), for records
// of 8 to 512 root ports, beside a plain baseline measured in the same iterations: the package XML
// parser alone on the same text, visiting every element and attribute.
//
// Counters: ratio (read time over baseline time), baseline_us, allocs_per_run (the read's heap
// allocations per read).

#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>

#include <chrono>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string recordText(int ports)
{
    vnsGraphicalInterface record;
    for (int i = 0; i < ports; ++i) {
        const std::u16string n = fl::i18n::to_ustring(std::to_string(i));
        const GraphicalInterface::Inport in(vnsvString(u"In" + n), vnsvString(u"s" + n), vnsvString(u"inherit"),
                                            vnsvString(u"<s" + n + u">"), vnsvString(), GraphicalInterface::Inport::NO_LATCH,
                                            false);
        record.addInport(&in);
        const GraphicalInterface::Outport out(vnsvString(u"Out" + n), vnsvString(u"y" + n), vnsvString(u"m"),
                                              vnsvString(), vnsvString(u"Bus"), true);
        record.addOutport(&out);
    }
    std::ostringstream file;
    vns::writer::blockDiagramXML writer(file);
    record.write(writer, vnsvString(u"bench"), true, false);
    writer.finish();
    return file.str();
}

std::size_t visit(const xercesc::DOMElement& element)
{
    std::size_t count = element.getAttributes() == nullptr ? 0 : element.getAttributes()->getLength();
    for (const xercesc::DOMElement* child : opc::xml::XMLHelper::getChildElements(element)) {
        count += 1 + visit(*child);
    }
    return count;
}

void BM_GraphicalInterfaceRead(benchmark::State& state)
{
    const std::string text = recordText(static_cast<int>(state.range(0)));
    const vnsvString name(u"bench");
    double readSeconds = 0;
    double baseSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = proptest::heapAllocations();
        const auto t0 = Clock::now();
        vnsGraphicalInterface record;
        record.read(text, name);
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - before;
        benchmark::DoNotOptimize(record.inports.size());
        const auto document = opc::xml::XMLHelper::parse(std::string_view(text), "baseline");
        benchmark::DoNotOptimize(visit(*document->getDocumentElement()));
        const auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        baseSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = baseSeconds > 0 ? readSeconds / baseSeconds : 0;
    state.counters["baseline_us"] = baseSeconds / runs * 1e6;
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / runs;
}

} // namespace

BENCHMARK(BM_GraphicalInterfaceRead)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
