/*
 * Checks how compiled port attributes are stored, defaulted and resolved. Single records are
 * tested first for when a store marks a change, then whole blocks are driven through the static
 * gateways, which call the block's virtual setters and fill in defaults where a value is still
 * unset. Type aliases are resolved through the table of the diagram the block belongs to, so that
 * block must be in its graph first. The last test pins the position of one compiled flag.
 */
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using vntest::BareBlock;

TEST(CompiledPorts, TheStoreRuleMarksOnlyTheReplacementOfAKnownValue)
{
    struct Step {
        int before;
        int stored;
        bool changed;
    };
    // -1 means unset. Going from -1 to 4 is a first value and 4 to 4 is no change, so neither
    // marks; 4 to 5 replaces a known value, and so does 5 to -1, which takes it away.
    const std::vector<Step> steps = {{-1, 4, false}, {4, 4, false}, {4, 5, true}, {5, -1, true}};
    for (const Step& s : steps) {
        // The mark is kept per record, so each attribute gets a fresh record at each step and one
        // store cannot hide another.
        VNCompPortRecord dt, unit, sym;
        dt.dataType = s.before;
        unit.unit = s.before;
        sym.symbolicDims = s.before;
        dt.storeDataType(s.stored);
        unit.storeUnit(s.stored);
        sym.storeSymbolicDims(s.stored);
        EXPECT_EQ(dt.getAttribChanged(), s.changed) << s.before << " -> " << s.stored;
        EXPECT_EQ(unit.getAttribChanged(), s.changed);
        EXPECT_EQ(sym.getAttribChanged(), s.changed);
        EXPECT_EQ(dt.dataType, s.stored);
    }

    // Complexity: 2 bits, -1 stored as unset, never marks.
    VNCompPortRecord c;
    EXPECT_EQ(c.getComplexity(), -1);
    c.setComplexity(1);
    EXPECT_EQ(c.getComplexity(), 1);
    c.setComplexity(0);
    EXPECT_EQ(c.getComplexity(), 0);
    c.setComplexity(-1);
    EXPECT_EQ(c.getComplexity(), -1);
    // The two low bits of -1 are also 3, so a plain mask would confuse the two; a stored 3 must
    // read back as 1 and not as unset.
    c.setComplexity(3);
    EXPECT_EQ(c.getComplexity(), 1);
    EXPECT_FALSE(c.getAttribChanged());
}

TEST(CompiledPorts, GatewaysGoThroughTheBlocksOwnSetters)
{
    // Notes the type and then calls the base setter. Without that call input 0 would stay unset
    // and the default pass would overwrite its 6.
    struct Watched : BareBlock {
        std::vector<int> inputTypes;
        void setCompInputPortDataTypeFcn(int port, int type) override
        {
            inputTypes.push_back(type);
            VNBlock::setCompInputPortDataTypeFcn(port, type);
        }
    };
    VNRootBD bd(u"m");
    bd.setDefaultUnderspecifiedDT(1);
    auto* b = new Watched;
    b->setGrNumInputPorts(2);
    b->setGrNumOutputPorts(1);
    bd.getRootGraph()->addBlock(b);

    VNBlock::SetCompInputPortDataTypeGateway(b, 0, 6);
    VNBlock::SetCompDefaultPortDataTypeGateway(b); // input 1 and output 0 are unset: the default, single
    // Input 0 already holds 6 and is skipped by the default pass, so the setter runs once more,
    // for input 1 with the diagram's default of 1.
    EXPECT_EQ(b->inputTypes, (std::vector<int>{6, 1}));
    EXPECT_EQ(b->getCompOutputPortDataType(0), 1);

    VNBlock::SetCompOutputPortUnitGateway(b, 0, 3);
    VNBlock::SetCompDefaultPortUnitGateway(b);
    EXPECT_EQ(b->getCompOutputPortUnit(0), 3);
    EXPECT_EQ(b->getCompInputPortUnit(1), 0);
    VNBlock::SetCompInputPortComplexityGateway(b, 1, 1);
    VNBlock::SetCompDefaultPortComplexityGateway(b);
    EXPECT_EQ(b->getCompInputPortComplexSignal(0), 0);
    EXPECT_EQ(b->getCompInputPortComplexSignal(1), 1);
    VNBlock::SetCompDefaultPortSymbolicDimsGateway(b);
    EXPECT_EQ(b->getCompOutputPortSymbolicDims(0), 0);

    // The block has inputs 0 and 1 and output 0, so 2 and 1 are the first indexes past each end.
    EXPECT_THROW(b->getCompInputPortDataType(2), std::out_of_range);
    EXPECT_THROW(b->getPreCompOutputPortUnit(1), std::out_of_range);
}

TEST(CompiledPorts, AliasedThroughTypesResolveInTheDiagramsTable)
{
    VNRootBD bd(u"m");
    auto* b = new BareBlock;
    b->setGrNumInputPorts(1);
    bd.getRootGraph()->addBlock(b);
    auto& table = bd.getDataTypeTable();
    const int alias = table.registerDataType("myDouble", 0);
    table.setDataTypeIdAliasedTo(alias, VN_DTYPE_DOUBLE);
    // The alias leads to double, id 0. The negative values come back as they are and must not be
    // used as table indexes, and 8 is not an alias.
    for (const auto& [stored, resolved] : std::vector<std::pair<int, int>>{{alias, 0}, {-1, -1}, {-10, -10}, {8, 8}}) {
        b->setCompInputPortDataType(0, stored);
        EXPECT_EQ(b->getCompInputPortAliasedThruDataType(0), resolved) << stored;
    }
}

TEST(CompiledPorts, TheQueueMarkIsBit34OfTheFirstCompiledFlagWord)
{
    BareBlock b;
    EXPECT_FALSE(b.testCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED));
    b.setCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED, true);
    // Comparing the whole word also shows that no other bit was set. The one is 64 bits wide
    // because a shift by 34 does not fit a 32-bit int.
    EXPECT_EQ(b.getCompFlags(), std::uint64_t{1} << 34);
    b.AllocateCompiledData();
    EXPECT_EQ(b.getCompFlags(), 0u);
}
