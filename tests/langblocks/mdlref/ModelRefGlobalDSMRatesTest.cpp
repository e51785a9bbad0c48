// The rates at which model blocks access global data stores through their referenced models: the
// parent's table that every model block of "top" records its rates in (with the multitask messages
// for differing rates), the rates a block records from its compile target and its port groups, and
// the rates it offers an engine sample-time table.

#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTimeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace st = vnexec::execspec::sampletime;
using st::SampleTime;
using Handle = VNBlock::SampleTimeHandle;
using Rate = vnexec::execspec::rate::RateSpec;
using Group = PortGroupedBlock::FcnCallPortGroup;
using lbtest::Message;
using lbtest::raised;

// An infinite period with offset 0 is how these tests write the constant rate, both for port
// groups and for constraint records.
constexpr double inf = std::numeric_limits<double>::infinity();

// A table entry as text: "rate @ path".
std::vector<std::string> entries(const PortGroupedBlock::GlobalDSMRateHash& table, const std::string& name)
{
    // A store that has no entry in the table gives an empty list, not a failure. The texts keep
    // the order of the table's entries, so the comparisons below also fix the order in which rates
    // are recorded.
    std::vector<std::string> out;
    const auto found = table.find(name);
    if (found == table.end()) {
        return out;
    }
    for (const auto& [rate, path] : found->second) {
        out.push_back(vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(rate.period, rate.offset) +
                      " @ " + fl::i18n::to_string(path));
    }
    return out;
}

std::vector<Message> warnings()
{
    // Reading drains the recorder: the messages of all items are collected and the recorded
    // warnings are then cleared. A second call therefore reports only what was raised since the
    // first, and a test must read one step's warnings before it starts the next.
    std::vector<Message> out;
    for (const vnsvDiagnosticImpl& w : vnsv::recordedWarnings()) {
        for (const vnsvDiagnosticItem& item : w.items) {
            out.push_back(lbtest::messageOf(*item.message));
        }
    }
    vnsv::clearRecordedWarnings();
    return out;
}

// Both blocks sit in one diagram and share the rate table kept in that diagram's root
// function-call information, so a rate recorded by M1 is what M2's rate is compared with.
class ModelRefGlobalDSMRatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is scripted before the targets are created, because target() later casts them
        // to the test type without a check.
        mrtest::scriptCompTgts(ctx.engine);
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        for (ModelRefBlock* m : {&m1, &m2}) {
            m->setGrParamValue(mdlref::prm::ModelName, "child");
            ASSERT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        }
        GetRootIOFcnCallInfo(&b.diagram()).mGlobalDSMRates.clear();
        // The setting 1 reports differing rates as warnings, which most tests here read back; 2
        // raises an error and 0 says nothing.
        setting(1);
        // Whatever the setup itself reported is dropped, so that the first warnings() of a test
        // starts from nothing.
        vnsv::clearRecordedWarnings();
    }
    void TearDown() override
    {
        // The compiled information goes while the diagram and the engine context still exist; the
        // fixture's members are destroyed only after this method returns.
        m1.destroyCompiledInformation();
        m2.destroyCompiledInformation();
        vnsv::clearRecordedWarnings();
    }

    static mrtest::TestCompTgt& target(ModelRefBlock& m) { return *static_cast<mrtest::TestCompTgt*>(m.getCompTgt()); }
    PortGroupedBlock::GlobalDSMRateHash& table() { return GetRootIOFcnCallInfo(&b.diagram()).mGlobalDSMRates; }
    void setting(int value) { BDConfigSetInfo::getDebugComponent(b.diagram()).multiTaskDSMMsg = value; }
    void record(ModelRefBlock& m, double period)
    {
        // The block passes its own full path along with the rate. Comparing that path with the one
        // stored in an entry selects between the two message forms.
        m.validateAndCacheDescExpFcnMdlGlobalDSMRateSpec(table(), "G", Rate(period, 0.0), m.getFullPath());
    }
    // A served function's group of the block at the compiled rate.
    static void group(ModelRefBlock& m, const Handle& rate)
    {
        Group g(-1);
        g.mIsServerFcnCall = true;
        g.mCompiledTs = rate;
        // A group is known by its position in this vector, and the sets of groups that access a
        // store hold these positions. The order of the group() calls in a test therefore matters.
        m.mFcnCallPortGroups.push_back(g);
        // The count is kept apart from the vector and has to be brought back in step after every
        // push.
        m.mNumFcnCallPortGroups = static_cast<int>(m.mFcnCallPortGroups.size());
    }
    static void constraint(ModelRefBlock& m, double period, double offset, int kind)
    {
        auto c = std::make_shared<MdlRefSampleTimeConstraint>();
        c->period = period;
        c->offset = offset;
        c->kind = static_cast<std::uint8_t>(kind);
        // Records with the same store name add up: three calls for G leave three records, which
        // the sample-time table test relies on.
        m.getSampleTimeConstraints().emplace("G", c);
    }

    // The context is declared first, so it is built before the host and destroyed after it. The
    // references below point into the host and must follow it.
    vntest::ScopedEngineContexts ctx;
    lbtest::LangBlocksHost host{u"top"};
    vntest::DiagramBuilder& b = host.builder();
    ModelRefBlock& m1 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M1", 1, 0));
    ModelRefBlock& m2 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M2", 1, 0));
};

