// The Outport: its parameter list and defaults, the initial-output handling state, the parameter
// check's initial-output steps, the empty-bracket rule, the region copy, the icon label and
// virtuality; end to end in an enabled subsystem of the test host.

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportRegRunTimeParamForVarDimsEmptyIC.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using P = OutportBlockPrmDescs;

// Exercises the Outport at two levels: as a bare block from CreateDefaultBlock, and as the output
// of a subsystem in the test host, where adding an enable port makes it conditionally executed.
// The bare tests read defaults, call the static helpers and watch what the destructor does with
// companion blocks. The host tests store parameters and an evaluated InitialOutput, run the dialog
// callback or the parameter check, then read the cached members, flags and visibility. The
// parameter descriptors are shared by the whole process, so a test that binds a bridge to one has
// to give the old one back.
std::unique_ptr<OutportBlock> newOutport(VnBlockContext* context = nullptr)
{
    return std::unique_ptr<OutportBlock>(static_cast<OutportBlock*>(OutportBlock::CreateDefaultBlock(context)));
}

// A null text becomes "<null>", since building a std::string from a null pointer is undefined; a
// missing value then shows up in the failure message instead of ending the run.
std::string textOf(const VNBlock& block, int position)
{
    const char* text = block.getGrParamValue(position, false);
    return text == nullptr ? std::string("<null>") : std::string(text);
}

TEST(OutportBlockPrmDescs, ANewOutportHasTheDefaultsOfTheTable)
{
    // Declared before the block so that the engine recorder already listens when the block is
    // created, and is still there when the block is destroyed, locals going in reverse order.
    vntest::ScopedEngineContexts contexts;
    auto out = newOutport();
    // Pins the length of the whole list, while the rows below look at chosen positions only.
    // Adding or removing a descriptor has to change this number.
    ASSERT_EQ(P::getInstance()->getNumPrmDescs(), 45);
    const struct {
        int position;
        const char* name;
        const char* text;
    } rows[] = {
        {P::SIGNAL_NAME, "SignalName", ""},
        {P::OUT_MIN, "OutMin", "[]"},
        {P::OUT_MAX, "OutMax", "[]"},
        {P::OUT_DATA_TYPE_STR, "OutDataTypeStr", "Inherit: auto"},
        {P::UNIT, "Unit", "inherit"},
        {P::PORT_DIMENSIONS, "PortDimensions", "-1"},
        {P::SAMPLE_TIME, "SampleTime", "-1"},
        {P::INITIAL_OUTPUT, "InitialOutput", "[]"},
        {P::COMPUTATIONAL_DELAY, "ComputationalDelay", "0.0"},
        {P::CONCATENATION_DIMENSION, "ConcatenationDimension", "1"},
        {P::XCG_STORAGE_CLASS, "XCGStorageClass", "Auto"},
        {P::PUBLIC, "Public", "No"},
        {P::ENSURE_OUTPORT_IS_VIRTUAL, "EnsureOutportIsVirtual", "off"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Ties the position constant to the descriptor's name: if the list shifted by one, the
        // text alone might still match, as several defaults are the same "[]" or "-1".
        EXPECT_EQ(P::getInstance()->getPrmDesc(row.position)->getName(), row.name);
        EXPECT_EQ(textOf(*out, row.position), row.text);
    }
    // Enumerated parameters are compared by index, not by text. Concatenation is the one of these
    // four that does not start at index 0.
    EXPECT_EQ(out->getGrEnumPrmValue(P::ICON_DISPLAY), 0);
    EXPECT_EQ(out->getGrEnumPrmValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE), 0);
    EXPECT_EQ(out->getGrEnumPrmValue(P::OUTPUT_WHEN_DISABLED), 0);
    EXPECT_EQ(out->getGrEnumPrmValue(P::CONCATENATION), 1);
    EXPECT_EQ(out->getName(), u"Outport");
    EXPECT_EQ(out->getGrNumInputPorts(), 1);
    EXPECT_EQ(out->getGrNumOutputPorts(), 0);
    // No parameter check has run on this block, so the cached dialog values and the root output
    // indices still read -1.
    EXPECT_EQ(out->mDlgDataTypeId, -1);
    EXPECT_EQ(out->mDlgComplexity, -1);
    EXPECT_EQ(out->mDlgUnitId, -1);
    EXPECT_EQ(out->mRootYVectIndex, -1);
    EXPECT_EQ(out->mRootYVectOffset, -1);
    EXPECT_EQ(out->mRootYVectPadding, -1);
    EXPECT_EQ(std::string(P::getInstance()->getHelpKey()), "OUTPORT");
    EXPECT_EQ(out->GetBaseName(), u"Out");
    // The engine hears of the new block, and the member only the Outport resets is 0 (-1 on a
    // block of any other kind).
    ASSERT_EQ(contexts.engine.rec.count("newBlockHook"), 1U);
    EXPECT_EQ(contexts.engine.rec.last("newBlockHook")->arg<VNBlock*>(0), out.get());
    EXPECT_EQ(out->getEngineMember32(), 0);
    EXPECT_EQ(vntest::TestBlock(GROUND_BLOCK).getEngineMember32(), -1);
}

