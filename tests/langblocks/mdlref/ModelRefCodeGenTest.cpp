// The model block's code-generation record ("ParamSettings") and its checksum items: the fields in
// their order and texts, the function-call and event-port vectors, the task map of an
// export-function model, the structural checksum items and the simulation-state checksum.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnVariantConditionConverter.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Group = PortGroupedBlock::FcnCallPortGroup;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;
using vntest::RecordedCall;

// The text lines of the writer, with the count of every vector.
class CountingWriter : public vns::writer::blockDiagram {
public:
    // Notes the count before handing the call on, because the text line shows only the listed
    // values. Count and list can differ, as they do for function-call groups followed by event
    // ports.
    void wrVector(const char* name, int count, const std::string& text) override
    {
        counts[name] = count;
        vns::writer::blockDiagram::wrVector(name, count, text);
    }
    // Clears the lines of the base class and the counts together, so that both describe the same
    // record. Without it a second record would be appended to the first.
    void reset()
    {
        mLines.clear();
        counts.clear();
    }
    // Vector name to the count last written under it; a name that is missing means that the vector
    // was not written.
    std::map<std::string, int> counts;
};

// Returns copies of the recorded calls of one operation in the order they were made, so later
// calls or a clearing of the recorder do not disturb the result.
std::vector<RecordedCall> callsOf(const vntest::CallRecorder& rec, const std::string& op)
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : rec.calls()) {
        if (call.op == op) {
            out.push_back(call);
        }
    }
    return out;
}

// Fixture with one default model block named "Model" that references "child" and has a scripted
// target. Tests change the block, the target or the engine's answers, then call record() or
// line(), each of which writes a fresh record and looks at its text lines.
class ModelRefCodeGenTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // Has to come before createCompTgt() below, which gets its target from the scripted
        // engine.
        mrtest::scriptCompTgts(ctx.engine);
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // The diagram takes ownership of the new block; m is only a borrowed pointer and stays
        // valid as long as the diagram keeps the block.
        m = &b.adopt(std::unique_ptr<ModelRefBlock>(
                         static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                     u"Model");
        // Both names are set because they are read separately: the tests for protected models
        // change only the dialog name and leave the other one alone.
        m->setGrParamValue(prm::ModelNameDialog, "child");
        m->setGrParamValue(prm::ModelName, "child");
        ASSERT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        // An arbitrary index that the tests can recognize in the CompiledModelBlockIndex field.
        m->setCompiledModelBlockIndex(3);
        m->setInitStatusWorkIdx(-1); // as after propagation for a block without the work vector
        // XCG() takes no writer from its caller but asks the engine for it, so this answer is what
        // routes the record into the fixture's writer.
        ctx.engine.rec.answer<vns::writer::blockDiagram*>("getBdWriter", &writer);
    }
    // Runs before the members are destroyed, so the compiled information and the target go while
    // the scripted engine still exists.
    void TearDown() override { m->destroyCompiledInformation(); }

    // The cast holds because scriptCompTgts() makes the engine hand out test targets; it needs the
    // target created in SetUp().
    mrtest::TestCompTgt& target() { return *static_cast<mrtest::TestCompTgt*>(m->getCompTgt()); }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    // The record's lines, the element's opening and closing lines left out.
    std::vector<std::string> record()
    {
        writer.reset();
        m->XCG(nullptr);
        const std::vector<std::string>& lines = writer.lines();
        // EXPECT is used in place of ASSERT because the fatal form returns without a value and
        // cannot be used in a function that returns one.
        EXPECT_GE(lines.size(), 2U);
        EXPECT_EQ(lines.front(), "ParamSettings {");
        EXPECT_EQ(lines.back(), "}");
        return lines.size() < 2 ? lines : std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    }
    // Gives the text after the field's name, or nullopt if the record has no such field. Each call
    // writes the whole record again, so it reflects the present state of the block, and
    // writer.counts then belongs to that latest record.
    std::optional<std::string> line(const std::string& name)
    {
        for (const std::string& l : record()) {
            // The blank after the name and the match at position 0 make the name match as a whole:
            // a field whose name merely begins with or contains the one asked for is passed over.
            if (l.rfind(name + " ", 0) == 0) {
                return l.substr(name.size() + 1);
            }
        }
        return std::nullopt;
    }

    vntest::ScopedEngineContexts ctx;
    ModelRefBlock* m = nullptr;
    CountingWriter writer;
};

