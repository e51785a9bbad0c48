/*
 * Builds component interfaces from blocks of a small diagram and checks how each kind of port is
 * carried over into the model. A test shapes a block and fills its port records first, then calls
 * build, because the interface is made from what the block holds at that moment. The result is
 * read from the interface's port lists, from the descriptors and data types in the manager's
 * catalogue, and from the lookup that leads from a diagram port to its modelled port. Recording
 * services stand behind the manager: they supply scripted answers and keep the completion calls
 * made during construction.
 */
#include "archapp/ComponentInterfaceMgr.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/design/ConnectionPort.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/archmodel/design/StatePort.hpp"
#include "platform/modeling/archmodel/design/VantricFunctionInterface.hpp"
#include "tests/archapp/support/InterfaceCacheFixture.hpp"

namespace {

namespace design = vn::sysarchModel::design;
using vn::sysarch::design::ComponentInterfaceMgr;

class InterfaceConstruction : public archtest::InterfaceCacheTest {
protected:
    // Calls the construction directly with the fixture's fixed checksums. Each call makes the
    // interface anew, also for a block that was built before.
    design::ComponentInterface build(const VNBlock& block)
    {
        return mgr().createInterface(appMgr().getRootModel(), &b.diagram(), &block, content, interface, parameter);
    }

    // The twelve words all differ, so two checksums stored in each other's place would fail the
    // comparison.
    const vnChecksumValue content{{1, 2, 3, 4}};
    const vnChecksumValue interface{{5, 6, 7, 8}};
    const vnChecksumValue parameter{{9, 10, 11, 12}};
};

TEST_F(InterfaceConstruction, ABlockWithoutPortsStillCarriesNameSidAndChecksums)
{
    VNBlock& empty = b.block(SUBSYSTEM_BLOCK, u"Empty", 0, 0);
    empty.setSID(42);
    const design::ComponentInterface ci = build(empty);
    // The interface is named by the block's path, with the diagram's name in front, not by the
    // block's own name.
    EXPECT_EQ(ci->getName(), u"model/Empty");
    EXPECT_EQ(ci->getSID(), 42U);
    EXPECT_EQ(ci->getContentCS(), content.words);
    EXPECT_EQ(ci->getInterfaceCS(), interface.words);
    EXPECT_EQ(ci->getParameterCS(), parameter.words);
    EXPECT_TRUE(ci->getOwnedInputPorts().empty());
    EXPECT_TRUE(ci->getOwnedOutputPorts().empty());
    EXPECT_TRUE(ci->getOwnedControlPorts().empty());
    EXPECT_TRUE(ci->getOwnedLeftConnectionPorts().empty());
    EXPECT_TRUE(ci->getOwnedRightConnectionPorts().empty());
    // No answer was scripted for the question whether the block is a callable component, and the
    // result is then a plain interface.
    EXPECT_FALSE(design::VantricFunctionInterface::cast(ci));
}

TEST_F(InterfaceConstruction, DataPortsAreNamedAfterTheirPortBlocksAndDescribed)
{
    auto ss = b.subsystem(u"S", 1, 1);
    // The port takes its name from the port block inside the subsystem. The output's block isn't
    // renamed, so that port is expected as Out1.
    ss.inport(0)->setGrName(u"Speed");
    const int unit = b.diagram().getUnitTable().addUnit("m/s", "velocity");
    // A reference to the port's own record: the values set below must be in place before build
    // reads them. The unit is stored as its number in the unit table and comes back as the text
    // "m/s".
    VNCompPortRecord& in = ss.block->getGrInputPort(0)->comp();
    in.dataType = 1; // single
    in.unit = unit;
    // Dimensions are written as text in brackets without blanks, here "[2,3]".
    in.dims = VnDims(std::vector<int>{2, 3});
    in.symbolicDims = 0;
    in.dimensionsMode = 1;
    in.samplingMode = 1;
    in.messageMode = 1;
    in.setComplexity(1);
    in.busType = 1;

    const design::ComponentInterface ci = build(*ss.block);
    ASSERT_EQ(ci->getOwnedInputPorts().size(), 1U);
    const design::InputPort port = ci->getOwnedInputPorts()[0];
    EXPECT_EQ(port->getName(), u"Speed");
    EXPECT_EQ(port->getIndex(), 0);
    EXPECT_EQ(port->getPortType(), design::PortType::Input);
    const design::Descriptor d = port->getDescriptor();
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(d->getDataType()->getName(), u"single");
    EXPECT_EQ(d->getBusType(), 1);
    EXPECT_EQ(d->getUnit(), u"m/s");
    EXPECT_EQ(d->getDims(), u"[2,3]");
    EXPECT_EQ(d->getSymbolicDims(), u"");
    EXPECT_EQ(d->getDimsMode(), 1);
    EXPECT_EQ(d->getComplexity(), 1);
    EXPECT_EQ(d->getSamplingMode(), 1);
    EXPECT_EQ(d->getMessageMode(), 1);
    // The descriptor is owned by the catalogue; the port just refers to it.
    EXPECT_TRUE(mgr().getModelCatalog()->getOwnedDescriptorCatalog()->getOwnedDescriptors().contains(d));

    ASSERT_EQ(ci->getOwnedOutputPorts().size(), 1U);
    EXPECT_EQ(ci->getOwnedOutputPorts()[0]->getName(), u"Out1");
    // Construction also registers the ports, so a diagram port leads to the very element that the
    // interface owns.
    EXPECT_EQ(mgr().getModeledPort(ss.block->getGrInputPort(0)), port);
    EXPECT_EQ(mgr().getModeledPort(ss.block->getGrOutputPort(0)), ci->getOwnedOutputPorts()[0]);
}

// With bus type 2 the record's other attributes are not carried over. Dimensions 4 and 5 come out
// as "[-1]", dimensions mode 1 as -1, and complexity, sampling mode and message mode 1 as 0.
TEST_F(InterfaceConstruction, BusType2GivesTheFixedDescriptor)
{
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"Bus", 0, 1);
    VNCompPortRecord& out = blk.getGrOutputPort(0)->comp();
    out.busType = 2;
    out.dims = VnDims(std::vector<int>{4, 5});
    out.symbolicDims = -1;
    out.dimensionsMode = 1;
    out.samplingMode = 1;
    out.messageMode = 1;
    out.setComplexity(1);
    const design::Descriptor d = build(blk)->getOwnedOutputPorts()[0]->getDescriptor();
    EXPECT_EQ(d->getBusType(), 2);
    EXPECT_EQ(d->getDims(), u"[-1]");
    EXPECT_EQ(d->getSymbolicDims(), u"inherit");
    EXPECT_EQ(d->getDimsMode(), -1);
    EXPECT_EQ(d->getComplexity(), 0);
    EXPECT_EQ(d->getSamplingMode(), 0);
    EXPECT_EQ(d->getMessageMode(), 0);
}

