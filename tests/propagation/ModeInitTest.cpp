// The start of a mode: compiled values, the port states and the one-record lists.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/DstToSrcPortMap.hpp"
#include "propagation/SpecSrcMgr.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

// Reads back the compiled value that belongs to the mode, which lets one test loop over all four.
// The -99 after the switch is a value none of the tests expects, so an unhandled mode shows up as
// a failed comparison.
int valueOf(const VNBlock& b, bool input, int port, Mode mode)
{
    switch (mode) {
    case TypesProp::UNIT:
        return input ? b.getCompInputPortUnit(port) : b.getCompOutputPortUnit(port);
    case TypesProp::DATA_TYPE:
        return input ? b.getCompInputPortDataType(port) : b.getCompOutputPortDataType(port);
    case TypesProp::COMPLEXITY:
        return input ? b.getCompInputPortComplexSignal(port) : b.getCompOutputPortComplexSignal(port);
    case TypesProp::SYMBOLIC_DIMS:
        return input ? b.getCompInputPortSymbolicDims(port) : b.getCompOutputPortSymbolicDims(port);
    }
    return -99;
}

// Runs the value phase alone over every block of the manual run. No lists are attached yet; a test
// that wants them calls InitCompTypeInfos afterwards.
void initValues(ManualRun& m, Mode mode)
{
    TypesProp::InitCompTypeValuesAndResetPropStatesOfGrSrcsAndDsts(m.blocks.data(), static_cast<int>(m.blocks.size()),
                                                                   mode, m.run);
}

} // namespace

TEST(ModeInit, DefaultOnlyModesSetEveryPortAndAttachNoList)
{
    for (const Mode mode : {TypesProp::UNIT, TypesProp::DATA_TYPE, TypesProp::COMPLEXITY, TypesProp::SYMBOLIC_DIMS}) {
        DiagramBuilder b;
        auto& A = b.block(GROUND_BLOCK, u"A", 1, 1);
        ManualRun m(b, mode);
        TypesProp::InitCompTypeValuesToDefaultValues(m.blocks.data(), 1, mode, m.run);
        // Units and symbolic dimensions start at 0, data types and complexity at -1. The tests
        // below rely on the same split when they expect an untouched port.
        const int expected = mode == TypesProp::UNIT || mode == TypesProp::SYMBOLIC_DIMS ? 0 : -1;
        EXPECT_EQ(valueOf(A, true, 0, mode), expected) << mode;
        EXPECT_EQ(valueOf(A, false, 0, mode), expected) << mode;
        // Setting defaults leaves the port without a type list, so a null pointer is the expected
        // result here.
        EXPECT_EQ(A.getCompInputPortTypeInfo(0), nullptr);
    }
}

TEST(ModeInit, SubsystemBoundariesTakeTheirValuesFromThePortBlocksInside)
{
    struct Case {
        Mode mode;
        int trigger;   // the control input whose trigger block has no output
        int enable;    // the control input whose enable block has one
        int dataInput; // a data input of signal kind 2, the subsystem's last
    };
    // Pre-compiled values inside: In1 output 3, Enable output 1; the units, types and ids are made up.
    for (const Case c : {Case{TypesProp::UNIT, 0, 1, 3}, Case{TypesProp::DATA_TYPE, -1, 1, -1},
                         Case{TypesProp::COMPLEXITY, 0, 1, 1}, Case{TypesProp::SYMBOLIC_DIMS, 0, 0, 3}}) {
        SCOPED_TRACE(c.mode);
        vntest::ScopedEngineContexts contexts;
        DiagramBuilder b;
        auto ss = b.subsystem(u"S", 1, 1);
        // The order of these two calls fixes the input numbers checked below: 0 is the data input,
        // 1 the enable and 2 the trigger. The last argument is the number of outputs of the
        // control-port block, which is what separates the two cases.
        VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
        b.addControlPort(ss, CONTROLPORT_TRIGGER, 0);
        VNBlock& in = *ss.inport(0);
        // Complexity is a yes-or-no attribute, so it uses 1 where the other modes use 3. In that
        // mode the data input and the enable input are therefore both expected to be 1.
        const int v = c.mode == TypesProp::COMPLEXITY ? 1 : 3;
        in.setPreCompOutputPortUnit(0, v);
        in.setPreCompOutputPortDataType(0, v);
        in.setPreCompOutputPortComplexSignal(0, v);
        in.setPreCompOutputPortSymbolicDims(0, v);
        enable.setPreCompOutputPortUnit(0, 1);
        enable.setPreCompOutputPortDataType(0, 1);
        enable.setPreCompOutputPortComplexSignal(0, 1);
        enable.setPreCompOutputPortSymbolicDims(0, 1);
        ss.outport(0)->setPreCompInputPortDataType(0, VN_DTYPE_INT16);
        ManualRun m(b, c.mode);
        // The signal kind belongs to the compiled record, so it is set after ManualRun has
        // prepared the diagram and before the values are initialised.
        ss.block->getCompInputPortRecord(0).signalKind = 2;
        initValues(m, c.mode);
        EXPECT_EQ(valueOf(*ss.block, true, 0, c.mode), c.dataInput);
        // The Inport keeps its own value in all four modes, including the data type mode, where
        // the subsystem's input does not take it over.
        EXPECT_EQ(valueOf(in, false, 0, c.mode), v);
        EXPECT_EQ(valueOf(*ss.block, true, 1, c.mode), c.enable);
        // The control-port block itself starts again from its own value in the second phase.
        EXPECT_EQ(valueOf(enable, false, 0, c.mode), 1);
        EXPECT_EQ(valueOf(*ss.block, true, 2, c.mode), c.trigger);
        if (c.mode == TypesProp::DATA_TYPE) {
            EXPECT_EQ(ss.block->getCompOutputPortDataType(0), VN_DTYPE_INT16);
            EXPECT_EQ(ss.outport(0)->getCompInputPortDataType(0), VN_DTYPE_INT16);
        }
    }
}

