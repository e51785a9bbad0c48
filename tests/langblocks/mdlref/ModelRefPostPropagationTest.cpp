// The model block's post-propagation tasks on built, compiled diagrams: what its compiled record
// takes from the compile target (work vectors, the initial-status work vector, method flags,
// Jacobian), its run-time parameters and the checks that end the step.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VnExecGraph.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using lbtest::Message;
using lbtest::raised;
using vnexec::execspec::sampletime::SampleTime;

// Diagnostics identify blocks by full path, so expected messages are built from the same text.
std::string path(const VNBlock& block)
{
    return fl::i18n::to_string(block.getFullPath());
}

// The referenced model's name as it appears among the message arguments, converted for comparison.
std::string modelName(const VNBlock& block)
{
    return fl::i18n::to_string(mdlref::GetModelRefName(&block));
}

// Bit n counted from 0 at the low end; n must lie between 0 and 63, since a larger shift is
// undefined. Narrower flag words are widened on the way in.
bool bitOf(std::uint64_t word, int n)
{
    return ((word >> n) & 1U) != 0;
}

// Fixture for tests that compile a built diagram and then run the tasks by hand. modelBlock()
// records the blocks, compile() makes a target for each and applies the test's script to it, and
// post() runs the tasks and returns the diagnostic. A test has to compile before it posts, because
// the tasks read the target and the compiled record.
class ModelRefPostPropagationTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // Has to precede the first compile, since target() relies on the engine producing the
        // test's target type.
        mrtest::scriptCompTgts(ctx.engine);
        // Every model block makes its compile target as the engine has it do before propagation.
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            // The hook is called for several compile steps; leaving early on the others keeps it
            // to one target per block and compile.
            if (step != vntest::DiagramBuilder::CompileStep::Connections) {
                return;
            }
            // The list is read when the hook runs, so blocks added after SetUp() are covered, as
            // are those left from earlier rounds of a loop.
            for (ModelRefBlock* m : mBlocks) {
                // The assertion returns from the hook, not from the test body; on failure the
                // remaining blocks get no target.
                ASSERT_EQ(m->createCompTgt(&builder.diagram()), nullptr);
                // Empty when compile() was called without a script; calling an empty std::function
                // would throw.
                if (mScript) {
                    mScript(*m, target(*m));
                }
            }
        });
    }
    void TearDown() override
    {
        // The builder owns the blocks; their compiled state is released here, before the engine
        // context is destroyed.
        for (ModelRefBlock* m : mBlocks) {
            m->destroyCompiledInformation();
        }
    }

    ModelRefBlock& modelBlock(const std::u16string& name, int inputs = 1, int outputs = 1, vnGraph* graph = nullptr)
    {
        // The reference cast throws if the builder made another kind of block, so a wrong type
        // shows up at once.
        auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, name, inputs, outputs, graph));
        mBlocks.push_back(&m);
        return m;
    }
    static mrtest::TestCompTgt& target(ModelRefBlock& m) { return *static_cast<mrtest::TestCompTgt*>(m.getCompTgt()); }
    // Compiles, with the script run on every model block's new target, and returns the compiled diagram.
    VNCompBD& compile(std::function<void(ModelRefBlock&, mrtest::TestCompTgt&)> script = {})
    {
        // Replaces the script of the previous compile. A call without an argument therefore clears
        // it, and the new targets keep their default answers.
        mScript = std::move(script);
        return b.compile();
    }
    // An interface parameter of the kind, appended to the target's list.
    static void addIntfParam(mrtest::TestCompTgt& t, ModelRefIntfParamType type, const char* name, int dataType,
                             std::vector<int> dims = {1}, bool complex = false, bool used = true)
    {
        vnMdlRefCompPrmIntf& prms = *t.getPrmIntf();
        // The current count is the next free index. The list is enlarged before the entry is
        // registered: the first parameter of a kind sets the count to 1 and goes in at 0.
        const int n = prms.getNumIntfParams(type);
        prms.setNumIntfParams(type, n + 1);
        // The record borrows `name` and the by-value `dims`; that storage lasts until this
        // function returns.
        ModelRefIntfParamInfo_tag info{name, used, static_cast<std::int32_t>(dims.size()), dims.data(), complex,
                                       dataType, nullptr, nullptr, false};
        prms.regIntfParam(type, n, ModelRefIntfParamInfoProxy::makeFromCStruct(info));
    }
    // The post-propagation tasks of the block; the message they raise (empty: none).
    static Message post(ModelRefBlock& m)
    {
        return raised([&] { m.DoPostPropagationTasks(); });
    }

    vntest::ScopedEngineContexts ctx;
    std::vector<ModelRefBlock*> mBlocks;
    // A member because the hook is installed once in SetUp() while the script changes from compile
    // to compile.
    std::function<void(ModelRefBlock&, mrtest::TestCompTgt&)> mScript;
};