TEST_F(ModelRefCodeGenTest, ABlockWithoutGroupsWritesEveryFieldInOrder)
{
    // The engine's own fields come right after the model name.
    ctx.engine.rec.answerWith("writeEngineBlockFieldsXCG", [](const RecordedCall& call) {
        // Writing a field from within the engine's answer shows where the call happens: the line
        // lands directly behind ReferencedModelName.
        call.arg<vns::writer::blockDiagram*>(2)->wrUnquotedParam("EngineField", "on");
    });
    // The optional fields are absent: no event port names, no InitStatusDWorkIdx for index -1 and
    // no task map. The two function-call vectors are written even when empty.
    EXPECT_EQ(record(), (std::vector<std::string>{
                            "ReferencedModelName \"child\"", "EngineField on", "ProtectedModelBlock \"0\"",
                            "SupportsCAPI \"1\"", "CompiledModelBlockIndex 3", "LocalPreprocessorCondition \"\"",
                            "DerivedLocalPreprocessorCondition \"\"", "InsideForEachSS \"0\"",
                            "HasAsyncFcnCallInput \"0\"", "AsyncFcnCallInputs []", "IsTopAsync []",
                            "IsDefaultVariant \"\"", "NumBlockParamArgs 0"}));
    EXPECT_EQ(writer.counts, (std::map<std::string, int>{{"AsyncFcnCallInputs", 0}, {"IsTopAsync", 0}}));
    // The engine must be asked once per record, with the diagram first and the block second.
    const std::vector<RecordedCall> calls = callsOf(ctx.engine.rec, "writeEngineBlockFieldsXCG");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].arg<VNRootBD*>(0), &b.diagram());
    EXPECT_EQ(calls[0].arg<VNBlock*>(1), m);
}

TEST_F(ModelRefCodeGenTest, TheVectorsCountEveryGroupAndListOnlyTheFunctionCallGroups)
{
    // Three groups at ports 2, 3 and 4, of which the first two are function calls and the third is
    // an event port.
    Group first(2);
    first.mFlag17 = true; // the top-async flag
    Group second(3);
    Group event(4);
    event.mFlag17 = true;
    m->mFcnCallPortGroups = {first, second, event};
    // Only the first two groups count as function calls, so the lists stop after port 3 while the
    // count stays 3, the size of the whole list.
    m->mNumFcnCallPortGroups = 2;
    EXPECT_EQ(line("HasAsyncFcnCallInput"), "\"1\"");
    EXPECT_EQ(line("AsyncFcnCallInputs"), "[2,3]");
    // One entry per listed port, taken from mFlag17: 1 for port 2 and 0 for port 3. The flag of
    // the event group at port 4 does not show.
    EXPECT_EQ(line("IsTopAsync"), "[1,0]");
    EXPECT_EQ(writer.counts.at("AsyncFcnCallInputs"), 3);
    EXPECT_EQ(writer.counts.at("IsTopAsync"), 3);

    // A function-call group count beyond the list reads no group that is not there.
    m->mNumFcnCallPortGroups = 5;
    EXPECT_EQ(line("AsyncFcnCallInputs"), "[2,3,4]");
    EXPECT_EQ(writer.counts.at("AsyncFcnCallInputs"), 3);
}

TEST_F(ModelRefCodeGenTest, EventPortNamesInitialStatusIndexAndDefaultVariantText)
{
    // Without event ports the vector is left out altogether, unlike the function-call vectors,
    // which are written as [].
    EXPECT_EQ(line("ModelEventPortNames"), std::nullopt);
    EXPECT_EQ(line("InitStatusDWorkIdx"), std::nullopt) << "index -1";

    // Each entry of the text carries a prefix and a label; only the labels a and b reach the
    // record.
    ASSERT_EQ(m->setMdlEventPortInfoText(u"R:a,R:b"), nullptr);
    // Index 0 is valid and gets written; only the -1 from SetUp() keeps the field out.
    m->setInitStatusWorkIdx(0);
    ctx.engine.rec.answer<std::string>("getIsDefaultVariantText", "yes");
    const std::vector<std::string> lines = record();
    EXPECT_EQ(writer.counts.at("ModelEventPortNames"), 2);
    // The last five lines are enough to fix the order: the optional fields come between IsTopAsync
    // and IsDefaultVariant.
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"IsTopAsync []", "ModelEventPortNames [\"a\",\"b\"]",
                                              "InitStatusDWorkIdx 0", "IsDefaultVariant \"yes\"",
                                              "NumBlockParamArgs 0"}));
}

