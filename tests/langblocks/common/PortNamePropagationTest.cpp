// Port-name propagation across a variant subsystem, built with real subsystem blocks: V holds the
// choices A, B (and C where a case needs a third), each with an Inport "u"; the engine context's
// rename gives the block its new name.

#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Subsystem = vntest::DiagramBuilder::Subsystem;

class PortNamePropagationTest : public lbtest::LangBlocksTest {
protected:
    PortNamePropagationTest()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        V = b.subsystem(u"V", 1, 1);
        A = choice(u"A");
        B = choice(u"B");
        V.inport(0)->setGrName(u"u");
        sstest::subsystemOf(V).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    }

    Subsystem choice(const std::u16string& name)
    {
        Subsystem s = b.subsystem(name, 1, 1, V.graph);
        s.inport(0)->setGrName(u"u");
        return s;
    }

    // Files the port block of the choice as the composite inport 1 of its graph's interface.
    static void fileAsComposite(const Subsystem& s, NumberedPortBlock& port)
    {
        namespace im = vn::mdfcore::interfaceModel;
        port.setIsComposite(true);
        const im::Component component = s.graph->getComponent();
        im::PortBlock pb = im::PortBlock::create(component->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(1);
        port.setModeledBlock(pb);
        component->addInterfacePort(INTERFACE_ELEMENT_COMPOSITE_INPORT, pb, port.getPortNumber(), u"u");
    }

    // The blocks the engine was asked to rename, with the names asked for, in order.
    std::vector<std::pair<const VNBlock*, std::u16string>> renames() const
    {
        std::vector<std::pair<const VNBlock*, std::u16string>> out;
        for (const vntest::RecordedCall& call : ctx.engine.rec.calls()) {
            if (call.op == "renameBlock") {
                out.emplace_back(call.arg<VNBlock*>(0), call.arg<std::u16string>(1));
            }
        }
        return out;
    }

    vntest::ScopedEngineContexts ctx;
    Subsystem V;
    Subsystem A;
    Subsystem B;
};

} // namespace

TEST_F(PortNamePropagationTest, ARenameInsideAChoiceRenamesTheVariantSubsystemsPortOnly)
{
    A.inport(0)->setGrName(u"v");

    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(A.graph, INTERFACE_ELEMENT_INPORT, u"u", u"v"), nullptr);

    EXPECT_EQ(V.inport(0)->getName(), u"v");
    EXPECT_EQ(B.inport(0)->getName(), u"u");
    using Rename = std::pair<const VNBlock*, std::u16string>;
    EXPECT_EQ(renames(), (std::vector<Rename>{{V.inport(0), u"v"}}));
}

TEST_F(PortNamePropagationTest, ARenameInsideTheVariantSubsystemRenamesEveryChoiceWithTheOldNameOnly)
{
    Subsystem hasBoth = b.subsystem(u"C", 2, 1, V.graph);
    hasBoth.inport(0)->setGrName(u"u");
    hasBoth.inport(1)->setGrName(u"v");
    Subsystem withoutU = b.subsystem(u"D", 1, 1, V.graph);
    V.inport(0)->setGrName(u"v");

    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(V.graph, INTERFACE_ELEMENT_INPORT, u"u", u"v"), nullptr);

    EXPECT_EQ(A.inport(0)->getName(), u"v");
    EXPECT_EQ(B.inport(0)->getName(), u"v");
    EXPECT_EQ(hasBoth.inport(0)->getName(), u"u") << "a choice that has the new name already is left alone";
    EXPECT_EQ(withoutU.inport(0)->getName(), u"In1");
    EXPECT_EQ(renames().size(), 2U);
}

TEST_F(PortNamePropagationTest, AChoiceTheEngineLeavesOutIsNotRenamed)
{
    ctx.engine.rec.answerWith("isGraphExcludedFromPortNamePropagation",
                              [this](const vntest::RecordedCall& call) { return call.arg<const vnGraph*>(0) == B.graph; });
    V.inport(0)->setGrName(u"v");

    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(V.graph, INTERFACE_ELEMENT_INPORT, u"u", u"v"), nullptr);

    EXPECT_EQ(A.inport(0)->getName(), u"v");
    EXPECT_EQ(B.inport(0)->getName(), u"u");
}

