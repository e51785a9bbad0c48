/*
 * Runs the component interface cache through its cycle and checks what each stage leaves behind. A
 * check of one block compares checksums and either answers the cached interface or leaves the
 * block pending; CacheComponentHierarchy then picks the pending blocks to collect, and
 * CollectInterfaces builds them. The services behind the diagram are a recorder with scripted
 * answers, so a test can look at the manager's state and also at the calls that reached the
 * services. A settings flag on the root diagram gates checking and collecting, but not the plain
 * lookups. The last tests do without the fixture and cover the port finder's keys, the handover of
 * a manager and the pending rule on a bare diagram.
 */
#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"

#include "archapp/PortFinder.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/archapp/support/InterfaceCacheFixture.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace {

namespace design = vn::sysarchModel::design;
using vn::sysarch::design::ComponentInterfaceMgr;
using vn::sysarch::design::PortFinder;

class ComponentInterfaceCache : public archtest::InterfaceCacheTest {
protected:
    // Each check hashes these three texts until a test scripts others, so checking an unchanged
    // block a second time finds equal checksums.
    ComponentInterfaceCache() { scriptChecksums(u"content", u"interface", u"parameter"); }

    // Builds and collects A's interface, and starts a new cycle.
    design::ComponentInterface buildA()
    {
        // The cycle leaves A pending, so init() has to follow to empty the pending set. Clearing
        // the recorder last means a test sees only the calls it causes itself.
        cycle({A.block});
        mgr().init();
        services.rec.clearCalls();
        return mgr().getInterface(A.block);
    }

    bool partDirty() { return vnBlockDiagramEditParams::get(&b.diagram())->isBlockDiagramPartDirty(); }
    // Building marks the part dirty, so a test clears the mark before it asks whether a later step
    // sets it again.
    void cleanPart() { vnBlockDiagramEditParams::get(&b.diagram())->blockDiagramPartDirty = false; }

    // A has one input and one output, so its built interface accounts for two entries in the port
    // finder.
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 1, 1);
};

// Clearing the flag suspends the cache without emptying it: the check answers null although a
// valid interface is cached, and that interface can still be looked up afterwards.
TEST_F(ComponentInterfaceCache, WithTheFlagClearNothingIsAskedOrChanged)
{
    const design::ComponentInterface cached = buildA();
    b.diagram().setComponentInterfaces(false);
    EXPECT_FALSE(update(*A.block));
    mgr().CacheComponentHierarchy(&b.diagram());
    mgr().CollectInterfaces(&b.diagram());
    EXPECT_TRUE(services.rec.texts().empty());
    EXPECT_TRUE(mgr().getPendingChecksums().empty());
    EXPECT_TRUE(mgr().getCollectSet().empty());
    EXPECT_EQ(mgr().getInterface(A.block), cached);
    EXPECT_FALSE(mgr().isDirty());
}

TEST_F(ComponentInterfaceCache, UnchangedChecksumsAnswerTheCachedInterface)
{
    const design::ComponentInterface cached = buildA();
    ASSERT_TRUE(cached.isValid());
    // Read before the check, while the manager and this test already hold their references. A rise
    // of exactly one shows that the manager took no extra reference for itself.
    const long refs = cached->getRefCount();
    const design::ComponentInterface answered = update(*A.block);
    EXPECT_EQ(answered, cached);
    EXPECT_EQ(cached->getRefCount(), refs + 1); // the caller's reference
    EXPECT_TRUE(mgr().getPendingChecksums().empty());
    EXPECT_FALSE(mgr().isDirty());
}

TEST_F(ComponentInterfaceCache, AnyOfTheTwelveWordsDifferingDropsTheInterface)
{
    // The words run through three checksums of four words: word / 4 picks the checksum and word %
    // 4 the word in it. Word 6, for example, gives 1 and 2, the third word of the interface
    // checksum.
    for (int word = 0; word < 12; ++word) {
        SCOPED_TRACE(word);
        const design::ComponentInterface cached = buildA();
        ASSERT_TRUE(cached.isValid());
        design::ChecksumWords changed;
        switch (word / 4) {
        case 0:
            changed = cached->getContentCS();
            // Flipping the lowest bit is certain to change the word. The stored checksum is
            // altered rather than the scripted text, because a new text would change several words
            // at once and one ignored word would go unnoticed.
            changed[static_cast<std::size_t>(word % 4)] ^= 1U;
            cached->setContentCS(changed);
            break;
        case 1:
            changed = cached->getInterfaceCS();
            changed[static_cast<std::size_t>(word % 4)] ^= 1U;
            cached->setInterfaceCS(changed);
            break;
        default:
            changed = cached->getParameterCS();
            changed[static_cast<std::size_t>(word % 4)] ^= 1U;
            cached->setParameterCS(changed);
        }
        EXPECT_FALSE(update(*A.block));
        EXPECT_FALSE(mgr().getInterfaces().contains(A.block->getFullPath(false)));
        EXPECT_TRUE(mgr().isDirty());
        ASSERT_EQ(mgr().getPendingChecksums().count(A.block), 1U);
        // The pending entry must hold the freshly computed checksums, not the altered ones from
        // the dropped interface, since the rebuilt interface is meant to match the block as it is
        // now.
        const ComponentChecksums& pending = mgr().getPendingChecksums().at(A.block);
        EXPECT_EQ(pending.content, archtest::md5Of(u"content"));
        EXPECT_EQ(pending.interface, archtest::md5Of(u"interface"));
        EXPECT_EQ(pending.parameter, archtest::md5Of(u"parameter"));
        // The next collection builds it again.
        mgr().CacheComponentHierarchy(&b.diagram());
        mgr().CollectInterfaces(&b.diagram());
    }
}

