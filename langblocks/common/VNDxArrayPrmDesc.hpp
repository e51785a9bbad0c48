#pragma once
// The array-valued descriptor (type code 10): a parameter whose value is an array value of the
// numeric product. Array parameters have no dialog widget and no text form.
//
// Where the value lives:
//   - with a getter (block, index) -> array: the block keeps it. An array the getter hands out as a
//     temporary becomes the receiver's; any other array stays the block's, and callers get a shared
//     copy. The descriptor never keeps or releases a getter's array.
//   - with a setter (block, array, index) -> diagnostic: setting goes to the block. Without a setter
//     a descriptor that has a getter is read-only and refuses a set with
//     VantricBlock:Foundation:PrmNotSettable.
//   - with neither: the descriptor itself keeps the last value set (a persistent shared copy),
//     for every block of the kind.

#include "buildinfo/vn_export.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <string>

template <class TBlock>
class VN_EXPORT VNDxArrayPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, const dxArray_tag*>;
    using Getter = prmdesc::MGetter<TBlock, const dxArray_tag*>;

    // The common arguments, then the setter and the getter (either may be empty).
    VNDxArrayPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                     ParamCategory category, const Setter& setter, const Getter& getter)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category),
          mGetter(getter),
          mSetter(setter)
    {
        setPrmType(VN_PRM_DXARRAY);
        setValueAccess(true, !mSetter.empty() || mGetter.empty());
    }

    // The short form: no alias, group, prompt, default text or feature switch.
    VNDxArrayPrmDesc(const char* name, VNPrmAttribs attribs, ParamCategory category, const Setter& setter,
                     const Getter& getter)
        : VNDxArrayPrmDesc(name, nullptr, 0, nullptr, vnsvStringOrID(), attribs, nullptr, nullptr, category, setter,
                           getter)
    {
    }

    ~VNDxArrayPrmDesc() override = default;

    // ---- the base's operations ----------------------------------------------------------------------
    VNPrmDesc* clone() const override { return new VNDxArrayPrmDesc(*this); }

    int getPrmType() const override { return VN_PRM_DXARRAY; }

    bool isa(int prmType) const override { return prmType == VN_PRM_DXARRAY || VNPrmDesc::isa(prmType); }

    std::u16string getValueInStr(VNSVKRObjectBase*, int) const override { return {}; }

    std::u16string getValueAsString(VNBlock*, int) const override { return {}; }

    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override
    {
        Held value = sourceValue(sourceDesc, source, sourceIndex);
        return setInDx_Impl(destination, destinationIndex, value.array);
    }

    // Whether the new value differs from the current one: false when the parameter cannot be set,
    // true when it cannot be read or attribute bit 0x8 is set; two null or empty values are equal.
    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override
    {
        if (!supportsSet()) {
            return false;
        }
        if (!supportsGet() || isAttribSet(0x8)) {
            return true;
        }
        const Held current = acquire(object, index);
        const bool currentEmpty = dxIsEmpty(current.array);
        const bool newEmpty = dxIsEmpty(newValue);
        if (currentEmpty || newEmpty) {
            return currentEmpty != newEmpty;
        }
        return !dxAreMatricesEqual(current.array, newValue);
    }

    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override
    {
        functor(this, category, integer, flag1, flag2, VN_PRM_DXARRAY);
    }

    dxArray_tag* getWidgetStruct(VNSVKRObjectBase*, int, void*, const char*, const vnDialogInfo*, int,
                                 const std::u16string&, void*) const override
    {
        return nullptr;
    }

    // The value as a new array the caller owns: an empty 0-by-0 double when there is none, a
    // getter's temporary itself, otherwise a shared copy (in the external form).
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        Held value = acquire(object, index);
        if (value.array == nullptr) {
            return dxCreateDoubleMatrix(0, 0);
        }
        if (value.owned) {
            return value.release();
        }
        return dxoIsInternalForm(value.array) ? dxoConvertArrayToExternal(value.array)
                                              : dxCreateSharedDataCopy(value.array);
    }

    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        if (mSetter) {
            TBlock* block = dynamic_cast<TBlock*>(object);
            if (block == nullptr) {
                return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotSettable(getName()), "");
            }
            return mSetter(block, value, index);
        }
        if (mGetter) {
            // The value belongs to the block, which offers no way to change it.
            return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotSettable(getName()), "");
        }
        vnsvDiagnosticImpl* diagnostic = nullptr;
        // The copy is made before the kept value goes: the new value may be that very array.
        dxArray_tag* copy = dxIsEmpty(value) ? nullptr : dxCreateSharedDataCopy(value);
        mStore.reset();
        mCache = nullptr;
        if (copy != nullptr) {
            dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
            mStore.reset(copy, dxDestroyArray);
            mCache = copy;
        } else if (!dxIsEmpty(value)) {
            diagnostic = vnsvCreateOutOfMemoryDiagnostic();
        }
        if (!isAttribSet(0x80) && diagnostic == nullptr && getCategory() == PARAM_CATEGORY_BLOCK_DIALOG) {
            setBlockDiagramAsDirty(object);
        }
        return diagnostic;
    }

    // Writes a value that is present and not empty through the functor's array writer.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer, bool,
                      BdWriterFunctor& functor) const override
    {
        const Held value = acquire(object, index);
        if (!dxIsEmpty(value.array)) {
            functor.writeArrayValue(this, writer, getName().c_str(), value.array, VN_PRM_DXARRAY);
        }
    }

    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase*, int) const override { return nullptr; }

    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase*, int, const dxArray_tag*) const override { return nullptr; }

    // ---- own operations -------------------------------------------------------------------------------
    // The address of the current value: with a getter its answer for (object, index), which the
    // caller takes over when it is a temporary; otherwise the value the descriptor keeps.
    virtual const dxArray_tag* const* getDxArrayPtr(VNSVKRObjectBase* object, int index) const
    {
        if (mGetter) {
            TBlock* block = dynamic_cast<TBlock*>(object);
            mCache = block == nullptr ? nullptr : mGetter(block, index);
        } else {
            mCache = mStore.get();
        }
        return &mCache;
    }

