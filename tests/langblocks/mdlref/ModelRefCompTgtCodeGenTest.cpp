// The compile target's code-generation queries and I/O set-up: whether the parent generates code,
// the method queries, storage classes and qualifiers, the port code properties, absolute time, the
// constant-output checksums, the C++ object's work vector in a reusable parent subsystem, the
// registered work-vector type and the task map of an export-function model.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
namespace xcg = mrtest::xcg;
using SampleTime = vnexec::execspec::sampletime::SampleTime;
using SampleTimeHandle = VNBlock::SampleTimeHandle;
using vntest::RecordedCall;

// CreateDefaultBlock hands back a base pointer, and the static_cast is unchecked, so this holds
// only while that factory makes a ModelRefBlock. The unique_ptr owns the block until adopt() takes
// it over.
std::unique_ptr<ModelRefBlock> newModelBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// The code properties of the child's ports in the code generator's record: per input its global,
// not reusable, overwritable and direct-feedthrough bits, its alignment and storage class.
struct InputRecord {
    // The tests fill these records by position in braces, so changing the order of the fields
    // changes the meaning of every row passed to setPorts without a compile error wherever the
    // types still fit.
    bool global, notReusable, overWritable, feedThrough;
    double alignment;
    const char* storageClass;
    const char* qualifier;
};
// Outputs carry no overwritable or direct-feedthrough bit, so a row has two flags before the
// alignment where an input row has four.
struct OutputRecord {
    bool global, notReusable;
    double alignment;
    const char* storageClass;
    const char* qualifier;
};

// Gives a 1-by-N row of doubles. An empty vector gives a 1-by-0 array, so a record without ports
// still has its field.
dxArray* numbers(const std::vector<double>& values)
{
    dxArray* a = dxCreateDoubleMatrix(1, values.size());
    double* p = dxGetPr(a);
    for (double v : values) {
        *p++ = v;
    }
    return a;
}

// Gives a 1-by-N cell row with one string per cell. The strings are created from the C texts here,
// so the vector need not outlive the call.
dxArray* texts(const std::vector<const char*>& values)
{
    dxArray* c = dxCreateCellMatrix(1, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        dxSetCell(c, i, dxCreateString(values[i]));
    }
    return c;
}

// Turns rows into columns: the caller describes one port per record, while the generated-code
// record holds one array per property, with element i belonging to port i. Inputs {true, false,
// false, true, 8} and {false, true, true, false, 8} become InputGlobal 1 0, InputNotReusable 0 1,
// InputOverWritable 0 1, DirectFeedThrough 1 0 and InputAlignment 8 8. All the arrays must
// therefore grow together in the loop.
void setPorts(dxArray* model, const std::vector<InputRecord>& inputs, const std::vector<OutputRecord>& outputs)
{
    std::vector<double> g, r, o, a, f;
    std::vector<const char*> sc, q;
    for (const InputRecord& i : inputs) {
        g.push_back(i.global);
        r.push_back(i.notReusable);
        o.push_back(i.overWritable);
        f.push_back(i.feedThrough);
        a.push_back(i.alignment);
        sc.push_back(i.storageClass);
        q.push_back(i.qualifier);
    }
    dxArray* in = xcg::newStruct();
    xcg::set(in, "InputGlobal", numbers(g));
    xcg::set(in, "InputNotReusable", numbers(r));
    xcg::set(in, "InputOverWritable", numbers(o));
    xcg::set(in, "InputAlignment", numbers(a));
    xcg::set(in, "DirectFeedThrough", numbers(f));
    xcg::set(in, "TypeQualifier", texts(q));
    xcg::set(in, "StorageClass", texts(sc));
    xcg::set(model, "inputInfo", in);

    // The output arrays are gathered separately from the input ones, since the two sides may have
    // different port counts.
    std::vector<double> og, orr, oa, ts;
    std::vector<const char*> osc, oq;
    for (const OutputRecord& out : outputs) {
        og.push_back(out.global);
        orr.push_back(out.notReusable);
        oa.push_back(out.alignment);
        // Each output takes two numbers here, a period and an offset, so two outputs give -1 0 -1
        // 0 and the array is twice as long as the others. The pair (-1, 0) is the inherited rate.
        ts.insert(ts.end(), {-1.0, 0.0});
        osc.push_back(out.storageClass);
        oq.push_back(out.qualifier);
    }
    dxArray* out = xcg::newStruct();
    xcg::set(out, "OutputGlobal", numbers(og));
    xcg::set(out, "OutputNotReusable", numbers(orr));
    xcg::set(out, "OutputAlignment", numbers(oa));
    xcg::set(out, "OutputSampleTimes", numbers(ts));
    xcg::set(out, "TypeQualifier", texts(oq));
    xcg::set(out, "StorageClass", texts(osc));
    xcg::set(model, "outputInfo", out);
}

