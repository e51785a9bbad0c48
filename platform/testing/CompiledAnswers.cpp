/*
 * Turns a compiled diagram into an ordered list of key and value strings, so that two diagrams can
 * be compared without their pointers or handles. compiledAnswersOf first takes the system list and
 * the block order, then builds tables from system and block pointers to text, and last writes a
 * run of entries for each listed block by looking up those tables. firstDifference compares two
 * such lists place by place, so the order of adding is part of the answer. The builder has to have
 * compiled before anything can be read from it.
 */
#include "platform/testing/CompiledAnswers.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/compileengine/vnDescSysList.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <algorithm>
#include <map>

namespace vntest {

namespace {

std::string rateText(const VNBlock::SampleTimeHandle& rate)
{
    // A missing rate still yields text, so the port keeps its entry and the lists of two diagrams
    // stay in step.
    return rate ? rate->toString() : "-";
}

// Data type, dimensions, complexity and unit of one compiled port.
std::string portText(const VNRootBD& diagram, int type, const VnDims& dims, int complexity, int unit)
{
    // Complexity and unit are the raw numbers: complexity 0 and unit 3 end the text in " c0 u3".
    return dataTypeName(diagram, type) + " " + dims.getAsStr() + " c" + std::to_string(complexity) + " u" +
           std::to_string(unit);
}

} // namespace

std::optional<CompiledAnswers::Difference> CompiledAnswers::firstDifference(const CompiledAnswers& other) const
{
    // Running to the longer length makes a list that is only the beginning of the other count as
    // different: 3 entries against the same 3 and 2 more give index 3.
    const std::size_t n = std::max(mEntries.size(), other.mEntries.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto* a = i < mEntries.size() ? &mEntries[i] : nullptr;
        const auto* b = i < other.mEntries.size() ? &other.mEntries[i] : nullptr;
        if (a != nullptr && b != nullptr && *a == *b) {
            continue;
        }
        Difference d;
        d.index = i;
        d.key = a != nullptr ? a->first : b->first;
        // The key comes from this side when it has an entry, so only theirs can carry a key of its
        // own: ("x", "1") against ("y", "1") gives key "x", mine "1" and theirs "y = 1".
        d.mine = a == nullptr ? "(none)" : a->first == d.key ? a->second : a->first + " = " + a->second;
        d.theirs = b == nullptr ? "(none)" : b->first == d.key ? b->second : b->first + " = " + b->second;
        return d;
    }
    return std::nullopt;
}

std::string CompiledAnswers::text() const
{
    std::string out;
    for (const auto& [key, value] : mEntries) {
        out += key + " = " + value + "\n";
    }
    return out;
}

std::string pathOf(const VNBlock* block)
{
    return block == nullptr ? "(null)" : fl::i18n::to_string(block->getFullPath(false));
}

std::string dataTypeName(const VNRootBD& diagram, int id)
{
    // A negative id is not an index into the table, so it is printed as it is and not looked up.
    if (id < 0) {
        return std::to_string(id);
    }
    const std::string& name = diagram.getDataTypeTable().getDataTypeName(id);
    if (!name.empty()) {
        return name;
    }
    // Appended, not "#" + text: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
    std::string unnamed(1, '#');
    unnamed += std::to_string(id);
    return unnamed;
}

CompiledAnswers compiledAnswersOf(DiagramBuilder& builder)
{
    CompiledAnswers answers;
    const VNRootBD& diagram = builder.diagram();
    const VNCompBD* compiled = diagram.getCompBD();
    if (compiled == nullptr) {
        return answers;
    }
    // The pointers serve only as lookup keys here; what goes into the answers is the path.
    std::map<const bdCompInfo*, std::string> systemNames;
    std::string systems;
    for (const vnSysEntry& e : compiled->getDescSysList().entries()) {
        systemNames[e.compInfo] = pathOf(e.block);
        systems += (systems.empty() ? "" : ", ") + pathOf(e.block);
    }
    answers.add("systems", systems);
    const std::vector<VNBlock*> blocks = compiled->getCompilerDataMem().blocks();
    std::string order;
    for (const VNBlock* b : blocks) {
        order += (order.empty() ? "" : ", ") + pathOf(b);
    }
    answers.add("order", order);

    // Where each block's simulation record lies: its system and its place there.
    std::map<const VNBlock*, std::string> records;
    const VNExecBD& exec = builder.executionDiagram();
    for (int s = 0; s < exec.getNumSystemExecInfos(); ++s) {
        const VNSysExecInfo* info = exec.getSystemExecInfo(s);
        // buildExecution leaves the partition at -1 for the root system, whose records are in the
        // main list.
        const auto& list = info->partition < 0 ? exec.getMainList() : exec.getPartition(info->partition);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Empty places are skipped but still counted, so the number after "#" is the true
            // place in the list.
            if (list[i] != nullptr && list[i]->block != nullptr) {
                records[list[i]->block] = pathOf(info->block) + "#" + std::to_string(i);
            }
        }
    }

    for (const VNBlock* b : blocks) {
        const std::string path = pathOf(b);
        const auto system = systemNames.find(b->getCompOwnerSystem());
        answers.add(path + " system", system == systemNames.end() ? "-" : system->second);
        answers.add(path + " sorted", std::to_string(b->getCompSortedOrderIndex()));
        answers.add(path + " rate", rateText(BlockSamplingInfo::getBlockRate(b, 0)));
        const auto record = records.find(b);
        // A virtual block gets no record from buildExecution and so answers "-".
        answers.add(path + " record", record == records.end() ? "-" : record->second);
        // An extra port on one side shifts all entries after it, so the first difference names the
        // place where the port counts part.
        for (int i = 0; i < b->getGrNumInputPorts(); ++i) {
            const std::string port = path + " in" + std::to_string(i);
            answers.add(port + " rate", rateText(BlockSamplingInfo::getInputPortRate(b, i)));
            answers.add(port, portText(diagram, b->getCompInputPortDataType(i), b->getCompInputPortDims(i),
                                       b->getCompInputPortComplexSignal(i), b->getCompInputPortUnit(i)));
        }
        for (int o = 0; o < b->getGrNumOutputPorts(); ++o) {
            const std::string port = path + " out" + std::to_string(o);
            answers.add(port + " rate", rateText(BlockSamplingInfo::getOutputPortRate(b, o)));
            answers.add(port, portText(diagram, b->getCompOutputPortDataType(o), b->getCompOutputPortDims(o),
                                       b->getCompOutputPortComplexSignal(o), b->getCompOutputPortUnit(o)));
        }
    }
    return answers;
}

} // namespace vntest
