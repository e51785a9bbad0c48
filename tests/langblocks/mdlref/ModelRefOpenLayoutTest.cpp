// Opening a model block (the referenced model in an editor, else a refresh and the block's dialog),
// the warning about a normal-mode instance the editor does not show, and the layout and drawing of
// model event ports.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnOpenRecords.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;

// CreateDefaultBlock hands back a pointer of a more general type, so the cast is unchecked and
// holds because this factory makes model blocks. The result goes straight into a unique_ptr, which
// owns it until the caller passes it on.
std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// Null and an empty diagnostic both give an empty string, so a test can compare identifiers
// without a check of its own, and an unexpected success shows up as an ordinary text mismatch. The
// pointer is borrowed; the caller still owns the diagnostic.
std::string identifierOf(const vnsvDiagnosticImpl* diagnostic)
{
    return diagnostic == nullptr || diagnostic->empty() ? std::string() : diagnostic->items.front().identifier();
}

// Each test runs with a search path that holds nothing but its own temporary folder. A name such
// as "child" or "missing" therefore has no file behind it unless the test writes one, which
// decides whether a load can succeed.
class ModelRefOpenTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The old path has to be read before the next statement replaces it. The search path is
        // reached through static functions, so it outlives the fixture and TearDown must put it
        // back for the tests that follow.
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({folder.path()});
    }
    void TearDown() override { vnsFileNameUtils::setSearchPath(mPreviousPath); }

    // Adds a model block under the given name and lets the diagram builder own it; the reference
    // returned stays usable because of that. An empty second argument skips the naming, which
    // leaves the block in its default state without a referenced model.
    ModelRefBlock& model(const std::u16string& name, const std::u16string& references)
    {
        ModelRefBlock& m = b.adopt(newBlock(&b.blockContext()), name);
        if (!references.empty()) {
            SetModelRefNameDialog(&m, references);
        }
        return m;
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the next line of a test runs. The content is a mere placeholder: it is neither a
    // model nor a package.
    void touch(const char* file) { std::ofstream(folder / file) << "x"; }
    std::size_t count(const char* op) const { return ctx.engine.rec.count(op); }
    // Looks at the latest diagnostic given to the engine and yields an empty string when there is
    // none, so one comparison covers both "nothing shown" and "something else shown".
    std::string reported() const
    {
        return ctx.engine.reported.empty() ? std::string() : identifierOf(ctx.engine.reported.back().get());
    }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder folder;

private:
    // Filled in SetUp and written back in TearDown; nothing else touches it.
    std::vector<std::filesystem::path> mPreviousPath;
};

// The default name is checked on two roads. Open goes directly to the dialog without a refresh or
// a load, while the direct call to open the referenced model answers with a diagnostic instead of
// a dialog.
TEST_F(ModelRefOpenTest, ABlockWithoutModelShowsItsDialog)
{
    ModelRefBlock& m = model(u"M", u"");
    EXPECT_EQ(m.Open(nullptr), nullptr);
    EXPECT_EQ(count("openBlockDialog"), 1U);
    EXPECT_EQ(count("loadAndOpenModelByName"), 0U);
    EXPECT_EQ(count("notifyModelBlockRefreshed"), 0U); // no refresh

    // Starts as true so that the later check for false proves that the call wrote to it. A refused
    // name is reported through the returned diagnostic and does not count as a failed load.
    bool loadFailed = true;
    // The diagnostic comes back as a raw pointer that the caller must release, hence the
    // unique_ptr around the call.
    std::unique_ptr<vnsvDiagnosticImpl> refused(m.OpenReferencedModelFromBlock(GetModelRefNameDialog(&m), loadFailed));
    EXPECT_EQ(identifierOf(refused.get()), "Vantric:modelReference:ModelNameIsDefaultName");
    EXPECT_FALSE(loadFailed);
}

TEST_F(ModelRefOpenTest, AskingForTheParametersRefreshesAndShowsTheDialogWithoutLoading)
{
    ModelRefBlock& m = model(u"M", u"child");
    BlockOpenRec_tag request;
    // Kind 2 is the request for the parameters. With it the block refreshes once and shows its
    // dialog, although it names a model; with a null request the same block would go on to the
    // loader.
    request.openKind = 2;
    EXPECT_EQ(m.Open(&request), nullptr);
    EXPECT_EQ(count("notifyModelBlockRefreshed"), 1U);
    EXPECT_EQ(count("openBlockDialog"), 1U);
    EXPECT_EQ(count("loadAndOpenModelByName"), 0U);
}