// Builds one model block named "child" with two inputs and two outputs on a scripted engine. A
// test picks where the answers come from: as set up, the parent generates no code and the
// recording target is asked; after generateCode() and importChild(), the imported record is read
// instead. Tests tell the two sources apart by counting the calls recorded in target().rec.
class CompTgtCodeGenTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The engine has to be scripted before createCompTgt, because target() relies on the
        // object created there being a TestCompTgt.
        mrtest::scriptCompTgts(ctx.engine);
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        m = &b.adopt(newModelBlock(&b.blockContext()), u"Model");
        m->setGrParamValue(prm::ModelNameDialog, "child");
        m->setGrParamValue(prm::ModelName, "child");
        // The port counts are set before createPortInformation reads the block, and they match the
        // two property records per side that most port tests supply.
        m->setGrNumInputPorts(2);
        m->setGrNumOutputPorts(2);
        // A null result means no diagnostic. ASSERT leaves SetUp at once on failure, before the
        // ports object is made for a block without a target.
        ASSERT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        m->setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(m));
    }
    // Runs while the fixture's members, the scripted engine contexts among them, are still alive,
    // as gtest calls TearDown before the fixture's destructor.
    void TearDown() override { m->destroyCompiledInformation(); }

    // An unchecked downcast, valid only because SetUp scripted the engine to create the test's own
    // target class.
    mrtest::TestCompTgt& target() { return *static_cast<mrtest::TestCompTgt*>(m->getCompTgt()); }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }

    // A referenced-model simulation target whose compiled diagram builds code: the parent of the
    // block generates code by the root's own state.
    void generateCode()
    {
        b.diagram().setModelRefTargetKind(1);
        b.diagram().setModelRefTargetSubKind(1);
        // Build mode 1 sets bit 0, the one that says code is built under kind 1 and sub-kind 1. A
        // test withdraws the code again with setBuildMode(0).
        compiled().setBuildMode(1);
    }
    // The code generator's record of "child" (two inputs, one output unless changed), edited first.
    template <class Edit>
    void importChild(Edit&& edit)
    {
        // The edit runs on the bare model struct before it is wrapped, so a test can replace any
        // field that the default record already fills.
        dxArray* model = xcg::model("child");
        edit(model);
        // The importer takes a cell with one element per referenced model. The struct is inside
        // the cell, so the single destroy call below covers both.
        dxArray* record = xcg::cell({model});
        VnModelRefXCGTgtInfo::getOrCreate(compiled()).importModelRefXCGTgtInfo(record, &b.diagram());
        dxDestroyArray(record);
    }
    void importChild()
    {
        importChild([](dxArray*) {});
    }
    // Counts by a part of the name, so the calls for update, initialize, enable and the other
    // methods add up in one number. A test can then show that the target was not asked about any
    // method at all.
    std::size_t targetCalls() const
    {
        std::size_t n = 0;
        // target() is not const because it hands out a mutable object; the cast lets this const
        // method read the recorded calls, and nothing is changed through it.
        for (const RecordedCall& call : const_cast<CompTgtCodeGenTest*>(this)->target().rec.calls()) {
            n += call.op.find("MethodExistsFromTgt") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    vntest::ScopedEngineContexts ctx;
    ModelRefBlock* m = nullptr;
};

// ---- whether the parent generates code ---------------------------------------------------------------

TEST_F(CompTgtCodeGenTest, TheParentGeneratesCodeByItsTargetKindAndBuildState)
{
    // The build mode's two bits decide under the referenced-model simulation target (kind and
    // sub-kind 1); elsewhere whether the root generates target code (build flags 1 of 2) does.
    struct Case {
        // The name is printed by SCOPED_TRACE, so a failing row can be found without counting.
        // buildMode and buildFlags are bit sets; the counters and options matter only in the rows
        // that test the refusal.
        const char* what;
        int kind, subKind, buildMode;
        std::uint32_t buildFlags;
        int counterA, counterB;
        bool optionA, optionB;
        bool expected;
    };
    // The row "the counters and build bit 1 refuse" has mode 3: bit 0 would give code, but bit 1
    // together with counter A at 1, counter B at 0 and option A off takes it away. The following
    // rows change one part at a time: option B stands in for bit 1, while counter B at 2, option A
    // on, or counter A at 0 each bring the code back. The last row has the refusing values outside
    // the simulation target, where build flags 0x1 alone decide.
    const Case cases[] = {
        {"a plain simulation", 0, 0, 0, 0x0, 0, 0, false, false, false},
        {"a top model generating code", 0, 0, 0, 0x1, 0, 0, false, false, true},
        {"a top model whose build flag 1 says no code", 0, 0, 0, 0x3, 0, 0, false, false, false},
        {"the simulation target with build bit 0", 1, 1, 1, 0x0, 0, 0, false, false, true},
        {"the simulation target without it", 1, 1, 0, 0x0, 0, 0, false, false, false},
        {"another sub-kind needs the root's target code", 1, 2, 1, 0x0, 0, 0, false, false, false},
        {"the counters and build bit 1 refuse", 1, 1, 3, 0x1, 1, 0, false, false, false},
        {"the counters and option B refuse", 1, 1, 1, 0x1, 1, 0, false, true, false},
        {"a second counter keeps the code", 1, 1, 3, 0x0, 1, 2, false, false, true},
        {"option A keeps the code", 1, 1, 3, 0x0, 1, 0, true, false, true},
        {"no first counter keeps the code", 1, 1, 3, 0x0, 0, 0, false, false, true},
        {"the refusal needs the simulation target", 0, 0, 2, 0x1, 1, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every input is written on every pass, as the diagram and target are shared by all rows
        // and a value left from the row before would decide the next one.
        b.diagram().setModelRefTargetKind(c.kind);
        b.diagram().setModelRefTargetSubKind(c.subKind);
        compiled().setBuildMode(c.buildMode);
        compiled().setBuildFlags(c.buildFlags);
        compiled().setXCGCounterA(c.counterA);
        compiled().setXCGCounterB(c.counterB);
        compiled().setXCGOptionFlagA(c.optionA);
        compiled().setXCGOptionFlagB(c.optionB);
        EXPECT_EQ(target().isParentGeneratingCode(), c.expected);
    }
}

TEST_F(CompTgtCodeGenTest, UnderConcurrentTasksWithTheEditFlagTheEngineAnswersForTheBlock)
{
    generateCode();
    // The concurrent-task setting is not enough by itself: the engine is asked only once the edit
    // flag below is set too, hence the count of 0 first.
    BDConfigSetInfo::getSolverComponent(b.diagram()).concurrentTasks = true;
    EXPECT_TRUE(target().isParentGeneratingCode()) << "without the edit flag";
    EXPECT_EQ(ctx.engine.rec.count("modelBlockUsesConcurrentTaskCode"), 0U);

    // From here both conditions hold, and the answer is the engine's. Unscripted it reads as
    // false, which turns a parent that builds code into one that does not for this block.
    vnBlockDiagramEditParams::get(&b.diagram())->flagByte = 0x4;
    EXPECT_FALSE(target().isParentGeneratingCode());
    ctx.engine.rec.answer("modelBlockUsesConcurrentTaskCode", true);
    EXPECT_TRUE(target().isParentGeneratingCode());
    // One call from the false answer and one from the true one: the engine is asked on each query
    // and the result is not kept between them.
    ASSERT_EQ(ctx.engine.rec.count("modelBlockUsesConcurrentTaskCode"), 2U);
    EXPECT_EQ(ctx.engine.rec.last("modelBlockUsesConcurrentTaskCode")->arg<const VNBlock*>(0), m);

    compiled().setBuildMode(0);
    EXPECT_FALSE(target().isParentGeneratingCode()) << "a parent without code never asks";
    EXPECT_EQ(ctx.engine.rec.count("modelBlockUsesConcurrentTaskCode"), 2U);
}

// ---- method queries, language and class name ----------------------------------------------------------

TEST_F(CompTgtCodeGenTest, AParentWithoutCodeAsksTheConcreteTargetForEveryMethod)
{
    importChild(); // present, and not read
    // The answers alternate between false and true, so a query wired to the neighbouring method
    // would give the wrong value.
    target().rec.answer("updateMethodExistsFromTgt", false);
    target().rec.answer("initializeMethodExistsFromTgt", true);
    target().rec.answer("systemInitializeMethodExistsFromTgt", false);
    target().rec.answer("systemResetMethodExistsFromTgt", true);
    target().rec.answer("enableMethodExistsFromTgt", false);
    target().rec.answer("disableMethodExistsFromTgt", true);
    const vnMdlRefCompTgt& t = target();
    EXPECT_FALSE(t.updateMethodExists());
    EXPECT_TRUE(t.initializeMethodExists());
    EXPECT_FALSE(t.systemInitializeMethodExists());
    EXPECT_FALSE(t.constSystemInitializeMethodExists());
    EXPECT_TRUE(t.systemResetMethodExists());
    EXPECT_FALSE(t.enableMethodExists());
    EXPECT_TRUE(t.disableMethodExists());
    // Seven queries make seven calls: the constant form of system initialize asks the target for
    // itself instead of reusing the answer given just before.
    EXPECT_EQ(targetCalls(), 7U);
    // Without code the language is 0 and class generation is off, whatever the imported record
    // holds.
    EXPECT_EQ(t.getTargetLang(), 0);
    EXPECT_FALSE(t.isCPPClassGenMode());
}

TEST_F(CompTgtCodeGenTest, AParentWithCodeReadsTheMethodsOfTheGeneratedCode)
{
    generateCode();
    // The language and class name are set together: the test expects language 1 and C++ class
    // generation from this record, and the class name comes back unchanged.
    importChild([](dxArray* s) {
        xcg::set(s, "targetLang", dxCreateDoubleScalar(1.0));
        xcg::set(s, "mdlRefClassName", dxCreateString("ChildClass"));
    });
    // The record: update, system initialize and enable exist; initialize, reset and disable not.
    const vnMdlRefCompTgt& t = target();
    EXPECT_TRUE(t.updateMethodExists());
    EXPECT_FALSE(t.initializeMethodExists());
    EXPECT_TRUE(t.systemInitializeMethodExists());
    EXPECT_FALSE(t.systemResetMethodExists());
    EXPECT_TRUE(t.enableMethodExists());
    EXPECT_FALSE(t.disableMethodExists());
    EXPECT_TRUE(t.constSystemInitializeMethodExists());
    // No call reached the target, so the values above can only have come from the imported record.
    EXPECT_EQ(targetCalls(), 0U);
    EXPECT_EQ(t.getTargetLang(), 1);
    EXPECT_TRUE(t.isCPPClassGenMode());
    EXPECT_EQ(t.getModelRefClassName(), "ChildClass");

    // Bit 1 of the block's compiled configuration sends the constant question to the target.
    m->setCompConfigFlags(0x2);
    // The record answers true to the same question a few lines up. The unscripted target answers
    // false, so the change of value shows the change of source, and the count of 1 confirms it.
    EXPECT_FALSE(t.constSystemInitializeMethodExists());
    EXPECT_EQ(target().rec.count("systemInitializeMethodExistsFromTgt"), 1U);
    // Start, terminate and the constant initialize always come from the target.
    target().rec.answer("startMethodExistsFromTgt", true);
    // These come after the check for zero target calls because they do reach the target even with
    // code. The constant start follows the scripted start answer; terminate and the constant
    // initialize are unscripted and read as false.
    EXPECT_TRUE(t.startMethodExists());
    EXPECT_TRUE(t.constStartMethodExists());
    EXPECT_FALSE(t.terminateMethodExists());
    EXPECT_FALSE(t.constInitializeMethodExists());
}

TEST_F(CompTgtCodeGenTest, AParentWithCodeButNoRecordOfTheModelIsToldSo)
{
    // Generating code without importing a record leaves nothing to look up. The query must raise a
    // message and must not fall back to the target's answer.
    generateCode();
    const lbtest::Message got = lbtest::raised([&] { (void)target().updateMethodExists(); });
    EXPECT_FALSE(got.id.empty());
    EXPECT_NE(lbtest::raised([&] { (void)target().getModelRefClassName(); }).id, "");
}

// ---- storage classes, qualifiers and signal objects ----------------------------------------------------

TEST_F(CompTgtCodeGenTest, AFilteredCustomStorageClassReadsAsAuto)
{
    struct Case {
        int fromTarget;
        bool filters;
        int expected;
    };
    // The filter changes just one value: 4 becomes 0 with it on and stays 4 with it off. Classes 1
    // and 0 pass through a filter that is on, and 3 passes when it is off.
    for (const Case& c : {Case{4, true, 0}, Case{4, false, 4}, Case{1, true, 1}, Case{0, true, 0}, Case{3, false, 3}}) {
        SCOPED_TRACE(c.fromTarget);
        b.diagram().setFiltersCustomStorage(c.filters);
        target().rec.answer("getStorageClassIdForPort", c.fromTarget);
        EXPECT_EQ(target().getXCGStorageClassForPort(1, 0), c.expected);
    }
    // The port number and the side reach the target in the order the caller gave them. The first
    // argument is the port, the second is 0 for an input and 1 for an output.
    const RecordedCall& call = *target().rec.last("getStorageClassIdForPort");
    EXPECT_EQ(call.arg<int>(0), 1);
    EXPECT_EQ(call.arg<int>(1), 0);

    // From the generated code: the record's storage-class names.
    generateCode();
    importChild([](dxArray* s) {
        // Each side has one "Custom" port at a different index, input 0 and output 1, so a mix-up
        // of port number and side shows in the checks below.
        setPorts(s, {{false, false, false, false, -1, "Custom", "const"}, {false, false, false, false, -1, "Auto", ""}},
                 {{false, false, -1, "ExportedGlobal", "volatile"}, {false, false, -1, "Custom", ""}});
    });
    // The loop above has already asked the target, so the later check compares with this count and
    // not with zero.
    const std::size_t asked = target().rec.count("getStorageClassIdForPort");
    b.diagram().setFiltersCustomStorage(false);
    EXPECT_EQ(target().getXCGStorageClassForPort(0, 0), SIG_XCG_STORAGE_CUSTOM);
    EXPECT_EQ(target().getXCGStorageClassForPort(0, 1), SIG_XCG_STORAGE_EXPORTED_GLOBAL);
    // The same record is read again with only the filter changed. Input 0 and output 1 are both
    // "Custom" and now read as auto, which shows that the filter applies when the class is asked
    // for, not at import.
    b.diagram().setFiltersCustomStorage(true);
    EXPECT_EQ(target().getXCGStorageClassForPort(0, 0), SIG_XCG_STORAGE_AUTO);
    EXPECT_EQ(target().getXCGStorageClassForPort(1, 1), SIG_XCG_STORAGE_AUTO);
    EXPECT_EQ(target().rec.count("getStorageClassIdForPort"), asked) << "the target is not asked";
    EXPECT_EQ(target().getXCGStorageTypeQualifierForPort(0, 0), "const");
    EXPECT_EQ(target().getXCGStorageTypeQualifierForPort(0, 1), "volatile");
}

TEST_F(CompTgtCodeGenTest, TheTargetWritesTheQualifierOfAParentWithoutCode)
{
    // The target gives its answer by writing into the string whose address is the third argument,
    // so the script writes through that pointer instead of returning a value. It picks the text by
    // side: "const" for an input, "volatile" for an output.
    target().rec.answerWith("getStorageTypeQualifierForPort", [](const RecordedCall& call) {
        *static_cast<std::string*>(call.arg<void*>(2)) = call.arg<int>(1) == 0 ? "const" : "volatile";
    });
    EXPECT_EQ(target().getXCGStorageTypeQualifierForPort(3, 0), "const");
    EXPECT_EQ(target().getXCGStorageTypeQualifierForPort(3, 1), "volatile");
}

TEST_F(CompTgtCodeGenTest, APortResolvesToASignalObjectOnlyWithAStorageClassThatStays)
{
    struct Case {
        bool resolves;
        int storageClass;
        bool filters;
        bool expected;
    };
    // Two things are needed: the target says the port resolves, and the storage class is not 0
    // after filtering. Class 4 passes without the filter, but with it becomes 0 and fails just
    // like a port whose class was 0 from the start.
    const Case cases[] = {
        {true, 1, false, true}, {true, 1, true, true}, {false, 1, false, false},
        {true, 0, false, false}, {true, 4, false, true}, {true, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resolves << " " << c.storageClass << " " << c.filters);
        target().rec.answer("getPortResolvesToSignalObject", c.resolves);
        target().rec.answer("getStorageClassIdForPort", c.storageClass);
        b.diagram().setFiltersCustomStorage(c.filters);
        EXPECT_EQ(target().getResolvedToSignalObjectForPort(0, 1), c.expected);
    }
}

// ---- port code properties ------------------------------------------------------------------------------

TEST_F(CompTgtCodeGenTest, TheConcreteTargetsPortPropertiesGoOntoTheBlocksPorts)
{
    // The two inputs have opposite bits, and so do the two outputs, so a value written to the
    // wrong port or the wrong field fails a check.
    MdlRefInputPortXCGProperties in0, in1;
    in0.setGlobal(true);
    in0.setOverWritable(true);
    in0.setAlignment(8);
    in1.setNotReusable(true);
    in1.setDirectFeedThrough(true);
    in1.setAlignment(8);
    MdlRefOutputPortXCGProperties out0, out1;
    out0.setNotReusable(true);
    out0.setAlignment(-1);
    out1.setGlobal(true);
    out1.setAlignment(32);
    target().inputPortCodeProperties = {in0, in1};
    target().outputPortCodeProperties = {out0, out1};
    // The kind is asked per output and is not part of the property objects. 6 is binary 110, of
    // which the low two bits, binary 10, give 2; 1 passes unchanged.
    target().rec.answerWith("getOutputPortKind", [](const RecordedCall& call) { return call.arg<int>(0) == 0 ? 6 : 1; });
    // An alignment of 8 raises -1 and leaves 16.
    m->getCompInputPortRecord(1).xcgAlignment = 16;
    // The larger alignment stays: the property of -1 for output 0 must not lower this 4, just as 8
    // must not lower the 16 of input 1.
    m->getCompOutputPortRecord(0).xcgAlignment = 4;
    // Bits the record clears are cleared.
    m->getCompInputPortRecord(0).xcgDirectFeedthrough = true;

    target().configureModelBlockIOSettings();
    // One call fetches the properties of all ports; they are not asked for port by port.
    EXPECT_EQ(target().rec.count("setupPortCodeProperties"), 1U);

    const VNCompPortRecord& i0 = m->getCompInputPortRecord(0);
    const VNCompPortRecord& i1 = m->getCompInputPortRecord(1);
    // Input 0 must show both directions of the copy: its global and overwritable bits are set, and
    // the feedthrough bit that was on before the call is now off.
    EXPECT_TRUE(i0.xcgGlobal);
    EXPECT_FALSE(i0.xcgNotReusable);
    EXPECT_TRUE(i0.xcgOverwritable);
    EXPECT_FALSE(i0.xcgDirectFeedthrough);
    EXPECT_EQ(i0.xcgAlignment, 8);
    EXPECT_FALSE(i1.xcgGlobal);
    EXPECT_TRUE(i1.xcgNotReusable);
    EXPECT_FALSE(i1.xcgOverwritable);
    EXPECT_TRUE(i1.xcgDirectFeedthrough);
    EXPECT_EQ(i1.xcgAlignment, 16);

    const VNCompPortRecord& o0 = m->getCompOutputPortRecord(0);
    const VNCompPortRecord& o1 = m->getCompOutputPortRecord(1);
    EXPECT_FALSE(o0.xcgGlobal);
    EXPECT_TRUE(o0.xcgNotReusable);
    EXPECT_EQ(o0.xcgOutputKind, 2) << "the low two bits of 6";
    EXPECT_EQ(o0.xcgAlignment, 4);
    EXPECT_TRUE(o1.xcgGlobal);
    EXPECT_EQ(o1.xcgOutputKind, 1);
    // Output 1 starts without an alignment, so the 32 of its property is taken over.
    EXPECT_EQ(o1.xcgAlignment, 32);
}

TEST_F(CompTgtCodeGenTest, AParentWithCodeTakesThePortPropertiesOfTheGeneratedCode)
{
    generateCode();
    importChild([](dxArray* s) {
        setPorts(s, {{true, false, false, true, 8, "Auto", ""}, {false, true, true, false, 8, "Auto", ""}},
                 {{true, true, 16, "Auto", ""}, {false, false, -1, "Auto", ""}});
    });
    // Set before the call to show that the rule of the larger alignment holds for the record as
    // well: its 8 leaves this 16 alone, while input 1 goes up to 8.
    m->getCompInputPortRecord(0).xcgAlignment = 16;
    target().configureModelBlockIOSettings();
    // The target's own properties are not fetched when the record supplies them, although the
    // output kinds are still asked for, once per output.
    EXPECT_EQ(target().rec.count("setupPortCodeProperties"), 0U);
    EXPECT_EQ(target().rec.count("getOutputPortKind"), 2U) << "the kind comes from the target still";
    EXPECT_EQ(m->getCompInputPortRecord(0).xcgAlignment, 16);
    EXPECT_EQ(m->getCompInputPortRecord(1).xcgAlignment, 8);
    EXPECT_TRUE(m->getCompInputPortRecord(0).xcgGlobal);
    EXPECT_TRUE(m->getCompInputPortRecord(0).xcgDirectFeedthrough);
    EXPECT_TRUE(m->getCompInputPortRecord(1).xcgNotReusable);
    EXPECT_TRUE(m->getCompInputPortRecord(1).xcgOverwritable);
    EXPECT_TRUE(m->getCompOutputPortRecord(0).xcgGlobal);
    EXPECT_TRUE(m->getCompOutputPortRecord(0).xcgNotReusable);
    EXPECT_EQ(m->getCompOutputPortRecord(0).xcgAlignment, 16);
    // A record value of -1 raises nothing, so the port keeps the -1 it had.
    EXPECT_EQ(m->getCompOutputPortRecord(1).xcgAlignment, -1);
}

// The ports object's counts govern; a count it cannot back is refused before any port is touched.
class SmallerPorts : public vnModelBlockPorts {
public:
    // Reports whatever counts the test gives, independent of the block's real two and two. The
    // control-port counts passed to the base are all at their defaults.
    SmallerPorts(ModelRefBlock* block, int in, int out) : vnModelBlockPorts(block, ControlPortCounts{}), mIn(in), mOut(out)
    {
    }
    // Data inputs and all inputs give the same number, so there are no control ports in the count.
    int getNumDataInputPorts() const override { return mIn; }
    int getNumInputPorts() const override { return mIn; }
    int getNumOutputPorts() const override { return mOut; }
    int getBlockSampleTimeColorIndex() const override { return 0; }
    int getInputPortSampleTimeColorIndex(int) const override { return 0; }
    int getOutputPortSampleTimeColorIndex(int) const override { return 0; }

private:
    int mIn, mOut;
};

TEST_F(CompTgtCodeGenTest, ThePortsObjectsCountsDecideWhichPortsAreSet)
{
    // One input property and no output property are enough here, because the ports object below
    // reports one input and no outputs, though the block has two of each.
    MdlRefInputPortXCGProperties global;
    global.setGlobal(true);
    MdlRefOutputPortXCGProperties globalOut;
    globalOut.setGlobal(true);
    target().inputPortCodeProperties = {global};
    target().outputPortCodeProperties = {};
    m->setVnModelBlockPorts(new SmallerPorts(m, 1, 0));
    target().configureModelBlockIOSettings();
    EXPECT_TRUE(m->getCompInputPortRecord(0).xcgGlobal);
    // Input 1 lies beyond the reported count and keeps its cleared bit; the loop does not run on
    // to the block's own count.
    EXPECT_FALSE(m->getCompInputPortRecord(1).xcgGlobal);

    struct Case {
        int in, out;
        std::size_t inProps, outProps;
    };
    // The first two rows report three ports on a side where the block has two, with enough
    // properties. The last two report the right counts but supply one property for two ports, on
    // the input side and then on the output side.
    for (const Case& c : {Case{3, 0, 3, 0}, Case{0, 3, 0, 3}, Case{2, 2, 1, 2}, Case{2, 2, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.in << " " << c.out << " " << c.inProps << " " << c.outProps);
        m->setVnModelBlockPorts(new SmallerPorts(m, c.in, c.out));
        // Every supplied property has its global bit set, so each port that was written would show
        // it.
        target().inputPortCodeProperties.assign(c.inProps, global);
        target().outputPortCodeProperties.assign(c.outProps, globalOut);
        EXPECT_EQ(lbtest::raised([&] { target().configureModelBlockIOSettings(); }).id, "Vantric:General:InternalError");
        // In the last row output 0 does have a property and only output 1 lacks one. The bit is
        // still clear, so the counts are checked before the first write, not on reaching the
        // missing element.
        EXPECT_FALSE(m->getCompOutputPortRecord(0).xcgGlobal);
    }
    // A block without a ports object has no counts to go by and gets the same error.
    m->setVnModelBlockPorts(nullptr);
    EXPECT_EQ(lbtest::raised([&] { target().configureModelBlockIOSettings(); }).id, "Vantric:General:InternalError");
}

// ---- absolute time -------------------------------------------------------------------------------------

TEST_F(CompTgtCodeGenTest, NeedingAbsoluteTimeSetsTheFlagAndTheTimeUsageField)
{
    target().rec.answer("needAbsoluteTimeFromTgt", true);
    target().setNeedAbsoluteTime();
    // Both are checked because the need for absolute time is kept in two places: a flag and a
    // usage field that becomes 2.
    EXPECT_TRUE(m->getCompUsesAbsoluteTime());
    EXPECT_EQ(m->getCompTimeUsageField(), 2);

    // The preset 1 differs from the 2 written when time is needed, so the check can tell a field
    // left alone from one set again. The flag, unlike the field, is cleared.
    m->setCompTimeUsageField(1);
    target().rec.answer("needAbsoluteTimeFromTgt", false);
    target().setNeedAbsoluteTime();
    EXPECT_FALSE(m->getCompUsesAbsoluteTime());
    EXPECT_EQ(m->getCompTimeUsageField(), 1) << "left alone";

    generateCode();
    // The scripted target still answers false, so the true result must come from the record, and
    // the target's count stays at the two earlier calls.
    importChild([](dxArray* s) { xcg::set(s, "needAbsoluteTime", dxCreateLogicalScalar(true)); });
    target().setNeedAbsoluteTime();
    EXPECT_TRUE(m->getCompUsesAbsoluteTime());
    EXPECT_EQ(m->getCompTimeUsageField(), 2);
    EXPECT_EQ(target().rec.count("needAbsoluteTimeFromTgt"), 2U);
}

// ---- constant-output checksums -------------------------------------------------------------------------

dxArray* checksumEntry(double port, std::vector<double> words)
{
    // The port is counted from 0, as the tests below show: an entry for port 1 is about the second
    // output. The checksum is a row of four numbers.
    dxArray* s = xcg::newStruct();
    xcg::set(s, "port", dxCreateDoubleScalar(port));
    xcg::set(s, "checksum", numbers(words));
    return s;
}

TEST_F(CompTgtCodeGenTest, ConstantOutputChecksumsOfTheGeneratedCodeMustMatchSimulation)
{
    // Importing the record does not start the check; while the parent generates no code the entry
    // is ignored and the target is not asked about any output.
    importChild([](dxArray* s) { xcg::set(s, "ConstantValueOutputChecksum", xcg::cell({checksumEntry(1, {1, 2, 3, 4})})); });
    target().checkXCGConstantValueOutputChecksums();
    EXPECT_EQ(target().rec.count("getOutputIsConstantInSimulation"), 0U) << "a parent without code checks nothing";

    generateCode();
    target().rec.answer("getOutputIsConstantInSimulation", true);
    // The simulation's checksum is the same 1 2 3 4 as the record's, so this pass raises nothing
    // and only the calls are counted.
    target().rec.answer("getSimConstantOutputChecksum",
                        std::make_shared<const std::array<std::uint32_t, 4>>(std::array<std::uint32_t, 4>{1, 2, 3, 4}));
    target().checkXCGConstantValueOutputChecksums();
    ASSERT_EQ(target().rec.count("getOutputIsConstantInSimulation"), 1U) << "only output 1 has a checksum";
    EXPECT_EQ(target().rec.last("getOutputIsConstantInSimulation")->arg<int>(0), 1);

    // Taken from the block so that the expected message arguments do not depend on the diagram's
    // name.
    const std::string path = fl::i18n::to_string(m->getFullPath());
    target().rec.answer("getSimConstantOutputChecksum",
                        std::make_shared<const std::array<std::uint32_t, 4>>(std::array<std::uint32_t, 4>{1, 2, 3, 5}));
    // The message counts outputs from 1, so port 1 of the record appears as "2". One differing
    // word, 5 against 4 at the end, is enough to refuse.
    EXPECT_EQ(lbtest::raised([&] { target().checkXCGConstantValueOutputChecksums(); }),
              (lbtest::Message{"Vantric:modelReference:XCGAndSimulationConstantOutputsDiffer", {"2", path, "child"}}));

    // The checksums still differ from the step before, yet the other message comes: whether the
    // output is constant in simulation is settled before the values are compared.
    target().rec.answer("getOutputIsConstantInSimulation", false);
    EXPECT_EQ(lbtest::raised([&] { target().checkXCGConstantValueOutputChecksums(); }),
              (lbtest::Message{"Vantric:modelReference:XCGConstantSampleTimeSimulationNot", {"2", path, "child"}}));
}

// ---- the registered work-vector type -------------------------------------------------------------------

TEST_F(CompTgtCodeGenTest, TheExportedWorkVectorTypeIsRegisteredUnderTheBlocksPath)
{
    // A start value that is not expected as a type id, so the check below can see that a failed
    // registration leaves the caller's variable untouched.
    int id = -10;
    // The returned diagnostic belongs to the caller, so each call in this test is wrapped in a
    // unique_ptr, even where null is expected.
    std::unique_ptr<vnsvDiagnosticImpl> unnamed(target().regMdlrefDWorkDType(&id));
    EXPECT_NE(unnamed, nullptr) << "no exported type name yet";
    EXPECT_EQ(id, -10);

    // The referenced model exports the type name with its information.
    std::string model = "child";
    RegMdlInfo entry;
    entry.identifier = "child_DWork_t";
    entry.type = MDL_INFO_DWORK_TYPE;
    ModelRefMdlInfoSet set;
    // The set takes a plain char pointer, so it points into the local string and the local entry.
    // Both must stay alive and unchanged until regExportedMdlInfo has returned.
    set.mdlName = model.data();
    set.mdlInfos = &entry;
    set.numMdlInfos = 1;
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().regExportedMdlInfo(set)), nullptr);
    // Ties the steps together: the exported identifier becomes the target's type name, and the
    // registration below fails without it, as the first call showed.
    ASSERT_STREQ(target().getMdlrefDWorkTypeName(), "child_DWork_t");

    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().regMdlrefDWorkDType(&id)), nullptr);
    const VNTypeSys::DataType* type = b.diagram().getDataTypeTable().getDataType(id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "child_DWork_t");
    EXPECT_EQ(type->source, 6);
    // A fresh variable with its own start value proves that the second call writes the id, and
    // does not merely leave the first one in place.
    int again = -10;
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().regMdlrefDWorkDType(&again)), nullptr);
    EXPECT_EQ(again, id) << "one type per name";
}