// Becoming pending does not make the manager dirty, because no interface has been dropped yet. The
// recorded order also matters: eligibility is asked first, and checksums are computed only for an
// eligible block.
TEST_F(ComponentInterfaceCache, AnEligibleBlockWithoutInterfaceBecomesPending)
{
    EXPECT_FALSE(update(*A.block));
    EXPECT_EQ(mgr().getPendingChecksums().count(A.block), 1U);
    EXPECT_FALSE(mgr().isDirty());
    EXPECT_EQ(services.rec.texts(),
              (std::vector<std::string>{"isComponentEligibleForInterface(A)",
                                        "computeComponentChecksums(model, A, ptr, ptr, ptr)"}));
}

// The dirty flag stands for drops made by the check itself. An interface destroyed from outside is
// already gone from the set, so the flag stays clear, but the block still has to be pending to get
// a new interface.
TEST_F(ComponentInterfaceCache, ADestroyedCachedInterfaceIsNotErasedButTheBlockIsPending)
{
    const design::ComponentInterface cached = buildA();
    const std::size_t before = mgr().getInterfaces().size();
    cached->destroyRecursively(true);
    EXPECT_FALSE(update(*A.block));
    EXPECT_EQ(mgr().getInterfaces().size(), before - 1); // the model took it out when it was destroyed
    EXPECT_FALSE(mgr().isDirty());
    EXPECT_EQ(mgr().getPendingChecksums().count(A.block), 1U);
}

// Losing eligibility drops the interface and ends the check there: no checksums are computed, and
// the block is not left pending, so the next collection does not build it again.
TEST_F(ComponentInterfaceCache, AnIneligibleBlockLosesItsInterface)
{
    const design::ComponentInterface cached = buildA();
    services.rec.answer("isComponentEligibleForInterface", false);
    EXPECT_FALSE(update(*A.block));
    EXPECT_FALSE(mgr().getInterfaces().contains(A.block->getFullPath(false)));
    EXPECT_TRUE(mgr().isDirty());
    EXPECT_TRUE(mgr().getPendingChecksums().empty());
    EXPECT_EQ(services.rec.last("computeComponentChecksums"), nullptr);
}

// Without an interface to drop, the same answer leaves the manager clean, so a block that was
// ineligible all along does not cause a change notice.
TEST_F(ComponentInterfaceCache, AnIneligibleBlockWithoutInterfaceChangesNothing)
{
    services.rec.answer("isComponentEligibleForInterface", false);
    EXPECT_FALSE(update(*A.block));
    EXPECT_FALSE(mgr().isDirty());
    EXPECT_TRUE(mgr().getPendingChecksums().empty());
}

// A second check in the same cycle does not overwrite the pending entry, even when the checksums
// have changed meanwhile. Only after init() are the new ones taken, here those of "other".
TEST_F(ComponentInterfaceCache, TheFirstChecksumsOfACycleStay)
{
    update(*A.block);
    scriptChecksums(u"other", u"other", u"other");
    update(*A.block);
    EXPECT_EQ(mgr().getPendingChecksums().at(A.block).content, archtest::md5Of(u"content"));
    mgr().init();
    update(*A.block);
    EXPECT_EQ(mgr().getPendingChecksums().at(A.block).content, archtest::md5Of(u"other"));
}

TEST_F(ComponentInterfaceCache, APendingBlockOutsideTheHierarchyIsNotCollected)
{
    VNBlock& lone = b.block(SUBSYSTEM_BLOCK, u"Lone", 0, 0); // a component that owns no graph
    // Being pending is not enough to be collected. Both blocks pass the check, but the collect set
    // keeps only pending blocks that the hierarchy also contains, so Lone is left without an
    // interface.
    update(lone);
    update(*A.block);
    ASSERT_EQ(mgr().getPendingChecksums().size(), 2U);
    mgr().CacheComponentHierarchy(&b.diagram());
    EXPECT_EQ(mgr().getCollectSet(), ComponentCollectSet{A.block});
    mgr().CollectInterfaces(&b.diagram());
    EXPECT_TRUE(mgr().IsInterfaceAvailable(A.block));
    EXPECT_FALSE(mgr().IsInterfaceAvailable(&lone));
}

