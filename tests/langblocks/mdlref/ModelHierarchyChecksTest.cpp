// The summary of the models referenced below a model: the order of its records, the cycle and
// single-instance checks before a child's summary is merged, the merge itself, and the
// "ChildMdls" element written from it.

#include "langblocks/mdlref/ModelHierarchyChecks.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/ptr_container/exception.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using mdlref::ChildModelRecord;
using mdlref::ModelHierarchyChecks;

// Each test fills summaries with addRecordToChildMdls, merges one into another through b1 or b2
// with analyzeAndMergeHierarchies, and reads the outcome back from the records. The block given to
// a merge matters twice: it is stored in the records that the merge adds, and it decides whether a
// later merge through the same block does anything.
class ModelHierarchyChecksTest : public lbtest::LangBlocksTest {
protected:
    // The cast is unchecked and relies on CreateDefaultBlock making a ModelRefBlock. The
    // unique_ptr passes ownership on to adopt, so the tests hold plain references.
    ModelRefBlock& modelBlock(const char16_t* name)
    {
        return b.adopt(std::unique_ptr<ModelRefBlock>(
                           static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                       name);
    }
    static std::vector<std::string> names(const ModelHierarchyChecks& checks)
    {
        std::vector<std::string> out;
        for (const ChildModelRecord& r : checks.getRecords()) {
            out.push_back(r.getModelName());
        }
        return out;
    }
    // Searches by isSameModelName. A missing name throws, which gtest reports as a failure of the
    // running test. The reference points at a record of the summary, so use it before the summary
    // is changed.
    static const ChildModelRecord& recordOf(const ModelHierarchyChecks& checks, const std::string& name)
    {
        for (const ChildModelRecord& r : checks.getRecords()) {
            if (r.isSameModelName(name)) {
                return r;
            }
        }
        throw std::logic_error("no record " + name);
    }
    // The diagnostic that the call throws.
    template <class F>
    static vnsvDiagnosticImpl thrown(F&& fn)
    {
        try {
            fn();
        } catch (const vnsv::except::DiagnosticException& e) {
            return e.diagnostic();
        }
        // ADD_FAILURE rather than FAIL, because FAIL returns without a value and cannot stand in a
        // function that has a result. The test runs on with an empty diagnostic, so callers assert
        // the size before they index items.
        ADD_FAILURE() << "nothing thrown";
        return {};
    }

    // gtest builds a fixture per test, so each test gets two newly made blocks.
    ModelRefBlock& b1 = modelBlock(u"B1");
    ModelRefBlock& b2 = modelBlock(u"B2");
};

TEST_F(ModelHierarchyChecksTest, RecordsAreOrderedByteWiseAndUniqueByName)
{
    ModelHierarchyChecks checks("top");
    // The names go in unsorted, so the order checked below cannot be that of insertion. By bytes
    // 'B' (0x42) comes before 'a' (0x61), and "a" before "ab" before "b".
    for (const char* name : {"b", "ab", "a", "B"}) {
        EXPECT_TRUE(checks.addRecordToChildMdls(name, name, false, false, &b1).second);
    }
    // A prefix sorts first; upper case before lower case; names differing in case are two models.
    EXPECT_EQ(names(checks), (std::vector<std::string>{"B", "a", "ab", "b"}));
    EXPECT_FALSE(checks.getHasSingleInstanceModel());

    // A name present already: the new record is discarded, yet the summary now holds a single-instance
    // model.
    const auto [at, inserted] = checks.addRecordToChildMdls("a", "other", true, true, &b2);
    // The refused call differs from the held record in path, both flags and block, so the checks
    // on `at` can tell that it refers to the old record.
    EXPECT_FALSE(inserted);
    EXPECT_EQ(at->getRefPath(), "a");
    EXPECT_FALSE(at->isSingleInstance());
    EXPECT_EQ(at->getBlock(), &b1);
    // All four records still have the flag false, so this answer cannot come from scanning them.
    // The summary keeps it as state of its own.
    EXPECT_TRUE(checks.getHasSingleInstanceModel());
    EXPECT_THROW(checks.insertRecord(nullptr), boost::bad_pointer);
    EXPECT_EQ(checks.getRecords().size(), 4U);

    EXPECT_TRUE(recordOf(checks, "a").isSameModelName("a"));
    EXPECT_FALSE(recordOf(checks, "a").isSameModelName("A"));
    EXPECT_FALSE(recordOf(checks, "a").isSameModelName("ab"));
}

TEST_F(ModelHierarchyChecksTest, MergedRecordsTakeTheParentsNameBeforeTheirPathAndTheBlock)
{
    ModelHierarchyChecks mid("mid");
    mid.addRecordToChildMdls("leaf", "leaf", true, true, nullptr);
    ModelHierarchyChecks top("top");
    top.analyzeAndMergeHierarchies(mid, &b1);
    ASSERT_EQ(names(top), std::vector<std::string>{"leaf"});
    // The name put in front is that of the summary merged into, followed by a colon: "top" + ":" +
    // "leaf". The child's own name "mid" does not enter the path.
    EXPECT_EQ(recordOf(top, "leaf").getRefPath(), "top:leaf");
    EXPECT_EQ(recordOf(top, "leaf").getBlock(), &b1);
    EXPECT_TRUE(recordOf(top, "leaf").isSingleInstance());
    EXPECT_TRUE(recordOf(top, "leaf").hasAccelReference());
    EXPECT_TRUE(top.getHasSingleInstanceModel());

    // One level up the next parent's name goes in front the same way.
    ModelHierarchyChecks root("root");
    root.analyzeAndMergeHierarchies(top, &b2);
    EXPECT_EQ(recordOf(root, "leaf").getRefPath(), "root:top:leaf");
    // A merged record names the block of the summary that now holds it, so b1, which was right
    // inside top, gives way to b2 here.
    EXPECT_EQ(recordOf(root, "leaf").getBlock(), &b2);
}

TEST_F(ModelHierarchyChecksTest, ABlockMergedBeforeChangesNothing)
{
    ModelHierarchyChecks child("child");
    child.addRecordToChildMdls("x", "x", false, false, nullptr);
    ModelHierarchyChecks parent("parent");
    parent.analyzeAndMergeHierarchies(child, &b1);
    // The child's summary changed, even into a cycle: the same block merges nothing and checks nothing.
    child.addRecordToChildMdls("parent", "parent", true, false, nullptr);
    child.addRecordToChildMdls("y", "y", false, false, nullptr);
    // The record "x" is held through b1, and that alone makes this call return early. To pick up a
    // changed child, the block's records must be removed first.
    EXPECT_NO_THROW(parent.analyzeAndMergeHierarchies(child, &b1));
    EXPECT_EQ(names(parent), std::vector<std::string>{"x"});
    // The child now holds a single-instance record, so a false here shows that the early return
    // skips the summary's flag as well as the records.
    EXPECT_FALSE(parent.getHasSingleInstanceModel());
}

TEST_F(ModelHierarchyChecksTest, WhetherABlockWasMergedFollowsTheRecordsHeldThroughIt)
{
    ModelHierarchyChecks child("child");
    child.addRecordToChildMdls("x", "x", false, false, nullptr);

    // A record added directly through a block counts as that block merged.
    ModelHierarchyChecks parent("parent");
    parent.addRecordToChildMdls("own", "own", false, false, &b1);
    parent.analyzeAndMergeHierarchies(child, &b1);
    EXPECT_EQ(names(parent), std::vector<std::string>{"own"});

    // A record refused for a name held already does not: its block merges.
    parent.addRecordToChildMdls("own", "again", false, false, &b2);
    // "own" is still held through b1 and the refused record left nothing under b2, so b2 counts as
    // not merged and "x" comes in.
    parent.analyzeAndMergeHierarchies(child, &b2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"own", "x"}));
    EXPECT_EQ(recordOf(parent, "x").getBlock(), &b2);

    // Once every record of a block is removed, the block merges again, with what the child holds now.
    parent.removeChildModelRecords({&b2});
    child.addRecordToChildMdls("y", "y", false, false, nullptr);
    parent.analyzeAndMergeHierarchies(child, &b2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"own", "x", "y"}));
    EXPECT_EQ(recordOf(parent, "y").getRefPath(), "parent:y");
    parent.removeChildModelRecords({&b1});
    child.addRecordToChildMdls("z", "z", false, false, nullptr);
    parent.analyzeAndMergeHierarchies(child, &b1);
    // Removing b1 took "own" away. The merge through b1 then finds "x" and "y" held already
    // through b2 and adds just "z".
    EXPECT_EQ(names(parent), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(recordOf(parent, "z").getBlock(), &b1);
    // A record stays with the block that brought it in first; a later merge of the same name
    // through another block does not move it.
    EXPECT_EQ(recordOf(parent, "x").getBlock(), &b2);
}