TEST_F(PortNamePropagationTest, WhenTheSecondOfThreeRenamesFailsTheFirstIsUndoneAndTheThirdNeverTried)
{
    Subsystem C = choice(u"C");
    int calls = 0;
    ctx.engine.rec.answerWith("renameBlock", [&calls](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
        if (++calls == 2) {
            return vnsvCreateDiagnostic(Vantric::General::InternalError("rename refused"), "");
        }
        call.arg<VNBlock*>(0)->setGrName(call.arg<std::u16string>(1));
        return nullptr;
    });
    V.inport(0)->setGrName(u"v");

    vnsvDiagnosticImpl* result = VNLangBlocksUtil::propagatePortNameChange(V.graph, INTERFACE_ELEMENT_INPORT, u"u", u"v");

    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->size(), 1U);
    EXPECT_EQ(result->items[0].identifier(), "Vantric:General:InternalError");
    EXPECT_NE(result->items[0].text().find(u"rename refused"), std::u16string::npos);
    vnsvDiscardDiagnostic(result);
    using Rename = std::pair<const VNBlock*, std::u16string>;
    EXPECT_EQ(renames(), (std::vector<Rename>{{A.inport(0), u"v"}, {B.inport(0), u"v"}, {A.inport(0), u"u"}}));
    EXPECT_EQ(A.inport(0)->getName(), u"u");
    EXPECT_EQ(B.inport(0)->getName(), u"u");
    EXPECT_EQ(C.inport(0)->getName(), u"u");
}

TEST_F(PortNamePropagationTest, OutportsFollowOutportRenamesAndOtherElementTypesRenameNothing)
{
    V.outport(0)->setGrName(u"y");
    A.outport(0)->setGrName(u"y");
    B.outport(0)->setGrName(u"y");
    A.outport(0)->setGrName(u"z");

    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(A.graph, INTERFACE_ELEMENT_OUTPORT, u"y", u"z"), nullptr);
    EXPECT_EQ(V.outport(0)->getName(), u"z");

    A.inport(0)->setGrName(u"v");
    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(A.graph, INTERFACE_ELEMENT_ARG_IN, u"u", u"v"), nullptr);
    EXPECT_EQ(V.inport(0)->getName(), u"u");
}

TEST_F(PortNamePropagationTest, AGraphWithoutOwnerChangesNothing)
{
    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(&b.root(), INTERFACE_ELEMENT_INPORT, u"u", u"v"), nullptr);
    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(nullptr, INTERFACE_ELEMENT_INPORT, u"u", u"v"), nullptr);
    EXPECT_TRUE(renames().empty());
}

TEST_F(PortNamePropagationTest, AFailureAfterAnInterfacePortRenameGivesThatPortItsOldNameBack)
{
    // With composite ports on, names are port names: A's port is composite (its interface port is
    // renamed), B's is plain (the engine renames it, and refuses).
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto& aPort = dynamic_cast<NumberedPortBlock&>(*A.inport(0));
    auto& bPort = dynamic_cast<NumberedPortBlock&>(*B.inport(0));
    fileAsComposite(A, aPort);
    // A composite port's name may not be a block's name in its graph: the block is named apart, so
    // that putting the old name back passes the rename check whether or not a block finder is there.
    aPort.setGrName(u"BusIn");
    aPort.setPortName(u"u");
    bPort.setPortName(u"u");
    ctx.engine.rec.failWith("renameBlock", Vantric::General::InternalError("rename refused"));
    // Composite ports live in the data model; the rename of A's port carries the name on to A's
    // variant parent, whose port already has it (the caller renamed it first).
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    V.inport(0)->setGrName(u"v");

    vnsvDiagnosticImpl* result = VNLangBlocksUtil::propagatePortNameChange(V.graph, INTERFACE_ELEMENT_INPORT, u"u", u"v");

    ASSERT_NE(result, nullptr);
    vnsvDiscardDiagnostic(result);
    using Rename = std::pair<const VNBlock*, std::u16string>;
    EXPECT_EQ(renames(), (std::vector<Rename>{{&bPort, u"v"}})) << "A's port goes through the interface";
    EXPECT_EQ(aPort.getPortName(), u"u");
    EXPECT_EQ(bPort.getPortName(), u"u");
}

TEST_F(PortNamePropagationTest, ACompositePortIsRenamedInTheInterface)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto& aPort = dynamic_cast<NumberedPortBlock&>(*A.inport(0));
    fileAsComposite(A, aPort);
    aPort.setPortName(u"u");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1); // composite ports live in the data model
    V.inport(0)->setGrName(u"v");                                  // renamed first by the caller

    EXPECT_EQ(VNLangBlocksUtil::propagatePortNameChange(V.graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, u"u", u"v"),
              nullptr);

    EXPECT_EQ(aPort.getPortName(), u"v");
    EXPECT_EQ(aPort.getName(), u"u") << "the block keeps its name";
    EXPECT_TRUE(renames().empty());
}
