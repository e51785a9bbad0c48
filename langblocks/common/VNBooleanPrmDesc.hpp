#pragma once
// The on/off descriptor (type code 1): a parameter whose value is "on" or "off". The value is kept
// either by the block's own callables (a setter, a getter and a default getter, bound through an
// owned callback bridge) or, for a descriptor made without callables, by the bridge bound after
// construction (normally the shared block bridge: the block's own parameter store):
//
//     auto* d = new VNBooleanPrmDesc<VNBlock, VNBlock>("TreatAsAtomicUnit", nullptr, 0, "Vantric:dialog:Main",
//                                                      prompt, attribs, nullptr, nullptr,
//                                                      PARAM_CATEGORY_BLOCK_DIALOG);
//     d->setPrmDescBridge(getBlockPrmDescBridge(), false);
//     getBlockPrmDescBridge()->attachPrmDesc(d);
//
// The model file holds the value as "on" or "off"; with the skip-default flag a value equal to the
// default is not written.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/PrmDescValueRules.hpp"
#include "langblocks/common/PrmDescWidget.hpp"
#include "langblocks/common/VNBooleanObjParamCustomBridge.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <string>

template <class TObject, class TBlock>
class VN_EXPORT VNBooleanPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, bool>;
    using Getter = prmdesc::MGetter<TBlock, bool>;
    using DefGetter = prmdesc::MDefGetter<TBlock, bool>;

    // The common arguments only; the bridge is bound afterwards.
    VNBooleanPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                     ParamCategory category)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category)
    {
        setPrmType(VN_PRM_BOOLEAN);
    }

    // The common arguments and the block's callables (an empty one counts as absent).
    VNBooleanPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                     ParamCategory category, const Setter& setter, const Getter& getter, const DefGetter& defGetter)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category)
    {
        init(setter, getter, defGetter);
    }

    // The short form: no alias, group, default text or feature switch.
    VNBooleanPrmDesc(const char* name, ParamCategory category, VNPrmAttribs attribs, const Setter& setter,
                     const Getter& getter, const DefGetter& defGetter, const vnsvStringOrID& prompt = vnsvStringOrID())
        : VNBooleanPrmDesc(name, nullptr, 0, nullptr, prompt, attribs, nullptr, nullptr, category, setter, getter,
                           defGetter)
    {
    }

    ~VNBooleanPrmDesc() override = default;

    // Binds the callables through a new owned bridge and tells the bridge about the descriptor.
    void init(const Setter& setter, const Getter& getter, const DefGetter& defGetter)
    {
        PrmDescBridge* bridge = prmdesc::createBooleanCustomObjectParamBridgeInstance<TBlock>(getter, setter, defGetter);
        setPrmDescBridge(bridge, true);
        setPrmType(VN_PRM_BOOLEAN);
        bridge->attachPrmDesc(this);
    }

    // ---- the base's operations ----------------------------------------------------------------------
    VNPrmDesc* clone() const override { return new VNBooleanPrmDesc(*this); }

    int getPrmType() const override { return VN_PRM_BOOLEAN; }

    bool isa(int prmType) const override { return prmType == VN_PRM_BOOLEAN || VNPrmDesc::isa(prmType); }

    // "on" or "off"; empty when the value cannot be read at all; throws the diagnostic of
    // PrmCheckReadable when it cannot be read for this object.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override
    {
        if (!supportsGet()) {
            return {};
        }
        if (vnsvDiagnosticImpl* diagnostic = PrmCheckReadable(this, object)) {
            vnsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
        }
        return convertBooleanToUString(getBooleanValue(object, index, false), false);
    }

    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override
    {
        return prmdesc::copyValueWith(
            [&] { return readBooleanOf(sourceDesc, source, sourceIndex); },
            [&](bool value) { return setBooleanValue(destination, destinationIndex, value, false); });
    }

    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override
    {
        return prmdesc::isValueChangingWith(
            *this, [&] { return getBooleanValue(object, index, false); },
            [&](int& parsed) { return BooleanSetCheckFcn(object, getName().c_str(), newValue, parsed, this); },
            [](bool current, int parsed) { return current != (parsed != 0); });
    }

    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override
    {
        functor(this, category, integer, flag1, flag2, VN_PRM_BOOLEAN);
    }

    // A check box: "Type", "Name", "Value", "Tag", "ObjectMethod", "MethodArgs", "ArgDataTypes".
    dxArray_tag* getWidgetStruct(VNSVKRObjectBase*, int, void*, const char* tag, const vnDialogInfo*, int currentValue,
                                 const std::u16string&, void*) const override
    {
        using prmdesc::widget::Field;
        return prmdesc::widget::makeStruct({
            Field{"Type", dxCreateString("checkbox")},
            Field{"Name", dxCreateString_UTF16(getPrompt().getDisplayText().ustring())},
            Field{"Value", dxCreateDoubleScalar(currentValue)},
            Field{"Tag", dxCreateString(tag)},
            Field{"ObjectMethod", dxCreateString("handleCheckEvent")},
            Field{"MethodArgs", prmdesc::widget::methodArgs(getID())},
            Field{"ArgDataTypes", prmdesc::widget::argDataTypes()},
        });
    }

    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        return convertEnumsToMatrix(getBooleanValue(object, index, false) ? 1 : 0);
    }

    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        int parsed = 0;
        if (vnsvDiagnosticImpl* diagnostic = BooleanSetCheckFcn(object, getName().c_str(), value, parsed, this)) {
            return diagnostic;
        }
        return setBooleanValue(object, index, parsed != 0, false);
    }

    // Writes "on" or "off". With the skip-default flag nothing is written for a value equal to the
    // default: the bridge's default, else the one the process-wide default-value callback reports.
    // A default that the callback reports but that does not parse counts as unknown (the value is
    // written), so that no value is lost on saving.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override
    {
        const bool value = getBooleanValue(object, index, false);
        if (skipDefault &&
            prmdesc::isDefaultForWrite(
                *this, object, value, [&](bool& out) { return hasDefaultValue(object, out); },
                [&](const dxArray_tag* produced, int& parsed) {
                    return BooleanSetCheckFcn(object, getName().c_str(), produced, parsed, this);
                },
                [&](int parsed) { return value == (parsed != 0); })) {
            return;
        }
        if (const char* text = convertBooleanToString(value, true)) {
            functor.writeTextValue(this, writer, getName().c_str(), text, VN_PRM_BOOLEAN);
        }
    }

    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        if (object == nullptr || object->getObjectType() != VN_OBJECT_BLOCK) {
            return nullptr;
        }
        return convertEnumsToMatrix(PrmDescDialogGetBooleanHelper(this, object, index) ? 1 : 0);
    }

    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        if (object == nullptr || object->getObjectType() != VN_OBJECT_BLOCK) {
            return nullptr;
        }
        int parsed = 0;
        if (vnsvDiagnosticImpl* diagnostic = BooleanSetCheckFcn(object, getName().c_str(), value, parsed, this)) {
            return diagnostic;
        }
        return PrmDescDialogSetBooleanHelper(this, object, index, parsed != 0);
    }

    // ---- own operations -------------------------------------------------------------------------------
    // The block's value of this parameter (its ID) from a value source (1: the flag of
    // getBooleanValue); false for an object that is not a block.
    virtual bool getBlockBooleanValue(TBlock* block, int source) const
    {
        if (block == nullptr || block->getObjectType() != VN_OBJECT_BLOCK) {
            return false;
        }
        return getBooleanValue(block, getID(), source == 1);
    }

    // The same from value source 0.
    virtual bool getBlockBooleanValue(TBlock* block) const { return getBlockBooleanValue(block, 0); }

    // The value through the bridge; the flag is the library's.
    virtual bool getBooleanValue(VNSVKRObjectBase* object, int index, bool /*flag*/) const
    {
        return effectiveBridge()->boolGetValue(this, object, index);
    }

    virtual vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool /*flag*/) const
    {
        return effectiveBridge()->boolSetValue(this, object, index, value);
    }

    // Whether a default is known for the object, and which.
    virtual bool hasDefaultValue(VNSVKRObjectBase* object, bool& out) const
    {
        return effectiveBridge()->boolGetDefault(this, object, out);
    }

protected:
    VNBooleanPrmDesc(const VNBooleanPrmDesc& other) = default;

private:
    // The on/off value of another descriptor's parameter.
    static bool readBooleanOf(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index)
    {
        if (const auto* boolean = dynamic_cast<const VNBooleanPrmDesc*>(desc)) {
            return boolean->getBooleanValue(object, index, false);
        }
        return desc != nullptr && desc->effectiveBridge()->boolGetValue(desc, object, index);
    }
};

extern template class VNBooleanPrmDesc<VNBlock, VNBlock>;
