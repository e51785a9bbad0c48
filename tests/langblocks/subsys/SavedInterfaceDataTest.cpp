/*
 * Checks how a port block's place in its interface is written to a structure of six text fields
 * and read back. Saving goes through getInterfaceDataForSave() or serializeForSave(); for loading,
 * a value is first left with the block, and constructing a SavedInterfaceData from that block
 * takes it over. The record can then be handed to PortInterfaceModifier::addPart(), which restores
 * name, number and element on the block. Without a loaded value the constructor falls back on the
 * port parameter and the block's name. The fixture keeps the composite-port switch on, because
 * nothing is saved while it is off.
 */
#include "langblocks/subsys/SavedInterfaceData.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"

#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/lexical_cast.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fields = std::array<std::u16string, 6>;

// Fixture with a subsystem that has one outport, plus helpers that build a saved value from six
// texts and read one back. The texts follow the order of V0_FieldNames: version, port number, port
// name, element, port block index, composite flag.
class SavedInterfaceDataTest : public lbtest::LangBlocksTest {
protected:
    SavedInterfaceDataTest()
    {
        // The factory has to be in place before the subsystem is built, since the builder makes
        // the outport through it. Otherwise the cast to NumberedPortBlock below would throw
        // std::bad_cast.
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 1);
        port = &dynamic_cast<NumberedPortBlock&>(*ss.outport(0));
    }
    // A saved "InterfaceData" value of the six fields.
    static matrix::unique_dxarray_ptr savedValue(const Fields& texts)
    {
        const auto& names = SavedInterfaceData::Impl::V0_FieldNames;
        matrix::unique_dxarray_ptr value =
            matrix::detail::create_struct(1, 1, std::vector<const char*>(names.begin(), names.end()));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SavedInterfaceData::Impl::setField(value.get(), static_cast<int>(i), names, texts[i]);
        }
        return value;
    }
    static Fields fieldsOf(const dxArray* value)
    {
        Fields texts;
        const auto& names = SavedInterfaceData::Impl::V0_FieldNames;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const dxArray* field = dxGetField(value, 0, names[i]);
            // Each field must be a character array with exactly one row. This holds for an empty
            // text too, such as the element of a block that selects nothing.
            EXPECT_TRUE(field != nullptr && dxIsChar(field) && dxGetM(field) == 1) << names[i];
            texts[i] = dxArrayToUString(field);
        }
        return texts;
    }

    vntest::DiagramBuilder::Subsystem ss;
    NumberedPortBlock* port = nullptr;
    // The default initialiser runs before the constructor body, so composite ports are already on
    // when the subsystem is built.
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
};

} // namespace

TEST_F(SavedInterfaceDataTest, ACompositeOutportSavesItsPlaceAndReadsItBack)
{
    // Three outports are made so that the tested one, at position 2 counted from zero, has port
    // number 3. Number and position can then not be confused.
    auto with = b.subsystem(u"W", 0, 3);
    auto& out = dynamic_cast<NumberedPortBlock&>(*with.outport(2));
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    auto modeled = vn::mdfcore::interfaceModel::PortBlock::create(model, boost::uuids::nil_uuid());
    // This index belongs to the port block and not to the port. It ends up in the fifth field,
    // while port number 3 goes into the second.
    modeled->setIndex(2);
    out.setModeledBlock(modeled);
    out.setPortName(u"ctrl");
    out.setElement(u"ctrl.a.b");
    out.setIsComposite(true);

    matrix::unique_dxarray_ptr value = out.getInterfaceDataForSave();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(dxGetNumberOfFields(value.get()), 6);
    // In order: version 0, port 3, port name, element, port block index 2, and 1 for composite.
    // Numbers and the flag are saved as text as well.
    EXPECT_EQ(fieldsOf(value.get()), (Fields{u"0", u"3", u"ctrl", u"ctrl.a.b", u"2", u"1"}));

    // Ownership moves to the block, and from there to the record when the constructor runs. A
    // second record built from the same block would find no saved value.
    out.setLoadedInterfaceData(std::move(value));
    const SavedInterfaceData saved(&out);
    EXPECT_FALSE(out.hasLoadedInterfaceData()); // taken over
    EXPECT_EQ(saved.getBlock(), &out);
    EXPECT_EQ(saved.getPortNumber(), 3);
    EXPECT_EQ(saved.getPortName(), u"ctrl");
    EXPECT_EQ(saved.getElement(), u"ctrl.a.b");
    EXPECT_EQ(saved.getPortBlockIndex(), 2);
    EXPECT_TRUE(saved.getIsComposite());
    EXPECT_TRUE(saved.getIsLoadedFromFile());

    // The interface takes the block back as the record describes it (composite ports live in the
    // data model): port 3 named ctrl, the block at index 2 selecting ctrl.a.b.
    out.setPortName(u"x");
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    // The port was renamed to x just before, so finding ctrl again proves that the name comes from
    // the record and not from what the block still held.
    vn::interfaceModel::PortInterfaceModifier::addPart(with.graph, saved);
    EXPECT_EQ(out.getPortName(), u"ctrl");
    ASSERT_TRUE(out.hasValidModeledBlock());
    // The modelled port carries the port number 3, and the modelled block beneath it keeps its own
    // index 2.
    EXPECT_EQ(out.getModeledBlock()->getPort()->getIndex(), 3);
    EXPECT_EQ(out.getModeledBlock()->getIndex(), 2);
    EXPECT_EQ(out.getElement(), u"ctrl.a.b");
    EXPECT_EQ(out.getPortNumber(), 3);
}

