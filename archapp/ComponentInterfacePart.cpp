#include "archapp/ComponentInterfaceMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/mdf/io/JsonParser.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace vn::sysarch::design {

namespace arch = sysarchModel::arch;

namespace {

[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(what), ""));
}

// Our schema base URI; relationship types of the model file continue it with "/vantricModel/...".
constexpr std::u16string_view kSchemaBaseURI = u"http://schemas.korbelt.com";

ComponentInterfaceMgr* interfaceMgrOf(const VNRootBD& root)
{
    SystemArchitectureAppMgr* app = SystemArchitectureAppMgr::find(root);
    return app == nullptr ? nullptr : app->getComponentInterfaceMgr().get();
}

// Whether the cache is worth a part: a valid catalogue whose component-interface catalogue holds
// at least one interface.
bool hasInterfaces(const ComponentInterfaceMgr& mgr)
{
    const arch::ModelCatalog catalog = mgr.getModelCatalog();
    if (!catalog.isValid()) {
        return false;
    }
    const auto interfaceCatalog = catalog->getOwnedComponentInterfaceCatalog();
    return interfaceCatalog.isValid() && !interfaceCatalog->getOwnedComponentInterfaces().empty();
}

} // namespace

const vnsPartDefinition& ComponentInterfaceMgr::getVNXPartDefinition()
{
    static const vnsPartDefinition definition(
        vnsvString(u"/vantric/componentInterfaces.json"),
        vnsContainerSupport::getBlockDiagramPartDefinition().getPartName(),
        vnsvString(u"application/vnd.korbelt.vantric.componentInterfaces+json"),
        vnsvString(std::u16string(kSchemaBaseURI) + u"/vantricModel/2014/relationships/componentInterfaces"),
        vnsvString(u"componentInterfaces"));
    return definition;
}

void ComponentInterfaceMgr::save(const VNRootBD* root, vnsPackageWriter& writer)
{
    const ComponentInterfaceMgr* mgr = root == nullptr ? nullptr : interfaceMgrOf(*root);
    if (mgr == nullptr) {
        internalError("saving the component interfaces needs the root diagram's interface manager");
    }
    mdf::core::io::JsonSerializer serializer;
    serializer.setPrettyPrint(true);
    vnsPackageHelper::writer::partFromString(writer, getVNXPartDefinition(), serializer.serializeToString(mgr->getModel()));
}

void ComponentInterfaceMgr::load(VNRootBD* root, const vnsPackageReader& reader)
{
    if (root == nullptr) {
        internalError("loading the component interfaces needs a root diagram");
    }
    RootDiagramServices* services = root->getRootDiagramServices();
    if (services == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("root diagram services"), ""));
    }
    const std::string text = vnsPackageHelper::reader::partToString(reader, getVNXPartDefinition().getPartName());
    // The parser finds the metaclasses by name: the architecture metamodel (with the design
    // metamodel it refers to) must be built first.
    static_cast<void>(arch::SystemModel::metaClass());
    mdf::core::io::JsonParser parser;
    parser.setShouldRemapUuids(true);
    const mdf::core::Model model = parser.parseString(text);

    // The part's own system models, taken before the new manager's architecture adds the skeleton
    // of an empty one to the same model (which would otherwise come last and win).
    std::vector<arch::SystemModel> systemModels;
    for (const mdf::core::Element& top : model->getTopLevelElements()) {
        if (top->isA(arch::SystemModel::metaClass())) {
            systemModels.push_back(arch::SystemModel::cast(top));
        }
    }

    // The services build the new manager on a root without one, but the old one is only taken out,
    // not destroyed: it goes back in its place (and whatever was installed meanwhile goes) unless the
    // new one is complete.
    struct KeptUntilReplaced {
        VNRootBD& root;
        std::shared_ptr<void> previous;
        bool replaced = false;
        ~KeptUntilReplaced()
        {
            if (!replaced) {
                root.resetOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR, std::move(previous));
            }
        }
    } kept{*root, root->releaseOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR)};

    services->installApplicationManager(root, model);
    SystemArchitectureAppMgr* app = SystemArchitectureAppMgr::find(*root);
    if (app == nullptr) {
        internalError("the root diagram services installed no application manager for the loaded interfaces");
    }
    // The new manager's architecture made an empty system model of its own in the loaded model.
    // Once the file's takes its place it would only be saved beside it, and, coming last, be the
    // one the next load takes: one system model per file.
    const arch::SystemModel ownSkeleton = app->getArchitecture().getDataModel();
    for (const arch::SystemModel& systemModel : systemModels) {
        app->getArchitecture().setDataModel(systemModel);
    }
    if (ownSkeleton.isValid() && ownSkeleton != app->getArchitecture().getDataModel()) {
        ownSkeleton->destroyRecursively(true);
    }
    // What the file holds now, for the saves to tell an edited architecture from this one.
    app->takeStoredArchitecture();
    kept.replaced = true;
    // The old manager goes only now, with the new one in place.
    kept.previous.reset();
}