// The target's task map made from served groups, one per (child task, parent task): the period of
// a group's stored rate names the parent task the engine gives it. The groups go again afterwards,
// so that only the map reaches the record.
void mapTasks(ModelRefBlock& m, vntest::RecordingVNContext& engine, const std::vector<std::pair<int, int>>& tasks)
{
    for (const auto& [child, parent] : tasks) {
        // Port -1 says that the group hangs on no input port; the served flag and the task number
        // are what the map is built from.
        Group g(-1);
        g.mIsServerFcnCall = true;
        g.mPortGroupTid = child;
        // The parent task is hidden in the period, shifted by one so that it stays above zero:
        // parent 0 becomes 1.0 and parent 5 becomes 6.0.
        g.mCompiledTs = vnexec::execspec::sampletime::SampleTime::create(parent + 1.0, 0.0);
        m.mFcnCallPortGroups.push_back(g);
    }
    // Undoes the shift, so a group with period 6.0 gets parent task 5. The answer stays scripted
    // after the function returns.
    engine.rec.answerWith("getParentTaskIndexOfSampleTime", [](const RecordedCall& call) {
        return static_cast<int>(call.arg<VNBlock::SampleTimeHandle>(1)->getPeriod()) - 1;
    });
    // Builds the map from the groups present at this moment, which is why they must be in the
    // block before the call and may go after it.
    m.getCompTgt()->createChildTidToParentTidMapForExpFcnTgt();
    m.mFcnCallPortGroups.clear();
}

TEST_F(ModelRefCodeGenTest, TheTaskMapIsWrittenForAnExportFunctionModelOnly)
{
    // The map exists from here on, but the target does not yet report an export-function model, so
    // nothing is written.
    mapTasks(*m, ctx.engine, {{2, 0}, {1, 0}});
    EXPECT_EQ(line("ChildTidToParentTidMap"), std::nullopt);

    target().rec.answer("getIsExportFcnDiagram", true);
    const std::vector<std::string> lines = record();
    // The child tasks come first in rising order, then their parents in the same order: 2 to 0 and
    // 1 to 0 give the children 1, 2 followed by the parents 0, 0.
    EXPECT_EQ(lines.back(), "ChildTidToParentTidMap [1, 2, 0, 0]") << "the last field";
    // The count covers both halves, so it is twice the number of mapped tasks.
    EXPECT_EQ(writer.counts.at("ChildTidToParentTidMap"), 4);

    mapTasks(*m, ctx.engine, {{3, 1}, {0, 2}, {7, 5}});
    // Sorted by child, the pairs are 0 to 2, 3 to 1 and 7 to 5, hence 0, 3, 7 and then 2, 1, 5.
    // Tasks 1 and 2 of the previous map are gone, so building replaces the map.
    EXPECT_EQ(line("ChildTidToParentTidMap"), "[0, 3, 7, 2, 1, 5]");
    EXPECT_EQ(writer.counts.at("ChildTidToParentTidMap"), 6);

    // An empty map is still written for an export-function model, as [] with count 0, whereas
    // another model gets no field.
    mapTasks(*m, ctx.engine, {});
    EXPECT_EQ(line("ChildTidToParentTidMap"), "[]");
    EXPECT_EQ(writer.counts.at("ChildTidToParentTidMap"), 0);
}