// ---- the task map of an export-function model ---------------------------------------------------------

using Group = PortGroupedBlock::FcnCallPortGroup;

// A discrete rate with offset 0. With the engine script of TaskMapTest, a period of 0.4 is parent
// task 4.
SampleTimeHandle periodic(double period)
{
    return SampleTime::create(period, 0.0);
}

// Adds an engine whose parent task indices can be worked out from the rate, so an expected map
// shows which rate was used for each child task.
class TaskMapTest : public CompTgtCodeGenTest {
protected:
    void SetUp() override
    {
        CompTgtCodeGenTest::SetUp();
        // The engine's parent task of a rate: 50 for the base rate (continuous here), 70 for an
        // event, ten times the period otherwise.
        ctx.engine.rec.answerWith("getParentTaskIndexOfSampleTime", [](const RecordedCall& call) {
            const SampleTimeHandle& rate = call.arg<SampleTimeHandle>(1);
            // A missing rate gives -5, a value no other rate used here produces, so a group whose
            // rate was not found stands out in the map.
            if (rate == nullptr) {
                return -5;
            }
            if (rate->getKind() == SampleTime::CONTINUOUS) {
                return 50;
            }
            // Adding 0.5 rounds before the cast cuts the fraction off: a product just under a
            // whole number still gives the intended index, so 0.3 gives 3.
            return rate->getKind() == SampleTime::MODEL_WIDE_EVENT ? 70 : static_cast<int>(rate->getPeriod() * 10 + 0.5);
        });
    }
    // A served group has port -1 and brings its own stored rate. A group with a real port number,
    // such as the triggered one below, takes the rate of that input port instead.
    static Group served(int task, SampleTimeHandle stored)
    {
        Group g(-1);
        g.mIsServerFcnCall = true;
        g.mPortGroupTid = task;
        g.mCompiledTs = std::move(stored);
        return g;
    }
    // Builds the map and returns a copy, so a test can build it again and compare without the
    // earlier result changing.
    std::map<std::int32_t, std::int32_t> made()
    {
        target().createChildTidToParentTidMapForExpFcnTgt();
        return target().getChildTidToParentTidMap();
    }
};

