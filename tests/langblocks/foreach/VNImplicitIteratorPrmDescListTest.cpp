/*
 * Tests the parameter list of the For Each block: its descriptors, choice tables, feature
 * switches, defaults, dialog behaviour and messages. The expected table is written in index order,
 * and a parameter's position there is its index throughout, so a new or moved descriptor shifts
 * those after it. The block tests install the shared list and its defaults on a test block, change
 * values through the descriptors, and read them back through the list, the block or the ports of
 * the subsystem. One test builds a list of its own, because it has to watch the list being
 * destroyed.
 */
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorMaskPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorPortPrmDescs.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/foreach/ForEachTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using EnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;

// Packs bit positions into one word, so that a set can be compared with a descriptor's attributes
// in a single step: {0, 2, 4} gives 1 + 4 + 16 = 21.
std::uint64_t bits(std::initializer_list<int> set)
{
    std::uint64_t word = 0;
    for (int bit : set) {
        // The 1 is 64 bits wide before it is shifted. The sets use positions 32 and 33, which lie
        // beyond a 32-bit int, where such a shift would be undefined.
        word |= std::uint64_t{1} << bit;
    }
    return word;
}

// The attribute sets of the parameter table.
const std::uint64_t A = bits({0, 2, 4, 6, 12, 26, 33});
// The sets differ in few positions, so compare them closely when changing one. This one has 32 in
// place of the 6 of A.
const std::uint64_t B = bits({0, 2, 4, 12, 26, 32, 33});
// Used by all the array parameters that can only be read; it is the one set with position 1
// instead of 0.
const std::uint64_t C = bits({1, 2, 4, 6, 12, 13, 32});
const std::uint64_t D = bits({0, 2, 4, 6, 13, 32, 33});
// Set D with 12 added. OutputConcatenation alone uses it, while the other settable arrays use D.
const std::uint64_t E = bits({0, 2, 4, 6, 12, 13, 32, 33});
const std::uint64_t F = bits({0, 2, 4, 6, 12, 26, 32, 33});
const std::uint64_t G = bits({0, 2, 4, 6, 12, 13, 14, 26});
// G and H differ in position 13 alone: the two mask-parameter expressions take H and the other
// four expressions take G.
const std::uint64_t H = bits({0, 2, 4, 6, 12, 14, 26});
const std::uint64_t I = bits({0, 2, 4, 6, 12, 26});

std::string promptKey(const VNPrmDesc& d)
{
    // Either the identifier or the message it points to may be null. Both give an empty key, so a
    // missing prompt fails the comparison instead of crashing the test.
    const auto* id = d.getPrompt().getID();
    return id == nullptr || *id == nullptr ? std::string() : (*id)->getName();
}

// The choice key of each row of a message table, with its value and visibility.
std::vector<std::string> rows(const EnumMsgIds& table)
{
    std::vector<std::string> out;
    for (int i = 0; i < table.numEntries(); ++i) {
        // A row becomes one string, for example "Vantric:dialog:int32_CB 6 0", so a mismatch
        // prints key, value and visibility together.
        const EnumMsgIdPairs& row = table.entries()[i];
        out.push_back((*row.text().getID())->getName() + " " + std::to_string(row.value()) + " " +
                      std::to_string(row.visibility()));
    }
    return out;
}

// A For Each block of the test host that carries the list's dialog information and its defaults,
// as the block's factory sets them up.
void giveForEachDialog(VNBlock& block)
{
    List* list = List::getInstance();
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(block.getDialogInfo(), list->getPrmDescs(),
                                                         list->getNumPrmDescs());
    block.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(List::NUM_PRMS));
    List::setDefaultValues(&block);
}


} // namespace

