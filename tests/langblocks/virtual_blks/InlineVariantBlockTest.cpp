/*
 * Covers what the Variant Source and Variant Sink blocks share: their variant controls, the
 * override that names one of them, the active choice, and how attributes pass from input to
 * output. Controls and overrides go in through static setters that return a diagnostic, which the
 * helpers turn into a Message; an empty Message means success. The active choice is an index the
 * tests set by hand in place of the engine, and an accepted or malformed set of controls resets it
 * to -1. The diagram's simulation status, loading state and file version change what the setters
 * accept or store, so the order of those calls matters.
 */
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"

#include "messages/Vantric/Variants.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/foundation/Terminate.hpp"
#include "tests/langblocks/virtual_blks/VariantTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using lbtest::Message;
using vartest::Cell;
using vartest::cellOf;
using vartest::returned;

class InlineVariantBlockTest : public vartest::VariantTest {
protected:
    // Reads the active port as the compiled parameter reports it, in text form: a port number
    // counted from 1, or -1 when no choice is active.
    static std::string port(const VNBlock& block)
    {
        return InlineVariantBlockPrmDecs::getCompiledActiveVariantPort(&block);
    }
    static std::string control(const VNBlock& block)
    {
        return InlineVariantBlockPrmDecs::getCompiledActiveVariantControl(&block);
    }
    // Passes the text unchanged, so any trimming seen in the results is done by the block. A
    // Message equal to Message{} means it was accepted.
    static Message setOverride(VNBlock& block, const std::u16string& text)
    {
        return returned(InlineVariantBlock::setOverrideUsingVariantUnicode(&block, text, 0));
    }
    // Reads the parameter's stored text directly, without the override getters. A null text is
    // returned as an empty string, because building a std::string from null is undefined.
    static std::string storedOverride(const VNBlock& block)
    {
        const char* text = block.getGrParamStoredText(InlineVariantBlock::PRM_OVERRIDE_USING_VARIANT);
        return text == nullptr ? std::string() : text;
    }
};

} // namespace

TEST_F(InlineVariantBlockTest, VariantControlsThatAreNoCellOfTextsAreRefused)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    const Message expected{"Vantric:Variants:InlineVariantExpectCellArray", {"Variant Source", "model/VS"}};
    struct Case {
        const char* what;
        Cell value;
    };
    // cellOf({}) just supplies a holder here; reset gives it a 1 by 1 cell, whose element then
    // becomes the number 3 instead of a text.
    Cell numberInCell = cellOf({});
    numberInCell.reset(dxCreateCellMatrix(1, 1));
    dxSetCell(numberInCell.get(), 0, dxCreateDoubleScalar(3));
    Case cases[] = {
        {"an empty cell", Cell(dxCreateCellMatrix(0, 1))},
        {"a numeric array", Cell(dxCreateDoubleMatrix(1, 2))},
        {"a cell of a number", std::move(numberInCell)},
        {"a cell of an empty text", cellOf({"A", ""})},
    };
    for (Case& c : cases) {
        // Each refusal clears the active choice, so it is set again in every round. Otherwise the
        // -1 checked below could be left over from the case before.
        s.setCompiledActiveVariantIndex(1);
        EXPECT_EQ(returned(InlineVariantBlock::setVariantControls(&s, c.value.get(), 0)), expected) << c.what;
        EXPECT_EQ(port(s), "-1") << c.what << ": the active choice is cleared";
        // Port 1 is the second port, so its condition is the second control of the set stored at
        // the start.
        EXPECT_EQ(s.getVariantConditionOnPort(1), "B") << c.what << ": the stored controls stay";
    }
    EXPECT_EQ(returned(InlineVariantBlock::setVariantControls(&s, nullptr, 0)), expected) << "no value";
}

TEST_F(InlineVariantBlockTest, AMatrixOfControlsIsStoredAsAColumnInStorageOrder)
{
    VariantSinkBlock& k = sink(u"VK", 4);
    // Four texts in a 2 by 2 cell are read in storage order, so port 0 gets A and port 3 gets D,
    // whatever the shape. What is stored is 4 by 1.
    const Cell square = cellOf({"A", "B", "C", "D"}, 2, 2);
    ASSERT_EQ(returned(InlineVariantBlock::setVariantControls(&k, square.get(), 0)), Message{});
    const dxArray_tag* stored = InlineVariantBlock::getVariantControls(&k, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(dxGetM(stored), 4u);
    EXPECT_EQ(dxGetN(stored), 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(k.getVariantConditionOnPort(i), std::string(1, static_cast<char>('A' + i)));
    }
    // The engine is asked about each of the four controls but told once that the set has changed.
    EXPECT_EQ(contexts.engine.rec.count("checkVariantControl"), 4u);
    EXPECT_EQ(contexts.engine.rec.count("variantControlsChanged"), 1u);
}

TEST_F(InlineVariantBlockTest, TheEngineMayRejectAControl)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    contexts.engine.rec.failWith("checkVariantControl", Vantric::Variants::VarSink());
    EXPECT_EQ(setControls(s, {"X", "Y"}).id, "Vantric:Variants:VarSink");
    EXPECT_EQ(s.getVariantConditionOnPort(0), "A");
}

