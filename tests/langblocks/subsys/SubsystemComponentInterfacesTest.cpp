// The component interfaces of a compiled diagram, end to end: real subsystem blocks run their
// pre-compile check against the root's interface manager, then the bulk step builds the
// interfaces; a second compile after one block's parameters changed rebuilds only its interface.

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <map>

namespace {

namespace design = vn::sysarchModel::design;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;

// Sets up A, B with C inside it, and D at the top level, and replays the engine's interface steps
// from a compile hook. The services' answers are scripted, so a test steers the result through
// parameterWord and by installing a manager or not.
class SubsystemComponentInterfaces : public lbtest::LangBlocksTest {
protected:
    // The body runs after the member initializers, so the four subsystems already exist when their
    // ports are changed here.
    SubsystemComponentInterfaces()
    {
        for (const auto* ss : {&A, &B, &C}) {
            for (int i = 0; i < ss->block->getGrNumInputPorts(); ++i) {
                // Giving the ports of A, B and C the same type id is what lets the first test
                // expect one shared data type, named "double". D has no ports and needs no such
                // step.
                ss->block->getGrInputPort(i)->comp().dataType = 0;
            }
            for (int i = 0; i < ss->block->getGrNumOutputPorts(); ++i) {
                ss->block->getGrOutputPort(i)->comp().dataType = 0;
            }
        }
        b.diagram().setRootDiagramServices(&services);
        b.diagram().setComponentInterfaces(true);
        // D is a subsystem but no component.
        services.rec.answerWith("isComponentEligibleForInterface", [this](const vntest::RecordedCall& c) {
            const VNBlock* block = c.arg<const VNBlock*>(0);
            // D is refused outright; other blocks get the recorder's default answer. D still goes
            // through the check in the compile hook, so its missing interface comes from this
            // answer and not from being skipped.
            return block != D.block && vntest::RecordingRootDiagramServices::isComponentByDefault(block);
        });
        // The checksums of a block: its name, and a parameter word the test may change.
        services.rec.answerWith("computeComponentChecksums", [this](const vntest::RecordedCall& c) {
            const VNBlock* block = c.arg<const VNBlock*>(1);
            c.arg<ut_md5ChecksumRec*>(2)->addText(block->getName());
            c.arg<ut_md5ChecksumRec*>(3)->addText(block->getName());
            // Indexing the map inserts 0 for a block not seen before, so a first compile adds 0
            // for each block. Setting a word to 1 later changes the third record only, as the
            // other two depend on the name alone.
            const int word = parameterWord[block];
            c.arg<ut_md5ChecksumRec*>(4)->addn(&word, sizeof word);
        });
        // What the engine does before compiling: a new maintenance cycle, every subsystem's
        // pre-compile check, then the bulk step.
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            // The hook is called with a step argument and does its work at Systems only, so other
            // steps do not repeat the cycle.
            if (step != vntest::DiagramBuilder::CompileStep::Systems) {
                return;
            }
            // The manager is dereferenced unchecked, so a test must call installInterfaceManager
            // before it compiles.
            ComponentInterfaceMgr& m = *SystemArchitectureAppMgr::of(b.diagram()).getComponentInterfaceMgr();
            // The order matters: init opens the cycle, the checks of the single blocks run within
            // it, and the two bulk calls come last because they build on what the checks left in
            // the manager.
            m.init();
            for (const auto* ss : {&A, &B, &C, &D}) {
                static_cast<SubsystemBlock*>(ss->block)->InitOrCheckPreCompileData();
            }
            m.CacheComponentHierarchy(&b.diagram());
            m.CollectInterfaces(&b.diagram());
        });
    }

    // Kept out of the constructor so that one test can run with the component flag set and no
    // manager present.
    void installInterfaceManager()
    {
        SystemArchitectureAppMgr& app = SystemArchitectureAppMgr::of(b.diagram());
        auto made = std::make_unique<ComponentInterfaceMgr>(&b.diagram(), app.getRootModel());
        app.setComponentInterfaceMgr(made);
    }

    // Looks an interface up by its full path, such as "model/B/C" for the nested C. A path without
    // an interface gives an empty handle, which tests as false, so callers can check for absence
    // directly.
    design::ComponentInterface interfaceAt(const std::u16string& path)
    {
        // The set is held in a local, so the iterator found in it stays valid until the handle has
        // been copied out.
        const auto interfaces = SystemArchitectureAppMgr::of(b.diagram()).getComponentInterfaceMgr()->getInterfaces();
        const auto it = interfaces.find(path);
        return it == interfaces.end() ? design::ComponentInterface() : *it;
    }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingRootDiagramServices services;
    std::map<const VNBlock*, int> parameterWord;
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 1, 1);
    vntest::DiagramBuilder::Subsystem B = b.subsystem(u"B", 2, 1);
    // Must stay below B: members are initialized in declaration order, and this one reads B.graph.
    vntest::DiagramBuilder::Subsystem C = b.subsystem(u"C", 1, 0, B.graph);
    vntest::DiagramBuilder::Subsystem D = b.subsystem(u"D", 0, 0);
};

