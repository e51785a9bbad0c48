// The For Each block's port partition settings (parameters 0 to 4 and 18 to 26): they live in the
// Inport and Outport blocks of the enclosing subsystem.

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

using List = VNImplicitIteratorPrmDescList;

// The settings of a placed block live in its subsystem's port blocks, which this library does not
// reach yet: such a request fails loudly instead of answering from the block's own text.
[[noreturn]] void needsPortBlocks(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError(std::string("VNImplicitIteratorPrmDescList::") + operation +
                                        " needs the port blocks of the For Each subsystem"),
        ""));
}

// A block not placed yet has no port blocks: its text is its own value of the parameter.
vnsvDiagnosticImpl* setText(VNBlock* block, int index, const char* text, const char* operation)
{
    if (block != nullptr && block->getGraph() == nullptr) {
        block->setGrParamValue(index, text);
        return nullptr;
    }
    needsPortBlocks(operation);
}

} // namespace

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIter(VNBlock* block, const char* text, unsigned)
{
    return setText(block, ITERATE_INPUT, text, "setInpIter");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDim(VNBlock* block, const char* text, unsigned)
{
    return setText(block, INPUT_ITERATION_DIMENSION, text, "setInpIterDim");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterStepSize(VNBlock* block, const char* text, unsigned)
{
    return setText(block, INPUT_ITERATION_STEP_SIZE, text, "setInpIterStepSize");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcat(VNBlock* block, const char* text, unsigned)
{
    return setText(block, CONCATENATE_OUTPUT, text, "setOutConcat");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDim(VNBlock* block, const char* text, unsigned)
{
    return setText(block, OUTPUT_CONCAT_DIMENSION, text, "setOutConcatDim");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpBlkPtrDxArray(VNBlock*, int)
{
    needsPortBlocks("getInpBlkPtrDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpBlkNameDxArray(VNBlock*, int)
{
    needsPortBlocks("getInpBlkNameDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsPortBlocks("setInpIterDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterDxArray(VNBlock*, int)
{
    needsPortBlocks("getInpIterDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterDimDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsPortBlocks("setInpIterDimDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterDimDxArray(VNBlock*, int)
{
    needsPortBlocks("getInpIterDimDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setInpIterStepSizeDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsPortBlocks("setInpIterStepSizeDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getInpIterStepSizeDxArray(VNBlock*, int)
{
    needsPortBlocks("getInpIterStepSizeDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutBlkPtrDxArray(VNBlock*, int)
{
    needsPortBlocks("getOutBlkPtrDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutBlkNameDxArray(VNBlock*, int)
{
    needsPortBlocks("getOutBlkNameDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsPortBlocks("setOutConcatDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutConcatDxArray(VNBlock*, int)
{
    needsPortBlocks("getOutConcatDxArray");
}

vnsvDiagnosticImpl* VNImplicitIteratorPrmDescList::setOutConcatDimDxArray(VNBlock*, const dxArray_tag*, int)
{
    needsPortBlocks("setOutConcatDimDxArray");
}

dxArray_tag* VNImplicitIteratorPrmDescList::getOutConcatDimDxArray(VNBlock*, int)
{
    needsPortBlocks("getOutConcatDimDxArray");
}

VN_FILE_STATICS();