TEST_F(ModelRefPostPropagationTest, TheJacobianFollowsTheSimulationMode)
{
    ModelRefBlock& m = modelBlock(u"M");
    compile();
    ASSERT_EQ(post(m), Message{});
    EXPECT_EQ(m.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_EMPTY) << "Normal mode";

    // Changing the mode alone isn't enough for the check: the diagram is compiled again so that
    // the tasks fill a new record under the new mode.
    m.setGrEnumParamValue(mdlref::prm::SimulationMode, 1);
    compile();
    ASSERT_EQ(post(m), Message{});
    EXPECT_EQ(m.getCompJacobianConfig(), VN_JACOBIAN_CONFIG_DEFAULT) << "Accelerator";
}

TEST_F(ModelRefPostPropagationTest, TheInitialStatusWorkVectorComesOnlyWithAnInitializePortInARapidAcceleratorRun)
{
    // One row per combination of event ports, run status and work vectors already reported by the
    // target; -1 means that no initial-status vector is added.
    struct Case {
        const char* what;
        const char16_t* eventPorts; // null: none
        int status;
        int targetDWorks;
        int expectedIndex;
    };
    // Both conditions are needed. A reset port with status 1 gives -1, and so does an initialize
    // port with status 0. In the last row the target has one vector at index 0, so the new one
    // gets index 1.
    const std::vector<Case> cases = {
        {"no event ports", nullptr, 1, 1, -1},
        {"a reset port first", u"R:r", 1, 0, -1},
        {"initialize port, normal run", u"I:initialize", 0, 1, -1},
        {"initialize port, rapid accelerator", u"I:initialize", 1, 0, 0},
        {"initialize port after the target's work vector", u"I:initialize,R:r", 2, 1, 1},
    };
    const vnfeature::ScopedValue order(*VNFEAT_SubsystemInitializationOrderChange, 1);
    // Each round adds another block to the same diagram. Earlier blocks are compiled again with
    // the new script, but the tasks run on the new block alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelRefBlock& m = modelBlock(fl::i18n::to_ustring(c.what), 3, 1);
        if (c.eventPorts != nullptr) {
            ASSERT_EQ(m.setMdlEventPortInfoText(c.eventPorts), nullptr);
        }
        // Set before the compile and the tasks; the rows use 0 for a normal run and 1 or 2 for a
        // rapid accelerator run.
        vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{c.status});
        compile([&](ModelRefBlock&, mrtest::TestCompTgt& t) { t.rec.answer("getNumDWorks", c.targetDWorks); });
        ASSERT_EQ(post(m), Message{});
        EXPECT_EQ(m.getInitStatusWorkIdx(), c.expectedIndex);
        // The added vector raises the count by one: in the last row 1 from the target plus 1 gives
        // 2.
        const int expectedCount = c.targetDWorks + (c.expectedIndex >= 0 ? 1 : 0);
        ASSERT_EQ(m.getCompNumDWork(), expectedCount);
        if (c.expectedIndex >= 0) {
            // Appending at the end leaves the indices of the target's own vectors as they were.
            EXPECT_EQ(c.expectedIndex, expectedCount - 1) << "the last work vector";
            EXPECT_EQ(m.getCompDWorkName(c.expectedIndex), "InitStatus");
            EXPECT_EQ(m.getCompDWorkWidth(c.expectedIndex), 1);
            EXPECT_EQ(m.getCompDWork(c.expectedIndex).dataType, 3);
            EXPECT_EQ(m.getCompDWork(c.expectedIndex).complexity, 0);
            EXPECT_FALSE(m.getDWorkOptimizeInIR(c.expectedIndex));
        }
        // Method flag 3: an initialize port without its initial-status work vector.
        EXPECT_EQ(bitOf(m.getCompMethodFlags(), 3), m.hasMdlInitializePort() && c.expectedIndex < 0);
    }
}