// The typed text reaches the dispatcher and the loader only when it is a model name the block would
// accept, so it never names a file of its own choosing.
struct RefusedName {
    // Used as the printed name of the case, through PrintTo below.
    const char* what;
    // The text handed to the open call. It is separate from the block's own stored name, which
    // stays a valid one in this test.
    std::u16string typed;
    // Identifier of the expected diagnostic. Two are in play: a text with path characters is
    // invalid as a name, whereas sixty plain letters are refused under another identifier.
    const char* refusal;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RefusedName& c, std::ostream* os)
{
    *os << c.what;
}

// Combines the search-path fixture with the parameter interface, so TEST_P can use the helpers of
// the first and GetParam of the second.
class ModelRefOpenRefusedNameTest : public ModelRefOpenTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(ModelRefOpenRefusedNameTest, ANameTheBlockWouldRefuseIsNeitherResolvedNorLoaded)
{
    const RefusedName& c = GetParam();
    // Puts a file with the stem "evil" on the search path, so a lookup that cut the typed text
    // down to its last part would have something to find. The zero counts below are then not owed
    // to an empty folder.
    std::ofstream(folder / "evil.mdl") << "x";
    ModelRefBlock& m = model(u"M", u"child");
    bool loadFailed = true;
    std::unique_ptr<vnsvDiagnosticImpl> refused(m.OpenReferencedModelFromBlock(vnsvString(c.typed), loadFailed));
    EXPECT_EQ(identifierOf(refused.get()), c.refusal);
    EXPECT_FALSE(loadFailed);
    // The three counts cover the whole road: no load, no editor, and no refresh of the block. The
    // refusal has to come before the first of these steps.
    EXPECT_EQ(count("loadAndOpenModelByName"), 0U);
    EXPECT_EQ(count("openDiagramInEditor"), 0U);
    EXPECT_EQ(count("notifyModelBlockRefreshed"), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ModelRefOpenRefusedNameTest,
    ::testing::Values(RefusedName{"a path", u"../evil", "Vantric:modelReference:InvalidModelrefName"},
                      RefusedName{"an absolute path", u"/tmp/evil.mdl", "Vantric:modelReference:InvalidModelrefName"},
                      RefusedName{"sixty characters", std::u16string(60, u'a'),
                                  "Vantric:modelReference:IllegalModelRefName"}));

// A diagram whose name matches except for case is reported as a conflict. Open still returns null,
// but the usual fallback to the block's dialog is left out because the message has already been
// shown.
TEST_F(ModelRefOpenTest, ANameThatDiffersOnlyInCaseIsShownAndOpensNoDialog)
{
    // The builder keeps a diagram called "Other" in existence for the whole test; it must be there
    // before Open looks for "OTHER".
    vntest::DiagramBuilder other(u"Other");
    ModelRefBlock& m = model(u"M", u"OTHER");
    EXPECT_EQ(m.Open(nullptr), nullptr);
    EXPECT_EQ(reported(), "Vantric:modelReference:unableToLoadBdBecauseOfCase");
    const lbtest::Message shown =
        lbtest::messageOf(*ctx.engine.reported.back()->items.front().message);
    // The wanted name comes first and the name of the existing diagram second, so the message
    // tells the user which spelling to change.
    EXPECT_EQ(shown.args, (std::vector<std::string>{"OTHER", "Other"}));
    EXPECT_EQ(count("openBlockDialog"), 0U);
    EXPECT_EQ(count("openDiagramInEditor"), 0U);
}

// The order is refresh, one attempt to load, then the dialog as the fallback. No window command
// may follow, since there is no diagram whose window could be brought forward.
TEST_F(ModelRefOpenTest, AModelThatCannotBeLoadedEndsWithTheDialogAfterARefresh)
{
    ModelRefBlock& m = model(u"M", u"missing");
    EXPECT_EQ(m.Open(nullptr), nullptr);
    EXPECT_EQ(count("loadAndOpenModelByName"), 1U);
    EXPECT_TRUE(ctx.engine.loadedDiagrams().empty());
    EXPECT_TRUE(ctx.engine.reported.empty()); // the loader's diagnostic is dropped
    EXPECT_EQ(count("openBlockDialog"), 1U);
    EXPECT_EQ(count("windowCommand"), 0U);
}

TEST_F(ModelRefOpenTest, AMalformedModelFileLoadsNothingAndEndsWithTheDialog)
{
    // The text breaks off inside a tag, so the file is found on the search path but cannot be
    // parsed. That separates this case from the one above, where there is no file at all.
    std::ofstream(folder / "bad.mdl") << "<ModelFile format=\"1\"><BlockDiagram"; // cut short
    ModelRefBlock& m = model(u"M", u"bad");
    EXPECT_EQ(m.Open(nullptr), nullptr);
    EXPECT_EQ(count("loadAndOpenModelByName"), 1U);
    EXPECT_TRUE(ctx.engine.loadedDiagrams().empty());
    // Checks the lookup by name as well as the engine's list: a diagram left half built under
    // "bad" would be found by a later open and taken for the loaded model.
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"bad"), nullptr);
    EXPECT_TRUE(ctx.engine.reported.empty());
    EXPECT_EQ(count("openBlockDialog"), 1U);
}

