// The library block resolver: the hop loop and its limits, library versions, transformation
// functions, open libraries and library files (partial loads, container files), caching and the
// loader-statistics trace.

#include "langblocks/virtual_blks/LibraryBlockResolver.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "langblocks/virtual_blks/VNBlockPathCopyList.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Libraries.hpp"
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnFileState.hpp"
#include "platform/blockdiagram/modelfileio/vnsLoaderStatistics.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxo/ModelVersion.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Version = vnsForwardingTable::Version;

std::u16string u(const std::string& s)
{
    return fl::i18n::to_ustring(s);
}

// Takes the identifier of the first item of each recorded diagnostic, in recording order, so a
// test can compare the whole list at once. Further items and causes are dropped.
std::vector<std::u16string> warningIds()
{
    std::vector<std::u16string> ids;
    for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
        ids.push_back(u(d.items.at(0).identifier()));
    }
    return ids;
}

// The fixture keeps one cache object, one model and one linked block for the length of a test. The
// tests resolve paths on behalf of `linked` and then look into the cache through the static
// `findInCache`.
class LibraryBlockResolverTest : public ::testing::Test {
protected:
    // The recorded warnings are read through a free function and outlive a fixture, so they are
    // cleared on both sides of a test. Derived fixtures that override these methods call them
    // explicitly for the same reason.
    void SetUp() override { vnsv::clearRecordedWarnings(); }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // `block` is the block that refers to the library. It may be null, which several tests use to
    // resolve a path that has no referencing block and so no library version of its own.
    VNBlock* resolve(const std::u16string& ref, VNBlock* block)
    {
        return LibraryBlockResolver::resolveBlock(vnsvString(ref), block);
    }

    vntest::ScopedEngineContexts ctx;
    ResolvedLibraryBlockCache batch;
    vntest::DiagramBuilder model{u"rmodel"};
    VNBlock& linked = model.block(GROUND_BLOCK, u"Linked", 0, 1);
};

// A leads to B and B back to A. The second change of path reaches the start again, and the result
// is the block A itself rather than a hop-limit failure. Nothing is stored in the cache for the
// path, and the library is open, so no load is asked for.
TEST_F(LibraryBlockResolverTest, AChainBackToTheStartResolvesTheStartInItsOwnLibraryUncached)
{
    linktest::OpenLibrary lib(u"rlibab");
    VNBlock& a = lib.add(u"A");
    lib.add(u"B");
    lib.setTable({linktest::entry(u"rlibab/A", u"rlibab/B"), linktest::entry(u"rlibab/B", u"rlibab/A")});
    EXPECT_EQ(resolve(u"rlibab/A", &linked), &a);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"rlibab/A")).found);
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 0u);
}

TEST_F(LibraryBlockResolverTest, OneHundredChangesOfPathAreFollowedAndTheHundredAndFirstFails)
{
    linktest::OpenLibrary lib(u"rlibhops");
    std::vector<vnsForwardingTable::Entry> entries;
    // The entries run from P0 -> P1 up to P99 -> P100. P0 to P99 are never added as blocks, so a
    // result can come only from following the chain to its end.
    for (int i = 0; i < 100; ++i) {
        entries.push_back(linktest::entry(u("rlibhops/P" + std::to_string(i)), u("rlibhops/P" + std::to_string(i + 1))));
    }
    VNBlock& p100 = lib.add(u"P100");
    // P101 exists from the start, so the failure below comes from the number of changes and not
    // from a missing target.
    VNBlock& p101 = lib.add(u"P101");
    lib.setTable(entries);

    // P0 -> ... -> P100: exactly 100 changes, ending in a block.
    EXPECT_EQ(resolve(u"rlibhops/P0", &linked), &p100);
    // P0 -> ... -> P101 is 101 changes; from P1 it is 100 again.
    entries.push_back(linktest::entry(u"rlibhops/P100", u"rlibhops/P101"));
    try {
        lib.setTable(entries);
        resolve(u"rlibhops/P0", &linked);
        // Records a failure without throwing, so a missing limit is reported here and does not
        // enter the handler below.
        ADD_FAILURE() << "no hop limit";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The diagnostic has two levels: the outer item names the library and the referencing
        // block, and its single cause names the path where the chain began.
        const vnsvDiagnosticItem& item = e.diagnostic().items.at(0);
        EXPECT_EQ(item.identifier(), "Vantric:Libraries:MissingLibrary");
        EXPECT_EQ(std::get<std::u16string>(item.message->getArguments().at(0)), u"rlibhops") << "the start path's library";
        EXPECT_EQ(std::get<std::u16string>(item.message->getArguments().at(1)), linked.getFullPath());
        ASSERT_EQ(item.causes.size(), 1u);
        EXPECT_EQ(item.causes[0].items.at(0).identifier(), "Vantric:Engine:MaximumFwdTimesExceed");
        EXPECT_EQ(std::get<std::u16string>(item.causes[0].items.at(0).message->getArguments().at(0)), u"rlibhops/P0");
    }
    // The same table that has just failed from P0 works one step further on: P1 to P101 is 100
    // changes. No referencing block is needed, since these entries do not ask for a version range.
    EXPECT_EQ(resolve(u"rlibhops/P1", nullptr), &p101);
}

