/*
 * Exercises how a state reader or writer finds the block whose state it accesses, binds to it,
 * shows its path and takes over its look, type and complexity. The fixture builds a small model
 * with owners named O at several depths, and each test adds accessors and drives them through the
 * owner parameter or the access interface. Three pieces of data have to agree: the text stored in
 * the parameter, the owner handle in the access interface and the diagram's owner map. Setting a
 * path normally updates all three, while several tests change just one of them on purpose to see
 * which one the code follows. Diagnostics come back as owned objects, with null meaning success.
 */
#include "langblocks/state_rw/StateAccessorBlock.hpp"

#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockDisplayRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/MStackEnabler.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/graphics/VNColorCache.hpp"
#include "platform/blockdiagram/graphics/VNFontOverrides.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Model m: subsystems A (with B and C inside), S (with T inside); owners O in m, m/A, m/A/C and
// m/S/T; accessors are placed per test.
class StateAccessorBlockTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and this order matters: the builder
    // comes from the host, each nested subsystem needs its parent's graph, and the owners need the
    // graphs they are placed in.
    lbtest::LangBlocksHost host{u"m"};
    vntest::DiagramBuilder& b = host.builder();
    vntest::DiagramBuilder::Subsystem A = b.subsystem(u"A", 0, 0);
    vntest::DiagramBuilder::Subsystem B = b.subsystem(u"B", 0, 0, A.graph);
    vntest::DiagramBuilder::Subsystem C = b.subsystem(u"C", 0, 0, A.graph);
    vntest::DiagramBuilder::Subsystem S = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem T = b.subsystem(u"T", 0, 0, S.graph);
    // A null graph places the block directly in the model, so this owner's path is m/O.
    vntest::StateOwnerTestBlock& mO = owner(u"O", nullptr);
    vntest::StateOwnerTestBlock& aO = owner(u"O", A.graph);
    vntest::StateOwnerTestBlock& cO = owner(u"O", C.graph);
    vntest::StateOwnerTestBlock& tO = owner(u"O", T.graph);

    // Runs while the fixture's members are still being initialised, so it may use only what is
    // declared above the owners, here b.
    vntest::StateOwnerTestBlock& owner(const char16_t* name, vnGraph* graph)
    {
        return b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), name, graph);
    }
    // The cast is to a reference, so a factory that made some other kind of block would end the
    // test with std::bad_cast and not hand on a null pointer.
    StateAccessorBlock& reader(const char16_t* name, vnGraph* graph)
    {
        return dynamic_cast<StateAccessorBlock&>(b.add(STATEREADER_BLOCK, name, 0, 1, graph));
    }
    StateAccessorBlock& writer(const char16_t* name, vnGraph* graph)
    {
        return dynamic_cast<StateAccessorBlock&>(b.add(STATEWRITER_BLOCK, name, 1, 0, graph));
    }
    static VNStateOwnerNameStringPrmDesc& ownerPrm(const StateAccessorBlock& accessor)
    {
        return *accessor.getPrmDescs()->getStateOwnerPrmDesc();
    }
    // Reads the text exactly as kept in the parameter. getUStringValue, by contrast, can turn it
    // into the owner's full path for display.
    static std::u16string stored(StateAccessorBlock& accessor)
    {
        return ownerPrm(accessor).getRawUStringValue(&accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK);
    }
    // Writes the text without going through setUStringValue, so a test can make it disagree with
    // the bound owner. The ASSERT returns from this helper only; the calling test goes on after a
    // failure.
    static void store(StateAccessorBlock& accessor, const std::u16string& text)
    {
        ASSERT_EQ(ownerPrm(accessor).setRawUStringValue(&accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, text,
                                                        false),
                  nullptr);
    }
    // Takes the route that resolves the path and binds the owner. The unique_ptr takes over the
    // raw diagnostic, so a test may compare it with nullptr or read its items without freeing
    // anything.
    static std::unique_ptr<vnsvDiagnosticImpl> set(StateAccessorBlock& accessor, const std::u16string& text)
    {
        return std::unique_ptr<vnsvDiagnosticImpl>(
            ownerPrm(accessor).setUStringValue(&accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, text, false));
    }
    // Gives direct access to the handles. A handle set this way does not enter the accessor in the
    // diagram's owner map, which the parameter evaluation test relies on.
    static BlockAccess::AccessStateInterface& state(StateAccessorBlock& accessor)
    {
        return *accessor.getAccessStateInterface(u"");
    }
    // Tests that switch loading on don't switch it off again; the fixture is built anew for each
    // test, so the flag ends with its diagram.
    void setLoading(bool on) { b.diagram().getLoadSave().setLoading(on); }
    // The readers and writers the diagram's owner map files under the owner.
    std::size_t accessorsUnder(const VNBlock& owner)
    {
        const auto& map = b.diagram().getStateOwnerMap();
        // Entries are keyed by the owner's handle. An owner without an entry counts as 0, the same
        // as one whose reader and writer sets are both empty.
        const auto it = map.find(owner.getHandle());
        if (it == map.end()) {
            return 0;
        }
        return it->second.readers().size() + it->second.writers().size();
    }
};