TEST_F(ModelRefGlobalDSMRatesTest, TheFirstRateAndAnEqualOneAreRecordedWithoutMessage)
{
    record(m1, 0.5);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1"}));
    // The same rate from another block: the entry takes the later block's path.
    record(m2, 0.5);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M2"}));
}

TEST_F(ModelRefGlobalDSMRatesTest, ANewRateIsComparedWithEveryEntryAndRecordedOnce)
{
    record(m1, 0.5);
    record(m2, 1.0);
    // The arguments are the model, the store, the recording block, the block of the compared
    // entry, the new rate and the entry's rate. Here M2's 1 meets M1's 0.5.
    EXPECT_EQ(warnings(), (std::vector<Message>{{"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls",
                                                 {"top", "G", "top/M2", "top/M1", "1", "0.5"}}}));
    // Both entries differ: two messages, the first in the form for the block's own entry.
    record(m1, 0.25);
    // The messages follow the order of the entries. Against M1's own 0.5 the message needs just
    // one path, while against M2's 1 it names both blocks.
    EXPECT_EQ(warnings(),
              (std::vector<Message>{
                  {"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls2", {"top", "G", "top/M1", "0.25", "0.5"}},
                  {"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls",
                   {"top", "G", "top/M1", "top/M2", "0.25", "1"}}}));
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1", "1 @ top/M2", "0.25 @ top/M1"}));
    // One entry equal, the others differing: a message each, no new entry, the equal one moves.
    record(m2, 0.5);
    // M2 now meets its own entry at 1 and M1's entry at 0.25, which is why the one-path form comes
    // first. The equal entry at 0.5 causes no message.
    EXPECT_EQ(warnings(),
              (std::vector<Message>{
                  {"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls2", {"top", "G", "top/M2", "0.5", "1"}},
                  {"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls",
                   {"top", "G", "top/M2", "top/M1", "0.5", "0.25"}}}));
    // The equal entry keeps its place at the front; only its path changes from M1 to M2.
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M2", "1 @ top/M2", "0.25 @ top/M1"}));
}

TEST_F(ModelRefGlobalDSMRatesTest, TheSettingDecidesBetweenErrorWarningAndSilence)
{
    record(m1, 0.5);
    setting(2);
    EXPECT_EQ(raised([&] { record(m2, 1.0); }),
              (Message{"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls", {"top", "G", "top/M2", "top/M1", "1", "0.5"}}));
    // The error leaves before the new rate is stored, so the table still holds just M1's 0.5.
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1"}));
    // Silence concerns the message alone. M2's 1 is still compared as a new rate and is recorded
    // behind the first.
    setting(0);
    record(m2, 1.0);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1", "1 @ top/M2"}));
}

TEST_F(ModelRefGlobalDSMRatesTest, ABlockRecordsItsDescendantsRatesAndItsGroupRates)
{
    // M1 references a model whose descendants access G at 0.5 and 1, and H at 2.
    target(m1).globalDSMRateList = {{"G", Rate(0.5, 0.0)}, {"H", Rate(2.0, 0.0)}};
    // The list gives G a single rate, 0.5, and the map gives it two. The entry at 1 in the result
    // shows that the rates come from the map.
    target(m1).globalDSMRateMap = {{"G", {Rate(0.5, 0.0), Rate(1.0, 0.0)}}, {"H", {Rate(2.0, 0.0)}}};
    m1.buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash();
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1", "1 @ top/M1"}));
    EXPECT_EQ(entries(table(), "H"), (std::vector<std::string>{"2 @ top/M1"}));
    // Its own two rates of G: the form of the message for a block's own entry.
    EXPECT_EQ(warnings(), (std::vector<Message>{{"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls2",
                                                 {"top", "G", "top/M1", "1", "0.5"}}}));

    // M2 references an export-function model whose groups access G; only its periodic group rates
    // count.
    target(m2).rec.answer("getIsExportFcnDiagram", true);
    // The positions are 0 constant, 1 asynchronous, 2 inherited, 3 and 4 events, 5 the period 1
    // and 6 the period 0.125.
    group(m2, SampleTime::create(inf, 0.0));
    group(m2, st::GenericAsyncSampleTime::getInstance());
    group(m2, st::InheritedSampleTime::getInstance());
    group(m2, st::ModelWideEventSampleTime::create(7, u"Initialize"));
    group(m2, st::ModelWideEventSampleTime::create(9, u"reset"));
    group(m2, SampleTime::create(1.0, 0.0));
    group(m2, SampleTime::create(0.125, 0.0));
    // G is reached by groups 0 to 5, of which only group 5 is periodic, so it yields 1. K has
    // group 6 instead and yields 0.125.
    m2.mPortGroupsRequireSameRate.mPortGroupsAccessingGlobalDSM["G"] = {0, 1, 2, 3, 4, 5};
    m2.mPortGroupsRequireSameRate.mPortGroupsAccessingGlobalDSM["K"] = {0, 1, 2, 3, 4, 6};
    m2.buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash();
    // M1's entry at 1 equals M2's group rate and passes to M2. The entry at 0.5 differs, which
    // gives the single message checked below.
    EXPECT_EQ(entries(table(), "G"), (std::vector<std::string>{"0.5 @ top/M1", "1 @ top/M2"}));
    EXPECT_EQ(entries(table(), "K"), (std::vector<std::string>{"0.125 @ top/M2"}));
    EXPECT_EQ(warnings(), (std::vector<Message>{{"Vantric:FcnCall:MultiTsGlobalDSMAccessedByDescExpFcnMdls",
                                                 {"top", "G", "top/M2", "top/M1", "1", "0.5"}}}));
}

