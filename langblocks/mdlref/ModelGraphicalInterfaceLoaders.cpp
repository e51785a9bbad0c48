// The factory that picks a loader for a referenced model's graphical interface, and the three
// loaders: a protected model's package, the placeholder name, and an ordinary model in memory, from
// its file's stored interface or loaded fully.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <vector>

namespace mdlref {

namespace {

// Value of the evaluation type for which the protected loader leaves out the platform checks.
constexpr int kEvalForOpen = 6;

[[noreturn]] void throwMessage(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

} // namespace

// ---- the factory

std::shared_ptr<ModelGraphicalInterface>
ModelGraphicalInterfaceFactory::createGraphicalInterface(const ModelBlockReferencedPackageManager& manager,
                                                         const vnsvString& modelName, const vnsvString& fileName,
                                                         bool collectTestpoints, bool isProtected, const VNBlock* block,
                                                         ModelRefEvalType type, ModelRefLoadStatus& status) const
{
    // The interface made here keeps a factory of its own for the models below it.
    auto nested = std::make_shared<ModelGraphicalInterfaceFactory>(mReportAllErrors);
    if (isProtected) {
        return vnProtectedGraphicalInterfaceLoader(nested).createAndCacheInterface(
            manager, modelName, fileName, collectTestpoints, block, type, status);
    }
    if (isModelRefDefaultModelName(modelName)) {
        return vnDefaultNameGraphicalInterfaceLoader(nested).createAndCacheInterface(
            manager, modelName, fileName, collectTestpoints, block, type, status);
    }
    return vnStandardModelGraphicalInterfaceLoader(nested).createAndCacheInterface(
        manager, modelName, fileName, collectTestpoints, block, type, status);
}

// ---- the loaders' common part

vnGraphicalInterfaceLoader::vnGraphicalInterfaceLoader(std::shared_ptr<ModelGraphicalInterfaceFactory> owner)
    : factory(std::move(owner)), reportAllErrors(factory != nullptr && factory->getReportAllErrors())
{
}

vnGraphicalInterfaceLoader::~vnGraphicalInterfaceLoader() = default;

bool vnGraphicalInterfaceLoader::OKToReportError(ModelRefEvalType type) const
{
    return reportAllErrors || VnGrClasses::GetVNContext().mayReportErrorsForEvalType(static_cast<int>(type));
}

void vnGraphicalInterfaceLoader::reportDiagnostic(vnsvDiagnosticImpl* diagnostic, ModelRefEvalType type) const
{
    if (OKToReportError(type)) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    vnsvReportAsWarning(diagnostic);
}

bool vnGraphicalInterfaceLoader::vnValidateBdAndModelrefName(const vnsvString& first, const vnsvString& second) const
{
    return first.equals(second);
}

// ---- the placeholder name

std::shared_ptr<ModelGraphicalInterface>
vnDefaultNameGraphicalInterfaceLoader::createAndCacheInterface(const ModelBlockReferencedPackageManager&,
                                                               const vnsvString& modelName, const vnsvString&, bool,
                                                               const VNBlock*, ModelRefEvalType type,
                                                               ModelRefLoadStatus& status) const
{
    status = 1;
    if (OKToReportError(type)) {
        throwMessage(Vantric::Engine::UnableToLoadBd(modelName.ustring()));
    }
    return nullptr;
}

// ---- protected models

std::shared_ptr<ModelGraphicalInterface>
vnProtectedGraphicalInterfaceLoader::createAndCacheInterface(const ModelBlockReferencedPackageManager&,
                                                             const vnsvString& modelName, const vnsvString& fileName,
                                                             bool collectTestpoints, const VNBlock* block,
                                                             ModelRefEvalType type, ModelRefLoadStatus& status) const
{
    auto [diagnostic, openFailed] =
        protectedModelConsistencyChecks(fileName, modelName, block, static_cast<int>(type) == kEvalForOpen);
    if (diagnostic != nullptr) {
        status = openFailed ? 1 : 2;
        reportDiagnostic(diagnostic, type);
        return nullptr;
    }
    status = 0;
    return std::make_shared<DXOBasedGraphicalInterface>(fileName, collectTestpoints, factory);
}

// ---- ordinary models

bool vnStandardModelGraphicalInterfaceLoader::modelNeedsFullLoad(const std::shared_ptr<vnsMDLInfo>& info) const
{
    if (info == nullptr) {
        return true;
    }
    // Release 6.0 wrote files whose stored interface predates what model blocks read from it.
    if (info->getVantricVersion() == vnu::VantricVersion{6, 0} && info->getFileFormatMinorVersionAsInt() <= 0) {
        return true;
    }
    return info->getGraphicalInterface() == nullptr;
}

std::shared_ptr<ModelGraphicalInterface>
vnStandardModelGraphicalInterfaceLoader::createAndCacheInterface(const ModelBlockReferencedPackageManager& manager,
                                                                 const vnsvString& modelName, const vnsvString&,
                                                                 bool collectTestpoints, const VNBlock* block,
                                                                 ModelRefEvalType type, ModelRefLoadStatus& status) const
{
    status = 0;
    VNRootBD* diagram = manager.getReferencedBD();
    bool loadedHere = false;
    std::shared_ptr<ModelGraphicalInterface> result;

    if (diagram == nullptr) {
        std::shared_ptr<vnsMDLInfo> info;
        try {
            CSimpleAllAllocListsGuard guard(0, nullptr);
            info = getVnsMDLInfoForModel(modelName, manager.getPackageReader());
        } catch (const fl::except::IException& e) {
            // A fatal exception is no foundation exception and passes unchanged.
            status = 1;
            vnsvDiagnosticImpl* diagnostic =
                block != nullptr ? vnsvCreateDiagnostic(Vantric::modelReference::ModelNotFoundWithBlockName(
                                                            modelName.ustring(), block->getFullPath()),
                                                        "")
                                 : vnsvCreateDiagnosticFromIException(e, true);
            reportDiagnostic(diagnostic, type);
            return nullptr;
        }
        if (info->isLibrary()) {
            status = 1;
            throwMessage(Vantric::modelReference::CannotReferenceALibrary(modelName.ustring()));
        }
        VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
        if (vnsFileNameUtils::IsAutosavePresent(info->getFileName())) {
            engine.noticeAutosave("add", info.get());
        }
        if (modelNeedsFullLoad(info)) {
            VNRootBD* loaded = nullptr;
            if (vnsvDiagnosticImpl* diagnostic = engine.loadModelByName(modelName.ustring(), 0, &loaded);
                diagnostic != nullptr) {
                vnsvThrowIExceptionFromDiagnostic(diagnostic);
            }
            diagram = loaded;
            loadedHere = diagram != nullptr;
        }
        if (diagram == nullptr) {
            result = std::make_shared<MDLInfoGraphicalInterface>(info, collectTestpoints, factory);
        }
    }
    if (diagram != nullptr) {
        try {
            result = std::make_shared<FullyLoadedGraphicalInterface>(diagram, vnGetGraphicalInterface(diagram),
                                                                     collectTestpoints, factory);
        } catch (...) {
            // A diagram opened for this request goes again when its interface cannot be built.
            if (loadedHere) {
                vnBlockDiagramSet::destroyBlockDiagram(diagram);
            }
            throw;
        }
    }

    vnsvDiagnosticImpl* diagnostic = nullptr;
    if (!vnValidateBdAndModelrefName(result->getModelName(), manager.getReferencedModelName())) {
        // A file system that ignores letter case finds a file under a name whose case differs.
        status = 1;
        diagnostic = vnsvCreateDiagnostic(Vantric::modelReference::unableToLoadBdBecauseOfCase(
                                              modelName.ustring(), fl::i18n::to_string(result->getModelName().ustring())),
                                          "");
    } else if (result->isLibrary()) {
        status = 1;
        diagnostic = vnsvCreateDiagnostic(Vantric::modelReference::CannotReferenceALibrary(modelName.ustring()), "");
    }
    if (diagnostic != nullptr) {
        result.reset();
        if (loadedHere) {
            vnBlockDiagramSet::destroyBlockDiagram(diagram);
        }
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    if (diagram != nullptr && block != nullptr && vnBlockDiagramModelRef::get(diagram).isTestHarness()) {
        throwMessage(Vantric::modelReference::CannotReferenceAHarness(modelName.ustring()));
    }
    return result;
}

// ---- reading a model file's information

std::shared_ptr<vnsMDLInfo> getVnsMDLInfoForModel(const vnsvString& modelName, vnsPackageReader* reader)
{
    const vnsvString fullName =
        vnsFileNameUtils::GetFullModelName(VNBlockPath(modelName.ustring(), std::vector<std::u16string>()));
    if (fullName.empty()) {
        throwMessage(Vantric::modelReference::modelNotFound(modelName.ustring()));
    }
    auto info = std::make_shared<vnsMDLInfo>(fullName.ustring());
    info->setReadOptions(true, true);
    info->setModelName(modelName.ustring());
    info->setPackageReader(reader);
    info->run(false);
    return info;
}

} // namespace mdlref

VN_FILE_STATICS();