// A companion block that counts its destruction.
class Companion final : public vntest::TestBlock {
public:
    explicit Companion(int& destroyed) : TestBlock(GROUND_BLOCK), mDestroyed(destroyed) {}
    ~Companion() override { ++mDestroyed; }

private:
    // Refers to a counter in the test body, which must outlive the block that holds the companion,
    // because the destructor writes to it.
    int& mDestroyed;
};

TEST(OutportBlock, TheOutportReleasesItsCompanionsWithOrWithoutAnEngine)
{
    // No engine to hand them to: the Outport deletes them itself.
    int destroyed = 0;
    {
        // The end of this inner scope destroys the Outport, so the count can be read right after
        // it.
        auto out = newOutport();
        out->mIterAssignmentBlocks[0] = new Companion(destroyed);
        out->mIterAssignmentBlocks[1] = new Companion(destroyed);
    }
    EXPECT_EQ(destroyed, 2);

    // With an engine each is detached from its graph, then destroyed by the engine.
    destroyed = 0;
    vntest::ScopedEngineContexts contexts;
    // With an engine present the Outport only asks for the destruction, so the scripted answer has
    // to do the delete; without it the counter would stay 0.
    contexts.engine.rec.answerWith("destroyBlock", [](const vntest::RecordedCall& call) { delete call.arg<VNBlock*>(0); });
    auto out = newOutport();
    VNBlock* slice = new Companion(destroyed);
    out->mIterAssignmentBlocks[0] = slice;
    // Drops the calls made while the Outport was created, so that the counts and the order below
    // belong to its destruction alone. The scripted delete stays in force.
    contexts.engine.rec.clearCalls();
    // An explicit reset instead of the end of the scope, because the recorder must still be
    // readable afterwards.
    out.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(contexts.engine.rec.count("detachAndDestroySelectorBlock"), 0U);
    const std::vector<vntest::RecordedCall>& calls = contexts.engine.rec.calls();
    // Gives the first recorded call of that name as an iterator, so that two calls can be compared
    // by position. The result may be end(), which is why both are asserted before one is
    // dereferenced.
    const auto at = [&calls](const char* op) {
        return std::find_if(calls.begin(), calls.end(), [op](const vntest::RecordedCall& c) { return c.op == op; });
    };
    ASSERT_NE(at("addAssignmentBlockToGraph"), calls.end());
    ASSERT_NE(at("destroyBlock"), calls.end());
    EXPECT_LT(at("addAssignmentBlockToGraph"), at("destroyBlock"));
    EXPECT_EQ(at("addAssignmentBlockToGraph")->arg<VNBlock*>(0), slice);
    // The null graph is what makes this call the detaching step: the companion is assigned to no
    // graph.
    EXPECT_EQ(at("addAssignmentBlockToGraph")->arg<vnGraph*>(1), nullptr);
    EXPECT_EQ(contexts.engine.rec.count("destroyBlock"), 1U);
}

