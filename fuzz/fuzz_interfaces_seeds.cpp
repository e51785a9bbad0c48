// Writes the seeds of the component-interface fuzz targets into the folder given: a model file
// with the cache of FuzzInterfacesSupport.hpp and, built with VN_SEED_JSON, the part's JSON text
// alone together with the hand edits of the part's tests that the model cannot hold as written (an
// element owned twice, a containment cycle, a key given twice, a checksum of three words).

#include "fuzz/FuzzInterfacesSupport.hpp"
#include "fuzz/FuzzSeedFolder.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelfileio/vnSaveOptions.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

#ifdef VN_SEED_JSON
// The part's text edited by hand, as a user of a text editor would.
class Edit {
public:
    // Parsing keeps one value per key, so an Edit cannot hold a key given twice; writeEdits makes
    // that seed on the raw text instead.
    explicit Edit(const std::string& text) : mDoc(nlohmann::json::parse(text)) {}

    // The place of the first element of that class and name.
    std::size_t find(const std::string& metaclass, const std::string& name) const
    {
        const nlohmann::json& elements = mDoc.at("elements");
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // A missing name counts as empty, so asking for "arch.BlockConnectorGraph" with ""
            // answers the first graph without a name. A missing metaclass throws through at().
            if (elements[i].at("metaclass") == "vn.sysarchModel." + metaclass && elements[i].value("name", "") == name) {
                return i;
            }
        }
        throw std::logic_error("no " + metaclass + " " + name);
    }
    // An element without properties gets them here, since operator[] adds the member and the first
    // key set turns its null into an object. An index past the end still throws.
    nlohmann::json& properties(std::size_t i) { return mDoc.at("elements").at(i)["properties"]; }
    std::string id(std::size_t i) const { return mDoc.at("elements").at(i).at("id").get<std::string>(); }
    void setIds(std::size_t i, const char* key, std::initializer_list<std::size_t> elements)
    {
        // The new list replaces the one under the key. Order and repeats stay as given, so
        // {componentC, componentC, componentD} writes the id of C twice.
        nlohmann::json ids = nlohmann::json::array();
        for (const std::size_t e : elements) {
            ids.push_back(id(e));
        }
        properties(i)[key] = std::move(ids);
    }
    std::string text() const { return mDoc.dump(2); }

private:
    nlohmann::json mDoc;
};

void writeEdits(const std::filesystem::path& folder, const std::string& good)
{
    // The places are looked up once in the unedited text and reused in each copy. That holds as
    // long as an edit changes properties only and neither adds, removes nor reorders elements.
    const Edit parts(good);
    const std::size_t interfaceA = parts.find("design.ComponentInterface", "model/A");
    const std::size_t componentC = parts.find("arch.CompositeComponent", "C");
    const std::size_t componentD = parts.find("arch.CompositeComponent", "D");
    const std::size_t subC = parts.find("arch.BlockConnectorGraph", "C");
    const std::size_t root = parts.find("arch.BlockConnectorGraph", "");
    const auto write = [&](const char* name, const std::function<void(Edit&)>& change) {
        // A fresh parse for each seed keeps the edits apart: a file differs from the good text by
        // its own change alone, apart from layout and key order.
        Edit edit(good);
        change(edit);
        std::ofstream(folder / name) << edit.text();
    };
    write("sub-graph-owns-its-owner", [&](Edit& e) { e.properties(componentC)["subGraph"] = e.id(root); });
    write("component-in-its-own-sub-graph", [&](Edit& e) { e.setIds(subC, "ownedBlocks", {componentC}); });
    write("shared-sub-graph", [&](Edit& e) { e.properties(componentD)["subGraph"] = e.id(subC); });
    write("block-listed-twice", [&](Edit& e) { e.setIds(root, "ownedBlocks", {componentC, componentC, componentD}); });
    // Unlike component-in-its-own-sub-graph, this also rewrites the root's list to D alone, so the
    // root's ownedBlocks no longer names C and the sub-graph C does.
    write("containment-cycle", [&](Edit& e) {
        e.setIds(root, "ownedBlocks", {componentD});
        e.setIds(subC, "ownedBlocks", {componentC});
    });
    write("three-words", [&](Edit& e) { e.properties(interfaceA)["contentCS"] = {1, 2, 3}; });
    std::string twice = good;
    // The search needs this exact spelling, with one space after the colon, so it relies on the
    // serializer's pretty-printed layout. The first match becomes "name": "model/A", "name":
    // "model/B"; without a match, find answers npos and replace throws std::out_of_range.
    const std::string name = "\"name\": \"model/A\"";
    twice.replace(twice.find(name), name.size(), name + ", \"name\": \"model/B\"");
    std::ofstream(folder / "name-given-twice") << twice;
}
#endif

void writeSeeds(const std::filesystem::path& folder)
{
    // Declared before the root, which is handed its address, so that it is destroyed after the
    // root.
    vnfuzz::InstallingServices services;
    VNRootBD root(u"model");
    root.setRootDiagramServices(&services);
    vnfuzz::fillCache(root);
#ifdef VN_SEED_JSON
    mdf::core::io::JsonSerializer serializer;
    serializer.setPrettyPrint(true);
    const std::string good = serializer.serializeToString(vn::sysarch::SystemArchitectureAppMgr::of(root).getRootModel());
    std::ofstream(folder / "interfaces.json") << good;
    writeEdits(folder, good);
#else
    const std::filesystem::path file = folder / "interfaces.vnx";
    vnsPackageWriter writer(vnsvString(fl::i18n::to_ustring(file.string())));
    const vnSaveOptions options(vnu::VantricVersion::getCurrent(), &writer);
    // The part handler's doSave is given only the root, so the writer has to be reachable through
    // these options before it runs.
    vnBlockDiagramLoadSave::get(&root)->setSaveOptions(&options);
    writer.writePart(vnsContainerSupport::getBlockDiagramPartDefinition(), "<ModelInformation/>");
    vn::sysarch::design::ComponentInterfaceMgr::InterfacePartHandler().doSave(&root);
    // The options and the writer are destroyed before the root, so the pointer is cleared while
    // they still exist.
    vnBlockDiagramLoadSave::get(&root)->setSaveOptions(nullptr);
    // Commit comes last, after both parts have been handed to the writer.
    writer.commit();
#endif
}

} // namespace

int main(int argc, char** argv)
{
    return vnfuzz::runSeedWriter(argc, argv, writeSeeds);
}
