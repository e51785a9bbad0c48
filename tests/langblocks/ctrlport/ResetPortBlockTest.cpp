// The reset port: its factory, parameter list and feature switch, the checks of its input, the
// insertion rules, the single-rate check, zero-crossing registration and the classic and hardware
// reset checks with their task wrappers.

#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/ctrlport/ResetPortBlock.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::throwsMessage;
using R = ResetPortBlockPrmDescs;

// Logs its runs.
class LoggingTask final : public SubsystemTask {
public:
    // Keeps a reference to the caller's log, so the vector must outlive the task. The tests pass
    // the fixture's `log`, which outlives tasks held in a test body.
    LoggingTask(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    // Ignores both arguments and adds only the name, so an entry in the log proves that a wrapper
    // passed the work on, and its position shows when.
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { mLog.push_back(mName); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

// The run-time operations of the subsystem's record, logged.
class LoggingMethods final : public vnSimMethods {
public:
    // Writes to the same vector as LoggingTask when both get the fixture's log. Resets,
    // notifications and the wrapped work then form one sequence, and a single vector comparison
    // checks both what ran and in which order.
    explicit LoggingMethods(std::vector<std::string>& log) : mLog(log) {}
    void disable(vnSimBlock_tag*) const override { mLog.push_back("Disable"); }
    void initialize(vnSimBlock_tag*) const override { mLog.push_back("Initialize"); }
    void resetInitialize(vnSimBlock_tag*) const override { mLog.push_back("ResetInitialize"); }
    void enable(vnSimBlock_tag*) const override { mLog.push_back("Enable"); }
    void notifyEvent(vnSimBlock_tag*) const override { mLog.push_back("Notify"); }

private:
    std::vector<std::string>& mLog;
};

// The subsystem's run-time record: reset input (port 1) holding one double, one zero-crossing
// signal with its event byte, optionally one event flag.
struct ResetRunTime {
    explicit ResetRunTime(SubsystemBlock& subsystem, std::vector<std::string>& log) : methods(log)
    {
        // From here on the record points into this object: the signal at `input`, the event bytes
        // through `events`, the methods at `methods`. A copied or moved instance would still point
        // at the old one, so build it in place and keep it alive for as long as the record is
        // used.
        signals[1].address = &input;
        signals[1].elementSize = sizeof(double);
        signals[1].dataType = VN_DTYPE_DOUBLE;
        record.block = &subsystem;
        record.inputs = signals;
        // Two signals although only index 1 is filled in: the reset input follows the subsystem's
        // one ordinary input at port 0, so the reset tests set nothing for signal 0.
        record.numInputs = 2;
        record.zcEventBytes = events;
        record.numZcEventBytes = 1;
        record.simMethods = &methods;
    }
    double input = 0.0;
    // Stands for what the engine's edge detection would report. Tests write it by hand: 0 for no
    // edge, 0x01 for a rising one, 0x08 for one from the falling group. Nothing in this struct
    // clears it, so it stays set over later `doWork` calls until a test changes it.
    std::uint8_t event = 0;
    std::uint8_t* events[1] = {&event};
    // Not attached to the record by the constructor. A test that wants a pending reset sets
    // `eventFlags` and `numEventFlags` itself; the others run with no event flag at all.
    std::uint8_t flag = 0;
    vnSimPortSignal signals[2];
    LoggingMethods methods;
    vnSimBlock_tag record;
};

class ResetPortBlockTest : public lbtest::LangBlocksTest {
protected:
    ResetPortBlockTest()
    {
        // Makes the diagram builder create real ResetPortBlock objects for this block type. The
        // casts in `reset` and in the end-to-end test depend on it, since a reference
        // `dynamic_cast` throws `std::bad_cast` for an object of another type.
        b.factories().set(RESETPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::unique_ptr<VNBlock>(ResetPortBlock::CreateDefaultBlock(r.context));
        });
    }

    ResetPortBlock& reset(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<ResetPortBlock&>(b.addControlPort(ss, CONTROLPORT_RESET));
    }
    // The subsystem evaluated, the port compiled into its record, a scalar reset input at port 1 with
    // one registered zero-crossing signal.
    void prepare(SubsystemBlock& S, ResetPortBlock& r)
    {
        // Puts the port in the reset slot of the control port record and hands the subsystem a
        // pointer to that record, which is a fixture member and so lives through the whole test
        // body.
        record.blocks[GRAPH_SLOT_RESET] = &r;
        S.setCompCtrlPortRecord(&record);
        // Evaluation chooses the mode handler, so call `prepare` before decorating a task: without
        // a handler both decorate methods return the task unchanged. A test that wants hardware
        // semantics must also set the environment and the StateControl switch before this point.
        r.postSubsysEvalParams(&S);
        const VnDims one(1);
        S.getCompInputPortRecord(1).dims = one;
        r.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
        // Registers the signal directly instead of through `postSubsysRegisterZcSignalInfo`, so
        // the tests get a fixed record: width 1, event mask 7 (the rising edges), tolerance -1.0
        // and signal type 1, which is discrete. The returned index must be stored in the port,
        // which later uses it to find its record.
        r.setZcSignalIdx(S.setCompCreateAndAddZcSignalInfo("Reset", 1, 7, -1.0, 1, true));
    }

    vntest::ScopedEngineContexts contexts;
    VnCompCtrlPortRecord record;
    std::vector<std::string> log;
};

TEST_F(ResetPortBlockTest, TheFactoryConfiguresTheBlockAndItsParameters)
{
    // The factory returns a raw pointer that the caller owns, hence the immediate `unique_ptr`.
    std::unique_ptr<VNBlock> made(ResetPortBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(made->getName(), u"Reset Port");
    EXPECT_EQ(made->getBlockType(), RESETPORT_BLOCK);
    // 0x100 is the flag that the feature callback sets and clears on the default block; here it
    // shows the kind as available.
    EXPECT_NE(made->getBlockTypeFlags() & 0x100U, 0U);
    EXPECT_EQ(made->getGrNumOutputPorts(), 0);
    EXPECT_EQ(made->getGrParamIntValue(R::RESET_TRIGGER_TYPE), R::RESET_RISING);
    EXPECT_EQ(made->getGrParamIntValue(R::PROPAGATE_VAR_SIZE), 2);
    EXPECT_STREQ(made->getGrParamValue(R::ZERO_CROSS, false), "on");

    R* list = R::getInstance();
    ASSERT_EQ(list->getNumPrmDescs(), 3);
    // The descriptors are fetched by position, so this also fixes their order in the list.
    // Inserting or moving a parameter breaks these checks even when the names stay the same.
    EXPECT_EQ(list->getPrmDesc(0)->getName(), std::string("ResetTriggerType"));
    EXPECT_EQ(list->getPrmDesc(1)->getName(), std::string("PropagateVarSize"));
    EXPECT_EQ(list->getPrmDesc(2)->getName(), std::string("ZeroCross"));
    EXPECT_STREQ(list->getHelpKey(), "");
    ASSERT_NE(list->getBlockDescription().getID(), nullptr);
    EXPECT_EQ(**list->getBlockDescription().getID(), Vantric::dialog::VN_DSCPT_RESETPORT());

    auto& port = *made;
    auto* r = dynamic_cast<ResetPortBlock*>(&port);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getRegistryIndex(), 3U);
    EXPECT_FALSE(r->canHaveOutputPort());
    EXPECT_TRUE(r->supportsSigProp());
    EXPECT_TRUE(r->canBackPropTs());
    EXPECT_TRUE(r->treatAsNonVirtualInTsTable());
    EXPECT_FALSE(r->setTsForResetableOutports());
    EXPECT_TRUE(r->isVirtual(VNBlkVirtualQueryType{}));
    EXPECT_EQ(r->getResetPortKindCode(), 2);

    // A copy starts without a handler, whatever the original had.
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& inGraph = reset(ss);
    inGraph.postSubsysEvalParams(&sstest::subsystemOf(ss));
    // Checks first that the original does have a handler. Without this the null check on the copy
    // would prove nothing, because a port that was not evaluated has none either.
    ASSERT_NE(inGraph.getModeHandler(), nullptr);
    std::unique_ptr<VNBlock> copy(inGraph.Clone());
    EXPECT_EQ(dynamic_cast<ResetPortBlock&>(*copy).getModeHandler(), nullptr);
}

TEST_F(ResetPortBlockTest, TheFeatureCallbackFollowsTheValue)
{
    std::unique_ptr<VNBlock> defaultBlock(ResetPortBlock::CreateDefaultBlock(&b.blockContext()));
    VNBlock* saved = vnBlockRegistry::getDefaultBlock(RESETPORT_BLOCK);
    // The callback changes the flag on whichever block the registry holds as default. Registering
    // a block owned by this test makes that change visible below, and the earlier default is kept
    // in `saved` to be put back.
    vnBlockRegistry::setDefaultBlock(RESETPORT_BLOCK, defaultBlock.get());
    {
        vnfeature::ScopedValue at1(*VNFEAT_ResettableSubsystem, 1);
        // The callback returns the number of trigger types it leaves in the enumeration: 3 for
        // value 1 and 5 for value 2, matching `numEntries` on the following line.
        EXPECT_EQ(ResettableSubsystemFeatureCallback(1), 3);
        EXPECT_EQ(R::ResetTriggerType_EnumStr.numEntries(), 3);
        EXPECT_TRUE(ControlPortMgr::isRegistered(CONTROLPORT_RESET));
        EXPECT_NE(defaultBlock->getBlockTypeFlags() & 0x100U, 0U);

        {
            // Switching the feature off takes the kind out of the registry (4 entries down to 3)
            // and clears the flag on the default block. Leaving this inner scope brings back value
            // 1.
            vnfeature::ScopedValue at0(*VNFEAT_ResettableSubsystem, 0);
            EXPECT_EQ(ControlPortMgr::Registry.size(), 3U);
            EXPECT_FALSE(ControlPortMgr::isRegistered(CONTROLPORT_RESET));
            EXPECT_EQ(defaultBlock->getBlockTypeFlags() & 0x100U, 0U);
        }

        // Calls the callback directly, so the entries grow to five while the feature itself still
        // has the value 1. The registry holds 4 kinds afterwards, so a kind already registered is
        // not entered twice.
        EXPECT_EQ(ResettableSubsystemFeatureCallback(2), 5);
        EXPECT_EQ(R::ResetTriggerType_EnumStr.numEntries(), 5);
        EXPECT_NE(defaultBlock->getBlockTypeFlags() & 0x100U, 0U);
        EXPECT_EQ(ControlPortMgr::Registry.size(), 4U);
    }
    // The switch is back at its default: all five and the kind registered.
    EXPECT_EQ(R::ResetTriggerType_EnumStr.numEntries(), 5);
    EXPECT_TRUE(ControlPortMgr::isRegistered(CONTROLPORT_RESET));
    // Has to happen before the test ends: `defaultBlock` is destroyed then, and the registry would
    // be left with a dangling pointer that later tests could reach.
    vnBlockRegistry::setDefaultBlock(RESETPORT_BLOCK, saved);

    // A block made while the kind is off carries no availability flag.
    vnfeature::ScopedValue off(*VNFEAT_ResettableSubsystem, 0);
    ResetPortBlock loose(&b.blockContext());
    EXPECT_EQ(loose.getBlockTypeFlags() & 0x100U, 0U);
}

TEST_F(ResetPortBlockTest, EvaluationChoosesTheSemanticsAndResetsStates)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    // Without a handler both tasks stay as they are.
    auto task = std::make_unique<LoggingTask>(log, "output");
    // `task` keeps ownership in both calls. That works only because the same pointer comes back
    // and no wrapper is made around it.
    EXPECT_EQ(r.DecorateOutputTask(task.get(), &S, false), task.get());
    EXPECT_EQ(r.DecorateUpdateTask(task.get(), &S, false), task.get());

    // Starts from 0 so that the 1 read after evaluation must have been written by
    // `postSubsysEvalParams`.
    S.setStatesResetSetting(0);
    r.postSubsysEvalParams(&S);
    EXPECT_EQ(S.getStatesResetSetting(), 1);
    EXPECT_NE(dynamic_cast<const ClassicResetModeMethodHandler*>(r.getModeHandler()), nullptr);
    // A hardware environment without StateControl stays classic.
    r.setIsInHardwareEnvironment(true);
    r.postSubsysEvalParams(&S);
    EXPECT_NE(dynamic_cast<const ClassicResetModeMethodHandler*>(r.getModeHandler()), nullptr);
    // Hardware semantics need both conditions: the environment alone gave the classic handler
    // above, and only with StateControl on as well does a new evaluation replace it. The handler
    // is chosen during evaluation, so changing either condition later has no effect until the next
    // one.
    vnfeature::ScopedValue stateControl(*VNFEAT_StateControl, 1);
    r.postSubsysEvalParams(&S);
    EXPECT_NE(dynamic_cast<const HardwareResetModeMethodHandler*>(r.getModeHandler()), nullptr);
}

// Whatever changed: ZeroCross follows zero-crossing finding, refreshing the enables only when its
// state changes; PropagateVarSize is hidden and disabled in a hardware environment.
TEST_F(ResetPortBlockTest, DialogRules)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    // Taken as a baseline because the checks are about the change in the counter, not its absolute
    // value.
    const int refreshes = r.getGrDynamicInfo()->enableRefreshes;
    // The argument names a parameter that neither rule concerns, which shows that the rules run
    // whichever parameter was edited. ZeroCross was enabled already, so the refresh counter stays
    // put.
    r.DialogCallback(R::RESET_TRIGGER_TYPE);
    EXPECT_TRUE(r.getGrParamEnabled(R::ZERO_CROSS));
    EXPECT_TRUE(r.getGrParamEnabled(R::PROPAGATE_VAR_SIZE));
    EXPECT_TRUE(r.getGrParamVisible(R::PROPAGATE_VAR_SIZE));
    EXPECT_EQ(r.getGrDynamicInfo()->enableRefreshes, refreshes);
    r.setPreCompZCFindingDisabled(true);
    r.setIsInHardwareEnvironment(true);
    r.DialogCallback(R::ZERO_CROSS);
    EXPECT_FALSE(r.getGrParamEnabled(R::ZERO_CROSS));
    // Two parameters become disabled in this one callback, yet the counter rises by one: the
    // ZeroCross change asks for a refresh, and disabling PropagateVarSize adds none.
    EXPECT_EQ(r.getGrDynamicInfo()->enableRefreshes, refreshes + 1);
    EXPECT_FALSE(r.getGrParamEnabled(R::PROPAGATE_VAR_SIZE));
    EXPECT_FALSE(r.getGrParamVisible(R::PROPAGATE_VAR_SIZE));
    // Disabling the parameter leaves its stored value alone, so "on" is still there if
    // zero-crossing finding is allowed again.
    EXPECT_STREQ(r.getGrParamValue(R::ZERO_CROSS, false), "on");
}