TEST_F(TaskMapTest, EachGroupRunsInTheParentTaskOfItsRate)
{
    // This group has no stored rate; its 0.3 is set on input port 0, and its child task is 4 while
    // its port is 0, so the two numbers cannot be confused.
    Group triggered(0);
    triggered.mPortGroupTid = 4;
    BlockSamplingInfo::setInputPortRate(m, 0, periodic(0.3));
    // A stored rate not known to the parent (minor step, generic asynchronous, inherited) takes the
    // parent's base rate.
    m->mFcnCallPortGroups = {served(0, periodic(0.2)), triggered,
                             served(1, std::make_shared<const SampleTime>(SampleTime::FIXED_IN_MINOR_STEP, 0.0, 1.0)),
                             served(2, vnexec::execspec::sampletime::GenericAsyncSampleTime::getInstance()),
                             served(3, SampleTime::create(-1.0, 0.0))};
    // Child task 0 has period 0.2 and so parent task 2, and task 4 has 0.3 through its port and so
    // task 3. The other three rates are replaced by the base rate and all give 50.
    const std::map<std::int32_t, std::int32_t> expected{{0, 2}, {4, 3}, {1, 50}, {2, 50}, {3, 50}};
    EXPECT_EQ(made(), expected);
    const RecordedCall& last = *ctx.engine.rec.last("getParentTaskIndexOfSampleTime");
    EXPECT_EQ(last.arg<const VNRootBD*>(0), &b.diagram());

    m->mFcnCallPortGroups.clear();
    EXPECT_TRUE(made().empty()) << "the map is made afresh";
}