// A linked block saved with library version 1.2 and an entry that leads it to 1.5 at the same path.
class LibraryVersionTest : public LibraryBlockResolverTest {
protected:
    // The range 1.0 to 1.4 contains the block's 1.2 but not the target 1.5. After one step the
    // entry no longer matches, and that is what ends the loop at an unchanged path.
    void SetUp() override
    {
        LibraryBlockResolverTest::SetUp();
        vnsForwardingTable::Entry e = linktest::entry(u"rlibver/X", u"rlibver/X");
        // With this flag off the entry applies only to versions inside the range set below, so the
        // version stored on the block decides whether it matches.
        e.anyVersion = false;
        e.fromVersion = {1, 0};
        e.untilVersion = {1, 4};
        e.toVersion = {1, 5};
        lib.setTable({e});
        setGrLibraryVersion(&linked, u"1.2");
        fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), fl::log::information);
    }
    void TearDown() override
    {
        // The channel's setting is made through a static call and would stay on for later tests,
        // so it is switched off before the base class cleans up.
        fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), 0);
        LibraryBlockResolverTest::TearDown();
    }

    // Returns the texts of the loader-statistics channel alone, in order, so records from other
    // channels cannot disturb a comparison.
    std::vector<std::string> traces() const
    {
        std::vector<std::string> texts;
        for (const auto& r : log.recordsOf(vns::logging::loaderStatisticsChannel())) {
            texts.push_back(r.text);
        }
        return texts;
    }

    linktest::OpenLibrary lib{u"rlibver"};
    // Initialised through `lib`, so it has to be declared after it.
    VNBlock& x = lib.add(u"X");
    fl::log::LogRecorder log;
};

// The four records show two passes. The first finds the entry for 1.2 and logs the step as number
// pairs, 1 2 -> 1 5, because the path does not change; the second logs the same path again, finds
// nothing for 1.5 and ends at the block.
TEST_F(LibraryVersionTest, AVersionStepRaisesTheBlocksVersionAndRepeatsAtTheSamePath)
{
    EXPECT_EQ(resolve(u"rlibver/X", &linked), &x);
    EXPECT_EQ(getGrLibraryVersion(&linked), u"1.5");
    const std::string by = ", referenced by " + fl::i18n::to_string(linked.getFullPath());
    EXPECT_EQ(traces(), (std::vector<std::string>{"Resolve block: rlibver/X" + by, "Forwarding table entry found.\n",
                                                  "  Library version Pairs 1 2 -> 1 5", "Resolve block: rlibver/X" + by}));
}

TEST_F(LibraryVersionTest, VersionStepsDoNotCountAsHops)
{
    // 100 changes of path after the version step still resolve: the step was no hop.
    std::vector<vnsForwardingTable::Entry> entries = {vnsForwardingTable::Entry{}};
    // Two entries share the old path X and are told apart by version: 1.0 to 1.4 raises the
    // version in place, 1.5 to 1.9 leaves for Q1. A block at 1.2 must therefore take the version
    // step before it can take the first hop.
    entries[0] = linktest::entry(u"rlibver/X", u"rlibver/X");
    entries[0].anyVersion = false;
    entries[0].fromVersion = {1, 0};
    entries[0].untilVersion = {1, 4};
    entries[0].toVersion = {1, 5};
    entries.push_back(linktest::entry(u"rlibver/X", u"rlibver/Q1"));
    entries.back().anyVersion = false; // only once the block is at 1.5
    entries.back().fromVersion = {1, 5};
    entries.back().untilVersion = {1, 9};
    // Adds the 99 entries Q1 -> Q2 up to Q99 -> Q100. With X -> Q1 that makes exactly 100 changes
    // of path, so if the version step counted as well, the total would be 101 and the resolve
    // would fail.
    for (int i = 1; i < 100; ++i) {
        entries.push_back(linktest::entry(u("rlibver/Q" + std::to_string(i)), u("rlibver/Q" + std::to_string(i + 1))));
    }
    VNBlock& q100 = lib.add(u"Q100");
    lib.setTable(entries);
    EXPECT_EQ(resolve(u"rlibver/X", &linked), &q100);
    // The later changes of path leave the version where the version step put it.
    EXPECT_EQ(getGrLibraryVersion(&linked), u"1.5");
}

