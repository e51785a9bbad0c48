#include "langblocks/mdlref/VNVariantPrmDesc.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"

VNVariantPrmDesc::VNVariantPrmDesc(const Setter& setter, const Getter& getter)
    : VNDxArrayPrmDesc("Variants", VNPrmAttribs(0x384101015ULL), PARAM_CATEGORY_BLOCK_DIALOG, setter, getter)
{
}

VNVariantPrmDesc::~VNVariantPrmDesc() = default;

void VNVariantPrmDesc::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index,
                                    vns::writer::blockDiagram* writer, bool, BdWriterFunctor&) const
{
    const dxArray_tag* const* value = getDxArrayPtr(object, index);
    if (value != nullptr && *value != nullptr && !dxIsEmpty(*value)) {
        writer->wrDxArrayProperty(getName().c_str(), *value, 0);
    }
}

VN_FILE_STATICS();