TEST_F(ResetPortBlockTest, TheResetInputMustBeAScalarOfABuiltInTypeOrUfix1)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    r.postSubsysEvalParams(&S);
    // Width 0 is accepted next to 1: an empty reset input is legal and later gets no zero-crossing
    // signal. The first width refused is 2.
    for (int width : {0, 1}) {
        const VnDims dims(width);
        EXPECT_NO_THROW(r.postSubsysSetCompInputPortDimsFcn(&S, 1, &dims)) << width;
    }
    const VnDims two(2);
    EXPECT_TRUE(throwsMessage([&] { r.postSubsysSetCompInputPortDimsFcn(&S, 1, &two); },
                              Vantric::Engine::ResetSignalMustBeScalar(S.getFullPath(false))));

    // Fixed-point types have no built-in id, so the test registers them in the diagram's table and
    // uses the id it gets. ufix8 is refused, while ufix1, a single bit, passes like the built-in
    // types.
    const int wide = b.diagram().getDataTypeTable().registerDataType("ufix8", 0);
    EXPECT_TRUE(throwsMessage([&] { r.postSubsysSetCompInputPortDataTypeFcn(&S, wide); },
                              Vantric::DataType::InvalidResetInputDataType(S.getFullPath(false), "ufix8")));
    const int bit = b.diagram().getDataTypeTable().registerDataType("ufix1", 0);
    for (int type : {bit, static_cast<int>(VN_DTYPE_INT8), static_cast<int>(VN_DTYPE_DOUBLE)}) {
        EXPECT_NO_THROW(r.postSubsysSetCompInputPortDataTypeFcn(&S, type)) << type;
    }
}