// Two kinds of failure in the refresh after the load part ways here. An ordinary error waits until
// the dialog has been shown and is then thrown, while an out-of-memory error is thrown at once.
TEST_F(ModelRefOpenTest, ARefreshFailureIsThrownAfterTheDialogAndOutOfMemoryWithoutIt)
{
    ModelRefBlock& m = model(u"M", u"missing");
    // The refresh inside the open of the model itself runs first; the one after the load fails.
    int refreshes = 0;
    // Captured by reference, so the second half of the test can switch the kind of failure without
    // installing a new answer.
    bool outOfMemory = false;
    ctx.engine.rec.answerWith("notifyModelBlockRefreshed", [&](const vntest::RecordedCall&) {
        // Counts over both opens, as clearing the recorded calls does not reset the variable. The
        // first open makes refreshes 1 and 2, of which 2 fails; the second makes 3 and 4, of which
        // 4 fails.
        if (++refreshes % 2 == 0) {
            vnsvThrowIExceptionFromDiagnostic(outOfMemory ? vnsvCreateOutOfMemoryDiagnostic()
                                                          : vnsvCreateDiagnosticFromMessageID(
                                                                Vantric::General::InternalError("refresh")));
        }
    });
    EXPECT_EQ(lbtest::raised([&] { m.Open(nullptr); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(count("openBlockDialog"), 1U);

    // Drops the recorded calls, so that the dialog count below belongs to the second open alone.
    ctx.engine.rec.clearCalls();
    outOfMemory = true;
    EXPECT_THROW(m.Open(nullptr), fl::except::IException);
    EXPECT_EQ(count("openBlockDialog"), 0U);
}

TEST_F(ModelRefOpenTest, WhileTheDiagramSimulatesAFailedLoadIsThrownWithoutDialog)
{
    ModelRefBlock& m = model(u"M", u"missing");
    // With status 3 on the diagram the loader's diagnostic is thrown to the caller. On an idle
    // diagram the same missing model is dropped silently and the dialog opens instead.
    b.diagram().setSimulationStatus(3);
    EXPECT_EQ(lbtest::raised([&] { m.Open(nullptr); }).id, "Vantric:ModelFile:CannotLoad");
    EXPECT_EQ(count("openBlockDialog"), 0U);
}

// Covers both ways in which a package is handled: a block that has not seen it in a refresh calls
// the Dravex function, and a block that has runs the checks in place.
TEST_F(ModelRefOpenTest, AProtectedModelGoesToItsDravexFunctionAndLoadsNothing)
{
    touch("prot.vnxp");
    ModelRefBlock& m = model(u"P", u"prot");
    EXPECT_EQ(m.Open(nullptr), nullptr);
    const vntest::RecordedCall* call = ctx.engine.rec.last("callDravexFunction");
    // Stops the test when no call was recorded, since the lines below read the arguments through
    // this pointer.
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0], "Vantric.ModelReference.ProtectedModel.open");
    const auto arguments = call->arg<std::vector<const dxArray_tag*>>(1);
    ASSERT_EQ(arguments.size(), 2U);
    EXPECT_EQ(count("loadAndOpenModelByName"), 0U);
    EXPECT_EQ(count("openBlockDialog"), 0U);

    // After a refresh that saw the package, with the interface read from it, only the consistency
    // checks run: an empty file is a damaged package, shown as the package's own diagnostic.
    ctx.engine.rec.clearCalls();
    // This parameter and the interface state set below together stand in for a refresh that found
    // the package; the test sets them by hand and runs no refresh itself.
    m.setGrParamValue(prm::ProtectedModelFromRefresh, "on");
    // The state can be set only on an existing interface info, so one is made when the block has
    // none. The block takes ownership of it.
    if (m.getGraphicalIntrfInfo() == nullptr) {
        m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
    }
    m.getGraphicalIntrfInfo()->setState(2);
    EXPECT_EQ(m.Open(nullptr), nullptr);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. It leaves open which of the package's diagnostics an empty file leads to.
    EXPECT_EQ(reported().rfind("Vantric:protectedModel:", 0), 0U) << reported();
    EXPECT_EQ(count("callDravexFunction"), 0U);
}

// ---- the warning about a normal-mode instance the editor does not show ----------------------------

struct WarningCase {
    // Printed as the name of the case, in the same way as for the refused names.
    const char* what;
    // Value for the SimulationMode parameter: 0 is normal mode, 1 is accelerator.
    int simulationMode;
    bool preference;
    // Name of the model shown as the normal-mode instance. Empty means that there is none, and the
    // block's own "child" means that the instance is the one being opened.
    std::u16string normalModeModel;
    bool shown;
};

void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.what;
}

