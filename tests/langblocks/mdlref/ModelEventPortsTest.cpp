// Model event ports of a model block: the port objects and their list, the numbering among the
// input ports, the text form of the hidden parameter, the ports the referenced model calls for,
// the mismatch test, the notification and the pre-compile attributes.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Takes over the diagnostic and releases it on return. Null and an empty diagnostic both give the
// empty string, so text that was wrongly accepted shows up as a failed comparison; of several
// items only the first is looked at.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? std::string() : owned->items.front().identifier();
}

// The tests reach a block's event ports in two ways: writeText() stores a list in the hidden
// parameter, and computeModelEventPortInfo() derives one from the show parameters, the interface
// or target and the referenced model's release. The mismatch test compares the two. Of the feature
// switches only the first is on by default, and a test turns on the others for its own scope.
class ModelEventPortsTest : public lbtest::LangBlocksTest {
protected:
    // Several tests check that no file was looked at, so runs recorded by earlier tests have to
    // go.
    void SetUp() override { vnsMDLInfo::clearRecordedRuns(); }

    // A model block with `dataInputs` ordinary inputs and `events` event inputs after them.
    ModelRefBlock& model(int dataInputs, int events, const std::u16string& name = u"M")
    {
        ModelRefBlock& m =
            b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(
                        &b.blockContext()))),
                    name);
        // This sets only the number of ports. The block learns which of them are event ports from
        // the list, so a test writes a list with `events` entries afterwards.
        m.setGrNumInputPorts(dataInputs + events);
        m.setGrNumOutputPorts(1);
        return m;
    }
    // The parameter written and read through its descriptor, as the dialog and the model file do.
    static vnsvDiagnosticImpl* writeText(ModelRefBlock& m, const char* text)
    {
        // The result is null when the text was accepted; otherwise the caller owns the diagnostic.
        VNPrmDesc* desc = m.getDialogInfo()->prmDescs.at(prm::ModelEventPortInfo);
        Owned value(dxCreateString(text));
        return desc->setInDx_Impl(&m, prm::ModelEventPortInfo, value.get());
    }
    static std::u16string readText(ModelRefBlock& m)
    {
        return m.getDialogInfo()->prmDescs.at(prm::ModelEventPortInfo)->getValueAsString(&m, 0);
    }
    // The block references `name`; the show parameters as given.
    static void references(ModelRefBlock& m, const char16_t* name)
    {
        // The stored name and the name typed in the dialog are separate parameters, so both are
        // set to keep them alike.
        m.setGrParamValue(prm::ModelName, name);
        m.setGrParamValue(prm::ModelNameDialog, name);
    }
    static void show(ModelRefBlock& m, bool init, bool reset, bool term, bool periodic)
    {
        m.setGrBooleanParamValue(prm::ShowModelInitializePort, init);
        m.setGrBooleanParamValue(prm::ShowModelResetPorts, reset);
        m.setGrBooleanParamValue(prm::ShowModelTerminatePort, term);
        m.setGrBooleanParamValue(prm::ShowModelPeriodicEventPorts, periodic);
    }
    // The cached interface, with the reset and periodic events given.
    static mdlref::ModelBlockGraphicalIntrfInfo& cachedInterface(ModelRefBlock& m)
    {
        m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
        return *m.getGraphicalIntrfInfo();
    }
    // Pairs in list order, so one comparison covers the number, the order, the kinds and the
    // labels.
    static std::vector<std::pair<ModelEventPortKind, std::u16string>> kindsAndLabels(const ModelEventPortInfo& info)
    {
        std::vector<std::pair<ModelEventPortKind, std::u16string>> out;
        for (const auto& port : info.mEventPorts) {
            out.emplace_back(port->getKind(), port->getPortLabel());
        }
        return out;
    }

    vntest::ScopedEngineContexts ctx;
    // On for every test; the two switches below start off, so that a test can show what each of
    // them adds.
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    vnfeature::ScopedValue adaptation{*VNFEAT_FcnCallAdaptationForRateBasedModel, 0};
    vnfeature::ScopedValue rateBased{*VNFEAT_RateBasedModelWithIRT, 0};
};

