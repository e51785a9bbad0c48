// Default propagation of the blocks the walk leaves under-specified.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/StatData.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace proptest;
using vntest::DiagramBuilder;

namespace {

std::vector<int> portValues(DiagramBuilder& b, Mode mode)
{
    std::vector<int> out;
    for (VNBlock* x : compiledBlocks(b)) {
        for (int i = 0; i < x->getGrNumOutputPorts(); ++i) {
            out.push_back(mode == TypesProp::DATA_TYPE ? x->getCompOutputPortDataType(i)
                                                       : x->getCompOutputPortComplexSignal(i));
        }
        for (int i = 0; i < x->getGrNumInputPorts(); ++i) {
            out.push_back(mode == TypesProp::DATA_TYPE ? x->getCompInputPortDataType(i)
                                                       : x->getCompInputPortComplexSignal(i));
        }
    }
    return out;
}

} // namespace

TEST(Defaults, AnUnresolvedDiamondGetsTheDiagramsDefault)
{
    for (const int underspecified : {0, 1}) {
        SCOPED_TRACE(underspecified);
        ScopedPropCtx ctx;
        DiagramBuilder b;
        b.diagram().setDefaultUnderspecifiedDT(underspecified);
        auto& A = sameType(b, u"A", 0, 1);
        auto& B = sameType(b, u"B", 1, 1);
        auto& C = sameType(b, u"C", 1, 1);
        auto& D = sameType(b, u"D", 2, 0);
        b.connect(A, 0, B, 0);
        b.connect(A, 0, C, 0);
        b.connect(B, 0, D, 0);
        b.connect(C, 0, D, 1);
        execute(b);
        EXPECT_EQ(portValues(b, TypesProp::DATA_TYPE), std::vector<int>(7, underspecified));
        EXPECT_EQ(portValues(b, TypesProp::COMPLEXITY), std::vector<int>(7, 0));
        // The hook was asked about the blocks the data type walk left open, and nothing else.
        EXPECT_EQ(ctx.hook.rec.count("underSpecifiedDataTypesDiagnostic"), 1u);
    }
}

TEST(Defaults, TheHooksUnderSpecifiedDiagnosticEndsTheRun)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    b.block(CONSTANT_BLOCK, u"A", 0, 1);
    ctx.hook.rec.failWith("underSpecifiedDataTypesDiagnostic", Vantric::General::InternalError("open"));
    EXPECT_THROW(execute(b), vnsv::except::DiagnosticException);
}

namespace {

struct BlockShape {
    const char* name;
    InternalBlockTypeEnum type;
    int level;
    bool isVirtual;
    int inputs;
    int knownInputs;
    int outputs;
    int knownOutputs;
    bool logging;
};

} // namespace

