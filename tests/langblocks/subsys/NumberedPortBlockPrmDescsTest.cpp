/*
 * Checks how parameter values reach a numbered port block, both through the typed accessors and
 * through the descriptors in its shared parameter list. The fixture builds a subsystem with one
 * such Inport, and the tests set values on it, then look at the block, the diagram's dirty mark
 * and the recorded calls. The accessor tests pin an order of steps: feature switch, equality,
 * permission, change, dirty mark, graph report. The later tests cover the Port descriptor, which
 * validates a text before it opens an undo scope and stores, and the list descriptor, which checks
 * a struct before accepting it.
 */
#include "langblocks/common/VNListPrmDesc.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lbtest::TestNumberedPort;
using lbtest::TestNumberedPortPrmDescs;
using Prm = NumberedPortBlockPrmDescs;

// Runs the call and hands back a copy of the first message of the diagnostic it throws, since the
// exception object is gone once the handler ends. An empty result means the call returned
// normally; exceptions of other types pass through to the test.
std::optional<resource_core::BaseMsgID> thrownMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        return *e.diagnostic().items.at(0).message;
    }
    return std::nullopt;
}

// Tests share one Inport inside subsystem S. Its stored values are the starting point, so a test
// that needs another state sets it on the block directly before using an accessor.
class NumberedPortBlockPrmDescsTest : public lbtest::LangBlocksTest {
protected:
    NumberedPortBlockPrmDescsTest()
    {
        // The factory has to be in place before the subsystem is built, because the cast below
        // works only if the Inport was created as a TestNumberedPort; with another type port would
        // be null.
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 1, 0);
        port = dynamic_cast<TestNumberedPort*>(ss.inport(0));
    }

    const Prm& list() const { return *TestNumberedPortPrmDescs::getInstance(); }
    // The descriptors belong to the one shared list and are handed out by reference, so callers
    // must not delete them.
    VNPrmDesc& desc(int i) const { return *list().getPrmDesc(i); }

    // The block-context calls of one kind.
    int count(const std::string& op) const
    {
        // Counts over the whole record, including calls made while the diagram was built. Tests
        // that compare the count therefore clear the record first.
        int n = 0;
        for (const vntest::RecordedCall& call : b.blockContext().rec.calls()) {
            n += call.op == op ? 1 : 0;
        }
        return n;
    }

    // Its recorder is where the undo scope calls of the Port descriptor show up; graph reports go
    // to the block context's recorder instead.
    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder::Subsystem ss;
    TestNumberedPort* port = nullptr;
};

} // namespace

