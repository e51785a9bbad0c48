#pragma once
// The vector-valued descriptor (type code 20): a parameter whose value is a vector of object
// handles of the older object system (signal-logging properties). The block keeps the value: a
// setter (block, vector, element index) -> diagnostic stores it, a getter (block, element index)
// -> vector hands it out. A vector has no dialog widget and no text form.
//
// A value handed in must be an object of class "handle.handle" or "handle vector", or empty (the
// setter then gets no vector); anything else, or a value that does not convert, gives
// VantricBlock:Foundation:InvVectorExpr (the value as text, descriptor name). An operation whose
// callable is missing throws the callable's empty-call exception.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNKeptValuePrmDesc.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <memory>
#include <string>

template <class TBlock>
class VN_EXPORT VNVectorPrmDesc : public VNKeptValuePrmDesc<TBlock, const Vector*, VN_PRM_VECTOR> {
public:
    using Base = VNKeptValuePrmDesc<TBlock, const Vector*, VN_PRM_VECTOR>;
    // The common arguments (the description text is not kept), then the setter and the getter.
    using Base::Base;

    ~VNVectorPrmDesc() override = default;

    VNPrmDesc* clone() const override { return new VNVectorPrmDesc(*this); }

    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase*, int, const VNPrmDesc*, VNSVKRObjectBase*, int) const override
    {
        return nullptr;
    }

    // Values are not compared: a settable vector changes exactly when attribute flag 8 says so.
    bool isValueChanging(VNSVKRObjectBase*, int, const dxArray_tag*) const override
    {
        if (!this->supportsSet()) {
            return false;
        }
        if (!this->supportsGet()) {
            return true;
        }
        return this->isAttribSet(0x8);
    }

    // The vector's array form; an empty 0-by-0 double when the value cannot be read or is null.
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        if (!this->supportsGet()) {
            return dxCreateDoubleMatrix(0, 0);
        }
        const Vector* value = this->mGetter(this->blockOf(object), index);
        if (value == nullptr) {
            return dxCreateDoubleMatrix(0, 0);
        }
        return qbdtConvertToDravex(value);
    }

    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        if (!this->supportsSet()) {
            return nullptr;
        }
        if (dxIsEmpty(value)) {
            return this->mSetter(this->blockOf(object), nullptr, index);
        }
        if (!dxIsA(value, QB_HANDLE_CLASS) && !dxIsA(value, QB_HANDLE_VECTOR_CLASS)) {
            return refuse(value);
        }
        std::unique_ptr<Vector, Destroy> vector;
        {
            CSimpleAllAllocListsGuard guard(0, nullptr);
            try {
                vector.reset(qbdtConvertFromDravex(value));
            } catch (const fl::except::IException&) {
                return refuse(value);
            }
        }
        return this->mSetter(this->blockOf(object), vector.get(), index);
    }

    // Writes a vector that is present.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer, bool,
                      BdWriterFunctor& functor) const override
    {
        const Vector* value = this->mGetter(this->blockOf(object), index);
        if (value != nullptr) {
            functor.writeVectorValue(this, writer, this->getName().c_str(), value);
        }
    }

protected:
    VNVectorPrmDesc(const VNVectorPrmDesc& other) = default;

private:
    struct Destroy {
        void operator()(Vector* vector) const noexcept { QBInterfaceVectorType::getType().destroy(vector); }
    };

    vnsvDiagnosticImpl* refuse(const dxArray_tag* value) const
    {
        return vnsvCreateDiagnostic(
            VantricBlock::Foundation::InvVectorExpr(dxArrayToStdString(value), this->getName()), "");
    }
};

extern template class VNVectorPrmDesc<VNBlock>;
