/*
 * Checks how a diagram's cached component interfaces travel into and out of the JSON part of a
 * .vnx package, and what is left standing when a save or load fails. The fixture supplies a
 * diagram with subsystem A; collectA fills the cache, saveDiagram writes the package, and
 * loadDiagram reads it and has the recorded services install a new application manager. The tests
 * then look at shared state: the part's text, the diagram's hasComponentInterfaces flag and the
 * identity of the installed manager. The feature switch and the block diagram's dirty flag steer
 * the outcome, so they must be set before the save or load they concern.
 */
#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"

#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/archapp/support/InterfacePartFixture.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace {

namespace arch = vn::sysarchModel::arch;
namespace design = vn::sysarchModel::design;
using vn::sysarch::Architecture;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;
using archtest::loadDiagram;
using archtest::saveDiagram;

const vnsPartDefinition& partDef()
{
    return ComponentInterfaceMgr::getVNXPartDefinition();
}

// The bytes of the interfaces part in the file, or empty when the file has none.
std::string partIn(const std::filesystem::path& file)
{
    // Reads the package directly instead of through the diagram, so the result shows what was
    // stored and not what the loaded model holds.
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(archtest::fileText(file), true);
    reader->open();
    // hasPart is asked first, so a missing part becomes the empty string that callers test with
    // empty().
    return reader->hasPart(partDef().getPartName()) ? vnsPackageHelper::reader::partToString(*reader, partDef().getPartName())
                                                    : std::string();
}

// Fixture for the part's round trip, with the switch on and the services answering an install with
// a real manager. The base class is fully constructed before the members below, which is why their
// initialisers may already use b.
class InterfacePart : public archtest::LangBlocksInterfaceCacheTest {
protected:
    InterfacePart()
    {
        scriptChecksums(u"content", u"interface", u"parameter");
        // A load that finds the part needs an answer that really installs a manager. With one that
        // does nothing the load ends in an internal error, as
        // LoadingWithoutAnInstalledManagerIsAnInternalError shows.
        archtest::installLikeThePlatform(services);
    }

    // Runs a cache cycle over A, then clears the dirty flag by hand, so that the next save takes
    // the diagram as unchanged. A test that edits the model afterwards and wants a fresh part must
    // call setBlockDiagramPartDirty itself; otherwise a part already in the file is carried over.
    void collectA()
    {
        cycle({A.block});
        vnBlockDiagramEditParams::get(&b.diagram())->blockDiagramPartDirty = false;
    }

    // As a member this lasts for the whole test. A test that needs the switch off puts a second
    // ScopedValue on top of it.
    vnfeature::ScopedValue featureOn{*VNFEAT_ComponentInterfacesFeat, 1};
    vntest::TempFolder folder;
    // Must stay below folder: members are initialised in the order of declaration, and this one
    // uses folder.
    std::filesystem::path file = folder / "model.vnx";
    // A sits at the top level of the diagram, so its interface is named "model/A" in the part;
    // several tests search the text for that.
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 1, 1);
};

// Plain TEST without the fixture, so nothing here has turned the switch on.
TEST(InterfacePartDefinition, IsTheOneStaticDefinitionOfTheJsonPart)
{
    const vnsPartDefinition& d = ComponentInterfaceMgr::getVNXPartDefinition();
    // Compares addresses, not contents: repeated calls must return the same object, which lets
    // callers keep the reference.
    EXPECT_EQ(&d, &ComponentInterfaceMgr::getVNXPartDefinition());
    EXPECT_EQ(d.getPartName().ustring(), u"/vantric/componentInterfaces.json");
    EXPECT_EQ(d.getSourcePartName(), vnsContainerSupport::getBlockDiagramPartDefinition().getPartName());
    EXPECT_EQ(d.getContentType().ustring(), u"application/vnd.korbelt.vantric.componentInterfaces+json");
    EXPECT_EQ(d.getRelationshipType().ustring(),
              u"http://schemas.korbelt.com/vantricModel/2014/relationships/componentInterfaces");
    EXPECT_EQ(d.getId().ustring(), u"componentInterfaces");
    // A handler built on its own has to agree with the static definition, or saving and loading
    // would look for the part under different names.
    const ComponentInterfaceMgr::InterfacePartHandler handler;
    EXPECT_EQ(handler.getPartName(), d.getPartName());
    EXPECT_EQ(handler.getId(), d.getId());
    // The platform's switch, off until set.
    EXPECT_EQ(vnfeature::find("ComponentInterfacesFeat"), VNFEAT_ComponentInterfacesFeat);
    EXPECT_EQ(VNFEAT_ComponentInterfacesFeat->defaultValue(), 0);
}