TEST_F(NumberedPortBlockPrmDescsTest, TheSixSharedParametersComeFirstInTheirOrder)
{
    struct Expected {
        const char* name;
        int type;
        bool switched;
    };
    // The position in this table is also the expected parameter ID. The last column says whether
    // the descriptor carries a feature switch; Port alone does not, so it stays usable with
    // composite ports off.
    const Expected expected[] = {{"Port", VN_PRM_STRING, false},     {"InterfaceData", VN_PRM_LIST, true},
                                 {"PortName", VN_PRM_STRING, true},   {"Element", VN_PRM_STRING, true},
                                 {"IsComposite", VN_PRM_BOOLEAN, true}, {"IsBusElementPort", VN_PRM_BOOLEAN, true}};
    ASSERT_EQ(list().getNumPrmDescs(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(desc(i).getName(), expected[i].name);
        // ID and list position have to agree, because the Prm constants serve both as an index for
        // getPrmDesc and as the ID passed to the accessors.
        EXPECT_EQ(desc(i).getID(), i);
        EXPECT_EQ(desc(i).getPrmType(), expected[i].type);
        EXPECT_EQ(desc(i).getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
        EXPECT_EQ(desc(i).getFeature() != nullptr, expected[i].switched);
    }
    EXPECT_NE(dynamic_cast<PortNumberPrmDesc*>(&desc(Prm::PORT)), nullptr);
    EXPECT_FALSE(desc(Prm::IS_BUS_ELEMENT_PORT).supportsSet()) << "read-only";
    // The clone must keep the derived type, otherwise a copied list would lose the port number
    // handling. The caller owns the clone.
    const std::unique_ptr<VNPrmDesc> copy(desc(Prm::PORT).clone());
    EXPECT_NE(dynamic_cast<PortNumberPrmDesc*>(copy.get()), nullptr);
}

TEST_F(NumberedPortBlockPrmDescsTest, RegisteringTheDialogSetsTheGroupsTheDescriptorsAndTheDefaults)
{
    // A separate block is used so that the values read below come from registering the dialog
    // alone and not from the way the fixture built its Inport.
    TestNumberedPort fresh(INPORT_BLOCK, &b.blockContext());
    list().regBlockDialog(&fresh);
    const vnDialogInfo* dialog = fresh.getDialogInfo();
    EXPECT_EQ(dialog->helpKey, "TESTPORT");
    EXPECT_EQ(dialog->groupNames, (std::vector<std::string>{"Vantric:dialog:Main", "Vantric:dialog:SignalAttributes"}));
    EXPECT_EQ(fresh.getGrPrmDesc(0), &desc(Prm::PORT));
    EXPECT_NE(fresh.getGrDynamicInfo(), nullptr);
    EXPECT_STREQ(fresh.getGrParamStoredText(Prm::PORT), "1");
    EXPECT_STREQ(fresh.getGrParamStoredText(Prm::PORT_NAME), "");
    EXPECT_EQ(fresh.getGrParamIntValue(Prm::IS_COMPOSITE), 0);

    TestNumberedPort starved(INPORT_BLOCK, &b.blockContext());
    // Makes the next creation of dynamic info fail. The list must then go on without it and leave
    // the block's pointer null.
    VNRootBlock::failDynamicInfoCreations(1);
    EXPECT_NO_THROW(list().setDynamicDialogInfo(&starved)) << "a warning only";
    EXPECT_EQ(starved.getGrDynamicInfo(), nullptr);
}

TEST_F(NumberedPortBlockPrmDescsTest, WithCompositePortsOffTheSwitchedSettersChangeAndDirtyNothing)
{
    const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
    // Set on the block itself, which does not consult the switch, to give the accessors a
    // non-empty value they must leave alone. The calls are cleared afterwards so that only the
    // accessors can add to the count.
    port->setPortName(u"in");
    b.blockContext().rec.clearCalls();
    const matrix::unique_dxarray_ptr value = matrix::detail::create_struct(1, 1, {"Version"});

    // A null result means no diagnostic, not that the value was stored; the checks further down
    // show that nothing changed. The extra parentheses keep the commas of the template arguments
    // from splitting the macro's arguments.
    EXPECT_EQ((AccessParamFeatureControlled<std::u16string, AccessPortName>::set(port, u"other", Prm::PORT_NAME)), nullptr);
    EXPECT_EQ((AccessParamFeatureControlled<std::u16string, AccessElement>::set(port, u"a.b", Prm::ELEMENT)), nullptr);
    EXPECT_EQ((AccessParamFeatureControlled<bool, AccessIsComposite>::set(port, true, Prm::IS_COMPOSITE)), nullptr);
    EXPECT_EQ((AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>::set(port, value.get(),
                                                                                          Prm::INTERFACE_DATA)),
              nullptr);

    EXPECT_EQ(port->getPortName(), u"in");
    EXPECT_TRUE(port->getElement().empty());
    EXPECT_FALSE(port->hasLoadedInterfaceData());
    EXPECT_FALSE(b.diagram().isDirty());
    EXPECT_EQ(count("reportGraphChange"), 0);
    // The getters answer the empty values.
    EXPECT_TRUE((AccessParamFeatureControlled<std::u16string, AccessPortName>::get(port, Prm::PORT_NAME).empty()));
    // The block really holds false and no data here, so of the three getters only the port name,
    // stored as "in" but read as empty, shows the switch hiding a value.
    EXPECT_FALSE((AccessParamFeatureControlled<bool, AccessIsComposite>::get(port, Prm::IS_COMPOSITE)));
    EXPECT_EQ((AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>::get(port, Prm::INTERFACE_DATA)),
              nullptr);
}

TEST_F(NumberedPortBlockPrmDescsTest, OnAPlainBlockThePortNameMaySetOnlyItsOwnValue)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    port->setPortName(u"in");
    b.blockContext().rec.clearCalls();

    // Writing "in" over "in" succeeds although the block is not composite. Were the permission
    // checked before equality, writing back an unchanged value would be refused.
    EXPECT_EQ(desc(Prm::PORT_NAME).setInDx_Impl(port, Prm::PORT_NAME, matrix::unique_array(dxCreateString("in")).get()),
              nullptr);
    EXPECT_FALSE(b.diagram().isDirty()) << "the equality test comes first";

    // Here the value differs, so the permission check is reached. The refusal arrives as an
    // exception, not as a returned diagnostic, and comes before the change, the dirty mark and the
    // report.
    const auto thrown = thrownMessage([&] {
        AccessParamFeatureControlled<std::u16string, AccessPortName>::set(port, u"other", Prm::PORT_NAME);
    });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(*thrown, Vantric::BusElPorts::ParameterNotSupported(port->getBlockTypeName().ustring()));
    EXPECT_EQ(port->getPortName(), u"in");
    EXPECT_FALSE(b.diagram().isDirty());
    EXPECT_EQ(count("reportGraphChange"), 0);
}

TEST_F(NumberedPortBlockPrmDescsTest, ChangingTheCompositeMarkDirtiesTheDiagramAndReportsTheGraphUnlessUnchanged)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    b.blockContext().rec.clearCalls();
    // The block already holds false, so this set must end before the dirty mark. It has to run
    // first, because the diagram stays dirty after the next one.
    AccessParamFeatureControlled<bool, AccessIsComposite>::set(port, false, Prm::IS_COMPOSITE);
    EXPECT_FALSE(b.diagram().isDirty());

    AccessParamFeatureControlled<bool, AccessIsComposite>::set(port, true, Prm::IS_COMPOSITE);
    EXPECT_TRUE(port->getIsComposite());
    EXPECT_TRUE(b.diagram().isDirty());
    ASSERT_EQ(count("reportGraphChange"), 1);
    // The report names the graph that contains the block, here the inside of S, and not the block.
    EXPECT_EQ(b.blockContext().rec.last("reportGraphChange")->arg<vnGraph*>(0), ss.graph);
    EXPECT_TRUE((AccessParamFeatureControlled<bool, AccessIsComposite>::get(port, Prm::IS_BUS_ELEMENT_PORT)))
        << "IsBusElementPort reads the same";
}