TEST_F(ModelRefPostPropagationTest, TheTargetsWorkVectorTakesItsDataTypeAndResetType)
{
    ModelRefBlock& m = modelBlock(u"M");
    compile([](ModelRefBlock&, mrtest::TestCompTgt& t) {
        t.rec.answer("getNumDWorks", 1);
        t.rec.answerWith("getDWorkDataType", [](const vntest::RecordedCall& call) -> vnsvDiagnosticImpl* {
            // The data type is an in-out argument: the block passes -10 in, and the 6 written here
            // must reach the compiled record.
            EXPECT_EQ(*call.arg<int*>(0), -10);
            *call.arg<int*>(0) = 6;
            // A null diagnostic means success, so the tasks go on.
            return nullptr;
        });
        t.rec.answer("getDWorkResetCheckTypeForSignalSize", 2);
    });
    ASSERT_EQ(post(m), Message{});
    ASSERT_EQ(m.getCompNumDWork(), 1);
    EXPECT_EQ(m.getCompDWork(0).dataType, 6);
    EXPECT_EQ(m.getCompDWorkWidth(0), 1);
    EXPECT_EQ(m.getCompDWork(0).complexity, 0);
    EXPECT_EQ(m.getCompDWorkCheckResetTypeForSignalSize(0), 2);
    EXPECT_TRUE(bitOf(m.getCompFlags2(), 33));
}

