// The component-interfaces part on any package bytes: the input is a model file, opened as the
// diagram library opens one, and the part handler loads it into a root diagram.
//
// Each step may fail only with a foundation exception (a message of Vantric:ModelFile or
// mdf:messages); whatever happens, the root keeps an application manager whose data model is valid.

#include "fuzz/FuzzInterfacesSupport.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path gRoot;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_interfaces_part: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "fuzz-interfaces-part-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no work folder");
    }
    gRoot = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gRoot, ec);
    });
    VNFEAT_ComponentInterfacesFeat->set(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path file = gRoot / "input.vnx";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vnfuzz::InstallingServices services;
    VNRootBD root(u"model");
    root.setRootDiagramServices(&services);
    vn::sysarch::SystemArchitectureAppMgr::of(root);
    try {
        std::unique_ptr<vnsPackageReader> reader =
            vnsPackageReader::getPackageReader(vnsvString(fl::i18n::to_ustring(file.string())), true);
        reader->open();
        vnBlockDiagramLoadSave::get(&root)->setPackageReader(std::move(reader));
        vn::sysarch::design::ComponentInterfaceMgr::InterfacePartHandler().doLoad(&root);
    } catch (const fl::except::IException&) {
        // A refused file: the expected way to fail.
    } catch (const std::exception& e) {
        fail(std::string("loading raised ") + e.what());
    }
    const vn::sysarch::SystemArchitectureAppMgr* app = vn::sysarch::SystemArchitectureAppMgr::find(root);
    if (app == nullptr || !app->testAPI_getSystemModel().isValid()) {
        fail("the root was left without a valid application manager");
    }
    return 0;
}
