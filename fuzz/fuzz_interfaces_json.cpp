// The component-interfaces part's text on any bytes, loaded by the part handler from a model file
// into a root diagram that holds the cache of FuzzInterfacesSupport.hpp, as a load of a hand-edited
// file meets it.
//
// What must hold: a load is all or nothing. A refused text fails with a foundation exception and
// leaves the root with the very manager it had and a model that writes as before. A taken text gives
// no key twice in one object (read by nlohmann-json's own parser, apart from the model's), and the
// model it gives writes a text that reads back, without fresh ids, as a model that writes the same
// text again: no element sits in two places or inside itself, nothing was dropped on the way.

#include "fuzz/FuzzInterfacesSupport.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/io/JsonParser.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;

fs::path gRoot;
vnfuzz::InstallingServices gServices;
std::unique_ptr<VNRootBD> gDiagram;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_interfaces_json: %s\n", what.c_str());
    std::abort();
}

std::string written(const mdf::core::Model& model)
{
    return mdf::core::io::JsonSerializer().serializeToString(model);
}

std::string modelText(const VNRootBD& root)
{
    const SystemArchitectureAppMgr* app = SystemArchitectureAppMgr::find(root);
    if (app == nullptr) {
        fail("the root was left without an application manager");
    }
    return written(app->getRootModel());
}

// A model file of the diagram part and the interfaces part with the text.
void package(const fs::path& file, const std::string& part)
{
    vnsPackageWriter writer(vnsvString(fl::i18n::to_ustring(file.string())));
    writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
    writer.writePart(ComponentInterfaceMgr::getVNXPartDefinition(), part);
    writer.commit();
}

// Loads the file's interfaces part into the root as the diagram library does.
void load(const fs::path& file)
{
    std::unique_ptr<vnsPackageReader> reader =
        vnsPackageReader::getPackageReader(vnsvString(fl::i18n::to_ustring(file.string())), true);
    reader->open();
    vnBlockDiagramLoadSave::get(gDiagram.get())->setPackageReader(std::move(reader));
    ComponentInterfaceMgr::InterfacePartHandler().doLoad(gDiagram.get());
}

// Whether nlohmann-json's parser, told every key, sees one given twice in an object.
class DuplicateKeys final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override
    {
        mKeys.emplace_back();
        return true;
    }
    bool key(string_t& key) override
    {
        if (!mKeys.back().insert(key).second) {
            found = true;
        }
        return true;
    }
    bool end_object() override
    {
        mKeys.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool found = false;

private:
    std::vector<std::set<std::string>> mKeys;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "fuzz-interfaces-json-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("no work folder");
    }
    gRoot = pattern;
    VNFEAT_ComponentInterfacesFeat->set(1);
    gDiagram = std::make_unique<VNRootBD>(u"model");
    gDiagram->setRootDiagramServices(&gServices);
    vnfuzz::fillCache(*gDiagram);
    // Registered after the diagram: it goes before the diagram library's own state does.
    std::atexit([] {
        gDiagram.reset();
        std::error_code ec;
        fs::remove_all(gRoot, ec);
    });
    // The cache as a file holds it, and the root as that file's load leaves it.
    const fs::path good = gRoot / "good.vnx";
    {
        vnsPackageWriter writer(vnsvString(fl::i18n::to_ustring(good.string())));
        const vnSaveOptions options(vnu::VantricVersion::getCurrent(), &writer);
        vnBlockDiagramLoadSave::get(gDiagram.get())->setSaveOptions(&options);
        writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
        ComponentInterfaceMgr::InterfacePartHandler().doSave(gDiagram.get());
        vnBlockDiagramLoadSave::get(gDiagram.get())->setSaveOptions(nullptr);
        writer.commit();
    }
    load(good);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(*gDiagram);
    const std::string beforeText = modelText(*gDiagram);
    const fs::path file = gRoot / "input.vnx";
    package(file, text);
    try {
        load(file);
    } catch (const fl::except::IException&) {
        if (SystemArchitectureAppMgr::find(*gDiagram) != before) {
            fail("a refused part replaced the application manager");
        }
        if (modelText(*gDiagram) != beforeText) {
            fail("a refused part changed the model");
        }
        return 0;
    } catch (const std::exception& e) {
        fail(std::string("loading raised ") + e.what());
    }

    DuplicateKeys keys;
    if (nlohmann::json::sax_parse(text, &keys) && keys.found) {
        fail("a part with a key given twice was taken");
    }
    const std::string taken = modelText(*gDiagram);
    try {
        const std::string again = written(mdf::core::io::JsonParser().parseString(taken));
        if (again != taken) {
            fail("the taken model does not write the same text once read back");
        }
    } catch (const fl::except::IException& e) {
        fail(std::string("the taken model writes a text that does not read back: ") + e.what());
    }
    // Back to the cache for the next input.
    load(gRoot / "good.vnx");
    return 0;
}