// The flags are mostly negative: a set bit stands for a method that is not to be called. A target
// with every method gives a short list, and a target with none gives nearly the whole list.
TEST_F(ModelRefPostPropagationTest, MethodFlagsSayWhichMethodsTheReferencedModelLacks)
{
    // Scripts the target to report its methods as present; the last three answers are values that
    // the block copies or splits into flags.
    const auto allMethods = [](ModelRefBlock&, mrtest::TestCompTgt& t) {
        for (const char* op : {"startMethodExistsFromTgt", "initializeMethodExistsFromTgt", "systemResetMethodExistsFromTgt",
                               "updateMethodExistsFromTgt", "enableMethodExistsFromTgt", "disableMethodExistsFromTgt",
                               "terminateMethodExistsFromTgt", "getPostPropBlockBitA", "getPostPropBlockBitB",
                               "getMassMatrixMethodExists", "getPostPropBlockBitD"}) {
            t.rec.answer(op, true);
        }
        t.rec.answer("getMassMatrixType", 3);
        t.rec.answer("getMassMatrixNzMax", 7);
        t.rec.answer("getPostPropTwoBitCode", 3);
    };
    // Bits 0, 5 and 14 are left out, so a change in those does not show in this test.
    const std::vector<int> listed = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15};
    const auto setBits = [&](const ModelRefBlock& m) {
        std::vector<int> set;
        for (int n : listed) {
            if (bitOf(m.getCompMethodFlags(), n)) {
                set.push_back(n);
            }
        }
        return set;
    };

    {
        const vnfeature::ScopedValue order(*VNFEAT_SubsystemInitializationOrderChange, 1);
        ModelRefBlock& plain = modelBlock(u"Plain", 2, 1);
        ModelRefBlock& init = modelBlock(u"Init", 2, 1);
        ASSERT_EQ(init.setMdlEventPortInfoText(u"I:initialize"), nullptr);
        // Both blocks get the same answers, so the difference between their flags comes from the
        // initialize port alone.
        compile(allMethods);
        ASSERT_EQ(post(plain), Message{});
        ASSERT_EQ(post(init), Message{});
        // Without zero-crossing signals bit 10 is set; initialize is never run by the block itself.
        EXPECT_EQ(setBits(plain), (std::vector<int>{2, 10}));
        // The initialize port takes over start, system reset, enable and disable; no initial-status
        // work vector in a normal run sets bit 3.
        EXPECT_EQ(setBits(init), (std::vector<int>{1, 2, 3, 4, 10, 11, 12}));
        // The values 3 and 7 are the scripted answers, carried unchanged into the compiled record.
        EXPECT_EQ(init.getCompMassMatrixType(), 3);
        EXPECT_EQ(init.getCompMassMatrixNzMax(), 7);
        EXPECT_TRUE(bitOf(init.getCompFlags2(), 17));
        EXPECT_TRUE(bitOf(init.getCompFlags2(), 18));
        // With an initialize port the start flag is set without consulting the target, although
        // the target would have answered true.
        EXPECT_EQ(target(init).rec.count("startMethodExistsFromTgt"), 0U);
    }
    {
        const vnfeature::ScopedValue order(*VNFEAT_SubsystemInitializationOrderChange, 0);
        ModelRefBlock& none = modelBlock(u"None", 1, 1);
        // Compiling without a script drops allMethods, which leaves the new targets with their
        // default answers.
        compile();
        // Added after the compile, because the signal belongs to the compiled record. It is what
        // keeps bit 10 out of the list below.
        none.setCompCreateAndAddZcSignalInfo("zc", 2, 0, -1.0, 0, false);
        ASSERT_EQ(post(none), Message{});
        // Nothing exists: every listed flag but the zero-crossing one.
        EXPECT_EQ(setBits(none), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 15}));
    }
}

// The first block to run its tasks becomes the owner of a global name; a later block with the same
// name is compared with the owner. The order of the post() calls therefore decides who is reported
// against whom.
TEST_F(ModelRefPostPropagationTest, GlobalParametersOfOneNameMustAgreeAcrossModelBlocks)
{
    ModelRefBlock& first = modelBlock(u"First");
    ModelRefBlock& second = modelBlock(u"Second");
    const auto globals = [](ModelRefBlock&, mrtest::TestCompTgt& t) {
        addIntfParam(t, MDLREF_INTF_GLOBAL_PARAM, "K", 0);
    };
    compile(globals);
    // The engine is scripted to disagree, so one comparison is enough to raise the clash.
    ctx.engine.rec.answer("doModelBlockGlobalParamsAgree", false);
    ASSERT_EQ(post(first), Message{}) << "the first block owns the name";
    // The arguments are the name, the block that is running its tasks, and then the owner.
    EXPECT_EQ(post(second), (Message{"Vantric:modelReference:MdlRefGlobalVariableClash", {"K", path(second), path(first)}}));
    const vntest::RecordedCall* asked = ctx.engine.rec.last("doModelBlockGlobalParamsAgree");
    ASSERT_NE(asked, nullptr);
    // The query puts the current block at argument 1 and the owner at argument 3, in the same
    // order as in the message.
    EXPECT_EQ(asked->arg<const VNBlock*>(1), &second);
    EXPECT_EQ(asked->arg<const VNBlock*>(3), &first);

    // Parameters that agree pass; tuning mode 1 does not compare at all.
    ctx.engine.rec.answer("doModelBlockGlobalParamsAgree", true);
    compile(globals);
    ASSERT_EQ(post(first), Message{});
    EXPECT_EQ(post(second), Message{});
    // Disagreement is scripted again so that a comparison in tuning mode 1 would show up as a
    // clash.
    ctx.engine.rec.answer("doModelBlockGlobalParamsAgree", false);
    b.diagram().getActiveConfigSet()->setIntProp("PrmTuningMode", 1);
    compile(globals);
    // Forgets the calls of the earlier rounds, so the zero below counts this round alone.
    ctx.engine.rec.clearCalls();
    ASSERT_EQ(post(first), Message{});
    EXPECT_EQ(post(second), Message{});
    EXPECT_EQ(ctx.engine.rec.count("doModelBlockGlobalParamsAgree"), 0U);
}