protected:
    // A copy shares the kept value; a set on either replaces only its own.
    VNDxArrayPrmDesc(const VNDxArrayPrmDesc& other) = default;

private:
    // A value in hand: owned when it is a temporary that this call must release or hand on.
    struct Held {
        const dxArray_tag* array = nullptr;
        bool owned = false;
        Held() = default;
        Held(const dxArray_tag* a, bool o) : array(a), owned(o) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        Held(Held&& other) noexcept : array(other.array), owned(other.owned) { other.owned = false; }
        ~Held()
        {
            if (owned) {
                dxDestroyArray(const_cast<dxArray_tag*>(array));
            }
        }
        dxArray_tag* release()
        {
            owned = false;
            return const_cast<dxArray_tag*>(array);
        }
    };

    // The current value without leaving a getter's temporary behind in the descriptor.
    Held acquire(VNSVKRObjectBase* object, int index) const
    {
        const dxArray_tag* array = *getDxArrayPtr(object, index);
        const bool owned = mGetter && dxIsTemporaryArray(array);
        if (owned) {
            mCache = nullptr;
        }
        return Held(array, owned);
    }

    // The value of another descriptor's parameter.
    static Held sourceValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index)
    {
        if (const auto* array = dynamic_cast<const VNDxArrayPrmDesc*>(desc)) {
            return array->acquire(object, index);
        }
        return desc == nullptr ? Held() : Held(desc->getInDx_Impl(object, index), true);
    }

    Getter mGetter;
    Setter mSetter;
    mutable const dxArray_tag* mCache = nullptr;      // the answer of the last getDxArrayPtr
    mutable std::shared_ptr<dxArray_tag> mStore;      // the kept value of a descriptor without callables
};

extern template class VNDxArrayPrmDesc<VNBlock>;
