/*
 * Checks the parameter descriptors from their attribute words up to the values they read and write
 * on a block. Descriptors are made by the tests and filed in a list that numbers them but does not
 * own them; the bridge then carries values between a descriptor and the block's parameter store,
 * addressed by index. Calls that can fail return a diagnostic, null on success, which the test has
 * to discard. The last tests cover the on/off conversion and the marking of a diagram as changed.
 * One test sets a hook shared by all descriptors and has to clear it again.
 */
#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/CrossValidationRule.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/blockdiagram/paramdesc/VNSampleTimePrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNValidityAttribs.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns a copy of the text, so the result stays usable after the diagnostic is discarded. A null
// diagnostic or one without items gives an empty string, which makes a comparison fail rather than
// crash.
std::string firstIdentifier(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->items.empty() ? std::string() : d->items.front().identifier();
}

// A descriptor that asks for both sub-lists.
class FiledDesc : public VNPrmDesc {
public:
    // The two sub-lists are asked for in different ways: the third through the type number 51
    // handed to the base, the second through the virtual answer below.
    FiledDesc(const char* name, bool second, bool third) : VNPrmDesc(name, third ? 51 : 2), mSecond(second) {}
    bool unnamed17() const override { return mSecond; }

private:
    bool mSecond;
};

} // namespace

TEST(PrmAttribs, CreateOrsTheWordsUpToTheFirstZero)
{
    // The words are joined bit by bit: 0x8 | 0x80 gives 0x88.
    EXPECT_EQ(VNPrmAttribs::create(0x8, 0x80, 0).word(), 0x88u);
    EXPECT_EQ(VNPrmAttribs::create(0).word(), 0u);
    // The zero ends the list, so the 0x2 behind it is never taken in and the word stays 0x1.
    EXPECT_EQ(VNPrmAttribs::create(0x1, 0, 0x2).word(), 0x1u);
    // Bits above the lower 32 must survive: 0x100000000 | 0x200000000 | 0x1 is 0x300000001. A
    // narrower word would leave only 0x1.
    EXPECT_EQ(VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0).word(), 0x300000001u);
    // Unlike the plain attributes, create() for validity adds 0x40000000 even when the list is
    // empty. The default constructor does not.
    EXPECT_EQ(VNValidityAttribs::create(0).word(), 0x40000000u);
    EXPECT_EQ(VNValidityAttribs::create(0x1, 0).word(), 0x40000001u);
    EXPECT_EQ(VNValidityAttribs().word(), 0u); // an empty validity word stays empty
}

TEST(PrmDescList, NumbersAndFilesDescriptorsAndLeavesThemAlive)
{
    // The descriptors live on the stack and outlive the list below. A list that deleted them would
    // free memory it does not own.
    FiledDesc plain("a", false, false), second("b", true, false), third("c", false, true);
    VNSampleTimePrmDesc sampleTime("SampleTime", nullptr, 1, "Vantric:dialog:SignalAttributes", vnsvStringOrID(),
                                   0x4000000, "-1", nullptr, PARAM_CATEGORY_BLOCK_DIALOG, true, 60);
    auto rule = std::make_shared<CrossValidationRule>();
    {
        // The inner scope ends the list's life early, so that the checks after it can look at what
        // its destructor left behind.
        VNPrmDescList list;
        list.addPrmDesc(&plain);
        list.addPrmDesc(&second);
        list.addPrmDesc(&third);
        // The second argument marks this descriptor as the one getSampleTimePrmDesc() returns; it
        // still takes an ordinary place in the numbering, id 3.
        list.addPrmDesc(&sampleTime, true);
        list.addCrossValidationRule(rule);
        ASSERT_EQ(list.getNumPrmDescs(), 4);
        // Ids follow the order of adding from 0, so an id is also the index into getPrmDescs().
        for (int id = 0; id < 4; ++id) {
            EXPECT_EQ(list.getPrmDescs()[id]->getID(), id);
        }
        EXPECT_EQ(list.secondSubList(), std::vector<VNPrmDesc*>{&second});
        EXPECT_EQ(list.thirdSubList(), std::vector<VNPrmDesc*>{&third});
        EXPECT_EQ(list.getSampleTimePrmDesc(), &sampleTime);
        ASSERT_EQ(list.crossValidationRules().size(), 1u);
        EXPECT_EQ(list.crossValidationRules().front(), rule);
        // With four descriptors the last id is 3; asking for 4 gives null.
        EXPECT_EQ(list.getPrmDesc(4), nullptr);
    }
    EXPECT_EQ(rule.use_count(), 1); // the list let go of its handle
    EXPECT_EQ(third.getName(), "c"); // and left its descriptors alone
}

TEST(SampleTimePrmDesc, AddsItsAttributeBitsAndKeepsItsSettings)
{
    VNSampleTimePrmDesc d("SystemSampleTime", nullptr, 0, nullptr, vnsvStringOrID(), 0x200000 | 0x40000000, nullptr,
                          nullptr, PARAM_CATEGORY_BLOCK_DIALOG, true, 0x3c);
    // The constructor adds 0x300000015 to the bits passed in, so the full word is 0x340200015. The
    // caller's bits are kept, not replaced.
    EXPECT_EQ(d.getAttribs().word(), 0x300000015u | 0x200000u | 0x40000000u);
    EXPECT_TRUE(d.getFlag());
    // The last constructor argument, 0x3c, comes back as the options, and the true before it as
    // the flag.
    EXPECT_EQ(d.getOptions(), 0x3cu);
    EXPECT_EQ(d.getWord(), 0u);
    EXPECT_TRUE(d.getText().empty());
    EXPECT_EQ(d.getValidityAttribs().word(), 0u);
    EXPECT_EQ(d.getPrmDescBridge(), nullptr);
}