TEST_F(ResetPortBlockTest, InsertionBesideEnableAndTriggerPorts)
{
    // This block is in no graph. The check looks at the graph it is given, so one loose block can
    // be tried against all three subsystems without being inserted.
    ResetPortBlock loose(&b.blockContext());
    auto plain = b.subsystem(u"Plain", 1, 1);
    EXPECT_NO_THROW(loose.checkCanAddToGraph(false, plain.graph));

    auto enabled = b.subsystem(u"Enabled", 1, 1);
    b.addControlPort(enabled, CONTROLPORT_ENABLE);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, enabled.graph); },
                              Vantric::Subsystems::NoResetWithEnab(enabled.graph->getFullPath(false))));

    auto triggered = b.subsystem(u"Triggered", 1, 1);
    b.addControlPort(triggered, CONTROLPORT_TRIGGER);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, triggered.graph); },
                              Vantric::Subsystems::NoResetWithTrig(triggered.graph->getFullPath(false))));
}

// The number of zero-crossing signals after propagation: none for an empty input, none for a held
// level at a discrete rate, otherwise one.
TEST_F(ResetPortBlockTest, ZeroCrossingSignalCount)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    r.postSubsysEvalParams(&S);
    struct Case {
        int width;
        int type;
        bool continuous;
        int expected;
    };
    // The two last cases differ only in continuity and show the single exception for a held level:
    // 0 at a discrete rate, 1 when continuous. Plain level at a discrete rate still counts 1.
    const Case cases[] = {
        {0, R::RESET_RISING, true, 0},     {1, R::RESET_RISING, false, 1},    {1, R::RESET_LEVEL, false, 1},
        {1, R::RESET_LEVEL_HOLD, false, 0}, {1, R::RESET_LEVEL_HOLD, true, 1},
    };
    // The same port goes through all cases, so each propagation must set the count afresh; adding
    // to the earlier value would give 2 in the third case.
    for (const Case& c : cases) {
        const VnDims dims(c.width);
        r.postSubsysSetCompInputPortDimsFcn(&S, 1, &dims);
        r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, c.type);
        S.getCompInputPortRecord(1).continuousElements = {static_cast<std::uint8_t>(c.continuous ? 1 : 0)};
        r.postSubsysDoPostPropagationTasks(&S);
        EXPECT_EQ(r.getNumZcSignals(), c.expected) << c.width << " " << c.type << " " << c.continuous;
    }
}

