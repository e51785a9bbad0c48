// The For Each block's mask-parameter partition settings (parameters 27 to 32 and the evaluated
// vectors 38, 39): they live in the enclosing subsystem's MaskPrmPartitionSettings.

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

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

VN_FILE_STATICS();