TEST_F(LibraryVersionTest, AVersionThatDoesNotPersistEndsAtTheVersionStepLimit)
{
    // Something puts the old version back before every step: each step repeats the version step.
    int steps = 0;
    // The shadowing check serves as a hook that the resolver calls on every pass. Setting the
    // version back to 1.2 there makes the entry for 1.0 to 1.4 match again and again, so the path
    // never changes and the hop limit cannot end the loop.
    const auto saved = vnFileState::setShadowingCheck([&](const VNRootBD*, int) -> vnsvDiagnosticImpl* {
        ++steps;
        setGrLibraryVersion(&linked, u"1.2");
        // Null reports no shadowing and lets the resolver go on; a diagnostic would end the
        // resolve for a different reason.
        return nullptr;
    });
    try {
        resolve(u"rlibver/X", &linked);
        ADD_FAILURE() << "no limit";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The version-step limit is reported with the same pair of identifiers as the hop limit.
        EXPECT_EQ(e.diagnostic().items.at(0).identifier(), "Vantric:Libraries:MissingLibrary");
        EXPECT_EQ(e.diagnostic().items.at(0).causes.at(0).items.at(0).identifier(), "Vantric:Engine:MaximumFwdTimesExceed");
    }
    // The callback refers to locals of this test, so the previous check is put back before they go
    // out of scope.
    vnFileState::setShadowingCheck(saved);
    // The check runs once more than the number of permitted steps: the pass that goes over the
    // limit has also called it before failing.
    EXPECT_EQ(steps, LibraryBlockResolver::MAX_VERSION_STEPS + 1);
}

// A lone number is the second part, so "3" reads as 0.3, and a part left out beside the dot is 0.
// Spaces before a number and a sign are accepted. A third part, trailing letters, a star with a
// further part, a space before the dot and a number too large to hold give no version at all.
TEST(LibraryVersionTextTest, VersionTextsReadAsTheResolverReadsThem)
{
    struct Case {
        const char16_t* text;
        std::optional<Version> version;
    };
    for (const Case& c : {Case{u"3", Version{0, 3}}, Case{u"*", Version{0, 0}}, Case{u"1.2", Version{1, 2}},
                          Case{u" 1. -4", Version{1, -4}}, Case{u"+2.7", Version{2, 7}}, Case{u"1.", Version{1, 0}},
                          Case{u".5", Version{0, 5}}, Case{u"1.2.3", std::nullopt}, Case{u"1.2a", std::nullopt},
                          Case{u"*.1", std::nullopt}, Case{u"1 .2", std::nullopt}, Case{u"99999999999", std::nullopt}}) {
        EXPECT_EQ(LibraryBlockResolver::parseLibraryVersion(c.text), c.version) << fl::i18n::to_string(c.text);
    }
}

// The same unreadable text is tried against two tables. With the fixture's plain version entry it
// passes silently; with an entry that names a transformation function it is reported. In both
// cases the block at the original path is returned and the stored text is left as it was.
TEST_F(LibraryVersionTest, AnInvalidVersionIsReportedOnlyForATransformEntryAndResolvesWithoutForwarding)
{
    setGrLibraryVersion(&linked, u"1.2a");
    EXPECT_EQ(resolve(u"rlibver/X", &linked), &x);
    EXPECT_TRUE(warningIds().empty());
    vnsForwardingTable::Entry t = linktest::entry(u"rlibver/X", u"rlibver/Y");
    t.transformFcn = vnsvString(u"rlib_transform");
    t.anyVersion = false;
    t.fromVersion = {1, 0};
    t.untilVersion = {1, 9};
    // Y exists, so following the entry by mistake would return another block and not merely fail.
    lib.add(u"Y");
    lib.setTable({t});
    EXPECT_EQ(resolve(u"rlibver/X", &linked), &x) << "no forwarding with a version that does not read";
    EXPECT_EQ(warningIds(), (std::vector<std::u16string>{u"Vantric:Libraries:InvalidLibraryVersion"}));
    EXPECT_EQ(getGrLibraryVersion(&linked), u"1.2a");
}

// ---- transformation functions