TEST_F(ResetPortBlockTest, ZeroCrossingRegistration)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    r.postSubsysEvalParams(&S);
    // The reset input is known (port 1, one element) before its signal is registered.
    const VnDims one(1);
    S.getCompInputPortRecord(1).dims = one;
    r.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
    S.getCompInputPortRecord(1).continuousElements = {1};
    struct Case {
        int dataType;
        int triggerType;
        int kind;
        std::uint8_t mask;
        bool portBit;
    };
    // The masks combine by bits: 0x07 for rising and 0x38 for falling give 0x3F for either, and
    // both level types listen to all six bits as well. The input is marked continuous in every
    // case, so signal type 1 for int8 and boolean comes from the data type alone.
    const Case cases[] = {
        {VN_DTYPE_DOUBLE, R::RESET_RISING, 0, 0x07, true},
        {VN_DTYPE_DOUBLE, R::RESET_FALLING, 0, 0x38, true},
        {VN_DTYPE_DOUBLE, R::RESET_EITHER, 0, 0x3F, true},
        {VN_DTYPE_DOUBLE, R::RESET_LEVEL_HOLD, 0, 0x3F, true},
        {VN_DTYPE_INT8, R::RESET_RISING, 1, 0x07, false},
        {VN_DTYPE_BOOLEAN, R::RESET_LEVEL, 1, 0x3F, false},
    };
    for (const Case& c : cases) {
        S.getCompInputPortRecord(1).dataType = c.dataType;
        r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, c.triggerType);
        r.postSubsysRegisterZcSignalInfo(&S);
        // Each registration adds a record instead of replacing the last one, so the newest sits at
        // count minus one.
        const VnZcSignalInfo* info = S.getCompZcSignalInfo(S.getCompNumZcSignalInfos() - 1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, "Reset");
        EXPECT_EQ(info->width, 1);
        EXPECT_EQ(info->eventByte, c.mask) << c.dataType << " " << c.triggerType;
        EXPECT_EQ(info->tolerance, -1.0);
        EXPECT_EQ(info->signalType, c.kind) << c.dataType;
        EXPECT_EQ((info->flagByte & 0x02) != 0, c.dataType == VN_DTYPE_BOOLEAN) << c.dataType;
        // The port record is shared by all cases. The four double cases leave 0x1000 set and the
        // int8 case expects it gone, so registration has to clear the bit as well as set it.
        EXPECT_EQ((S.getCompInputPortRecord(1).flags & 0x1000U) != 0, c.portBit) << c.dataType;
    }
    // ZeroCross off: discrete even for a continuous double.
    r.setGrPrmValue(R::ZERO_CROSS, "off");
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
    r.postSubsysRegisterZcSignalInfo(&S);
    EXPECT_EQ(S.getCompZcSignalInfo(S.getCompNumZcSignalInfos() - 1)->signalType, 1);
}

