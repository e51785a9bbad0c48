#pragma once
// The descriptor of a model block's ParameterArgumentValues (type code 43): an array parameter
// whose stored form is one text, the argument values separated by commas, saved as that text.
// Its array getter and setter are the model block's parameter-argument accessors.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"

class ModelRefBlock;

class VN_EXPORT VNPrmArgValuesPrmDesc : public VNDxArrayPrmDesc<VNBlock> {
public:
    static constexpr int PRM_TYPE = 43;

    VNPrmArgValuesPrmDesc();
    ~VNPrmArgValuesPrmDesc() override;

    int getPrmType() const override { return PRM_TYPE; }
    bool isa(int prmType) const override;
    // The stored text.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;
    // The stored text as a text parameter (value kind 2) when it is not empty.
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;
};

// The parameter-argument values as an array (kept by the block), and the setter of an array value.
VN_EXPORT const dxArray_tag* get_model_parameter_argument_values(const ModelRefBlock* block);
VN_EXPORT vnsvDiagnosticImpl* set_model_parameter_argument_values(ModelRefBlock* block, const dxArray_tag* value);