TEST(ForEachParameterList, PresentsTheFortyThreeParametersOfTheTableInIndexOrder)
{
    // The kind decides which checks the switch below makes: the exact class for texts, on/off
    // values and expressions, and the base class with its capabilities for the others.
    enum Kind { TEXT, ON_OFF, CHOICES, CHOICE_TEXTS, GET_ONLY, SET_AND_GET, EXPRESSION };
    struct Row {
        const char* name;
        const char* alias;
        Kind kind;
        std::type_index textClass; // the text kinds' class
        const char* prompt;
        std::uint64_t attribs;
        bool partitioning; // carries the mask-parameter partitioning switch
    };
    // A type_index cannot be empty, so rows that are not of the text kind carry the type of void;
    // their class column is never compared.
    const std::type_index none = typeid(void);
    const Row table[] = {
        {"IterateInput", nullptr, TEXT, typeid(IterateInputPrmDesc), "ImpIterInpIter", A, false},
        {"InputIterationDimension", nullptr, TEXT, typeid(InpIterDimPrmDesc), "ImpIterInpIterDim", A, false},
        {"InputIterationStepSize", nullptr, TEXT, typeid(InpIterStepSizePrmDesc), "ImpIterInpIterStepSize", A, false},
        {"ConcatenateOutput", nullptr, TEXT, typeid(OutConcatPrmDesc), "ImpIterOutConcat", A, false},
        {"OutputConcatDimension", nullptr, TEXT, typeid(OutConcatDimPrmDesc), "ImpIterOutConcatDim", A, false},
        {"IterateSubsysMaskParameter", nullptr, TEXT, typeid(IterateMaskPrmPrmDesc), "ImpIterInpIter", B, true},
        {"SubsysMaskParameterIterationDimension", nullptr, TEXT, typeid(MaskPrmIterDimPrmDesc), "ImpIterInpIterDim", B,
         true},
        {"SubsysMaskParameterIterationStepSize", nullptr, TEXT, typeid(MaskPrmIterStepSizePrmDesc),
         "ImpIterInpIterStepSize", B, true},
        {"RequestParallelExec", nullptr, ON_OFF, none, "ImpIterParallelInAccel", B, false},
        {"IndexMode", nullptr, CHOICES, none, "IndexMode", B, false},
        {"IterationIndexDataType", nullptr, CHOICES, none, "ImpIterDataType", B, false},
        {"ShowIterationIndex", nullptr, ON_OFF, none, "ImpIterOutputIterIdx", B, false},
        {"StateHandling", "StateType", CHOICES, none, "ImpIterStateType", B, false},
        {"StateReset", nullptr, CHOICES, none, "ImpIterStateReset", B, false},
        {"ShowResetFlag", nullptr, ON_OFF, none, "ImpIterShowResetFlag", B, false},
        {"NeedActiveIterationSignal", nullptr, ON_OFF, none, "ImpIterNeedActIterSig", B, false},
        {"ShowActiveIterationCount", nullptr, ON_OFF, none, "ImpIterShowActIterCnt", B, false},
        {"ShowActiveIterationFlag", nullptr, ON_OFF, none, "ImpIterShowActIterFlag", B, false},
        {"InportBlockPtrsArray", nullptr, GET_ONLY, none, "ImpIterInpBlkName", C, false},
        {"InportBlockNamesArray", nullptr, GET_ONLY, none, "ImpIterInpBlkName", C, false},
        {"InputPartition", "InputSignalIterationArray", SET_AND_GET, none, "ImpIterInpIter", D, false},
        {"InputPartitionDimension", "InputSignalIterationDimensionArray", SET_AND_GET, none, "ImpIterInpIterDim", D,
         false},
        {"InputPartitionWidth", "InputSignalIterationStepSizeArray", SET_AND_GET, none, "ImpIterInpIterStepSize", D,
         false},
        {"OutportBlockPtrsArray", nullptr, GET_ONLY, none, "ImpIterOutBlkName", C, false},
        {"OutportBlockNamesArray", nullptr, GET_ONLY, none, "ImpIterOutBlkName", C, false},
        {"OutputConcatenation", "OutputSignalConcatArray", SET_AND_GET, none, "ImpIterOutConcat", E, false},
        {"OutputConcatenationDimension", "OutputSignalConcatDimensionArray", SET_AND_GET, none, "ImpIterOutConcatDim",
         D, false},
        {"SubsysMaskParameterPtrsArray", nullptr, GET_ONLY, none, "ImpIterMaskPrmName", C, true},
        {"SubsysMaskParameterNamesArray", nullptr, GET_ONLY, none, "ImpIterMaskPrmName", C, true},
        {"SubsysMaskParameterIsPartitionableArray", nullptr, GET_ONLY, none, "ImpIterMaskPrmName", C, true},
        {"SubsysMaskParameterPartition", nullptr, SET_AND_GET, none, "ImpIterInpIter", D, true},
        {"SubsysMaskParameterPartitionDimension", nullptr, SET_AND_GET, none, "ImpIterInpIterDim", D, true},
        {"SubsysMaskParameterPartitionWidth", nullptr, SET_AND_GET, none, "ImpIterInpIterStepSize", D, true},
        {"GenerateReuseFcnForEachIter", nullptr, ON_OFF, none, "ImpIterGenReuseFcn", F, false},
        {"SeparateOutputUpdateFcns", nullptr, ON_OFF, none, "ImpIterSepOutputUpdateFcn", F, false},
        {"EvalInputIterationDimension", nullptr, EXPRESSION, none, "ImpIterInpIterDim", G, false},
        {"EvalInputIterationStepSize", nullptr, EXPRESSION, none, "ImpIterInpIterDim", G, false},
        {"EvalOutputConcatenationDimension", nullptr, EXPRESSION, none, "ImpIterOutConcatDim", G, false},
        {"EvalSubsysMaskParameterIterationDimension", nullptr, EXPRESSION, none, "ImpIterInpIterDim", H, false},
        {"EvalSubsysMaskParameterIterationStepSize", nullptr, EXPRESSION, none, "ImpIterInpIterDim", H, false},
        {"EvalForErrorChecking", nullptr, EXPRESSION, none, "ImpIterInpIterDim", G, false},
        {"InpIterMthdStr", nullptr, CHOICE_TEXTS, none, "ImpIterInpIter", I, false},
        {"OutIterMthdStr", nullptr, CHOICE_TEXTS, none, "ImpIterOutConcat", I, false},
    };
    const List& list = *List::getInstance();
    EXPECT_EQ(List::getInstance(), &list);
    ASSERT_EQ(list.getNumPrmDescs(), 43);
    // Guards the loop below, which runs to 43 and indexes both the list and this table: a table of
    // another length must stop the test before it is read out of bounds.
    ASSERT_EQ(std::size(table), 43U);
    EXPECT_EQ(list.getPrmDescArray(), list.getPrmDescs());
    for (int i = 0; i < 43; ++i) {
        const Row& row = table[i];
        const VNPrmDesc* d = list.getPrmDescs()[i];
        ASSERT_NE(d, nullptr) << i;
        // Adds the parameter name to each failure from here to the end of the pass, since the
        // checks themselves do not say which row they concern.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(d->getName(), row.name);
        // A null alias becomes "-" on both sides, because a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(d->getAlias() == nullptr ? std::string("-") : d->getAlias(), row.alias == nullptr ? "-" : row.alias);
        EXPECT_EQ(d->getID(), i);
        EXPECT_EQ(list.getPrmDesc(i), d);
        EXPECT_EQ(promptKey(*d), std::string("Vantric:blkprm_prompts:") + row.prompt);
        EXPECT_EQ(d->getAttribs().word(), row.attribs);
        // Nine rows carry the switch: three mask-parameter texts and six mask-parameter arrays.
        // The two mask-parameter expressions, at 38 and 39, do not, although their names suggest
        // it.
        EXPECT_EQ(d->getFeature(), row.partitioning ? VNFEAT_ForEachSubsystemParameterization : nullptr);
        EXPECT_EQ(d->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
        EXPECT_EQ(d->getGroupId(), 0);
        EXPECT_EQ(d->getGroupStr(), nullptr);
        // Descriptors hold no default of their own; the values a new block starts with are written
        // by setDefaultValues.
        EXPECT_EQ(d->getDefaultValue(), nullptr);
        switch (row.kind) {
        case TEXT:
            // Comparing typeid values demands exactly this class. The dynamic_cast checks further
            // down would also accept a class derived from the expected one.
            EXPECT_EQ(std::type_index(typeid(*d)), row.textClass);
            break;
        case ON_OFF:
            EXPECT_EQ(std::type_index(typeid(*d)), std::type_index(typeid(OnOffDesc)));
            EXPECT_EQ(d->getPrmDescBridge(), getBlockPrmDescBridge());
            break;
        case CHOICES:
            EXPECT_NE(dynamic_cast<const EnumDesc*>(d), nullptr);
            EXPECT_NE(d->getEnumMsgIdValues(), nullptr);
            break;
        case CHOICE_TEXTS:
            EXPECT_NE(dynamic_cast<const EnumDesc*>(d), nullptr);
            EXPECT_NE(d->getEnumStrValues(nullptr), nullptr);
            break;
        case GET_ONLY:
        case SET_AND_GET:
            EXPECT_NE(dynamic_cast<const ArrayDesc*>(d), nullptr);
            // Both array kinds share one class, so whether the array can be written is what tells
            // them apart.
            EXPECT_EQ(d->supportsSet(), row.kind == SET_AND_GET);
            break;
        case EXPRESSION:
            EXPECT_EQ(std::type_index(typeid(*d)), std::type_index(typeid(VNNumericExprPrmDesc)));
            break;
        }
    }

    // The second name StateType selects StateHandling.
    int byAlias = -1;
    // The search starts from -1, so an alias that is nowhere found cannot pass for an index. It
    // runs through the whole list, and a later duplicate would replace the first match and fail
    // the comparison.
    for (int i = 0; i < 43; ++i) {
        const char* alias = list.getPrmDescs()[i]->getAlias();
        if (alias != nullptr && std::string(alias) == "StateType") {
            byAlias = i;
        }
    }
    EXPECT_EQ(byAlias, List::STATE_HANDLING);
    EXPECT_EQ(list.getPrmDescs()[List::INPUT_PARTITION]->getAlias(), std::string("InputSignalIterationArray"));

    // Each choice parameter carries its table.
    EXPECT_EQ(list.getPrmDescs()[9]->getEnumMsgIdValues(), &List::IndexMode_EnumStr());
    // Addresses are compared, not contents: the descriptor must refer to the very table the list
    // hands out, not to an equal copy.
    EXPECT_EQ(list.getPrmDescs()[10]->getEnumMsgIdValues(), &List::ForOutportDataType_EnumStr());
    EXPECT_EQ(list.getPrmDescs()[12]->getEnumMsgIdValues(), &List::ImplicitIterStateType_EnumStr());
    EXPECT_EQ(list.getPrmDescs()[13]->getEnumMsgIdValues(), &List::ImplicitIterInitStates_EnumStr());
    EXPECT_EQ(list.getPrmDescs()[41]->getEnumStrValues(nullptr), &ImplicitInputIterOpt_EnumStr);
    EXPECT_EQ(list.getPrmDescs()[42]->getEnumStrValues(nullptr), &ImplicitOutputIterOpt_EnumStr);

    // Messages name the array parameters by their prompts.
    EXPECT_EQ(list.getPrompt_InpIterArray(), "Partition");
    EXPECT_EQ(list.getPrompt_InpIterDimArray(), "Partition dimension");
    EXPECT_EQ(list.getPrompt_InpIterSizeArray(), "Partition width");
    EXPECT_EQ(list.getPrompt_OutConcatArray(), "Concatenate");
    EXPECT_EQ(list.getPrompt_OutConcatDimArray(), "Concatenation dimension");
    EXPECT_EQ(list.getPrompt_MaskPrmIterArray(), "Partition");
    EXPECT_EQ(list.getPrompt_MaskPrmIterDimArray(), "Partition dimension");
    EXPECT_EQ(list.getPrompt_MaskPrmIterSizeArray(), "Partition width");
}

// Replaces the hook that is called for a descriptor on its release, and records the names in the
// order they arrive.
TEST(ForEachParameterList, ReleasesItsDescriptorsFromTheLastToTheFirst)
{
    std::vector<std::string> released;
    // The earlier hook is kept and put back, because the hook is shared by all descriptors and the
    // replacement refers to a local vector that ends with this test.
    const auto saved = VNPrmDesc::pRemoveFromPluginChangeReport;
    VNPrmDesc::pRemoveFromPluginChangeReport = [&released](VNPrmDesc* d) { released.push_back(d->getName()); };
    {
        // A local list is destroyed at the closing brace, while the replacement hook is still in
        // place. The shared instance could not be used, as it outlives the test.
        List own;
        EXPECT_EQ(own.getNumPrmDescs(), 43);
    }
    VNPrmDesc::pRemoveFromPluginChangeReport = saved;
    ASSERT_EQ(released.size(), 43U);
    EXPECT_EQ(released.front(), "OutIterMthdStr");
    // Releases run backwards, so the parameter with index i comes out at position 42 - i:
    // StateHandling has index 12 and is found at position 30.
    EXPECT_EQ(released[42 - List::STATE_HANDLING], "StateHandling");
    EXPECT_EQ(released.back(), "IterateInput");
}

TEST(ForEachChoices, TablesHoldTheirRowsInOrder)
{
    EXPECT_EQ(rows(List::IndexMode_EnumStr()),
              (std::vector<std::string>{"Vantric:dialog:Zero_based_CB 0 0", "Vantric:dialog:One_based_CB 1 0"}));
    // The order of rows is not the order of values: int32 comes first with 6, then 4, 2 and 0. A
    // position in the table must therefore not be used as a data type.
    EXPECT_EQ(rows(List::ForOutportDataType_EnumStr()),
              (std::vector<std::string>{"Vantric:dialog:int32_CB 6 0", "Vantric:dialog:int16_CB 4 0",
                                        "Vantric:dialog:int8_CB 2 0", "Vantric:dialog:double_CB 0 0"}));
    // The value 0 appears twice, with different texts. The second row has visibility 1, and the
    // first is the one found when a text is looked up for 0.
    EXPECT_EQ(rows(List::ImplicitIterStateType_EnumStr()),
              (std::vector<std::string>{"Vantric:dialog:Same_state_for_all_iterations_CB 0 0",
                                        "Vantric:dialog:Separate_states_for_each_iteration_CB 1 0",
                                        "Vantric:dialog:One_state_for_all_iterations_CB 0 1"}));
    EXPECT_EQ(rows(List::ImplicitIterInitStates_EnumStr()),
              (std::vector<std::string>{"Vantric:dialog:held_CB 0 0", "Vantric:dialog:reset_CB 1 0",
                                        "Vantric:dialog:external_signal_CB 2 0"}));
    for (const EnumMsgIds* table : {&List::IndexMode_EnumStr(), &List::ForOutportDataType_EnumStr(),
                                    &List::ImplicitIterStateType_EnumStr(), &List::ImplicitIterInitStates_EnumStr()}) {
        EXPECT_FALSE(table->flag());
    }

    // Data type 6 is int32; 1 is no data type of the table.
    const vnsvStringOrID* int32 = EnumMsgIds_EnumValue_to_MsgId(&List::ForOutportDataType_EnumStr(), 6);
    ASSERT_NE(int32, nullptr);
    EXPECT_EQ((*int32->getID())->getKey(), "int32_CB");
    // A value without a row gives null rather than a nearby entry, so the result of the lookup has
    // to be checked before it is used.
    EXPECT_EQ(EnumMsgIds_EnumValue_to_MsgId(&List::ForOutportDataType_EnumStr(), 1), nullptr);

    // The partition and concatenation texts: on and off offered, the older words still read.
    for (const EnumStrs* table : {&ImplicitInputIterOpt_EnumStr, &ImplicitOutputIterOpt_EnumStr}) {
        ASSERT_EQ(table->numEntries, 4);
        const std::vector<std::string> expected{"on 1 0", "off 0 0", "Along dimension 1 1", "None 0 1"};
        // Both tables must have the same four rows, and two texts lead to each value: "on" and
        // "Along dimension" to 1, "off" and "None" to 0.
        for (int i = 0; i < 4; ++i) {
            const EnumStrValue& r = table->entries[i];
            EXPECT_EQ(std::string(r.text) + " " + std::to_string(r.value) + " " + std::to_string(r.visibility),
                      expected[static_cast<std::size_t>(i)]);
            EXPECT_EQ(r.noticeId, nullptr);
        }
    }
}

TEST(ForEachChoices, TheSecondTextOfTheSharedStateSelectsTheSameValue)
{
    vntest::TestBlock block(FOREACH_BLOCK);
    giveForEachDialog(block);
    const auto& states = static_cast<const EnumDesc&>(*List::getInstance()->getPrmDescs()[List::STATE_HANDLING]);
    // Kept as a string in the test, because the loop below uses a pointer to its characters.
    const std::string sameText =
        EnumMsgIds_EnumValue_to_string(&List::ImplicitIterStateType_EnumStr(), 0, false); // the first text of 0
    for (const char* text : {"One state for all iterations", sameText.c_str()}) {
        // The value is set to 1 before each pass, so the 0 read at the end must come from the text
        // just written, not from the default or from the pass before.
        block.setGrEnumParamValue(List::STATE_HANDLING, 1);
        const fetest::Array value(dxCreateString(text));
        // A setter reports failure through the diagnostic it returns; null means that the text was
        // accepted.
        const fetest::Diagnostic d(states.setInDx_Impl(&block, List::STATE_HANDLING, value.get()));
        EXPECT_EQ(d.get(), nullptr) << text;
        EXPECT_EQ(List::getInstance()->getValue_StateTypePrm(&block, false), 0) << text;
    }
    // Dialogs offer only the first text.
    EXPECT_EQ(EnumMsgIds_EnumValue_to_string(&List::ImplicitIterStateType_EnumStr(), 0, true),
              std::string("Same state for all iterations"));
}

TEST(ForEachSwitches, AreRegisteredAsTheyAreDescribedAndCountEveryRead)
{
    struct Row {
        VnFeatureBase* handle;
        const char* name;
        // True where the switch is a testing hook. ForEachSubsystemParameterization is the one row
        // with false.
        bool hook;
        const char* description;
        const char* source;
        const char* component;
        int value;
    };
    const Row table[] = {
        {VNFEAT_ParallelForEachSubsystem, "ParallelForEachSubsystem", true, "Parallel For Each Subsystem",
         "foreach/VNImplicitIteratorPrmDescList", "Vantric Engine [Subsystem - If/Switch/For/While]", 0},
        {VNFEAT_ImplicitIteratorSubsystem, "ImplicitIteratorSubsystem", true, "Implicit Iterator Subsystem",
         "foreach/VNLangImplicitIteratorUtil", "Vantric Engine [Subsystem - If/Switch/For/While]", 9},
        {VNFEAT_ForEachSubsystemParameterization, "ForEachSubsystemParameterization", false,
         "Support different parameters for different iterations in For Each Subsystem",
         "foreach/VNLangImplicitIteratorUtil", "Vantric Engine [Subsystem - ForEach]", 1},
        {VNFEAT_ForEachCodeGenLoopUnrolling, "ForEachCodeGenLoopUnrolling", true,
         "Support loop unrolling in code generation for For Each Subsystem", "foreach/VNLangImplicitIteratorUtil",
         "Vantric Subsystems and Models [Subsystem - For Each/for/while]", 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Looking a switch up by name must give the same object as the global handle, so both
        // routes share one value and one use count.
        EXPECT_EQ(vnfeature::find(row.name), row.handle);
        EXPECT_EQ(row.handle->isTestingHook(), row.hook);
        EXPECT_EQ(row.handle->description(), row.description);
        EXPECT_EQ(row.handle->source(), row.source);
        EXPECT_EQ(row.handle->component(), row.component);
        EXPECT_EQ(row.handle->defaultValue(), row.value);
        EXPECT_EQ(row.handle->peek(), row.value);
        EXPECT_EQ(row.handle->callback(), nullptr);
        // The count is taken just before the two reads. Calling value() adds one and the
        // conversion to int adds another, hence before + 2; a difference is compared because
        // earlier tests may have read the switch too.
        const long before = row.handle->uses();
        EXPECT_EQ(row.handle->value(), row.value);
        EXPECT_EQ(static_cast<int>(*row.handle), row.value);
        EXPECT_EQ(row.handle->uses(), before + 2);
    }
    EXPECT_EQ(VNFEAT_ForEachSubsystemParameterization->reference(), 355860);
}

namespace {

// Places a For Each block in a subsystem with one input and one output, registers it as the
// iterator, and gives the tests short ways to ask what the dialog shows.
class ForEachBlockDialog : public lbtest::LangBlocksTest {
protected:
    // Declared before the block on purpose: members are initialized in order of declaration, and
    // the next one needs the graph of this subsystem.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 1, 1);
    vntest::TestBlock& forEach = b.adopt(std::make_unique<vntest::TestBlock>(FOREACH_BLOCK), u"For Each", ss.graph);
    List& list = *List::getInstance();

    void SetUp() override
    {
        giveForEachDialog(forEach);
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &forEach);
    }

    bool shown(int index) const { return forEach.getGrParamEnabled(index) && forEach.getGrParamVisible(index); }
    // Not the opposite of shown(): a parameter that is visible but disabled satisfies neither, so
    // a half-applied change fails whichever of the two a test expects.
    bool hidden(int index) const { return !forEach.getGrParamEnabled(index) && !forEach.getGrParamVisible(index); }
};

} // namespace

TEST_F(ForEachBlockDialog, ANewBlockTakesTheDefaultsOfTheTable)
{
    // The block has taken one descriptor per entry of the list, and the next check shows that they
    // are the list's own objects and not copies.
    EXPECT_EQ(forEach.getDialogInfo()->prmDescs.size(), 43U);
    EXPECT_EQ(forEach.getGrPrmDesc(List::STATE_RESET), list.getPrmDescs()[List::STATE_RESET]);

    EXPECT_EQ(forEach.getGrEnumPrmValue(List::INDEX_MODE), 0);
    // The numbers are those of the choice tables: data type 6 is int32, state type 1 keeps
    // separate states for each iteration, and state reset 0 is held.
    EXPECT_EQ(list.getValue_DataTypePrm(&forEach, false), 6);
    EXPECT_EQ(list.getValue_StateTypePrm(&forEach, false), 1);
    EXPECT_EQ(list.getValue_StateResetPrm(&forEach, false), 0);
    EXPECT_TRUE(list.getValue_ParallelInAccelPrm(&forEach, false));
    EXPECT_TRUE(list.getValue_SeparateOutputUpdateFcnPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_ShowIterIdxPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_ShowResetFlagPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_NeedActIterSigPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_ShowActIterCntPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_ShowActIterFlagPrm(&forEach, false));
    EXPECT_FALSE(list.getValue_GenReuseFcnPrm(&forEach, false));

    // As the engine reads the values: choices by their texts, on/off as on and off.
    EXPECT_STREQ(forEach.getGrParamValue(List::INDEX_MODE, true), "Zero-based");
    EXPECT_STREQ(forEach.getGrParamValue(List::ITERATION_INDEX_DATA_TYPE, true), "int32");
    EXPECT_STREQ(forEach.getGrParamValue(List::STATE_HANDLING, true), "Separate states for each iteration");
    EXPECT_STREQ(forEach.getGrParamValue(List::STATE_RESET, true), "held");
    EXPECT_STREQ(forEach.getGrParamValue(List::REQUEST_PARALLEL_EXEC, false), "on");

    // The stored texts use three forms for one default: a plain 1 for the dialog texts, {1} for
    // the expressions at 35 to 37, and [1] for the mask-parameter expressions at 38 and 39.
    const std::vector<std::pair<int, const char*>> texts = {
        {0, "on"}, {1, "1"},    {2, "1"},    {3, "on"},   {4, "1"},    {5, "off"},  {6, "1"},
        {7, "1"},  {35, "{1}"}, {36, "{1}"}, {37, "{1}"}, {38, "[1]"}, {39, "[1]"},
    };
    for (const auto& [index, text] : texts) {
        EXPECT_STREQ(forEach.getGrParamStoredText(index), text) << index;
    }
    // These 18 parameters store no text. With the 13 texts above and the 12 choice and on/off
    // values read earlier, each of the 43 parameters is checked once or more.
    for (int index : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 40, 41, 42}) {
        EXPECT_EQ(forEach.getGrParamStoredText(index), nullptr) << index;
    }

    // What the subsystem core reads of the block follows the defaults.
    EXPECT_FALSE(VNImplicitIteratorUtil::NeedActiveSignal(&forEach));
    // Checked with the default and then with 1, so that the answer is seen to follow the setting
    // and is not a constant.
    EXPECT_TRUE(VNImplicitIteratorUtil::IdxIsBlockIndexZeroBased(&forEach, List::INDEX_MODE));
    forEach.setGrEnumParamValue(List::INDEX_MODE, 1);
    EXPECT_FALSE(VNImplicitIteratorUtil::IdxIsBlockIndexZeroBased(&forEach, List::INDEX_MODE));

    b.compile(); // a diagram with the block compiles
}

