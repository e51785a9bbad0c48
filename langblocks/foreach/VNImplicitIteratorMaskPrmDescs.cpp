#include "langblocks/foreach/VNImplicitIteratorMaskPrmDescs.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

// The settings of a placed block belong to its subsystem's record, which this library does not
// reach yet: such a request fails loudly instead of answering from the block's own text.
[[noreturn]] void needsSubsystemRecord(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError(std::string(operation) +
                                        " needs the mask-parameter partition settings of the subsystem"),
        ""));
}

// The block, when the object is a block that lies in no graph.
VNBlock* unplacedBlock(VNSVKRObjectBase* object)
{
    auto* block = dynamic_cast<VNBlock*>(object);
    return block != nullptr && block->getGraph() == nullptr ? block : nullptr;
}

std::u16string readText(const VNStringPrmDesc& desc, VNSVKRObjectBase* object, int index, const char* operation)
{
    if (VNBlock* block = unplacedBlock(object)) {
        return block->getGrParamUValue(index, false);
    }
    if (dynamic_cast<VNBlock*>(object) == nullptr) {
        return desc.VNStringPrmDesc::getUStringValue(object, index);
    }
    needsSubsystemRecord(operation);
}

vnsvDiagnosticImpl* writeText(const VNStringPrmDesc& desc, VNSVKRObjectBase* object, int index,
                              const std::u16string& value, bool flag, const char* operation)
{
    if (VNBlock* block = unplacedBlock(object)) {
        block->setGrParamValue(index, value);
        return nullptr;
    }
    if (dynamic_cast<VNBlock*>(object) == nullptr) {
        return desc.VNStringPrmDesc::setUStringValue(object, index, value, flag);
    }
    needsSubsystemRecord(operation);
}

} // namespace

IterateMaskPrmPrmDesc::~IterateMaskPrmPrmDesc() = default;

std::u16string IterateMaskPrmPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, "IterateMaskPrmPrmDesc::getUStringValue");
}

vnsvDiagnosticImpl* IterateMaskPrmPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                           const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, "IterateMaskPrmPrmDesc::setUStringValue");
}

MaskPrmIterDimPrmDesc::~MaskPrmIterDimPrmDesc() = default;

std::u16string MaskPrmIterDimPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, "MaskPrmIterDimPrmDesc::getUStringValue");
}

vnsvDiagnosticImpl* MaskPrmIterDimPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                           const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, "MaskPrmIterDimPrmDesc::setUStringValue");
}

MaskPrmIterStepSizePrmDesc::~MaskPrmIterStepSizePrmDesc() = default;

std::u16string MaskPrmIterStepSizePrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    return readText(*this, object, index, "MaskPrmIterStepSizePrmDesc::getUStringValue");
}

vnsvDiagnosticImpl* MaskPrmIterStepSizePrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                                const std::u16string& value, bool flag) const
{
    return writeText(*this, object, index, value, flag, "MaskPrmIterStepSizePrmDesc::setUStringValue");
}

VN_FILE_STATICS();
