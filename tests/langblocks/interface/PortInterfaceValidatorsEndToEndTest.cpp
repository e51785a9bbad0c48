// A built subsystem whose composite Inport and Outport blocks enter its port interface through the
// graph-add template (data model and composite ports on): the interface queries read the ports from
// the graph's component, renames, element changes and loaded port blocks are checked against it, and
// after a compile the containment check of the composite outport's blocks runs on their elements.

#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/interface/PortInterfaceOpValidator.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "tests/langblocks/interface/InterfaceTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace utils = vn::interfaceModel::utils;
using vn::interfaceModel::PortInterfaceOpValidatorBase;
using vn::interfaceModel::PortInterfaceOpValidatorFactory;
using iftest::Message;
using iftest::raised;

// The tests share one interface: composite inport 1 "busIn" with the elements a and b, scalar
// inport 2 "u", and composite outport 1 "busOut" with the elements x.y and z. The feature values
// are members with initializers, so they are already on when the constructor body enters the
// blocks.
class PortInterfaceValidatorsEndToEndTest : public lbtest::LangBlocksTest {
protected:
    PortInterfaceValidatorsEndToEndTest()
    {
        b.diagram().setStrictBusMsg(2); // bus-element ports need strict buses
        ss = b.subsystem(u"S", 0, 0);
        // Order matters within a port: the first block to name it makes the port, and the next one
        // joins it behind the first. Block names differ from port names here, as busIn2 and
        // busOut2 are blocks of the ports busIn and busOut.
        busIn[0] = &enter(makeInport(), 1, u"busIn", u"a", u"busIn");
        busIn[1] = &enter(makeInport(), 1, u"busIn", u"b", u"busIn2");
        scalarIn = &enter(makeInport(), 2, u"", u"", u"u");
        busOut[0] = &enter(makeOutport(), 1, u"busOut", u"x.y", u"busOut");
        busOut[1] = &enter(makeOutport(), 1, u"busOut", u"z", u"busOut2");
    }

    std::unique_ptr<NumberedPortBlock> makeInport()
    {
        // The factory returns a raw pointer of a more general type. The unique_ptr takes it over
        // at once and keeps it until enter() passes it on to the builder.
        return std::unique_ptr<NumberedPortBlock>(
            static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(&b.blockContext())));
    }
    std::unique_ptr<NumberedPortBlock> makeOutport()
    {
        return std::unique_ptr<NumberedPortBlock>(
            static_cast<OutportBlock*>(OutportBlock::CreateDefaultBlock(&b.blockContext())));
    }
    // A port block of the number (composite when it has a port name) put into the subsystem's graph.
    // A scalar block's add template enters it in the graph's interface under its own name; a
    // composite block is placed in the graph and then joins the named port with its element, as a
    // paste of a copied block of that port adds it.
    NumberedPortBlock& enter(std::unique_ptr<NumberedPortBlock> block, int number, const std::u16string& portName,
                             const std::u16string& element, const std::u16string& name)
    {
        // Set while the block is still outside the graph, because for a scalar block the add
        // template files the port during adopt.
        block->setPortNumber(number);
        if (portName.empty()) {
            return b.adopt(std::move(block), name, ss.graph);
        }
        NumberedPortBlock* placed = nullptr;
        {
            // Placed as a plain port block: the graph's own lists have no composite ports.
            const vnfeature::ScopedValue lists(*VNFEAT_DataModel, 0);
            // adopt takes the ownership, so only this plain pointer is left to work with. The
            // closing brace puts the data model back on before addPart runs.
            placed = &b.adopt(std::move(block), name, ss.graph);
        }
        // The mark comes before addPart, since a block reports the composite kind only once it is
        // marked.
        placed->setIsComposite(true);
        vn::interfaceModel::PortInterfaceModifier::addPart(ss.graph, placed, portName, element);
        return *placed;
    }
    // The caller owns the validator. The tests use it as a temporary, one for each check.
    std::unique_ptr<PortInterfaceOpValidatorBase> validator(BlockInterfaceElementType kind) const
    {
        return PortInterfaceOpValidatorFactory::getInstance().createOpValidator(kind);
    }
    static std::string path(const VNBlock* block) { return fl::i18n::to_string(utils::getBlockPath(block)); }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingObjectFactory objects; // the registry's block finder
    vnfeature::ScopedValue dataModel{*VNFEAT_DataModel, 1};
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
    vntest::DiagramBuilder::Subsystem ss;
    // The position in the array is the block's sub-index in its port less one: busOut[1] has
    // sub-index 2. The pointers do not own the blocks.
    NumberedPortBlock* busIn[2] = {};
    NumberedPortBlock* scalarIn = nullptr;
    NumberedPortBlock* busOut[2] = {};
};

} // namespace