TEST_F(ForEachBlockDialog, DialogCallbacksShowWhatTheChangedSettingNeeds)
{
    vntest::ScopedEngineContexts contexts;
    // Writes the text through the descriptor first and runs the dialog callback second, since the
    // callback decides from the value already stored. A refused text leaves this lambda before the
    // callback, but the test itself goes on.
    const auto set = [this](int index, const char* text) {
        const fetest::Array value(dxCreateString(text));
        const fetest::Diagnostic d(list.getPrmDescs()[index]->setInDx_Impl(&forEach, index, value.get()));
        ASSERT_EQ(d.get(), nullptr) << text;
        list.PrmDialogCallback(&forEach, index);
    };

    set(List::STATE_RESET, "external signal");
    EXPECT_TRUE(shown(List::SHOW_RESET_FLAG));
    set(List::STATE_RESET, "reset");
    // Going from "external signal" to "reset" must hide the flag again: the callback has to undo
    // its earlier work, not just reveal parameters.
    EXPECT_TRUE(hidden(List::SHOW_RESET_FLAG));

    set(List::NEED_ACTIVE_ITERATION_SIGNAL, "on");
    EXPECT_TRUE(shown(List::SHOW_ACTIVE_ITERATION_COUNT));
    EXPECT_TRUE(shown(List::SHOW_ACTIVE_ITERATION_FLAG));
    EXPECT_TRUE(VNImplicitIteratorUtil::NeedActiveSignal(&forEach));
    set(List::NEED_ACTIVE_ITERATION_SIGNAL, "off");
    EXPECT_TRUE(hidden(List::SHOW_ACTIVE_ITERATION_COUNT));
    EXPECT_TRUE(hidden(List::SHOW_ACTIVE_ITERATION_FLAG));

    // StateHandling changes nothing in the dialog, whatever it is set to.
    std::vector<std::pair<bool, bool>> before;
    for (int i = 0; i < List::NUM_PRMS; ++i) {
        // Takes the enabled and visible state of all 43 parameters, so that a change anywhere in
        // the dialog is noticed and not just one in the parameters near StateHandling.
        before.emplace_back(forEach.getGrParamEnabled(i), forEach.getGrParamVisible(i));
    }
    set(List::STATE_HANDLING, "Same state for all iterations");
    for (int i = 0; i < List::NUM_PRMS; ++i) {
        EXPECT_EQ(before[static_cast<std::size_t>(i)],
                  std::make_pair(forEach.getGrParamEnabled(i), forEach.getGrParamVisible(i)))
            << i;
    }
    EXPECT_EQ(contexts.engine.rec.texts(), std::vector<std::string>{}); // the dialog asks the engine nothing
}