TEST(OutportBlock, HandlingStateFollowsTheConditionalExecutionKind)
{
    // Each row gives kind, source and forced, then the three expected answers. Forced or kind -1
    // clears all three. Source 1 leaves only icSourceInUse. With source 0 the dialog value is used
    // for kinds 4 to 9, but kinds 5 and 9 do not apply it when disabled: {5, 0, false} gives
    // false, true, true.
    const struct {
        int kind;
        int source;
        bool forced;
        bool applies, dialog, inUse;
    } rows[] = {
        {4, 0, false, true, true, true},   {5, 0, false, false, true, true}, {6, 0, false, true, true, true},
        {7, 0, false, true, true, true},   {8, 0, false, true, true, true},  {9, 0, false, false, true, true},
        {-1, 0, false, false, false, false}, {4, 1, false, false, false, true}, {5, 1, false, false, false, true},
        {4, 0, true, false, false, false}, {9, 1, true, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << row.kind << " source " << row.source << " forced "
                                          << row.forced);
        const ICParamHandlingState state = computeICParamHandlingState(row.kind, row.source, row.forced);
        EXPECT_EQ(state.appliesWhenDisabled, row.applies);
        EXPECT_EQ(state.dialogICUsed, row.dialog);
        EXPECT_EQ(state.icSourceInUse, row.inUse);
    }
}

TEST(OutportBlock, EmptyBracketPairIsMatchedAsAWhole)
{
    // Blanks, tabs and line breaks may stand around and between the brackets. Any other character,
    // even after a complete pair as in "[]x", makes the match fail, and so does an empty text.
    EXPECT_TRUE(OutportTextIsEmptyBracketPair(u"[]"));
    EXPECT_TRUE(OutportTextIsEmptyBracketPair(u" [ ] "));
    EXPECT_TRUE(OutportTextIsEmptyBracketPair(u"\t[\n]"));
    EXPECT_FALSE(OutportTextIsEmptyBracketPair(u"[ 0 ]"));
    EXPECT_FALSE(OutportTextIsEmptyBracketPair(u"[]x"));
    EXPECT_FALSE(OutportTextIsEmptyBracketPair(u""));
    vntest::ScopedEngineContexts contexts;
    auto out = newOutport();
    // True without setting anything, because "[]" is the default text of InitialOutput.
    EXPECT_TRUE(OutportBlockHasEmptyBracketDialogIC(out.get()));
    out->setGrParamValue(P::INITIAL_OUTPUT, u"[ 0 ]");
    EXPECT_FALSE(OutportBlockHasEmptyBracketDialogIC(out.get()));
    EXPECT_FALSE(OutportBlockHasEmptyBracketDialogIC(nullptr));
}

TEST(OutportBlock, RealScalarIntoComplexDestinationWritesValueAndFillPairs)
{
    const double value = 2.5;
    const double fill = -1.0;
    // Width 3 counts complex elements, so the buffer needs six doubles. The single source value is
    // repeated and the fill goes into each imaginary part: 2.5, -1, 2.5, -1, 2.5, -1.
    double dst[6] = {};
    OutportBlock::CopyRegionForOutportWithSameDataType(reinterpret_cast<char*>(dst), true, 3, sizeof(double), &fill,
                                                       reinterpret_cast<const char*>(&value), false, 1, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dst[2 * i], 2.5);
        EXPECT_EQ(dst[2 * i + 1], -1.0);
    }
}