TEST_F(InlineVariantBlockTest, OneControlInAFileOfRelease8Point8AllowsZeroActiveControls)
{
    struct Case {
        int major;
        int minor;
        std::vector<const char*> controls;
        bool on;
    };
    // Switching on takes both a file of major version 8 and a single control. Two controls in an
    // 8.8 file, a 9.0 file and a version of -1 all leave the setting off.
    const Case cases[] = {{8, 8, {"A"}, true}, {8, 2, {"A"}, true}, {8, 8, {"A", "B"}, false},
                          {9, 0, {"A"}, false}, {-1, 0, {"A"}, false}};
    char16_t name = u'a';
    for (const Case& c : cases) {
        // Each case gets its own sink, named a, b, c and so on, so no controls or settings carry
        // over from the case before.
        VariantSinkBlock& k = sink(std::u16string(1, name++));
        // The parameter starts off, so reading it as on can be put down to the file version and
        // the control count.
        k.setGrBooleanParamValue(InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, false);
        b.diagram().setFileVersion(c.major, c.minor);
        ASSERT_EQ(setControls(k, c.controls), Message{});
        EXPECT_EQ(InlineVariantBlockPrmDecs::isAZVCOn(&k), c.on) << c.major << "." << c.minor;
    }
}

TEST_F(InlineVariantBlockTest, SettingControlsWhileCompilingKeepsTheActiveChoice)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    s.setCompiledActiveVariantIndex(1);
    // Status 2 stands for a running compilation in these tests and 0 for an idle diagram.
    b.diagram().setSimulationStatus(2);
    EXPECT_EQ(setControls(s, {"C", "D"}),
              (Message{"Vantric:Variants:VariantCannotBeChangedDuringCompilation", {"model/VS"}}));
    EXPECT_EQ(s.getCompiledActiveVariantIndex(), 1) << "a refused edit leaves the engine's choice";
    EXPECT_EQ(s.getVariantConditionOnPort(0), "A");
    b.diagram().setSimulationStatus(0);
    // The same edit passes once the diagram is idle. The indices may now mean other controls, and
    // the active choice goes from 1 back to -1.
    EXPECT_EQ(setControls(s, {"C", "D"}), Message{});
    EXPECT_EQ(s.getCompiledActiveVariantIndex(), -1);
}

TEST_F(InlineVariantBlockTest, TheOverrideNamesAControl)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    // Blanks around the name are dropped before it is compared and stored, so the text, the
    // Unicode getter and the member getter all give B.
    EXPECT_EQ(setOverride(s, u"  B "), Message{});
    EXPECT_EQ(storedOverride(s), "B");
    EXPECT_EQ(InlineVariantBlock::getOverrideUsingVariantUnicode(&s, 0), u"B");
    EXPECT_EQ(s.getOverrideUsingVariant(), "B");
    // C is not one of the controls A and B. The refusal names the block and the text, and the
    // earlier override B stays.
    EXPECT_EQ(setOverride(s, u"C"), (Message{"Vantric:Variants:CannotOverrideVariant", {"model/VS", "C"}}));
    EXPECT_EQ(storedOverride(s), "B");

    // Loading suspends the check against the controls, so the same C that was just refused is now
    // stored.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    EXPECT_EQ(setOverride(s, u"C"), Message{}) << "while loading any text is kept";
    EXPECT_EQ(storedOverride(s), "C");
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);

    // An empty text removes the override and is accepted although it matches no control.
    EXPECT_EQ(setOverride(s, u""), Message{});
    EXPECT_EQ(storedOverride(s), "");
}