// The part is saved while the switch is still on, so the file does hold something to load. That
// the flag and the manager stay as they were is then the switch's doing and not a missing part's.
TEST_F(InterfacePart, WithTheSwitchOffLoadingTouchesNeitherFlagNorPart)
{
    collectA();
    saveDiagram(b.diagram(), file);
    vnfeature::ScopedValue off(*VNFEAT_ComponentInterfacesFeat, 0);
    b.diagram().setModelRefTargetKind(1); // would clear the flag
    const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(b.diagram());
    // Resets the counter after the save, so that the single use expected below belongs to the load
    // alone.
    VNFEAT_ComponentInterfacesFeat->resetUses();
    loadDiagram(b.diagram(), file);
    EXPECT_EQ(VNFEAT_ComponentInterfacesFeat->uses(), 1);
    // Still true although the model reference target kind set above would have cleared it, so the
    // flag step was skipped along with the reading.
    EXPECT_TRUE(b.diagram().hasComponentInterfaces());
    EXPECT_EQ(services.rec.count("installApplicationManager"), 0U);
    EXPECT_EQ(SystemArchitectureAppMgr::find(b.diagram()), before);
}

TEST_F(InterfacePart, ATopLevelFileWithoutThePartSetsTheFlagAndKeepsTheManager)
{
    // A null text writes a package that has no interfaces part.
    archtest::writePackage(file, nullptr);
    // Starts from false, so a true flag after the load can only have been set by the load.
    b.diagram().setComponentInterfaces(false);
    const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(b.diagram());
    loadDiagram(b.diagram(), file);
    EXPECT_TRUE(b.diagram().hasComponentInterfaces());
    EXPECT_FALSE(ComponentInterfaceMgr::InterfacePartHandler::hasPart(&b.diagram()));
    EXPECT_EQ(services.rec.count("installApplicationManager"), 0U);
    EXPECT_EQ(SystemArchitectureAppMgr::find(b.diagram()), before);
}

// The flag and the part are handled independently: the target kind decides the flag, while the
// part's presence decides whether a new manager is installed.
TEST_F(InterfacePart, AModelReferenceTargetClearsTheFlagAndStillReadsThePart)
{
    collectA();
    saveDiagram(b.diagram(), file);
    b.diagram().setModelRefTargetKind(1);
    loadDiagram(b.diagram(), file);
    EXPECT_FALSE(b.diagram().hasComponentInterfaces());
    EXPECT_EQ(services.rec.count("installApplicationManager"), 1U);
    EXPECT_TRUE(mgr().getInterface(A.block).isValid());
}