TEST_F(ModelEventPortsTest, PortObjectsCarryTheirKindAndLabel)
{
    // Initialize and terminate ports take no name, since their labels are fixed.
    EXPECT_EQ(ModelInitializePortInterface().getPortLabel(), u"initialize");
    EXPECT_EQ(ModelTerminatePortInterface().getKind(), ModelEventPortKind::Terminate);
    const ModelResetPortInterface reset(u"r1", true);
    EXPECT_EQ(reset.getKind(), ModelEventPortKind::Reset);
    EXPECT_EQ(reset.getPortLabel(), u"r1");
    EXPECT_TRUE(reset.getIsResetWithInit());
    // The label is built from the index, the period and the offset: index 1, period 0.1 and offset
    // 0.05 give "D1[0.1 0.05]". An empty offset is dropped together with the blank before it.
    EXPECT_EQ(ModelPeriodicEventPortInterface(u"0.1", u"0.05", u"1").getPortLabel(), u"D1[0.1 0.05]");
    EXPECT_EQ(ModelPeriodicEventPortInterface(u"0.1", u"", u"1").getPortLabel(), u"D1[0.1]");
}

TEST_F(ModelEventPortsTest, PositionsFollowTheListAndTheTextFormIsCanonical)
{
    // The list is filled directly here, which does not update the recorded positions; that takes
    // the call to recordEventPortLocations().
    ModelEventPortInfo info;
    info.mEventPorts = {std::make_shared<ModelInitializePortInterface>(),
                        std::make_shared<ModelResetPortInterface>(u"a", false),
                        std::make_shared<ModelResetPortInterface>(u"b", true),
                        std::make_shared<ModelPeriodicEventPortInterface>(u"0.1", u"0", u"1")};
    info.mTerminateIdx = 7; // stale: recomputed
    info.recordEventPortLocations();
    // Positions count from 0 in the list: the resets are entries 1 and 2, and the periodic event
    // is both first and last at 3.
    EXPECT_EQ(info.mFirstResetIdx, 1);
    EXPECT_EQ(info.mLastResetIdx, 2);
    // The list has no terminate port, so the old 7 has to become -1 and not simply stay.
    EXPECT_EQ(info.mTerminateIdx, -1);
    EXPECT_EQ(info.mFirstPeriodicIdx, 3);
    EXPECT_EQ(info.mLastPeriodicIdx, 3);
    // An offset written as "0" is kept, unlike an empty one. The flag that marks "b" as a reset
    // with initialize has no place in the text and is lost in it.
    EXPECT_EQ(info.toParamText(), u"I:initialize,R:a,R:b,P:D1[0.1 0]");
}