TEST_F(ModelRefCodeGenTest, VariantConditionsTakeTheConvertedFormOfAnActiveConverter)
{
    VnVariantConditionConverter converter;
    // Both conditions are optional in the engine's answer; the first tests of this fixture show
    // empty texts when they are not scripted.
    ctx.engine.rec.answer<std::optional<std::string>>("getBlockLocalVariantCondition", std::string("A==1"));
    ctx.engine.rec.answer<std::optional<std::string>>("getBlockDerivedVariantCondition", std::string("B==2"));
    // Converts only the local condition. The derived one gets no converted form, which tests the
    // fallback to the plain text while a converter is active.
    ctx.engine.rec.answerWith("convertVariantCondition", [](const RecordedCall& call) -> std::optional<std::string> {
        if (call.arg<std::string>(1) == "A==1") {
            return std::string("(A == 1)");
        }
        return std::nullopt; // no converted form: the plain text stays
    });
    struct Case {
        bool hasConverter;
        bool active;
        const char* local;
        const char* derived;
    };
    // A conversion needs both a converter and its active state. Either one alone leaves A==1 as it
    // is; with both, A==1 turns into (A == 1).
    for (const Case c : {Case{false, true, "\"A==1\"", "\"B==2\""}, Case{true, false, "\"A==1\"", "\"B==2\""},
                         Case{true, true, "\"(A == 1)\"", "\"B==2\""}}) {
        std::string trace = std::to_string(c.hasConverter);
        trace += std::to_string(c.active);
        SCOPED_TRACE(trace);
        ctx.engine.rec.answer<VnVariantConditionConverter*>("getVariantConditionConverter",
                                                            c.hasConverter ? &converter : nullptr);
        ctx.engine.rec.answer("isVariantConditionConverterActive", c.active);
        EXPECT_EQ(line("LocalPreprocessorCondition"), c.local);
        EXPECT_EQ(line("DerivedLocalPreprocessorCondition"), c.derived);
    }
    const std::vector<RecordedCall> asked = callsOf(ctx.engine.rec, "getVariantConditionConverter");
    ASSERT_FALSE(asked.empty());
    // The converter is looked up through the compiled diagram, not through the block or its
    // diagram.
    EXPECT_EQ(asked.back().arg<const VNCompBD*>(0), &compiled());
}

TEST_F(ModelRefCodeGenTest, AProtectedModelOffersNoCApiUnderTheCompiledFlag)
{
    struct Case {
        const char* name;
        std::uint8_t flags;
        const char* isProtected;
        const char* capi;
    };
    // Only the flag value 2 matters, and only for a protected model: flags 2 and 3 take the C API
    // away from child.vnxp, while 0 and 1 leave it. The unprotected child keeps it even under 2.
    for (const Case c : {Case{"child", 2, "\"0\"", "\"1\""}, Case{"child.vnxp", 0, "\"1\"", "\"1\""},
                         Case{"child.vnxp", 1, "\"1\"", "\"1\""}, Case{"child.vnxp", 2, "\"1\"", "\"0\""},
                         Case{"child.vnxp", 3, "\"1\"", "\"0\""}}) {
        std::string trace = c.name;
        trace += ' ';
        trace += std::to_string(c.flags);
        SCOPED_TRACE(trace);
        // The extension of the dialog name alone makes the block count as protected; the ModelName
        // parameter is still "child".
        m->setGrParamValue(prm::ModelNameDialog, c.name);
        compiled().setXCGFlagByte(c.flags);
        EXPECT_EQ(line("ProtectedModelBlock"), c.isProtected);
        EXPECT_EQ(line("SupportsCAPI"), c.capi);
    }
}

TEST_F(ModelRefCodeGenTest, ARequestWithoutAWriterIsAnInternalError)
{
    // A null writer must end in an exception, as there is nothing to write the record to.
    ctx.engine.rec.answer<vns::writer::blockDiagram*>("getBdWriter", nullptr);
    EXPECT_THROW(m->XCG(nullptr), fl::except::IException);
}

TEST(ModelRefCodeGenWriterTest, AByteTextIsWrittenAsItsUnicodeText)
{
    vns::writer::blockDiagram w;
    w.wrStringParam("A", std::string("x \"y\" \xc3\xa9"));
    w.wrStringParam("B", u"x \"y\" \u00e9");
    // Drops the field name and the blank after it, which are the only parts in which the two lines
    // may differ.
    EXPECT_EQ(w.lines().at(0).substr(2), w.lines().at(1).substr(2));
}

// ---- checksums -------------------------------------------------------------------------------------

