/*
 * Describes the simulation-mode parameter of a model block as an enumeration whose value is read
 * and written through the block's mode accessors. Writing a diagram fetches the value through
 * getEnumValue, optionally drops it when it is the default, and otherwise saves its text form.
 */
#include "langblocks/mdlref/ModelRefSimulationModePrmDesc.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "messages/FileStatics.hpp"

ModelRefSimulationModePrmDesc::ModelRefSimulationModePrmDesc(const char* name, const char* alias,
                                                             const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                                             const EnumMsgIds* table, VnFeature* feature,
                                                             ParamCategory category)
    : VNEnumPrmDesc(name, alias, 0, nullptr, prompt, attribs, table, nullptr, feature, category)
{
}

ModelRefSimulationModePrmDesc::ModelRefSimulationModePrmDesc(const ModelRefSimulationModePrmDesc& other) = default;

ModelRefSimulationModePrmDesc::~ModelRefSimulationModePrmDesc() = default;

VNPrmDesc* ModelRefSimulationModePrmDesc::clone() const
{
    return new ModelRefSimulationModePrmDesc(*this);
}

void ModelRefSimulationModePrmDesc::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index,
                                                 vns::writer::blockDiagram* writer, bool skipDefault,
                                                 BdWriterFunctor& functor) const
{
    const int value = getEnumValue(object, index, false);
    // The default is looked up only when the caller asks to skip defaults. The three callbacks
    // supply the default value, parse a produced array into a mode, and compare that mode with the
    // current one.
    if (skipDefault &&
        prmdesc::isDefaultForWrite(
            *this, object, value, [&](int& out) { return hasDefaultValue(object, out); },
            [&](const dxArray_tag* produced, int& parsed) { return parse(object, produced, parsed); },
            [&](int parsed) { return value == parsed; })) {
        return;
    }
    const char* text = EnumMsgIds_EnumValue_to_string(getEnumMsgIdsTable(), value, false);
    // A value without text in the enumeration table is left out of the written diagram.
    if (text != nullptr && text[0] != '\0') {
        functor.writeTextValue(this, writer, getName().c_str(), text, VNPrmDesc::getPrmType());
    }
}

int ModelRefSimulationModePrmDesc::getEnumValue(VNSVKRObjectBase* object, int, bool) const
{
    // The object need not be a block; the cast then gives null and the mode reads as 0.
    const auto* block = dynamic_cast<const VNBlock*>(object);
    return block == nullptr ? 0 : get_model_blk_sim_mode(block);
}

vnsvDiagnosticImpl* ModelRefSimulationModePrmDesc::setEnumValue(VNSVKRObjectBase* object, int, int value, bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    // For an object that is not a block nothing is set, and the null returned is the same result
    // as a call without a diagnostic.
    return block == nullptr ? nullptr : set_model_blk_sim_mode(block, static_cast<mdlref::MdlRefBlkSimulationMode>(value));
}

VN_FILE_STATICS();