TEST_F(NumberedPortBlockPrmDescsTest, InterfaceDataNullDoesNothingOnAPlainBlockAndOnlyDirtiesOnACompositeOne)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    // Unlike a differing port name, null data on a plain block is not refused: the call returns
    // without an exception and without a dirty mark.
    AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>::set(port, nullptr, Prm::INTERFACE_DATA);
    EXPECT_FALSE(b.diagram().isDirty());

    port->setIsComposite(true);
    AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>::set(port, nullptr, Prm::INTERFACE_DATA);
    // Null leaves the composite block without a record, yet the diagram counts as changed.
    EXPECT_FALSE(port->hasLoadedInterfaceData());
    EXPECT_TRUE(b.diagram().isDirty());

    const matrix::unique_dxarray_ptr value = matrix::detail::create_struct(1, 1, {"Version"});
    AccessParamFeatureControlled<const dxArray_tag*, AccessInterfaceData>::set(port, value.get(), Prm::INTERFACE_DATA);
    ASSERT_TRUE(port->hasLoadedInterfaceData());
    // The block keeps its own duplicate because the caller's struct is freed when the test ends;
    // sharing the pointer would leave the block with a dangling one.
    EXPECT_NE(port->getLoadedInterfaceData(), value.get()) << "a copy of its own";
    EXPECT_TRUE(dxAreMatricesEqual(port->getLoadedInterfaceData(), value.get()));
}

TEST_F(NumberedPortBlockPrmDescsTest, AnElementChangeOnACompositeBlockAnnouncesTheOldSignalNameAfterTheChange)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1); // composite ports live in the data model
    port->setIsComposite(true);
    // Gives the port the element "bus.a", the old value from which the announced label is later
    // derived.
    vn::interfaceModel::PortInterfaceModifier::addPart(ss.graph, port, u"bus", u"bus.a");
    ASSERT_EQ(port->getElement(), u"bus.a");
    std::vector<std::u16string> heard;
    // The connection is declared after the vector its listener fills, so it is dropped first and
    // the listener can never write to a destroyed vector.
    const boost::signals2::scoped_connection connection =
        b.diagram()
            .getSignalsManager()
            .connect<VNGraphicalEvent, 25, VNBlock*, const vnsvString&, SignalLabelPropReason>(
                [&](VNBlock* block, const vnsvString& old, SignalLabelPropReason) {
                    // Listeners are called during the set, so reading the block from inside one
                    // proves that the new element is already stored at that moment.
                    EXPECT_EQ(dynamic_cast<NumberedPortBlock*>(block)->getElement(), u"bus.b") << "after the change";
                    heard.push_back(old.ustring());
                });

    // Surrounding spaces are trimmed: "  bus.b " is stored as "bus.b". The old element "bus.a"
    // yields the label "a", announced exactly once.
    AccessParamFeatureControlled<std::u16string, AccessElement>::set(port, u"  bus.b ", Prm::ELEMENT);
    EXPECT_EQ(port->getElement(), u"bus.b");
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"a"})) << "an Inport's old label: the last part";
    EXPECT_TRUE(b.diagram().isDirty());

    // The text has an empty part between its two dots and is refused before anything is stored, so
    // "bus.b" survives.
    const auto refused = thrownMessage(
        [&] { AccessParamFeatureControlled<std::u16string, AccessElement>::set(port, u"bus..c", Prm::ELEMENT); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, Vantric::BusElPorts::InvalidElement(u"bus..c"));
    EXPECT_EQ(port->getElement(), u"bus.b");
}