TEST(Defaults, RulesPartitionsAndChoices)
{
    constexpr auto SS = SUBSYSTEM_BLOCK;
    constexpr auto CONV = DATATYPECONVERSION_BLOCK;
    constexpr auto G = GROUND_BLOCK;
    struct Case {
        const char* name;
        std::vector<BlockShape> blocks;
        int rules;
        std::map<int, int> partitions;
        std::vector<std::string> chosen; // per partition, in level order ("" none)
    };
    const Case cases[] = {
        {"only virtual blocks: each partition's first",
         {{"V1", G, 0, true, 1, 0, 1, 0, false}, {"V2", G, 1, true, 1, 0, 1, 0, false}},
         3,
         {{0, 0}, {1, 1}},
         {"V1", "V2"}},
        {"subsystems: an open enable input first",
         {{"S1", SS, 0, false, 1, 0, 1, 0, false}, {"S2", SS, 0, false, 1, 0, 1, 0, false}},
         2,
         {{0, 0}},
         {"S2"}},
        {"conversion blocks count with subsystems",
         {{"S1", SS, 0, false, 1, 0, 1, 0, false}, {"C1", CONV, 0, false, 2, 1, 1, 0, false},
          {"C2", CONV, 0, false, 2, 2, 1, 0, false}},
         1,
         {{0, 0}},
         {"C2"}},
        {"general: half known beats a third known; ties go to the earlier block",
         {{"T", G, 0, false, 3, 1, 1, 0, false}, {"H", G, 0, false, 2, 1, 1, 0, false},
          {"H2", G, 0, false, 2, 1, 1, 0, false}, {"C", CONV, 0, false, 1, 1, 1, 0, false}},
         0,
         {{0, 0}},
         {"H"}},
        {"general: a logging block only when nothing else has inputs",
         {{"L", G, 0, false, 1, 0, 1, 0, true}, {"N", G, 0, false, 1, 0, 0, 0, false}},
         0,
         {{0, 0}},
         {"N"}},
        {"general: outputs when no candidate has inputs",
         {{"O1", G, 0, false, 0, 0, 2, 0, false}, {"O2", G, 0, false, 0, 0, 2, 1, false}},
         0,
         {{0, 0}},
         {"O2"}},
        {"partitions start where the running maximum first reaches a level",
         {{"A", G, 0, false, 1, 0, 1, 0, false}, {"B", G, 2, false, 1, 1, 1, 0, false},
          {"C", G, 1, false, 1, 1, 1, 0, false}, {"D", G, 3, false, 1, 0, 1, 0, false}},
         0,
         {{0, 0}, {2, 1}, {3, 3}},
         {"A", "B", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vntest::ScopedEngineContexts contexts;
        DiagramBuilder b;
        std::vector<VNBlock*> made;
        for (const BlockShape& s : c.blocks) {
            const std::u16string name(s.name, s.name + std::char_traits<char>::length(s.name));
            if (s.type == SUBSYSTEM_BLOCK) {
                auto ss = b.subsystem(name, s.inputs, s.outputs);
                if (std::string(s.name) == "S2") {
                    b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
                }
                made.push_back(ss.block);
            } else {
                auto& x = b.block(s.type, name, s.inputs, s.outputs);
                x.answers.isLoggingBlock = s.logging;
                x.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, s.isVirtual);
                made.push_back(&x);
            }
            b.setLevel(*made.back(), s.level);
        }
        ManualRun m(b, TypesProp::DATA_TYPE);
        std::vector<VNBlock*> list = made; // the builder's order puts subsystem contents between them
        for (std::size_t i = 0; i < list.size(); ++i) {
            const BlockShape& s = c.blocks[i];
            for (int p = 0; p < s.knownInputs; ++p) {
                list[i]->setCompInputPortDataType(p, VN_DTYPE_INT8);
            }
            for (int p = 0; p < s.knownOutputs; ++p) {
                list[i]->setCompOutputPortDataType(p, VN_DTYPE_INT8);
            }
        }
        auto rules = TypesProp::RULES_FIRST_BLOCK;
        std::map<int, int> partitions;
        TypesProp::GetConstraintRuleAndPartitionOffsets(list.data(), static_cast<int>(list.size()), rules, partitions);
        EXPECT_EQ(rules, c.rules);
        EXPECT_EQ(partitions, c.partitions);
        std::vector<std::string> chosen;
        for (const auto& [level, offset] : partitions) {
            VNBlock* x = nullptr;
            TypesProp::GetConstrainedBlockFromPartition(list.data() + offset, static_cast<int>(list.size()) - offset, x,
                                                        m.run, level, rules);
            chosen.push_back(x == nullptr ? "" : fl::i18n::to_string(x->getName()));
        }
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(Defaults, OneIterationDefaultsABlockPerPartition)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& A = sameType(b, u"A", 1, 0);
    auto& B = sameType(b, u"B", 1, 0);
    b.setLevel(A, 0);
    b.setLevel(B, 1);
    ManualRun m(b, TypesProp::DATA_TYPE);
    TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 2, TypesProp::DATA_TYPE, m.run);
    TypesProp::StatData stats;
    int n = 2;
    TypesProp::GetConstrainedBlockAndInitTypesWithDefaults(m.blocks.data(), n, TypesProp::DATA_TYPE, &stats,
                                                           m.queue(), m.run);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(stats.numDefaultLoopIterations, 1);
    EXPECT_EQ(A.getCompInputPortDataType(0), 0);
    EXPECT_EQ(B.getCompInputPortDataType(0), 0);
}

TEST(Defaults, TheLoopDoesNotRunInTheUnitAndSymbolicDimensionModes)
{
    for (const Mode mode : {TypesProp::UNIT, TypesProp::SYMBOLIC_DIMS}) {
        ScopedPropCtx ctx;
        DiagramBuilder b;
        sameType(b, u"A", 1, 0);
        ManualRun m(b, mode);
        TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 1, mode, m.run);
        TypesProp::StatData stats;
        stats.numDefaultLoopIterations = 7;
        int n = 1;
        TypesProp::GetConstrainedBlockAndInitTypesWithDefaults(m.blocks.data(), n, mode, &stats, m.queue(), m.run);
        EXPECT_EQ(stats.numDefaultLoopIterations, 7);
        EXPECT_TRUE(m.queue().empty());
    }
}

