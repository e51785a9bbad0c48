#include "langblocks/subsys/PortNumberPrmDesc.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

namespace {

// Keeps the graph's undo-preserving scope open while the text is stored; closes it on the way out,
// also when storing throws.
class UndoPreservingScope {
public:
    UndoPreservingScope(vnGraph* graph, VNBlock* block) : mGraph(graph)
    {
        VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
        context.openUndoPreservingScope(mGraph);
        try {
            context.registerBlockWithUndoScope(block);
        } catch (...) {
            context.closeUndoPreservingScope(mGraph);
            throw;
        }
    }
    ~UndoPreservingScope() { VnGrClasses::GetVNContext().closeUndoPreservingScope(mGraph); }
    UndoPreservingScope(const UndoPreservingScope&) = delete;
    UndoPreservingScope& operator=(const UndoPreservingScope&) = delete;

private:
    vnGraph* mGraph;
};

// The graph when undo is to be preserved: the switch is on and the block's graph is known to the
// engine (an identifier is set) and holds the block.
vnGraph* undoScopeGraph(const VNBlock* block)
{
    if (VNFEAT_SetParamPreservesUndo->value() < 1) {
        return nullptr;
    }
    vnGraph* graph = block->getGraph();
    if (graph == nullptr || graph->getGraphIdentifier() == -1 || !graph->containsBlock(block)) {
        return nullptr;
    }
    return graph;
}

} // namespace

PortNumberPrmDesc::PortNumberPrmDesc(const PortNumberPrmDesc& other) = default;

PortNumberPrmDesc::~PortNumberPrmDesc() = default;

VNPrmDesc* PortNumberPrmDesc::clone() const
{
    return new PortNumberPrmDesc(*this);
}

vnsvDiagnosticImpl* PortNumberPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                       const std::u16string& value, bool flag) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return VNStringPrmDesc::setUStringValue(object, index, value, flag);
    }
    const std::string text = ConvertUStringToStdString(value, true);
    int number = 0;
    if (vnsvDiagnosticImpl* invalid = validate_and_evaluate_portnum(block, text, number)) {
        return invalid;
    }
    vnGraph* graph = undoScopeGraph(block);
    if (graph == nullptr) {
        return VNStringPrmDesc::setUStringValue(object, index, value, flag);
    }
    const UndoPreservingScope scope(graph, block);
    return VNStringPrmDesc::setUStringValue(object, index, value, flag);
}

VN_FILE_STATICS();

VN_DEFINE_FEATURE(SetParamPreservesUndo, "Preserve undo/redo stack in Vantric Editors on parameter changes",
                  "subsys/PortNumberPrmDesc", "UIStudio [Editors]", 1062862, 1, nullptr);
