// The interface mismatch check of a model block: the comparison rows and their count rule, the
// argument lists, and the settings that make a difference an error, a warning or nothing.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockInterfaceMismatch.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using lbtest::Message;
using mdlref::ModelBlockInterfaceMismatch;
using GI = mdlref::ModelGraphicalInterface;

// A list as the block keeps it: a 1x1 structure with one text field per port.
matrix::unique_dxarray_ptr list(const std::vector<std::string>& texts)
{
    // All names are finished before any pointer to them is taken. Growing a vector of strings can
    // move them, which would leave earlier c_str() pointers dangling in fields.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string name = "port";
        name += std::to_string(i);
        names.push_back(name);
    }
    std::vector<const char*> fields;
    for (const std::string& n : names) {
        fields.push_back(n.c_str());
    }
    // An empty input still gives a 1x1 structure, with no fields. That stands for a list of zero
    // entries, not for an absent list.
    matrix::unique_dxarray_ptr s = matrix::detail::create_struct(1, 1, fields);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Position ties a text to its port: texts[0] goes into field port0 and belongs to the port
        // that the messages call 1.
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i].c_str()));
    }
    return s;
}

Message messageOf(const vnsvDiagnosticItem& item)
{
    return lbtest::messageOf(*item.message);
}

// What one check did: the thrown diagnostic's items (with the first cause of each), the recorded
// warnings (likewise) and the two output flags.
struct Outcome {
    std::vector<Message> thrown;
    std::vector<Message> thrownCauses;
    std::vector<Message> warnings;
    std::vector<Message> warningCauses;
    // Both flags start as true, so a check that leaves them untouched fails the tests that expect
    // false.
    bool versionReported = true;
    bool interfaceReported = true;
};

// Appends to both lists and clears neither, so a caller that reuses them must empty them first.
// The causes of all items are flattened into one list in order, and a cause's own causes are not
// followed.
void collect(const vnsvDiagnosticImpl& d, std::vector<Message>& items, std::vector<Message>& causes)
{
    for (const vnsvDiagnosticItem& item : d.items) {
        items.push_back(messageOf(item));
        for (const vnsvDiagnosticImpl& cause : item.causes) {
            for (const vnsvDiagnosticItem& c : cause.items) {
                causes.push_back(messageOf(c));
            }
        }
    }
}