// Run-time parameters stand in the order test point, model arguments, global. The unused argument
// leaves a gap at index 2, so "c" stays at 3 and "g" at 4; closing the gap would shift the later
// indices.
TEST_F(ModelRefPostPropagationTest, AnUnusedModelArgumentKeepsItsIndexWithoutARunTimeParameter)
{
    ModelRefBlock& m = modelBlock(u"M");
    compile([](ModelRefBlock&, mrtest::TestCompTgt& t) {
        addIntfParam(t, MDLREF_INTF_TESTPOINT_PARAM, "tp", 0);
        addIntfParam(t, MDLREF_INTF_MODEL_ARG, "a", 0);
        // The last argument marks the parameter as unused, which is the sole reason for its empty
        // slot.
        addIntfParam(t, MDLREF_INTF_MODEL_ARG, "unused", 0, {1}, false, false);
        addIntfParam(t, MDLREF_INTF_MODEL_ARG, "c", 6, {2, 3});
        addIntfParam(t, MDLREF_INTF_GLOBAL_PARAM, "g", 0, {1}, true);
    });
    ASSERT_EQ(post(m), Message{});
    ASSERT_EQ(m.getCompNumRTPs(), 5);
    const std::vector<std::string> names = {"tp", "a", "", "c", "g"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Index 2 still counts towards the total of 5, but is marked absent and has no name.
        EXPECT_EQ(m.getCompRTP(k).present, k != 2);
        EXPECT_EQ(m.getCompRTP(k).name, names[static_cast<std::size_t>(k)]);
    }
    // The width is the product of the dimensions: 2 * 3 = 6. The data type on the next line is 6
    // as well, but comes from the scripted type.
    EXPECT_EQ(m.getCompRTP(3).width, 6);
    EXPECT_EQ(m.getCompRTP(3).dataType, 6);
    EXPECT_TRUE(m.getCompRTP(4).complex);
}

