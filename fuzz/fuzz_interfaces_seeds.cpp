// Writes the seeds of the component-interface fuzz targets into the folder given: a model file
// with a cache of two interfaces (B inside A, with ports, descriptors and data types) and, built
// with VN_SEED_JSON, the part's JSON text alone.

#include "archapp/Architecture.hpp"
#include "fuzz/FuzzInterfacesSupport.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace design = vn::sysarchModel::design;

design::ComponentInterface addInterface(vn::sysarch::SystemArchitectureAppMgr& app, const std::u16string& path)
{
    const mdf::core::Model model = app.getRootModel();
    const auto catalog = app.getArchitecture().getDataModel()->getOwnedCatalog();
    const design::ComponentInterface ci = design::ComponentInterface::create(model, boost::uuids::nil_uuid());
    ci->setName(path);
    ci->setSID(7);
    ci->setContentCS({1, 2, 3, 4});
    ci->setInterfaceCS({5, 6, 7, 8});
    ci->setParameterCS({9, 10, 11, 12});
    const design::InputPort port = design::InputPort::create(model, boost::uuids::nil_uuid());
    port->setName(u"In1");
    port->setIndex(0);
    const design::Descriptor descriptor = design::Descriptor::create(model, boost::uuids::nil_uuid());
    catalog->getOwnedDescriptorCatalog()->getOwnedDescriptors().insert(descriptor);
    const design::DataType type = design::DataType::create(model, boost::uuids::nil_uuid());
    type->setName(u"double");
    catalog->getOwnedDataTypeCatalog()->getOwnedDataTypes().insert(type);
    descriptor->setDataType(type);
    descriptor->setDims(u"[2,3]");
    descriptor->setUnit(u"m/s");
    port->setDescriptor(descriptor);
    ci->getOwnedInputPorts().append(port);
    catalog->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces().insert(ci);
    return ci;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    vnfuzz::InstallingServices services;
    VNRootBD root(u"model");
    root.setRootDiagramServices(&services);
    root.setComponentInterfaces(true);
    vn::sysarch::SystemArchitectureAppMgr& app = vn::sysarch::SystemArchitectureAppMgr::of(root);
    auto mgr = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(&root, app.getRootModel());
    app.setComponentInterfaceMgr(mgr);
    const design::ComponentInterface a = addInterface(app, u"model/A");
    const design::ComponentInterface b = addInterface(app, u"model/A/B");
    b->setParent(a);
    a->getChildren().insert(b);
#ifdef VN_SEED_JSON
    std::ofstream(folder / "interfaces.json") << mdf::core::io::JsonSerializer().serializeToString(app.getRootModel());
#else
    const std::filesystem::path file = folder / "interfaces.vnx";
    vnsPackageWriter writer(vnsvString(fl::i18n::to_ustring(file.string())));
    const vnSaveOptions options(vnu::VantricVersion::getCurrent(), &writer);
    vnBlockDiagramLoadSave::get(&root)->setSaveOptions(&options);
    writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
    vn::sysarch::design::ComponentInterfaceMgr::InterfacePartHandler().doSave(&root);
    vnBlockDiagramLoadSave::get(&root)->setSaveOptions(nullptr);
    writer.commit();
#endif
    return 0;
}