class InterfaceMismatch : public lbtest::LangBlocksTest {
protected:
    // run() reads whatever is recorded, so warnings left by an earlier test would appear in this
    // test's outcome.
    void SetUp() override { vnsv::clearRecordedWarnings(); }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // Wraps the current model record on each call. A test changes the model side by editing or
    // replacing model before it builds the check.
    std::shared_ptr<const GI> intrf() const
    {
        return std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"R"), model);
    }
    // The block caches what the model shows now, as a refresh leaves it.
    void cacheModel()
    {
        // Brings the block side level with the model, so that a following check finds nothing. It
        // overwrites the block's lists, port values, version and arguments, so a test sets its
        // deliberate differences after this call. The count of non-data inports is left as it is.
        const std::shared_ptr<const GI> g = intrf();
        const auto take = [](void (mdlref::ModelBlockGraphicalIntrfInfo::*set)(const dxArray_tag*),
                             mdlref::ModelBlockGraphicalIntrfInfo& i, dxArray_tag* made) {
            // The getters hand over raw arrays. The wrapper frees the array as soon as the setter
            // has returned, and also if the setter throws.
            const matrix::unique_dxarray_ptr owned(made);
            (i.*set)(owned.get());
        };
        using Info = mdlref::ModelBlockGraphicalIntrfInfo;
        take(&Info::setInportNames, info, g->getInportNames());
        take(&Info::setInputSignalNames, info, g->getInputSignalNames());
        take(&Info::setInputUnitExprs, info, g->getInputUnitExprs());
        take(&Info::setOutportNames, info, g->getOutportNames());
        take(&Info::setInportBusObjectNames, info, g->getInportBusNames());
        take(&Info::setOutportBusObjectNames, info, g->getOutportBusNames());
        take(&Info::setOutputSignalNames, info, g->getOutputSignalNames());
        take(&Info::setOutputUnitExprs, info, g->getOutputUnitExprs());
        take(&Info::setLeftConnportNames, info, g->getLeftConnportNames());
        take(&Info::setRightConnportNames, info, g->getRightConnportNames());
        take(&Info::setInputLatchParams, info, g->getInputLatchParams());
        take(&Info::setInputLatchOutsideParams, info, g->getInputLatchOutsideParams());
        take(&Info::setOutputBusAsStruct, info, g->getOutputBusAsStructs());
        // These counts come straight from the model and not from the cached lists, so a test can
        // alter a count while the lists still agree.
        values.numInports = g->getNInports();
        values.numOutports = g->getNOutports();
        values.triggerPortTriggerType = vnsvString(fl::i18n::to_ustring(g->getTriggerPortTriggerType()));
        values.triggerPortName = vnsvString(g->getTriggerPortName());
        values.enablePortName = vnsvString(g->getEnablePortName());
        blockVersion = g->getModelVersion();
        blockArgs = vnsvString(g->getParamArgNames(false));
    }
    ModelBlockInterfaceMismatch check() const
    {
        // The block, the info and the values are held by pointer, so later edits to them reach a
        // check already built. The interface, argument names and version are taken now, and
        // editing blockArgs or blockVersion afterwards has no effect on it. The report settings
        // keep their defaults unless the test sets them.
        ModelBlockInterfaceMismatch c;
        c.block = &m;
        c.refModelName = refModelName;
        c.interface = intrf();
        c.info = &info;
        c.blockParamArgNames = blockArgs;
        c.blockValues = &values;
        c.numNonDataInports = nonData;
        c.blockModelVersion = blockVersion;
        return c;
    }
    // Runs the comparison without the settings or the reporting around it. An empty Message means
    // that nothing was raised. A new check is built per call, so edits to the model or the block
    // between two calls are seen.
    Message firstDifference() const
    {
        const ModelBlockInterfaceMismatch c = check();
        return lbtest::raised([&] { c.comparePortAndBusParamsWithRefModel_throw(); });
    }
    // Takes the check by reference because tests read its interfaceChanged and versionChanged
    // afterwards, and one test runs the same object twice.
    Outcome run(ModelBlockInterfaceMismatch& c)
    {
        Outcome o;
        try {
            // The flags are passed straight into the outcome, so what the check wrote to them
            // survives when it leaves by an exception.
            c.checkForMismatchAndReportDiagnostic(vnsvString(u"Refresh it."), o.versionReported, o.interfaceReported);
        } catch (const vnsv::except::DiagnosticException& e) {
            collect(e.diagnostic(), o.thrown, o.thrownCauses);
        }
        // This collects everything recorded so far, not just the warnings of this call. Tests that
        // run several cases in a loop therefore clear the record before each one.
        for (const vnsvDiagnosticImpl& w : vnsv::recordedWarnings()) {
            collect(w, o.warnings, o.warningCauses);
        }
        return o;
    }

    // Declared first, so the contexts exist before the block is created and are destroyed after
    // the members that follow. The path and info members in turn need m to be set.
    vntest::ScopedEngineContexts ctx;
    ModelRefBlock& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                   ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                               u"M");
    const std::string path = fl::i18n::to_string(m.getFullPath(false));
    mdlref::ModelBlockGraphicalIntrfInfo info{&m};
    mdlref::BlockPortValues values;
    const std::u16string refModelName = std::u16string(1, u'R');
    std::uint64_t nonData = 0;
    vnsvString blockVersion;
    vnsvString blockArgs;
    // Two inports and one outport unless a test replaces it. The record is shared with the
    // interfaces made from it.
    std::shared_ptr<vnsGraphicalInterface> model = mgitest::recordWithPorts(2, 1);
};

// ---- the comparison rows

