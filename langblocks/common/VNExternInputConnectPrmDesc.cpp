/*
 * Builds the dialog widget of a text parameter in two stages: the text descriptor makes a base
 * widget, then an interpreter function turns it into the final one. The type queries add this
 * descriptor's own code to the text one. The class adds no fields, so everything it stores lives
 * in the base.
 */
#include "langblocks/common/VNExternInputConnectPrmDesc.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

VNExternInputConnectPrmDesc::VNExternInputConnectPrmDesc(const char* name, const char* alias, int groupId,
                                                         const char* groupStr, const vnsvStringOrID& prompt,
                                                         VNPrmAttribs attribs, const char* defaultValue,
                                                         VnFeature* feature, ParamCategory category,
                                                         PrmDescBridge* bridge)
    : VNStringPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category, bridge)
{
}

VNExternInputConnectPrmDesc::VNExternInputConnectPrmDesc(const VNExternInputConnectPrmDesc& other) = default;

VNExternInputConnectPrmDesc::~VNExternInputConnectPrmDesc() = default;

VNPrmDesc* VNExternInputConnectPrmDesc::clone() const
{
    // The copy constructor is protected, so outside code copies through here; the caller owns the
    // new object.
    return new VNExternInputConnectPrmDesc(*this);
}

int VNExternInputConnectPrmDesc::getPrmType() const
{
    return PRM_TYPE;
}

bool VNExternInputConnectPrmDesc::isa(int prmType) const
{
    // Codes 59 and VN_PRM_STRING answer true at once; for other codes the base decides.
    return prmType == VN_PRM_STRING || prmType == PRM_TYPE || VNStringPrmDesc::isa(prmType);
}

dxArray_tag* VNExternInputConnectPrmDesc::getWidgetStruct(VNSVKRObjectBase* object, int index, void* dialogData,
                                                          const char* tag, const vnDialogInfo* dialogInfo,
                                                          int currentValue, const std::u16string& text,
                                                          void* items) const
{
    dxArray* base = VNStringPrmDesc::getWidgetStruct(object, index, dialogData, tag, dialogInfo, currentValue, text, items);
    const dxArray* inputs[] = {base};
    dxArray* widget = nullptr;
    vnsvDiagnosticImpl* failure =
        vnsvFEVAL_NoThrow(1, &widget, 1, inputs, "Vantric.externInput.getExternInputConnectWidget");
    // Failure comes back as a returned diagnostic, so freeing the intermediate widget before
    // testing it covers both outcomes.
    dxDestroyArray(base);
    if (failure != nullptr) {
        // The diagnostic is dropped here: the caller sees null but not the reason.
        vnsvDiscardDiagnostic(failure);
        dxDestroyArray(widget);
        return nullptr;
    }
    return widget;
}

VN_FILE_STATICS();