TEST(OutportBlock, RegionCopyTakesRealPartsAndStaysWithinBothWidths)
{
    // A complex source of two elements into a real destination of three: the real parts only, and
    // the third destination element untouched.
    const double src[4] = {1.0, 10.0, 2.0, 20.0};
    // 7.0 does not occur in src, so finding it in dst[2] shows that the copy ended after two
    // elements. A copy that took the doubles one after another would leave 10 in dst[1] instead of
    // 2.
    double dst[3] = {7.0, 7.0, 7.0};
    OutportBlock::CopyRegionForOutportWithSameDataType(reinterpret_cast<char*>(dst), false, 3, sizeof(double), nullptr,
                                                       reinterpret_cast<const char*>(src), true, 2, true);
    EXPECT_EQ(dst[0], 1.0);
    EXPECT_EQ(dst[1], 2.0);
    EXPECT_EQ(dst[2], 7.0);
    // A wider source than the destination: no more than the destination's width is written.
    const double wide[4] = {1.0, 2.0, 3.0, 4.0};
    // The last element lies outside the destination width of 2 and acts as a guard: a copy led by
    // the source width of 4 would put 3.0 there and run past the array.
    double narrow[3] = {0.0, 0.0, 9.0};
    OutportBlock::CopyRegionForOutportWithSameDataType(reinterpret_cast<char*>(narrow), false, 2, sizeof(double),
                                                       nullptr, reinterpret_cast<const char*>(wide), false, 4, true);
    EXPECT_EQ(narrow[0], 1.0);
    EXPECT_EQ(narrow[1], 2.0);
    EXPECT_EQ(narrow[2], 9.0);
}

TEST(OutportBlock, IconLabels)
{
    // Mode 2 joins port number and name with a dot, mode 1 shows the name and mode 0 the number.
    // The flag decides on angle brackets: true adds them unless they are there already, false
    // strips them. A blank or empty name falls back to the number, so "3" and two blanks give "3"
    // without a trailing dot.
    EXPECT_EQ(OutportIconLabel(2, u"3", u"x", true), u"3.<x>");
    EXPECT_EQ(OutportIconLabel(2, u"3", u"x", false), u"3.x");
    EXPECT_EQ(OutportIconLabel(2, u"3", u"  ", false), u"3");
    EXPECT_EQ(OutportIconLabel(1, u"3", u"<y>", false), u"y");
    EXPECT_EQ(OutportIconLabel(1, u"3", u"<y>", true), u"<y>");
    EXPECT_EQ(OutportIconLabel(1, u"3", u"", true), u"3");
    EXPECT_EQ(OutportIconLabel(0, u"3", u"x", true), u"3");
}

class OutportHostTest : public lbtest::LangBlocksTest {
protected:
    // Registers the enable-port factory up front, because tests add the control port to S later. S
    // itself starts without one, so its Outport is at first not conditionally executed.
    OutportHostTest()
    {
        b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        ss = b.subsystem(u"S", 1, 1);
        out = dynamic_cast<OutportBlock*>(ss.outport(0));
    }
    vntest::ScopedEngineContexts contexts;
    lbtest::HookLog log;
    vntest::DiagramBuilder::Subsystem ss;
    // Belongs to the diagram, not to the fixture. It is null if the host built some other block
    // type, hence the assertion at the start of each test.
    OutportBlock* out = nullptr;
};

TEST_F(OutportHostTest, IsVirtualForQueryZeroAlwaysAndOtherwiseOnlyBelowTheRoot)
{
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->isVirtual(static_cast<VNBlkVirtualQueryType>(0)));
    EXPECT_TRUE(out->isVirtual(static_cast<VNBlkVirtualQueryType>(1)));
    // An Outport of the factory in the root graph.
    VNBlock& rootOut = b.add(OUTPORT_BLOCK, u"RootOut", 1, 0);
    ASSERT_NE(dynamic_cast<OutportBlock*>(&rootOut), nullptr);
    EXPECT_TRUE(rootOut.isVirtual(static_cast<VNBlkVirtualQueryType>(0)));
    // The same query 1 was answered with true inside S, so here it is the root graph that makes
    // the difference.
    EXPECT_FALSE(rootOut.isVirtual(static_cast<VNBlkVirtualQueryType>(1)));
}