TEST_F(StateAccessorBlockTest, RelativePathsGoUpOneStepPerLevelToTheCommonSystemAndBack)
{
    // Each row is used in both directions: owner must give relative, and relative must give back
    // full.
    struct Case {
        const char16_t* name;
        vnGraph* graph;
        const VNBlock* owner;
        std::u16string relative;
        std::u16string full;
    };
    // The first step up removes the accessor's own name. For m/A/B/R and owner m/O, three steps
    // lead through m/A/B and m/A to m, hence ../../../O. The third row uses the name R2 because
    // the second row's R is still in B.
    const std::vector<Case> cases = {
        {u"R", A.graph, &aO, u"../O", u"m/A/O"},
        {u"R", B.graph, &mO, u"../../../O", u"m/O"},
        {u"R2", B.graph, &cO, u"../../C/O", u"m/A/C/O"},
        {u"R", nullptr, &tO, u"../S/T/O", u"m/S/T/O"},
    };
    for (const Case& c : cases) {
        StateAccessorBlock& accessor = reader(c.name, c.graph);
        // All rows share the same two checks, so the accessor's path is added to the failure
        // message to tell them apart.
        SCOPED_TRACE(fl::i18n::to_string(accessor.getFullPath()));
        EXPECT_EQ(accessor.getRelativePath(c.owner), c.relative);
        EXPECT_EQ(accessor.convertRelativePathtoFullPath(c.relative), c.full);
    }
}

TEST_F(StateAccessorBlockTest, ConvertingStopsAtTheModelKeepsDottedNamesAndLeavesTheEmptyTextEmpty)
{
    StateAccessorBlock& top = reader(u"R", nullptr);
    StateAccessorBlock& inA = reader(u"R", A.graph);
    // From m/R the first step reaches m. The second finds nothing left to remove and is dropped,
    // so the result is m/X and the model name survives.
    EXPECT_EQ(top.convertRelativePathtoFullPath(u"../../X"), u"m/X");
    // The first step turns m/A/R into m/A. The next two dots are followed by a doubled slash, so
    // they count as part of a name and are kept as written.
    EXPECT_EQ(inA.convertRelativePathtoFullPath(u"../..//x"), u"m/A/..//x");
    EXPECT_EQ(inA.convertRelativePathtoFullPath(u""), u"");
    // A handle of 0.0 stands for no owner, here for an accessor that was never given one.
    EXPECT_EQ(inA.findStateOwnerBlock(&b.diagram()), 0.0);
}

