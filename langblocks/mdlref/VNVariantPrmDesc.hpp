#pragma once
// The descriptor of a model block's Variants: an array parameter whose value is the block's
// variants struct array (ModelRefVariants), saved in the model file as an array property.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"

class VN_EXPORT VNVariantPrmDesc : public VNDxArrayPrmDesc<VNBlock> {
public:
    // "Variants", attribute word 0x384101015, category 14, with the block's variants setter and getter.
    VNVariantPrmDesc(const Setter& setter, const Getter& getter);
    ~VNVariantPrmDesc() override;

    // Writes the variants array, when present and not empty, with wrDxArrayProperty (property type 0).
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;
};