TEST_F(ModelRefGlobalDSMRatesTest, TheCompileTargetsRatesAreReadOnlyWhenItListsAccessedStores)
{
    // Only the map is filled here. With an empty list the block counts as accessing no store, and
    // the map is not consulted.
    target(m1).globalDSMRateMap = {{"G", {Rate(0.5, 0.0)}}};
    m1.buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash();
    EXPECT_TRUE(table().empty());
    EXPECT_FALSE(m1.isGlobalDSMAccessedByDescExpFcnMdl("G"));
    target(m1).globalDSMRateList = {{"G", Rate(0.5, 0.0)}};
    EXPECT_TRUE(m1.isGlobalDSMAccessedByDescExpFcnMdl("G"));
    EXPECT_FALSE(m1.isGlobalDSMAccessedByDescExpFcnMdl("H"));
    // A null store name is answered with false.
    EXPECT_FALSE(m1.isGlobalDSMAccessedByDescExpFcnMdl(nullptr));
    ASSERT_EQ(m1.getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl("G").size(), 1U);
    EXPECT_EQ(m1.getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl("G")[0], Rate(0.5, 0.0));
}

TEST_F(ModelRefGlobalDSMRatesTest, TheSampleTimeTableGetsTheBlocksAccessRatesButNoConstantOrEventRate)
{
    st::legacy::SampleTimeTable table;
    // No constraint record for the store: nothing.
    m1.addGlobalDSMSampleTimesToTable("G", table);
    EXPECT_EQ(table.size(), 0U);

    // The records' own rates: an asynchronous record gives the generic asynchronous sample time.
    constraint(m1, 0.5, 0.0, SampleTime::PERIODIC);
    // The values -1 and -1 of an asynchronous record do not reach the table; the kind alone leads
    // to the shared generic instance.
    constraint(m1, -1.0, -1.0, SampleTime::ASYNC);
    constraint(m1, inf, 0.0, SampleTime::CONSTANT);
    m1.addGlobalDSMSampleTimesToTable("G", table);
    // Three records give two entries, because the constant one is left out.
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at(0)->toString(), "0.5");
    EXPECT_EQ(table.at(1), st::GenericAsyncSampleTime::getInstance());

    // With the store accessed by the descendants: their rates, once per record.
    st::legacy::SampleTimeTable accessed;
    target(m1).globalDSMRateList = {{"G", Rate(0.25, 0.0)}};
    target(m1).globalDSMRateMap = {{"G", {Rate(0.25, 0.0), Rate(inf, 0.0), Rate(2.0, 0.5)}}};
    m1.addGlobalDSMSampleTimesToTable("G", accessed);
    // M1 still has its three records for G, yet they do not multiply the entries. The descendants'
    // rates replace the records' own 0.5, and the infinite one is left out as constant.
    ASSERT_EQ(accessed.size(), 2U);
    EXPECT_EQ(accessed.at(0)->toString(), "0.25");
    EXPECT_EQ(accessed.at(1)->toString(), "[2, 0.5]");

    // An export-function model: the rates of the groups that access the store.
    st::legacy::SampleTimeTable groups;
    target(m2).rec.answer("getIsExportFcnDiagram", true);
    // The record is needed for anything to be added at all, but its own rate 0.5 does not show up
    // in the result.
    constraint(m2, 0.5, 0.0, SampleTime::PERIODIC);
    group(m2, SampleTime::create(0.125, 0.0));
    group(m2, SampleTime::create(inf, 0.0));
    group(m2, st::ModelWideEventSampleTime::create(8, u"Terminate"));
    group(m2, st::GenericAsyncSampleTime::getInstance());
    group(m2, SampleTime::create(4.0, 0.0));
    // Group 4 with the period 4 is not in the set, so its rate must stay out of the table.
    m2.mPortGroupsRequireSameRate.mPortGroupsAccessingGlobalDSM["G"] = {0, 1, 2, 3};
    m2.addGlobalDSMSampleTimesToTable("G", groups);
    // Of groups 0 to 3 the constant and the event are skipped. The asynchronous group is kept
    // here, although the rate table of the parent takes no entry from such a group.
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups.at(0)->toString(), "0.125");
    EXPECT_EQ(groups.at(1), st::GenericAsyncSampleTime::getInstance());
    m2.addGlobalDSMSampleTimesToTable(nullptr, groups);
    EXPECT_EQ(groups.size(), 2U);
}

} // namespace