class TransformationFunctionTest : public LibraryBlockResolverTest {
protected:
    // Gives the linked block something for a function to transform: one instance parameter, Gain =
    // 2, and the library version 1.0. The tests read both back to see what a resolve changed.
    void SetUp() override
    {
        LibraryBlockResolverTest::SetUp();
        interp::clearRecordedCalls();
        LinkInfo* info = getBlockLinkInfo(&linked, true);
        info->hasInstanceData = true;
        info->instanceData = {{u"Gain", InstanceDataParam{u"2", 0}}};
        setGrLibraryVersion(&linked, u"1.0");
    }
    // Installs a single entry from X with target version 2.0, replacing the previous table. An
    // empty `newPath` leaves the choice of path to the function; a filled one sets the table's
    // path against it.
    void setEntry(const std::u16string& newPath, const char16_t* fcn = u"rlib_fwd")
    {
        vnsForwardingTable::Entry e = linktest::entry(u"rlibfn/X", newPath);
        e.transformFcn = vnsvString(fcn);
        e.toVersion = {2, 0};
        lib.setTable({e});
    }
    // A function that answers the given new path and instance data and remembers its input.
    void answer(std::function<dxArray*()> makeOutput)
    {
        // `emplace` destroys the earlier registration before it makes the new one, so a test can
        // call `answer` repeatedly under the same name.
        function.emplace("rlib_fwd", [this, makeOutput](int, dxArray** out, int nrhs, const dxArray* const* in) {
            ASSERT_EQ(nrhs, 1);
            // Copied because the input array belongs to the caller, while the tests examine it
            // after the resolve has returned.
            seen = dxDuplicateArray(in[0]);
            // The mark, the current block and the hold on the library's graph are sampled here
            // because they matter while the function runs; by the time `resolve` returns, the mark
            // and the hold are gone again.
            inCallback = linked.getGrInCallback();
            currentBlock = vnCurrentGraph::getCurrentBlock();
            libraryHeld = AcquireGraph::holds(lib.diagram().getRootGraph());
            out[0] = makeOutput();
        });
    }
    // Builds the struct with the two fields the resolver expects. Either argument may be null,
    // which the tests use for a field without a value.
    static dxArray* output(dxArray* data, dxArray* path)
    {
        const char* fields[] = {"NewInstanceData", "NewBlockPath"};
        dxArray* s = dxCreateStructMatrix(1, 1, 2, fields);
        dxSetField(s, 0, "NewInstanceData", data);
        dxSetField(s, 0, "NewBlockPath", path);
        return s;
    }
    // The value is stored as text, in the form in which the block's own instance data holds it.
    static dxArray* gainData(const char16_t* value)
    {
        const char* fields[] = {"Gain"};
        dxArray* s = dxCreateStructMatrix(1, 1, 1, fields);
        dxSetField(s, 0, "Gain", dxCreateString_UTF16(value));
        return s;
    }
    void TearDown() override
    {
        dxDestroyArray(seen);
        LibraryBlockResolverTest::TearDown();
    }

    // The library comes first because the three blocks below are initialised from it.
    linktest::OpenLibrary lib{u"rlibfn"};
    VNBlock& x = lib.add(u"X");
    VNBlock& y = lib.add(u"Y");
    VNBlock& z = lib.add(u"Z");
    std::optional<interp::ScopedFunction> function;
    dxArray* seen = nullptr;
    bool inCallback = false;
    VNBlock* currentBlock = nullptr;
    int libraryHeld = 0;
};

TEST_F(TransformationFunctionTest, TheTablesPathWinsAndTheInstanceDataIsReplaced)
{
    setEntry(u"rlibfn/Y");
    answer([] { return output(gainData(u"3"), dxCreateString_UTF16(u"rlibfn/Z")); });
    EXPECT_EQ(resolve(u"rlibfn/X", &linked), &y);
    EXPECT_EQ(get_param_instance_data(&linked, u"Gain")->value, u"3");
    EXPECT_EQ(getGrLibraryVersion(&linked), u"1.0") << "a change of path leaves the version";

    // What the function was given, and around what.
    ASSERT_NE(seen, nullptr);
    // The function receives one struct with exactly these two fields in this order; functions
    // written against this layout depend on the names checked here and below.
    EXPECT_EQ(dxGetNumberOfFields(seen), 2);
    EXPECT_STREQ(dxGetFieldNameByNumber(seen, 0), "ForwardingTableEntry");
    EXPECT_STREQ(dxGetFieldNameByNumber(seen, 1), "InstanceData");
    const dxArray* entry = dxGetField(seen, 0, "ForwardingTableEntry");
    EXPECT_EQ(dxArrayToUString(dxGetField(entry, 0, "__vnOldName__")), u"rlibfn/X");
    EXPECT_EQ(dxArrayToUString(dxGetField(entry, 0, "__vnNewName__")), u"rlibfn/Y");
    // The first look-up (with version (0, 0)) found the entry: the block's version was not asked.
    EXPECT_EQ(dxo::modelversion::read(dxGetField(entry, 0, "__vnOldVersion__")), (std::pair<double, double>{0, 0}));
    // The function is told the entry's target version even though the block itself stays at 1.0.
    EXPECT_EQ(dxo::modelversion::read(dxGetField(entry, 0, "__vnNewVersion__")), (std::pair<double, double>{2, 0}));
    EXPECT_EQ(dxArrayToUString(dxGetField(dxGetField(seen, 0, "InstanceData"), 0, "Gain")), u"2");
    EXPECT_TRUE(inCallback);
    EXPECT_EQ(currentBlock, &linked);
    // The library's root graph is held exactly once during the call, and the count is back to 0
    // afterwards, so the hold is balanced.
    EXPECT_EQ(libraryHeld, 1);
    EXPECT_FALSE(linked.getGrInCallback()) << "the mark is reset";
    EXPECT_EQ(AcquireGraph::holds(lib.diagram().getRootGraph()), 0);
    EXPECT_TRUE(warningIds().empty());
}