// The signal value is element 0 of the reset input as a double, computed when the engine asks for
// the record's kind (a hybrid record answers by its first element) or for all kinds.
TEST_F(ResetPortBlockTest, TheZeroCrossingValueIsTheResetInputOfTheRequestedKind)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, r); // a discrete record
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
    ResetRunTime rt(S, log);
    double value = 0.0;
    double* values[1] = {&value};
    // One value slot is enough, since `prepare` registered the first signal of this subsystem and
    // its index is therefore 0.
    rt.record.zcSignalValues = values;
    rt.record.numZcSignalValues = 1;
    rt.input = 2.5;
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(0));
    // A request for another kind must leave the slot untouched. The 0.0 is the starting value of
    // `value`, not something that was computed.
    EXPECT_EQ(value, 0.0);
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(1));
    EXPECT_EQ(value, 2.5);
    rt.input = -1.0;
    // As a request, 2 means all kinds. As the `signalType` of a record, a few lines down, the same
    // number marks a hybrid signal.
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2));
    EXPECT_EQ(value, -1.0);

    VnZcSignalInfo* info = S.getCompZcSignalInfo(r.getZcSignalIdx());
    ASSERT_NE(info, nullptr);
    info->signalType = 2;
    // With the bit cleared, element 0 counts as continuous. The hybrid record then ignores a
    // request for kind 1, so `value` keeps its old -1.0, and answers kind 0 with 4.0.
    info->setElementMaskBit(0, false); // continuous first element
    rt.input = 4.0;
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(1));
    EXPECT_EQ(value, -1.0);
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(0));
    EXPECT_EQ(value, 4.0);

    // An int8 reset input reads as its value.
    std::int8_t small = -3;
    rt.signals[1].address = &small;
    rt.signals[1].elementSize = 1;
    // Only the compiled port record changes to int8; `signals[1].dataType` still says double. The
    // -3.0 below therefore shows that the conversion does not go by the run-time signal's type.
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_INT8;
    r.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2));
    EXPECT_EQ(value, -3.0);
}

