/*
 * Forwards reads and writes of an enumerated parameter to the model block's accessor functions,
 * after narrowing the generic object to a VNBlock.
 */
#include "langblocks/mdlref/ModelRefCodeInterfacePrmDesc.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "messages/FileStatics.hpp"

ModelRefCodeInterfacePrmDesc::ModelRefCodeInterfacePrmDesc(const char* name, const char* alias,
                                                           const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                                           const EnumMsgIds* table, VnFeature* feature,
                                                           ParamCategory category)
    : VNEnumPrmDesc(name, alias, 0, nullptr, prompt, attribs, table, nullptr, feature, category)
{
}

ModelRefCodeInterfacePrmDesc::ModelRefCodeInterfacePrmDesc(const ModelRefCodeInterfacePrmDesc& other) = default;

ModelRefCodeInterfacePrmDesc::~ModelRefCodeInterfacePrmDesc() = default;

VNPrmDesc* ModelRefCodeInterfacePrmDesc::clone() const
{
    // The copy constructor is protected, so outside code copies a descriptor through this call,
    // which allocates a new object each time.
    return new ModelRefCodeInterfacePrmDesc(*this);
}

int ModelRefCodeInterfacePrmDesc::getEnumValue(VNSVKRObjectBase* object, int, bool) const
{
    // The cast gives null both for a null object and for one that is not a VNBlock, and either
    // reads as 0.
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? 0 : get_model_blk_code_interface(block);
}

vnsvDiagnosticImpl* ModelRefCodeInterfacePrmDesc::setEnumValue(VNSVKRObjectBase* object, int, int value, bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    // An object that is not a block is left alone and yields no diagnostic.
    return block == nullptr ? nullptr
                            : set_model_blk_code_interface(block, static_cast<mdlref::MdlRefBlkCodeInterface>(value));
}

VN_FILE_STATICS();