TEST_F(TaskMapTest, WithoutATerminatePortTheChildsTerminateTaskRunsWithTheInitializePort)
{
    ctx.engine.rec.clearCalls();
    // Only event 8 with the name "Term" has a task, 6; any other pair gives -1. The map can
    // therefore contain 6 only if the terminate event was looked up.
    target().rec.answerWith("getEventTID", [](const RecordedCall& call) {
        return call.arg<int>(0) == 8 && call.arg<std::u16string>(1) == u"Term" ? 6 : -1;
    });
    EXPECT_TRUE(made().empty()) << "no initialize port";
    // Without an initialize port there is no rate for the terminate task to take, so its task is
    // not even looked up.
    EXPECT_EQ(target().rec.count("getEventTID"), 0U);

    ASSERT_EQ(m->setMdlEventPortInfoText(u"I:initialize"), nullptr);
    ASSERT_TRUE(m->hasMdlInitializePort());
    // The parent task comes from the initialize port's rate: 0.4 gives 4, so child task 6 maps to
    // 4.
    BlockSamplingInfo::setInputPortRate(m, m->getMdlInitializePortIndex(), periodic(0.4));
    EXPECT_EQ(made(), (std::map<std::int32_t, std::int32_t>{{6, 4}}));

    m->setGrNumInputPorts(3);
    ASSERT_EQ(m->setMdlEventPortInfoText(u"I:initialize,T:terminate"), nullptr);
    ASSERT_TRUE(m->hasMdlTerminatePort());
    const std::size_t asked = target().rec.count("getEventTID");
    // With a terminate port of its own the child's terminate task gets no entry here, and the
    // unchanged count shows that the event was not looked up again.
    EXPECT_TRUE(made().empty());
    EXPECT_EQ(target().rec.count("getEventTID"), asked);
}