namespace {

// A block whose own setters refuse every value.
class StubbornBlock : public vntest::TestBlock {
public:
    StubbornBlock() : vntest::TestBlock(GROUND_BLOCK) {}
    void setCompInputPortDataTypeFcn(int, int) override {}
    void setCompOutputPortDataTypeFcn(int, int) override {}
    void setDefaultCompiledPortDataTypeFcn() override {}
};

} // namespace

TEST(Defaults, TheLoopEndsWhenAPassChangesNothing)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& S = b.adopt(std::make_unique<StubbornBlock>(), u"S");
    S.setGrNumInputPorts(1);
    sameType(b, u"T", 0, 0); // complete at once
    ManualRun m(b, TypesProp::DATA_TYPE);
    TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 2, TypesProp::DATA_TYPE, m.run);
    TypesProp::StatData stats;
    m.queueAll();
    int n = 2;
    TypesProp::PropKnownTypes(m.blocks.data(), n, m.queue(), TypesProp::DATA_TYPE, m.run, &stats);
    ASSERT_EQ(n, 1);
    TypesProp::GetConstrainedBlockAndInitTypesWithDefaults(m.blocks.data(), n, TypesProp::DATA_TYPE, &stats,
                                                           m.queue(), m.run);
    EXPECT_EQ(n, 1); // S never takes a value
    EXPECT_EQ(stats.numDefaultLoopIterations, 1);
    EXPECT_EQ(S.getCompInputPortDataType(0), -1);
}

TEST(Defaults, DataStoreBlocksHandTheirListToTheirOwnOverride)
{
    for (const InternalBlockTypeEnum type : {DATASTOREREAD_BLOCK, DATASTOREWRITE_BLOCK}) {
        ScopedPropCtx ctx;
        DiagramBuilder b;
        auto& D = b.adopt(std::make_unique<HookedTestBlock>(type), u"D");
        D.setGrNumInputPorts(1);
        D.setGrNumOutputPorts(1);
        vnTypeInfo* handed = nullptr;
        D.onInput = [&handed](VNBlock*, int, vnTypeInfo* list, Mode, PropMgr::BlocksQ*, PropMgr&) { handed = list; };
        ManualRun m(b, TypesProp::DATA_TYPE);
        TypesProp::InitCompTypesAndTypeInfos(m.blocks.data(), 1, TypesProp::DATA_TYPE, m.run);
        TypesProp::InitConstrainedBlockPortTypeValuesAndTypeInfos(&D, TypesProp::DATA_TYPE, &m.queue(), m.run);
        EXPECT_EQ(handed, type == DATASTOREREAD_BLOCK ? D.getCompOutputPortTypeInfo(0) : D.getCompInputPortTypeInfo(0));
        EXPECT_EQ(D.getCompOutputPortDataType(0), 0);
        EXPECT_EQ(text(runsOf(handed)), "[1x0]");
    }
}