TEST_F(ModelRefPostPropagationTest, ATestPointedValueGoesOnlyIntoAParameterOfTheSameShape)
{
    ModelRefBlock& m = modelBlock(u"M");
    vntest::TestBlock& gain = b.block(UNKNOWN_BLOCK, u"Gain", 1, 1);
    // The block joins this prefix and the parameter's name with a dot; "top/M" and "tp" give the
    // key "top/M.tp" under which the source is added below.
    b.blockContext().rec.answer("getRunTimeParamPrefix", std::string("top/M"));
    struct Case {
        const char* what;
        int dataType;
        int width;
        bool complex;
        bool copied;
    };
    // The test point has data type 0, two elements and no complex part. The first row matches it,
    // and the others differ from it in one property.
    const std::vector<Case> cases = {
        {"same shape", 0, 2, false, true},
        {"another data type", 1, 2, false, false},
        {"fewer elements", 0, 1, false, false},
        {"complex", 0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VNCompBD& compiled = compile([](ModelRefBlock&, mrtest::TestCompTgt& t) {
            addIntfParam(t, MDLREF_INTF_TESTPOINT_PARAM, "tp", 0, {2});
        });
        // Sources belong to the compiled diagram, so the entry is added after each compile and
        // before the tasks look it up.
        compiled.addRunTimeParamSource("top/M.tp", &gain, "Gain");
        // The receiving parameter, filled with ones, sized for what it is.
        const std::size_t count = static_cast<std::size_t>(c.width) * (c.complex ? 2U : 1U);
        // Sizes the buffer for the receiver, not for the test point: two doubles take 16 bytes,
        // two floats 8, and two complex doubles 32.
        const std::size_t elementSize = c.dataType == 0 ? sizeof(double) : sizeof(float);
        auto* value = static_cast<unsigned char*>(utMalloc(count * elementSize));
        // A byte pattern of 0x11 rather than the number one; it differs from zero in each byte, so
        // an untouched buffer can be told from a copied one.
        std::memset(value, 0x11, count * elementSize);
        // The parameter count is set first so that index 0 exists when the value is registered.
        gain.setCompNumRTPs(1);
        gain.RegRTPValue(0, "Gain", c.dataType, c.width, value);
        // RegRTPValue() takes no complexity, so it is set on the record afterwards.
        gain.getCompRTP(0).complex = c.complex;

        const Message message = post(m);
        if (c.copied) {
            EXPECT_EQ(message, Message{});
            // The test point is registered with no value of its own, and zeros are what the copy
            // is expected to leave. They replace the 0x11 pattern, which proves that a write took
            // place.
            const std::vector<unsigned char> zeros(count * elementSize, 0);
            EXPECT_EQ(std::memcmp(gain.getCompRTP(0).value.get(), zeros.data(), zeros.size()), 0);
        } else {
            EXPECT_EQ(message,
                      (Message{"Vantric:modelReference:MdlRefRunTimeParamMismatch", {"tp", path(m), path(gain)}}));
            // The pattern must survive: the shape is checked before a byte is written, so a
            // refused parameter keeps its value.
            const std::vector<unsigned char> ones(count * elementSize, 0x11);
            EXPECT_EQ(std::memcmp(gain.getCompRTP(0).value.get(), ones.data(), ones.size()), 0);
        }
    }
}

TEST_F(ModelRefPostPropagationTest, AContinuousBlockRateIsRefusedUnlessTheTargetExemptsIt)
{
    struct Case {
        const char* what;
        double period;
        double offset;
        int solverType;
        int code;
        bool refused;
    };
    // Period 0 with offset 0 is refused unless the target's code is 2. Period 0 with offset 1 is
    // refused under solver type 1 but passes under 2. A period of 0.5 passes in either case.
    const std::vector<Case> cases = {
        {"continuous", 0.0, 0.0, 2, 0, true},
        {"fixed in minor steps, variable-step solver", 0.0, 1.0, 1, 0, true},
        {"fixed in minor steps, fixed-step solver", 0.0, 1.0, 2, 0, false},
        {"continuous, exempt", 0.0, 0.0, 1, 2, false},
        {"periodic", 0.5, 0.0, 1, 0, false},
    };
    ModelRefBlock& m = modelBlock(u"M");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the compile so that the tasks see the solver type of this row.
        b.diagram().setSolverType(c.solverType);
        compile([&](ModelRefBlock&, mrtest::TestCompTgt& t) { t.rec.answer("getPostPropTwoBitCode", c.code); });
        // Done after the compile and before the tasks, so that the row's rate is the one the check
        // reads.
        BlockSamplingInfo::setBlockRate(m.getSamplingInfo(), &m, SampleTime::create(c.period, c.offset), false);
        const Message expected =
            c.refused ? Message{"Vantric:modelReference:InvalidContinuousSampleTime", {path(m), modelName(m)}}
                      : Message{};
        EXPECT_EQ(post(m), expected);
    }
}