TEST_F(InlineVariantBlockTest, TheOverrideDuringCompilation)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    ASSERT_EQ(setOverride(s, u"A"), Message{});
    b.diagram().setSimulationStatus(2);
    // During compilation a text equal to the stored override passes, since it changes nothing.
    // Another control or an empty text is refused.
    EXPECT_EQ(setOverride(s, u"A"), Message{}) << "its current value";
    const Message refused{"Vantric:Variants:VariantCannotBeChangedDuringCompilation", {"model/VS"}};
    EXPECT_EQ(setOverride(s, u"B"), refused);
    EXPECT_EQ(setOverride(s, u""), refused);
    EXPECT_EQ(storedOverride(s), "A");
    b.diagram().setSimulationStatus(0);
    // The override has to be cleared while the diagram is idle, so the status goes to 0 and back
    // to 2 around this call.
    ASSERT_EQ(setOverride(s, u""), Message{});
    b.diagram().setSimulationStatus(2);
    // The exception for an unchanged value does not extend to the empty text: it is refused here
    // although the stored override is empty too.
    EXPECT_EQ(setOverride(s, u""), refused) << "even when it is already empty";
}

TEST_F(InlineVariantBlockTest, AnOverrideSwitchesPreprocessorConditionalsAndZeroChoicesOff)
{
    VariantSrcBlock& s = source(u"VS");
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    // Both settings are on before the override is made, so the false answers that follow come from
    // the override and not from the parameters.
    s.setGrBooleanParamValue(InlineVariantBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    s.setGrBooleanParamValue(InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, true);
    EXPECT_TRUE(s.isPreprocessorConditionOn());
    EXPECT_TRUE(s.getInferredAllowZeroVariantControl());
    ASSERT_EQ(setOverride(s, u"A"), Message{});
    EXPECT_TRUE(InlineVariantBlockPrmDecs::isOverridenVariant(&s));
    EXPECT_FALSE(s.isPreprocessorConditionOn());
    EXPECT_FALSE(InlineVariantBlock::isPreprocessorConditionOn(&s));
    EXPECT_FALSE(s.getInferredAllowZeroVariantControl());

    // The override is removed first, so the next false answer is owed to the default choice alone.
    ASSERT_EQ(setOverride(s, u""), Message{});
    ASSERT_EQ(setControls(s, {"A", "(default)"}), Message{});
    EXPECT_TRUE(s.defaultVariantExists());
    EXPECT_FALSE(s.getInferredAllowZeroVariantControl()) << "a default choice is always there";
    // isAZVCOn reads the parameter, while getInferredAllowZeroVariantControl also weighs the
    // override and the default choice. The two may therefore disagree, as they do here.
    EXPECT_TRUE(InlineVariantBlockPrmDecs::isAZVCOn(&s)) << "the stored value is kept";
}

TEST_F(InlineVariantBlockTest, TheElseConditionOfTheDefaultChoice)
{
    const Cell three = cellOf({"A", "B", "(default)"});
    const Cell one = cellOf({"(default)"});
    struct Case {
        const dxArray_tag* controls;
        int count;
        int skipped;
        std::string before;
        std::string expected;
    };
    // The condition negates the join of all controls but the skipped one, which is normally the
    // default. With A, B and (default) and index 2 skipped it becomes ~((A) || (B)). When the sole
    // control is skipped nothing is left to negate and the text stays empty. With a count of 2 the
    // third control is not reached, so skipping index 7 has no effect. Text already in the output
    // becomes the first term, as with X.
    const Case cases[] = {
        {three.get(), 3, 2, "", "~((A) || (B))"},
        {one.get(), 1, 0, "", ""},
        {three.get(), 2, 7, "", "~((A) || (B))"},
        {three.get(), 3, 0, "X", "~(X || (B) || ((default)))"},
    };
    for (const Case& c : cases) {
        std::string out = c.before;
        InlineVariantBlock::createElseCondition(c.count, c.controls, c.skipped, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(InlineVariantBlockTest, TheCompiledParametersReadTheActiveChoice)
{
    VariantSinkBlock& k = sink(u"VK");
    ASSERT_EQ(setControls(k, {"A", "B"}), Message{});
    // The index counts from 0 and the reported port from 1, so index 0 reads as port 1 with
    // control A. An index of -1 is not shifted to 0: it reads as -1 with an empty control.
    k.setCompiledActiveVariantIndex(0);
    EXPECT_EQ(port(k), "1");
    EXPECT_EQ(control(k), "A");
    EXPECT_EQ(InlineVariantBlock::getCompiledActiveVariantPortUnicode(&k, 0), u"1");
    EXPECT_EQ(InlineVariantBlock::getCompiledActiveVariantControlUnicode(&k, 0), u"A");
    k.setCompiledActiveVariantIndex(-1);
    EXPECT_EQ(port(k), "-1");
    EXPECT_EQ(control(k), "");
    EXPECT_EQ(k.getCompiledActiveVariantControl(), "");
}

TEST_F(InlineVariantBlockTest, MissingOrFewerControlsThanPortsAreNeverReadBeyondTheirEnd)
{
    // Three ports and no controls yet: the getter returns null, and an active index of 2 must give
    // an empty control instead of reading from it.
    VariantSinkBlock& k = sink(u"VK", 3);
    EXPECT_EQ(InlineVariantBlock::getVariantControls(&k, 0), nullptr);
    EXPECT_FALSE(k.defaultVariantExists()) << "no controls count as none";
    k.setCompiledActiveVariantIndex(2);
    EXPECT_EQ(control(k), "");
    ASSERT_EQ(setControls(k, {"A"}), Message{});
    // The index is set again because storing the controls cleared it. It is valid for the three
    // ports but lies past the single control, so the lookup must check the control count too.
    k.setCompiledActiveVariantIndex(2);
    EXPECT_EQ(control(k), "") << "three ports, one control";
    EXPECT_EQ(k.getVariantConditionOnPort(2), "");
    // The override is matched against the controls that exist, so A is accepted although two ports
    // have none.
    EXPECT_EQ(setOverride(k, u"A"), Message{});
}

TEST_F(InlineVariantBlockTest, CommentThroughChecks)
{
    VariantSrcBlock& two = source(u"Two", 2);
    VariantSrcBlock& one = source(u"One", 1);
    // With preprocessor conditionals on, the number of choices decides: the block with one input
    // passes without an active choice, the one with two does not.
    for (VariantSrcBlock* s : {&two, &one}) {
        s->setGrBooleanParamValue(InlineVariantBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    }
    EXPECT_FALSE(two.IsVariantSrcValidForCommentThrough());
    EXPECT_TRUE(one.IsVariantSrcValidForCommentThrough());
    // With conditionals off, two inputs are no obstacle as long as a choice is active.
    two.setGrBooleanParamValue(InlineVariantBlock::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, false);
    EXPECT_FALSE(two.IsVariantSrcValidForCommentThrough()) << "no active choice";
    two.setCompiledActiveVariantIndex(1);
    EXPECT_TRUE(two.IsVariantSrcValidForCommentThrough());
    auto& conversion = b.block(DATATYPECONVERSION_BLOCK, u"Conv", 1, 1);
    for (VariantSrcBlock* s : {&two, &one}) {
        // An inserted conversion block rules out both sources, even though each passed its last
        // check without one.
        s->setInsertedSigConvBlock(0, &conversion);
        EXPECT_FALSE(s->IsVariantSrcValidForCommentThrough());
    }

    // A sink is asked about one output at a time. Output 1 passes while it is the active choice
    // and has no inserted conversion; changing either of these makes it fail.
    VariantSinkBlock& k = sink(u"VK", 2);
    k.setCompiledActiveVariantIndex(1);
    EXPECT_TRUE(k.IsVariantSinkValidForCommentThrough(1));
    k.setCompiledActiveVariantIndex(0);
    EXPECT_FALSE(k.IsVariantSinkValidForCommentThrough(1));
    k.setCompiledActiveVariantIndex(1);
    k.setInsertedSigConvBlock(1, &conversion);
    EXPECT_FALSE(k.IsVariantSinkValidForCommentThrough(1));

    // Conversions are recorded per output, so the one inserted at output 1 does not appear at
    // output 0.
    EXPECT_EQ(getInsertedSigConvAtInlineVariantOutport(&k, 0), nullptr);
    EXPECT_EQ(getInsertedSigConvAtInlineVariantOutport(&k, 1), &conversion);
    EXPECT_TRUE(InlineVariantBlock::IsBlockInlineVariantBlock(&k));
    EXPECT_TRUE(InlineVariantBlock::IsBlockInlineVariantBlock(&one));
    EXPECT_FALSE(InlineVariantBlock::IsBlockInlineVariantBlock(&conversion));
    EXPECT_FALSE(InlineVariantBlock::IsBlockInlineVariantBlock(nullptr));
    EXPECT_EQ(InlineVariantBlock::getInlineVariantBlockName(&k), u"Variant Sink");
    // A block of another kind gets an empty name, not an error.
    EXPECT_EQ(InlineVariantBlock::getInlineVariantBlockName(&conversion), u"");
}

TEST_F(InlineVariantBlockTest, OnlyTheFirstInputDrivesTheOutputs)
{
    VariantSrcBlock& s = source(u"VS", 2);
    VariantSinkBlock& k = sink(u"VK", 3);
    b.compile();
    // Input 1 keeps its own type but the output stays at -1, its unset value. Setting input 0
    // afterwards is what gives the output a type.
    s.setCompInputPortDataTypeFcn(1, VN_DTYPE_INT8);
    EXPECT_EQ(s.getCompInputPortDataType(1), VN_DTYPE_INT8);
    EXPECT_EQ(s.getCompOutputPortDataType(0), -1);
    s.setCompInputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
    EXPECT_EQ(s.getCompOutputPortDataType(0), VN_DTYPE_DOUBLE);

    // The sink has one input, and each attribute set on it must reach all three outputs.
    k.setCompInputPortComplexSignalFcn(0, 1);
    k.setCompInputPortUnitFcn(0, 5);
    k.setCompInputPortSymbolicDimsFcn(0, 2);
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(k.getCompOutputPortComplexSignal(o), 1);
        EXPECT_EQ(k.getCompOutputPortUnit(o), 5);
        EXPECT_EQ(k.getCompOutputPortSymbolicDims(o), 2);
    }
    // The -1 marks an unknown extent. A partly known size is kept at the input, and the outputs
    // get a size once 2 by 3 is set below.
    k.setCompInputPortDimsFcn(0, VnDims(std::vector<int>{2, -1}));
    EXPECT_EQ(k.getCompInputPortDims(0), VnDims(std::vector<int>{2, -1}));
    EXPECT_NE(k.getCompOutputPortDims(0), VnDims(std::vector<int>{2, -1})) << "not fully known: stays on the input";
    k.setCompInputPortDimsFcn(0, VnDims(std::vector<int>{2, 3}));
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(k.getCompOutputPortDims(o), VnDims(std::vector<int>{2, 3}));
    }
    k.setCompInputPortDataTypeFcn(0, VN_DTYPE_INT16);
    // The first call merely gives the outputs a type. Replacing INT16 with INT32 is what marks
    // them as changed, and the mark is checked on the last output.
    k.setCompInputPortDataTypeFcn(0, VN_DTYPE_INT32);
    EXPECT_TRUE(k.getCompOutputPortRecord(2).getAttribChanged()) << "a known type replaced by another";
}

TEST_F(InlineVariantBlockTest, BackwardPropagationIsAnInternalFailure)
{
    VariantSrcBlock& s = source(u"VS");
    b.compile();
    try {
        // Setting an output would send the attribute back towards the inputs, which these blocks
        // treat as a broken internal rule. It ends in Terminated instead of an ordinary
        // diagnostic.
        s.setCompOutputPortDataTypeFcn(0, VN_DTYPE_DOUBLE);
        FAIL() << "no failure";
    } catch (const fl::diag::Terminated& t) {
        // Message, file, line and function are all compared exactly, so they are part of what the
        // failure must report and cannot be altered on their own.
        EXPECT_STREQ(t.what(), "unexpected backward propagation with no destinations");
        EXPECT_EQ(t.file(), "virtual_blks/InlineVariantBlock");
        EXPECT_EQ(t.line(), 238);
        EXPECT_EQ(t.function(), "void (anonymous namespace)::unexpectedBackwardPropagation()");
    }
    // Dimensions and units fail the same way as the data type.
    EXPECT_THROW(s.setCompOutputPortDimsFcn(0, VnDims(2)), fl::diag::Terminated);
    EXPECT_THROW(s.setCompOutputPortUnitFcn(0, 1), fl::diag::Terminated);
}

TEST_F(InlineVariantBlockTest, AClone)
{
    VariantSinkBlock& k = sink(u"VK", 2);
    ASSERT_EQ(setControls(k, {"A", "B"}), Message{});
    k.setCompiledActiveVariantIndex(1);
    // Both flags are set to true so that false on the copy proves they were not carried over.
    k.setWalkthroughAllPorts(true);
    k.setActiveVariantHighlight(true);
    auto& conversion = b.block(DATATYPECONVERSION_BLOCK, u"Conv", 1, 1);
    k.setInsertedSigConvBlock(0, &conversion);
    std::unique_ptr<VNBlock> copy(k.Clone());
    // The clone must be a VariantSinkBlock as well, and the pointer cast gives null if it is not.
    auto* c = dynamic_cast<VariantSinkBlock*>(copy.get());
    ASSERT_NE(c, nullptr);
    // The active index and the controls are copied. The two display flags and the inserted
    // conversion block belong to the original and start out empty in the clone.
    EXPECT_EQ(c->getCompiledActiveVariantIndex(), 1);
    EXPECT_EQ(c->getVariantConditionOnPort(1), "B");
    EXPECT_FALSE(c->walkthroughAllPorts());
    EXPECT_FALSE(c->getActiveVariantHighlight());
    EXPECT_EQ(getInsertedSigConvAtInlineVariantOutport(c, 0), nullptr);
}