// Goes through the conditions under which a save must omit the part. Each round first saves a file
// that does hold it, then arranges one condition and saves over that file.
TEST_F(InterfacePart, IsLeftOutForAnOlderReleaseAnEmptyCacheAClearFlagOrNoInterfaceManager)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        vnu::VantricVersion target;
    };
    // Both older targets are derived from the running release: one lowers the major number and
    // keeps the minor, the other lowers only the minor. Either is enough to leave the part out.
    const vnu::VantricVersion current = vnu::VantricVersion::getCurrent();
    const Case cases[] = {
        {"an older release", [] {}, {current.major - 1, current.minor}},
        {"an older minor release", [] {}, {current.major, current.minor - 1}},
        {"an empty catalogue",
         [this] {
             auto interfaces = mgr().getInterfaces();
             // Takes the first element until none is left, so no iterator is kept across an erase.
             while (!interfaces.empty()) {
                 interfaces.erase(interfaces.begin());
             }
         },
         current},
        {"the flag clear", [this] { b.diagram().setComponentInterfaces(false); }, current},
        {"no interface manager",
         [this] {
             // The setter exchanges pointers: null goes in, the old manager comes back in none and
             // is destroyed when the lambda ends.
             std::unique_ptr<ComponentInterfaceMgr> none;
             appMgr().setComponentInterfaceMgr(none);
         },
         current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        collectA();
        saveDiagram(b.diagram(), file);
        // Guards the check that follows: without a part in the file at this point, its absence
        // after the second save would prove nothing.
        ASSERT_FALSE(partIn(file).empty());
        c.arrange();
        // Marks the diagram changed. On an unchanged one the save would carry the existing part
        // over.
        vnBlockDiagramEditParams::get(&b.diagram())->setBlockDiagramPartDirty();
        saveDiagram(b.diagram(), file, c.target);
        EXPECT_TRUE(partIn(file).empty()); // the previous file's part is not carried either
        // Back to a full cache for the next case.
        b.diagram().setComponentInterfaces(true);
        // True after the case that took the manager away. The replacement is built on the
        // application manager's own root model, and collectA fills its cache again in a following
        // round.
        if (!appMgr().getComponentInterfaceMgr()) {
            auto made = std::make_unique<ComponentInterfaceMgr>(&b.diagram(), appMgr().getRootModel());
            appMgr().setComponentInterfaceMgr(made);
        }
    }
}

// Tells copying from rewriting by changing a SID without marking the diagram dirty. A copied part
// still shows the old text, a rewritten one shows 4242.
TEST_F(InterfacePart, AnUnchangedDiagramCarriesThePartOverAndAChangedOneWritesItAnew)
{
    collectA();
    saveDiagram(b.diagram(), file);
    const std::string first = partIn(file);
    ASSERT_NE(first.find("model/A"), std::string::npos);

    // The model changes behind the dirty flag's back: a part written anew would show it.
    mgr().getInterface(A.block)->setSID(4242);
    saveDiagram(b.diagram(), file);
    // Equality of the whole text, not just a missing 4242: the part is taken over unaltered.
    EXPECT_EQ(partIn(file), first);

    vnBlockDiagramEditParams::get(&b.diagram())->setBlockDiagramPartDirty();
    saveDiagram(b.diagram(), file);
    const std::string second = partIn(file);
    EXPECT_NE(second, first);
    EXPECT_NE(second.find("4242"), std::string::npos);
}

// The temporary folder has no model.vnx yet, so there is no earlier part to carry over. The save
// must then write one even though collectA left the dirty flag clear; otherwise the cache would be
// lost on a first save.
TEST_F(InterfacePart, WithoutAPreviousPartAnUnchangedDiagramIsWrittenAllTheSame)
{
    collectA();
    saveDiagram(b.diagram(), file);
    EXPECT_NE(partIn(file).find("model/A"), std::string::npos);
}

TEST_F(InterfacePart, TheContentTypeAndRelationshipOfThePartAreTheDefinitions)
{
    collectA();
    saveDiagram(b.diagram(), file);
    // Goes through the package library instead of the handler, so the stored content type and
    // relationship are checked independently of the code that wrote them.
    opc::zippackage::ZipPhysicalPackage physical(file.u16string(), true);
    // Declared after physical, so it is destroyed before the archive it was built on.
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_READ);
    const opc::model::Part& part = package.getPart(opc::model::PartName(partDef().getPartName().ustring()));
    EXPECT_EQ(part.getContentType().toString(), partDef().getContentType().ustring());
    const auto rels = package.getRelationshipsByType(partDef().getRelationshipType().ustring());
    // Exactly one: a save that added the relationship twice would fail here, and the index used
    // below relies on it.
    ASSERT_EQ(rels.size(), 1U);
    EXPECT_EQ(rels[0].getId(), u"componentInterfaces");
    EXPECT_EQ(rels[0].getTargetPartName(), part.getName());
}