TEST_F(ComponentInterfaceCache, TheDiagramPartIsMarkedDirtyOnlyWhenTheInterfacesChanged)
{
    buildA();
    cleanPart();
    // Nothing built, nothing dropped.
    cycle({A.block});
    EXPECT_FALSE(partDirty());
    EXPECT_EQ(services.rec.last("interfacesChanged"), nullptr);
    // Dropped and not built again (the block is no longer eligible): dirty all the same.
    services.rec.answer("isComponentEligibleForInterface", false);
    // The drop happens in the check and the notice in the collection that follows. The collection
    // also resets the manager's own dirty flag, while the mark on the diagram part remains.
    cycle({A.block});
    EXPECT_TRUE(partDirty());
    EXPECT_FALSE(mgr().isDirty());
    EXPECT_NE(services.rec.last("interfacesChanged"), nullptr);
    // The notice comes after the other service calls, so whoever receives it finds the collection
    // finished.
    EXPECT_EQ(services.rec.texts().back(), "interfacesChanged(model)");
}

TEST_F(ComponentInterfaceCache, CollectionCallsTheServicesInOrder)
{
    update(*A.block);
    mgr().CacheComponentHierarchy(&b.diagram());
    // The check has already recorded its eligibility and checksum calls. They are cleared here so
    // that the list below holds only what CollectInterfaces asks for.
    services.rec.clearCalls();
    mgr().CollectInterfaces(&b.diagram());
    EXPECT_EQ(services.rec.ops(),
              (std::vector<std::string>{"getComponentHierarchy", "isCallableFunctionComponent", "completeInterface",
                                        "collectFunctions", "interfacesChanged"}));
    EXPECT_TRUE(partDirty());
    // The pending blocks and the collect set stay until init.
    EXPECT_EQ(mgr().getPendingChecksums().size(), 1U);
    EXPECT_EQ(mgr().getCollectSet().size(), 1U);
}

// Modeled ports stay available between cycles: reset() and init() leave the port finder alone, and
// the two entries are A's input and output.
TEST_F(ComponentInterfaceCache, InitAndResetKeepThePortFinder)
{
    buildA();
    const vnPort* in = A.block->getGrInputPort(0);
    ASSERT_TRUE(mgr().getModeledPort(in).isValid());
    update(*A.block);
    mgr().reset();
    EXPECT_TRUE(mgr().getPendingChecksums().empty());
    mgr().init();
    EXPECT_TRUE(mgr().getModeledPort(in).isValid());
    EXPECT_EQ(mgr().getPortFinder().size(), 2U);
}

TEST_F(ComponentInterfaceCache, WithTheFlagClearAndNoCatalogueCollectionDoesNothing)
{
    // The architecture's data model is replaced by one without catalogues.
    const vn::sysarchModel::arch::SystemModel bare =
        vn::sysarchModel::arch::SystemModel::create(appMgr().getRootModel(), boost::uuids::nil_uuid());
    // The block is made pending and put in the collect set before the data model is swapped, so
    // there is work waiting when the collection declines to do it.
    update(*A.block);
    mgr().CacheComponentHierarchy(&b.diagram());
    appMgr().getArchitecture().setDataModel(bare);
    b.diagram().setComponentInterfaces(false);
    services.rec.clearCalls();
    EXPECT_NO_THROW(mgr().CollectInterfaces(&b.diagram()));
    EXPECT_TRUE(services.rec.texts().empty());
    // With the flag set again, the absent catalogue alone stops the collection: it returns without
    // a throw, a service call or a dirty mark.
    b.diagram().setComponentInterfaces(true);
    EXPECT_NO_THROW(mgr().CollectInterfaces(&b.diagram()));
    EXPECT_TRUE(services.rec.texts().empty());
    EXPECT_FALSE(partDirty());
}

TEST_F(ComponentInterfaceCache, CollectFunctionsForwardsTheModel)
{
    mgr().CollectFunctions(appMgr().getRootModel(), &b.diagram());
    ASSERT_NE(services.rec.last("collectFunctions"), nullptr);
    // Arguments count from 0, so 1 is the second one.
    EXPECT_EQ(services.rec.last("collectFunctions")->arg<mdf::core::Model>(1), appMgr().getRootModel());
}

TEST_F(ComponentInterfaceCache, TheLookupsIgnoreTheFlag)
{
    buildA();
    b.diagram().setComponentInterfaces(false);
    EXPECT_TRUE(mgr().IsInterfaceAvailable(A.block));
    EXPECT_TRUE(mgr().getModeledPort(A.block->getGrOutputPort(0)).isValid());
    EXPECT_TRUE(mgr().IsComponentEligibleForInterface(&b.diagram(), A.block));
}

