// An architecture lives through many saves and loads of its diagram's model file: each cycle saves
// the diagram over its file (or as a new file), loads that file into a fresh root diagram, finds
// every interface, component, port and connection again by name, and edits the architecture (a
// component, a port and a connection added, the oldest connection removed) before the next save.

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"

#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "tests/archapp/support/InterfacePartFixture.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace arch = vn::sysarchModel::arch;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;

// Narrows the model's UTF-16 names so that they can be joined into the std::string lines that the
// tests compare and print.
std::string str(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

// Gives "Sensor.Out" for port Out of component Sensor. The block's name is needed because two
// components may each own a port In. The port must still belong to its block when this is called.
std::string portText(const arch::Port& port)
{
    return str(port->getBlock()->getName()) + "." + str(port->getName());
}

// Everything the architecture and the interface catalogue hold, one line per element, by name.
std::set<std::string> contentsOf(SystemArchitectureAppMgr& app)
{
    // A set makes the comparison independent of the order in which a loaded model returns its
    // elements. Equal lines count once, so a scenario has to keep the names of its elements
    // distinct.
    std::set<std::string> lines;
    const arch::BlockConnectorGraph graph = app.getArchitecture().getDataModel()->getRootGraph();
    for (const arch::Block block : graph->getOwnedBlocks()) {
        lines.insert("component " + str(block->getName()));
        for (const arch::Port port : block->getOwnedPorts()) {
            // The action is read from the atomic port and written as its number, so a provided
            // port reads "port Sensor.Out action 1" and a required one ends in "action 0".
            lines.insert("port " + portText(port) + " action " +
                         std::to_string(static_cast<int>(arch::AtomicPort::cast(port)->getAction())));
        }
    }
    for (const arch::Connection connection : graph->getOwnedConnections()) {
        lines.insert("connection " + str(connection->getName()) + " " + portText(connection->getSrc()) + " -> " +
                     portText(connection->getDst()));
    }
    for (const vn::sysarchModel::design::ComponentInterface ci : app.getComponentInterfaceMgr()->getInterfaces()) {
        // The ports stay in the order the interface owns them, so within this line order does
        // matter: "interface Controller in: In In1 out:" differs from the same line with In1
        // first.
        std::string line = "interface " + str(ci->getName()) + " in:";
        for (const auto port : ci->getOwnedInputPorts()) {
            line += " " + str(port->getName());
        }
        line += " out:";
        for (const auto port : ci->getOwnedOutputPorts()) {
            line += " " + str(port->getName());
        }
        lines.insert(line);
    }
    return lines;
}

// Counts the system models in the saved part itself. contentsOf sees just the one architecture
// that the manager works with, so a second system model written beside it would not show there.
std::size_t systemModelsIn(const std::filesystem::path& file)
{
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(archtest::fileText(file), true);
    reader->open();
    const nlohmann::json part = nlohmann::json::parse(vnsPackageHelper::reader::partToString(
        *reader, ComponentInterfaceMgr::getVNXPartDefinition().getPartName()));
    std::size_t count = 0;
    // The lookups with at() throw when a key is missing, so a part of another shape fails the test
    // instead of being counted as zero system models.
    for (const nlohmann::json& element : part.at("elements")) {
        count += element.at("metaclass") == "vn.sysarchModel.arch.SystemModel" ? 1 : 0;
    }
    return count;
}

// Finds a port by name in the graph of the diagram just loaded. Handles from an earlier round
// belong to another diagram's model and can't be used to edit this one.
arch::Port portNamed(const arch::BlockConnectorGraph& graph, const std::u16string& block, const std::u16string& port)
{
    for (const arch::Block b : graph->getOwnedBlocks()) {
        if (b->getName() == block) {
            for (const arch::Port p : b->getOwnedPorts()) {
                if (p->getName() == port) {
                    return p;
                }
            }
        }
    }
    // ADD_FAILURE is used because the fatal ASSERT and FAIL macros need a function that returns
    // void. The test is marked as failed, and the caller goes on with an empty port.
    ADD_FAILURE() << "no port " << str(block) << "." << str(port);
    return arch::Port();
}

// Both scenarios start from the base fixture's diagram with a single subsystem A. They save that
// diagram and load the file into separate Fresh roots, so what is compared must have come from the
// file.
class ArchitectureSaveLoad : public archtest::LangBlocksInterfaceCacheTest {
protected:
    ArchitectureSaveLoad()
    {
        scriptChecksums(u"content", u"interface", u"parameter");
        archtest::installLikeThePlatform(services);
    }

    // A root diagram of the model's name with services that install managers as the platform does.
    struct Fresh {
        Fresh()
        {
            archtest::installLikeThePlatform(services);
            builder.diagram().setRootDiagramServices(&services);
        }
        // Declared before the builder and therefore destroyed after it: the diagram holds the
        // address of these services for as long as it lives.
        vntest::RecordingRootDiagramServices services;
        vntest::DiagramBuilder builder{u"model"};
    };

    // The component with one port of that action, as the expected lines name them.
    static void expectComponent(std::set<std::string>& wanted, const std::string& name, const std::string& port,
                                int action)
    {
        wanted.insert("component " + name);
        wanted.insert("port " + name + "." + port + " action " + std::to_string(action));
        // Action 1 puts the port on the output side and other actions on the input side. Sensor
        // with Out and 1 gives "interface Sensor in: out: Out"; Controller with In and 0 gives
        // "interface Controller in: In out:".
        wanted.insert("interface " + name + (action == 1 ? " in: out: " + port : " in: " + port + " out:"));
    }

    // Members are initialised before the constructor's body runs, so the feature is already
    // switched on when the managers are installed there.
    vnfeature::ScopedValue featureOn{*VNFEAT_ComponentInterfacesFeat, 1};
    vntest::TempFolder folder;
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 1, 1);
};

