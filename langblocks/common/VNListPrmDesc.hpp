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
#include "langblocks/common/VNKeptValuePrmDesc.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <string>

template <class TBlock>
class VN_EXPORT VNListPrmDesc : public VNKeptValuePrmDesc<TBlock, const dxArray_tag*, VN_PRM_LIST> {
public:
    using Base = VNKeptValuePrmDesc<TBlock, const dxArray_tag*, VN_PRM_LIST>;
    // The common arguments (the description text is not kept), then the setter and the getter.
    using Base::Base;

    ~VNListPrmDesc() override = default;

    VNPrmDesc* clone() const override { return new VNListPrmDesc(*this); }

    // The source's list, read through the source descriptor's getter, stored through this setter.
    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override
    {
        const auto* list = dynamic_cast<const VNListPrmDesc*>(sourceDesc);
        const dxArray_tag* value = list == nullptr ? nullptr : list->mGetter(this->blockOf(source), sourceIndex);
        return this->mSetter(this->blockOf(destination), value, destinationIndex);
    }

    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override
    {
        if (!this->supportsSet()) {
            return false;
        }
        if (!this->supportsGet() || this->isAttribSet(0x8)) {
            return true;
        }
        dxArray_tag* current = getInDx_Impl(object, index);
        const bool changing = !dxAreMatricesEqual(current, newValue);
        dxDestroyArray(current);
        return changing;
    }

    // A new array the caller owns: the getter's temporary itself, else a shared copy; an empty
    // 0-by-0 double when the value cannot be read or is null.
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        if (!this->supportsGet()) {
            return dxCreateDoubleMatrix(0, 0);
        }
        const dxArray_tag* value = this->mGetter(this->blockOf(object), index);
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
        if (!this->supportsSet()) {
            return nullptr;
        }
        if (vnsvDiagnosticImpl* refused = checkListValue(value)) {
            return refused;
        }
        return this->mSetter(this->blockOf(object), value, index);
    }

    // Writes a value that is present and not empty; for a model block only a structure with some
    // non-empty text in its first element.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer, bool,
                      BdWriterFunctor& functor) const override
    {
        const dxArray_tag* value = this->mGetter(this->blockOf(object), index);
        if (value == nullptr || dxIsEmpty(value)) {
            return;
        }
        const TBlock* block = this->blockOf(object);
        if (block != nullptr && block->getBlockType() == MODELREFERENCE_BLOCK && !hasSomeText(value)) {
            return;
        }
        functor.writeArrayValue(this, writer, this->getName().c_str(), value, VN_PRM_LIST);
    }

protected:
    VNListPrmDesc(const VNListPrmDesc& other) = default;
    // The getter, for kinds that write the value their own way.
    const typename Base::Getter& getListGetter() const noexcept { return this->mGetter; }

private:
    vnsvDiagnosticImpl* checkListValue(const dxArray_tag* value) const
    {
        if (value == nullptr || dxIsEmpty(value)) {
            return nullptr;
        }
        if (!dxIsStruct(value)) {
            return vnsvCreateDiagnostic(VantricBlock::Foundation::InvListExpr(this->getName()), "");
        }
        const int fields = dxGetNumberOfFields(value);
        for (int f = 0; f < fields; ++f) {
            const dxArray* field = dxGetFieldByNumber(value, 0, f);
            if (field == nullptr || !dxIsChar(field)) {
                return vnsvCreateDiagnostic(VantricBlock::Foundation::InvListExpr(this->getName()), "");
            }
            const char* fieldName = dxGetFieldNameByNumber(value, f);
            if (fieldName != nullptr && boost::algorithm::iequals(std::string(fieldName), "ListType")) {
                return vnsvCreateDiagnostic(VantricBlock::Foundation::ListExprContainsWrongWord(this->getName()),
                                            "");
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
};

extern template class VNListPrmDesc<VNBlock>;
