#pragma once
// The interface cache fixture with a model-file folder: saves through the part handler into a real
// package file, and loads such a file into a root diagram, with root-diagram services whose install
// operation does what the platform's does (a new application manager on the loaded model, with an
// interface manager on the same model).

#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"
#include "tests/archapp/support/InterfaceCacheFixture.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <functional>
#include <memory>
#include <string>

namespace archtest {

// Makes the services' install operation build the application manager and interface manager.
inline void installLikeThePlatform(vntest::RecordingRootDiagramServices& services)
{
    services.rec.answerWith("installApplicationManager", [](const vntest::RecordedCall& c) {
        VNRootBD* root = c.arg<VNRootBD*>(0);
        const mdf::core::Model model = c.arg<mdf::core::Model>(1);
        auto app = std::make_unique<vn::sysarch::SystemArchitectureAppMgr>(root->getName(), model);
        auto mgr = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(root, model);
        app->setComponentInterfaceMgr(mgr);
        vn::sysarch::SystemArchitectureAppMgr::install(*root, std::move(app));
    });
}

inline vnsvString fileText(const std::filesystem::path& file)
{
    return vnsvString(fl::i18n::to_ustring(file.string()));
}

// Saves the root as the diagram library does: a package writer, the save options on the root while
// the part handler runs, the block-diagram part, then the commit. `between` runs after the handler
// (a later part that may fail). A completed save clears the marks of changes, as the diagram
// library does.
inline void saveDiagram(VNRootBD& root, const std::filesystem::path& file,
                        vnu::VantricVersion target = vnu::VantricVersion::getCurrent(),
                        const std::function<void(vnsPackageWriter&)>& between = {})
{
    vnsPackageWriter writer(fileText(file));
    const vnSaveOptions options(target, &writer);
    vnBlockDiagramLoadSave& loadSave = *vnBlockDiagramLoadSave::get(&root);
    loadSave.setSaveOptions(&options);
    struct Clear {
        vnBlockDiagramLoadSave& ls;
        ~Clear() { ls.setSaveOptions(nullptr); }
    } clear{loadSave};
    writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
    vn::sysarch::design::ComponentInterfaceMgr::InterfacePartHandler().doSave(&root);
    if (between) {
        between(writer);
    }
    writer.commit();
    // A save that completed leaves nothing marked as changed.
    vnBlockDiagramEditParams& params = *vnBlockDiagramEditParams::get(&root);
    params.blockDiagramPartDirty = false;
    params.dirtyParts.clear();
}

// Opens the file as the diagram library does and gives the root its reader; then the handler's load.
inline void loadDiagram(VNRootBD& root, const std::filesystem::path& file)
{
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(fileText(file), true);
    reader->open();
    vnBlockDiagramLoadSave::get(&root)->setPackageReader(std::move(reader));
    vn::sysarch::design::ComponentInterfaceMgr::InterfacePartHandler().doLoad(&root);
}

// A package file with the block-diagram part and, unless null, a component-interfaces part of that text.
inline void writePackage(const std::filesystem::path& file, const std::string* interfacesPart)
{
    vnsPackageWriter writer(fileText(file));
    writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
    if (interfacesPart != nullptr) {
        writer.writePart(vn::sysarch::design::ComponentInterfaceMgr::getVNXPartDefinition(), *interfacesPart);
    }
    writer.commit();
}

} // namespace archtest