TEST_F(InterfaceMismatch, DataInportsAreTheBlocksInputsLessItsNonDataInputs)
{
    struct Case {
        std::uint64_t blockInports, nonDataInports;
        int modelInports;
        Message expected;
    };
    // In the second row the block has 4 inputs of which 1 carries no data, so 3 are compared with
    // the model's 2, and the message shows 3 rather than 4.
    const std::vector<Case> cases = {
        {4, 1, 3, {}},
        {4, 1, 2, {"Vantric:modelReference:IOMismatchNumInports", {path, "3", "R", "2"}}},
        {3, 0, 3, {}},
    };
    for (const Case& c : cases) {
        model = mgitest::recordWithPorts(c.modelInports, 1);
        // This sets numInports to the model's own count, so the row's numbers have to be assigned
        // after it. The cached lists match the model, which leaves the count as the sole
        // difference.
        cacheModel();
        values.numInports = c.blockInports;
        nonData = c.nonDataInports;
        EXPECT_EQ(firstDifference(), c.expected) << c.blockInports << " - " << c.nonDataInports;
    }
    // The last row left the inports equal at 3, so nothing stands before the outport difference of
    // 2 against 1.
    values.numOutports = 2;
    EXPECT_EQ(firstDifference(), (Message{"Vantric:modelReference:IOMismatchNumOutports", {path, "2", "R", "1"}}));
}

TEST_F(InterfaceMismatch, EqualInterfacesReportNothing)
{
    // Set before the caching, so the block takes over version 1.4 as well.
    model->modelVersion = vnsvString(u"1.4");
    cacheModel();
    ModelBlockInterfaceMismatch c = check();
    // At setting 2 a difference in ports or version would be thrown, so an empty outcome shows
    // that none was found.
    c.ioMismatchSetting = 2;
    c.versionMismatchSetting = 2;
    const Outcome o = run(c);
    EXPECT_TRUE(o.thrown.empty());
    EXPECT_TRUE(o.warnings.empty());
    EXPECT_FALSE(o.versionReported);
    EXPECT_FALSE(o.interfaceReported);
    EXPECT_FALSE(c.interfaceChanged);
    EXPECT_FALSE(c.versionChanged);
}

TEST_F(InterfaceMismatch, ALatchListOfAnotherLengthPassesWhileTheModelsEntriesAreAllOff)
{
    cacheModel();
    // The block now has no latch entries while the model has two. The lengths differ, yet this
    // passes because both model entries are off.
    const auto none = list({});
    info.setInputLatchParams(none.get());
    EXPECT_EQ(firstDifference(), Message{}) << "no entries against two \"off\"";

    // Switching on the latch of the second inport makes the same difference in length, 0 against
    // 2, a reported one.
    model->inports[1].latch = GraphicalInterface::Inport::LATCH_INPUT;
    EXPECT_EQ(firstDifference(),
              (Message{"Vantric:modelReference:IOMismatchNumProps", {path, "Inport latch params", "R"}}));

    // Equal counts compare the entries: port 2 is "off" on the block and "on" in the model.
    const auto both = list({"off", "off"});
    info.setInputLatchParams(both.get());
    EXPECT_EQ(firstDifference(),
              (Message{"Vantric:modelReference:IOMismatchInputLatchParams", {"2", path, "off", "R", "on"}}));
}

TEST_F(InterfaceMismatch, AnOutputSignalNameInBracketsMatchesTheNameWithout)
{
    struct Case {
        std::string block, model;
        bool match;
    };
    // Brackets are dropped on either side, but only as a pair: an unpaired one stays and makes the
    // names differ. An empty pair equals an empty name.
    const std::vector<Case> cases = {
        {"<x>", "x", true}, {"<x", "x", false}, {"<>", "", true}, {"x", "<x>", true}, {"x>", "x", false},
    };
    for (const Case& c : cases) {
        model->outports[0].signalName = vnsvString(fl::i18n::to_ustring(c.model));
        // Caches the model's label along with everything else. The block's own label must be set
        // after it, or both sides would be equal in all rows.
        cacheModel();
        const auto blockNames = list({c.block});
        info.setOutputSignalNames(blockNames.get());
        // The message quotes the names as they were given, brackets included, and not the stripped
        // texts that were compared.
        const Message expected =
            c.match ? Message{}
                    : Message{"Vantric:modelReference:IOMismatchOutputSigName", {"1", path, c.block, "R", "1", c.model}};
        EXPECT_EQ(firstDifference(), expected) << c.block << " / " << c.model;
    }
}

