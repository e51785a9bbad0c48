#include "langblocks/mdlref/VNPrmArgValuesPrmDesc.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

const dxArray_tag* getValues(VNBlock* block, int)
{
    return get_model_parameter_argument_values(dynamic_cast<const ModelRefBlock*>(block));
}

vnsvDiagnosticImpl* setValues(VNBlock* block, const dxArray_tag* value, int)
{
    return set_model_parameter_argument_values(dynamic_cast<ModelRefBlock*>(block), value);
}

[[noreturn]] void notAvailable(const VNBlock* block, const char* operation)
{
    block->CreateDiagnosticAndThrow(Vantric::General::InternalError(std::string(operation) + " is not available"), "");
}

} // namespace

VNPrmArgValuesPrmDesc::VNPrmArgValuesPrmDesc()
    : VNDxArrayPrmDesc("ParameterArgumentValues", nullptr, 0, nullptr,
                       vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::ModelRefParameterArgumentValues>()),
                       VNPrmAttribs(0x304200011ULL), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG, &setValues,
                       &getValues)
{
}

VNPrmArgValuesPrmDesc::~VNPrmArgValuesPrmDesc() = default;

bool VNPrmArgValuesPrmDesc::isa(int prmType) const
{
    return prmType == VN_PRM_DXARRAY || prmType == PRM_TYPE || VNPrmDesc::isa(prmType);
}

std::u16string VNPrmArgValuesPrmDesc::getValueInStr(VNSVKRObjectBase* object, int) const
{
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? std::u16string() : block->getGrParamUValue(mdlref::prm::ParameterArgumentValues, false);
}

void VNPrmArgValuesPrmDesc::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index,
                                         vns::writer::blockDiagram* writer, bool, BdWriterFunctor& functor) const
{
    const std::u16string text = getValueInStr(object, index);
    if (!text.empty()) {
        functor.writeTextValue(this, writer, getName().c_str(), fl::i18n::to_string(text).c_str(), 2);
    }
}

// The argument values as an array and their array setter check the referenced model's arguments
// (its interface, the argument map, the expression splitter), which this library does not have yet.
const dxArray_tag* get_model_parameter_argument_values(const ModelRefBlock* block)
{
    notAvailable(block, "get_model_parameter_argument_values");
}

vnsvDiagnosticImpl* set_model_parameter_argument_values(ModelRefBlock* block, const dxArray_tag*)
{
    notAvailable(block, "set_model_parameter_argument_values");
}

VN_FILE_STATICS();