TEST_F(ModelEventPortsTest, WritingTheTextGivesTheFivePortsAndReadingGivesTheCanonicalText)
{
    ModelRefBlock& m = model(2, 5);
    ASSERT_EQ(writeText(m, "I:x,R:r1,R:r2,T:y,P:D7[1 0.5]"), nullptr);

    const ModelEventPortInfo& info = m.getMdlEventPortInfo();
    EXPECT_EQ(kindsAndLabels(info), (std::vector<std::pair<ModelEventPortKind, std::u16string>>{
                                        {ModelEventPortKind::Initialize, u"initialize"},
                                        {ModelEventPortKind::Reset, u"r1"},
                                        {ModelEventPortKind::Reset, u"r2"},
                                        {ModelEventPortKind::Terminate, u"terminate"},
                                        {ModelEventPortKind::PeriodicEvent, u"D1[1 0.5]"}}));
    // These are positions in the list; the block's input index is the position plus the two data
    // inputs.
    EXPECT_EQ(info.mFirstResetIdx, 1);
    EXPECT_EQ(info.mLastResetIdx, 2);
    EXPECT_EQ(info.mTerminateIdx, 3);
    EXPECT_EQ(info.mFirstPeriodicIdx, 4);
    EXPECT_EQ(info.mLastPeriodicIdx, 4);

    // Inputs 0 and 1 are data ports; the event ports are inputs 2 to 6.
    EXPECT_EQ(m.getGrNumMdlEventInputPorts(), 5);
    // The event ports are the last inputs, so the first one is the number of inputs less the
    // number of list entries: 7 - 5 = 2.
    EXPECT_EQ(m.getFirstMdlEventInputPortIndex(), 2);
    EXPECT_EQ(m.getGrNumNonMdlEventInputPorts(), 2);
    EXPECT_FALSE(m.getGrInputPortIsMdlEventInputPort(1));
    EXPECT_TRUE(m.getGrInputPortIsMdlEventInputPort(2));
    EXPECT_TRUE(m.hasMdlInitializePort());
    EXPECT_EQ(m.getMdlInitializePortIndex(), 2);
    // List position 1 plus 2 data inputs gives input 3, and the second reset follows at 4.
    EXPECT_EQ(m.getFirstMdlResetPortIndex(), 3);
    EXPECT_EQ(m.getGrNumMdlResetPorts(), 2);
    EXPECT_TRUE(m.getGrInputPortIsMdlResetPort(3));
    EXPECT_TRUE(m.getGrInputPortIsMdlResetPort(4));
    // Input 5 is the terminate port, right after the last reset, and checks the upper end of the
    // reset range.
    EXPECT_FALSE(m.getGrInputPortIsMdlResetPort(5));
    // The text has no mark for a reset with initialize, so a port read from it does not have that
    // property.
    EXPECT_FALSE(m.getGrInputPortIsMdlResetWithInitPort(4));
    EXPECT_EQ(m.getGrInputPortMdlResetIdentifier(4), u"r2");
    EXPECT_TRUE(m.hasMdlTerminatePort());
    EXPECT_EQ(m.getMdlTerminatePortIndex(), 5);
    // List position 4 plus 2 gives 6, the last of the 7 inputs.
    EXPECT_EQ(m.getFirstMdlPeriodicEventPortIndex(), 6);
    EXPECT_EQ(m.getGrNumMdlPeriodicEventPorts(), 1);
    EXPECT_TRUE(m.getGrInputPortIsMdlPeriodicEventPort(6));
    EXPECT_FALSE(m.getGrInputPortIsMdlPeriodicEventPort(5));
    EXPECT_EQ(m.getGrInputPortMdlPeriodicEventPortLabel(6), u"D1[1 0.5]");
    // Period, offset and index are kept as text; the two number getters below convert it, so "0.5"
    // is read as 0.5.
    EXPECT_EQ(m.getGrInputPortMdlPeriodicEventPeriodStr(6), u"1");
    EXPECT_EQ(m.getGrInputPortMdlPeriodicEventOffsetStr(6), u"0.5");
    EXPECT_EQ(m.getGrInputPortMdlPeriodicEventTsIdx(6), u"1");
    EXPECT_DOUBLE_EQ(m.getGrInputPortMdlPeriodicEventPeriod(6), 1.0);
    EXPECT_DOUBLE_EQ(m.getGrInputPortMdlPeriodicEventOffset(6), 0.5);

    EXPECT_EQ(readText(m), u"I:initialize,R:r1,R:r2,T:terminate,P:D1[1 0.5]");
    // A second write replaces the whole list and does not add to it.
    ASSERT_EQ(writeText(m, "P:D4[2],P:D9[3 1]"), nullptr);
    EXPECT_EQ(readText(m), u"P:D1[2],P:D2[3 1]") << "indices count the periodic entries";
    // The block still has 7 inputs but only 2 entries, so the event inputs are now 5 and 6, and
    // input 5 is the entry "D1[2]" without an offset.
    EXPECT_DOUBLE_EQ(m.getGrInputPortMdlPeriodicEventOffset(5), 0.0) << "an empty offset is 0";
}

TEST_F(ModelEventPortsTest, NoEventPortsGiveNoIndicesAndTheEmptyText)
{
    ModelRefBlock& m = model(3, 0);
    // One port is stored first, so that the empty text has something to clear.
    ASSERT_EQ(writeText(m, "I:x"), nullptr);
    ASSERT_EQ(writeText(m, ""), nullptr);
    EXPECT_EQ(readText(m), u"");
    EXPECT_EQ(m.getGrNumMdlEventInputPorts(), 0);
    // With no event ports the index is -1, and not 3, the place just after the data inputs.
    EXPECT_EQ(m.getFirstMdlEventInputPortIndex(), -1);
    EXPECT_EQ(m.getMdlInitializePortIndex(), -1);
    EXPECT_EQ(m.getMdlTerminatePortIndex(), -1);
    EXPECT_EQ(m.getFirstMdlResetPortIndex(), -1);
    EXPECT_EQ(m.getFirstMdlPeriodicEventPortIndex(), -1);
    EXPECT_EQ(m.getGrNumMdlResetPorts(), 0);
    EXPECT_EQ(m.getGrNumMdlPeriodicEventPorts(), 0);
    EXPECT_FALSE(m.hasMdlInitializePort());
    EXPECT_FALSE(m.hasMdlTerminatePort());
    // None of the port tests may claim a plain data input when the list is empty.
    for (int port = 0; port < 3; ++port) {
        EXPECT_FALSE(m.getGrInputPortIsMdlEventInputPort(port));
        EXPECT_FALSE(m.getGrInputPortIsMdlResetPort(port));
        EXPECT_FALSE(m.getGrInputPortIsMdlResetWithInitPort(port));
        EXPECT_FALSE(m.getGrInputPortIsMdlPeriodicEventPort(port));
    }
}