TEST(ModeInit, UnitsStopAtBusesAndStructuresAndResetThePortBlocksUnitId)
{
    vntest::ScopedEngineContexts contexts;
    DiagramBuilder b;
    const int point = b.diagram().getDataTypeTable().registerDataType("Point", 0);
    // The category makes "Point" a structure; the registration itself gives only a name and a size
    // argument.
    b.diagram().getDataTypeTable().getDataType(point)->category = VNTypeSys::DT_CATEGORY_STRUCT;
    auto& ss = b.block(SUBSYSTEM_BLOCK, u"S", 2, 1);
    vnGraph* g = b.diagram().createSubsystemGraph(&ss);
    auto& bus = b.adopt(std::make_unique<InportTestBlock>(), u"In1", g);
    bus.setGrNumOutputPorts(1);
    auto& plain = b.adopt(std::make_unique<InportTestBlock>(), u"In2", g);
    plain.setGrNumOutputPorts(1);
    auto& out = b.adopt(std::make_unique<OutportTestBlock>(), u"Out1", g);
    out.setGrNumInputPorts(1);
    for (auto* u : {static_cast<vn_propagation::UnitEngInterface*>(&bus), static_cast<vn_propagation::UnitEngInterface*>(&plain),
                    static_cast<vn_propagation::UnitEngInterface*>(&out)}) {
        // The blocks' own unit id is set to 5 separately from the port units, so that a reset to 0
        // can be told from an id that was never set.
        u->setUnitId(5);
    }
    bus.setPreCompOutputPortUnit(0, 5);
    plain.setPreCompOutputPortUnit(0, 5);
    out.setPreCompInputPortUnit(0, 5);
    // Out1 is stopped by its pre-compiled structure type, In1 by the bus type of its compiled
    // record. The second can be set only once ManualRun exists, which is why the two stand apart.
    out.setPreCompInputPortDataType(0, point);
    ManualRun m(b, TypesProp::UNIT);
    bus.getCompOutputPortRecord(0).busType = VNCompPortRecord::NONVIRTUAL_BUS;
    initValues(m, TypesProp::UNIT);
    EXPECT_EQ(ss.getCompInputPortUnit(0), 0);
    EXPECT_EQ(bus.getCompOutputPortUnit(0), 0);
    EXPECT_EQ(bus.getUnitId(), 0);
    // In2 is neither bus nor structure and is the control: its unit 5 reaches input 1 of the
    // subsystem and its id stays 5, while every value around In1 and Out1 drops to 0.
    EXPECT_EQ(ss.getCompInputPortUnit(1), 5);
    EXPECT_EQ(plain.getUnitId(), 5);
    EXPECT_EQ(ss.getCompOutputPortUnit(0), 0);
    EXPECT_EQ(out.getCompInputPortUnit(0), 0);
    EXPECT_EQ(out.getUnitId(), 0);
}