TEST_F(OutportHostTest, DialogAndCheckFollowTheEnabledSubsystem)
{
    ASSERT_NE(out, nullptr);
    // The evaluated settings are kept (simulation-status setting 1).
    b.blockContext().rec.answerWith("querySimStatusSetting",
                                    [](const vntest::RecordedCall& call) { return call.arg<int>(1) == 1; });
    // Outside conditional execution the three initial-output parameters are hidden.
    out->DialogCallback(P::SOURCE_OF_INITIAL_OUTPUT_VALUE);
    EXPECT_FALSE(out->getGrParamVisible(P::OUTPUT_WHEN_DISABLED));
    EXPECT_FALSE(out->getGrParamVisible(P::INITIAL_OUTPUT));
    EXPECT_FALSE(out->getGrParamVisible(P::SOURCE_OF_INITIAL_OUTPUT_VALUE));

    b.addControlPort(ss, CONTROLPORT_ENABLE);
    // The callback is run again because it is the step that works out visibility, and the owner
    // has become conditional only now.
    out->DialogCallback(P::SOURCE_OF_INITIAL_OUTPUT_VALUE);
    EXPECT_TRUE(out->getGrParamVisible(P::OUTPUT_WHEN_DISABLED));
    EXPECT_TRUE(out->getGrParamEnabled(P::INITIAL_OUTPUT));
    EXPECT_TRUE(out->getGrParamVisible(P::SOURCE_OF_INITIAL_OUTPUT_VALUE));

    // Reset when disabled with an evaluated complex initial output.
    out->setGrEnumParamValue(P::OUTPUT_WHEN_DISABLED, 1);
    // Nothing is written into the array, so the complexity of 1 expected below comes from the
    // array being created complex, not from its values.
    dxArray* ic = dxCreateDoubleMatrix(1, 1, dxCOMPLEX);
    out->setEvaledDlgPrmValue("InitialOutput", ic);
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(out->mDlgComplexity, 1);
    EXPECT_TRUE(out->mDlgSettingsValid);
    EXPECT_TRUE(IsOutportBlockResetWhenDisabled(out));

    // The initial output applicable but not evaluated: the settings are not valid and the reset
    // bit stays as it was.
    out->setEvaledDlgPrmValue("InitialOutput", nullptr);
    // Set to 0 so that a wrong update would be noticed: if the check copied the parameter into the
    // flag in spite of the missing value, the query below would turn false.
    out->setGrEnumParamValue(P::OUTPUT_WHEN_DISABLED, 0);
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_FALSE(out->mDlgSettingsValid);
    EXPECT_TRUE(IsOutportBlockResetWhenDisabled(out));

    // A real initial output gives complexity -1.
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleScalar(1.0));
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(out->mDlgComplexity, -1);
    // The 0 stored before the failed check takes effect only now, since this check has an initial
    // output to work with.
    EXPECT_FALSE(IsOutportBlockResetWhenDisabled(out));
}

// What a bridge holds for the dialog before it is stored on the block.
class HeldDialogValue final : public PrmDescBridge {
public:
    explicit HeldDialogValue(int value) : mValue(value) {}
    // One held integer serves both kinds of descriptor: 1 is read as enumeration index 1 here and
    // as true by the bool variant.
    int intGetValue(const VNPrmDesc*, VNSVKRObjectBase*, int) const override { return mValue; }
    bool boolGetValue(const VNPrmDesc*, VNSVKRObjectBase*, int) const override { return mValue != 0; }

private:
    int mValue;
};