TEST_F(NumberedPortBlockPrmDescsTest, ALockedDiagramRefusesTheDirtyMarkAfterTheChangeIsMade)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    b.diagram().setLocked(true);
    b.blockContext().rec.clearCalls();
    // The set stores the mark, then fails when it tries to dirty the locked diagram, and so never
    // gets to the graph report. Callers cannot take the exception as a sign that the block is
    // unchanged.
    const auto thrown = thrownMessage(
        [&] { AccessParamFeatureControlled<bool, AccessIsComposite>::set(port, true, Prm::IS_COMPOSITE); });
    ASSERT_TRUE(thrown.has_value());
    EXPECT_EQ(*thrown, Vantric::Engine::BlockDiagramLocked(u"model"));
    EXPECT_TRUE(port->getIsComposite()) << "made before the mark";
    EXPECT_EQ(count("reportGraphChange"), 0);
    b.diagram().setLocked(false);
}

// ---- the Port descriptor --------------------------------------------------------------------------------------

TEST_F(NumberedPortBlockPrmDescsTest, AnInvalidPortTextIsAnsweredWithItsDiagnosticAndNothingIsStored)
{
    PortNumberPrmDesc& portDesc = *list().getPortPrmDesc();
    port->setGrParamValue(Prm::PORT, "1");
    // With a graph identifier of 4 and the undo switch at its default of 1, a valid text would
    // open a scope. The empty record at the end therefore shows that validation comes first.
    ss.graph->setGraphIdentifier(4);
    // The Port descriptor returns its refusal instead of throwing it, and the caller has to
    // discard the diagnostic.
    vnsvDiagnosticImpl* diagnostic = portDesc.setUStringValue(port, Prm::PORT, u"0x10", false);
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(*diagnostic->items.at(0).message, Vantric::blocks::InvPortNumber(u"model/S/In1", 65535));
    vnsvDiscardDiagnostic(diagnostic);
    EXPECT_STREQ(port->getGrParamStoredText(Prm::PORT), "1");
    EXPECT_TRUE(ctx.engine.rec.calls().empty()) << "no undo scope for a refused text";
}

TEST_F(NumberedPortBlockPrmDescsTest, AValidPortTextIsStoredInsideTheUndoScopeOnlyWhenTheSwitchAndTheGraphAllowIt)
{
    PortNumberPrmDesc& portDesc = *list().getPortPrmDesc();
    const std::vector<std::string> scoped{"openUndoPreservingScope(model/S)", "registerBlockWithUndoScope(In1)",
                                          "closeUndoPreservingScope(model/S)"};
    struct Case {
        int undoSwitch;
        int graphIdentifier;
        bool scope;
    };
    int text = 1;
    // Both conditions are needed: the scope opens for switch 1 with identifier 4, but not with the
    // switch off or with identifier -1.
    for (const Case c : {Case{1, 4, true}, Case{0, 4, false}, Case{1, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.undoSwitch) + " " + std::to_string(c.graphIdentifier));
        const vnfeature::ScopedValue undo(*VNFEAT_SetParamPreservesUndo, c.undoSwitch);
        ss.graph->setGraphIdentifier(c.graphIdentifier);
        ctx.engine.rec.clearCalls();
        const long usesBefore = VNFEAT_SetParamPreservesUndo->uses();
        // Each round writes a new digit after a space: " 2", " 3", then " 4". The text is stored
        // as typed, so unlike the element it keeps its leading space.
        const std::u16string value = u" " + std::u16string(1, static_cast<char16_t>(u'0' + ++text));
        EXPECT_EQ(portDesc.setUStringValue(port, Prm::PORT, value, false), nullptr);
        EXPECT_EQ(port->getGrParamUValue(Prm::PORT, false), value);
        // The order matters: the block is registered while the scope is open, and the scope closes
        // last. Without a scope the engine sees no call at all.
        EXPECT_EQ(ctx.engine.rec.texts(), c.scope ? scoped : std::vector<std::string>{});
        // The count rises by one in all three cases, so the switch is consulted even when the
        // graph identifier already rules a scope out.
        EXPECT_EQ(VNFEAT_SetParamPreservesUndo->uses(), usesBefore + 1) << "the switch is read once";
    }
    // A block in no graph is stored without a scope.
    TestNumberedPort loose(INPORT_BLOCK, &b.blockContext());
    ctx.engine.rec.clearCalls();
    EXPECT_EQ(portDesc.setUStringValue(&loose, Prm::PORT, u"3", false), nullptr);
    EXPECT_TRUE(ctx.engine.rec.calls().empty());
}