// With no path in the table, the function's answer decides. An empty 0-by-0 double is accepted as
// instance data and clears the block's parameters, whereas the next test shows that a double with
// a value is refused.
TEST_F(TransformationFunctionTest, WithoutATablePathTheFunctionsPathIsTaken)
{
    setEntry(u"");
    answer([] { return output(dxCreateDoubleMatrix(0, 0), dxCreateString_UTF16(u"rlibfn/Z")); });
    EXPECT_EQ(resolve(u"rlibfn/X", &linked), &z);
    EXPECT_EQ(get_param_instance_data(&linked, u"Gain"), nullptr) << "empty instance data replaces it too";
}

TEST_F(TransformationFunctionTest, BadOutputOnlyWarnsAndResolutionGoesOn)
{
    struct Case {
        std::function<dxArray*()> output;
        const char16_t* warning;
    };
    // The cases go from the outside in: no struct at all, a struct with an extra field, instance
    // data that is a number, a path that is a number, and a path that is absent. The third
    // supplies a usable path and the last usable data, to show that one bad half discards the good
    // one too.
    const std::vector<Case> cases = {
        {[] { return dxCreateDoubleScalar(1); }, u"Vantric:Libraries:TransformationFcnInvalidOutputData"},
        {[] {
             const char* fields[] = {"NewInstanceData", "NewBlockPath", "Extra"};
             return dxCreateStructMatrix(1, 1, 3, fields);
         },
         u"Vantric:Libraries:TransformationFcnInvalidOutputData"},
        {[] { return output(dxCreateDoubleScalar(4), dxCreateString_UTF16(u"rlibfn/Z")); },
         u"Vantric:Libraries:TransformationFcnInvalidOutputData"},
        {[] { return output(nullptr, dxCreateDoubleScalar(4)); }, u"Vantric:Libraries:TransformationFcnInvalidOutputData"},
        {[] { return output(gainData(u"9"), nullptr); }, u"Vantric:Libraries:TransformationFcnLibBlockPathNotDefined"},
    };
    for (const Case& c : cases) {
        // Cleared on every round so that the first warning found below belongs to the current
        // case.
        vnsv::clearRecordedWarnings();
        // The empty path means that the refused output leaves no new path at all, so the resolve
        // has to stay at X.
        setEntry(u"");
        answer(c.output);
        // The entry's version step goes on: the block ends at X with version 2.0.
        setGrLibraryVersion(&linked, u"1.0");
        EXPECT_EQ(resolve(u"rlibfn/X", &linked), &x);
        const std::vector<std::u16string> ids = warningIds();
        ASSERT_FALSE(ids.empty());
        // Only the first warning is compared, because a round may record more than one.
        EXPECT_EQ(ids.front(), c.warning);
        // For the last case this is the telling check: the function offered Gain = 9 together with
        // a missing path, and the 9 must not reach the block.
        EXPECT_EQ(get_param_instance_data(&linked, u"Gain")->value, u"2") << "nothing changed";
    }
}

// A failed call does not stop forwarding when the table supplies the path: both halves still end
// at Y. The two warnings come in a fixed order, the interpreter's own error first and the general
// transformation warning after it.
TEST_F(TransformationFunctionTest, AFailingOrUnacceptableFunctionOnlyWarns)
{
    setEntry(u"rlibfn/Y", u"rlib_missing_fn");
    EXPECT_EQ(resolve(u"rlibfn/X", &linked), &y);
    EXPECT_EQ(warningIds(), (std::vector<std::u16string>{u"Vantric:General:UndefinedFunction",
                                                         u"Vantric:Libraries:ErrorInTransformationFcn"}));

    // A name that is no identifier is never called, whatever is registered under it.
    vnsv::clearRecordedWarnings();
    // Registered under the odd name on purpose, so the call would succeed if it were made, and its
    // body would fail the test.
    interp::ScopedFunction odd("rlib_fwd; evil", [](int, dxArray**, int, const dxArray* const*) { FAIL() << "called"; });
    setEntry(u"rlibfn/Y", u"rlib_fwd; evil");
    // The first half has already tried a call; clearing the record makes the emptiness check cover
    // the next resolve alone.
    interp::clearRecordedCalls();
    EXPECT_EQ(resolve(u"rlibfn/X", &linked), &y);
    EXPECT_TRUE(interp::recordedCalls().empty());
    // The undefined-function warning is absent here because the interpreter was never asked.
    EXPECT_EQ(warningIds(), (std::vector<std::u16string>{u"Vantric:Libraries:ErrorInTransformationFcn"}));
}