TEST_F(InterfaceConstruction, ComplexityCodesAreWrittenAsTheirMeaning)
{
    // Pairs of the code in the record and the value in the descriptor. Codes 0 and 1 pass
    // unchanged, 2 becomes -1, and 3 is written as 1.
    for (const auto& [code, written] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, -1}, std::pair{3, 1}}) {
        SCOPED_TRACE(code);
        VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"C" + std::u16string(1, static_cast<char16_t>(u'0' + code)), 0, 1);
        VNCompPortRecord& out = blk.getGrOutputPort(0)->comp();
        // Clears the complexity bits before setting the code, which leaves the record's other
        // flags alone. The code is used unshifted, so the field sits in the lowest bits.
        out.flags = (out.flags & ~static_cast<std::uint32_t>(VNCompPortRecord::COMPLEXITY_MASK)) |
                    static_cast<std::uint32_t>(code);
        EXPECT_EQ(build(blk)->getOwnedOutputPorts()[0]->getDescriptor()->getComplexity(), written);
    }
}

TEST_F(InterfaceConstruction, TheStatePortComesLastAndIsNotInThePortFinder)
{
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"St", 0, 0);
    // Two ordinary outputs and one state port. The total passed to the next call, 3, has to be
    // their sum.
    const OutputPortCounts_tag counts{2, 1};
    blk.setGrNumOutputPorts(3, &counts);
    const design::ComponentInterface ci = build(blk);
    const auto outputs = ci->getOwnedOutputPorts();
    ASSERT_EQ(outputs.size(), 3U);
    EXPECT_FALSE(design::StatePort::cast(outputs[0]));
    EXPECT_FALSE(design::StatePort::cast(outputs[1]));
    const design::StatePort state = design::StatePort::cast(outputs[2]);
    ASSERT_TRUE(state);
    // The state port continues the numbering of the ordinary outputs 0 and 1, and its port type is
    // still Output.
    EXPECT_EQ(state->getIndex(), 2);
    EXPECT_EQ(state->getPortType(), design::PortType::Output);
    EXPECT_TRUE(state->getDescriptor().isValid());
    EXPECT_EQ(mgr().getModeledPort(blk.getGrOutputPort(1)), outputs[1]);
    // The lookup gives an empty handle for the state port, although the interface owns an element
    // for it.
    EXPECT_FALSE(mgr().getModeledPort(blk.getGrOutputPort(2)));
}