// The parameter's value comes from model files: an entry that would not read back the same way is
// refused and the ports stay as they were.
TEST_F(ModelEventPortsTest, UnreadableEntriesAreRefusedAndTheListStays)
{
    ModelRefBlock& m = model(1, 2);
    // The list that has to survive every refused text below, in its canonical form
    // "I:initialize,R:keep".
    ASSERT_EQ(writeText(m, "I:x,R:keep"), nullptr);
    // Several of these texts begin with good entries, such as "I:x,T:t,R:a". The stored list may
    // therefore change only after the whole text has been accepted.
    for (const char* text : {"P:D1 1]",          // no "["
                             "P:D1]1[",          // reversed
                             "P:D1[1",           // no "]"
                             "P:D1[x 0]",        // period no number
                             "P:D1[]",           // empty period
                             "P:D1[1 0.5s]",     // offset no number
                             "Q:D1[1]",          // unknown kind letter
                             "I:x,R:a,b",        // a reset name with "," splits into an unreadable entry
                             "I:x,,R:r",         // an empty entry
                             // Out of the list's order, which the ports are numbered by:
                             "R:a,I:x",          // initialize after a reset
                             "I:x,I:y",          // a second initialize
                             "I:x,T:t,R:a",      // a reset after terminate
                             "T:t,T:u",          // a second terminate
                             "R:a,P:D1[1],R:b",  // a reset after a periodic event
                             "P:D1[1],T:t"}) {   // terminate after a periodic event
        // The helper also releases the diagnostic that the write returned.
        EXPECT_EQ(identifierOf(writeText(m, text)), "Vantric:modelReference:InvalidModelEventPortInfo") << text;
        EXPECT_EQ(readText(m), u"I:initialize,R:keep") << text;
        // The recorded positions have to stay with the old list as well: "keep" is still entry 1.
        EXPECT_EQ(m.getMdlEventPortInfo().mFirstResetIdx, 1) << text;
    }
    // The diagnostic names the block and the entry that breaks the order.
    const std::unique_ptr<vnsvDiagnosticImpl> outOfOrder(writeText(m, "R:a,I:x,R:b"));
    ASSERT_NE(outOfOrder, nullptr);
    EXPECT_EQ(*outOfOrder->items.at(0).message,
              Vantric::modelReference::InvalidModelEventPortInfo(m.getFullPath(), std::u16string(u"I:x")));
}

TEST_F(ModelEventPortsTest, APeriodThatIsNoNumberIsTheBlocksDiagnosticNotAParserException)
{
    ModelRefBlock& m = model(0, 1);
    // The ports are put in directly, because writing such a period as text would already be
    // refused.
    ModelEventPortInfo& info = m.getMdlEventPortInfo();
    info.mEventPorts = {std::make_shared<ModelPeriodicEventPortInterface>(u"fast", u"slow", u"1")};
    // Without the recorded positions the block would not know that input 0 is a periodic event
    // port.
    info.recordEventPortLocations();
    // The text is converted only when a number is asked for, so the bad value comes to light here
    // and has to be reported under the block's own identifier.
    EXPECT_EQ(lbtest::raised([&] { m.getGrInputPortMdlPeriodicEventPeriod(0); }).id,
              "Vantric:modelReference:InvalidModelEventPortInfo");
    EXPECT_EQ(lbtest::raised([&] { m.getGrInputPortMdlPeriodicEventOffset(0); }).id,
              "Vantric:modelReference:InvalidModelEventPortInfo");
}