TEST_F(ForEachBlockDialog, TheIndexBaseIsZeroBasedWhileTheIndexIsNotShown)
{
    struct Case {
        bool showIndex;
        int indexMode;
        bool zeroBased;
    };
    // The stored index mode counts only while the index is shown. {false, 1} still gives
    // zero-based although one-based is stored, and {true, 1} is the single case that gives false.
    for (const Case& c : {Case{false, 0, true}, Case{false, 1, true}, Case{true, 0, true}, Case{true, 1, false}}) {
        forEach.setGrBooleanParamValue(List::SHOW_ITERATION_INDEX, c.showIndex);
        forEach.setGrEnumParamValue(List::INDEX_MODE, c.indexMode);
        EXPECT_EQ(list.getValue_IndexBasePrm(&forEach, false), c.zeroBased) << c.showIndex << " " << c.indexMode;
    }
}

TEST_F(ForEachBlockDialog, PartitionTextsOfABlockInNoGraphAreItsOwnValues)
{
    // Created outside the diagram builder, so it belongs to no graph and has no port blocks to
    // which its partition settings could be passed.
    vntest::TestBlock unplaced(FOREACH_BLOCK);
    giveForEachDialog(unplaced);
    // Covers the indices 0 to 7, which must all be text parameters: the static_cast below checks
    // nothing, so a parameter of another class within this range would be used as the wrong type.
    for (int index = List::ITERATE_INPUT; index <= List::SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE; ++index) {
        const auto* d = static_cast<const VNStringPrmDesc*>(list.getPrmDescs()[index]);
        // The text "off,on" names two settings. The block returns it unchanged, with no number of
        // ports to hold it against.
        const fetest::Diagnostic set(d->setUStringValue(&unplaced, index, u"off,on", false));
        EXPECT_EQ(set.get(), nullptr) << index;
        EXPECT_EQ(d->getUStringValue(&unplaced, index), u"off,on") << index;
    }

    // In a subsystem the settings belong to the port blocks and the subsystem's record: S has one
    // input and no mask.
    const auto* inputs = static_cast<const VNStringPrmDesc*>(list.getPrmDescs()[List::ITERATE_INPUT]);
    EXPECT_EQ(fetest::Diagnostic(inputs->setUStringValue(&forEach, List::ITERATE_INPUT, u"off", false)).get(),
              nullptr);
    // The write went to the For Each block, yet the Inport now holds the value: for a placed block
    // the port is where the setting lives.
    EXPECT_EQ(VNImplicitIOUtil::GetInputIterPrmVal(ss.inport(0)), IMPLICIT_INP_ITER_OFF);
    // Reads the same setting through the array parameter at index 20 instead of the text parameter
    // at 0. One input gives an array of one text, so both parameters are views of the same port
    // value.
    const fetest::Array read(list.getPrmDescs()[List::INPUT_PARTITION]->getInDx_Impl(&forEach, List::INPUT_PARTITION));
    EXPECT_EQ(fetest::texts(read.get()), std::vector<std::string>{"off"});
    const auto* masks = static_cast<const VNStringPrmDesc*>(list.getPrmDescs()[List::ITERATE_SUBSYS_MASK_PARAMETER]);
    EXPECT_EQ(masks->getUStringValue(&forEach, List::ITERATE_SUBSYS_MASK_PARAMETER), u"");
}