TEST_F(InterfaceMismatch, RemoveBracketDropsOnlyAPairOfAngleBrackets)
{
    // A single character is never a pair, even if it is a bracket. One call removes one pair, so
    // the doubled brackets lose just the outer ones.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<x>", "x"}, {"<x", "<x"}, {"x>", "x>"}, {"<>", ""}, {"<", "<"}, {">", ">"}, {"", ""}, {"<<a>>", "<a>"},
    };
    for (const auto& [in, out] : cases) {
        // removeBracket() edits its argument in place, so it works on a copy of the table entry.
        std::string text = in;
        mdlref::details::OutportLabelCompareString::removeBracket(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST_F(InterfaceMismatch, OnlyTheFirstDifferenceIsReportedWithItsPortNumber)
{
    cacheModel();
    // Both the name and the signal name of the second inport change after the caching. The signal
    // name difference must not show in the result.
    model->inports[1].displayName = vnsvString(u"u1");
    model->inports[1].signalName = vnsvString(u"u1_sig");
    ModelBlockInterfaceMismatch c = check();
    // The caller owns the returned diagnostic and must discard it. The messages are copied out by
    // collect() first, so they stay usable after the release.
    vnsvDiagnosticImpl* found = c.checkForAnyInterfaceChanges();
    ASSERT_NE(found, nullptr);
    std::vector<Message> items;
    std::vector<Message> causes;
    collect(*found, items, causes);
    vnsvDiscardDiagnostic(found);
    // The port number counts from 1 while the default names count from 0, so in1 is the name of
    // port 2.
    EXPECT_EQ(items, (std::vector<Message>{
                         {"Vantric:modelReference:IOMismatchInputNames", {"2", path, "in1", "R", "2", "u1"}}}));
    EXPECT_TRUE(c.interfaceChanged);
}

TEST_F(InterfaceMismatch, UnitExpressionsAreComparedWhereUnitsApplyAndAnEmptyModelEntryIsNotDefault)
{
    model = mgitest::recordWithPorts(1, 1);
    // An empty unit text differs from the default entry. The block's missing entry is therefore a
    // difference wherever units are compared.
    model->inports[0].unitExpr = vnsvString();
    struct Case {
        bool diagramAllowsUnits;
        int unitSwitch;
        bool compared;
    };
    // Either the diagram or the switch is enough to have units compared. The rows cover each alone
    // and neither.
    const std::vector<Case> cases = {{true, 0, true}, {false, 0, false}, {false, 1, true}};
    for (const Case& c : cases) {
        b.diagram().setUnitsAllowed(c.diagramAllowsUnits);
        const vnfeature::ScopedValue units(*VNFEAT_VNUnit, c.unitSwitch);
        cacheModel();
        // Replaces the list cached just above, leaving 0 entries on the block against 1 in the
        // model.
        const auto none = list({});
        info.setInputUnitExprs(none.get());
        const Message expected =
            c.compared ? Message{"Vantric:modelReference:IOMismatchNumProps", {path, "Inport unit expressions", "R"}}
                       : Message{};
        EXPECT_EQ(firstDifference(), expected) << c.diagramAllowsUnits << " " << c.unitSwitch;
    }
    // "inherit" is the default entry.
    b.diagram().setUnitsAllowed(true);
    // The block still has the empty list from the loop, so the lengths remain 0 against 1 and only
    // the model's text has changed.
    model->inports[0].unitExpr = vnsvString(u"inherit");
    EXPECT_EQ(firstDifference(), Message{});
}

TEST_F(InterfaceMismatch, ConnectionPortNamesAreComparedOnlyWithTheirSwitch)
{
    cacheModel();
    // Added after the caching, so the model has one left connection port that the block does not
    // know.
    model->connports.emplace_back(vnsvString(u"L"), vnsvString(u"LEFT_SIDE"), vnsvString(u"electrical"));
    {
        // The inner scope ends this value before the switch is set to 1 below.
        const vnfeature::ScopedValue off(*VNFEAT_ModelReferenceConnectionPortSupport, 0);
        EXPECT_EQ(firstDifference(), Message{});
    }
    const vnfeature::ScopedValue on(*VNFEAT_ModelReferenceConnectionPortSupport, 1);
    EXPECT_EQ(firstDifference(),
              (Message{"Vantric:modelReference:IOMismatchNumProps", {path, "Left connport names", "R"}}));
    // One entry on each side moves the result from the length to the names, K against L at port 1.
    const auto left = list({"K"});
    info.setLeftConnportNames(left.get());
    EXPECT_EQ(firstDifference(),
              (Message{"Vantric:modelReference:IOMismatchLeftConnportNames", {"1", path, "K", "R", "1", "L"}}));
}

TEST_F(InterfaceMismatch, ControlPortsAreComparedLast)
{
    GraphicalInterface::Trigport trigger;
    trigger.name = u"t";
    trigger.triggerType = "rising";
    model->trigports.push_back(trigger);
    model->enableports.emplace_back(u"e", "held");
    // The trigger and enable ports are added before this, so the block's values start out equal to
    // the model's, as the empty result below confirms.
    cacheModel();
    struct Case {
        std::function<void(mdlref::BlockPortValues&)> change;
        Message expected;
    };
    const std::vector<Case> cases = {
        {[](mdlref::BlockPortValues& v) { v.triggerPortTriggerType = vnsvString(u"falling"); },
         {"Vantric:modelReference:IOMismatchTrigType", {path, "falling", "R", "rising"}}},
        {[](mdlref::BlockPortValues& v) { v.triggerPortName = vnsvString(u"s"); },
         {"Vantric:modelReference:IOMismatchTrigName", {path, "s", "R", "t"}}},
        {[](mdlref::BlockPortValues& v) { v.enablePortName = vnsvString(); },
         {"Vantric:modelReference:IOMismatchEnableName", {path, "", "R", "e"}}},
    };
    // The values are restored from this copy before each row. Without that, the falling type of
    // the first row would still differ when the trigger name is tested.
    const mdlref::BlockPortValues same = values;
    EXPECT_EQ(firstDifference(), Message{});
    for (const Case& c : cases) {
        values = same;
        c.change(values);
        EXPECT_EQ(firstDifference(), c.expected);
    }
}

// ---- argument lists

TEST(ParamArgsMatch, OrderDoesNotMatterButTheNumberOfNamesDoes)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool match;
    };
    // Names are counted after splitting: an empty piece between commas does not count, so "a,,b"
    // has two names, and a blank after a comma is ignored. "a,a" and "a,b" both have two names and
    // match, while "a" and "a,b" fail on the number. Upper and lower case differ.
    const std::vector<Case> cases = {
        {u"a,b", u"b,a", true}, {u"a,a", u"a,b", true}, {u"a", u"a,b", false}, {u"", u"", true},
        {u"a, b", u"b,a", true}, {u"a,b", u"a,c", false}, {u"a,b", u"a,,b", true}, {u"A", u"a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mdlref::ParamArgsMatch(vnsvString(c.a), vnsvString(c.b)), c.match)
            << fl::i18n::to_string(c.a) << " / " << fl::i18n::to_string(c.b);
    }
}

TEST_F(InterfaceMismatch, DifferingArgumentListsJoinThePortDifference)
{
    cacheModel();
    // Changed after the caching, while the ports stay equal, so the argument difference is the one
    // item expected.
    model->paramArgNames = vnsvString(u"a,b");
    blockArgs = vnsvString(u"a");
    ModelBlockInterfaceMismatch c = check();
    vnsvDiagnosticImpl* found = c.checkForAnyInterfaceChanges();
    ASSERT_NE(found, nullptr);
    std::vector<Message> items;
    std::vector<Message> causes;
    collect(*found, items, causes);
    vnsvDiscardDiagnostic(found);
    EXPECT_EQ(items, (std::vector<Message>{{"Vantric:modelReference:IOMismatchParamArgs", {path, "a", "R", "a,b"}}}));
    EXPECT_TRUE(c.interfaceChanged);

    // Adds an outport difference of 3 against 1. Both kinds now end up in one diagnostic, the port
    // item before the argument item.
    values.numOutports = 3;
    ModelBlockInterfaceMismatch both = check();
    found = both.checkForAnyInterfaceChanges();
    ASSERT_NE(found, nullptr);
    // collect() appends, so the item of the first check has to go before the size is tested.
    items.clear();
    collect(*found, items, causes);
    vnsvDiscardDiagnostic(found);
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].id, "Vantric:modelReference:IOMismatchNumOutports");
    EXPECT_EQ(items[1].id, "Vantric:modelReference:IOMismatchParamArgs");
}