ComponentInterfaceMgr::InterfacePartHandler::InterfacePartHandler()
    : VNXPartHandler(getVNXPartDefinition().getPartName(), getVNXPartDefinition().getId())
{
}

ComponentInterfaceMgr::InterfacePartHandler::~InterfacePartHandler() = default;

bool ComponentInterfaceMgr::InterfacePartHandler::hasPart(const VNRootBD* root)
{
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(root);
    const vnsPackageReader* reader = loadSave == nullptr ? nullptr : loadSave->getPackageReader();
    return reader != nullptr && reader->hasPart(getVNXPartDefinition().getPartName());
}

void ComponentInterfaceMgr::InterfacePartHandler::doLoad(VNRootBD* root) const
{
    if (VNFEAT_ComponentInterfacesFeat->value() <= 0) {
        return;
    }
    if (root == nullptr) {
        internalError("loading the component interfaces needs a root diagram");
    }
    const bool flagBefore = root->hasComponentInterfaces();
    root->setComponentInterfaces(root->getModelRefTargetKind() == 0);
    if (hasPart(root)) {
        // A part that does not load leaves the root as it found it, flag included.
        try {
            load(root, *vnBlockDiagramLoadSave::get(root)->getPackageReader());
        } catch (...) {
            root->setComponentInterfaces(flagBefore);
            throw;
        }
    }
}

void ComponentInterfaceMgr::InterfacePartHandler::doSave(VNRootBD* root) const
{
    const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(root);
    const vnSaveOptions* options = loadSave == nullptr ? nullptr : loadSave->getSaveOptions();
    if (options == nullptr || options->getPackageWriter() == nullptr) {
        internalError("saving the component interfaces needs a package save under way");
    }
    vnsPackageWriter& writer = *options->getPackageWriter();
    const vnsPartDefinition& definition = getVNXPartDefinition();

    const ComponentInterfaceMgr* mgr = nullptr;
    if (options->getTargetVersion() == vnu::VantricVersion::getCurrent() && root->hasComponentInterfaces()) {
        mgr = interfaceMgrOf(*root);
    }
    if (mgr == nullptr || !hasInterfaces(*mgr)) {
        writer.leaveOutPart(definition);
        return;
    }
    // An architecture edited since the file was read or last written is user data the block-diagram
    // part knows nothing of: the part is marked changed, and the mark stays until the diagram
    // library clears it after a save that completed (a save that fails half way writes it again).
    vnBlockDiagramEditParams& params = *vnBlockDiagramEditParams::get(root);
    const std::u16string& id = definition.getId().ustring();
    if (SystemArchitectureAppMgr::find(*root)->takeStoredArchitecture()) {
        params.setPartDirty(id);
    }
    if (!params.isBlockDiagramPartDirty() && !params.isPartDirty(id) && writer.carryOverPart(definition)) {
        return;
    }
    save(root, writer);
}

} // namespace vn::sysarch::design

VN_FILE_STATICS();