TEST_F(ModelHierarchyChecksTest, TheAcceleratorFlagIsOnlyRaised)
{
    ModelHierarchyChecks parent("parent");
    parent.addRecordToChildMdls("m", "m", false, false, &b1);
    parent.addRecordToChildMdls("n", "n", false, true, &b1);
    ModelHierarchyChecks child("child");
    // The two names cover both directions: "m" goes from false to true, while "n" is true in the
    // parent and false in the child and must stay true. The differing path and single-instance
    // flag of "m" show below that nothing else is taken over.
    child.addRecordToChildMdls("m", "child:m", true, true, nullptr);
    child.addRecordToChildMdls("n", "child:n", false, false, nullptr);
    parent.analyzeAndMergeHierarchies(child, &b2);
    EXPECT_TRUE(parent.hasAccelReference("m"));
    EXPECT_TRUE(parent.hasAccelReference("n"));
    // The parent's record keeps its path, block and single-instance flag.
    EXPECT_EQ(recordOf(parent, "m").getRefPath(), "m");
    EXPECT_EQ(recordOf(parent, "m").getBlock(), &b1);
    EXPECT_FALSE(recordOf(parent, "m").isSingleInstance());
    // An unknown name gives false instead of throwing.
    EXPECT_FALSE(parent.hasAccelReference("unknown"));
}