// The number counts the rounds that end with an edit. The test runs one further round, without an
// edit, to check what the last edit left in the file.
struct Cycles {
    int cycles;
    bool saveAs; // each save to a new file
};

// GoogleTest finds this overload by argument-dependent lookup and prints the text for a failing
// parameter, where it would otherwise show the struct's raw bytes.
void PrintTo(const Cycles& c, std::ostream* out)
{
    *out << c.cycles << (c.saveAs ? " cycles, each save to a new file" : " cycles over one file");
}

class ArchitectureSaveLoadCycles : public ArchitectureSaveLoad, public ::testing::WithParamInterface<Cycles> {};

// The set wanted is the model's expected contents, carried from round to round. Each round saves
// the current diagram, loads the file into a new root, compares, then applies the same edit to the
// loaded architecture and to wanted.
TEST_P(ArchitectureSaveLoadCycles, EveryElementComesBackThroughEachCycleWithTheEditsBetween)
{
    const Cycles c = GetParam();
    {
        // The diagram's own architecture, beside the interface its block A was given.
        SystemArchitectureAppMgr& first = appMgr();
        cycle({A.block});
        std::set<std::string> wanted;
        for (const std::string& line : contentsOf(first)) {
            // A starts-with test. The trailing blank keeps the match to A itself and would leave
            // out a block such as model/AB. A's line is taken from the model, while the other
            // lines are spelled out by hand.
            if (line.rfind("interface model/A ", 0) == 0) {
                wanted.insert(line);
            }
        }
        ASSERT_EQ(wanted.size(), 1U);
        vn::sysarch::Architecture& architecture = first.getArchitecture();
        const arch::Component sensor = architecture.addComponent(u"Sensor");
        const arch::Component controller = architecture.addComponent(u"Controller");
        const arch::Port out = architecture.addPort(sensor, u"Out", arch::PortAction::Provided);
        const arch::Port in = architecture.addPort(controller, u"In", arch::PortAction::Required);
        architecture.connectPorts(out, in, u"Wire0");
        wanted.insert("connection Wire0 Sensor.Out -> Controller.In");
        expectComponent(wanted, "Sensor", "Out", 1);
        expectComponent(wanted, "Controller", "In", 0);
        ASSERT_EQ(contentsOf(first), wanted);

        // Controller gains an input in each edit and its interface is one line listing them all,
        // so the names are kept here to rebuild that line.
        std::vector<std::string> controllerIns{"In"};
        const auto controllerInterface = [](const std::vector<std::string>& ins) {
            std::string line = "interface Controller in:";
            for (const std::string& name : ins) {
                line += " " + name;
            }
            return line + " out:";
        };
        // Keeps each loaded root alive to the end of the test. Holding them by pointer means that
        // growth of the vector moves neither the diagram that current points to nor the services
        // whose address it holds.
        std::vector<std::unique_ptr<Fresh>> roots;
        VNRootBD* current = &b.diagram();
        std::filesystem::path file = folder / ("model" + std::to_string(c.cycles) + ".vnx");
        // With two cycles the loop runs three times: rounds 1 and 2 check and edit, round 3 checks
        // the second edit and leaves at the break.
        for (int i = 1; i <= c.cycles + 1; ++i) {
            SCOPED_TRACE("cycle " + std::to_string(i));
            if (c.saveAs) {
                file = folder / ("model" + std::to_string(c.cycles) + "as" + std::to_string(i) + ".vnx");
            }
            archtest::saveDiagram(*current, file);
            ASSERT_EQ(systemModelsIn(file), 1U);

            roots.push_back(std::make_unique<Fresh>());
            archtest::loadDiagram(roots.back()->builder.diagram(), file);
            current = &roots.back()->builder.diagram();
            // The manager is looked up on the loaded diagram, and the assertion below requires
            // that loading alone has put it there.
            SystemArchitectureAppMgr* app = SystemArchitectureAppMgr::find(*current);
            ASSERT_NE(app, nullptr);
            ASSERT_TRUE(app->getComponentInterfaceMgr());
            EXPECT_EQ(contentsOf(*app), wanted);
            if (i > c.cycles) {
                break;
            }
            // The edit, on the loaded diagram; its block-diagram part stays unchanged.
            ASSERT_FALSE(vnBlockDiagramEditParams::get(current)->isBlockDiagramPartDirty());
            vn::sysarch::Architecture& loaded = app->getArchitecture();
            const arch::BlockConnectorGraph graph = loaded.getDataModel()->getRootGraph();
            const std::u16string extra = u"Extra" + fl::i18n::to_ustring(std::to_string(i));
            const std::u16string wire = u"Wire" + fl::i18n::to_ustring(std::to_string(i));
            const arch::Component added = loaded.addComponent(extra);
            const arch::Port addedIn = loaded.addPort(added, u"In", arch::PortAction::Required);
            loaded.connectPorts(portNamed(graph, u"Sensor", u"Out"), addedIn, wire);
            // Another input of Controller: In taken, so In1, In2 and so on.
            const arch::Component controllerNow = arch::Component::cast(portNamed(graph, u"Controller", u"In")->getBlock());
            // The number continues across loads: in round 3 the names In, In1 and In2 came from
            // the file and must count as taken, which leaves In3.
            const std::string next = "In" + std::to_string(i);
            EXPECT_EQ(str(loaded.addPort(controllerNow, u"In", arch::PortAction::Required)->getName()), next);
            // The old line must be erased before the new name joins the list, since it is rebuilt
            // from that list. Round 1 replaces "interface Controller in: In out:" with "interface
            // Controller in: In In1 out:".
            wanted.erase(controllerInterface(controllerIns));
            controllerIns.push_back(next);
            wanted.insert(controllerInterface(controllerIns));
            wanted.insert("port Controller." + next + " action 0");
            expectComponent(wanted, str(extra), "In", 0);
            wanted.insert("connection " + str(wire) + " Sensor.Out -> " + str(extra) + ".In");
            // The oldest connection goes.
            const arch::Connection oldest = graph->getOwnedConnections()[0];
            // The expected line is built from the connection's name and ends, so this has to come
            // before the connection is destroyed. Round 1 removes Wire0 and keeps Wire1; round 2
            // removes Wire1 and keeps Wire2.
            wanted.erase("connection " + str(oldest->getName()) + " " + portText(oldest->getSrc()) + " -> " +
                         portText(oldest->getDst()));
            // Just the connection may go: the lines of both ports it joined stay in wanted, so a
            // removal that took a port along would fail the next comparison.
            oldest->destroyRecursively(true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OverTheSameFileOrAsNewFiles, ArchitectureSaveLoadCycles,
                         ::testing::Values(Cycles{1, false}, Cycles{2, false}, Cycles{5, false}, Cycles{3, true}),
                         [](const ::testing::TestParamInfo<Cycles>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, hence "3CyclesSavedAs" rather than the text of PrintTo.
                             return std::to_string(info.param.cycles) + (info.param.saveAs ? "CyclesSavedAs" : "Cycles");
                         });

// Saved twice over the same file without an edit in between, the part is carried over as it is;
// the first save after an edit writes it anew, and so does every save until one completes.
TEST_F(ArchitectureSaveLoad, AnUneditedArchitectureIsCarriedOverAndAnEditedOneWrittenUntilASaveCompletes)
{
    cycle({A.block});
    appMgr().getArchitecture().addComponent(u"Sensor");
    const std::filesystem::path file = folder / "model.vnx";
    archtest::saveDiagram(b.diagram(), file);

    Fresh fresh;
    archtest::loadDiagram(fresh.builder.diagram(), file);
    VNRootBD& root = fresh.builder.diagram();
    SystemArchitectureAppMgr& app = *SystemArchitectureAppMgr::find(root);
    // Opens the file again on each call, so the result is the part as the latest save left it.
    const auto partText = [&] {
        std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(archtest::fileText(file), true);
        reader->open();
        return vnsPackageHelper::reader::partToString(*reader, ComponentInterfaceMgr::getVNXPartDefinition().getPartName());
    };
    const std::string asLoaded = partText();
    archtest::saveDiagram(root, file);
    EXPECT_EQ(partText(), asLoaded);

    app.getArchitecture().addComponent(u"Controller");
    // The exception leaves the save after the architecture was edited. The file must keep its
    // previous part, and the edit must still count as unsaved, because the next save runs without
    // a further edit and is expected to write Controller.
    EXPECT_THROW(archtest::saveDiagram(root, file, vnu::VantricVersion::getCurrent(),
                                       [](vnsPackageWriter&) { throw std::runtime_error("a later part failed"); }),
                 std::runtime_error);
    EXPECT_EQ(partText(), asLoaded);
    archtest::saveDiagram(root, file);
    const std::string edited = partText();
    EXPECT_NE(edited.find("\"Controller\""), std::string::npos);
    // The completed save has settled the edit, so this one must reproduce the part's text exactly.
    archtest::saveDiagram(root, file);
    EXPECT_EQ(partText(), edited);
}

} // namespace