// Two counted rates pass with a fixed-step solver only when they map to tasks 0 and 1 and the pair
// test holds; three never pass.
TEST_F(ResetPortBlockTest, TheSubsystemMustRunAtOneRate)
{
    auto ss = b.subsystem(u"S", 1, 1);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    b.compile();
    bdCompInfo* system = r.getCompOwnerSystem();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getBlock(), &S);
    S.setCompInfo(system);
    const std::u16string path = S.getFullPath(false);
    // Calls the port's own `DoPostPropagationTasks` and compares the message with both paths
    // filled in. Each call uses up queued engine answers, so answers must be queued again before
    // every use that needs them.
    const auto fails = [&] {
        return throwsMessage([&] { r.DoPostPropagationTasks(); },
                             Vantric::Engine::ResettableSubsystemMustBeSingleRate(path, r.getFullPath(false)));
    };

    // One of the rates passed here is not counted: 2 stands for a single counted rate, 3 for two
    // and 4 for three.
    system->setNumRates(2, 1);
    EXPECT_NO_THROW(r.DoPostPropagationTasks());
    EXPECT_EQ(r.getCompForceEmitLevel(), 2);

    // Variable step: both rates pass the per-sample-time test.
    system->setNumRates(3, 1);
    EXPECT_NO_THROW(r.DoPostPropagationTasks());
    // One refusal among the sample times is enough to fail. The answer is used once, so it does
    // not leak into the fixed-step checks.
    contexts.engine.rec.answerOnce<bool>("acceptsResettableSampleTime", false);
    EXPECT_TRUE(fails());

    // Fixed step: tasks 0 and 1 and the pair test.
    b.diagram().setSolverFixedStep(true);
    // Queued answers are given in order, so the first rate maps to task 0 and the second to task
    // 1. The pair test is left at its default answer, which accepts.
    contexts.engine.rec.answerOnce<int>("getModelTaskOfSampleTime", 0);
    contexts.engine.rec.answerOnce<int>("getModelTaskOfSampleTime", 1);
    EXPECT_NO_THROW(r.DoPostPropagationTasks());
    EXPECT_TRUE(fails()); // both map to task 0
    contexts.engine.rec.answerOnce<int>("getModelTaskOfSampleTime", 0);
    contexts.engine.rec.answerOnce<int>("getModelTaskOfSampleTime", 1);
    // The tasks are right this time, so the failure can only come from the pair test.
    contexts.engine.rec.answerOnce<bool>("acceptsResettableRatePair", false);
    EXPECT_TRUE(fails());

    // Still fixed step. With three counted rates no mapping is queued, as none could make the
    // check pass.
    system->setNumRates(4, 1);
    EXPECT_TRUE(fails());
}

TEST_F(ResetPortBlockTest, ClassicResetInTheOutputTask)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, r);
    std::unique_ptr<SubsystemTask> output(r.DecorateOutputTask(new LoggingTask(log, "output"), &S, false));
    ASSERT_NE(dynamic_cast<CheckClassicResetSignalInOutputTask*>(output.get()), nullptr);
    auto plain = std::make_unique<LoggingTask>(log, "update");
    // In classic mode the reset check lives in the output task alone, so the update task comes
    // back unwrapped and `plain` still owns it.
    EXPECT_EQ(r.DecorateUpdateTask(plain.get(), &S, false), plain.get());
    ResetRunTime rt(S, log);

    // No edge: only the outputs.
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"output"}));

    // A rising edge in a major step resets, notifies, then computes the outputs.
    log.clear();
    // 0x01 lies inside the rising mask 0x07. The input itself stays 0.0, so the event byte alone
    // causes this reset.
    rt.event = 0x01;
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"Disable", "Initialize", "Enable", "Notify", "output"}));

    // Outside a major step only the outputs run.
    log.clear();
    // The event byte is still 0x01 from the step before, so it is the step kind that holds back
    // the reset and the notification.
    rt.record.timeStepKind = vnSimBlock_tag::MINOR_TIME_STEP;
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"output"}));
    rt.record.timeStepKind = vnSimBlock_tag::MAJOR_TIME_STEP;

    // With the initialisation-order switch the reset re-initialisation replaces Initialize; a
    // pending reset resets without an edge, asks for the solver reset and clears the flag.
    log.clear();
    // Clears the edge so that the pending flag is the only possible cause of the reset that
    // follows.
    rt.event = 0;
    rt.flag = 1;
    rt.record.eventFlags = &rt.flag;
    rt.record.numEventFlags = 1;
    // The output task was wrapped before this switch was turned on. The expected ResetInitialize
    // thus requires the switch to be read when the task runs, not when it is created.
    vnfeature::ScopedValue order(*VNFEAT_SubsystemInitializationOrderChange, 1);
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"Disable", "ResetInitialize", "Enable", "Notify", "output"}));
    EXPECT_EQ(rt.flag, 0);
    EXPECT_EQ(contexts.engine.rec.count("requestSolverReset"), 1U);
}