TEST_F(StateAccessorBlockTest, WhileLoadingTheStoredTextNamesTheOwnerOnlyWhenItStartsWithParentSteps)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    setLoading(true);
    store(accessor, u"../O");
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), aO.getHandle());
    // A block named O exists both beside the accessor and at the top of the model, yet neither is
    // found: without a leading ../ the text is not looked up.
    store(accessor, u"O");
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), 0.0);
    store(accessor, u"");
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), 0.0);
}

TEST_F(StateAccessorBlockTest, SettingAnOwnerBindsRegistersAndStoresTheRelativePathWhileDialogsShowTheFullOne)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    // The path goes in as a full one. Seen from m/A/R, one step up reaches m/A and the rest is
    // C/O, which gives the stored ../C/O.
    EXPECT_EQ(set(accessor, u"m/A/C/O"), nullptr);
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), cO.getHandle());
    EXPECT_EQ(stored(accessor), u"../C/O");
    EXPECT_EQ(accessorsUnder(cO), 1U);
    EXPECT_EQ(ownerPrm(accessor).getUStringValue(&accessor, 1), u"m/A/C/O");

    // The same getter now returns the relative form, so what is written while saving differs from
    // what a dialog shows, although the binding has not changed.
    b.diagram().getLoadSave().flags2 |= vnBlockDiagramLoadSave::FLAG_SAVING_VNX;
    EXPECT_EQ(ownerPrm(accessor).getUStringValue(&accessor, 1), u"../C/O");
}

TEST_F(StateAccessorBlockTest, AnUnknownPathReturnsTheLookupDiagnosticAndChangesNothing)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    // Binds a valid owner first, so that the failed call below has a handle, a text and a
    // registration it could damage. The path must therefore be resolved before any of the three is
    // touched.
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);
    const auto diagnostic = set(accessor, u"m/A/Nowhere");
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(diagnostic->items.at(0).identifier(), "Vantric:General:BlockPathNotFound");
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), aO.getHandle());
    EXPECT_EQ(stored(accessor), u"../O");
    EXPECT_EQ(accessorsUnder(aO), 1U);
}

TEST_F(StateAccessorBlockTest, AnOwnerInAnotherModelOrABlockThatOwnsNoStateIsReportedAndChangesNothing)
{
    vntest::DiagramBuilder other(u"other");
    auto& foreign = other.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O");
    auto& plain = b.block(CONSTANT_BLOCK, u"P", 0, 1, A.graph);
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);

    // Both paths name blocks that exist, so the look-up succeeds and it is the later check of the
    // owner that refuses them, each with its own identifier.
    const struct {
        std::u16string path;
        const char* identifier;
    } cases[] = {
        {foreign.getFullPath(), "Vantric:blocks:StateOwnerInDiffModel"},
        {plain.getFullPath(), "Vantric:blocks:InvalidStateOwner"},
    };
    // The accessor is shared by the rows, so the second refusal also starts from the binding the
    // first one had to leave intact.
    for (const auto& c : cases) {
        const auto diagnostic = set(accessor, c.path);
        ASSERT_NE(diagnostic, nullptr);
        EXPECT_EQ(diagnostic->items.at(0).identifier(), c.identifier);
        EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), aO.getHandle());
        EXPECT_EQ(stored(accessor), u"../O");
    }
}

TEST_F(StateAccessorBlockTest, TheSameOwnerAgainKeepsTheRegistrationAndRewritesTheStoredPath)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);
    // Puts the text out of step with the handle. Setting the owner that is already bound must
    // still rewrite the text, so an early return on an equal handle would fail here.
    store(accessor, u"stale");
    EXPECT_EQ(set(accessor, u"m/A/O"), nullptr);
    EXPECT_EQ(stored(accessor), u"../O");
    EXPECT_EQ(accessorsUnder(aO), 1U);
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), aO.getHandle());
}