TEST_F(NumberedPortBlockPrmDescsTest, TheUndoScopeClosesAlsoWhenStoringThrows)
{
    // A descriptor whose store function always throws. The text "2" is valid, so the call gets
    // past validation and opens the scope before it fails.
    const PortNumberPrmDesc throwing(
        "Port", nullptr, 0, "Vantric:dialog:Main", vnsvStringOrID(), VNPrmAttribs::create(0x1, 0), "1", nullptr,
        PARAM_CATEGORY_BLOCK_DIALOG,
        [](VNBlock*, const std::u16string&, int) -> vnsvDiagnosticImpl* { throw std::runtime_error("store"); },
        [](VNBlock*, int) { return std::u16string(); });
    ss.graph->setGraphIdentifier(4);
    EXPECT_THROW(throwing.setUStringValue(port, Prm::PORT, u"2", false), std::runtime_error);
    // The closing call is recorded although the exception went on to the caller; a scope left open
    // would outlive the failed set.
    EXPECT_EQ(ctx.engine.rec.texts(),
              (std::vector<std::string>{"openUndoPreservingScope(model/S)", "registerBlockWithUndoScope(In1)",
                                        "closeUndoPreservingScope(model/S)"}));
}

TEST_F(NumberedPortBlockPrmDescsTest, TheUndoSwitchIsRegisteredAsTheEditorsSwitch)
{
    const VnFeatureBase* found = vnfeature::find("SetParamPreservesUndo");
    // The lookup by name must give the very object that the other tests switch, not a second one
    // with the same name.
    ASSERT_EQ(found, VNFEAT_SetParamPreservesUndo);
    EXPECT_EQ(found->description(), "Preserve undo/redo stack in Vantric Editors on parameter changes");
    EXPECT_EQ(found->source(), "subsys/PortNumberPrmDesc");
    EXPECT_EQ(found->component(), "UIStudio [Editors]");
    EXPECT_EQ(VNFEAT_SetParamPreservesUndo->reference(), 1062862);
    EXPECT_EQ(found->defaultValue(), 1);
}

// ---- the list descriptor -----------------------------------------------------------------------------------

TEST_F(NumberedPortBlockPrmDescsTest, TheListDescriptorChecksAStructOfTextsAndReadsNullAsAnEmptyMatrix)
{
    const vnfeature::ScopedValue on(*VNFEAT_CompositePorts, 1);
    VNPrmDesc& data = desc(Prm::INTERFACE_DATA);
    EXPECT_TRUE(data.isa(VN_PRM_LIST));

    // A missing record is read as an empty double matrix, so callers get a real array in either
    // case. They own it and must destroy it.
    dxArray_tag* read = data.getInDx_Impl(port, Prm::INTERFACE_DATA); // not composite: no record
    EXPECT_TRUE(dxIsDouble(read) && dxIsEmpty(read));
    dxDestroyArray(read);

    // The first field holds a number and the second a text. One value that is not text is enough
    // to refuse the whole struct.
    matrix::unique_dxarray_ptr numeric = matrix::detail::create_struct(1, 1, {"a", "ListType"});
    dxSetFieldByNumber(numeric.get(), 0, 0, dxCreateDoubleScalar(1.0));
    dxSetFieldByNumber(numeric.get(), 0, 1, dxCreateString("x"));
    vnsvDiagnosticImpl* refused = data.setInDx_Impl(port, Prm::INTERFACE_DATA, numeric.get());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.at(0).message->getName(), "VantricBlock:Foundation:InvListExpr") << "the class test first";
    vnsvDiscardDiagnostic(refused);

    // The only value is a text, so this struct passes the class test and is refused for its field
    // name instead.
    matrix::unique_dxarray_ptr wrongWord = matrix::detail::create_struct(1, 1, {"listtype"});
    dxSetFieldByNumber(wrongWord.get(), 0, 0, dxCreateString("x"));
    refused = data.setInDx_Impl(port, Prm::INTERFACE_DATA, wrongWord.get());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->items.at(0).message->getName(), "VantricBlock:Foundation:ListExprContainsWrongWord");
    vnsvDiscardDiagnostic(refused);
    // Both refusals came back as returned diagnostics, before any record was loaded into the
    // block.
    EXPECT_FALSE(port->hasLoadedInterfaceData());
}
