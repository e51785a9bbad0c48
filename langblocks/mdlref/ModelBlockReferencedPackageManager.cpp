/*
 * Settles, within the constructor, where a referenced model's package can be read from. A reader
 * lent by a loaded diagram is tried first; opening the model's file is the fallback. Either way
 * packageReader is the pointer given out, while ownedReader is filled only on the fallback path,
 * so a borrowed reader is not destroyed here.
 */
#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"

#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace mdlref {

ModelBlockReferencedPackageManager::ModelBlockReferencedPackageManager(const VNBlock* block, const vnsvString& modelName,
                                                                       bool isProtected)
    : modelBlock(block), referencedModelName(modelName), protectedModel(isProtected)
{
    if (referencedModelName.empty() || isModelRefDefaultModelName(referencedModelName)) {
        return;
    }
    if (vnsvString stripped = removeMdlExtensionsFromFileName(referencedModelName); !stripped.equals(referencedModelName)) {
        referencedModelName = std::move(stripped);
    }
    if (!protectedModel) {
        referencedBD = vnBlockDiagramSet::nameToBlockDiagram(referencedModelName.ustring());
        if (const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(referencedBD);
            loadSave != nullptr && (loadSave->flags & vnBlockDiagramLoadSave::FLAG_PACKAGE_READER_WITHHELD) == 0) {
            // When this yields no reader, or the diagram withholds it, control falls through to
            // the file look-up with referencedBD still set, so a loaded diagram can go with a
            // reader opened here.
            packageReader = loadSave->getPackageReader();
            if (packageReader != nullptr) {
                return;
            }
        }
    }
    if (modelBlock == nullptr) {
        return;
    }
    const vnsvString file = vnsFileNameUtils::ResolveName(
        referencedModelName.ustring(),
        protectedModel ? vnsFileNameUtils::RESOLVE_PROTECTED_MODEL : vnsFileNameUtils::RESOLVE_MODEL_FILE);
    if (file.empty()) {
        return;
    }
    // A file that cannot be read as a package leaves the manager without a reader; the caller
    // decides what that means.
    try {
        ownedReader = vnsPackageReader::getPackageReader(file, true);
        ownedReader->open();
        // Published only after open() has returned; if open() throws, ownedReader may hold an
        // unopened reader but packageReader stays null.
        packageReader = ownedReader.get();
    } catch (const fl::except::IException&) {
    }
}

// Defined here because the header only forward-declares vnsPackageReader, and unique_ptr needs the
// complete type to delete it.
ModelBlockReferencedPackageManager::~ModelBlockReferencedPackageManager() = default;

vnsvString ModelBlockReferencedPackageManager::removeMdlExtensionsFromFileName(const vnsvString& name) const
{
    // The qualification picks the namespace function; unqualified, the name would find this member
    // and recurse.
    return mdlref::removeMdlExtensionsFromFileName(name);
}

} // namespace mdlref

VN_FILE_STATICS();
