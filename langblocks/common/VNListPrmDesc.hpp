#pragma once
// The list-valued descriptor (type code 17): a parameter whose value is a structure of named text
// items (port names, bus object names, a port block's interface data). The block keeps the value:
// a setter (block, array, element index) -> diagnostic stores it, a getter (block, element index)
// -> array hands it out. A list has no dialog widget and no text form.
//
// A value handed in is accepted when it is empty, or a structure whose first element has only
// character-array fields none of which is named "ListType" (any case); otherwise
// VantricBlock:Foundation:InvListExpr or ListExprContainsWrongWord (descriptor name), tested field
// by field, the class first. An operation whose callable is missing throws the callable's
// empty-call exception.

#include "buildinfo/vn_export.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <string>

template <class TBlock>
class VN_EXPORT VNListPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, const dxArray_tag*>;
    using Getter = prmdesc::MGetter<TBlock, const dxArray_tag*>;

    // The common arguments (the description text is not kept), then the setter and the getter.
    VNListPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                  const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* /*description*/,
                  VnFeature* feature, ParamCategory category, const Setter& setter, const Getter& getter)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, nullptr, feature, category),
          mSetter(setter),
          mGetter(getter)
    {
        setPrmType(VN_PRM_LIST);
        setValueAccess(!mGetter.empty(), !mSetter.empty());
    }

    ~VNListPrmDesc() override = default;

    VNPrmDesc* clone() const override { return new VNListPrmDesc(*this); }

    int getPrmType() const override { return VN_PRM_LIST; }

    bool isa(int prmType) const override { return prmType == VN_PRM_LIST || VNPrmDesc::isa(prmType); }

    std::u16string getValueInStr(VNSVKRObjectBase*, int) const override { return {}; }

    std::u16string getValueAsString(VNBlock*, int) const override { return {}; }

    // The source's list, read through the source descriptor's getter, stored through this setter.
    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override
    {
        const auto* list = dynamic_cast<const VNListPrmDesc*>(sourceDesc);
        const dxArray_tag* value = list == nullptr ? nullptr : list->mGetter(blockOf(source), sourceIndex);
        return mSetter(blockOf(destination), value, destinationIndex);
    }

    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override
    {
        if (!supportsSet()) {
            return false;
        }
        if (!supportsGet() || isAttribSet(0x8)) {
            return true;
        }
        dxArray_tag* current = getInDx_Impl(object, index);
        const bool changing = !dxAreMatricesEqual(current, newValue);
        dxDestroyArray(current);
        return changing;
    }

    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override
    {
        functor(this, category, integer, flag1, flag2, VN_PRM_LIST);
    }

    dxArray_tag* getWidgetStruct(VNSVKRObjectBase*, int, void*, const char*, const vnDialogInfo*, int,
                                 const std::u16string&, void*) const override
    {
        return nullptr;
    }

    // A new array the caller owns: the getter's temporary itself, else a shared copy; an empty
    // 0-by-0 double when the value cannot be read or is null.
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        if (!supportsGet()) {
            return dxCreateDoubleMatrix(0, 0);
        }
        const dxArray_tag* value = mGetter(blockOf(object), index);
        if (value == nullptr) {
            return dxCreateDoubleMatrix(0, 0);
        }
        if (dxIsTemporaryArray(value)) {
            return const_cast<dxArray_tag*>(value);
        }
        return dxCreateSharedDataCopy(value);
    }

    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        if (!supportsSet()) {
            return nullptr;
        }
        if (vnsvDiagnosticImpl* refused = checkListValue(value)) {
            return refused;
        }
        return mSetter(blockOf(object), value, index);
    }

    // Writes a value that is present and not empty; for a model block only a structure with some
    // non-empty text in its first element.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer, bool,
                      BdWriterFunctor& functor) const override
    {
        const dxArray_tag* value = mGetter(blockOf(object), index);
        if (value == nullptr || dxIsEmpty(value)) {
            return;
        }
        const TBlock* block = blockOf(object);
        if (block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK && !hasSomeText(value)) {
            return;
        }
        functor.writeArrayValue(this, writer, getName().c_str(), value, VN_PRM_LIST);
    }

    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase*, int) const override { return nullptr; }

    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase*, int, const dxArray_tag*) const override { return nullptr; }

protected:
    VNListPrmDesc(const VNListPrmDesc& other) = default;
    // The getter, for kinds that write the value their own way.
    const Getter& getListGetter() const noexcept { return mGetter; }

private:
    static TBlock* blockOf(VNSVKRObjectBase* object) { return dynamic_cast<TBlock*>(object); }

    vnsvDiagnosticImpl* checkListValue(const dxArray_tag* value) const
    {
        if (value == nullptr || dxIsEmpty(value)) {
            return nullptr;
        }
        if (!dxIsStruct(value)) {
            return vnsvCreateDiagnostic(VantricBlock::Foundation::InvListExpr(getName()), "");
        }
        const int fields = dxGetNumberOfFields(value);
        for (int f = 0; f < fields; ++f) {
            const dxArray* field = dxGetFieldByNumber(value, 0, f);
            if (field == nullptr || !dxIsChar(field)) {
                return vnsvCreateDiagnostic(VantricBlock::Foundation::InvListExpr(getName()), "");
            }
            const char* fieldName = dxGetFieldNameByNumber(value, f);
            if (fieldName != nullptr && boost::algorithm::iequals(std::string(fieldName), "ListType")) {
                return vnsvCreateDiagnostic(VantricBlock::Foundation::ListExprContainsWrongWord(getName()), "");
            }
        }
        return nullptr;
    }

    static bool hasSomeText(const dxArray_tag* value)
    {
        if (!dxIsStruct(value)) {
            return false;
        }
        const int fields = dxGetNumberOfFields(value);
        for (int f = 0; f < fields; ++f) {
            const dxArray* field = dxGetFieldByNumber(value, 0, f);
            if (field != nullptr && dxIsChar(field) && !dxIsEmpty(field)) {
                return true;
            }
        }
        return false;
    }

    Setter mSetter;
    Getter mGetter;
};

extern template class VNListPrmDesc<VNBlock>;
