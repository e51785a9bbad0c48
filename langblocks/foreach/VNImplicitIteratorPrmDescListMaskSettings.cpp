// The For Each block's mask-parameter partition settings (parameters 27 to 32 and the evaluated
// vectors 38, 39): they live in the enclosing subsystem's MaskPrmPartitionSettings.

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include <cstddef>

#include <string>

namespace {

// The record is the subsystem's, which this library does not reach yet: such a request fails loudly
// instead of answering as if the subsystem had no mask.
[[noreturn]] void needsSubsystemRecord(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError(std::string("VNImplicitIteratorPrmDescList::") + operation +
                                        " needs the mask-parameter partition settings of the subsystem"),
        ""));
}

} // namespace

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::evalDlgParams(VNBlock*)
{
    if (VNFEAT_ForEachSubsystemParameterization->value() <= 0) {
        return nullptr;
    }
    needsSubsystemRecord("evalDlgParams");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmPtrDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmPtrDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmNameDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmNameDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIsPartitionableDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmIsPartitionableDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsSubsystemRecord("setMaskPrmIterDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmIterDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterDimDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsSubsystemRecord("setMaskPrmIterDimDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterDimDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmIterDimDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setMaskPrmIterStepSizeDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsSubsystemRecord("setMaskPrmIterStepSizeDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getMaskPrmIterStepSizeDxArray(VNBlock*, int)
{
    needsSubsystemRecord("getMaskPrmIterStepSizeDxArray");
}

namespace {
const VNBlock* subsystemOf(const VNBlock* block)
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->GraphGetOwner();
}

// Entry i of the block's evaluated parameter, or the fallback when i lies beyond it (or it has no
// value).
int evaluatedEntry(const VNBlock* block, int index, int i, int fallback)
{
    const VNPrmDesc* desc = block->getGrPrmDesc(index);
    const dxArray_tag* value = desc == nullptr ? nullptr : block->getEvaledDlgPrmValue(desc->getName());
    if (value == nullptr || i < 0 || static_cast<std::size_t>(i) >= dxGetNumberOfElements(value) ||
        dxGetPr(value) == nullptr) {
        return fallback;
    }
    return static_cast<int>(dxGetPr(value)[i]);
}
} // namespace

bool VNImplicitIteratorPrmDescList::getMaskPrmIter(VNBlock* block, int i)
{
    const VNBlock* subsystem = subsystemOf(block);
    if (subsystem == nullptr || !VnGrClasses::GetVNContext().isMaskPrmPartitionable(subsystem, i)) {
        return false;
    }
    const MaskPrmPartitionSettings* settings = VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(subsystem);
    return settings != nullptr && i >= 0 && static_cast<std::size_t>(i) < settings->fPartitionChoices.size() &&
           settings->fPartitionChoices[static_cast<std::size_t>(i)] != 0;
}

int VNImplicitIteratorPrmDescList::getMaskPrmIterDim(VNBlock* block, int i)
{
    const int dimension = evaluatedEntry(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, i, 1);
    return dimension - 1;
}

int VNImplicitIteratorPrmDescList::getMaskPrmIterSize(VNBlock* block, int i)
{
    return evaluatedEntry(block, EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, i, 1);
}

VN_FILE_STATICS();