TEST_F(InterfaceConstruction, ControlPortsComeEnableTriggerActionResetWhateverTheBlockOrder)
{
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"Ctl", 0, 0);
    // No data input and one port of each of the four control kinds, which makes the 4 passed to
    // the next call.
    const InputPortCounts counts{0, 1, 1, 1, 1};
    blk.setGrNumInputPorts(4, &counts);
    // The block holds them in the reverse order.
    const int kinds[] = {INPUT_PORT_RESET, INPUT_PORT_ACTION, INPUT_PORT_TRIGGER, INPUT_PORT_ENABLE};
    for (int i = 0; i < 4; ++i) {
        blk.getGrInputPort(i)->setKind(kinds[i]);
    }
    const design::ComponentInterface ci = build(blk);
    const auto controls = ci->getOwnedControlPorts();
    ASSERT_EQ(controls.size(), 4U);
    const design::ControlPortType expected[] = {design::ControlPortType::Enable, design::ControlPortType::Trigger,
                                                design::ControlPortType::Action, design::ControlPortType::Reset};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->getControlType(), expected[i]);
        EXPECT_EQ(controls[i]->getPortType(), design::PortType::Control);
        EXPECT_TRUE(controls[i]->getDescriptor().isValid());
        // The trigger port alone has trigger type 0; the enable, action and reset ports carry 4.
        EXPECT_EQ(controls[i]->getTriggerType(), expected[i] == design::ControlPortType::Trigger ? 0 : 4);
    }
    ASSERT_NE(services.rec.last("completeTriggerPort"), nullptr);
    EXPECT_EQ(services.rec.last("completeTriggerPort")->arg<design::ControlPort>(2), controls[1]);
    // The completion gets the modelled port together with the diagram port it was made from.
    // Trigger is second in the interface but sits at position 2 in the block, so an index taken
    // from the wrong list would show here.
    EXPECT_EQ(services.rec.last("completeTriggerPort")->arg<const vnPort*>(4), blk.getGrInputPort(2));
    // Control ports are held in a list of their own and do not appear among the data inputs as
    // well.
    EXPECT_TRUE(ci->getOwnedInputPorts().empty());
}

TEST_F(InterfaceConstruction, ConnectionPortsGoLeftAndRight)
{
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"Phys", 0, 0);
    blk.setGrNumConnectionPorts(2, 1);
    const design::ComponentInterface ci = build(blk);
    ASSERT_EQ(ci->getOwnedLeftConnectionPorts().size(), 2U);
    ASSERT_EQ(ci->getOwnedRightConnectionPorts().size(), 1U);
    // The port type records the side, so it must agree with the list that holds the port.
    EXPECT_EQ(ci->getOwnedLeftConnectionPorts()[1]->getPortType(), design::PortType::LeftConnection);
    EXPECT_EQ(ci->getOwnedRightConnectionPorts()[0]->getPortType(), design::PortType::RightConnection);
}

TEST_F(InterfaceConstruction, ACallableComponentGetsAFunctionInterfaceAndBothCompletionsInOrder)
{
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"Fcn", 0, 0);
    // Scripted before build, since the question is asked during construction and decides which
    // class of interface is created.
    services.rec.answer("isCallableFunctionComponent", true);
    const design::ComponentInterface ci = build(blk);
    EXPECT_TRUE(design::VantricFunctionInterface::cast(ci));
    // The whole sequence is compared: the question first, then the completion for functions, then
    // the general one. A block without ports causes no further calls.
    EXPECT_EQ(services.rec.ops(), (std::vector<std::string>{"isCallableFunctionComponent", "completeFunctionInterface",
                                                             "completeInterface"}));
    EXPECT_EQ(services.rec.last("completeFunctionInterface")->arg<design::ComponentInterface>(2), ci);
    // The completions see the interface before it is named.
    services.rec.clearCalls();
    // The check runs inside build, at the moment of the completion. A completion therefore can't
    // rely on the interface's name, which is still empty then.
    services.rec.answerWith("completeInterface", [](const vntest::RecordedCall& c) {
        EXPECT_EQ(c.arg<design::ComponentInterface>(2)->getName(), u"");
    });
    build(blk);
}

