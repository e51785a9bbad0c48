#pragma once
// The base of the descriptors whose value the block keeps (type code PrmType, a list or a vector):
// a setter (block, value, element index) -> diagnostic stores it, a getter (block, element index) ->
// value hands it out. Such a value has no dialog widget and no text form. An operation whose
// callable is missing throws the callable's empty-call exception.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"

#include <string>

template <class TBlock, class Value, int PrmType>
class VN_EXPORT VNKeptValuePrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, Value>;
    using Getter = prmdesc::MGetter<TBlock, Value>;

    // The common arguments (the description text is not kept), then the setter and the getter.
    VNKeptValuePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                       const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* /*description*/,
                       VnFeature* feature, ParamCategory category, const Setter& setter, const Getter& getter)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, nullptr, feature, category),
          mSetter(setter),
          mGetter(getter)
    {
        setPrmType(PrmType);
        setValueAccess(!mGetter.empty(), !mSetter.empty());
    }

    ~VNKeptValuePrmDesc() override = default;

    int getPrmType() const override { return PrmType; }

    bool isa(int prmType) const override { return prmType == PrmType || VNPrmDesc::isa(prmType); }

    std::u16string getValueInStr(VNSVKRObjectBase*, int) const override { return {}; }

    std::u16string getValueAsString(VNBlock*, int) const override { return {}; }

    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override
    {
        functor(this, category, integer, flag1, flag2, PrmType);
    }

    dxArray_tag* getWidgetStruct(VNSVKRObjectBase*, int, void*, const char*, const vnDialogInfo*, int,
                                 const std::u16string&, void*) const override
    {
        return nullptr;
    }

    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase*, int) const override { return nullptr; }

    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase*, int, const dxArray_tag*) const override
    {
        return nullptr;
    }

protected:
    VNKeptValuePrmDesc(const VNKeptValuePrmDesc& other) = default;

    static TBlock* blockOf(VNSVKRObjectBase* object) { return dynamic_cast<TBlock*>(object); }

    Setter mSetter;
    Getter mGetter;
};