TEST_F(StateAccessorBlockTest, WhileLoadingOrWithAnEmptyValueTheTextIsKeptAndBothHandlesCleared)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);
    // Nothing has filled the previous handle with this owner so far, so it is set by hand to give
    // the clearing something to clear.
    state(accessor).setPreviousStateOwnerBlockHandle(mO.getHandle());
    EXPECT_EQ(set(accessor, u""), nullptr);
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(accessorsUnder(aO), 0U);
    EXPECT_EQ(ownerPrm(accessor).getUStringValue(&accessor, 1), u"");

    // Bound again before loading is switched on, because while loading a set only keeps the text
    // and would leave no handle to clear.
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);
    state(accessor).setPreviousStateOwnerBlockHandle(mO.getHandle());
    setLoading(true);
    EXPECT_EQ(set(accessor, u"../../O"), nullptr);
    EXPECT_EQ(stored(accessor), u"../../O");
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(state(accessor).getPreviousStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), mO.getHandle()); // resolved from the text

    // A stored path that names no block finds no owner, and the failed look-up leaves nothing on
    // the engine's message stack, where a plain look-up reports it.
    vnsv::util::MStackEnabler::clearReported();
    // From m/A/R this text leads to m/Missing. Setting it still succeeds, since during loading the
    // named block need not be found yet; only the look-up afterwards comes back with 0.0.
    EXPECT_EQ(set(accessor, u"../../Missing"), nullptr);
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), 0.0);
    EXPECT_TRUE(vnsv::util::MStackEnabler::reported().empty());
    VNBlock* found = nullptr;
    vnsvDiagnosticImpl* failure = VNBlockServices::of(&accessor).getBlockByFullPath(u"m/Missing", found);
    ASSERT_NE(failure, nullptr);
    // The look-up returned a raw pointer that no unique_ptr holds here, so it has to be disposed
    // of explicitly.
    vnsvDiscardDiagnostic(failure);
    EXPECT_EQ(vnsv::util::MStackEnabler::reported(), std::vector<std::string>{"Vantric:General:BlockPathNotFound"});
    // A look-up that silences the message stack must switch it back on afterwards, or later errors
    // would go unreported.
    EXPECT_TRUE(vnsv::util::MStackEnabler::isEnabled());
    // The list of reported messages is static and outlives the fixture, so it is emptied for
    // whatever runs next.
    vnsv::util::MStackEnabler::clearReported();
}

TEST_F(StateAccessorBlockTest, AnImplicitLinkResolvesThroughItsTextInTheDiagramItIsAskedAbout)
{
    // The second model repeats the layout A/O, so the stored ../O has a match in both diagrams.
    // The accessor's handle names only the owner in m; finding the one in n is possible only
    // through the text.
    vntest::DiagramBuilder n(u"n");
    auto nA = n.subsystem(u"A", 0, 0);
    auto& nO = n.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", nA.graph);
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    ASSERT_EQ(set(accessor, u"m/A/O"), nullptr);
    VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(&accessor, A.block);
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), aO.getHandle());
    EXPECT_EQ(accessor.findStateOwnerBlock(&n.diagram()), nO.getHandle());
}

TEST_F(StateAccessorBlockTest, AStaleOwnerHandleFindsNoOwnerAndShowsTheEmptyText)
{
    StateAccessorBlock& accessor = reader(u"R", nullptr);
    auto gone = std::make_unique<vntest::StateOwnerTestBlock>();
    state(accessor).setStateOwnerBlockHandle(gone->getHandle());
    // Destroys the owner while the accessor still holds its handle. The handle must be checked on
    // use and not taken for a live block.
    gone.reset();
    EXPECT_EQ(accessor.findStateOwnerBlock(&b.diagram()), 0.0);
    EXPECT_EQ(ownerPrm(accessor).getUStringValue(&accessor, 1), u"");
}

TEST_F(StateAccessorBlockTest, EvaluatingParametersRegistersOnlyInSimulationMode)
{
    StateAccessorBlock& accessor = writer(u"W", A.graph);
    // Only the handle is set, so the owner map starts without this writer. Mode 1 is tried first
    // because a registration made by mode 0 would hide whether mode 1 adds one.
    state(accessor).setStateOwnerBlockHandle(aO.getHandle());
    accessor.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(1));
    EXPECT_EQ(accessorsUnder(aO), 0U);
    accessor.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    EXPECT_EQ(accessorsUnder(aO), 1U);
}