// The three possible ends are kept distinct: Z through the versioned entry, Y through the
// function's answer, X when neither takes effect. Without a referencing block there is no version
// to match against 1.0 to 1.9 and no instance data to transform, so X is returned.
TEST_F(TransformationFunctionTest, WithoutAReferencingBlockOnlyTheFirstLookUpIsMadeAndNoFunctionRuns)
{
    vnsForwardingTable::Entry versioned = linktest::entry(u"rlibfn/X", u"rlibfn/Z");
    versioned.anyVersion = false;
    versioned.fromVersion = {1, 0};
    versioned.untilVersion = {1, 9};
    vnsForwardingTable::Entry transform = linktest::entry(u"rlibfn/X", u"");
    transform.transformFcn = vnsvString(u"rlib_fwd");
    transform.toVersion = {3, 0};
    lib.setTable({versioned, transform});
    answer([] { return output(nullptr, dxCreateString_UTF16(u"rlibfn/Y")); });
    EXPECT_EQ(resolve(u"rlibfn/X", nullptr), &x);
    EXPECT_EQ(seen, nullptr) << "no function runs";
    EXPECT_EQ(getGrLibraryVersion(&linked), u"1.0");
    // With the block, its version 1.0 matches the versioned entry.
    EXPECT_EQ(resolve(u"rlibfn/X", &linked), &z);
}

// ---- libraries open and not open

TEST_F(LibraryBlockResolverTest, AnOpenLibraryWithoutATableIsLookedUpDirectlyAndCached)
{
    linktest::OpenLibrary lib(u"rlibopen");
    VNBlock& g = lib.add(u"G");
    EXPECT_EQ(resolve(u"rlibopen/G", &linked), &g);
    // The cache answers in two parts: `found` says whether the path is known, `block` what it
    // resolved to. A remembered failure is therefore found with a null block, which differs from a
    // path that was never asked for.
    const auto hit = ResolvedLibraryBlockCache::findInCache(vnsvString(u"rlibopen/G"));
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.block, &g);

    // Missing from a completely loaded library: the failure is cached.
    EXPECT_THROW(resolve(u"rlibopen/None", &linked), vnlinks::MissingBlockInLibException);
    EXPECT_TRUE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"rlibopen/None")).found);
    EXPECT_EQ(ResolvedLibraryBlockCache::findInCache(vnsvString(u"rlibopen/None")).block, nullptr);
}

TEST_F(LibraryBlockResolverTest, ALibraryNeitherOpenNorOnThePathIsMissingAndRemembered)
{
    linktest::SearchPathFolder folder;
    try {
        resolve(u"rlibnowhere/Sub/G", &linked);
        ADD_FAILURE() << "resolved";
    } catch (const vnlinks::MissingLibraryException& e) {
        // The whole path is reported here, while the hop-limit diagnostic names only the library.
        EXPECT_EQ(std::get<std::u16string>(e.message().getArguments().at(0)), u"rlibnowhere/Sub/G") << "the block path";
        EXPECT_EQ(std::get<std::u16string>(e.message().getArguments().at(1)), linked.getFullPath());
    }
    const auto hit = ResolvedLibraryBlockCache::findInCache(vnsvString(u"rlibnowhere/Sub/G"));
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.block, nullptr);

    // Without the interpreter the search path is not asked.
    folder.write("rlibnoint.mdl", "{}");
    // The file lies on the search path, so switching the interpreter off is the one reason left
    // for the library to be missing. The setter returns the old value, which is put back below.
    const bool saved = vnsvSetDravexAvailable(false);
    EXPECT_THROW(resolve(u"rlibnoint/G", nullptr), vnlinks::MissingLibraryException);
    vnsvSetDravexAvailable(saved);
}

TEST_F(LibraryBlockResolverTest, AShadowedOpenLibraryFailsWithItsShadowingDiagnostic)
{
    linktest::OpenLibrary lib(u"rlibshadow");
    lib.add(u"G");
    // Answers with a diagnostic only for this library's diagram and with null for any other. G
    // exists in the library, so the exception shows that shadowing is checked before the block is
    // returned.
    const auto saved = vnFileState::setShadowingCheck([&](const VNRootBD* d, int option) -> vnsvDiagnosticImpl* {
        EXPECT_EQ(option, 1);
        return d == &lib.diagram() ? vnsvCreateDiagnostic(Vantric::Libraries::MissingLibrary(u"shadow", u"x"), "") : nullptr;
    });
    EXPECT_THROW(resolve(u"rlibshadow/G", &linked), vnsv::except::DiagnosticException);
    // The callback refers to `lib`, which is local to this test, so the previous check has to be
    // back before the test ends.
    vnFileState::setShadowingCheck(saved);
}