TEST_F(ModelRefPostPropagationTest, ANonIteratedAssignmentIsRefusedInsideAForIteratorSubsystemOnly)
{
    // Makes a subsystem an iterated one: the iterator block is added to its graph and entered in
    // the graph's iterator slot, which marks its kind.
    const auto iterator = [this](const vntest::DiagramBuilder::Subsystem& s, InternalBlockTypeEnum type) {
        VNBlock& it = b.add(type, u"Iterator", 0, 0, s.graph);
        s.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
    };
    const auto assignment = [](ModelRefBlock&, mrtest::TestCompTgt& t) { t.setNonIterAssignmentBlock("Assign"); };
    // Two layouts: M lies in a for-each subsystem that itself lies in a for-iterator subsystem,
    // while N lies in a for-each subsystem alone.
    vntest::DiagramBuilder::Subsystem loop = b.subsystem(u"Loop", 0, 0);
    iterator(loop, FORITERATOR_BLOCK);
    vntest::DiagramBuilder::Subsystem each = b.subsystem(u"Each", 0, 0, loop.graph);
    iterator(each, FOREACH_BLOCK);
    ModelRefBlock& inLoop = modelBlock(u"M", 1, 1, each.graph);
    vntest::DiagramBuilder::Subsystem alone = b.subsystem(u"Alone", 0, 0);
    iterator(alone, FOREACH_BLOCK);
    ModelRefBlock& inEach = modelBlock(u"N", 1, 1, alone.graph);

    VNCompBD& compiled = compile(assignment);
    // The message names Loop, not the nearer Each, so the search passes over the for-each
    // subsystem and goes on outwards to the for-iterator.
    EXPECT_EQ(post(inLoop), (Message{"Vantric:modelReference:DisallowNonIterAssignmentBlocks",
                                     {path(inLoop), path(*loop.block), modelName(inLoop), "Assign"}}));
    EXPECT_EQ(post(inEach), Message{});
    // The accepted block is noted on the compiled diagram with its assignment's name. The refused
    // one is not added, hence the count of 1.
    ASSERT_EQ(compiled.getNonIteratorAssignmentBlocks().size(), 1U);
    EXPECT_EQ(compiled.getNonIteratorAssignmentBlocks()[0].first, &inEach);
    EXPECT_EQ(compiled.getNonIteratorAssignmentBlocks()[0].second, "Assign");
}

TEST_F(ModelRefPostPropagationTest, TheFirstDiagnosticEndsTheStep)
{
    ModelRefBlock& m = modelBlock(u"M");
    compile([](ModelRefBlock&, mrtest::TestCompTgt& t) {
        // The parameter is there to be missed: with it in the target, zero run-time parameters
        // below shows that the step ended before they were set up.
        addIntfParam(t, MDLREF_INTF_GLOBAL_PARAM, "g", 0);
        // The diagnostic is returned by one port check in the middle of the tasks, so what ran
        // before it and what was skipped can both be observed.
        t.rec.failWith("checkInputPortDimsMode", Vantric::modelReference::ContainsModelWithEventPorts(u"x"));
    });
    EXPECT_EQ(post(m), (Message{"Vantric:modelReference:ContainsModelWithEventPorts", {"x"}}));
    // The engine's first check ran, the port check failed, nothing after it.
    EXPECT_EQ(ctx.engine.rec.count("checkModelBlockPostPropagation"), 1U);
    EXPECT_EQ(target(m).rec.count("setInputPortAttributeA"), 0U);
    EXPECT_EQ(m.getCompNumRTPs(), 0);
    // The sampling mode check of the block's single input comes before the failing one, so it has
    // run once.
    EXPECT_EQ(target(m).rec.count("checkInputPortSamplingMode"), 1U);
}

