/*
 * Sets up propagation runs by hand and converts type lists to forms that a test can compare.
 * ManualRun compiles the diagram and prepares the queue and the type state, ModeRun adds the type
 * initialisation, and makeList and runsOf translate between (count, value) pairs and linked
 * records.
 */
#include "tests/propagation/support/PropTestSupport.hpp"

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"

namespace proptest {

SameTypeTestBlock& sameType(vntest::DiagramBuilder& b, const std::u16string& name, int numInputs, int numOutputs,
                            vnGraph* graph, InternalBlockTypeEnum type)
{
    auto& block = b.adopt(std::make_unique<SameTypeTestBlock>(type), name, graph);
    block.setGrNumInputPorts(numInputs);
    block.setGrNumOutputPorts(numOutputs);
    return block;
}

std::vector<VNBlock*> compiledBlocks(vntest::DiagramBuilder& b)
{
    return b.diagram().getCompBD()->getCompilerDataMem().blocks();
}

ManualRun::ManualRun(vntest::DiagramBuilder& b, Mode mode) : run(b.diagram())
{
    // Compiling comes first because the block list is read from the compiled diagram, and the
    // scratch space and the allocation below are sized by it.
    b.compile();
    blocks = compiledBlocks(b);
    scratch.resize(blocks.size());
    run.setBlocksQ(new PropMgr::BlocksQ);
    run.setTypesProp(new TypesProp);
    TypesProp::AllocReqdMemory(blocks.data(), static_cast<int>(blocks.size()), run);
    state().setMode(mode);
}

PropMgr::BlocksQ& ManualRun::queue()
{
    return *run.getBlocksQ();
}

TypesProp& ManualRun::state()
{
    return *run.getTypesProp();
}

void ManualRun::queueAll()
{
    for (VNBlock* block : blocks) {
        queue().push_back(block);
    }
}

// Records are borrowed from the run's type state, which must therefore be set. No runs give a null
// list. The last record's next is not written here, so the list ends where Loan left that pointer
// null.
vnTypeInfo* makeList(PropMgr& run, const Runs& runs)
{
    vnTypeInfo* head = nullptr;
    vnTypeInfo* last = nullptr;
    for (const auto& [count, value] : runs) {
        vnTypeInfo* r = run.getTypesProp()->Loan();
        r->count = count;
        r->value = value;
        (last == nullptr ? head : last->next) = r;
        last = r;
    }
    return head;
}

ModeRun::ModeRun(vntest::DiagramBuilder& b, Mode mode) : ManualRun(b, mode)
{
    TypesProp::InitCompTypesAndTypeInfos(blocks.data(), static_cast<int>(blocks.size()), mode, run);
}

// Reads the list without changing it; a null list gives no runs.
Runs runsOf(const vnTypeInfo* list)
{
    Runs out;
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        out.emplace_back(r->count, r->value);
    }
    return out;
}

// The runs (2, 3) and (1, 5) become "[2x3 1x5]", and no runs become "[]".
std::string text(const Runs& runs)
{
    std::string out = "[";
    for (const auto& [count, value] : runs) {
        if (out.size() > 1) {
            out += " ";
        }
        out += std::to_string(count) + "x" + std::to_string(value);
    }
    return out + "]";
}

// Keeps the order of the items and any repeated identifiers.
std::vector<std::string> identifiers(const vnsvDiagnosticImpl& diagnostic)
{
    std::vector<std::string> out;
    for (const auto& item : diagnostic.items) {
        out.push_back(item.identifier());
    }
    return out;
}

} // namespace proptest