// A model holding only the system models named (each an architecture skeleton) and a data type.
std::string partWithSystemModels(std::initializer_list<std::u16string> names)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    // Gives the model an element even when names is empty, so the part is a valid document that
    // merely lacks a system model.
    design::DataType::create(model, boost::uuids::nil_uuid())->setName(u"double");
    // An Architecture holds its system model, so the objects are kept until the model has been
    // serialised; they go when the function returns.
    std::vector<std::unique_ptr<Architecture>> keep;
    for (const std::u16string& name : names) {
        keep.push_back(std::make_unique<Architecture>(model));
        keep.back()->getDataModel()->setName(name);
    }
    mdf::core::io::JsonSerializer serializer;
    return serializer.serializeToString(model);
}

// A part may be readable and yet contain no system model. The load still installs a new manager on
// the loaded model, and that manager works with a data model it made itself.
TEST_F(InterfacePart, APartWithoutASystemModelLeavesTheNewManagerItsOwnDataModel)
{
    const std::string text = partWithSystemModels({});
    archtest::writePackage(file, &text);
    loadDiagram(b.diagram(), file);
    ASSERT_EQ(services.rec.count("installApplicationManager"), 1U);
    const arch::SystemModel own = appMgr().testAPI_getSystemModel();
    ASSERT_TRUE(own.isValid());
    EXPECT_EQ(own->getName(), u"");
    // The system model the manager made lives in the loaded model, not in a separate one, so both
    // getters agree.
    EXPECT_EQ(appMgr().testAPI_getRootModel(), appMgr().getRootModel());
    EXPECT_TRUE(mgr().getInterfaces().empty());
}

// With several system models in the part the later one wins: "second" is written after "first" and
// is the one the manager ends up with.
TEST_F(InterfacePart, OfTwoSystemModelsTheLastIsTaken)
{
    const std::string text = partWithSystemModels({u"first", u"second"});
    archtest::writePackage(file, &text);
    loadDiagram(b.diagram(), file);
    EXPECT_EQ(appMgr().testAPI_getSystemModel()->getName(), u"second");
}

// The part's document, edited as a hand would and written back.
class PartEdit {
public:
    // Parsing throws on text that is not JSON, so an edit always starts from a well-formed
    // document.
    explicit PartEdit(const std::string& text) : mDoc(nlohmann::json::parse(text)) {}

    // The place of the element of that class and name (the first one).
    std::size_t indexOf(const std::string& metaclass, const std::string& name) const
    {
        // The metaclass is passed without its common prefix: "arch.CompositeComponent" is compared
        // as "vn.sysarchModel.arch.CompositeComponent". The name is looked up only after the class
        // matches, so elements of other classes need not have one.
        const nlohmann::json& elements = mDoc.at("elements");
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].at("metaclass") == "vn.sysarchModel." + metaclass && elements[i].at("name") == name) {
                return i;
            }
        }
        // Throwing stops the test at once; a made-up index would let a case damage the wrong
        // element.
        throw std::logic_error("no " + metaclass + " " + name);
    }
    // at() checks the range and throws, whereas operator[] with a bad index on an array would not
    // report it.
    nlohmann::json& element(std::size_t i) { return mDoc.at("elements").at(i); }
    // A collection property naming the elements at those places.
    void setIds(std::size_t i, const char* key, std::initializer_list<std::size_t> elements)
    {
        // Made an array explicitly: a default json value is null, and with no elements to push it
        // would stay null instead of becoming [].
        nlohmann::json ids = nlohmann::json::array();
        for (const std::size_t e : elements) {
            ids.push_back(id(e));
        }
        properties(i)[key] = std::move(ids);
    }
    // operator[] adds a missing key, so a case can set a property that the serialiser had left
    // out.
    nlohmann::json& properties(std::size_t i) { return element(i)["properties"]; }
    // Returns a reference into the document, to be used before that element is changed or removed.
    const std::string& id(std::size_t i) { return element(i).at("id").get_ref<const std::string&>(); }
    // nlohmann::json sorts object keys, so this text may differ from the parsed one in order and
    // not just in the edit. The cases therefore expect a place by path, not by byte offset.
    std::string text() const { return mDoc.dump(2); }