TEST(ModeInit, RootPortBlocksStartInTheSecondPhaseAndInnerOnesOnlyAtTheirBoundary)
{
    vntest::ScopedEngineContexts contexts;
    DiagramBuilder b;
    auto& root = b.block(INPORT_BLOCK, u"In1", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    // S has a single input, already served by the Inport that subsystem() made. No boundary step
    // reaches this one, so it is expected to stay at -1 in spite of its INT8.
    auto& extra = b.block(INPORT_BLOCK, u"In2", 0, 1, ss.graph); // serves no port of S
    auto& inner = b.block(GROUND_BLOCK, u"G", 1, 0, ss.graph);
    for (VNBlock* x : {static_cast<VNBlock*>(&root), static_cast<VNBlock*>(&extra)}) {
        x->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    }
    inner.setPreCompInputPortDataType(0, VN_DTYPE_UINT8);
    auto& skipped = b.block(GROUND_BLOCK, u"K", 1, 0);
    skipped.setPreCompInputPortDataType(0, VN_DTYPE_UINT8);
    // A copy is changed, so the flag affects K alone. With SKIP_INIT set, K's input stays at -1
    // although UINT8 was given.
    VNBlockTypeRecord skipType = *skipped.getTypeRecord();
    skipType.flagByte |= VNBlockTypeRecord::SKIP_INIT;
    skipped.setTypeRecord(&skipType);
    ManualRun m(b, TypesProp::DATA_TYPE);
    initValues(m, TypesProp::DATA_TYPE);
    EXPECT_EQ(root.getCompOutputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(extra.getCompOutputPortDataType(0), -1);
    EXPECT_EQ(inner.getCompInputPortDataType(0), VN_DTYPE_UINT8);
    EXPECT_EQ(skipped.getCompInputPortDataType(0), -1);
    // The record is a local declared after the builder, so it is destroyed first. Detaching it
    // keeps the block from holding a pointer to a dead object while the builder is torn down.
    skipped.setTypeRecord(nullptr);
}

TEST(ModeInit, UnitModeListsCarryTheSpecSourceOfTheirPort)
{
    vntest::ScopedEngineContexts contexts;
    DiagramBuilder b;
    auto& A = b.block(GROUND_BLOCK, u"A", 1, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    A.setPreCompOutputPortUnit(0, 2);
    ss.inport(0)->setPreCompOutputPortUnit(0, 2);
    ManualRun m(b, TypesProp::UNIT);
    // The values have to come first: the lists made by InitCompTypeInfos carry them, as the 2
    // checked at the end shows.
    initValues(m, TypesProp::UNIT);
    vn_propagation::DstToSrcPortMap map;
    vn_propagation::SpecSrcMgr& specs = *m.state().getSpecSrcMgr();
    // Port 7 does not exist on A; the number only makes this source distinct from any the
    // initialisation could create for itself. The manager owns the object, and the map holds just
    // the pointer.
    const vnTypeInfo::SpecSrc* other = specs.createManagedSpecSrc(&A, 7, vnTypeInfo::OUTPUT_PORT);
    map[vnTypeInfo::SpecSrc{&A, 0, vnTypeInfo::INPUT_PORT}] = other;
    TypesProp::InitCompTypeInfos(m.blocks.data(), static_cast<int>(m.blocks.size()), m.run, map);
    // Known, not in the map: its own port; in the map: the map's port; unknown and not in it: none.
    EXPECT_EQ(*A.getCompOutputPortTypeInfo(0)->specSrc, (vnTypeInfo::SpecSrc{&A, 0, vnTypeInfo::OUTPUT_PORT}));
    EXPECT_EQ(A.getCompInputPortTypeInfo(0)->specSrc, other);
    // One record covers the whole port at the start of a mode.
    EXPECT_EQ(ss.inport(0)->getCompOutputPortTypeInfo(0)->count, 1);
    // A subsystem's data input is keyed by the Inport that serves it.
    EXPECT_EQ(*ss.block->getCompInputPortTypeInfo(0)->specSrc,
              (vnTypeInfo::SpecSrc{ss.inport(0), 0, vnTypeInfo::OUTPUT_PORT}));
    EXPECT_EQ(ss.block->getCompInputPortTypeInfo(0)->value, 2);
}

TEST(ModeInit, TheFirstInvalidValueEndsTheStartWithTheModesInitError)
{
    DiagramBuilder b;
    auto& A = b.block(GROUND_BLOCK, u"A", 2, 0);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 0);
    A.setPreCompInputPortComplexSignal(0, 1);
    A.setPreCompInputPortComplexSignal(1, 1);
    B.setPreCompInputPortComplexSignal(0, 1);
    ManualRun m(b, TypesProp::COMPLEXITY);
    // The complexity check looks at compiled data types. No data type mode has run here, so they
    // are put in by hand. A's input 0 may be complex as INT8; input 1 is the first boolean and
    // fails; B would fail too if it were reached.
    A.setCompInputPortDataType(0, VN_DTYPE_INT8);
    A.setCompInputPortDataType(1, VN_DTYPE_BOOLEAN);
    B.setCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
    try {
        initValues(m, TypesProp::COMPLEXITY);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{"Vantric:DataType:InvInputBooleanComplexSignal",
                                                                          "Vantric:DataType:InitComplexSignalError"}));
        // The message counts ports from 1, so index 1 is reported as 2.
        EXPECT_EQ(e.diagnostic().items[0].message->getArguments()[0], resource_core::MsgArgument(std::int64_t{2}));
    }
    EXPECT_EQ(A.getCompInputPortComplexSignal(0), 1); // stored before the failing port
    EXPECT_EQ(B.getCompInputPortComplexSignal(0), -1); // not reached
}