TEST_F(SavedInterfaceDataTest, OnlyCompositeBlocksWithCompositePortsOnSaveAValue)
{
    // A block that is not composite gives null, which means there is nothing to save, even with
    // the switch on.
    EXPECT_EQ(SavedInterfaceData::serializeForSave(port), nullptr);
    port->setIsComposite(true);
    // Not yet placed by the interface model (no modelled port block): index 0.
    const matrix::unique_dxarray_ptr unplaced = SavedInterfaceData::serializeForSave(port);
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(fieldsOf(unplaced.get()), (Fields{u"0", u"1", u"Out1", u"", u"0", u"1"}));
    // This overrides the fixture's setting until the end of the test.
    const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
    EXPECT_EQ(port->getInterfaceDataForSave(), nullptr);
    // The flag was set to true above, yet it reads as false while the switch is off.
    EXPECT_FALSE(port->getIsComposite());
}

TEST_F(SavedInterfaceDataTest, RunningOutOfMemoryWhileWritingThrowsTheFoundationsError)
{
    // The block must be composite, as otherwise nothing would be allocated and no failure could
    // occur.
    port->setIsComposite(true);
    // The number is how many allocations still succeed. With 0 the very first one fails, with 6
    // the seventh, so the value is abandoned both before it exists and when it is partly filled.
    for (long made : {0L, 1L, 6L}) {
        SCOPED_TRACE(made);
        const std::size_t before = dxtesting::numLiveArrays();
        dxtesting::failAllocationsAfter(made);
        EXPECT_THROW(SavedInterfaceData::serializeForSave(port), fl::except::bad_alloc);
        // A count of -1 turns the forced failure off again. The live count must then equal the one
        // from before, which shows that the partly built value was released.
        dxtesting::failAllocationsAfter(-1);
        EXPECT_EQ(dxtesting::numLiveArrays(), before);
    }
}