TEST_F(ResetPortBlockTest, ClassicLevelResets)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, r);
    std::unique_ptr<SubsystemTask> output(r.DecorateOutputTask(new LoggingTask(log, "output"), &S, false));
    ResetRunTime rt(S, log);

    // Level: an active level resets; a held level with only an edge notifies without a reset.
    r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, R::RESET_LEVEL);
    rt.input = 1.0;
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"Disable", "Initialize", "Enable", "Notify", "output"}));
    log.clear();
    r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, R::RESET_LEVEL_HOLD);
    rt.input = 0.0;
    // 0x08 belongs to the falling mask 0x38. The level is now 0.0, so there is nothing to reset,
    // but the edge still has to be announced, and that happens before the outputs.
    rt.event = 0x08;
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"Notify", "output"}));
}

TEST_F(ResetPortBlockTest, HardwareResetInTheUpdateTask)
{
    vnfeature::ScopedValue stateControl(*VNFEAT_StateControl, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    // Must come before `prepare`, whose evaluation picks the handler from this setting and the
    // StateControl switch.
    r.setIsInHardwareEnvironment(true);
    prepare(S, r);
    auto plain = std::make_unique<LoggingTask>(log, "output");
    // The reverse of the classic mode: here the output task is returned as it is and the update
    // task carries the check.
    EXPECT_EQ(r.DecorateOutputTask(plain.get(), &S, false), plain.get());
    std::unique_ptr<SubsystemTask> update(r.DecorateUpdateTask(new LoggingTask(log, "update"), &S, false));
    auto* head = dynamic_cast<CheckHardwareResetSignalInUpdateTask*>(update.get());
    ASSERT_NE(head, nullptr);
    // No hardware enable port: the update task is wrapped directly.
    EXPECT_NE(dynamic_cast<LoggingTask*>(head->getWrappedTask()), nullptr);
    ResetRunTime rt(S, log);

    update->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"update"}));
    // The step that resets skips the update.
    log.clear();
    rt.event = 0x01;
    update->doWork(&S, &rt.record);
    // There is no "update" entry: the reset takes the place of the update in this step, whereas
    // the classic task resets and then still computes the outputs.
    EXPECT_EQ(log, std::vector<std::string>({"Disable", "Initialize", "Enable", "Notify"}));
    // Outside a major step nothing runs.
    log.clear();
    rt.record.timeStepKind = vnSimBlock_tag::MINOR_TIME_STEP;
    // The event byte is still set, yet not even the wrapped update runs. The classic output task
    // differs, as it does its wrapped work in minor steps too.
    update->doWork(&S, &rt.record);
    EXPECT_TRUE(log.empty());
    // A held level with only an edge: the update, then the notification; no pending-reset test.
    rt.record.timeStepKind = vnSimBlock_tag::MAJOR_TIME_STEP;
    r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, R::RESET_LEVEL_HOLD);
    // A pending reset is raised on purpose and has to be ignored: no Disable or Initialize appears
    // and no solver reset is requested. The classic task acts on the same flag.
    rt.flag = 1;
    rt.record.eventFlags = &rt.flag;
    rt.record.numEventFlags = 1;
    update->doWork(&S, &rt.record);
    // The edge is the 0x01 left from before, and the input is 0.0. The notification follows the
    // update here, while the classic task notifies before its outputs.
    EXPECT_EQ(log, std::vector<std::string>({"update", "Notify"}));
    EXPECT_EQ(contexts.engine.rec.count("requestSolverReset"), 0U);
}

} // namespace

namespace {

// Compares the whole recorded text, so coordinates must match exactly. It says nothing about
// order; use `std::search`, as for the pulse, where the sequence matters.
bool hasCall(const WinRec_tag& window, const std::string& call)
{
    return std::find(window.calls.begin(), window.calls.end(), call) != window.calls.end();
}

} // namespace