// ---- settings

class InterfaceMismatchSettings : public InterfaceMismatch {
protected:
    // A block whose outport count and version differ from the model's.
    void SetUp() override
    {
        InterfaceMismatch::SetUp();
        // The version must be in the model before the caching, and the two differences must be set
        // after it, because cacheModel() writes both values. The block ends up with 2 outports and
        // version 1.0 against 1 and 1.1.
        model->modelVersion = vnsvString(u"1.1");
        cacheModel();
        values.numOutports = 2;
        blockVersion = vnsvString(u"1.0");
    }
    Message portSummary(const char* key) const { return {key, {path, "R", "Refresh it."}}; }
    // The inserts run block path, model, block version, model, model version and then the caller's
    // closing text.
    Message versionSummary(const char* key) const { return {key, {path, "R", "1.0", "R", "1.1", "Refresh it."}}; }
    // The base class is complete before this member is initialised, so path is already filled in.
    const Message portCause{"Vantric:modelReference:IOMismatchNumOutports", {path, "2", "R", "1"}};
};

TEST_F(InterfaceMismatchSettings, AWarningSaysWhetherTheBlockCanBeSynchronised)
{
    struct Case {
        bool interfaceSyncBlocked, versionSyncBlocked;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {true, false, "Vantric:modelReference:WarnNoSyncDiagIOMismatchMsg"},
        {false, false, "Vantric:modelReference:WarnDiagIOMismatchMsg"},
        // The one sync flag serves both reports: a blocked version sync makes the port warning no-sync.
        {false, true, "Vantric:modelReference:WarnNoSyncDiagIOMismatchMsg"},
    };
    for (const Case& k : cases) {
        // Without this the second row would also see the warning of the first.
        vnsv::clearRecordedWarnings();
        ModelBlockInterfaceMismatch c = check();
        c.ioMismatchSetting = 1;
        // The versions differ as well, but setting 0 keeps that difference out of the warnings, so
        // the single warning expected is the one about ports.
        c.versionMismatchSetting = 0;
        c.interfaceSyncBlocked = k.interfaceSyncBlocked;
        c.versionSyncBlocked = k.versionSyncBlocked;
        const Outcome o = run(c);
        EXPECT_TRUE(o.thrown.empty());
        EXPECT_EQ(o.warnings, std::vector<Message>{portSummary(k.warning)});
        EXPECT_EQ(o.warningCauses, std::vector<Message>{portCause});
        EXPECT_TRUE(o.interfaceReported);
        EXPECT_FALSE(o.versionReported);
    }
}