class ModelRefChecksumTest : public ModelRefCodeGenTest {
protected:
    // Adds to the base fixture an information record for each target type and a checksum record
    // that logs its items.
    void SetUp() override
    {
        // Must run first, since it creates the compiled diagram that takes the information records
        // below.
        ModelRefCodeGenTest::SetUp();
        // The engine's information record of the child, for both target types.
        for (const vnMdlRefTgtType type : {MDLREF_SIM_TGT, MDLREF_CODE_TGT}) {
            const char* fields[] = {"interfaceChecksum"};
            dxArray_tag* info = dxCreateStructMatrix(1, 1, 1, fields);
            // The two target types get different texts, so the digest reveals which of the two
            // records the block has read.
            dxSetField(info, 0, "interfaceChecksum", dxCreateString(type == MDLREF_SIM_TGT ? "sim-ifc" : "code-ifc"));
            compiled().setInfoStructForModel(u"child", type, info);
        }
        // The log in record.saved, from which items() and values() read, depends on these two
        // switches.
        record.detailsOn = true;
        record.saveOn = true;
    }
    // The item descriptions of the detail log, in order.
    std::vector<std::string> items() const
    {
        std::vector<std::string> out;
        // The log holds two entries per item, the description at the even and the value at the odd
        // position, hence the step of 2.
        for (std::size_t i = 0; i < record.saved.size(); i += 2) {
            const std::string& d = record.saved[i];
            // The marker "checksum item " is 14 characters long. Cutting behind it drops the
            // owner's path, so "path: checksum item 150" leaves "150".
            out.push_back(d.substr(d.find("checksum item ") + 14));
        }
        return out;
    }
    std::vector<std::string> values() const
    {
        std::vector<std::string> out;
        // Starts at 1 to pick the value that follows each description; entry i here belongs to
        // entry i of items().
        for (std::size_t i = 1; i < record.saved.size(); i += 2) {
            out.push_back(record.saved[i]);
        }
        return out;
    }
    vnChecksumInfoRec record;
};

TEST_F(ModelRefChecksumTest, MethodFlagsThenTheInterfaceChecksumThenTheTargetsPart)
{
    // A parent that generates code makes the block add the interface checksum of the child as item
    // 151, and the one of the code target.
    target().parentGeneratesCode = true;
    // Bits 0, 1, 2, 5, 10 and 15 set.
    m->setCompMethodFlags((1U << 0) | (1U << 1) | (1U << 2) | (1U << 5) | (1U << 10) | (1U << 15));
    m->AddToStructuralChecksum(&record);
    // Eleven flag items and the interface checksum. The numbers 140 and 141 are missing because
    // they appear only with the initialization order switch.
    EXPECT_EQ(items(), (std::vector<std::string>{"138", "139", "142", "143", "144", "145", "146", "147", "148",
                                                 "149", "150", "151: child"}));
    // Item 138 is 1 because bits 0 and 1 are both set, and 139 shows bit 2. The other three set
    // bits appear as the ones at 142, 149 and 150.
    EXPECT_EQ(values(),
              (std::vector<std::string>{"1", "1", "1", "0", "0", "0", "0", "0", "0", "1", "1", "<array>"}));

    // The digest: the twelve truth values as doubles, then the code target's interface checksum.
    vnChecksumInfoRec expected;
    for (const bool v : {true, true, true, false, false, false, false, false, false, true, true}) {
        // Every flag enters the digest as an 8-byte double and not as a bool, so the expected
        // digest must be fed in the same form and order.
        const double d = v ? 1.0 : 0.0;
        expected.checksum.addn(&d, sizeof(d));
    }
    // The array belongs to the test and is freed by the deleter; adding it to the checksum only
    // reads it.
    Owned ifc(dxCreateString("code-ifc"));
    expected.addToChecksum(m, 151, static_cast<const dxArray_tag*>(ifc.get()));
    // Reading a digest also resets it, so each of the two can be compared only once.
    EXPECT_EQ(record.checksum.getValueAndReset(), expected.checksum.getValueAndReset());
}

TEST_F(ModelRefChecksumTest, TheInitializationOrderSwitchAddsBitsThreeAndFourInsteadOfTwo)
{
    vnfeature::ScopedValue order{*VNFEAT_SubsystemInitializationOrderChange, 1};
    target().parentGeneratesCode = true;
    // Bit 1 is left out on purpose, to show that item 138 does not follow bit 0 alone. Bit 2 is
    // set although its item 139 is not written under the switch.
    m->setCompMethodFlags((1U << 0) | (1U << 2) | (1U << 4));
    m->AddToStructuralChecksum(&record);
    const std::vector<std::string> got = items();
    ASSERT_GE(got.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4),
              (std::vector<std::string>{"138", "140", "141", "142"}));
    // One more than without the switch: item 139 makes way for 140 and 141, which gives twelve
    // flag items and the interface checksum.
    EXPECT_EQ(got.size(), 13U);
    const std::vector<std::string> v = values();
    // Item 138 is 0 for want of bit 1, 140 is 0 because bit 3 is clear, and 141 is 1 because bit 4
    // is set.
    EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + 3), (std::vector<std::string>{"0", "0", "1"}))
        << "138 wants bits 1 and 0 both";
}