// A 40 by 40 icon: x0 4, w 32, the level line at 30 and the high line at 10.
TEST_F(ResetPortBlockTest, IconsDrawTheGlyphThenTheLetter)
{
    auto ss = b.subsystem(u"S", 1, 1);
    ResetPortBlock& r = reset(ss);
    const krrect rect{0, 0, 40, 40};

    r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, R::RESET_LEVEL);
    WinRec_tag level;
    r.drawIconInRect(&level, &rect);
    const std::vector<std::string> pulse = {"MoveTo(10, 30)", "LineTo(15, 30)", "LineTo(15, 10)",
                                            "LineTo(24, 10)", "LineTo(24, 30)", "LineTo(29, 30)"};
    // Looks for the six calls as one unbroken run, because a pulse drawn in another order would be
    // another shape. Other drawing may come before or after it.
    const auto at = std::search(level.calls.begin(), level.calls.end(), pulse.begin(), pulse.end());
    EXPECT_NE(at, level.calls.end());
    // The letter at 0.91 W + x0 across and the bottom edge down, then the font put back.
    EXPECT_TRUE(hasCall(level, "SetTextAlignment(2, 4)"));
    // The letter is placed by the full width W = 40, not by w = 32: 0.91 * 40 + 4 = 40.4, cut to
    // 40.
    EXPECT_TRUE(hasCall(level, "MoveTo(40, 40)"));
    ASSERT_FALSE(level.calls.empty());
    // The letter is the last thing drawn but one call follows it, the one that puts the font back.
    // Adding a call after the letter would shift this index.
    EXPECT_EQ(level.calls[level.calls.size() - 2], "DrawString(R)");
    EXPECT_EQ(level.font.size, WinRec_tag().font.size);

    r.setGrEnumParamValue(R::RESET_TRIGGER_TYPE, R::RESET_LEVEL_HOLD);
    WinRec_tag hold;
    r.drawControlPortIconOnSubsystem(&hold, &rect);
    // Base line 0.15 to 0.85, uprights at 0.3, 0.5 and 0.7, the top bar 0.3 to 0.7.
    for (const char* call : {"MoveTo(8, 30)", "LineTo(31, 30)", "MoveTo(13, 30)", "LineTo(13, 10)", "MoveTo(20, 30)",
                             "LineTo(20, 10)", "MoveTo(26, 30)", "LineTo(26, 10)", "MoveTo(13, 10)", "LineTo(26, 10)"}) {
        // The x values are fractions of w plus x0, cut to whole numbers and not rounded: 0.15 * 32
        // + 4 = 8.8 gives 8, 0.3 * 32 + 4 = 13.6 gives 13, and 0.85 * 32 + 4 = 31.2 gives 31.
        EXPECT_TRUE(hasCall(hold, call)) << call;
    }
    // On the subsystem: 1.1 W + x0 across, 1.2 H down.
    EXPECT_TRUE(hasCall(hold, "MoveTo(48, 48)"));
    EXPECT_TRUE(hasCall(hold, "DrawString(R)"));
}

// A resettable subsystem in a built diagram: its decorator reaches the reset port, the compiled
// reset input is the source's output, and a rising reset in a major step re-initialises the
// subsystem before its outputs.
TEST_F(ResetPortBlockTest, AResettableSubsystemEndToEnd)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
    b.connect(data, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    auto& r = dynamic_cast<ResetPortBlock&>(b.add(RESETPORT_BLOCK, u"Reset", 0, 0, ss.graph));
    SubsystemBlock& S = sstest::subsystemOf(ss);
    // The reset port adds an input to the subsystem block, at index 1 behind the data input. The
    // source can be connected to port 1 only after the port was added.
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    b.connect(src, 0, *ss.block, 1);
    src.setPreCompOutputPortDataType(0, VN_DTYPE_DOUBLE);

    // From here on the steps go through the subsystem's decorator list and not straight to the
    // port, which proves that the list reaches it. They keep the order evaluation, propagation,
    // registration, task decoration, since each uses what the one before has set.
    S.getDecoratorList().PostEvalParams(&S);
    ASSERT_NE(dynamic_cast<const ClassicResetModeMethodHandler*>(r.getModeHandler()), nullptr);
    EXPECT_EQ(S.getStatesResetSetting(), 1);
    b.compile();
    const VnDims one(1);
    S.getCompInputPortRecord(1).dims = one;
    r.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
    EXPECT_EQ(r.getSubsysCtrlInputPortIdx(), 1);
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
    S.getDecoratorList().PostDoPostPropagationTasks(&S);
    EXPECT_EQ(r.getNumZcSignals(), 1);
    S.getDecoratorList().PostRegisterZcSignalInfo(&S);
    ASSERT_EQ(r.getZcSignalIdx(), 0);
    const VnZcSignalInfo* info = S.getCompZcSignalInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Reset");
    EXPECT_EQ(info->signalType, 1); // a discrete reset input: no detection
    // Needed here because this test does not use `prepare`; the port and its record are linked by
    // hand before the task is wrapped and run.
    record.blocks[GRAPH_SLOT_RESET] = &r;
    S.setCompCtrlPortRecord(&record);

    std::unique_ptr<SubsystemTask> output(
        S.getDecoratorList().DecorateOutputTask(new LoggingTask(log, "output"), &S, false));
    ASSERT_NE(dynamic_cast<CheckClassicResetSignalInOutputTask*>(output.get()), nullptr);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    ResetRunTime rt(S, log);
    sim.setOutput<double>(src, 0, {0.0});
    sim.step(0.0);
    // Binds the reset input to the source's own output buffer in place of `rt.input`. It is bound
    // once, after the first step, so the second step relies on the buffer staying at the same
    // address.
    rt.signals[1].address = sim.outputBuffer(src, 0);
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"output"}));
    log.clear();
    sim.setOutput<double>(src, 0, {1.0});
    sim.step(0.1);
    rt.event = 0x01; // the engine saw the rising edge
    output->doWork(&S, &rt.record);
    EXPECT_EQ(log, std::vector<std::string>({"Disable", "Initialize", "Enable", "Notify", "output"}));
}