TEST(PrmDesc, DestructionIsReportedFirst)
{
    std::vector<std::string> reported;
    // The hook is static and so shared by every descriptor. It reads the name from the object
    // being destroyed, which works only if it is called while the name still exists.
    VNPrmDesc::pRemoveFromPluginChangeReport = [&](VNPrmDesc* d) { reported.push_back(d->getName()); };
    delete new VNPrmDesc("Gone", VN_PRM_STRING);
    // The hook holds a reference to the local vector. Left in place, it would write into a dead
    // object when a later test destroys a descriptor.
    VNPrmDesc::pRemoveFromPluginChangeReport.clear();
    EXPECT_EQ(reported, std::vector<std::string>{"Gone"});
}

TEST(BlockPrmDescBridge, KeepsValuesInTheBlocksStoreAndDefaultsFromTheText)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    BlockPrmDescBridge* bridge = getBlockPrmDescBridge();
    VNStringPrmDesc text("Name", nullptr, 0, nullptr, vnsvStringOrID(), 0, "x", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    VNPrmDesc onOff("Flag", VN_PRM_BOOLEAN);

    // Setters return null on success; the index, here 2, picks the slot in the block's parameter
    // store.
    EXPECT_EQ(bridge->boolSetValue(&onOff, &block, 2, true), nullptr);
    EXPECT_TRUE(bridge->boolGetValue(&onOff, &block, 2));
    // Reading the slot directly shows that the boolean is kept as the integer 1 in the block, not
    // in the descriptor.
    EXPECT_EQ(block.getGrParamIntValue(2), 1);
    // The accented letter shows that UTF-16 text goes in and comes out without loss.
    EXPECT_EQ(text.setUStringValue(&block, 3, u"h\u00e9", false), nullptr);
    EXPECT_EQ(text.getValueInStr(&block, 3), u"h\u00e9");
    // Index -1 names no slot, so the value is refused with a diagnostic, which the test owns and
    // must discard.
    vnsvDiagnosticImpl* refused = bridge->intSetValue(&onOff, &block, -1, 4);
    EXPECT_EQ(firstIdentifier(refused), "VantricBlock:Foundation:PrmNotSettable");
    vnsvDiscardDiagnostic(refused);

    bool flag = true;
    // The return value says whether the default text could be read as a boolean; the boolean
    // itself goes out through the last argument.
    EXPECT_FALSE(bridge->boolGetDefault(&text, &block, flag)); // "x" is no on/off text
    VNStringPrmDesc onDefault("F", nullptr, 0, nullptr, vnsvStringOrID(), 0, "on", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // Set to the opposite of the expected result, so that the true below can only come from the
    // call.
    flag = false;
    EXPECT_TRUE(bridge->boolGetDefault(&onDefault, &block, flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(bridge->objectTypeName(&text, &block), u"block");
}

TEST(PrmDescSupport, BooleanSetCheckAcceptsOnOffTextsAndScalars)
{
    struct Case {
        const char* what;
        dxArray_tag* value;
        // For accepted values this is the integer written to the output, 1 or 0. The double 2 is
        // refused, so not every nonzero number counts as on.
        int expected; // -1: refused
    };
    const std::vector<Case> cases = {
        {"on", dxCreateString("on"), 1},
        {"off", dxCreateString("off"), 0},
        {"logical", dxCreateLogicalScalar(true), 1},
        {"double 0", dxCreateDoubleScalar(0), 0},
        {"double 2", dxCreateDoubleScalar(2), -1},
        {"other text", dxCreateString("yes"), -1},
        {"empty", dxCreateDoubleMatrix(0, 0), -1},
    };
    for (const Case& c : cases) {
        // 7 is neither on nor off: if it is still there after a refusal, the function left the
        // output alone.
        int out = 7;
        vnsvDiagnosticImpl* d = BooleanSetCheckFcn(nullptr, "Flag", c.value, out, nullptr);
        if (c.expected < 0) {
            EXPECT_EQ(firstIdentifier(d), "VantricBlock:Foundation:BadSetParamValue") << c.what;
            EXPECT_EQ(out, 7) << c.what;
        } else {
            EXPECT_EQ(d, nullptr) << c.what;
            EXPECT_EQ(out, c.expected) << c.what;
        }
        // For accepted values the diagnostic is null, so this call has to put up with null.
        vnsvDiscardDiagnostic(d);
        // The arrays are created in the table and owned by the test. The checks in the loop are
        // EXPECT and not ASSERT, so a failed one does not skip this release.
        dxDestroyArray(c.value);
    }
}

TEST(PrmDescSupport, MarksTheDiagramOfAnyOfItsObjects)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_FALSE(b.diagram().isDirty());
    setBlockDiagramAsDirty(&block);
    EXPECT_TRUE(b.diagram().isDirty());
    // Cleared again so that the second mark is proved by its own call. The first went through a
    // block, the next goes through the root.
    b.diagram().setDirty(false);
    setBlockDiagramAsDirty(&b.root());
    EXPECT_TRUE(b.diagram().isDirty());
    setBlockDiagramAsDirty(nullptr); // nothing to mark
}