TEST_F(TaskMapTest, ATaskTakesTheParentTaskOfItsLastRateSource)
{
    // The groups are mapped first and give 1 to 10 and 2 to 20; the rate sources are then resolved
    // against these entries.
    m->mFcnCallPortGroups = {served(1, periodic(1.0)), served(2, periodic(2.0))};
    // 3 takes the rates of 1 and 2; 4 those of 3 (as mapped just before); 6 of a task not mapped.
    target().taskRateSourceMap = {{3, 1}, {3, 2}, {4, 3}, {6, 9}};
    // Task 3 gets 10 from source 1, then 20 from source 2, which overwrites it. Task 4 reads the
    // finished entry of 3 and also gets 20, so the pairs must be worked through in ascending
    // order. Source 9 has no entry, which gives task 6 the value 0 instead of leaving it out.
    EXPECT_EQ(made(), (std::map<std::int32_t, std::int32_t>{{1, 10}, {2, 20}, {3, 20}, {4, 20}, {6, 0}}));
    // The same two pairs in the opposite order give the same 20: the container keeps both entries
    // for 3, and the order in which they were listed has no effect.
    target().taskRateSourceMap = {{3, 2}, {3, 1}};
    EXPECT_EQ(made().at(3), 20) << "the largest source, not the first";
}

