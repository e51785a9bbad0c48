#pragma once
// The model mask as a part of its own: the object that holds a model's mask and writes it, the
// names of the part in a model file and in a protected-model package, and the rule that decides
// whether a save writes the part.
//
// Part content (through the block-diagram writer): a "ModelMask" section holding the mask object
// written as the parameter "MaskObject" (vnsWriteCOSObject).

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

#include <string>

class VNRootBD;
class vnSaveOptions;
class vnsPartDefinition;
namespace opc::model {
class PartName;
}
namespace vns::writer {
class blockDiagram;
}

class VN_EXPORT vnsModelMaskInterface {
public:
    // No mask.
    vnsModelMaskInterface() = default;
    // Holds the mask object (null: no mask).
    explicit vnsModelMaskInterface(dxo::COSInterfacePtr mask) noexcept;
    // The mask of the diagram's model-mask block at this moment (later changes of the block's mask
    // are not followed): none for a null diagram, a diagram without a model-mask block, or a block
    // whose mask has no handle object.
    explicit vnsModelMaskInterface(const VNRootBD* root);

    void setModelMask(dxo::COSInterfacePtr mask) noexcept { mMask = std::move(mask); }
    dxo::COSInterfacePtr getModelMask() const { return mMask; }
    bool hasModelMask() const noexcept { return mMask != nullptr; }

    // Writes the part content; nothing without a mask.
    void write(vns::writer::blockDiagram& writer) const;

private:
    dxo::COSInterfacePtr mMask;
};

namespace ModelMaskPartHelper {

// "ModelMask", the section that holds the mask.
VN_EXPORT const char* getRootTag() noexcept;
// "MaskObject", the parameter the mask object is written as.
VN_EXPORT const char* getParamName() noexcept;
// The part name: "/info/modelMask.xml" in a protected-model package, "/vantric/modelMask.xml" in a
// model file.
VN_EXPORT const opc::model::PartName& getModelMaskPartName(bool isProtected);
// The relationship type that reaches the part.
VN_EXPORT const std::u16string& getModelMaskPartRelationship(bool isProtected);
// Marks the model-file part (by its relationship id, "modelMask") dirty in the diagram's edit
// parameters, so that the next save writes it again; a null diagram is left alone.
VN_EXPORT void setModelMaskPartDirty(const VNRootBD* root);
// Whether a save with the options writes the part: always for no options or a plain save (no
// target release); for an export, only to a release later than 2016.1 (or to no release).
VN_EXPORT bool isOkayToSaveModelMask(const vnSaveOptions* options);

} // namespace ModelMaskPartHelper

// The definition of the part in a protected-model package (true) or a model file (false); made on
// first request and kept until the process ends.
VN_EXPORT const vnsPartDefinition& getModelMaskPartDefinition(bool isProtected);