TEST_F(PortInterfaceValidatorsEndToEndTest, TheAddedBlocksMakeTheInterfaceTheQueriesRead)
{
    const vnGraph* g = ss.graph;
    // This query takes the handle of the subsystem block, while the others take the graph inside
    // it.
    EXPECT_TRUE(utils::hasCompositePorts(ss.block->getHandle()));
    EXPECT_TRUE(utils::isCompositeInport(g, 0));
    // Index 1 is port number 2, the scalar "u"; index 0 is the composite port with its two blocks.
    EXPECT_TRUE(utils::isScalarInport(g, 1));
    EXPECT_TRUE(utils::isCompositeOutport(g, 0));
    // The two Outport blocks share one port, so there is no outport at index 1.
    EXPECT_FALSE(utils::doesPortExist(g, INTERFACE_ELEMENT_OUTPORT, 1));
    EXPECT_EQ(utils::getPortName(g, INTERFACE_ELEMENT_COMPOSITE_INPORT, 0), u"busIn");
    EXPECT_EQ(utils::getPortName(g, INTERFACE_ELEMENT_INPORT, 1), u"u");
    const auto blocks = utils::getPortBlocks(g, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 0);
    ASSERT_EQ(blocks.size(), 2U) << "the second Outport joined the composite port";
    EXPECT_EQ((*blocks.begin())->getVNBlock(), busOut[0]);
    EXPECT_EQ(busOut[1]->getPortSubIndex(), 2);
    EXPECT_EQ(busOut[1]->getElement(), u"z");
    // The space in the name does not matter: "bus Out" is found as busOut. The next line shows
    // that a scalar port's name does not count.
    EXPECT_TRUE(utils::hasCompositePortWithName(g, u"bus Out", false));
    EXPECT_FALSE(utils::hasCompositePortWithName(g, u"u", false));
    // busIn is taken by the composite inport, so a number is appended, starting with 1.
    EXPECT_EQ(utils::makeCompositePortNameUnique(u"busIn", g, nullptr), u"busIn1");
    EXPECT_FALSE(utils::treatCompositeOutportAsScalarDueToCompile(g, 0));
}

TEST_F(PortInterfaceValidatorsEndToEndTest, RenamesAndElementChangesAreCheckedAgainstTheInterface)
{
    const std::string graph = fl::i18n::to_string(ss.graph->getFullPath(false));
    // Returns the message of what the validator raised, or an empty Message when the name is
    // accepted. Validation renames nothing, so the cases below do not affect one another.
    const auto rename = [&](BlockInterfaceElementType kind, int number, const std::u16string& name) {
        return raised([&] { validator(kind)->validateRenamePort(ss.graph, number, name); });
    };
    // A port may be given the name it already has, although its first block bears that name too.
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busIn"), Message{});
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"bus"), Message{});
    // The message carries the port's present name, as the new one is empty.
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u""), (Message{"Vantric:blocks:EmptyName", {"busIn"}}));
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"/x"), (Message{"Vantric:BusElPorts:InvalidName", {"/x"}}));
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_INPORT, 1, u"busOut2"),
              (Message{"Vantric:blocks:DupBlockName", {"busOut2", graph}}))
        << "a block's name";
    // Names are compared across both sides of the subsystem: an outport cannot take the name of an
    // inport.
    EXPECT_EQ(rename(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"busIn"),
              (Message{"Vantric:blocks:DupBlockName", {"busIn", graph}}));
    // A scalar port accepts only its present name here; a different one is refused whether or not
    // it is free.
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"u"), Message{});
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 2, u"v"), (Message{"Vantric:BusElPorts:NotAllowed", {}}));
    // Number 1 is the composite port, so the scalar validator refuses the number itself, although
    // busIn would be that port's own name.
    EXPECT_EQ(rename(INTERFACE_ELEMENT_INPORT, 1, u"busIn"), (Message{"Vantric:BusElPorts:InvalidPort", {}}));

    // isValidElementString reports a bad element by raising, so the result is read as a message
    // and not as a bool.
    const auto change = [&](NumberedPortBlock* block, const std::u16string& element) {
        return raised([&] { utils::isValidElementString(block, element); });
    };
    // x would contain x.y, which the other block of the port already holds.
    EXPECT_EQ(change(busOut[1], u"x"),
              (Message{"Vantric:BusElPorts:OutportContainmentErrorEditTime", {"x", path(busOut[0]), "x.y"}}));
    // Spaces are dropped first, which gives x.y.q. That lies inside x.y, so containment is refused
    // in this direction too.
    EXPECT_EQ(change(busOut[1], u" x . y . q"),
              (Message{"Vantric:BusElPorts:OutportContainmentErrorEditTime", {"x.y.q", path(busOut[0]), "x.y"}}));
    // An empty element means the whole port, which cannot stand beside another block's part of it.
    EXPECT_EQ(change(busOut[1], u""),
              (Message{"Vantric:BusElPorts:OutportContainmentErrorForFullPortEditTime", {path(busOut[1])}}));
    // x.w and x.y share only the parent x, and neither contains the other.
    EXPECT_EQ(change(busOut[1], u"x.w"), Message{});
    EXPECT_EQ(change(busIn[1], u"a"), Message{}) << "Inports skip the containment check";
    // The syntax is still checked for Inports: the two dots enclose an empty part.
    EXPECT_EQ(change(busIn[1], u"a..b"), (Message{"Vantric:BusElPorts:InvalidElement", {"a..b"}}));
    EXPECT_EQ(change(scalarIn, u"a"), (Message{"Vantric:BusElPorts:NotAllowed", {}}));
    EXPECT_EQ(busOut[1]->getElement(), u"z") << "checks change nothing";
}

