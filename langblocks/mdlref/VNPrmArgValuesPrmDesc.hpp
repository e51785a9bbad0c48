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

#include <string>
#include <vector>

// The parameter-argument values as an array: a structure with a field per argument while
// ParameterTestPoint and ReturnParameterArgumentValuesAsStruct are on, else the stored text. The
// block keeps the array; the next call destroys it.
VN_EXPORT const dxArray_tag* get_model_parameter_argument_values(const ModelRefBlock* block);
// Takes a text (ordered arguments only), an empty value, or a scalar structure with a field per
// argument (every field is checked before any value changes).
VN_EXPORT vnsvDiagnosticImpl* set_model_parameter_argument_values(ModelRefBlock* block, const dxArray_tag* value);
// Null when every value text is at most one expression without comment; else the diagnostic about
// the first that is not (named by the argument's display name while the description has one).
VN_EXPORT vnsvDiagnosticImpl* check_model_parameter_argument_values_list(const ModelRefBlock* block,
                                                                        const std::vector<std::u16string>& values);
// The same for a cell vector of texts (an empty array passes; anything else is refused).
VN_EXPORT vnsvDiagnosticImpl* check_model_parameter_argument_values_list(const ModelRefBlock* block,
                                                                        const dxArray_tag* values);
// The description of the referenced model's arguments the block's interface info holds (null: no
// info or no arguments).
VN_EXPORT const dxArray_tag* GetModelRefParamArgInfo(const VNBlock* block);
