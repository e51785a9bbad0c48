// The numbered-port cast that keeps the answer for the last block class met per thread: whatever
// classes come in whatever order, it answers as dynamic_cast does.

#include "langblocks/interface/NumberedPortCast.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

namespace {

using vn::interfaceModel::numberedPortBlockOf;

// A block of another class that carries the numbered-port flag all the same.
class FlaggedPlainBlock final : public VNBlock {
public:
    FlaggedPlainBlock() : VNBlock(INPORT_BLOCK, nullptr)
    {
        setBlockTypeFlag(NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT, true);
    }
    VNBlock* Clone() const override { return nullptr; }
};

// A numbered port block whose block part does not start the object.
struct Leading {
    virtual ~Leading() = default;
    long words[5] = {};
};
class TrailingInport final : public Leading, public NumberedPortBlock {
public:
    TrailingInport() : NumberedPortBlock(INPORT_BLOCK, nullptr) {}
    VNBlock* Clone() const override { return nullptr; }
    const NumberedPortBlockPrmDescs* getPrmDescs() const override { return nullptr; }
};

TEST(NumberedPortCastTest, AnswersAsTheCastDoesWhateverClassCameBefore)
{
    lbtest::TestNumberedPort first(INPORT_BLOCK, nullptr);
    lbtest::TestNumberedPort second(OUTPORT_BLOCK, nullptr);
    TrailingInport trailing;
    FlaggedPlainBlock flagged;
    VNBlock* const order[] = {&first,    &second,  &flagged,  &trailing, &first,
                              &trailing, &trailing, &flagged, &flagged,  &second};
    for (VNBlock* block : order) {
        NumberedPortBlock* const expected = dynamic_cast<NumberedPortBlock*>(block);
        EXPECT_EQ(numberedPortBlockOf(block), expected);
        EXPECT_EQ(numberedPortBlockOf(static_cast<const VNBlock*>(block)), expected);
    }
    EXPECT_EQ(numberedPortBlockOf(&trailing), static_cast<NumberedPortBlock*>(&trailing));
    EXPECT_EQ(numberedPortBlockOf(&flagged), nullptr);
    EXPECT_EQ(numberedPortBlockOf(static_cast<VNBlock*>(nullptr)), nullptr);
    // Without the flag no block is taken for one, of whatever class.
    first.setBlockTypeFlag(NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT, false);
    EXPECT_EQ(numberedPortBlockOf(&first), nullptr);
    first.setBlockTypeFlag(NumberedPortBlock::TYPE_FLAG_NUMBERED_PORT, true);
    EXPECT_EQ(numberedPortBlockOf(&first), &first);
}

} // namespace
