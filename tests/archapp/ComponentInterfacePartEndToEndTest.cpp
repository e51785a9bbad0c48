// A built diagram with two components (B inside A, both the language blocks' Subsystem blocks) whose
// interfaces were collected is saved through the part handler into a real package file; a fresh root
// diagram of the same name loads it back.

#include "archapp/ComponentInterfaceMgr.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "tests/archapp/support/InterfacePartFixture.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <set>
#include <unordered_set>

namespace {

namespace design = vn::sysarchModel::design;
using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;

// The two models hold different elements with different ids, and the set has no order, so names
// collected in a sorted set are what can be compared.
std::set<std::u16string> namesOf(const mdf::core::UnorderedElementSet<design::ComponentInterface>& set)
{
    std::set<std::u16string> names;
    for (const design::ComponentInterface ci : set) {
        names.insert(ci->getName());
    }
    return names;
}

// Compares field by field, since the descriptors are separate elements in separate models. A
// failing ASSERT leaves only this helper; the calling test goes on.
void expectSameDescriptor(const design::Descriptor& saved, const design::Descriptor& loaded)
{
    ASSERT_TRUE(saved.isValid());
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(loaded->getBusType(), saved->getBusType());
    EXPECT_EQ(loaded->getUnit(), saved->getUnit());
    EXPECT_EQ(loaded->getDims(), saved->getDims());
    EXPECT_EQ(loaded->getSymbolicDims(), saved->getSymbolicDims());
    EXPECT_EQ(loaded->getDimsMode(), saved->getDimsMode());
    EXPECT_EQ(loaded->getComplexity(), saved->getComplexity());
    EXPECT_EQ(loaded->getSamplingMode(), saved->getSamplingMode());
    EXPECT_EQ(loaded->getMessageMode(), saved->getMessageMode());
    // The data type is an element of its own, so it is matched by name, prefix and checksum, once
    // the loaded one is known to exist.
    ASSERT_TRUE(loaded->getDataType().isValid());
    EXPECT_EQ(loaded->getDataType()->getName(), saved->getDataType()->getName());
    EXPECT_EQ(loaded->getDataType()->getPrefix(), saved->getDataType()->getPrefix());
    EXPECT_EQ(loaded->getDataType()->getCs(), saved->getDataType()->getCs());
}

// A template because input and output ports come in sequences of different types. The comparison
// is by position, so the order of the ports must survive as well.
template <class Seq>
void expectSamePorts(const Seq& saved, const Seq& loaded)
{
    // Must stop the helper on a mismatch, because the loop indexes both sequences by the saved
    // size.
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i]->getName(), saved[i]->getName());
        EXPECT_EQ(loaded[i]->getPortType(), saved[i]->getPortType());
        EXPECT_EQ(loaded[i]->getIndex(), saved[i]->getIndex());
        expectSameDescriptor(saved[i]->getDescriptor(), loaded[i]->getDescriptor());
    }
}

// Covers every element of the model, so ports, descriptors and data types count as well as
// interfaces.
std::unordered_set<boost::uuids::uuid> idsOf(const mdf::core::Model& model)
{
    std::unordered_set<boost::uuids::uuid> ids;
    for (const mdf::core::ElementImpl* e : model->getElements()) {
        ids.insert(e->getUuid());
    }
    return ids;
}

class InterfacePartRoundTrip : public archtest::LangBlocksInterfaceCacheTest {
protected:
    InterfacePartRoundTrip()
    {
        // Distinct checksums per block: each text carries the block's path.
        services.rec.answerWith("computeComponentChecksums", [](const vntest::RecordedCall& c) {
            const std::u16string path = c.arg<const VNBlock*>(1)->getFullPath(false);
            c.arg<ut_md5ChecksumRec*>(2)->addText(u"C" + path);
            c.arg<ut_md5ChecksumRec*>(3)->addText(u"I" + path);
            c.arg<ut_md5ChecksumRec*>(4)->addText(u"P" + path);
        });
        A.block->setSID(11);
        B.block->setSID(12);
        // The unit is registered with the diagram first, and the port stores only the number that
        // comes back.
        const int unit = b.diagram().getUnitTable().addUnit("m/s", "velocity");
        VNCompPortRecord& in = A.block->getGrInputPort(0)->comp();
        in.dataType = 1; // single
        in.unit = unit;
        in.dims = VnDims(std::vector<int>{2, 3});
        in.setComplexity(1);
        B.block->getGrInputPort(1)->comp().dataType = 1;
        b.addControlPort(B, 0); // an enable port
    }

    // Declared ahead of the other members, so the value is in force while A and B are built and is
    // restored only after they are gone.
    vnfeature::ScopedValue featureOn{*VNFEAT_ComponentInterfacesFeat, 1};
    vntest::TempFolder folder;
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 1, 1);
    // B is built inside A's graph, so A has to be declared before it: members are initialized in
    // order of declaration.
    vntest::DiagramBuilder::Subsystem B = b.subsystem(u"B", 2, 1, A.graph);
};