TEST_F(PortInterfaceValidatorsEndToEndTest, ALoadedBlockMustComeNextInItsPort)
{
    const vnfeature::ScopedValue loadOrder(*VNFEAT_LoadOrderCheck, 1);
    // Packs the saved fields of one port block into a struct, hangs it on an Outport that never
    // enters the graph, and asks whether that block could be added to S. S is therefore the same
    // for each case.
    const auto load = [&](const std::u16string& number, const std::u16string& name, const std::u16string& index) {
        const auto& names = SavedInterfaceData::Impl::V0_FieldNames;
        matrix::unique_dxarray_ptr value =
            matrix::detail::create_struct(1, 1, std::vector<const char*>(names.begin(), names.end()));
        // Matched to V0_FieldNames by position, so the order must stay the same as there. The
        // cases vary only number, name and index.
        const std::u16string fields[] = {u"0", number, name, u"w", index, u"1"};
        for (int i = 0; i < 6; ++i) {
            SavedInterfaceData::Impl::setField(value.get(), i, names, fields[i]);
        }
        std::unique_ptr<NumberedPortBlock> block = makeOutport();
        block->setLoadedInterfaceData(std::move(value));
        const SavedInterfaceData data(block.get());
        return raised([&] { validator(INTERFACE_ELEMENT_COMPOSITE_OUTPORT)->validateAddPart(ss.graph, data); });
    };
    const Message unusable{"Vantric:Commands:UnusableModelFile", {}};
    // busOut already has blocks at the indices 1 and 2, so 3 comes next and the 2 of the following
    // case is refused.
    EXPECT_EQ(load(u"1", u"busOut", u"3"), Message{});
    EXPECT_EQ(load(u"1", u"busOut", u"2"), unusable);
    EXPECT_EQ(load(u"2", u"busOut2", u"1"), Message{}) << "a new port after the last";
    EXPECT_EQ(load(u"2", u"busOut", u"1"), unusable) << "under the name of an existing port";
}

TEST_F(PortInterfaceValidatorsEndToEndTest, AfterACompileTheCompositeOutportsBlocksMustNotContainOneAnother)
{
    b.compile();
    // The containment check is meant for a compiled diagram, so the test stops here if the compile
    // left none.
    ASSERT_NE(b.diagram().getCompBD(), nullptr);
    // Builds two parallel lists, where the same position in each refers to the same block;
    // throwIfHasOverlaps needs them to match.
    const auto collect = [&] {
        std::vector<std::u16string> elements;
        std::vector<const NumberedPortBlock*> blocks;
        for (const auto& portBlock : utils::getPortBlocks(ss.graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 0)) {
            // The blocks of this port were made by makeOutport, so the cast does not give null and
            // the next line can use the pointer.
            blocks.push_back(dynamic_cast<const NumberedPortBlock*>(portBlock->getVNBlock()));
            elements.push_back(blocks.back()->getElement());
        }
        return std::make_pair(elements, blocks);
    };
    {
        const auto collected = collect();
        EXPECT_EQ(raised([&] { utils::throwIfHasOverlaps(collected.first, collected.second); }), Message{});
    }
    // An element set past the edit-time check (as a file may hold it).
    busOut[1]->setElement(u"x");
    // Compiled again because the element changed after the first compile. The lists are also
    // collected anew, as the earlier ones hold a copy of the old element z.
    b.compile();
    const auto collected = collect();
    // The containing element x and its block come first in the message, then the contained x.y,
    // although x belongs to the second block of the port.
    EXPECT_EQ(raised([&] { utils::throwIfHasOverlaps(collected.first, collected.second); }),
              (Message{"Vantric:BusElPorts:OutportContainmentError", {"x", path(busOut[1]), "x.y", path(busOut[0])}}));
}