TEST_F(ModelEventPortsTest, WithoutAnyOfTheThreeConditionsTheFileIsNotReadAndNothingIsShown)
{
    // This block has no cached interface and both later switches are off, so setting all the show
    // parameters is not enough.
    ModelRefBlock& m = model(1, 0);
    references(m, u"child88");
    show(m, true, true, true, true);
    const ModelEventPortInfo info = m.computeModelEventPortInfo();
    EXPECT_EQ(info.getNumEventPorts(), 0);
    EXPECT_FALSE(m.getRefMdlSupportsEventPorts());
    // The parameter was set to true above, so this answer depends on more than the parameter.
    EXPECT_FALSE(m.showMdlInitializePort());
    EXPECT_TRUE(vnsMDLInfo::recordedRuns().empty());
}

TEST_F(ModelEventPortsTest, AVariantBlockNeverComputesPortsAndAMissingFileGivesNoneSilently)
{
    // With this switch on an ordinary block does look at the file, which leaves the variant
    // parameter as the only reason for the empty record below.
    vnfeature::ScopedValue on(*VNFEAT_RateBasedModelWithIRT, 1);
    ModelRefBlock& m = model(1, 0);
    references(m, u"no_such_model_here");
    show(m, true, true, true, true);
    m.setGrBooleanParamValue(prm::Variant, true);
    EXPECT_EQ(m.computeModelEventPortInfo().getNumEventPorts(), 0);
    EXPECT_TRUE(vnsMDLInfo::recordedRuns().empty()) << "a variant block does not look at the file";

    // The same block without the variant parameter now tries the file; nothing else has changed.
    m.setGrBooleanParamValue(prm::Variant, false);
    EXPECT_EQ(m.computeModelEventPortInfo().getNumEventPorts(), 0);
    EXPECT_FALSE(m.getRefMdlSupportsEventPorts());
    // The attempt is recorded although no such file exists.
    EXPECT_EQ(vnsMDLInfo::recordedRuns().size(), 1U);
    // A missing file gives an empty list but must not disturb the user with a message.
    EXPECT_EQ(ctx.engine.rec.count("showEditorNotification"), 0U);
}

TEST_F(ModelEventPortsTest, ResetsFromTheTargetAreSortedThoseOfTheInterfaceKeepTheirOrder)
{
    ModelRefBlock& m = model(1, 0);
    // Periodic ports stay off, so the list consists of initialize, the resets and terminate.
    show(m, true, true, true, false);
    // An open referenced diagram answers with the release its file recorded (8.8 here): no file.
    mrtest::takeUnchecked(m, {true, {{u"b", false}, {u"a", true}}, {}});
    // The builder keeps the referenced diagram open until the end of the test; closing it earlier
    // would send the block to a file.
    vntest::DiagramBuilder child(u"childOpen");
    child.diagram().setFileVersion(8, 8);
    references(m, u"childOpen");

    // There is no compile target yet, so the resets come from the cached interface in its order, b
    // before a.
    EXPECT_EQ(kindsAndLabels(m.computeModelEventPortInfo()),
              (std::vector<std::pair<ModelEventPortKind, std::u16string>>{{ModelEventPortKind::Initialize, u"initialize"},
                                                                          {ModelEventPortKind::Reset, u"b"},
                                                                          {ModelEventPortKind::Reset, u"a"},
                                                                          {ModelEventPortKind::Terminate, u"terminate"}}));
    EXPECT_TRUE(m.getRefMdlSupportsEventPorts());

    // Has to come before the target is created, because the cast below expects the test target.
    mrtest::scriptCompTgts(ctx.engine);
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    // The same two resets in the same order as in the interface, so a changed order can come only
    // from the way the target's list is taken.
    static_cast<mrtest::TestCompTgt*>(m.getCompTgt())->resetEvents = {{u"b", false}, {u"a", true}};
    const ModelEventPortInfo fromTarget = m.computeModelEventPortInfo();
    ASSERT_EQ(fromTarget.getNumEventPorts(), 4);
    EXPECT_EQ(fromTarget.mEventPorts[1]->getPortLabel(), u"a");
    // Sorting moves the flag along with its name: "a" was given with true and is now the first
    // reset. The cast holds because the entry after initialize is a reset.
    EXPECT_TRUE(static_cast<const ModelResetPortInterface&>(*fromTarget.mEventPorts[1]).getIsResetWithInit());
    EXPECT_EQ(fromTarget.mEventPorts[2]->getPortLabel(), u"b");
    // Both computations were answered by the open diagram, so no file was looked at.
    EXPECT_TRUE(vnsMDLInfo::recordedRuns().empty());
    // The target is released while the diagram and its compile object still exist.
    m.destroyCompiledInformation();
}