TEST_F(ModelRefChecksumTest, ANormalBlockOfAParentWithoutCodeAddsOnlyTheFlagsAndTheTargetsPart)
{
    m->setGrEnumParamValue(prm::SimulationMode, 0); // Normal
    // One of the two option bits that let the target add its part; without it the call expected
    // below would not come.
    compiled().setSimStateOptionByte(0x08);
    // No information record is needed: none is read.
    m->AddToStructuralChecksum(&record);
    EXPECT_EQ(items().size(), 11U);
    // The list ends with the last flag item, so no item 151 was added for the child's interface.
    EXPECT_EQ(items().back(), "150");
    const std::vector<RecordedCall> part = callsOf(target().rec, "addTgtPartToSimStateChecksum");
    ASSERT_EQ(part.size(), 1U);
    EXPECT_EQ(part[0].arg<const void*>(0), static_cast<const void*>(&record));
    EXPECT_EQ(part[0].arg<const VNBlock*>(1), m);
}

TEST_F(ModelRefChecksumTest, TheTargetsPartNeedsASimulationStateOptionBit)
{
    // Bits outside 0x18 do not count: 0x01, 0x04 and 0x20 bring no call. Either of 0x08 and 0x10
    // is enough, and both together still bring one call.
    for (const std::uint8_t option : {0x00, 0x01, 0x04, 0x20, 0x08, 0x10, 0x18}) {
        SCOPED_TRACE(static_cast<int>(option));
        // The recorder keeps counting across the rounds, so it is emptied to make the count below
        // that of one round.
        target().rec.clearCalls();
        compiled().setSimStateOptionByte(option);
        m->AddToStructuralChecksum(&record);
        EXPECT_EQ(target().rec.count("addTgtPartToSimStateChecksum"), (option & 0x18) != 0 ? 1U : 0U);
    }
}

TEST_F(ModelRefChecksumTest, AnInterfaceChecksumThatCannotBeReadIsReportedWithItsCause)
{
    target().parentGeneratesCode = true;
    // SetUp() stored information records for "child" only, so the lookup of the interface checksum
    // for this name has to fail.
    m->setGrParamValue(prm::ModelName, "other"); // the compilation has no record of it
    m->setGrParamValue(prm::ModelNameDialog, "other");
    try {
        m->AddToStructuralChecksum(&record);
        FAIL() << "no diagnostic";
    } catch (const fl::except::IException& e) {
        // Turns the exception back into a diagnostic, so that the outer message and its cause can
        // be looked at separately. The test owns the result and discards it at the end.
        vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromIException(e, false);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->items.size(), 1U);
        EXPECT_EQ(d->items[0].identifier(), "Vantric:modelReference:ErrorRetrievingInterfaceChecksum");
        ASSERT_EQ(d->items[0].causes.size(), 1U);
        ASSERT_FALSE(d->items[0].causes[0].items.empty());
        // The reason for the failed lookup is kept as a cause below the message of the model
        // block, not put in its place.
        EXPECT_EQ(d->items[0].causes[0].items[0].identifier(), "Vantric:General:InternalError");
        vnsvDiscardDiagnostic(d);
    }
    EXPECT_EQ(target().rec.count("addTgtPartToSimStateChecksum"), 0U);
}