TEST_F(TaskMapTest, ModelWideEventRatesOfTheBlockRunInTheirParentTask)
{
    using vnexec::execspec::sampletime::ModelWideEventSampleTime;
    // Index 2 gets no rate from this test, so the walk must go on past it to reach the event at
    // index 3.
    BlockSamplingInfo::setIndexedRate(m, 0, ModelWideEventSampleTime::create(9, u"reset"));
    BlockSamplingInfo::setIndexedRate(m, 1, periodic(0.5));
    BlockSamplingInfo::setIndexedRate(m, 3, ModelWideEventSampleTime::create(10, u"other"));
    target().rec.answerWith("getEventTID", [](const RecordedCall& call) {
        return call.arg<int>(0) == 9 && call.arg<std::u16string>(1) == u"reset" ? 5 : -1;
    });
    // Event 9 is child task 5 and runs in 70, the engine's task for events. Event 10 is looked up
    // too, but gets -1 and so no entry; the periodic rate is passed over without a lookup.
    EXPECT_EQ(made(), (std::map<std::int32_t, std::int32_t>{{5, 70}}));
    EXPECT_EQ(target().rec.count("getEventTID"), 2U) << "the two event rates";
}

// ---- the C++ object's work vector in a reusable parent subsystem ----------------------------------------

// A chain of subsystems from the root down (each inside the one before), compiled, with a
// call-graph node each as the engine makes them; the model block goes into the last one.
class CppEncapTest : public lbtest::LangBlocksTest {
protected:
    using Node = VnFcnCallMgr::VnCallGraphNode;
    using Subsystem = vntest::DiagramBuilder::Subsystem;
    // The code option goes into xcgSystemCode as it is. In these tests 3 is the reusable kind, 0
    // the automatic one and 1 the inlined one.
    struct Level {
        const char* name;
        int codeOption; // -1: a virtual subsystem
    };

    // The order matters: the subsystems must exist before the diagram is compiled, the call-graph
    // nodes need the compiled graphs, and the model block is added last, into the innermost
    // subsystem. existingDWorks gives that subsystem work vectors beforehand, so a test can see
    // the new one appended.
    void build(const std::vector<Level>& levels, int existingDWorks = 0)
    {
        mrtest::scriptCompTgts(ctx.engine);
        vnGraph* parent = nullptr;
        for (const Level& level : levels) {
            const std::u16string name = fl::i18n::to_ustring(level.name);
            Subsystem s = b.subsystem(name, 0, 0, parent, level.codeOption < 0);
            if (level.codeOption >= 0) {
                // A non-virtual level must be an atomic unit, as the loop below makes call-graph
                // nodes only for those.
                s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
                ss(s)->getSubsystemInfoRecord()->xcgSystemCode = level.codeOption;
            }
            systems.push_back(s);
            // Each graph becomes the parent of the next level, which turns the flat list into a
            // chain.
            parent = s.graph;
        }
        b.compile();
        // The root's node has index 0 and stays first in the vector, so later nodes can use their
        // position as their index.
        nodes.push_back(std::make_unique<Node>(&b.diagram()));
        nodes.back()->initCompCallGraphNodeInfo(0);
        Node* above = nodes.back().get();
        for (const Subsystem& s : systems) {
            // A virtual subsystem has no node. The next atomic one is linked to the nearest atomic
            // one above it, so in Outer, Virtual, Auto the node of Auto hangs directly under that
            // of Outer.
            if (!ss(s)->determineIsAtomicUnit()) {
                continue;
            }
            ss(s)->setCompInfo(b.diagram().getCompBD()->getCompInfoOfGraph(s.graph));
            // The link is made in both directions: the child gets its parent in the constructor,
            // and the parent learns of the child through addChild.
            nodes.push_back(std::make_unique<Node>(above, s.block, -1));
            above->addChild(nodes.back().get());
            // The node is already in the vector, so size minus 1 is its own position: 1 for the
            // first subsystem, since the root has 0.
            nodes.back()->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()) - 1);
            above = nodes.back().get();
        }
        m = &b.adopt(newModelBlock(&b.blockContext()), u"Model", parent);
        m->setGrParamValue(prm::ModelNameDialog, "child");
        m->setGrParamValue(prm::ModelName, "child");
        ASSERT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        if (existingDWorks > 0) {
            direct()->setCompNumDWork(existingDWorks);
        }

        // The same state as generateCode() in the other fixture. It is needed here because the
        // class name is read from the imported record only when the parent generates code.
        b.diagram().setModelRefTargetKind(1);
        b.diagram().setModelRefTargetSubKind(1);
        b.diagram().getCompBD()->setBuildMode(1);
        dxArray* model = xcg::model("child");
        xcg::set(model, "mdlRefClassName", dxCreateString("ChildClass"));
        dxArray* record = xcg::cell({model});
        VnModelRefXCGTgtInfo::getOrCreate(*b.diagram().getCompBD()).importModelRefXCGTgtInfo(record, &b.diagram());
        dxDestroyArray(record);
        // A model that may have several instances is the normal case for these tests; the
        // single-instance test turns the flag on after build().
        target().setIsSingleInstanceFlag(false);
    }
    void TearDown() override
    {
        // m is still null if the test ended before build() created the block.
        if (m != nullptr) {
            m->destroyCompiledInformation();
        }
    }

    static SubsystemBlock* ss(const Subsystem& s) { return dynamic_cast<SubsystemBlock*>(s.block); }
    // Finds a subsystem by the name given to build() and returns null for an unknown one, so the
    // names in one chain must differ.
    SubsystemBlock* system(const char* name)
    {
        for (const Subsystem& s : systems) {
            if (s.block->getName() == fl::i18n::to_ustring(name)) {
                return ss(s);
            }
        }
        return nullptr;
    }
    // The last level is the subsystem that directly contains the model block, and so the one
    // expected to receive the object.
    SubsystemBlock* direct() { return ss(systems.back()); }
    vnMdlRefCompTgt& target() { return *m->getCompTgt(); }
    void useOperatorNew() { b.diagram().getActiveConfigSet()->setBoolProp("UseOperatorNewForModelRefRegistration", true); }
    // Reads the mark that the walk leaves on the call-graph node of a subsystem. A virtual
    // subsystem has no node of its own here, so this is meant for the atomic ones.
    bool walkedPast(const char* name)
    {
        const Node* node = gcg_SubsystemNode(system(name), &b.diagram());
        return node != nullptr && node->info->testFlag(CompCGNodeInfo::FLAG_ENCLOSES_CPP_MODEL_OBJECT);
    }
    // Adds up all levels, so a work vector put into the wrong subsystem is noticed as well.
    int totalDWorks()
    {
        int n = 0;
        for (const Subsystem& s : systems) {
            n += s.block->getCompNumDWork();
        }
        return n;
    }

    vntest::ScopedEngineContexts ctx;
    std::vector<Subsystem> systems;
    // Owns the nodes, while the nodes refer to each other by plain pointers. Holding unique_ptrs
    // keeps those addresses valid when the vector grows.
    std::vector<std::unique_ptr<Node>> nodes;
    ModelRefBlock* m = nullptr;
};