TEST_F(ModelEventPortsTest, TerminateNeedsInitializeAndPeriodicPortsNeedTheAdaptationSwitch)
{
    // The interface exports functions and has one periodic event but no resets, so only
    // initialize, terminate and one periodic port could appear.
    ModelRefBlock& m = model(1, 0);
    mrtest::takeUnchecked(m, {true, {}, {{u"0.2", u"0.1", u"1"}}});
    vntest::DiagramBuilder child(u"childOpen");
    child.diagram().setFileVersion(9, 0);
    references(m, u"childOpen");

    // Terminate and periodic ports are asked for without initialize. The first fails for want of
    // an initialize port, the second because the adaptation switch is off.
    show(m, false, false, true, true);
    EXPECT_EQ(m.computeModelEventPortInfo().getNumEventPorts(), 0);
    EXPECT_FALSE(m.showMdlTerminatePort());
    EXPECT_FALSE(m.showMdlPeriodicEventPorts());

    // On until the end of the test; the show parameters stay as they are.
    vnfeature::ScopedValue adapt(*VNFEAT_FcnCallAdaptationForRateBasedModel, 1);
    // The periodic port appears, while terminate is still missing because initialize isn't shown.
    EXPECT_EQ(kindsAndLabels(m.computeModelEventPortInfo()),
              (std::vector<std::pair<ModelEventPortKind, std::u16string>>{
                  {ModelEventPortKind::PeriodicEvent, u"D1[0.2 0.1]"}}));
    EXPECT_TRUE(m.showMdlPeriodicEventPorts());
}

TEST_F(ModelEventPortsTest, ARenamedResetIsAMismatchAndTheSameListIsNone)
{
    ModelRefBlock& m = model(0, 2);
    // Together with the interface below this calls for two ports, initialize and the reset "r1".
    show(m, true, true, false, false);
    mrtest::takeUnchecked(m, {true, {{u"r1", false}}, {}});
    vntest::DiagramBuilder child(u"childOpen");
    child.diagram().setFileVersion(8, 8);
    references(m, u"childOpen");

    ASSERT_EQ(writeText(m, "I:initialize,R:r1"), nullptr);
    EXPECT_FALSE(m.hasMdlEventInputPortCountMismatch());
    // Both lists have two entries, so the test compares the labels and not just the number that
    // its name speaks of.
    ASSERT_EQ(writeText(m, "I:initialize,R:r2"), nullptr);
    EXPECT_TRUE(m.hasMdlEventInputPortCountMismatch());
    // One entry against the two that are called for: a plain difference in number.
    ASSERT_EQ(writeText(m, "I:initialize"), nullptr);
    EXPECT_TRUE(m.hasMdlEventInputPortCountMismatch());
}

