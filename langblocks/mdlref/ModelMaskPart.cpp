/*
 * Carries a model's mask object from the diagram to a part of its own in the saved package. The
 * mask is taken from the diagram's mask block or handed in, and is written as a single section.
 * Two fixed definitions, one for protected packages and one for model files, supply the part
 * names, relationship types and id that the helpers return, so a change to a definition reaches
 * them all. Further helpers mark the part for rewriting and decide by target release whether it is
 * saved.
 */
#include "langblocks/mdlref/ModelMaskPart.hpp"

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnModelMaskBlockLookup.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/VNMaskObjectHandle.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/modelfileio/vnsWriteCOSObject.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/modeling/opc/PartName.hpp"

#include <memory>

namespace {

// Both kinds share the schema base and differ in the suffix, so a reader can tell a protected
// package's mask from a model file's by the relationship alone.
std::u16string relationshipTypeOf(bool isProtected)
{
    std::u16string type = mdlref::getSchemaBaseURI().ustring();
    type += isProtected ? u"vantric/protected/2015/relationships/modelMask" : u"vantric/2015/relationships/modelMask";
    return type;
}

// Lets a unique_ptr own an array that has to be released through dxDestroyArray rather than
// delete.
struct DestroyArray {
    void operator()(dxArray* array) const noexcept { dxDestroyArray(array); }
};

} // namespace

vnsModelMaskInterface::vnsModelMaskInterface(dxo::COSInterfacePtr mask) noexcept : mMask(std::move(mask)) {}

// Each early return leaves the mask null, which hasModelMask reports as no mask.
vnsModelMaskInterface::vnsModelMaskInterface(const VNRootBD* root)
{
    const VNBlock* block = getModelMaskBlock(root);
    if (block == nullptr) {
        return;
    }
    const VNMaskInterface* mask = block->getGrMask();
    if (mask == nullptr || mask->getMaskObjectHandle() == nullptr) {
        return;
    }
    // The array is owned here and destroyed when the constructor ends, so its first element is
    // taken before that; further elements are ignored.
    const std::unique_ptr<dxArray, DestroyArray> objects(mask->getMaskObjectHandle()->getMaskObjects());
    if (objects != nullptr) {
        mMask = omGetArrayElement(objects.get(), 0);
    }
}

void vnsModelMaskInterface::write(vns::writer::blockDiagram& writer) const
{
    // Without a mask not even an empty section is written.
    if (mMask == nullptr) {
        return;
    }
    writer.wrElementStart(ModelMaskPartHelper::getRootTag(), false);
    vnsWriteCOSObject(writer, ModelMaskPartHelper::getParamName(), mMask, 0, nullptr);
    writer.wrElementEnd();
}

namespace ModelMaskPartHelper {

const char* getRootTag() noexcept
{
    return "ModelMask";
}

const char* getParamName() noexcept
{
    return "MaskObject";
}

const opc::model::PartName& getModelMaskPartName(bool isProtected)
{
    // Both names are built on the first call, whichever kind is asked for, and are static because
    // the function returns a reference to them.
    static const opc::model::PartName protectedName(getModelMaskPartDefinition(true).getPartName().ustring());
    static const opc::model::PartName fileName(getModelMaskPartDefinition(false).getPartName().ustring());
    return isProtected ? protectedName : fileName;
}

const std::u16string& getModelMaskPartRelationship(bool isProtected)
{
    static const std::u16string protectedType(getModelMaskPartDefinition(true).getRelationshipType().ustring());
    static const std::u16string fileType(getModelMaskPartDefinition(false).getRelationshipType().ustring());
    return isProtected ? protectedType : fileType;
}

void setModelMaskPartDirty(const VNRootBD* root)
{
    // Edit parameters may be missing, in which case nothing is marked. The id comes from the
    // model-file definition, so protected packages are not concerned.
    if (vnBlockDiagramEditParams* params = vnBlockDiagramEditParams::get(root)) {
        params->setPartDirty(getModelMaskPartDefinition(false).getId().ustring());
    }
}

bool isOkayToSaveModelMask(const vnSaveOptions* options)
{
    if (options == nullptr || options->getTargetRelease().empty()) {
        return true;
    }
    const vnu::VantricVersion target = options->getTargetVersion();
    // A negative major number is treated like no target release, so the part is written.
    if (target.major < 0) {
        return true;
    }
    // The comparison is strict: an export to 2016.1 itself leaves the part out, one to 2016.2
    // writes it.
    return target > vnsVantricVersions::getVersion(u"2016.1");
}

} // namespace ModelMaskPartHelper

const vnsPartDefinition& getModelMaskPartDefinition(bool isProtected)
{
    // Both definitions are made together on the first call, and the schema base is read at that
    // moment and not again. The references handed out stay valid because the objects are static.
    static const vnsPartDefinition protectedDefinition(u"/info/modelMask.xml", u"",
                                                       u"application/vnd.korbelt.vantric.protected.modelMask+xml",
                                                       relationshipTypeOf(true), u"modelMask");
    static const vnsPartDefinition fileDefinition(u"/vantric/modelMask.xml", u"",
                                                  u"application/vnd.korbelt.vantric.modelMask+xml",
                                                  relationshipTypeOf(false), u"modelMask");
    return isProtected ? protectedDefinition : fileDefinition;
}

VN_FILE_STATICS();