// Binds a bridge to one of the Outport's process-wide descriptors for the scope, then gives it back
// the one it had.
class ScopedBridge {
public:
    // Keeps only a pointer to the bridge, so the bridge has to outlive this object; the tests
    // declare the held value first.
    ScopedBridge(int position, PrmDescBridge& bridge)
        : mDesc(P::getInstance()->getPrmDescAt(position)), mPrevious(mDesc->getPrmDescBridge())
    {
        mDesc->setPrmDescBridge(&bridge, false);
    }
    ~ScopedBridge() { mDesc->setPrmDescBridge(mPrevious, false); }
    // A copy would restore the earlier bridge twice, the first time while the other object still
    // counts on its own being bound.
    ScopedBridge(const ScopedBridge&) = delete;
    ScopedBridge& operator=(const ScopedBridge&) = delete;

private:
    // Has to stay ahead of mPrevious: members are initialised in declaration order, and the old
    // bridge is read through this pointer.
    VNPrmDesc* mDesc;
    PrmDescBridge* mPrevious;
};

// The dialog's rules ask for the handling state from what the two descriptors hold, the
// parameter check from the stored values: with "Input signal" held by the source descriptor and
// "Dialog" stored, the dialog hides the initial output that the check still uses.
TEST_F(OutportHostTest, TheHandlingStateFromTheDescriptorsReadsWhatTheyHold)
{
    ASSERT_NE(out, nullptr);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    out->setGrEnumParamValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE, 0);
    HeldDialogValue inputSignal(1);
    {
        ScopedBridge held(P::SOURCE_OF_INITIAL_OUTPUT_VALUE, inputSignal);
        // The second argument picks where the parameters are read: false takes the stored values,
        // true what the descriptors' bridges hold. Stored source 0 gives three times true.
        const ICParamHandlingState stored = computeICParamHandlingState(out, false);
        EXPECT_TRUE(stored.appliesWhenDisabled);
        EXPECT_TRUE(stored.dialogICUsed);
        EXPECT_TRUE(stored.icSourceInUse);
        // The held source 1 leads to the same result as the rows with source 1 in the table test:
        // only icSourceInUse remains true. The visibility after the callback below matches these
        // three answers.
        const ICParamHandlingState dialog = computeICParamHandlingState(out, true);
        EXPECT_FALSE(dialog.appliesWhenDisabled);
        EXPECT_FALSE(dialog.dialogICUsed);
        EXPECT_TRUE(dialog.icSourceInUse);
        out->DialogCallback(P::SOURCE_OF_INITIAL_OUTPUT_VALUE);
        EXPECT_FALSE(out->getGrParamVisible(P::INITIAL_OUTPUT));
        EXPECT_FALSE(out->getGrParamVisible(P::OUTPUT_WHEN_DISABLED));
        EXPECT_TRUE(out->getGrParamVisible(P::SOURCE_OF_INITIAL_OUTPUT_VALUE));
    }
    // EnsureOutportIsVirtual held on (stored off) forces the Outport virtual for the dialog only,
    // where the block's own rule lets the parameter count (simplified initialization here).
    const VNRootBD* diagram = out->getGraph()->getBlockDiagram();
    ASSERT_NE(diagram, nullptr);
    BDConfigSetInfo::getDebugComponent(*diagram).simplifiedInitMode = true;
    HeldDialogValue on(1);
    // The bridge on the source descriptor was given back at the end of the inner block, so
    // EnsureOutportIsVirtual is the only parameter overridden from here on.
    ScopedBridge held(P::ENSURE_OUTPORT_IS_VIRTUAL, on);
    EXPECT_TRUE(computeICParamHandlingState(out, false).icSourceInUse);
    EXPECT_FALSE(computeICParamHandlingState(out, true).icSourceInUse);
    // The bridge still holds "on"; only the mode changes, which shows that the mode decides
    // whether the parameter counts.
    BDConfigSetInfo::getDebugComponent(*diagram).simplifiedInitMode = false;
    EXPECT_TRUE(computeICParamHandlingState(out, true).icSourceInUse) << "the parameter does not count";
}