TEST_F(LibraryBlockResolverTest, AFileLibraryIsLoadedOnceWithEveryBlockOpenDiagramsReferTo)
{
    linktest::SearchPathFolder folder;
    // The forwarding table sits in the file itself, so it can be applied to paths before the
    // library has been loaded.
    const std::u16string file = folder.write("rlibfile.mdl", linktest::tableText({{"rlibfile/Old", "rlibfile/New"}}));
    // Open diagrams refer to three blocks of the library (one forwarded) and one of another.
    auto& refs = vnBlockDiagramLoadSave::get(&model.diagram())->referencedLibraryBlockPaths;
    refs.add(VNBlockPath(u"rlibfile/A"));
    refs.add(VNBlockPath(u"rlibfile/Old"));
    refs.add(VNBlockPath(u"rlibother/Q"));
    refs.add(VNBlockPath(u"rlibfile/A"));
    std::vector<std::unique_ptr<linktest::OpenLibrary>> loaded;
    std::vector<std::u16string> requested;
    // Stands in for the loader: argument 2 is the list of wanted blocks and argument 4 receives
    // the loaded diagram. The paths are copied out during the call, because the list is only
    // passed by pointer.
    ctx.engine.rec.answerWith("loadLibraryByFileName", [&](const vntest::RecordedCall& c) {
        const VNBlockPathList* list = c.arg<const VNBlockPathList*>(2);
        for (std::size_t i = 0; i < list->size(); ++i) {
            requested.push_back(list->at(i).getFullPath());
        }
        // Creating the object opens the library, and keeping it in `loaded` leaves it open for the
        // later resolves.
        loaded.push_back(std::make_unique<linktest::OpenLibrary>(u"rlibfile"));
        loaded.back()->add(u"A");
        loaded.back()->add(u"G");
        loaded.back()->add(u"New");
        *c.arg<VNRootBD**>(4) = &loaded.back()->diagram();
        // A null diagnostic stands for success.
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    VNBlock* g = resolve(u"rlibfile/G", &linked);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(g, loaded[0]->builder.root().findBlock(u"G"));
    // The first argument is null because no diagram of this library is open yet; the partial-load
    // test passes the open diagram instead.
    EXPECT_EQ(ctx.engine.rec.texts(),
              (std::vector<std::string>{"loadLibraryByFileName(null, " + fl::i18n::to_string(file) + ", ptr, 0, ptr)"}));
    // The requested block comes first, then the referenced ones in their order. The repeated A
    // appears once, Old is listed as its target New, and the path from the other library is left
    // out.
    EXPECT_EQ(requested, (std::vector<std::u16string>{u"rlibfile/G", u"rlibfile/A", u"rlibfile/New"}));
    // The library is open now: the other links need no load.
    EXPECT_EQ(resolve(u"rlibfile/A", &linked), loaded[0]->builder.root().findBlock(u"A"));
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 1u);
}

TEST_F(LibraryBlockResolverTest, APartlyLoadedLibraryIsLoadedForAMissingOrIncompleteBlock)
{
    linktest::OpenLibrary lib(u"rlibpart");
    VNBlock& partial = lib.add(u"P");
    // Both the block and its library are marked as partly loaded; finding the block by name is
    // then not enough, and the resolver must have it completed first.
    partial.setGrLoadStage(1);
    vnBlockDiagramLoadSave::get(&lib.diagram())->loadState = 1;
    ctx.engine.rec.answerWith("loadLibraryByFileName", [&](const vntest::RecordedCall& c) {
        EXPECT_EQ(c.arg<VNRootBD*>(0), &lib.diagram()) << "loaded into the open diagram";
        // The load finishes the block in place, so the pointer the resolver returns is the one
        // that existed before.
        partial.setGrLoadStage(VNRootBlock::LOAD_STAGE_COMPLETE);
        *c.arg<VNRootBD**>(4) = &lib.diagram();
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    EXPECT_EQ(resolve(u"rlibpart/P", &linked), &partial);
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 1u);
    // A failing load reaches the caller as it was raised.
    ctx.engine.rec.failWith("loadLibraryByFileName", Vantric::Libraries::MissingLibrary(u"load", u"failed"));
    // The first load completed the block, so it is made incomplete again; otherwise no load would
    // be needed and the prepared failure would never be raised.
    partial.setGrLoadStage(1);
    EXPECT_THROW(resolve(u"rlibpart/P", &linked), vnsv::except::DiagnosticException);
}

// A to D takes three changes of path within one file. One table extraction and one opened reader
// are expected for the whole chain, and both are handed on to the load so that it need not repeat
// that work.
TEST_F(LibraryBlockResolverTest, AChainInsideOneContainerFileReadsItsTableOnceAndHandsTheReaderToTheLoad)
{
    linktest::SearchPathFolder folder;
    folder.writePackage("rlibpkg.vnx", linktest::tableText({{"rlibpkg/A", "rlibpkg/B"}, {"rlibpkg/B", "rlibpkg/C"},
                                                      {"rlibpkg/C", "rlibpkg/D"}}));
    // The counters are static and carry over from earlier tests, so they are reset before the
    // exact counts below.
    vnsForwardingTableStats::reset();
    vnsPackageReader::resetCounts();
    std::vector<std::unique_ptr<linktest::OpenLibrary>> loaded;
    bool readerGiven = false;
    bool tableGiven = false;
    ctx.engine.rec.answerWith("loadLibraryFromPackage", [&](const vntest::RecordedCall& c) {
        // The reader is passed as a pointer to its owner, which lets the load take it over.
        // Resetting it here means that the resolver cannot rely on having a reader once the load
        // has returned.
        auto* reader = c.arg<std::unique_ptr<vnsPackageReader>*>(1);
        readerGiven = *reader != nullptr;
        tableGiven = c.arg<const vnsForwardingTable*>(4) != nullptr;
        reader->reset(); // the load keeps the reader
        loaded.push_back(std::make_unique<linktest::OpenLibrary>(u"rlibpkg"));
        loaded.back()->add(u"D");
        *c.arg<VNRootBD**>(5) = &loaded.back()->diagram();
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    VNBlock* d = resolve(u"rlibpkg/A", &linked);
    EXPECT_EQ(d, loaded.at(0)->builder.root().findBlock(u"D"));
    EXPECT_EQ(vnsForwardingTableStats::extractions(), 1);
    EXPECT_EQ(vnsPackageReader::openCount(), 1);
    EXPECT_TRUE(readerGiven);
    EXPECT_TRUE(tableGiven);
    // A container file is loaded through the package call; the call by file name must not be made
    // in addition.
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 0u);
}

TEST_F(LibraryBlockResolverTest, TraceRecordsAreFormattedOnlyWhileTheChannelIsOn)
{
    linktest::OpenLibrary lib(u"rlibtrace");
    VNBlock& b = lib.add(u"B");
    lib.setTable({linktest::entry(u"rlibtrace/A", u"rlibtrace/B")});
    fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), 0);
    // The count is cumulative over the process, so it is compared with this starting value and not
    // with zero.
    const auto before = LibraryBlockResolver::formattedTraceRecords();
    EXPECT_EQ(resolve(u"rlibtrace/A", &linked), &b);
    EXPECT_EQ(LibraryBlockResolver::formattedTraceRecords(), before);

    fl::log::LogRecorder log;
    fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), fl::log::information);
    // Without a referencing block the text after "referenced by" is empty; the record itself is
    // still written.
    EXPECT_EQ(resolve(u"rlibtrace/A", nullptr), &b);
    fl::log::diagnostic_logger::setEnabledEventTypes(vns::logging::loaderStatisticsChannel(), 0);
    std::vector<std::string> texts;
    for (const auto& r : log.recordsOf(vns::logging::loaderStatisticsChannel())) {
        texts.push_back(r.text);
        EXPECT_EQ(r.eventType, 8u);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Resolve block: rlibtrace/A, referenced by ", "Forwarding table entry found.\n",
                                               "  rlibtrace/A -> rlibtrace/B", "Resolve block: rlibtrace/B, referenced by "}));
    // Four texts were captured and the counter rose by four, so the resolve made while the channel
    // was off formatted nothing.
    EXPECT_EQ(LibraryBlockResolver::formattedTraceRecords(), before + 4);
}

// A doubled slash stands for a slash inside a name: "lib/a//b/C" holds the two names "a/b" and "C"
// below the library, and equals a path built from those parts. "lib/a/b/C" has three names and is
// a different path. Index 2 is one past the end of the two entries and throws.
TEST(VNBlockPathCopyListTest, CopiesInOrderAndFindsEqualPaths)
{
    VNBlockPathCopyList list;
    list.add(VNBlockPath(u"lib/a//b/C"));
    list.add(VNBlockPath(u"lib/D"));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).getBlockNames(), (std::vector<std::u16string>{u"a/b", u"C"}));
    EXPECT_TRUE(list.contains(VNBlockPath(u"lib", {u"a/b", u"C"})));
    EXPECT_FALSE(list.contains(VNBlockPath(u"lib/a/b/C")));
    EXPECT_FALSE(list.contains(VNBlockPath(u"/D")));
    EXPECT_THROW(list.at(2), std::out_of_range);
}

} // namespace