class ModelRefSimStateChecksumTest : public ModelRefChecksumTest {
protected:
    // Scripts the engine's checksum answer. A null template means no diagnostic. The lambda keeps
    // the template's address and not a copy, so the template must live until the last call that
    // uses the answer.
    void scriptAnswer(vnsvDiagnosticImpl* diagnosticTemplate, bool marksBlockers)
    {
        ctx.engine.rec.answerWith("computeSimStateChecksum", [this, diagnosticTemplate, marksBlockers](const RecordedCall&) {
            SimStateChecksumAnswer answer;
            if (diagnosticTemplate != nullptr) {
                // Each answer gets its own copy, since the receiver takes the diagnostic over; the
                // template stays with the test and can serve several calls.
                answer.diagnostic = new vnsvDiagnosticImpl(*diagnosticTemplate);
            }
            // The value is filled in even when a diagnostic is present, so a test can show that a
            // failing diagnostic keeps it out of the record.
            answer.value = std::make_shared<vnChecksumInfoValue>();
            answer.value->digest.words = {9U, 8U, 7U, 6U};
            answer.value->marksBlockers = marksBlockers;
            answer.value->blockers = {{&node, m, 4}};
            // Shares ownership with the fixture's counter: as long as an answer is alive,
            // released.use_count() is above 1.
            answer.second = released;
            return answer;
        });
    }
    // Only its address is used, as a recognizable node of the scripted blocker.
    int node = 0;
    std::shared_ptr<int> released = std::make_shared<int>(0);
};

TEST_F(ModelRefSimStateChecksumTest, TheValueGoesInAsItem126OwnedByTheBlockOrTheDiagram)
{
    scriptAnswer(nullptr, true);
    ModelRefBlock::AddModelToSimStateChecksum(&record, &b.diagram(), m, "state");
    // Without a block the item belongs to the diagram, and its log line starts with the diagram's
    // name "model" in place of the block's path.
    ModelRefBlock::AddModelToSimStateChecksum(&record, &b.diagram(), nullptr, "state");
    EXPECT_EQ(record.saved.at(0), fl::i18n::to_string(m->getFullPath()) + ": checksum item 126: state");
    // The second item starts at index 2, after the description and the value of the first.
    EXPECT_EQ(record.saved.at(2), "model: checksum item 126: state");
    // Each of the two calls adds the one blocker of its answer; equal entries are not merged.
    EXPECT_EQ(record.reuseBlockers.size(), 2U);
    // Only the fixture's own pointer is left, so both answers have been destroyed.
    EXPECT_EQ(released.use_count(), 1) << "the engine's objects are released";

    ut_md5ChecksumRec expected;
    const std::array<std::uint32_t, 4> words{9U, 8U, 7U, 6U};
    // The four 32-bit words enter as 16 raw bytes, once for each of the two calls. The block or
    // diagram that owns the item and the text "state" have no part in the digest.
    expected.addn(words.data(), 16);
    expected.addn(words.data(), 16);
    EXPECT_EQ(record.checksum.getValueAndReset(), expected.getValueAndReset());

    const std::vector<RecordedCall> calls = callsOf(ctx.engine.rec, "computeSimStateChecksum");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].arg<VNRootBD*>(0), &b.diagram());
    // The engine gets the block list and the block count of the compiled diagram, also when the
    // item belongs to a single block.
    EXPECT_EQ(calls[0].arg<VNBlock* const*>(1), compiled().getCompilerDataMem().getBlockList());
    EXPECT_EQ(calls[0].arg<int>(2), compiled().getCompilerDataMem().getNumBlocks());
}

TEST_F(ModelRefSimStateChecksumTest, ADiagnosticWithItemsIsThrownAnEmptyOneIgnored)
{
    // A diagnostic without items counts as success: the value is added as if none had come back.
    vnsvDiagnosticImpl empty;
    scriptAnswer(&empty, false);
    ModelRefBlock::AddModelToSimStateChecksum(&record, &b.diagram(), m, "");
    // One item, stored as its description and its value.
    EXPECT_EQ(record.saved.size(), 2U);
    EXPECT_TRUE(record.reuseBlockers.empty()) << "the value marks no blockers";

    vnsvDiagnosticImpl* failing = vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("no state"));
    // This answer marks blockers, so the empty list further down shows that the throw came before
    // they were taken over.
    scriptAnswer(failing, true);
    EXPECT_THROW(ModelRefBlock::AddModelToSimStateChecksum(&record, &b.diagram(), m, ""), fl::except::IException);
    // Still the two entries of the first call, so the failing call left the record as it was.
    EXPECT_EQ(record.saved.size(), 2U) << "nothing added";
    EXPECT_TRUE(record.reuseBlockers.empty());
    // The engine's objects are released on the way out through the exception too.
    EXPECT_EQ(released.use_count(), 1);
    // The answers held copies, so the template is still the test's to discard.
    vnsvDiscardDiagnostic(failing);
}

} // namespace