TEST_F(SavedInterfaceDataTest, SavedFieldsReadAsTheirVersionAndIntegerRulesSay)
{
    struct Case {
        Fields fields;
        int portNumber;
        int index;
        bool composite;
    };
    // In the second row the composite text 2 reads as false, since only 1 means composite. The
    // third row shows that a sign is accepted: -3 stays negative and +1 counts as 1.
    const Case cases[] = {
        {{u"1", u"3", u"ctrl", u"e", u"2", u"1"}, 0, 0, false}, // another version reads nothing more
        {{u"0", u"4", u"p", u"", u"0", u"2"}, 4, 0, false},
        {{u"0", u"4", u"p", u"", u"-3", u"+1"}, 4, -3, true},
    };
    for (const Case& c : cases) {
        port->setLoadedInterfaceData(savedValue(c.fields));
        const SavedInterfaceData saved(port);
        EXPECT_EQ(saved.getPortNumber(), c.portNumber);
        EXPECT_EQ(saved.getPortBlockIndex(), c.index);
        EXPECT_EQ(saved.getIsComposite(), c.composite);
        // A value of another version still counts as loaded from file, although none of its other
        // fields are read.
        EXPECT_TRUE(saved.getIsLoadedFromFile());
        if (c.portNumber == 0) {
            EXPECT_TRUE(saved.getPortName().empty());
            EXPECT_TRUE(saved.getElement().empty());
        }
    }

    // Malformed integers fail the construction as a whole.
    for (const std::u16string bad : {u" 1", u"", u"1 ", u"x", u"2147483648", u"\u0661"}) {
        port->setLoadedInterfaceData(savedValue({u"0", u"4", u"p", u"", u"0", bad}));
        // The braces matter: SavedInterfaceData(port) as a statement would declare a new variable
        // called port and not construct a record from the block.
        EXPECT_THROW(SavedInterfaceData{port}, boost::bad_lexical_cast);
    }
    // The version is converted to an integer before it is compared, so v0 throws and is not taken
    // for another version.
    port->setLoadedInterfaceData(savedValue({u"v0", u"4", u"p", u"", u"0", u"1"}));
    EXPECT_THROW(SavedInterfaceData{port}, boost::bad_lexical_cast);
    // So do invalid saved port numbers, with the port-number diagnostic.
    port->setLoadedInterfaceData(savedValue({u"0", u"0", u"p", u"", u"0", u"1"}));
    EXPECT_THROW(SavedInterfaceData{port}, vnsv::except::DiagnosticException);
}

TEST_F(SavedInterfaceDataTest, WithoutASavedValueTheDialogNumberAndTheBlockNameAreTaken)
{
    port->setGrParamValue(NumberedPortBlock::PRM_PORT, "4");
    const SavedInterfaceData saved(port);
    EXPECT_EQ(saved.getPortNumber(), 4);
    EXPECT_EQ(saved.getPortName(), u"Out1");
    // Without a saved value the port block index is 1, unlike the 0 that is saved for a block not
    // yet placed.
    EXPECT_EQ(saved.getPortBlockIndex(), 1);
    EXPECT_TRUE(saved.getElement().empty());
    EXPECT_FALSE(saved.getIsComposite());
    EXPECT_FALSE(saved.getIsLoadedFromFile());

    // The parameter accepts the text as it is. The port number is evaluated when the record is
    // constructed, and that is where the error appears.
    port->setGrParamValue(NumberedPortBlock::PRM_PORT, "x");
    try {
        SavedInterfaceData{port};
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(), "Vantric:blocks:InvPortNumber");
    }
}

TEST(validate_and_evaluate_portnum, AcceptsDecimalPortNumbersFromOneTo65535)
{
    lbtest::LangBlocksHost host;
    VNBlock& block = host.builder().block(OUTPORT_BLOCK, u"Out", 1, 0);
    struct Case {
        const char* text;
        int number; // 0: refused
    };
    // White space on either side and a plus sign are accepted here, unlike in the saved fields.
    // The upper limit is exact: 65535 passes and 65536 is refused. Trailing letters, fractions,
    // hexadecimal notation and numbers too long for an integer are refused too.
    const Case cases[] = {{"1", 1},    {"65535", 65535}, {"7 \t", 7},        {"+3", 3}, {"65536", 0},
                          {"0", 0},    {"-1", 0},        {" 7", 7},           {"7a", 0}, {"", 0},
                          {"1.5", 0},  {"0x10", 0},      {"99999999999999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted case expects -7, so a number that was never written would be noticed.
        int number = -7;
        // Null means the text was accepted. Any other result is a diagnostic that the caller has
        // to dispose of.
        vnsvDiagnosticImpl* diagnostic = validate_and_evaluate_portnum(&block, c.text, number);
        if (c.number == 0) {
            ASSERT_NE(diagnostic, nullptr);
            // The message carries the block's full path and the highest port number allowed, and
            // the item refers to the block by its handle.
            const resource_core::BaseMsgID expected = Vantric::blocks::InvPortNumber(block.getFullPath(), 65535);
            EXPECT_EQ(*diagnostic->items.at(0).message, expected);
            EXPECT_EQ(diagnostic->items.at(0).handles, (std::vector<double>{block.getHandle()}));
            // The converted value is kept even for a refused text (NumberedPortBlockTest).
            vnsvDiscardDiagnostic(diagnostic);
        } else {
            EXPECT_EQ(diagnostic, nullptr);
            EXPECT_EQ(number, c.number);
        }
    }
}