private:
    nlohmann::json mDoc;
};

// Builds the location as it stands in the message: place(3, "/name") gives "At /elements/3/name ".
// The trailing space ends the path, so "/ownedBlocks/1" cannot match inside "/ownedBlocks/10".
std::string place(std::size_t element, const std::string& rest)
{
    return "At /elements/" + std::to_string(element) + rest + " ";
}

// Each bad file: the fault's message and its place; the root keeps its manager and cache, and a save
// afterwards writes the part as it was before.
TEST_F(InterfacePart, ABadFileThrowsItsMessageAndLeavesTheManagerAndCache)
{
    collectA();
    // Two architecture components beside the interface: each owns a sub-graph of its own.
    appMgr().getArchitecture().addComponent(u"C");
    appMgr().getArchitecture().addComponent(u"D");
    vnBlockDiagramEditParams::get(&b.diagram())->setBlockDiagramPartDirty();
    saveDiagram(b.diagram(), file);
    // Two sources for the damaged files: good is the whole archive, for cases that break the
    // package, and goodPart is the JSON text, for cases that break only the part.
    const std::string good = vntest::readFile(file);
    const std::string goodPart = partIn(file);
    const PartEdit parts(goodPart);
    const std::size_t interfaceA = parts.indexOf("design.ComponentInterface", "model/A");
    const std::size_t componentC = parts.indexOf("arch.CompositeComponent", "C");
    const std::size_t componentD = parts.indexOf("arch.CompositeComponent", "D");
    // A sub-graph carries its component's name, which is how C's graph is told from D's and from
    // the root graph.
    const std::size_t subC = parts.indexOf("arch.BlockConnectorGraph", "C");
    const std::size_t root = parts.indexOf("arch.BlockConnectorGraph", "");
    // Parses goodPart afresh for each edit, so the changes of one case do not leak into the next.
    const auto edited = [&](const std::function<void(PartEdit&)>& edit) {
        PartEdit part(goodPart);
        edit(part);
        return part.text();
    };
    // Has the 36-character form of a real id but belongs to no element, so it fails on the lookup
    // and not on its syntax.
    const std::string uuid = "00000000-0000-4000-8000-00000000000a";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
        const char* id;
        std::string place; // in the message text
    };
    // The closure keeps its own copy of the text, because the temporaries passed in are gone by
    // the time the loop runs the case.
    const auto withPart = [](std::string text) {
        return [text](const std::filesystem::path& f) { archtest::writePackage(f, &text); };
    };
    std::string unknownClass = goodPart;
    // The class name is 31 characters long, so this replaces exactly the name and drops its last
    // letter. Were the name absent, find would return npos and replace would throw.
    unknownClass.replace(unknownClass.find("vn.sysarchModel.design.DataType"), 31, "vn.sysarchModel.design.DataTyp");
    std::string dangling = goodPart;
    {
        // The first reference in the text: the system model's root graph.
        const std::size_t at = dangling.find("\"rootGraph\": \"") + 14;
        // The search text with both its quotes is 14 characters, so at points to the first
        // character of the id. The 36 characters replaced are the id without its quotes.
        dangling.replace(at, 36, uuid);
    }
    std::string textForReference = goodPart;
    {
        // One less than above, so at points to the opening quote; the 38 characters replaced are
        // the 36 of the id and its two quotes.
        const std::size_t at = textForReference.find("\"rootGraph\": \"") + 13;
        textForReference.replace(at, 38, "\"the root graph\"");
    }
    // The cases run from the outside inwards: the archive, the JSON syntax and header, single
    // properties, then containment and checksums. A place is looked for as a substring of the
    // message, so it need not be the whole text.
    const Case cases[] = {
        {"a truncated archive",
         [&](const std::filesystem::path& f) { vntest::writeFile(f, good.substr(0, good.size() / 2)); },
         "Vantric:ModelFile:NotAPackage", ""},
        {"no archive at all", [](const std::filesystem::path& f) { vntest::writeFile(f, "{}"); },
         "Vantric:ModelFile:NotAPackage", ""},
        {"a part \"{\"", withPart("{"), "mdf:messages:JsonNotJson", "at byte 1)"},
        {"another format", withPart(R"({"format": "x", "version": 1, "model": "", "elements": []})"),
         "mdf:messages:JsonWrongFormat", ""},
        {"another version",
         withPart(R"({"format": "mdf.core.model+json", "version": 2, "model": "", "elements": []})"),
         "mdf:messages:JsonWrongVersion", ""},
        {"an unknown metaclass", withPart(unknownClass), "mdf:messages:JsonUnknownMetaClass", "/metaclass"},
        {"a dangling id", withPart(dangling), "mdf:messages:JsonDanglingReference", "/properties/rootGraph"},
        {"a text where a reference belongs", withPart(textForReference), "mdf:messages:JsonBadId",
         "/properties/rootGraph"},
        {"nesting beyond the limit", withPart(std::string(40, '[') + std::string(40, ']')),
         "mdf:messages:JsonTooDeep", ""},
        {"a truncated part", withPart(goodPart.substr(0, goodPart.size() / 2)), "mdf:messages:JsonNotJson", ""},
        {"a text where the SID belongs",
         withPart(edited([&](PartEdit& p) { p.properties(interfaceA)["sid"] = "11"; })), "mdf:messages:JsonWrongKind",
         place(interfaceA, "/properties/sid")},
        // The model keeps one container per element: each of these would load and lose a link.
        {"a component's sub-graph is the graph that owns it",
         withPart(edited([&](PartEdit& p) { p.properties(componentC)["subGraph"] = p.id(root); })),
         "mdf:messages:JsonOwnedTwice", place(componentC, "/properties/subGraph")},
        {"a component among its own sub-graph's blocks",
         withPart(edited([&](PartEdit& p) { p.setIds(subC, "ownedBlocks", {componentC}); })),
         "mdf:messages:JsonOwnedTwice", place(subC, "/properties/ownedBlocks/0")},
        {"two components share one sub-graph",
         withPart(edited([&](PartEdit& p) { p.properties(componentD)["subGraph"] = p.id(subC); })),
         "mdf:messages:JsonOwnedTwice", place(componentD, "/properties/subGraph")},
        {"a block listed twice",
         withPart(edited([&](PartEdit& p) { p.setIds(root, "ownedBlocks", {componentC, componentC, componentD}); })),
         "mdf:messages:JsonOwnedTwice", place(root, "/properties/ownedBlocks/1")},
        {"a component moved into its own sub-graph",
         withPart(edited([&](PartEdit& p) {
             // The root gives up C before C's own graph lists it, so C still has just one
             // container and is not reported as owned twice. What remains is the loop C, its
             // sub-graph, C, which nothing above contains.
             p.setIds(root, "ownedBlocks", {componentD});
             p.setIds(subC, "ownedBlocks", {componentC});
         })),
         "mdf:messages:JsonContainmentCycle", place(subC, "/properties/ownedBlocks/0")},
        {"a checksum of three words",
         withPart(edited([&](PartEdit& p) { p.properties(interfaceA)["contentCS"] = {1, 2, 3}; })),
         "mdf:messages:JsonWrongWordCount", place(interfaceA, "/properties/contentCS")},
        {"a checksum of five words",
         withPart(edited([&](PartEdit& p) { p.properties(interfaceA)["parameterCS"] = {1, 2, 3, 4, 5}; })),
         "mdf:messages:JsonWrongWordCount", place(interfaceA, "/properties/parameterCS")},
        {"a name given twice", withPart([&] {
             // Done on the raw text because a parsed JSON object keeps one value per key, so
             // PartEdit could not express the repetition.
             std::string text = goodPart;
             const std::string name = "\"name\": \"model/A\"";
             text.replace(text.find(name), name.size(), name + ", \"name\": \"model/B\"");
             return text;
         }()),
         "mdf:messages:JsonDuplicateKey", place(interfaceA, "/name")},
    };
    // A second file for the control save, since c.write puts a damaged package into the first one
    // in each round.
    const std::filesystem::path again = folder / "again.vnx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(b.diagram());
        // A handle into the old cache. It has to remain valid and equal after the failed load,
        // which an equally filled new cache would not satisfy.
        const design::ComponentInterface cached = mgr().getInterface(A.block);
        c.write(file);
        try {
            loadDiagram(b.diagram(), file);
            // Reached only when the load accepts the bad file; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const fl::except::IMsgIDException& e) {
            EXPECT_EQ(e.get_error_id(), c.id) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
        EXPECT_EQ(SystemArchitectureAppMgr::find(b.diagram()), before);
        EXPECT_TRUE(cached.isValid());
        EXPECT_EQ(mgr().getInterface(A.block), cached);
        // The error must come before the services are asked, so no new manager was ever made in
        // any round.
        EXPECT_EQ(services.rec.count("installApplicationManager"), 0U);
        EXPECT_TRUE(b.diagram().hasComponentInterfaces());
        // Forces the part to be written from the cache. A part carried over from an earlier
        // round's file would say nothing about the cache's state.
        vnBlockDiagramEditParams::get(&b.diagram())->setBlockDiagramPartDirty();
        saveDiagram(b.diagram(), again);
        EXPECT_EQ(partIn(again), goodPart);
    }
}