class ModelRefNonVisibleInstanceTest : public ModelRefOpenTest, public ::testing::WithParamInterface<WarningCase> {};

// The first case meets every condition and shows the warning. Each of the others changes exactly
// one value of it, so a case that fails points at the condition that is no longer honoured.
TEST_P(ModelRefNonVisibleInstanceTest, TheWarningAppearsOnlyForAnotherNormalModeInstance)
{
    const WarningCase& c = GetParam();
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrEnumParamValue(prm::SimulationMode, c.simulationMode);
    m.setGrParamValue(prm::NormalModeModelName, c.normalModeModel);
    // The flag sits on the diagram that holds the block, not on the referenced model. Without it
    // no warning appears, as the test after the cases relies on.
    vnBlockDiagramModelRef::get(&b.diagram()).setNormalModeInstances(true);
    ctx.engine.rec.answer<bool>("isFullDesktopInterfaceInUse", true);
    ctx.engine.rec.answer<bool>("getBooleanPreference", c.preference);
    std::vector<std::string> action; // what the dialog's button runs, read while it is shown
    ctx.engine.rec.answerWith("showWarningDialogWithPreference", [&](const vntest::RecordedCall& call) {
        // The button's action is passed as argument 5, a cell array. Its texts are copied out
        // during the call, so the checks below do not depend on how long the array lives.
        const auto* cell = call.arg<const dxArray_tag*>(5);
        for (std::size_t i = 0; cell != nullptr && i < dxGetNumberOfElements(cell); ++i) {
            action.push_back(dxArrayToStdString(dxGetCell(cell, i)));
        }
    });

    m.CheckForNonVisibleInstanceOpenAndDisplayWarning();
    const vntest::RecordedCall* shown = ctx.engine.rec.last("showWarningDialogWithPreference");
    // A null pointer means that no dialog was recorded, so this one comparison catches a missing
    // warning as well as an unwanted one.
    ASSERT_EQ(shown != nullptr, c.shown);
    if (shown != nullptr) {
        EXPECT_EQ(shown->args[2], "NormalModeVisibilityOpenModelWarning");
        EXPECT_EQ(shown->args[3], "ModelReferenceOpenNonVisibleInstanceWarning");
        EXPECT_EQ(action, (std::vector<std::string>{"Vantric.ModelReference.NormalModeVisibility", "model"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ModelRefNonVisibleInstanceTest,
    ::testing::Values(WarningCase{"another instance", 0, true, u"child_copy", true},
                      WarningCase{"accelerator", 1, true, u"child_copy", false},
                      WarningCase{"preference off", 0, false, u"child_copy", false},
                      WarningCase{"no normal-mode name", 0, true, u"", false},
                      WarningCase{"this very model", 0, true, u"child", false}));

TEST_F(ModelRefOpenTest, TheWarningNeedsTheFullDesktopAndTheDiagramsInstanceFlag)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrParamValue(prm::NormalModeModelName, u"child_copy");
    m.CheckForNonVisibleInstanceOpenAndDisplayWarning(); // no full desktop
    ctx.engine.rec.answer<bool>("isFullDesktopInterfaceInUse", true);
    m.CheckForNonVisibleInstanceOpenAndDisplayWarning(); // the diagram's flag is clear
    // One count covers both calls above, so neither of them may show the warning.
    EXPECT_EQ(count("showWarningDialogWithPreference"), 0U);
}

// ---- event-port layout ---------------------------------------------------------------------------

struct LayoutCase {
    const char* what;
    // Side of the event ports: 0 puts them on the left, 1 on the top, and 4 on no side at all.
    int orientation;
    krrect location;
    // Number of event ports. They are part of the inputs counted below, which is why two event
    // ports among five inputs give the share f = 2/5.
    int n;
    int inputs;
    int outputs;
    // The part of the band where event ports may sit. It is smaller than the band itself because
    // of the inset at its start, and in the second case also because it ends h early.
    krrect eventRect;
    // What is left for the data ports. It starts at the end of the band, so a narrow block with
    // nothing but event ports gets a region without width, as with left and right both 80 in the
    // third case.
    krrect regularRect;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.what;
}

// A rectangle as (top, left, bottom, right), for comparing and printing.
std::vector<int> corners(const krrect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

class ModelRefEventLayoutTest : public ModelRefOpenTest, public ::testing::WithParamInterface<LayoutCase> {};

// For height 100 the band takes 40, so the data region starts at 100 + 40 = 140. For height 200 it
// takes the needed 50, so the region starts at 150 while the event part stops at 145. Without a
// side both rectangles are the whole block.
TEST_P(ModelRefEventLayoutTest, TheEventBandAndTheDataRegion)
{
    const LayoutCase& c = GetParam();
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrNumInputPorts(c.inputs);
    m.setGrNumOutputPorts(c.outputs);
    m.setGrOrientationCode(c.orientation);
    m.setGrLocation(c.location);
    krrect eventRect;
    krrect regularRect;
    m.CalculateMdlEventAndRegularPortRects(c.n, eventRect, regularRect);
    EXPECT_EQ(corners(eventRect), corners(c.eventRect));
    EXPECT_EQ(corners(regularRect), corners(c.regularRect));
}

// Font 10 throughout: h = 5, so the band needs 2h + 15n + 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelRefEventLayoutTest,
    ::testing::Values(
        // f = 2/5, m = 40 < 50: the band is m, inset by 2h + 10 at the top.
        LayoutCase{"left side, height 100", 0, {100, 50, 200, 90}, 2, 5, 1, {120, 50, 140, 90}, {140, 50, 200, 90}},
        // m = 80 >= 50: the band is what it needs, its event part ending h early.
        LayoutCase{"left side, height 200", 0, {100, 50, 300, 90}, 2, 5, 1, {120, 50, 145, 90}, {150, 50, 300, 90}},
        // f = 1, m = 30 <= 35: the band is m, inset by 10 on the left.
        LayoutCase{"top side, width 30", 1, {100, 50, 140, 80}, 1, 1, 0, {100, 60, 140, 80}, {100, 80, 140, 80}},
        LayoutCase{"no side", 4, {100, 50, 200, 90}, 2, 5, 1, {100, 50, 200, 90}, {100, 50, 200, 90}}));

TEST_F(ModelRefOpenTest, EventPortsTakeTheBandAndDataPortsTheRest)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrNumInputPorts(5);
    m.setGrNumOutputPorts(1);
    const krrect location{100, 50, 200, 90};
    m.setGrLocation(location);
    // Makes the last two of the five inputs event ports; the data ports keep the lower indices 0
    // to 2.
    m.setEventPortPositioningCount(2);
    ASSERT_EQ(m.getDAMethods() != nullptr, true);
    // positionPorts is called through the derived method class, so the cast must succeed before
    // the layout can be tested; the check after it stops the test otherwise.
    auto* methods = dynamic_cast<ModelRefBlockMethod_ToBeDeprecated*>(m.getDAMethods().get());
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(methods->positionPorts(&m), 0);
    // The block's own rectangle must come out of the layout unchanged, although ports are placed
    // against parts of it.
    EXPECT_EQ(corners(m.getGrLocation()), corners(location));
    // Ports 3 and 4 spread over the band 120..140, ports 0 to 2 over 140..200, the output on the right.
    EXPECT_EQ(m.getGrInputPort(3)->getLocationPoint(0), (krpoint{125, 50}));
    EXPECT_EQ(m.getGrInputPort(4)->getLocationPoint(0), (krpoint{135, 50}));
    EXPECT_EQ(m.getGrInputPort(0)->getLocationPoint(0), (krpoint{150, 50}));
    EXPECT_EQ(m.getGrInputPort(2)->getLocationPoint(0), (krpoint{190, 50}));
    // The output is centred in the data region, at (140 + 200) / 2 = 170. Centred on the whole
    // block it would be at 150.
    EXPECT_EQ(m.getGrOutputPort(0)->getLocationPoint(0), (krpoint{170, 90}));

    // A layout error ends it early, the block back where it was.
    ctx.engine.rec.clearCalls();
    ctx.engine.rec.answerOnce<int>("computePortPositions", 0);
    // The answers are used up in order: the first port computation succeeds and the second returns
    // 7. That code must be passed on, and the count of 2 below shows that no further computation
    // followed.
    ctx.engine.rec.answerOnce<int>("computePortPositions", 7);
    EXPECT_EQ(m.AdjustDataAndModelEventPortPositions(2), 7);
    EXPECT_EQ(corners(m.getGrLocation()), corners(location));
    EXPECT_EQ(count("computePortPositions"), 2U);

    // Only event ports: no data input gets a position.
    ctx.engine.rec.clearCalls();
    m.setGrNumInputPorts(2);
    m.setGrNumOutputPorts(0);
    // Both inputs are event ports now and there is no output, so exactly two positions may be set.
    EXPECT_EQ(m.AdjustDataAndModelEventPortPositions(2), 0);
    EXPECT_EQ(count("setPortPosition"), 2U);
}

// An enable or trigger port takes precedence over the event layout, even though one event port is
// asked for. Without control and event ports the default layout is used.
TEST_F(ModelRefOpenTest, AControlPortTakesTheControlLayoutAndNoEventPortsTheDefault)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrNumInputPorts(3);
    m.setEventPortPositioningCount(1);
    auto* methods = dynamic_cast<ModelRefBlockMethod_ToBeDeprecated*>(m.getDAMethods().get());
    ASSERT_NE(methods, nullptr);
    for (const int kind : {1, 2}) { // enable, trigger
        // Cleared in each round, so the counts apply to one kind of port and do not add up.
        ctx.engine.rec.clearCalls();
        m.getGrInputPort(2)->setKind(kind);
        methods->positionPorts(&m);
        EXPECT_EQ(count("layoutPortsWithControlPorts"), 1U) << kind;
        EXPECT_EQ(count("computePortPositions"), 0U) << kind;
    }
    ctx.engine.rec.clearCalls();
    m.getGrInputPort(2)->setKind(0);
    // A count of -1 overrides nothing and lets the block count for itself; earlier the test had
    // forced the count to 1.
    m.setEventPortPositioningCount(-1); // the block's own event ports: none
    methods->positionPorts(&m);
    EXPECT_EQ(count("layoutPortsByDefault"), 1U);
}

// ---- event-port icons and labels -----------------------------------------------------------------

TEST_F(ModelRefOpenTest, AResetPortDrawsItsIconNextToThePortAndItsLabelBeyond)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrNumInputPorts(1);
    m.setGrLocation(krrect{0, 0, 100, 60});
    // Vertical 50, horizontal 0: the middle of the left edge. Both location points are the same,
    // and the icon square is centred on this height, from 50 - 8 to 50 + 8.
    m.getGrInputPort(0)->setLocationPoints(krpoint{50, 0}, krpoint{50, 0});
    // The second argument adds a stroke to the icon, seen below as MoveTo(8, 43) and LineTo(8,
    // 49). The reset port in the next test passes false and has no such pair.
    const ModelResetPortInterface reset(u"r1", true);
    WinRec_tag window; // text height 10: the icon square has side 16
    const krrect rect{0, 0, 100, 60};
    EXPECT_EQ(reset.drawPortLabel(&m, 0, &window, &rect), 0);
    // The square {42, 0, 58, 16} shrunk by 2: r = {44, 2, 56, 14}, centre 8, h 12; the triangle's
    // corners about (9, 50) with radius 6.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"PaintPoly(44 6; 44 3; 46 5)", "FrameArc(44, 2, 56, 14, 130, 290)",
                                                      "MoveTo(8, 43)", "LineTo(8, 49)", "MoveTo(16, 0)",
                                                      "DrawPortLabel(r1)"}));
    const vntest::RecordedCall* label = ctx.engine.rec.last("drawPortLabel");
    ASSERT_NE(label, nullptr);
    // Left and right both grow by 16, from 0 and 60 to 16 and 76, so the label's rectangle keeps
    // its width.
    EXPECT_EQ(label->args[3], "0 16 100 76"); // shifted right by the square
    EXPECT_EQ(label->args[5], "0");
    EXPECT_EQ(label->args[6], "1");
}