TEST_F(StateAccessorBlockTest, CreatedFromAnOwnerTheAccessorIsPlacedBesideItAndBoundByHandle)
{
    // krrect starts with top, then left: this owner's corner is at left 30 and top 40. The
    // accessor takes over only that corner, not the owner's size.
    VNBlockServices::of(&aO).setPosition(&aO, krrect{40, 30, 70, 90}, 1);
    aO.setGrOrientation(0); // the accessor's orientation comes from the owner's rotation
    aO.setGrRotation(180.0);
    aO.setGrFlagWord(0x1);
    aO.setPlatformFlagWord(0x2 | 0x4 | 0x100); // the name shown, bit 2, a bit that is not copied
    const Color_tag red{1.0, 0.0, 0.0, 2, 0};
    const Color_tag gray{0.5, 0.5, 0.5, 8, 0};
    const Color_tag blue{0.0, 0.0, 1.0, 4, 0};
    VNColorCache& colors = VNColorCache::getInstance();
    VNBlockDisplayRecord ownerLook;
    ownerLook.foreground = colors.getColor(&red);
    ownerLook.background = colors.getColor(&gray);
    auto font = std::make_shared<VNFontOverrides>();
    font->name = u"Courier";
    font->nameInherited = false;
    // A size with a fraction shows where the truncation happens. Twice 12.6 is 25.2, cut to 25, so
    // the right side is 30 + 25 = 55 and the bottom 40 + 25 = 65. Truncating before doubling would
    // give sides of 24, rounding first 26.
    font->size = 12.6;
    font->weight = 2;
    ownerLook.fontOverrides = font;
    aO.setGrDisplayRecord(ownerLook);
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    // The accessor gets a colour of its own so that the copy has one to give up, which the
    // reference counts below make visible.
    VNBlockDisplayRecord accessorLook;
    accessorLook.foreground = colors.getColor(&blue);
    accessor.setGrDisplayRecord(accessorLook);
    // The colour cache is a shared singleton, so only the change across the call is compared,
    // never an absolute count. A leaked or doubly released colour would shift these numbers.
    const int redHolders = colors.getReferenceCount(ownerLook.foreground);
    const int blueHolders = colors.getReferenceCount(accessorLook.foreground);

    accessor.configAfterCreatedFromStateOwnerBlock(&aO);

    const VNBlockDisplayRecord& look = *accessor.getGrDisplayRecord();
    EXPECT_EQ(look.foreground, ownerLook.foreground);
    EXPECT_EQ(look.background, ownerLook.background);
    EXPECT_EQ(colors.getReferenceCount(ownerLook.foreground), redHolders + 1);
    EXPECT_EQ(colors.getReferenceCount(accessorLook.foreground), blueHolders - 1);
    ASSERT_NE(look.fontOverrides, nullptr);
    // The contents are equal but the object is not: sharing the pointer would let a later font
    // change on one block show up on the other.
    EXPECT_NE(look.fontOverrides, ownerLook.fontOverrides);
    EXPECT_EQ(look.fontOverrides->name, u"Courier");
    EXPECT_EQ(look.fontOverrides->weight, 2);

    const krrect rect = VNBlockServices::of(&accessor).getPosition(&accessor);
    EXPECT_EQ(rect.left, 30); // the owner's corner, sides twice its font size (25.2 truncated)
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 55);
    EXPECT_EQ(rect.bottom, 65);
    EXPECT_EQ(accessor.getGrOrientation(), 2);
    EXPECT_EQ(accessor.getGrFlagWord() & 0x1, 0x1U);
    EXPECT_TRUE(VNRootBlockPlatformInfo::getGrDisplayName(&accessor));
    EXPECT_EQ(accessor.getPlatformFlagWord(), 0x2U | 0x4U);
    // The stored text is only a marker at this point, not a path. The binding lives in the handle,
    // which is also why the dialog text checked at the end is already the full path.
    EXPECT_EQ(stored(accessor), u"need_to_recompute_before_saving");
    EXPECT_EQ(state(accessor).getStateOwnerBlockHandle(), aO.getHandle());
    EXPECT_EQ(accessor.getPlatformStateInt(), 3);
    EXPECT_EQ(accessorsUnder(aO), 0U); // registered at the next parameter evaluation
    EXPECT_EQ(ownerPrm(accessor).getUStringValue(&accessor, 1), u"m/A/O");
}