TEST_F(InterfacePartRoundTrip, AFreshRootDiagramGetsEveryInterfaceBack)
{
    // The cycle as the engine runs it: each Subsystem block's own pre-compile check leaves it pending.
    mgr().init();
    for (VNBlock* block : {A.block, B.block}) {
        // The cast to a reference throws if the block is not a SubsystemBlock, so the test cannot
        // quietly skip the block's own check.
        dynamic_cast<SubsystemBlock&>(*block).InitOrCheckPreCompileData();
    }
    ASSERT_EQ(mgr().getPendingChecksums().size(), 2U);
    mgr().CacheComponentHierarchy(&b.diagram());
    mgr().CollectInterfaces(&b.diagram());
    ASSERT_EQ(mgr().getInterfaces().size(), 2U);
    const std::filesystem::path file = folder / "model.vnx";
    archtest::saveDiagram(b.diagram(), file);

    vntest::RecordingRootDiagramServices freshServices;
    archtest::installLikeThePlatform(freshServices);
    // No blocks are added to the new diagram, so the interfaces found in it must come from the
    // file.
    vntest::DiagramBuilder fresh(u"model");
    fresh.diagram().setRootDiagramServices(&freshServices);
    archtest::loadDiagram(fresh.diagram(), file);

    ASSERT_TRUE(fresh.diagram().hasComponentInterfaces());
    SystemArchitectureAppMgr* app = SystemArchitectureAppMgr::find(fresh.diagram());
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->getComponentInterfaceMgr());
    const ComponentInterfaceMgr& loadedMgr = *app->getComponentInterfaceMgr();
    // Held in one local, so that the iterator from find() and the end() it is compared with belong
    // to the same set.
    const auto loaded = loadedMgr.getInterfaces();
    ASSERT_EQ(loaded.size(), 2U);

    for (const VNBlock* block : {A.block, B.block}) {
        const design::ComponentInterface saved = mgr().getInterface(block);
        // Each UTF-16 unit is narrowed to one char, which is enough for the plain names used here.
        SCOPED_TRACE(std::string(saved->getName().begin(), saved->getName().end()));
        const auto it = loaded.find(saved->getName());
        ASSERT_NE(it, loaded.end());
        const design::ComponentInterface back = *it;
        // Loading creates new elements, so the id must differ while the SID and the three
        // checksums carry over. The name is what pairs the two interfaces.
        EXPECT_NE(back->getUuid(), saved->getUuid());
        EXPECT_EQ(back->getSID(), saved->getSID());
        EXPECT_EQ(back->getContentCS(), saved->getContentCS());
        EXPECT_EQ(back->getInterfaceCS(), saved->getInterfaceCS());
        EXPECT_EQ(back->getParameterCS(), saved->getParameterCS());
        expectSamePorts(saved->getOwnedInputPorts(), back->getOwnedInputPorts());
        expectSamePorts(saved->getOwnedOutputPorts(), back->getOwnedOutputPorts());
        ASSERT_EQ(back->getOwnedControlPorts().size(), saved->getOwnedControlPorts().size());
        // Control ports get their own loop because they carry a control type and a trigger type.
        // The fixture adds such a port to B only.
        for (std::size_t i = 0; i < saved->getOwnedControlPorts().size(); ++i) {
            const design::ControlPort s = saved->getOwnedControlPorts()[i];
            const design::ControlPort l = back->getOwnedControlPorts()[i];
            EXPECT_EQ(l->getControlType(), s->getControlType());
            EXPECT_EQ(l->getTriggerType(), s->getTriggerType());
            expectSameDescriptor(s->getDescriptor(), l->getDescriptor());
        }
        // Validity is compared first so that a missing parent is not dereferenced. The names are
        // compared rather than the handles, as the parents live in different models.
        EXPECT_EQ(back->getParent().isValid(), saved->getParent().isValid());
        if (saved->getParent().isValid()) {
            EXPECT_EQ(back->getParent()->getName(), saved->getParent()->getName());
        }
        EXPECT_EQ(namesOf(back->getChildren()), namesOf(saved->getChildren()));
    }
    // Without this check the parent comparison would also pass if neither side had any nesting.
    EXPECT_EQ(mgr().getInterface(B.block)->getParent(), mgr().getInterface(A.block)); // the nesting was there

    // Every element of the loaded model has an id of its own.
    const auto before = idsOf(mgr().getModel());
    for (const boost::uuids::uuid& id : idsOf(loadedMgr.getModel())) {
        EXPECT_EQ(before.count(id), 0U);
    }
    // The loaded interfaces sit in the new manager's architecture data model.
    EXPECT_EQ(app->testAPI_getSystemModel()->getModel(), loadedMgr.getModel());
}

} // namespace