TEST_F(ModelEventPortsTest, TheNotificationNamesTheBlockAndComesOnlyForAnEmptyInfo)
{
    ModelRefBlock& m = model(1, 0);
    ModelEventPortInfo some;
    // One port is enough to make the info non-empty, so nothing is shown even though the block
    // shows its initialize port.
    some.mEventPorts = {std::make_shared<ModelInitializePortInterface>()};
    show(m, true, false, false, false);
    m.notifyUserAboutEventPortsIfNeeded(some);
    EXPECT_EQ(ctx.engine.rec.count("showEditorNotification"), 0U);

    // The info is empty now, but the block asks only for resets and none are known, so there is
    // nothing to tell the user.
    show(m, false, true, false, false);
    m.notifyUserAboutEventPortsIfNeeded(ModelEventPortInfo());
    EXPECT_EQ(ctx.engine.rec.count("showEditorNotification"), 0U) << "no initialize and no reset range";

    // One row for each message: the two settings of the block and the key that they must lead to.
    struct Case {
        bool variant;
        bool exportFunctions;
        const char* key;
    };
    show(m, true, false, false, false);
    // The last row sets both flags, which shows that the variant message comes before the one for
    // exported functions.
    for (const Case& c : {Case{false, false, "Vantric:modelReference:IOEventPortMismatchNotificationBar_NonExpFcn"},
                          Case{false, true, "Vantric:modelReference:IOEventPortMismatchNotificationBar_PriorTo16_2"},
                          Case{true, true, "Vantric:modelReference:IOEventPortMismatchNotificationBar_ModelVariants"}}) {
        m.setGrBooleanParamValue(prm::Variant, c.variant);
        mrtest::takeUnchecked(m, {c.exportFunctions, {}, {}});
        // Forgets the calls of the previous round, so last() can't return an older notification.
        ctx.engine.rec.clearCalls();
        m.notifyUserAboutEventPortsIfNeeded(ModelEventPortInfo());
        const vntest::RecordedCall* call = ctx.engine.rec.last("showEditorNotification");
        ASSERT_NE(call, nullptr) << c.key;
        // Argument 1 of the recorded call is the message key and argument 2 its text, which has to
        // contain the block's full path.
        EXPECT_EQ(call->arg<std::string>(1), c.key);
        EXPECT_NE(call->arg<std::u16string>(2).find(m.getFullPath()), std::u16string::npos) << c.key;
    }
}

TEST_F(ModelEventPortsTest, EventInputsGetScalarFunctionCallAttributesAndTheTargetAnswersOnlyForShownKinds)
{
    // Input 0 is a data port, and inputs 1 and 2 are the initialize and terminate ports of the
    // text below.
    ModelRefBlock& m = model(1, 2);
    ASSERT_EQ(writeText(m, "I:x,T:y"), nullptr);
    // Relies on the list written above to know which inputs to set.
    m.setPreCompInfoForMdlEventInputPorts();
    for (int port = 1; port <= 2; ++port) {
        const VNPreCompPortRecord& attributes = m.getGrInputPort(port)->preComp();
        EXPECT_EQ(attributes.dataType, 9) << port;
        EXPECT_EQ(attributes.dims, VnDims(1)) << port;
        EXPECT_EQ(attributes.dimensionsMode, 0) << port;
        EXPECT_EQ(attributes.complexity, 0) << port;
        EXPECT_EQ(m.getGrInputPort(port)->getIndexType(), 2) << port;
    }
    // The call must not touch data inputs, so this type is still at its unset value of -1.
    EXPECT_EQ(m.getGrInputPort(0)->preComp().dataType, -1) << "the data input is left alone";

    mrtest::scriptCompTgts(ctx.engine);
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    auto& target = *static_cast<mrtest::TestCompTgt*>(m.getCompTgt());
    // The target itself would say yes, so a false below can only come from the check made before
    // it is asked.
    target.rec.answer("getPortIsInInitFcnCallPortGroupFromTgt", true);
    // The stored list does contain an initialize port, but the show parameter was never set, and
    // that is what counts here.
    EXPECT_FALSE(target.getPortIsInInitFcnCallPortGroup(0, 0)) << "the block does not show its initialize port";
    // Confirms that the question never reached the target.
    EXPECT_EQ(target.rec.count("getPortIsInInitFcnCallPortGroupFromTgt"), 0U);
    m.destroyCompiledInformation();
}

TEST_F(ModelEventPortsTest, TheShowPromptsComeFromTheParameterList)
{
    ModelRefBlock& m = model(0, 0);
    // Only one prompt is compared word for word. The others have to be present, or to differ from
    // each other, which would catch two getters that read the same parameter entry.
    EXPECT_FALSE(m.getShowMdlInitializePortPrompt().empty());
    EXPECT_EQ(m.getShowMdlPeriodicEventPortPrompt(), "Show model periodic event ports");
    EXPECT_NE(m.getShowMdlResetPortsPrompt(), m.getShowMdlTerminatePortPrompt());
}

TEST_F(ModelEventPortsTest, AtTheRootNoEnclosingSubsystemResets)
{
    // The block lies directly in the diagram's root graph, so a search upwards meets no subsystem
    // and has to end with null.
    ModelRefBlock& m = model(0, 0);
    EXPECT_EQ(m.getParentSubsystemWhichResets(), nullptr);
}

} // namespace