TEST_F(ModelHierarchyChecksTest, AChildNamingTheParentIsACycleBeforeAnySingleInstanceCheck)
{
    ModelHierarchyChecks parent("top");
    parent.addRecordToChildMdls("s", "s", true, false, &b1);
    ModelHierarchyChecks child("child");
    // "s" sorts before "top" and would clash as single instance, so one pass in name order would
    // meet the clash first. The lone cycle diagnostic below shows that the whole child is searched
    // for a cycle before that.
    child.addRecordToChildMdls("s", "child:s", true, false, nullptr);
    child.addRecordToChildMdls("top", "child:inner:top", false, false, nullptr);

    const vnsvDiagnosticImpl d = thrown([&] { parent.analyzeAndMergeHierarchies(child, &b2); });
    ASSERT_EQ(d.size(), 1U);
    // The path reported is the child's own, without the parent's name in front, because the check
    // comes before any record is merged.
    EXPECT_EQ(*d.items[0].message, Vantric::modelReference::Cycle("top", "child:inner:top", b2.getFullPath(false)));
    EXPECT_EQ(d.items[0].handles, std::vector<double>{b2.getHandle()});
    // The parent is unchanged.
    EXPECT_EQ(names(parent), std::vector<std::string>{"s"});

    // Names that differ only in case are other models: no cycle.
    ModelHierarchyChecks other("other");
    other.addRecordToChildMdls("Top", "Top", false, false, nullptr);
    // Here the check is called directly: it runs on the child's summary and takes the parent's
    // name.
    EXPECT_NO_THROW(other.checkHierarchyForCycle("top", &b2));
}

TEST_F(ModelHierarchyChecksTest, SharedSingleInstanceModelsAreReportedTogetherInNameOrder)
{
    ModelHierarchyChecks parent("top");
    // "s2" goes in before "s1", so the order of the report below comes from the names and not from
    // insertion.
    parent.addRecordToChildMdls("s2", "s2", true, false, &b1);
    parent.addRecordToChildMdls("s1", "s1", true, false, &b1);
    parent.addRecordToChildMdls("plain", "plain", false, false, &b1);
    parent.addRecordToChildMdls("S3", "S3", true, false, &b1);
    ModelHierarchyChecks child("child");
    for (const char* name : {"s1", "s2", "plain", "s3"}) {
        // The child's flag is not consulted: "plain" is single instance here.
        child.addRecordToChildMdls(name, name, true, false, nullptr);
    }
    const vnsvDiagnosticImpl d = thrown([&] { parent.analyzeAndMergeHierarchies(child, &b2); });
    // Of four names two are reported. "plain" is not single instance in the parent, and "s3" is
    // another model than "S3".
    ASSERT_EQ(d.size(), 2U);
    EXPECT_EQ(*d.items[0].message, Vantric::modelReference::MultipleRefToSingleInstMdl("s1", b2.getFullPath(false),
                                                                                        b1.getFullPath(false)));
    EXPECT_EQ(*d.items[1].message, Vantric::modelReference::MultipleRefToSingleInstMdl("s2", b2.getFullPath(false),
                                                                                        b1.getFullPath(false)));
    // The block being merged comes first and the block already holding the model second, in the
    // handles as in the message.
    EXPECT_EQ(d.items[0].handles, (std::vector<double>{b2.getHandle(), b1.getHandle()}));
    // "s3" clashed with nothing and is still absent: one clash refuses the whole merge.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"S3", "plain", "s1", "s2"}));
    EXPECT_EQ(recordOf(parent, "s1").getBlock(), &b1);
}

