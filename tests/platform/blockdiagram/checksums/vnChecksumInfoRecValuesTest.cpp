// The checksum record's typed additions: truth values as doubles, arrays, and checksum values with
// their blockers, each described in the detail log first and named after its owner.

#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Gives the tests a block named B as the owner of what they add; the name shows up in the detail
// log. The owner is kept as a pointer to const, so additions through it use the const form of the
// owner argument.
class ChecksumInfoValuesTest : public ::testing::Test {
protected:
    ChecksumInfoValuesTest() { block.setGrName(u"B"); }
    vntest::TestBlock block{CONSTANT_BLOCK};
    const VNBlock* owner = &block;
};

TEST_F(ChecksumInfoValuesTest, ATruthValueGoesInAsAnEightByteDouble)
{
    for (const bool value : {false, true}) {
        vnChecksumInfoRec record;
        record.addToChecksum(owner, 138, value);
        ut_md5ChecksumRec expected;
        // The expected sum contains these eight bytes and nothing else, so neither the owner nor
        // the item number 138 enters the digest.
        const double number = value ? 1.0 : 0.0;
        expected.addn(&number, sizeof(number));
        EXPECT_EQ(record.checksum.getValueAndReset(), expected.getValueAndReset()) << value;
    }
}

TEST_F(ChecksumInfoValuesTest, AnArrayGoesInAsTheRecordsArrayAddition)
{
    // The array is created on the heap and released by the deleter; the records are only lent the
    // raw pointer.
    Owned array(dxCreateString("interface"));
    vnChecksumInfoRec typed;
    const dxArray_tag* constant = array.get();
    // The text "child" is for the log only: this digest equals that of the plain addition below,
    // which has no text.
    typed.addToChecksum(owner, 151, constant, "child");
    vnChecksumInfoRec mutableArray;
    // A pointer also converts to bool; the equal digest shows that a non-const array pointer is
    // still added as an array and not as a truth value.
    mutableArray.addToChecksum(owner, 151, array.get(), "child");
    vnChecksumInfoRec plain;
    plain.addToChecksum(&block, 151, constant);
    const vnChecksumValue expected = plain.checksum.getValueAndReset();
    EXPECT_EQ(typed.checksum.getValueAndReset(), expected);
    EXPECT_EQ(mutableArray.checksum.getValueAndReset(), expected);
}

TEST_F(ChecksumInfoValuesTest, AValueGoesInAsItsDigestAndBringsItsBlockersOnlyWhenItMarksThem)
{
    vnChecksumInfoValue value;
    // Four different words, so a swapped or dropped word would change the sum.
    value.digest.words = {0x11111111U, 0x22222222U, 0x33333333U, 0x44444444U};
    int node = 0;
    // The single blocker consists of a node, a block and a reason, in that order.
    value.blockers = {{&node, &block, 7}};
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        value.marksBlockers = marks;
        vnChecksumInfoRec record;
        // An entry already in the record shows that blockers are appended and do not replace the
        // list: 1 entry becomes 2 when the value marks them and stays 1 otherwise.
        record.reuseBlockers.push_back({nullptr, nullptr, 1});
        record.addToChecksum(owner, 126, value, "state");
        ut_md5ChecksumRec expected;
        // Both rounds expect the same 16 bytes, so the blockers and the marking flag stay out of
        // the digest.
        expected.addn(value.digest.words.data(), 16);
        EXPECT_EQ(record.checksum.getValueAndReset(), expected.getValueAndReset());
        ASSERT_EQ(record.reuseBlockers.size(), marks ? 2U : 1U);
        if (marks) {
            EXPECT_EQ(record.reuseBlockers.back().node, &node);
            EXPECT_EQ(record.reuseBlockers.back().block, &block);
            EXPECT_EQ(record.reuseBlockers.back().reason, 7);
        }
    }
}

TEST_F(ChecksumInfoValuesTest, DetailsNameTheOwnerTheItemAndTheTextOnlyWhenKept)
{
    VNRootBD diagram(u"top");
    // A compiled diagram can be an owner as well; in the log it goes by the name of its diagram,
    // "top".
    VNCompBD compiled(&diagram);
    const VNCompBD* diagramOwner = &compiled;
    vnChecksumInfoValue value;
    value.digest.words = {1U, 2U, 3U, 0xabcdef01U};
    Owned array(dxCreateString("x"));
    const dxArray_tag* constant = array.get();

    vnChecksumInfoRec record;
    // detailsOn makes the record describe its additions, and saveOn collects the descriptions in
    // the saved list, so nothing ends up in the printed one.
    record.detailsOn = true;
    record.saveOn = true;
    record.addToChecksum(owner, 139, true);
    record.addToChecksum(owner, 151, constant, "child");
    record.addToChecksum(diagramOwner, 126, value, "sim state");
    record.addToChecksum(diagramOwner, 140, false);
    // Each addition leaves two lines, first the owner with the item number and any text, then the
    // content. A truth value reads 1 or 0, an array only a placeholder, and a digest its four
    // words as eight hex digits each, so 1 becomes 00000001.
    EXPECT_EQ(record.saved, (std::vector<std::string>{"B: checksum item 139", "1", "B: checksum item 151: child",
                                                      "<array>", "top: checksum item 126: sim state",
                                                      "000000010000000200000003abcdef01", "top: checksum item 140",
                                                      "0"}));
    EXPECT_TRUE(record.printed.empty());

    // Without the details switch nothing is described, and the digest is the same.
    vnChecksumInfoRec quiet;
    // saveOn has no effect by itself; without detailsOn there is nothing to save.
    quiet.saveOn = true;
    quiet.addToChecksum(owner, 139, true);
    quiet.addToChecksum(owner, 151, constant, "child");
    quiet.addToChecksum(diagramOwner, 126, value, "sim state");
    quiet.addToChecksum(diagramOwner, 140, false);
    EXPECT_TRUE(quiet.saved.empty());
    // Reading a digest resets it, so each record can be compared only once, after all its
    // additions.
    EXPECT_EQ(quiet.checksum.getValueAndReset(), record.checksum.getValueAndReset());
}

} // namespace