TEST_F(InterfaceMismatchSettings, AVersionErrorIsThrownAfterThePortWarningIsReported)
{
    ModelBlockInterfaceMismatch c = check();
    c.ioMismatchSetting = 1;
    c.versionMismatchSetting = 2;
    const Outcome o = run(c);
    // The warning is there although the call ended in an exception, so it must have been recorded
    // before the version error was thrown.
    EXPECT_EQ(o.warnings, std::vector<Message>{portSummary("Vantric:modelReference:WarnDiagIOMismatchMsg")});
    EXPECT_EQ(o.thrown, std::vector<Message>{versionSummary("Vantric:modelReference:ErrorDiagVersionMismatchMsg")});
    EXPECT_TRUE(o.interfaceReported);
    EXPECT_TRUE(o.versionReported);
}

TEST_F(InterfaceMismatchSettings, ErrorsAreThrownTogetherWithThePortDifferenceAsCause)
{
    ModelBlockInterfaceMismatch c = check();
    c.ioMismatchSetting = 2;
    c.versionMismatchSetting = 2;
    const Outcome o = run(c);
    // A single exception carries both errors, the one about ports first.
    EXPECT_EQ(o.thrown, (std::vector<Message>{portSummary("Vantric:modelReference:ErrDiagIOMismatchMsg"),
                                              versionSummary("Vantric:modelReference:ErrorDiagVersionMismatchMsg")}));
    // One cause in the flattened list means that the version error brings none of its own.
    EXPECT_EQ(o.thrownCauses, std::vector<Message>{portCause});
    EXPECT_TRUE(o.warnings.empty());
}

