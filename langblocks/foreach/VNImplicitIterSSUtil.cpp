#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

bool VNImplicitIterSSUtil::IsImplicitIterSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const vnGraph* graph = get_subsystem_graph_graphical_time(block);
    return graph != nullptr &&
           VNImplicitIteratorUtil::IsImplicitIterator(graph->getControlPortBlock(GRAPH_SLOT_ITERATOR));
}

bool VNImplicitIterSSUtil::IsForEachSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const vnGraph* graph = get_subsystem_graph_graphical_time(block);
    return graph != nullptr && VNImplicitIteratorUtil::IsForEachBlock(graph->getControlPortBlock(GRAPH_SLOT_ITERATOR));
}

void VNImplicitIterSSUtil::UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem)
{
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    VNBlock* iterator = graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    if (iterator != nullptr) {
        blk_Invalidate(iterator);
    }
}

bool VNImplicitIterSSUtil::IsInsideForEachSS(const VNBlock* block) noexcept
{
    return GetClosestForEachSS(block) != nullptr;
}

VNBlock* VNImplicitIterSSUtil::GetClosestForEachSS(const VNBlock* block) noexcept
{
    for (VNBlock* parent = block == nullptr ? nullptr : VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
         parent != nullptr; parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(parent)) {
        if (IsForEachSS(parent)) {
            return parent;
        }
    }
    return nullptr;
}

bool VNImplicitIterSSUtil::IsHiddenCoreSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK || block->getGrSynthesizedBlockReason() == 0) {
        return false;
    }
    return IsForEachSS(VNRootBlockPlatformInfo::getParentOfOwnerGraph(block));
}

bool VNImplicitIterSSUtil::SeparateOutputAndUpdate(const VNBlock* subsystem) noexcept
{
    if (!IsForEachSS(subsystem)) {
        return false;
    }
    const VNBlock* iterator = get_subsystem_graph_graphical_time(subsystem)->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    return iterator->getGrParamIntValue(VNImplicitIteratorPrmDescList::SEPARATE_OUTPUT_UPDATE_FCNS) == 1;
}

namespace {
[[noreturn]] void needsPortSettings(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError(std::string("VNImplicitIterSSUtil::") + operation +
                                        " needs the For Each port settings of the subsystem's port blocks"),
        ""));
}
} // namespace

bool VNImplicitIterSSUtil::ConcatenateOutput(const VNBlock*, int)
{
    needsPortSettings("ConcatenateOutput");
}

VNBlock* VNImplicitIterSSUtil::GetImplicitAssignmentBlk(const VNBlock*, int)
{
    needsPortSettings("GetImplicitAssignmentBlk");
}

namespace {
VNBlock* iteratorOf(const VNBlock* subsystem)
{
    const vnGraph* graph = get_subsystem_graph_graphical_time(subsystem);
    return graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
}
} // namespace

VNBlock* VNImplicitIterSSUtil::GetHiddenCoreSS(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetHiddenCoreSS(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetHiddenCoreSS(VNBlock* core, const VNBlock* subsystem)
{
    VNImplicitIteratorUtil::CacheHiddenCoreSS(core, iteratorOf(subsystem));
}

int VNImplicitIterSSUtil::GetNumIters(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetNumIters(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetNumIters(const VNBlock* subsystem, int n)
{
    VNImplicitIteratorUtil::SetNumIters(iteratorOf(subsystem), n);
}

int VNImplicitIterSSUtil::GetSymbolicExprForNumIters(const VNBlock* subsystem)
{
    return VNImplicitIteratorUtil::GetSymbolicExprForNumIters(iteratorOf(subsystem));
}

void VNImplicitIterSSUtil::SetSymbolicExprForNumIters(const VNBlock* subsystem, int id)
{
    VNImplicitIteratorUtil::SetSymbolicExprForNumIters(iteratorOf(subsystem), id);
}

VNBlock* VNImplicitIterSSUtil::GetImplicitSelectorBlk(const VNBlock* subsystem, int inputIndex)
{
    return VNImplicitIteratorUtil::GetHiddenSelectorBlk(iteratorOf(subsystem), inputIndex);
}

void VNImplicitIterSSUtil::RefreshIteratorUIDialog(VNBlock* subsystem)
{
    UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(subsystem);
}

bool VNImplicitIterSSUtil::ShowParentDims(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph == nullptr || !IsImplicitIterSS(graph->GraphGetOwner())) {
        return false;
    }
    if (block->getBlockType() == INPORT_BLOCK) {
        return VNImplicitIOUtil::IterateInput(block);
    }
    if (block->getBlockType() == OUTPORT_BLOCK) {
        return VNImplicitIOUtil::ConcatOutput(block);
    }
    return false;
}

VN_FILE_STATICS();