TEST_F(CppEncapTest, ASingleInstanceModelGetsNoWorkVector)
{
    build({{"Outer", 3}, {"Inner", 3}});
    target().setIsSingleInstanceFlag(true);
    // Nothing is done, and that is no error: the result is null, the index stays -1 and the class
    // is not even registered as a type.
    EXPECT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().setupSubsysDWorkForCPPEncap()), nullptr);
    EXPECT_EQ(totalDWorks(), 0);
    EXPECT_EQ(target().getCppEncapDWorkIdx(), -1);
    EXPECT_EQ(b.diagram().getDataTypeTable().getDataTypeId("ChildClass"), -1);
}

TEST_F(CppEncapTest, TheNearestReusableSubsystemDecidesAndTheBlocksOwnSubsystemGetsTheObject)
{
    // Both levels are reusable, so this shows that the walk stops at the first one it meets, and
    // that the object goes there only once.
    build({{"Outer", 3}, {"Inner", 3}});
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().setupSubsysDWorkForCPPEncap()), nullptr);
    SubsystemBlock* inner = system("Inner");
    ASSERT_EQ(inner->getCompNumDWork(), 1);
    EXPECT_EQ(system("Outer")->getCompNumDWork(), 0);
    // The index is the new vector's position in the subsystem, the same 0 that ends the name
    // MDLOBJ0 below.
    EXPECT_EQ(target().getCppEncapDWorkIdx(), 0);
    EXPECT_FALSE(target().getUseOperatorNewForRegistration());

    const VNTypeSys::DataTypeTable& types = b.diagram().getDataTypeTable();
    const int id = types.getDataTypeId("ChildClass");
    ASSERT_GE(id, 0);
    EXPECT_EQ(types.getDataType(id)->source, 6);
    EXPECT_FALSE(types.getDataType(id)->entryFlag);
    EXPECT_EQ(types.getDataType(id)->size, 4);

    // The vector is a single real element whose type is the registered class, with no identifier
    // of its own and automatic storage.
    const VNCompBlock::DWork& w = inner->getCompDWork(0);
    EXPECT_EQ(w.name, "MDLOBJ0");
    EXPECT_EQ(w.dims.getWidth(), 1);
    EXPECT_EQ(w.dataType, id);
    EXPECT_EQ(w.complexity, 0);
    EXPECT_EQ(w.usageFlag, 0);
    EXPECT_EQ(w.cgIdentifier, "");
    EXPECT_FALSE(w.resolveIdentifier);
    EXPECT_EQ(w.storageClass, SigXCGStorageNameToStorageId("Auto"));
    EXPECT_EQ(w.typeQualifier, "");
}

TEST_F(CppEncapTest, TheWalkPassesAutomaticAndVirtualSubsystemsAndMarksTheAutomaticOnes)
{
    // From the block upwards the walk meets Inline, Auto, Virtual and then Outer, the first
    // reusable one. Outer only decides that an object is needed; the work vector goes into Inline,
    // which holds the block.
    build({{"Outer", 3}, {"Virtual", -1}, {"Auto", 0}, {"Inline", 1}}, 2);
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().setupSubsysDWorkForCPPEncap()), nullptr);
    SubsystemBlock* inner = system("Inline");
    ASSERT_EQ(inner->getCompNumDWork(), 3) << "beside the two it had";
    // Inline already had vectors 0 and 1, so the new one has index 2 and the name takes that
    // number.
    EXPECT_EQ(inner->getCompDWork(2).name, "MDLOBJ2");
    EXPECT_EQ(target().getCppEncapDWorkIdx(), 2);
    EXPECT_EQ(system("Outer")->getCompNumDWork(), 0);
    EXPECT_EQ(system("Auto")->getCompNumDWork(), 0);
    EXPECT_TRUE(walkedPast("Auto"));
    // Inline is passed too but not marked, as only automatic subsystems are. Outer ends the walk
    // and is not marked either.
    EXPECT_FALSE(walkedPast("Inline"));
    EXPECT_FALSE(walkedPast("Outer"));
}

TEST_F(CppEncapTest, OperatorNewNamesAPointerTypeOrWithoutAReusableSubsystemIsRemembered)
{
    build({{"Outer", 3}, {"Inner", 0}});
    // With the option on, the vector holds a pointer to the object, so the registered type is the
    // class name with "_ptr" added.
    useOperatorNew();
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().setupSubsysDWorkForCPPEncap()), nullptr);
    const int id = b.diagram().getDataTypeTable().getDataTypeId("ChildClass_ptr");
    ASSERT_GE(id, 0);
    EXPECT_EQ(system("Inner")->getCompDWork(0).dataType, id);
    // The flag stays off because the reusable Outer was found and the pointer has a work vector to
    // live in.
    EXPECT_FALSE(target().getUseOperatorNewForRegistration());
    EXPECT_TRUE(walkedPast("Inner"));

    // The compiled diagram's top-level system ends the walk before the reusable one is reached.
    b.diagram().getCompBD()->setDesignatedSubsystem(system("Outer"));
    // The second call on the same target now ends at Outer without finding a reusable subsystem.
    // No vector is added, so the count stays at the 1 from the first call, and the use of operator
    // new is kept in the flag instead.
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target().setupSubsysDWorkForCPPEncap()), nullptr);
    EXPECT_EQ(system("Inner")->getCompNumDWork(), 1) << "no second work vector";
    EXPECT_TRUE(target().getUseOperatorNewForRegistration());
}

TEST_F(CppEncapTest, AFailedNameGivesTheOutOfMemoryDiagnostic)
{
    build({{"Outer", 3}});
    VNCompBlock::failDWorkNaming(0);
    std::unique_ptr<vnsvDiagnosticImpl> failed(target().setupSubsysDWorkForCPPEncap());
    // The failure setting belongs to the class, not to a block. It is switched off before the
    // first ASSERT, which would leave the test at once and let the setting carry over into later
    // tests.
    VNCompBlock::failDWorkNaming(-1);
    ASSERT_NE(failed, nullptr);
    // Checks the kind of diagnostic as well, since any other error in the set-up would also give a
    // non-null result.
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(failed.get()));
}

} // namespace