TEST_F(ModelRefPostPropagationTest, PortsAndSystemsTakeTheTargetsMarks)
{
    vntest::DiagramBuilder::Subsystem atomic = b.subsystem(u"Atomic", 0, 0);
    ModelRefBlock& m = modelBlock(u"M", 2, 1, atomic.graph);
    VNCompBD& compiled = compile([](ModelRefBlock&, mrtest::TestCompTgt& t) {
        t.setWritesToGlobalDataStoresFlag(true);
        t.setConcreteFlag(true);
        // The target answers the opposite of the flag that the record keeps: true for input 0
        // leaves its derivative flag clear, and false for input 1 sets it.
        t.rec.answerWith("getInputPortIsNotDerivPort", [](const vntest::RecordedCall& call) { return call.arg<int>(0) == 0; });
        t.rec.answerWith("getInputPortPostPropFlag", [](const vntest::RecordedCall& call) { return call.arg<int>(0) == 1; });
        t.rec.answer("getMarksParentSystems", true);
        t.rec.answer("getIsExportFcnDiagram", true);
    });
    // Data type 9 makes input 1 a function-call input. Input 0 is left as it is, so the contiguity
    // expectations below differ by port.
    m.setPreCompInputPortDataType(1, 9);
    // An arbitrary number from the engine that must be passed on as the argument of
    // getMarksParentSystems, as checked below.
    ctx.engine.rec.answer("getModelBlockPostPropagationValue", 5);
    ASSERT_EQ(post(m), Message{});
    EXPECT_FALSE(m.getCompInputPortRecord(0).testFlag(VNCompPortRecord::DERIVATIVE_INPUT));
    EXPECT_TRUE(m.getCompInputPortRecord(1).testFlag(VNCompPortRecord::DERIVATIVE_INPUT));
    EXPECT_FALSE(m.getCompInputPortRecord(0).testFlag(VNCompPortRecord::TARGET_INPUT_FLAG));
    EXPECT_TRUE(m.getCompInputPortRecord(1).testFlag(VNCompPortRecord::TARGET_INPUT_FLAG));
    // A function-call input of an export-function model need not be contiguous.
    EXPECT_TRUE(m.getCompContigInputRequired(0));
    EXPECT_FALSE(m.getCompContigInputRequired(1));
    EXPECT_NE(m.getCompilerData()->getFlags() & (1U << 13), 0U);
    ASSERT_NE(m.getCompOwnerSystem(), nullptr);
    // Two systems are marked: bit 39 on the system that owns the block, bit 40 on the root.
    EXPECT_TRUE(bitOf(m.getCompOwnerSystem()->getSystemFlags(), 39));
    EXPECT_TRUE(bitOf(compiled.getRootCompInfo()->getSystemFlags(), 40));
    EXPECT_EQ(target(m).rec.last("getMarksParentSystems")->arg<int>(0), 5);
    // The target is given the same owner system object whose flag was checked above.
    EXPECT_EQ(target(m).rec.last("setContainingSystem")->arg<const bdCompInfo*>(0), m.getCompOwnerSystem());
}

TEST_F(ModelRefPostPropagationTest, TheDefaultExecutionGraphDependency)
{
    using VnExecGraph::VERTEX_SINK;
    using VnExecGraph::VERTEX_SOURCE;
    // Stands for a vertex that is neither source nor sink; the cases use it as the ordinary kind.
    const int other = VnExecGraph::VERTEX_INPUT_PORT;
    struct Case {
        int type1, index1, type2, index2;
        bool expected;
    };
    // The rule depends on direction. Nothing leads out of the sink or into the source, and a
    // vertex does not depend on itself: input port 0 to input port 0 is false, while 0 to 1 is
    // true.
    const std::vector<Case> cases = {
        {other, 0, other, 0, false},       {other, 0, other, 1, true},       {other, 0, VERTEX_SINK, 0, true},
        {VERTEX_SINK, 0, other, 1, false}, {other, 0, VERTEX_SOURCE, 1, false}, {VERTEX_SOURCE, 0, VERTEX_SINK, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelRefBlock::getExeGraphDefaultDependencyBetweenNodes(c.type1, c.index1, c.type2, c.index2, 0),
                  c.expected)
            << c.type1 << "/" << c.index1 << " -> " << c.type2 << "/" << c.index2;
    }
}

} // namespace