// The check needs the services to decide eligibility. Answering null instead of throwing would
// look like an ordinary cache miss.
TEST_F(ComponentInterfaceCache, WithoutServicesTheCheckFailsWithADiagnostic)
{
    b.diagram().setRootDiagramServices(nullptr);
    EXPECT_ANY_THROW(update(*A.block));
}

// The entry points differ for a null root: the check answers null, while the hierarchy pass and
// the collection throw. None of them reaches the services.
TEST_F(ComponentInterfaceCache, ANullRootIsRefusedWithADiagnostic)
{
    EXPECT_EQ(mgr().UpdateAndFetchInterface(nullptr, A.block), nullptr);
    EXPECT_ANY_THROW(mgr().CacheComponentHierarchy(nullptr));
    EXPECT_ANY_THROW(mgr().CollectInterfaces(nullptr));
    EXPECT_TRUE(services.rec.texts().empty());
}

// 0.0 and -0.0 compare equal but differ in their bits, so a hash taken from the raw bits could put
// them in different buckets. Equal keys must hash alike for find() and add() to meet the same
// entry.
TEST(PortFinder, ZeroAndNegativeZeroAreOneKey)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    const design::InputPort first = design::InputPort::create(model, boost::uuids::nil_uuid());
    const design::InputPort second = design::InputPort::create(model, boost::uuids::nil_uuid());
    PortFinder finder;
    EXPECT_EQ(PortFinder::HandleHash{}(0.0), PortFinder::HandleHash{}(-0.0));
    finder.add(0.0, first);
    EXPECT_EQ(finder.find(-0.0), first);
    // The count includes this test's handle and the finder's own. Replacing the entry gives up the
    // finder's, hence one less.
    const long refs = first->getRefCount();
    finder.add(-0.0, second); // replaces the entry and releases the old element
    EXPECT_EQ(finder.size(), 1U);
    EXPECT_EQ(finder.find(0.0), second);
    EXPECT_EQ(first->getRefCount(), refs - 1);
    EXPECT_FALSE(finder.find(1.5));
}

TEST(SystemArchitectureAppMgr, TheDiagramKeepsOneWhoseInterfaceManagerIsInstalledByExchange)
{
    VNRootBD diagram(u"model");
    auto& appMgr = vn::sysarch::SystemArchitectureAppMgr::of(diagram);
    EXPECT_EQ(&vn::sysarch::SystemArchitectureAppMgr::of(diagram), &appMgr);
    EXPECT_EQ(appMgr.getName(), u"model");
    EXPECT_EQ(appMgr.getComponentInterfaceMgr(), nullptr) << "none before one is installed";

    auto first = std::make_unique<ComponentInterfaceMgr>(&diagram, appMgr.getRootModel());
    // Kept as a raw pointer because the unique_ptr is emptied by the exchange below, and the
    // identity of the manager is needed afterwards.
    auto* firstPtr = first.get();
    // The setter swaps with the caller's pointer: the first call hands back null, as nothing was
    // installed, and the second hands back the first manager. The caller then owns the replaced
    // manager and destroys it.
    appMgr.setComponentInterfaceMgr(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(appMgr.getComponentInterfaceMgr().get(), firstPtr);
    auto second = std::make_unique<ComponentInterfaceMgr>(&diagram, appMgr.getRootModel());
    appMgr.setComponentInterfaceMgr(second);
    EXPECT_EQ(second.get(), firstPtr) << "the second call hands the first manager back";
}

TEST(ComponentInterfaceMgr, ABlockIsLeftPendingOnceWhileTheFlagIsSet)
{
    VNRootBD diagram(u"model");
    vntest::RecordingRootDiagramServices services;
    services.rec.answer("isComponentEligibleForInterface", true);
    diagram.setRootDiagramServices(&services);
    // The block belongs to no diagram, which shows that the check itself does not look at the
    // hierarchy.
    vntest::TestBlock block(SUBSYSTEM_BLOCK);
    ComponentInterfaceMgr manager(&diagram, vn::sysarch::SystemArchitectureAppMgr::of(diagram).getRootModel());
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    EXPECT_TRUE(manager.getPendingChecksums().empty()) << "flag clear: nothing changes";

    diagram.setSettingsFlags(VNRootBD::SETTINGS_COMPONENT_INTERFACES);
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    // Checking the block twice still leaves a single entry, because pending checksums are keyed by
    // block.
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    ASSERT_EQ(manager.getPendingChecksums().size(), 1U);
    EXPECT_EQ(manager.getPendingChecksums().begin()->first, &block);
    EXPECT_EQ(manager.UpdateAndFetchInterface(nullptr, &block), nullptr);
}

} // namespace