TEST_F(InterfacePart, NamesBeyondAsciiComeBackUnderTheirFullPaths)
{
    // Mixes Latin and Greek letters with a character beyond the 16-bit range, which takes two
    // units in a char16_t string, so a conversion that treats units singly would damage it.
    const std::u16string name = u"Regler \u00e4\u00df \u03a9 \U0001F600";
    // Built inside A's graph, so its full path is "model/A/" followed by the name, and its
    // interface should have A's as parent.
    vntest::DiagramBuilder::Subsystem other = b.subsystem(name, 1, 1, A.graph);
    cycle({A.block, other.block});
    saveDiagram(b.diagram(), file);
    EXPECT_NE(partIn(file).find(fl::i18n::to_string(u"model/A/" + name)), std::string::npos);

    loadDiagram(b.diagram(), file);
    // Makes sure that the lookups below ask the manager made from the file and not the one that
    // was saved.
    ASSERT_EQ(services.rec.count("installApplicationManager"), 1U);
    const design::ComponentInterface back = mgr().getInterface(other.block);
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back->getName(), u"model/A/" + name);
    EXPECT_EQ(back->getParent(), mgr().getInterface(A.block));
}

// The services build the new manager on a root without one; when they fail, with or without one
// installed, the old manager is back with its cache, and the flag as it was.
TEST_F(InterfacePart, AnInstallThatFailsLeavesThePreviousManagerInPlace)
{
    collectA();
    saveDiagram(b.diagram(), file);
    struct Case {
        const char* what;
        std::function<void(const vntest::RecordedCall&)> install;
    };
    const Case cases[] = {
        {"before it installs anything",
         [](const vntest::RecordedCall&) { throw std::runtime_error("the services failed"); }},
        {"after it installed a manager",
         [](const vntest::RecordedCall& call) {
             // The recorded arguments are the root diagram first and the loaded model second.
             VNRootBD* root = call.arg<VNRootBD*>(0);
             // The old manager has been taken off the root before the services are called, so
             // restoring it is an active step that a failure must not skip.
             EXPECT_EQ(SystemArchitectureAppMgr::find(*root), nullptr);
             auto made = std::make_unique<SystemArchitectureAppMgr>(root->getName(), call.arg<mdf::core::Model>(1));
             // Leaves a half-finished result behind: the root now has another manager, which the
             // recovery has to replace with the old one.
             SystemArchitectureAppMgr::install(*root, std::move(made));
             throw std::runtime_error("the services failed");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overrides the answer that the fixture's constructor installed, for this round.
        services.rec.answerWith("installApplicationManager", c.install);
        b.diagram().setComponentInterfaces(false); // the load would set it
        const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(b.diagram());
        const design::ComponentInterface cached = mgr().getInterface(A.block);
        EXPECT_THROW(loadDiagram(b.diagram(), file), std::runtime_error);
        EXPECT_EQ(SystemArchitectureAppMgr::find(b.diagram()), before);
        EXPECT_TRUE(cached.isValid());
        EXPECT_EQ(mgr().getInterface(A.block), cached);
        EXPECT_FALSE(b.diagram().hasComponentInterfaces());
        b.diagram().setComponentInterfaces(true);
    }
}

TEST_F(InterfacePart, ASaveThatFailsPartWayLeavesTheOldFileByteForByte)
{
    collectA();
    saveDiagram(b.diagram(), file);
    // Kept as bytes of the whole archive, so a rewritten package with the same part would still
    // show up as a difference.
    const std::string before = vntest::readFile(file);
    vnBlockDiagramEditParams::get(&b.diagram())->setBlockDiagramPartDirty();
    // With the dirty flag set and a new SID, a save that did reach the file would be bound to
    // change it.
    mgr().getInterface(A.block)->setSID(99);

    // A later part throws while it is written.
    EXPECT_THROW(saveDiagram(b.diagram(), file, vnu::VantricVersion::getCurrent(),
                             [](vnsPackageWriter&) { throw std::runtime_error("the next part failed"); }),
                 std::runtime_error);
    EXPECT_EQ(vntest::readFile(file), before);

    // The archive fails while it is written out.
    opc::zippackage::testing::failNextCommit();
    try {
        saveDiagram(b.diagram(), file);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:ModelFile:CannotWrite");
    }
    EXPECT_EQ(vntest::readFile(file), before);
    // No temporary file may be left beside the model after either failure.
    EXPECT_EQ(folder.listing(), (std::set<std::string>{"model.vnx"}));
}

TEST_F(InterfacePart, SavingOutsideAPackageSaveIsAnInternalError)
{
    collectA();
    try {
        // Called directly, without saveDiagram, so there is no package being written for the
        // handler to add its part to.
        ComponentInterfaceMgr::InterfacePartHandler().doSave(&b.diagram());
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:General:InternalError");
    }
}

TEST_F(InterfacePart, LoadingWithoutAnInstalledManagerIsAnInternalError)
{
    collectA();
    saveDiagram(b.diagram(), file);
    // An answer that returns normally but installs nothing. The load must notice that the root has
    // no manager, report it and put the previous one back.
    services.rec.answerWith("installApplicationManager", [](const vntest::RecordedCall&) {});
    const SystemArchitectureAppMgr* before = SystemArchitectureAppMgr::find(b.diagram());
    try {
        loadDiagram(b.diagram(), file);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:General:InternalError");
    }
    EXPECT_EQ(SystemArchitectureAppMgr::find(b.diagram()), before);
}

} // namespace