TEST_F(OutportHostTest, InheritedInitialOutputOutsideSimplifiedModeThrows)
{
    ASSERT_NE(out, nullptr);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    const VNRootBD* diagram = out->getGraph()->getBlockDiagram();
    ASSERT_NE(diagram, nullptr);
    BDConfigSetInfo::getDebugComponent(*diagram).simplifiedInitMode = false;
    // Source 1 takes the initial output from the input signal, which the check accepts only in
    // simplified initialization mode. The block stays the same between the two checks.
    out->setGrEnumParamValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE, 1);
    EXPECT_THROW(out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}), vnsv::except::DiagnosticException);
    BDConfigSetInfo::getDebugComponent(*diagram).simplifiedInitMode = true;
    EXPECT_NO_THROW(out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}));
}

TEST_F(OutportHostTest, UnparsablePortTextChangesNothing)
{
    ASSERT_NE(out, nullptr);
    const int before = out->getPortNumber();
    // The text is stored as it is. The later check finds no number in it, raises nothing and
    // leaves the earlier port number in place.
    out->setGrParamValue(P::PORT, u"abc");
    EXPECT_NO_THROW(out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}));
    EXPECT_EQ(out->getPortNumber(), before);
}

TEST_F(OutportHostTest, InitialConditionQueriesReadTheEvaluatedInitialOutput)
{
    ASSERT_NE(out, nullptr);
    // No value has been evaluated at this point: the query answers false, while the guard function
    // reports the same state by throwing.
    EXPECT_FALSE(OutportBlockHasInitialCondition(out));
    EXPECT_THROW(OutportThrowErrorOnEmptyDialogIC(out), vnsv::except::DiagnosticException);
    // A 0 by 0 array is the evaluated form of "[]". A value is present now, yet the queries below
    // still answer as if there were no initial output.
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(0, 0));
    EXPECT_FALSE(OutportBlockHasNonEmptyDialogIC(out));
    EXPECT_FALSE(OutportBlockHasInitialCondition(out)); // empty, fixed-size input
    EXPECT_FALSE(OutportBlock::IsNonVirtualSubsysOutputWithIC(out));
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleScalar(3.0));
    EXPECT_TRUE(OutportBlock::IsNonVirtualSubsysOutputWithIC(out)) << "below the root, a non-virtual owner";
    // The value 3.0 stays in place while the owner's flag is switched, so the changed answer can
    // only come from the owner.
    ss.block->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    EXPECT_FALSE(OutportBlock::IsNonVirtualSubsysOutputWithIC(out)) << "a virtual owner";
    ss.block->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, false);
    EXPECT_TRUE(OutportBlockHasNonEmptyDialogIC(out));
    EXPECT_TRUE(OutportBlockHasScalarInitialCondition(out));
    EXPECT_TRUE(OutportBlockUtil::HasScalarInitialCondition(out));
    EXPECT_TRUE(OutportBlockHasInitialCondition(out));
    EXPECT_NO_THROW(OutportThrowErrorOnEmptyDialogIC(out));
    EXPECT_NO_THROW(OutportBlockUtil::ThrowErrorOnEmptyDialogIC(out));
    // Two elements: not empty, but not scalar either, which tells the scalar query apart from the
    // non-empty one.
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(1, 2));
    EXPECT_FALSE(OutportBlockUtil::HasScalarInitialCondition(out));
}

TEST_F(OutportHostTest, ResetWhenDisabledWithAnOwnerOfInitialOutputKindOneHasNoInitialOutput)
{
    ASSERT_NE(out, nullptr);
    SubsystemInfoRecord* record = ss.block->getSubsystemInfoRecord();
    ASSERT_NE(record, nullptr);
    record->compInitialOutputKind = 1;
    // Set directly on the member, so the test needs neither an enable port nor a parameter check
    // to reach this state.
    out->mFlags |= OutportBlock::FLAG_RESET_WHEN_DISABLED;
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(0, 0)); // "[]"
    vnsvDiagnosticImpl* diagnostic = OutportRegRunTimeParamForVarDimsEmptyIC(out);
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(diagnostic->items.at(0).identifier(), "Vantric:blocks:NoInitOutForOutportReset");
    // The caller owns the returned diagnostic. It is discarded last because the identifier above
    // is read out of it.
    vnsvDiscardDiagnostic(diagnostic);
}

} // namespace