TEST(ForEachParameterList, EvaluatingThePartitionSettingsIsNothingWhileTheSwitchIsOff)
{
    vntest::TestBlock block(FOREACH_BLOCK);
    // Holds the switch at 0 for the rest of this test. The block was given neither dialog nor
    // graph, so a null result here means the evaluation had no need of them.
    const vnfeature::ScopedValue off(*VNFEAT_ForEachSubsystemParameterization, 0);
    EXPECT_EQ(List::evalDlgParams(&block), nullptr);
}

TEST(ForEachMessages, DiagnosticsTakeTheirArgumentsInOrderAndPromptsNone)
{
    using namespace Vantric::blocks;
    EXPECT_EQ(fetest::describe(InportIterParamMismatch("Partition", 2, 3, u"model/S")),
              "Vantric:blocks:InportIterParamMismatch(Partition, 2, 3, model/S)");
    // Each message has four arguments of mixed kinds, text, numbers and a path, and the
    // description lists them as passed, which reveals two that were swapped.
    EXPECT_EQ(fetest::describe(OutportConcatParamMismatch("Concatenate", 1, 2, u"model/S")),
              "Vantric:blocks:OutportConcatParamMismatch(Concatenate, 1, 2, model/S)");
    EXPECT_EQ(fetest::describe(ForEachSSMaskParamInvalidPartSetting("Partition dimension", "k", u"model/S")),
              "Vantric:blocks:ForEachSSMaskParamInvalidPartSetting(Partition dimension, k, model/S)");
    // The count comes last here, after the path, unlike the two mismatch messages above, where the
    // numbers stand before it.
    EXPECT_EQ(fetest::describe(ForEachSSMaskParamNonScalarPartSetting("Partition width", "k", u"model/S", 2)),
              "Vantric:blocks:ForEachSSMaskParamNonScalarPartSetting(Partition width, k, model/S, 2)");

    // Every descriptor's prompt is a prompt of its own catalogue without arguments; twenty in all.
    std::set<std::string> prompts;
    // The keys go into a set, so shared prompts count once. The key ImpIterInpIterDim, for
    // example, serves nine of the parameters.
    for (int i = 0; i < List::NUM_PRMS; ++i) {
        const auto* id = List::getInstance()->getPrmDescs()[i]->getPrompt().getID();
        // Stops the test on a missing prompt, since the lines below go through this pointer.
        ASSERT_NE(id, nullptr) << i;
        EXPECT_EQ((*id)->getCatalog(), "Vantric:blkprm_prompts") << i;
        EXPECT_EQ((*id)->getNumHoles(), 0U) << i;
        prompts.insert((*id)->getKey());
    }
    // The 43 descriptors share 20 prompts; a misspelt key would add another and raise this count.
    EXPECT_EQ(prompts.size(), 20U);
}