TEST_F(InterfaceMismatchSettings, VersionWarningsFollowTheSyncFlag)
{
    for (const bool blocked : {false, true}) {
        vnsv::clearRecordedWarnings();
        values.numOutports = 1; // the ports match: only the version differs
        ModelBlockInterfaceMismatch c = check();
        // A port difference would be thrown at this setting, so the empty thrown list also shows
        // that the ports are equal.
        c.ioMismatchSetting = 2;
        c.versionMismatchSetting = 1;
        c.versionSyncBlocked = blocked;
        const Outcome o = run(c);
        EXPECT_TRUE(o.thrown.empty());
        EXPECT_EQ(o.warnings, std::vector<Message>{versionSummary(
                                  blocked ? "Vantric:modelReference:WarningNoSyncDiagVersionMismatchMsg"
                                          : "Vantric:modelReference:WarningDiagVersionMismatchMsg")});
        EXPECT_TRUE(o.versionReported);
        EXPECT_FALSE(o.interfaceReported);
        EXPECT_FALSE(c.interfaceChanged);
    }
}

// Settings 0 and any value outside 0 to 2 report nothing; the port difference is released either way
// (the leak checker of the sanitizer build sees one that is not).
TEST_F(InterfaceMismatchSettings, SettingsThatReportNothingLeaveTheFlagsFalse)
{
    // Covers the setting for no report and a value on each side of the valid range.
    for (const int setting : {0, 3, -1}) {
        vnsv::clearRecordedWarnings();
        ModelBlockInterfaceMismatch c = check();
        c.ioMismatchSetting = setting;
        c.versionMismatchSetting = setting;
        const Outcome o = run(c);
        EXPECT_TRUE(o.thrown.empty()) << setting;
        EXPECT_TRUE(o.warnings.empty()) << setting;
        EXPECT_FALSE(o.interfaceReported) << setting;
        EXPECT_FALSE(o.versionReported) << setting;
        // The differences are still recorded on the check, so a caller can tell a silent result
        // from an equal one.
        EXPECT_TRUE(c.interfaceChanged) << setting;
        EXPECT_TRUE(c.versionChanged) << setting;
    }
}

TEST_F(InterfaceMismatchSettings, PortDiagnosticOfAnUnknownSettingIsTakenAndReleased)
{
    ModelBlockInterfaceMismatch c = check();
    c.ioMismatchSetting = 7;
    vnsvDiagnosticImpl* port = c.checkForAnyInterfaceChanges();
    ASSERT_NE(port, nullptr);
    bool reported = false;
    // The diagnostic is passed by reference and comes back null, so the caller must not discard it
    // again. A null result means there is no error to throw.
    EXPECT_EQ(c.reportPortParameterMismatch(port, vnsvString(u"x"), true, reported), nullptr);
    EXPECT_EQ(port, nullptr) << "the caller keeps no diagnostic to release";
    EXPECT_FALSE(reported);
}

TEST_F(InterfaceMismatchSettings, AVersionDifferenceOnceSeenIsReportedAgain)
{
    // Makes the ports equal again, leaving the version as the sole difference in both runs.
    values.numOutports = 1;
    ModelBlockInterfaceMismatch c = check();
    c.versionMismatchSetting = 2;
    EXPECT_EQ(run(c).thrown.size(), 1U);
    // The versions are equal from here on, but the same check object runs again and carries over
    // what the first run found. The error is thrown once more, now naming 1.1 on both sides, so a
    // new check is needed for a new answer.
    c.blockModelVersion = vnsvString(u"1.1");
    const std::vector<Message> again = {
        {"Vantric:modelReference:ErrorDiagVersionMismatchMsg", {path, "R", "1.1", "R", "1.1", "Refresh it."}}};
    EXPECT_EQ(run(c).thrown, again);
}

} // namespace