TEST_F(ModelHierarchyChecksTest, AFailedMergeLeavesNoRecordOrFlagOfItsOwnBehind)
{
    ModelHierarchyChecks parent("top");
    parent.addRecordToChildMdls("m", "m", false, false, &b1);
    parent.addRecordToChildMdls("s", "s", true, false, &b1);
    ModelHierarchyChecks child("child");
    // Before the clash in name order: a new model and one whose accelerator flag the merge would raise.
    child.addRecordToChildMdls("a", "child:a", false, false, nullptr);
    child.addRecordToChildMdls("m", "child:m", false, true, nullptr);
    child.addRecordToChildMdls("s", "child:s", false, false, nullptr);
    child.addRecordToChildMdls("z", "child:z", true, false, nullptr);

    const vnsvDiagnosticImpl d = thrown([&] { parent.analyzeAndMergeHierarchies(child, &b2); });
    ASSERT_EQ(d.size(), 1U);
    // "a" would have been added and the flag of "m" raised before "s" was reached in name order,
    // so neither may be left behind by the throw.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"m", "s"}));
    EXPECT_FALSE(parent.hasAccelReference("m"));

    // Nothing of the failed merge counts: once the clash is gone, the same block merges whole.
    parent.removeChildModelRecords({&b1});
    parent.analyzeAndMergeHierarchies(child, &b2);
    // With b1's records gone the parent is empty, so all four names come from the child, and "m"
    // has its accelerator flag from the child's record. The path of "a" becomes "top" + ":" +
    // "child:a".
    EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "m", "s", "z"}));
    EXPECT_EQ(recordOf(parent, "a").getRefPath(), "top:child:a");
    EXPECT_TRUE(parent.hasAccelReference("m"));
}

TEST_F(ModelHierarchyChecksTest, RecordsOfRemovedBlocksGo)
{
    ModelHierarchyChecks checks("top");
    checks.addRecordToChildMdls("a", "a", false, false, &b1);
    checks.addRecordToChildMdls("b", "b", false, false, &b2);
    checks.addRecordToChildMdls("c", "c", false, false, nullptr);
    checks.removeChildModelRecords({&b1});
    EXPECT_EQ(names(checks), (std::vector<std::string>{"b", "c"}));
    // A null block is matched like any other, so a null in the set removes the records held
    // without a block, here "c".
    checks.removeChildModelRecords({nullptr});
    EXPECT_EQ(names(checks), std::vector<std::string>{"b"});
}

TEST_F(ModelHierarchyChecksTest, TheRecordWritesOnlyActiveChildren)
{
    ModelHierarchyChecks checks("top");
    checks.addRecordToChildMdls("b", "top:b", true, false, &b1);
    checks.addRecordToChildMdls("a", "top:a", false, false, nullptr);
    checks.addRecordToChildMdls("c", "top:c", false, false, &b2);
    // Makes "c" inactive through its block. "a" has no block to ask and counts as active.
    b2.setCompIsInactive(true);
    vns::writer::blockDiagram writer;
    checks.writeRecordsToXCGFile(writer);
    // The count is taken after the inactive children are dropped: three records, one inactive,
    // gives 2. The elements follow name order, although "b" was added first.
    EXPECT_EQ(writer.lines(), (std::vector<std::string>{
                                  "ChildMdls {", "NumChildMdls 2",                                        //
                                  "ChildMdl {", "MdlName \"a\"", "RefPath \"top:a\"", "IsSingleInst 0", "}", //
                                  "ChildMdl {", "MdlName \"b\"", "RefPath \"top:b\"", "IsSingleInst 1", "}", //
                                  "}"}));

    // b2 is still inactive from above, so both records of the next summary are skipped. The
    // element is written all the same, with a count of 0.
    b1.setCompIsInactive(true);
    ModelHierarchyChecks inactive("top");
    inactive.addRecordToChildMdls("b", "top:b", true, false, &b1);
    inactive.addRecordToChildMdls("c", "top:c", false, false, &b2);
    vns::writer::blockDiagram none;
    inactive.writeRecordsToXCGFile(none);
    EXPECT_EQ(none.lines(), (std::vector<std::string>{"ChildMdls {", "NumChildMdls 0", "}"}));
}

} // namespace