TEST_F(ModelRefOpenTest, EachKindDrawsItsOwnIcon)
{
    ModelRefBlock& m = model(u"M", u"child");
    const krrect square{0, 0, 20, 20}; // r = {2, 2, 18, 18}: w = h = 16, centre 10
    struct Case {
        // Shared pointers, because the list below copies its elements out of an initializer list,
        // which a unique_ptr does not allow.
        std::shared_ptr<const ModelEventPortInterface> port;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {std::make_shared<ModelInitializePortInterface>(),
         {"FrameArc(2, 2, 18, 18, 120, 300)", "MoveTo(10, -1)", "LineTo(10, 7)"}},
        {std::make_shared<ModelTerminatePortInterface>(),
         {"FrameArc(2, 2, 18, 18, 0, 360)", "MoveTo(10, 6)", "LineTo(10, 14)"}},
        {std::make_shared<ModelResetPortInterface>(u"r", false),
         {"PaintPoly(3 6; 3 4; 5 6)", "FrameArc(2, 2, 18, 18, 130, 290)"}},
        {std::make_shared<ModelPeriodicEventPortInterface>(u"1", u"", u"1"),
         {"FrameArc(2, 2, 18, 18, 160, 295)", "MoveTo(4, 4)", "LineTo(10, 10)", "MoveTo(10, 2)", "LineTo(10, 5)"}},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so the recorded drawing calls do not pile up from one icon
        // to the next.
        WinRec_tag window;
        c.port->drawIconInRect(&m, &window, &square);
        EXPECT_EQ(window.calls, c.calls) << c.port->getPortLabel().size();
    }
}

// With orientation 4 there is no edge to place the icon against. Its square of side 16 stays at
// {0, 0, 16, 16} and, shrunk by 2, gives the arc's 2, 2, 14, 14.
TEST_F(ModelRefOpenTest, WithoutASideTheIconStaysAtTheOriginAndTheLabelUnshifted)
{
    ModelRefBlock& m = model(u"M", u"child");
    m.setGrNumInputPorts(1);
    m.setGrLocation(krrect{0, 0, 100, 60});
    m.setGrOrientationCode(4);
    const ModelTerminatePortInterface terminate;
    WinRec_tag window;
    const krrect rect{0, 0, 100, 60};
    terminate.drawPortLabel(&m, 0, &window, &rect);
    // Must hold before front() is read, which is undefined on an empty vector.
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.front(), "FrameArc(2, 2, 14, 14, 0, 360)");
    EXPECT_EQ(ctx.engine.rec.last("drawPortLabel")->args[3], "0 0 100 60");
}

} // namespace