namespace {

class CheckingSFunction : public vntest::TestBlock {
public:
    CheckingSFunction() : vntest::TestBlock(SFUNCTION_BLOCK) {}
    // Records the attribute numbers in the order they are asked, so a test sees both which checks
    // ran and where the run stopped.
    std::vector<int> asked;
    bool refuse = false;
    vnsvDiagnosticImpl* checkSFcnPortAttributes(int attribute) override
    {
        asked.push_back(attribute);
        return refuse ? CreateDiagnostic(Vantric::General::InternalError("refused"), "") : nullptr;
    }
};

} // namespace

TEST(ModeInit, SFunctionsCheckTheirDataTypesAndComplexityThemselves)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& F = b.adopt(std::make_unique<CheckingSFunction>(), u"F");
    F.setGrNumOutputPorts(1);
    F.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    execute(b);
    // One full run asks about data types (1) and then complexity (2); units and symbolic
    // dimensions are not asked about.
    EXPECT_EQ(F.asked, (std::vector<int>{1, 2}));
    F.refuse = true;
    // Without clearing, the two entries of the first run would stay in front of the 1 expected
    // from the second.
    F.asked.clear();
    try {
        execute(b);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The S-Function's own diagnostic arrives alone, with no init error of the mode added to
        // it. The parameter port failure further down does get one.
        EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{"Vantric:General:InternalError"}));
    }
    EXPECT_EQ(F.asked, (std::vector<int>{1}));
}

namespace {

class FailingParamPorts : public vntest::TestBlock {
public:
    FailingParamPorts() : vntest::TestBlock(GROUND_BLOCK) {}
    // Throws whatever the arguments are, so the test needs only that the start calls it once for a
    // parameter port.
    void PropagateOrSetPrmPortDataType(const VNPrmDesc*, int) override
    {
        CreateDiagnosticAndThrow(Vantric::General::InternalError("no port"), "");
    }
};

} // namespace

TEST(ModeInit, AParameterPortFailureEndsTheStart)
{
    DiagramBuilder b;
    auto& B = b.adopt(std::make_unique<FailingParamPorts>(), u"B");
    B.setGrNumInputPorts(1);
    VNBlockTypeRecord type = *B.getTypeRecord();
    type.flagByte |= VNBlockTypeRecord::HAS_PARAM_PORTS;
    // The parameter port entry and the ID 2 given to the second description below carry the same
    // number; the first description keeps its default ID.
    type.paramPorts = {{1, 2, 0}};
    B.setTypeRecord(&type);
    VNPrmDesc first("P0", VN_PRM_DXARRAY);
    VNPrmDesc second("P1", VN_PRM_DXARRAY);
    second.setID(2);
    B.getDialogInfo()->prmDescs = {&first, &second};
    ManualRun m(b, TypesProp::DATA_TYPE);
    try {
        initValues(m, TypesProp::DATA_TYPE);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The block's own error comes first and the data type mode's init error is added behind
        // it.
        EXPECT_EQ(identifiers(e.diagnostic()),
                  (std::vector<std::string>{"Vantric:General:InternalError", "Vantric:DataType:InitDataTypeError"}));
    }
    // As the record is a local that dies before the builder, the block must let go of it here.
    B.setTypeRecord(nullptr);
}