TEST_F(InterfaceConstruction, PortsOfOneDataTypeShareItsElement)
{
    VNBlock& first = b.block(SUBSYSTEM_BLOCK, u"One", 2, 0);
    VNBlock& second = b.block(SUBSYSTEM_BLOCK, u"Two", 1, 0);
    for (vnPort* p : {first.getGrInputPort(0), first.getGrInputPort(1), second.getGrInputPort(0)}) {
        p->comp().dataType = 0;
    }
    const design::ComponentInterface a = build(first);
    const design::ComponentInterface c = build(second);
    // Taken from the first port and compared below as an element, not by name: two equal copies of
    // "double" would fail. The sharing reaches across both interfaces, since the type belongs to
    // the catalogue.
    const design::DataType shared = a->getOwnedInputPorts()[0]->getDescriptor()->getDataType();
    EXPECT_EQ(shared->getName(), u"double");
    EXPECT_EQ(a->getOwnedInputPorts()[1]->getDescriptor()->getDataType(), shared);
    EXPECT_EQ(c->getOwnedInputPorts()[0]->getDescriptor()->getDataType(), shared);
    // Three ports of one type leave a single entry.
    EXPECT_EQ(mgr().getModelCatalog()->getOwnedDataTypeCatalog()->getOwnedDataTypes().size(), 1U);
}

TEST_F(InterfaceConstruction, DataTypeElementsCarryPrefixAndChecksumByKind)
{
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int bus = table.registerDataType("MyBus", 0);
    table.getDataType(bus)->isBus = true;
    table.getDataType(bus)->category = VNTypeSys::DT_CATEGORY_STRUCT;
    // Given a checksum just as the fixed-point type below is, to show that the kind decides: the
    // bus element keeps 7, 7, 7, 7, while the fixed-point element gets zeros in place of its 8s.
    table.getDataType(bus)->checksum = {7, 7, 7, 7};
    const int fix = table.registerDataType("MyFix", 0);
    table.getDataType(fix)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    table.getDataType(fix)->checksum = {8, 8, 8, 8};
    const mdf::core::Model model = appMgr().getRootModel();

    const design::DataType busType = ComponentInterfaceMgr::createAndInitDataType(model, &b.diagram(), bus);
    EXPECT_EQ(busType->getName(), u"MyBus");
    EXPECT_EQ(busType->getPrefix(), u"Bus:");
    EXPECT_EQ(busType->getCs(), (design::ChecksumWords{7, 7, 7, 7}));
    const design::DataType fixType = ComponentInterfaceMgr::createAndInitDataType(model, &b.diagram(), fix);
    EXPECT_EQ(fixType->getPrefix(), u"fixdt:");
    EXPECT_EQ(fixType->getCs(), (design::ChecksumWords{0, 0, 0, 0}));
    // The type number -1 has no entry of its own in the table and gives the element "auto" with
    // the prefix "Inherit:".
    const design::DataType inherited = ComponentInterfaceMgr::createAndInitDataType(model, &b.diagram(), -1);
    EXPECT_EQ(inherited->getName(), u"auto");
    EXPECT_EQ(inherited->getPrefix(), u"Inherit:");
    // A destroyed catalogue entry gets a fresh element.
    busType->destroyRecursively(true);
    // The lookup must notice that the element it made earlier is gone and create another, not hand
    // out the dead handle.
    const design::DataType again = ComponentInterfaceMgr::createAndInitDataType(model, &b.diagram(), bus);
    EXPECT_TRUE(again.isValid());
    EXPECT_NE(again, busType);
    // Once recreated, the element is reused again, so repeated calls for one type don't add
    // elements.
    EXPECT_EQ(ComponentInterfaceMgr::createAndInitDataType(model, &b.diagram(), bus), again);
}

} // namespace