TEST_F(SubsystemComponentInterfaces, CompilingBuildsTheInterfacesOfTheComponents)
{
    installInterfaceManager();
    b.connect(*A.block, 0, *B.block, 0);
    b.compile();

    const design::ComponentInterface a = interfaceAt(u"model/A");
    const design::ComponentInterface bb = interfaceAt(u"model/B");
    const design::ComponentInterface c = interfaceAt(u"model/B/C");
    ASSERT_TRUE(a.isValid());
    ASSERT_TRUE(bb.isValid());
    ASSERT_TRUE(c.isValid());
    EXPECT_FALSE(interfaceAt(u"model/D"));
    // Four subsystems give three interfaces: A, B and the nested C, without D.
    EXPECT_EQ(SystemArchitectureAppMgr::of(b.diagram()).getComponentInterfaceMgr()->getInterfaces().size(), 3U);

    ASSERT_EQ(a->getOwnedInputPorts().size(), 1U);
    ASSERT_EQ(a->getOwnedOutputPorts().size(), 1U);
    EXPECT_EQ(a->getOwnedInputPorts()[0]->getName(), u"In1");
    EXPECT_EQ(a->getOwnedOutputPorts()[0]->getName(), u"Out1");
    ASSERT_EQ(bb->getOwnedInputPorts().size(), 2U);
    EXPECT_EQ(bb->getOwnedInputPorts()[1]->getName(), u"In2");
    // The index counts from 0 while the name counts from 1, so In2 has index 1.
    EXPECT_EQ(bb->getOwnedInputPorts()[1]->getIndex(), 1);

    // One data type shared by every descriptor.
    const design::DataType shared = a->getOwnedInputPorts()[0]->getDescriptor()->getDataType();
    ASSERT_TRUE(shared.isValid());
    EXPECT_EQ(shared->getName(), u"double");
    // Comparing handles checks that the descriptors refer to the same type object, not to equal
    // copies; the catalog size of 1 confirms it from the other side.
    EXPECT_EQ(bb->getOwnedOutputPorts()[0]->getDescriptor()->getDataType(), shared);
    EXPECT_EQ(c->getOwnedInputPorts()[0]->getDescriptor()->getDataType(), shared);
    EXPECT_EQ(SystemArchitectureAppMgr::of(b.diagram())
                  .getComponentInterfaceMgr()
                  ->getModelCatalog()
                  ->getOwnedDataTypeCatalog()
                  ->getOwnedDataTypes()
                  .size(),
              1U);

    // Parents and children.
    EXPECT_EQ(c->getParent(), bb);
    // A and B sit directly in the root diagram, which has no interface of its own, so nothing can
    // be their parent.
    EXPECT_FALSE(a->getParent());
    EXPECT_FALSE(bb->getParent());
    EXPECT_TRUE(bb->getChildren().contains(c));
    EXPECT_EQ(bb->getChildren().size(), 1U);
    EXPECT_TRUE(a->getChildren().empty());

    // Building interfaces changes data that belongs to the diagram, so the compile must leave that
    // part marked dirty.
    EXPECT_TRUE(vnBlockDiagramEditParams::get(&b.diagram())->isBlockDiagramPartDirty());
}

TEST_F(SubsystemComponentInterfaces, ASecondCompileRebuildsExactlyTheChangedInterface)
{
    installInterfaceManager();
    b.compile();
    const design::ComponentInterface a = interfaceAt(u"model/A");
    const design::ComponentInterface bb = interfaceAt(u"model/B");
    const design::ComponentInterface c = interfaceAt(u"model/B/C");
    ASSERT_TRUE(c.isValid());

    // Moves C's word from 0 to 1. No name changes, and the words of A and B stay 0, so C is the
    // only block whose checksums differ in the second compile.
    parameterWord[C.block] = 1;
    // Without this the list of built interfaces below would also include those of the first
    // compile.
    services.rec.clearCalls();
    b.compile();

    EXPECT_EQ(interfaceAt(u"model/A"), a);
    // B keeps the very same interface although its child is rebuilt: a change in C does not spread
    // to the parent.
    EXPECT_EQ(interfaceAt(u"model/B"), bb);
    const design::ComponentInterface rebuilt = interfaceAt(u"model/B/C");
    ASSERT_TRUE(rebuilt.isValid());
    EXPECT_NE(rebuilt, c);
    EXPECT_FALSE(c.isValid() && interfaceAt(u"model/B/C") == c);
    std::vector<std::string> built;
    for (const std::string& call : services.rec.texts()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that picks the build calls out of the recorded ones.
        if (call.rfind("completeInterface", 0) == 0) {
            built.push_back(call);
        }
    }
    EXPECT_EQ(built, std::vector<std::string>{"completeInterface(model, ?, ?, C)"});
    // The rebuilt interface is linked again, and its checksums are the new ones.
    EXPECT_EQ(rebuilt->getParent(), bb);
    EXPECT_NE(rebuilt->getParameterCS(), c->getParameterCS());
}

TEST_F(SubsystemComponentInterfaces, WithoutAnInstalledInterfaceManagerTheCheckIsSkipped)
{
    // As after loading a saved cache: the flag is set but the platform has installed no manager.
    ASSERT_EQ(SystemArchitectureAppMgr::of(b.diagram()).getComponentInterfaceMgr(), nullptr);
    for (const auto* ss : {&A, &B, &C}) {
        EXPECT_NO_THROW(static_cast<SubsystemBlock*>(ss->block)->InitOrCheckPreCompileData());
    }
    // No service was called, not even the eligibility question, so the check returns before it
    // looks at the block when there is no manager.
    EXPECT_TRUE(services.rec.texts().empty());
}

} // namespace