// The owner's rotation, its sign bit the mirroring, gives the accessor's orientation (0 right,
// 1 down, 2 left, 3 up; mirroring swaps right and left); the owner's name display is copied, shown
// or not.
TEST_F(StateAccessorBlockTest, CreatedFromAnOwnerTheAccessorFacesAndNamesAsTheOwnerDoes)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    // The sign must be read as a bit: -0.0 compares equal to 0.0, yet it means mirrored, so right
    // (0) becomes left (2). Likewise -180.0 is left mirrored to right, while -90.0 stays down. A
    // full turn of 360.0 counts as 0.0.
    const struct {
        double rotation;
        int orientation;
    } rows[] = {{0.0, 0}, {90.0, 1}, {180.0, 2}, {270.0, 3}, {360.0, 0},
                {-0.0, 2}, {-90.0, 1}, {-180.0, 0}, {-270.0, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        aO.setGrRotation(row.rotation);
        // For 0 to 3 this value always differs from the expected one (3 for 0, 2 for 1), so a call
        // that left the orientation alone could not pass.
        accessor.setGrOrientation(3 - row.orientation);
        accessor.configAfterCreatedFromStateOwnerBlock(&aO);
        EXPECT_EQ(accessor.getGrOrientation(), row.orientation);
    }
    aO.setPlatformFlagWord(0);
    // Starts with both bits set, to show that the copy clears bits the owner lacks as well as
    // setting those it has.
    accessor.setPlatformFlagWord(0x2 | 0x4);
    accessor.configAfterCreatedFromStateOwnerBlock(&aO);
    EXPECT_FALSE(VNRootBlockPlatformInfo::getGrDisplayName(&accessor));
    EXPECT_EQ(accessor.getPlatformFlagWord(), 0U);
}

TEST_F(StateAccessorBlockTest, OwnerTypeMinusOneOrFunctionCallAndUnknownComplexityUseTheBlockDefaults)
{
    StateAccessorBlock& accessor = reader(u"R", A.graph);
    state(accessor).setStateOwnerBlockHandle(aO.getHandle());
    for (const int type : {-1, 9}) {
        aO.setState(VnDims(2), type, -1);
        // Type and complexity are put back to -1 on every turn, so the values left by the first
        // turn cannot satisfy the checks of the second.
        accessor.setCompOutputPortDataTypeFcn(0, -1);
        accessor.getCompOutputPortRecord(0).setComplexity(-1);
        accessor.setDefaultCompiledPortDataTypeFcn();
        accessor.setDefaultCompiledPortComplexSignalsFcn();
        EXPECT_EQ(accessor.getCompOutputPortDataType(0), 0) << type; // the block default, double
        EXPECT_EQ(accessor.getCompOutputPortComplexSignal(0), 0) << type;
    }
    // With a usable type and complexity the owner decides. The port's complexity is still 0 from
    // the loop, so the 1 expected below shows that the owner's value replaces one already there.
    aO.setState(VnDims(2), 3, 1);
    accessor.setCompOutputPortDataTypeFcn(0, -1);
    accessor.setDefaultCompiledPortDataTypeFcn();
    accessor.setDefaultCompiledPortComplexSignalsFcn();
    EXPECT_EQ(accessor.getCompOutputPortDataType(0), 3);
    EXPECT_EQ(accessor.getCompOutputPortComplexSignal(0), 1);
}

TEST_F(StateAccessorBlockTest, BaseAnswersNamesIconAndPostPropagationMark)
{
    StateAccessorBlock& accessor = writer(u"W", nullptr);
    EXPECT_TRUE(accessor.getGrIsStateAccessorBlock());
    EXPECT_EQ(accessor.getAccessedStateNames(), std::vector<std::u16string>{u""});
    EXPECT_STREQ(accessor.getPrmDescs()->getHelpKey(), "");
    EXPECT_EQ(accessor.getCapabilities()->set, 9);
    accessor.DoPostPropagationTasks();
    EXPECT_EQ(accessor.getJacobianFlag(), 5);
    EXPECT_FALSE(accessor.getJacobianFlagText().empty());

    WinRec_tag window;
    const krrect rect{0, 0, 20, 40};
    accessor.Draw(&window, &rect);
    // The whole list is compared, so an added, missing or reordered call fails. The order matters:
    // the fill comes first, as it would cover the text, and alignment and font must be set before
    // the string is drawn.
    const std::vector<std::string> expected = {"FrameAndFillIcon(0, 0, 20, 40)", "MoveTo(20, 9)",
                                               "SetTextAlignment(1, 2)", "SetFont(10)", "DrawString(x)"};
    EXPECT_EQ(window.calls, expected);
    EXPECT_EQ(window.font.name, u"Times New Roman");
}

// An accessor in F (generated as a function) of a diagram compiled as a referenced model, its
// owner at the top.
class MultiInstanceCheckTest : public StateAccessorBlockTest {
protected:
    // Sets up the case the check is about: A is generated as a function, the reader sits in B
    // inside it, and its owner lies outside A at the top. The handle is set directly, so neither
    // the parameter text nor the owner map is involved.
    StateAccessorBlock& inFunction()
    {
        auto& F = dynamic_cast<SubsystemBlock&>(*A.block);
        F.getSubsystemInfoRecord()->xcgSystemCode = 2;
        StateAccessorBlock& accessor = reader(u"R", B.graph);
        state(accessor).setStateOwnerBlockHandle(mO.getHandle());
        b.diagram().setModelRefTargetType(1);
        return accessor;
    }
};

TEST_F(MultiInstanceCheckTest, AnOwnerOutsideTheFunctionOfAReferencedModelRaisesTheReferencedModelMessage)
{
    // Must be a named local: a temporary would be destroyed at the end of its own statement,
    // before the check runs.
    vnfeature::ScopedValue off(*VNFEAT_ImprovedComponentModeling, 0);
    StateAccessorBlock& accessor = inFunction();
    // Caught by hand, not with EXPECT_THROW, because the identifier inside the exception is
    // checked too. Without the ADD_FAILURE, a check that raised nothing would pass unnoticed.
    try {
        accessor.checkParentXCGSystemCodeInReusableFcnInterfaceMdl();
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(),
                  "Vantric:blocks:MultiInstMdlRefCodeCannotGenFcnForStateAccessorParentSS");
    }
    // Accessor, function and target type stay as they were, so the owner's place alone decides
    // whether the check raises.
    state(accessor).setStateOwnerBlockHandle(aO.getHandle()); // inside A
    EXPECT_NO_THROW(accessor.checkParentXCGSystemCodeInReusableFcnInterfaceMdl());
}

TEST_F(MultiInstanceCheckTest, WithImprovedComponentModelingOnItNeverRaises)
{
    // The setup is the one that raises in the test above; only the feature value differs.
    vnfeature::ScopedValue on(*VNFEAT_ImprovedComponentModeling, 1);
    EXPECT_NO_THROW(inFunction().checkParentXCGSystemCodeInReusableFcnInterfaceMdl());
}

} // namespace
