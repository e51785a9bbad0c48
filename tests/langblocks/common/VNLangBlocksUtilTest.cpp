// The block queries and hierarchy walks shared by the language blocks, on small built diagrams with
// real subsystem blocks.

#include "langblocks/common/VNLangBlocksUtil.hpp"

#include "langblocks/common/BlockInterface.hpp"
#include "langblocks/common/VNExternInputConnectPrmDesc.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/ToWksBlockInterface.hpp"
#include "platform/blockdiagram/blockcore/VnBlockMethods.hpp"
#include "platform/blockdiagram/blockcore/VnBlockPriorityProvider.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/codegen/xcgcg/XCGDataLocation.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/CoreModuleMap.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/RecordingGraphDomainType.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Subsystem = vntest::DiagramBuilder::Subsystem;
using sstest::subsystemOf;

class LangBlocksUtilTest : public lbtest::LangBlocksTest {
public:
    vntest::DiagramBuilder& builder() { return b; }
    // A variant subsystem V in the root graph.
    Subsystem variant(const std::u16string& name = u"V")
    {
        Subsystem v = b.subsystem(name, 0, 0);
        subsystemOf(v).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
        return v;
    }
    // A subsystem choice with the variant control.
    Subsystem choice(const Subsystem& v, const std::u16string& name, const char* control)
    {
        Subsystem c = b.subsystem(name, 0, 0, v.graph);
        c.block->setGrParamValue(SubsystemBlock::PRM_VARIANT_CONTROL, control);
        return c;
    }
    VNBlock& modelChoice(const Subsystem& v, const std::u16string& name, const char* control)
    {
        VNBlock& m = b.block(MODELREFERENCE_BLOCK, name, 0, 0, v.graph);
        m.setGrParamValue(28, control);
        return m;
    }
    static void mask(VNBlock& block, std::u16string type, std::vector<std::u16string> parameters = {})
    {
        block.setGrMask(std::make_unique<VNMaskInterface>(std::move(type), std::move(parameters)));
    }

    vntest::ScopedEngineContexts ctx;
};

struct Case {
    const char* what;
    std::function<int(LangBlocksUtilTest&)> run;
    int expected;
};

} // namespace

TEST_F(LangBlocksUtilTest, Predicates)
{
    const std::vector<Case> cases = {
        {"events 0x08", [](auto&) { return VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(0x08); }, -1},
        {"events 0x05", [](auto&) { return VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(0x05); }, 1},
        {"events 0x00", [](auto&) { return VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(0x00); }, 0},
        {"events 0x09", [](auto&) { return VNLangBlocksUtil::vniConvertNewZCEventToOldZCEvent(0x09); }, -1},
        {"empty control is commented out",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(t.choice(v, u"A", "").block)};
         },
         1},
        {"a control starting with % is commented out",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(t.choice(v, u"A", "  %A==1").block)};
         },
         1},
        {"a control is not commented out",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(t.choice(v, u"A", "A==1").block)};
         },
         0},
        {"a commented choice itself does not count",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             VNBlock* a = t.choice(v, u"A", "A==1").block;
             a->setCommentedStatus(1);
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(a)};
         },
         0},
        {"a commented ancestor does",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             VNBlock* a = t.choice(v, u"A", "A==1").block;
             v.block->setCommentedStatus(2);
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(a)};
         },
         1},
        {"a block that is no choice kind is never commented out",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             return int{VNLangBlocksUtil::IsVariantSubsystemChildCommentedOut(&t.builder().block(GROUND_BLOCK, u"G", 0, 1, v.graph))};
         },
         0},
        {"walk type 1 skips subsystems and reference blocks",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             t.choice(v, u"A", "A==1");
             t.builder().block(REFERENCE_BLOCK, u"R", 0, 0, v.graph);
             const VNBlock& m = t.modelChoice(v, u"M", "M==1");
             const VNBlock* first =
                 GetNextChildBlockInVariantSubsystem(v.graph->getBlocks(), nullptr, VSS_CHOICE_MODEL_BLOCKS, true, false);
             return int{first == &m && GetNextChildBlockInVariantSubsystem(v.graph->getBlocks(), first,
                                                                           VSS_CHOICE_MODEL_BLOCKS, true, false) == nullptr};
         },
         1},
        {"walk type 0 skips model blocks, keeps reference blocks when admitted",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             t.modelChoice(v, u"M", "M==1");
             const VNBlock* a = t.choice(v, u"A", "A==1").block;
             const VNBlock& r = t.builder().block(REFERENCE_BLOCK, u"R", 0, 0, v.graph);
             const auto& blocks = v.graph->getBlocks();
             const VNBlock* first = GetNextChildBlockInVariantSubsystem(blocks, nullptr, VSS_CHOICE_SUBSYSTEMS, true, false);
             const VNBlock* second = GetNextChildBlockInVariantSubsystem(blocks, first, VSS_CHOICE_SUBSYSTEMS, true, false);
             const VNBlock* withoutRefs = GetNextChildBlockInVariantSubsystem(blocks, first, VSS_CHOICE_SUBSYSTEMS, false, false);
             return int{first == a && second == &r && withoutRefs == nullptr};
         },
         1},
        {"the walk passes commented-out choices over unless asked",
         [](LangBlocksUtilTest& t) {
             const Subsystem v = t.variant();
             const VNBlock* a = t.choice(v, u"A", "%A").block;
             const VNBlock* bb = t.choice(v, u"B", "B").block;
             const auto& blocks = v.graph->getBlocks();
             return int{GetNextChildBlockInVariantSubsystem(blocks, nullptr, VSS_CHOICE_ALL, false, false) == bb &&
                        GetNextChildBlockInVariantSubsystem(blocks, nullptr, VSS_CHOICE_ALL, false, true) == a};
         },
         1},
        {"null block is not commented", [](auto&) { return int{VNLangBlocksUtil::BlockIsOrInsideCommentedBlock(nullptr)}; }, 0},
        {"null block is not commented or inactive",
         [](auto&) { return int{VNLangBlocksUtil::BlockIsOrInsideCommentedOrInactiveBlock(nullptr, false)}; },
         0},
        {"a block inside a commented subsystem is",
         [](LangBlocksUtilTest& t) {
             const Subsystem s = t.builder().subsystem(u"S", 0, 0);
             s.block->setCommentedStatus(1);
             return int{VNLangBlocksUtil::BlockIsOrInsideCommentedBlock(&t.builder().block(GROUND_BLOCK, u"G", 0, 1, s.graph))};
         },
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(*this), c.expected) << c.what;
    }
}

TEST_F(LangBlocksUtilTest, TheVariantControlIsTrimmedAndReadWhereTheBlockKindKeepsIt)
{
    const Subsystem v = variant();
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(choice(v, u"A", "  A == 1 \t").block), "A == 1");
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(&modelChoice(v, u"M", " M ")), "M");

    VNBlock& other = b.block(GROUND_BLOCK, u"G", 0, 1, v.graph);
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(&other), "") << "no link data";
    LinkInfo* info = getBlockLinkInfo(&other, true);
    info->hasInstanceData = true;
    info->instanceData[u"VariantObject"] = {u"obj", 2};
    info->instanceData[u"VariantControl"] = {u" ctl ", 0};
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(&other), "ctl") << "an object in state 2 counts as absent";
    info->instanceData[u"VariantObject"] = {u"obj", 0};
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(&other), "obj");
}

TEST_F(LangBlocksUtilTest, ASubsystemsControlIsReadFromTheBlockTheEngineMapsItTo)
{
    const Subsystem v = variant();
    VNBlock* a = choice(v, u"A", "A").block;
    VNBlock& m = modelChoice(v, u"M", "mapped");
    ctx.engine.rec.answer<VNBlock*>("getVariantMapping", &m);
    EXPECT_EQ(VNLangBlocksUtil::GetVariantControl(a), "mapped");
}

TEST_F(LangBlocksUtilTest, OnlyTheActiveChoiceOfAVariantSubsystemIsActive)
{
    const Subsystem v = variant();
    VNBlock* a = choice(v, u"A", "A").block;
    VNBlock* c = choice(v, u"C", "C").block;
    SubsystemBlockTestAccess::setActiveVariantHandle(subsystemOf(v), a->getHandle());

    EXPECT_TRUE(subsystemOf(v).IsVariantSubsystem());
    EXPECT_EQ(subsystemOf(v).getActiveVariantBlock(), a);
    EXPECT_FALSE(BlockIsInactiveVariant(a, false));
    EXPECT_TRUE(BlockIsInactiveVariant(c, false));
    EXPECT_TRUE(VNLangBlocksUtil::BlockIsOrInsideCommentedOrInactiveBlock(c, false));
    EXPECT_TRUE(IsChoiceBlockOfVariantSubsystem(c, VSS_CHOICE_ALL, false, false));

    subsystemOf(v).setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, false);
    EXPECT_FALSE(BlockIsInactiveVariant(c, false)) << "the parent is no variant subsystem";
    EXPECT_FALSE(IsChoiceBlockOfVariantSubsystem(c, VSS_CHOICE_ALL, false, false));
    EXPECT_FALSE(BlockIsInactiveVariant(nullptr, false));

    SubsystemBlockTestAccess::setActiveVariantHandle(subsystemOf(v), -1.0);
    EXPECT_EQ(subsystemOf(v).getActiveVariantBlock(), nullptr);
}

TEST_F(LangBlocksUtilTest, BlockIsQuillanForChartSubsystemsAndQuillanMasksOnSubsystemsOnly)
{
    const Subsystem chart = b.subsystem(u"Chart", 0, 0);
    chart.block->setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 1);
    const Subsystem masked = b.subsystem(u"Masked", 0, 0);
    mask(*masked.block, u"Quillan");
    const Subsystem plain = b.subsystem(u"Plain", 0, 0);
    VNBlock& maskedGain = b.block(GROUND_BLOCK, u"G", 0, 1);
    mask(maskedGain, u"Quillan");
    VNBlock& inside = b.block(GROUND_BLOCK, u"In", 0, 1, chart.graph);
    const Subsystem nested = b.subsystem(u"Nested", 0, 0, chart.graph);
    VNBlock& grandChild = b.block(GROUND_BLOCK, u"GC", 0, 1, nested.graph);

    EXPECT_TRUE(BlockIsQuillan(chart.block));
    EXPECT_TRUE(BlockIsQuillan(masked.block));
    EXPECT_FALSE(BlockIsQuillan(plain.block));
    EXPECT_FALSE(BlockIsQuillan(&maskedGain));
    EXPECT_FALSE(BlockIsQuillan(nullptr));

    EXPECT_TRUE(BlockIsChildOfQuillanChart(&inside));
    EXPECT_TRUE(BlockIsQuillanOrChild(&inside));
    EXPECT_FALSE(BlockIsChildOfQuillanChart(&grandChild));
    EXPECT_TRUE(BlockIsGrandChildOfQuillanChart(&grandChild));
    EXPECT_EQ(BlockGetParentQuillanChart(&inside), chart.block);
    EXPECT_EQ(GetBlkForErrDisp(&inside), chart.block);
    EXPECT_EQ(GetBlkForErrDisp(&grandChild), &grandChild);
}

namespace {

struct CountedSig final : VnAvailSigInterface {
    explicit CountedSig(int& deleted) : mDeleted(deleted) {}
    ~CountedSig() override { ++mDeleted; }
    int& mDeleted;
};

} // namespace

TEST_F(LangBlocksUtilTest, DestroyAvailSigsVectorDeletesTheElementsThenTheVector)
{
    DestroyAvailSigsVector(nullptr);
    int deleted = 0;
    auto* v = new VnAvailSigsVector{new CountedSig(deleted), nullptr, new CountedSig(deleted)};
    DestroyAvailSigsVector(v); // the vector itself is freed: the leak check would report it
    EXPECT_EQ(deleted, 2);
}

TEST_F(LangBlocksUtilTest, TheParentIsRedrawnAlwaysOrOnlyWhenItShowsPortLabels)
{
    const Subsystem s = b.subsystem(u"S", 0, 0);
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1, s.graph);
    subsystemOf(s).setShowPortLabels(SUBSYS_PORT_LABEL_NONE);
    b.blockContext().rec.clearCalls();

    BlockInvalidateParentSubsystem(&g, VN_INVALIDATE_IF_PORT_LABELS);
    EXPECT_TRUE(b.blockContext().rec.texts().empty());
    BlockInvalidateParentSubsystem(&g, VN_INVALIDATE_ALWAYS);
    subsystemOf(s).setShowPortLabels(SUBSYS_PORT_LABEL_FROM_PORT_ICON);
    BlockInvalidateParentSubsystem(&g, VN_INVALIDATE_IF_PORT_LABELS);
    EXPECT_EQ(b.blockContext().rec.texts(), (std::vector<std::string>{"invalidate(S)", "invalidate(S)"}));
}

TEST_F(LangBlocksUtilTest, CallableFunctionsAndUtilityFunctions)
{
    const Subsystem plain = b.subsystem(u"S", 0, 0);
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1, plain.graph);
    EXPECT_FALSE(BlockIsVantricFunction(plain.block));
    EXPECT_FALSE(BlockIsScopedFunction(plain.block));
    EXPECT_FALSE(BlockIsUtilityFunction(plain.block));
    EXPECT_EQ(BlockInsideVantricFunction(&g), nullptr);
    subsystemOf(plain).setSyntForUtilityFunction();
    EXPECT_TRUE(BlockIsUtilityFunction(plain.block));
    EXPECT_FALSE(BlockIsVantricFunction(nullptr));
}

TEST_F(LangBlocksUtilTest, TheChartProductIsToldOfPortNumberChangesAndItsFailureReturned)
{
    const Subsystem chart = b.subsystem(u"Chart", 0, 0);
    double seen = 0.0;
    {
        interp::ScopedFunction fake("Quillan.VNINQN.SimfcnMan.portNumsChanged",
                                    [&seen](int nlhs, dxArray**, int nrhs, const dxArray* const* inputs) {
                                        EXPECT_EQ(nlhs, 0);
                                        ASSERT_EQ(nrhs, 1);
                                        seen = dxGetScalar(inputs[0]);
                                    });
        EXPECT_EQ(vnNotifyQuillanPortNumsChanged(chart.block), nullptr);
    }
    EXPECT_EQ(seen, chart.block->getHandle());

    interp::ScopedFunction failing("Quillan.VNINQN.SimfcnMan.portNumsChanged", [](int, dxArray**, int, const dxArray* const*) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError("chart busy"), ""));
    });
    vnsvDiagnosticImpl* failure = vnNotifyQuillanPortNumsChanged(chart.block);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->items.at(0).identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(failure);
}

TEST_F(LangBlocksUtilTest, ExportedChartFunctionsAreRegisteredUnderTheBlockNameUnlessGlobal)
{
    const Subsystem chart = b.subsystem(u"Chart", 0, 0);
    bool global = false;
    interp::ScopedFunction fake("Quillan.VNINQN.SimfcnMan.getExportedFunctions",
                                [&global](int nlhs, dxArray** outputs, int nrhs, const dxArray* const*) {
                                    ASSERT_EQ(nlhs, 4);
                                    ASSERT_EQ(nrhs, 1);
                                    outputs[0] = dxCreateCellMatrix(1, 2);
                                    dxSetCell(outputs[0], 0, dxCreateString("f"));
                                    dxSetCell(outputs[0], 1, dxCreateString("g"));
                                    outputs[1] = dxCreateDoubleScalar(0);
                                    outputs[2] = dxCreateLogicalScalar(global);
                                });
    vn::fcncall::GraphFunctionCatalog scoped;
    vnNotifyQuillanRegisterGraphFunctions(chart.block, scoped);
    using Entry = std::pair<std::string, VNBlock*>;
    EXPECT_EQ(scoped.getEntries(), (std::vector<Entry>{{"Chart.f", chart.block}, {"Chart.g", chart.block}}));

    global = true;
    vn::fcncall::GraphFunctionCatalog globalCatalog;
    vnNotifyQuillanRegisterGraphFunctions(chart.block, globalCatalog);
    EXPECT_EQ(globalCatalog.getEntries(), (std::vector<Entry>{{"f", chart.block}, {"g", chart.block}}));
}

TEST_F(LangBlocksUtilTest, ChartRegistrationFailuresAreThrownAndMissingNamesRegisterNothing)
{
    const Subsystem chart = b.subsystem(u"Chart", 0, 0);
    vn::fcncall::GraphFunctionCatalog catalog;
    {
        interp::ScopedFunction none("Quillan.VNINQN.SimfcnMan.getExportedFunctions",
                                    [](int, dxArray**, int, const dxArray* const*) {});
        vnNotifyQuillanRegisterGraphFunctions(chart.block, catalog);
        EXPECT_TRUE(catalog.getEntries().empty());
    }
    interp::unregisterFunction("Quillan.VNINQN.SimfcnMan.getExportedFunctions");
    EXPECT_THROW(vnNotifyQuillanRegisterGraphFunctions(chart.block, catalog), fl::except::IException);
}

TEST_F(LangBlocksUtilTest, LibraryLinks)
{
    const Subsystem outer = b.subsystem(u"Outer", 0, 0);
    const Subsystem inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1, inner.graph);
    // The library blocks lie in an open library that compares per-block times.
    vntest::DiagramBuilder lib(u"utillinks");
    lib.diagram().setLibrary(true);
    vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true;
    VNBlock& library = lib.block(GROUND_BLOCK, u"Lib", 0, 1);
    VNBlock& libraryOuter = lib.block(GROUND_BLOCK, u"LibOuter", 0, 1);
    inner.block->setGrReferenceBlock(u"utillinks/Lib");
    outer.block->setGrReferenceBlock(u"utillinks/LibOuter");

    EXPECT_FALSE(IsLinkedBlockForLiveLinksForStalenessChecking(&g));
    EXPECT_EQ(FindTopMostStaleLinkedParent(&g), nullptr);

    LinkInfo* innerLink = getBlockLinkInfo(inner.block, true);
    innerLink->linked = true;
    innerLink->libraryBlock = &library;
    innerLink->linkedBlockMTime = 1;
    getBlockLinkInfo(&library, true)->blockMTime = 2;
    LinkInfo* outerLink = getBlockLinkInfo(outer.block, true);
    outerLink->linked = true;
    outerLink->libraryBlock = &libraryOuter;
    outerLink->linkedBlockMTime = 5;
    getBlockLinkInfo(&libraryOuter, true)->blockMTime = 5;

    EXPECT_TRUE(IsLinkedBlockForLiveLinksForStalenessChecking(&g)) << "an owner above is linked";
    EXPECT_FALSE(IsLinkedBlockForLiveLinksForBumpingTS(&g));
    EXPECT_TRUE(IsLinkedBlockForLiveLinksForBumpingTS(inner.block));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(inner.block));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(outer.block));
    EXPECT_EQ(FindTopMostStaleLinkedParent(&g), inner.block);
    getBlockLinkInfo(&libraryOuter, true)->blockMTime = 6;
    EXPECT_EQ(FindTopMostStaleLinkedParent(&g), outer.block) << "the top-most stale one";

    outerLink->maskOnMaskLib = true;
    EXPECT_FALSE(IsLinkedBlockForLiveLinksForBumpingTS(outer.block));
    // An unresolved link is never current.
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&b.block(REFERENCE_BLOCK, u"Ref", 0, 0)));
}

TEST_F(LangBlocksUtilTest, ImplicitLinksAreMadeDownTheHierarchySkippingLinkedAndUninstantiatedBlocks)
{
    const Subsystem top = b.subsystem(u"Top", 0, 0);
    const Subsystem nested = b.subsystem(u"Nested", 0, 0, top.graph);
    VNBlock& deep = b.block(GROUND_BLOCK, u"Deep", 0, 1, nested.graph);
    VNBlock& linked = b.block(GROUND_BLOCK, u"Linked", 0, 1, top.graph);
    getBlockLinkInfo(&linked, true)->linked = true;
    VNBlock& broken = b.block(GROUND_BLOCK, u"Broken", 0, 1, top.graph);
    getBlockLinkInfo(&broken, true)->uninstantiated = true;
    const Subsystem instance = b.subsystem(u"Instance", 0, 0, top.graph);
    instance.block->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, "lib/Template");

    CreateImplicitLinksInBlock(top.block);

    EXPECT_TRUE(BlockIsImplicitLink(nested.block));
    EXPECT_TRUE(BlockIsImplicitLink(&deep));
    EXPECT_EQ(getGrLinkData(nested.block)->first, top.block->getFullPath(false));
    EXPECT_FALSE(BlockIsImplicitLink(&linked));
    EXPECT_FALSE(BlockIsImplicitLink(&broken));
    EXPECT_FALSE(BlockIsImplicitLink(instance.block));
    EXPECT_TRUE(IsLinkedBlockForLiveLinksForStalenessChecking(&deep));
    EXPECT_TRUE(IsLinkedBlockForLiveLinksForBumpingTS(instance.block)) << "a configurable-subsystem instance";
}

TEST_F(LangBlocksUtilTest, Linkability)
{
    const Subsystem full = b.subsystem(u"Full", 1, 0);
    const Subsystem empty = b.subsystem(u"Empty", 0, 0);
    VNBlock& masked = b.block(GROUND_BLOCK, u"Masked", 0, 1);
    mask(masked, u"Custom");
    VNBlock& plain = b.block(GROUND_BLOCK, u"Plain", 0, 1);

    EXPECT_TRUE(BlockIsLinkable(full.block));
    EXPECT_FALSE(BlockIsLinkable(empty.block));
    EXPECT_TRUE(BlockIsLinkable(&masked));
    EXPECT_FALSE(BlockIsLinkable(&plain));

    LinkInfo* link = getBlockLinkInfo(&plain, true);
    link->linked = true;
    EXPECT_FALSE(BlockIsLinkable(&plain));
    link->maskOnLink = true;
    EXPECT_TRUE(BlockIsLinkable(&plain)) << "a linked block with its mask on the link";

    std::unique_ptr<VNBlock> copy(masked.Clone());
    getBlockLinkInfo(copy.get(), true)->linkData.second = u"ref";
    EXPECT_FALSE(BlockIsLinkable(copy.get())) << "a clone that carries a link reference is not linkable by its mask";

    vntest::RecordingGraphDomainType domain;
    full.graph->setDomainType(&domain);
    EXPECT_FALSE(BlockIsLinkable(full.block)) << "a subsystem with a domain type";
    full.graph->setDomainType(nullptr);
}

TEST_F(LangBlocksUtilTest, PhysicalModellingBlocksAndConnectionPorts)
{
    const Subsystem s = b.subsystem(u"S", 0, 0);
    VNBlock& domain = b.block(GROUND_BLOCK, u"D", 0, 1, s.graph);
    mask(domain, u"Custom", {u"Gain", u"PhysicalDomain"});
    VNBlock& option = b.block(GROUND_BLOCK, u"O", 0, 1, s.graph);
    mask(option, u"ELX option menu block");
    VNBlock& other = b.block(GROUND_BLOCK, u"X", 0, 1, s.graph);

    EXPECT_TRUE(BlockIsPhysMod(&domain));
    EXPECT_FALSE(BlockIsPhysMod(&option));
    EXPECT_TRUE(BlockIsPMBlock(&option));
    EXPECT_FALSE(BlockIsPMBlock(&other));
    ctx.engine.rec.answerWith("isPhysicalModellingBlock",
                              [&](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0) == s.block; });
    EXPECT_TRUE(BlockIsPMOrIsInPM(&other)) << "its parent is one";

    EXPECT_FALSE(BlockHasConnectionPort(s.block));
    b.block(CONNECTIONPORT_BLOCK, u"P", 0, 0, s.graph);
    EXPECT_TRUE(BlockHasConnectionPort(s.block));
    EXPECT_FALSE(BlockHasConnectionPort(&other));
}

TEST_F(LangBlocksUtilTest, RunTimeMethodsOfPlainBlocksAndSFunctions)
{
    VNBlock& plain = b.block(GROUND_BLOCK, u"G", 0, 1);
    plain.setDeclaredMethods(VN_METHOD_UPDATE | VN_METHOD_FORCING_FUNCTION_2 | VN_METHOD_PROJECTION);
    EXPECT_TRUE(BlockUpdateMethodExists(&plain));
    EXPECT_FALSE(BlockDerivMethodExists(&plain));
    EXPECT_TRUE(BlockForcingFunctionMethodExists(&plain)) << "either forcing-function form";
    EXPECT_TRUE(BlockProjectionMethodExists(&plain));
    plain.setCompMethodFlags(VN_METHOD_UPDATE << VN_COMP_METHOD_SUPPRESS_SHIFT);
    EXPECT_FALSE(BlockUpdateMethodExists(&plain)) << "suppressed";

    VNBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SF", 0, 1);
    sfcn.setDeclaredMethods(VN_METHOD_DERIVATIVES | VN_METHOD_MASS_MATRIX | VN_METHOD_CONSTRAINTS);
    EXPECT_TRUE(BlockDerivMethodExists(&sfcn));
    EXPECT_TRUE(BlockMassMatrixMethodExists(&sfcn));
    EXPECT_TRUE(BlockConstraintsMethodExists(&sfcn));
    EXPECT_FALSE(BlockUpdateMethodExists(&sfcn));

    VNBlock& kind78 = b.block(static_cast<InternalBlockTypeEnum>(78), u"K", 0, 1);
    ctx.engine.rec.answer("projectionMethodExists", true);
    EXPECT_TRUE(BlockProjectionMethodExists(&kind78));
    EXPECT_EQ(ctx.engine.rec.texts().back(), "projectionMethodExists(K)");

    // A subsystem asks its compiled system: before it has one, it has no methods.
    const Subsystem s = b.subsystem(u"S", 0, 0);
    EXPECT_FALSE(BlockUpdateMethodExists(s.block));
}

TEST_F(LangBlocksUtilTest, ZeroCrossingMethodsComeFromTheFlagsOrTheActionSourcesDestinations)
{
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    g.setCompMethodFlags(VN_COMP_ZC_FIRST);
    EXPECT_TRUE(BlockComputeZcSignalMethodExists(&g, static_cast<vnZcSignalType>(1)));
    EXPECT_FALSE(BlockComputeZcSignalMethodExists(&g, static_cast<vnZcSignalType>(0)));
    EXPECT_FALSE(BlockComputeZcSignalMethodExists(&g, static_cast<vnZcSignalType>(2)));

    VNBlock& source = b.block(IF_BLOCK, u"If", 0, 1);
    VNBlock& destination = b.block(GROUND_BLOCK, u"Dst", 1, 0);
    b.connect(source, 0, destination, 0);
    b.compile();
    EXPECT_FALSE(BlockComputeZcSignalMethodExists(&source, static_cast<vnZcSignalType>(0)));
    destination.setCompMethodFlags(VN_COMP_ZC_SECOND);
    EXPECT_TRUE(BlockComputeZcSignalMethodExists(&source, static_cast<vnZcSignalType>(0)));
}

namespace {

class ConcatBlock final : public vntest::TestBlock {
public:
    explicit ConcatBlock(VnBlockContext* context) : TestBlock(CONCATENATE_BLOCK, context)
    {
        getDialogInfo()->prmDescs.push_back(&modeDesc());
    }
    VNBlock* Clone() const override { return new ConcatBlock(getBlockContext()); }
    static VNPrmDesc& modeDesc()
    {
        static VNPrmDesc desc("Mode", VN_PRM_STRING);
        return desc;
    }
};

class FixedLogging final : public ToWksBlockInterface {
public:
    int getLoggingKind(const VNBlock*) const override { return 6; }
};

class OwnPriority final : public vntest::TestBlock, public VnBlockPriorityProvider {
public:
    explicit OwnPriority(VnBlockContext* context) : TestBlock(GROUND_BLOCK, context) {}
    VNBlock* Clone() const override { return new OwnPriority(getBlockContext()); }
    bool suppliesOwnPriority() const override { return supplies; }
    int getOwnPriority() const override { return 7; }
    bool supplies = true;
};

} // namespace

TEST_F(LangBlocksUtilTest, SynthesizedConcatenateAndToWorkspaceBlocks)
{
    auto& concat = b.adopt(std::make_unique<ConcatBlock>(&b.blockContext()), u"C");
    concat.setGrParamValue(0, "VECTOR");
    EXPECT_TRUE(concat.isConcatBlockInVectorMode());
    EXPECT_FALSE(IsVectorConcatToReplaceMux(&concat)) << "not synthesized";
    concat.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    concat.setGrSynthesizedInfo(45, nullptr, -1);
    EXPECT_TRUE(IsVectorConcatToReplaceMux(&concat));
    EXPECT_FALSE(IsConcatForVirtualRootOutport(&concat));
    concat.setGrSynthesizedInfo(50, nullptr, -1);
    EXPECT_TRUE(IsConcatForVirtualRootOutport(&concat));
    concat.setGrParamValue(0, "Multidimensional array");
    EXPECT_FALSE(IsConcatForVirtualRootOutport(&concat));

    VNBlock& toWks = b.block(TOWORKSPACE_BLOCK, u"W", 1, 0);
    toWks.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    toWks.setGrSynthesizedInfo(19, nullptr, -1);
    EXPECT_EQ(VNLangBlocksUtil::getGrSyntBlockReason(&toWks), 19);
    EXPECT_TRUE(VNLangBlocksUtil::isToWksInsertedForSignalOrDatasetLogging(&toWks));
    CoreModuleMap::registerFactory("ConstructToWksInterface", [] { return static_cast<void*>(new FixedLogging()); });
    EXPECT_TRUE(VNLangBlocksUtil::isToWksInsertedForRootOutputLogging(&toWks));
    EXPECT_TRUE(VNLangBlocksUtil::isToWksInsertedForRootOutputLogging(&toWks));
    EXPECT_EQ(CoreModuleMap::invocationCount("ConstructToWksInterface"), 1) << "loaded once, then kept";
    toWks.setGrSynthesizedInfo(2, nullptr, -1);
    EXPECT_FALSE(VNLangBlocksUtil::isToWksInsertedForRootOutputLogging(&toWks));
    EXPECT_EQ(VNLangBlocksUtil::getGrSyntBlockReason(nullptr), 0);
}

TEST_F(LangBlocksUtilTest, CustomCodeBlocksAndPriorities)
{
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    EXPECT_FALSE(IsXCGCustomCodeBlock(&g));
    XCGDataLocation::attach(&g).customCodeFunctions = {"Other"};
    EXPECT_FALSE(IsXCGCustomCodeBlock(&g));
    XCGDataLocation::attach(&g).customCodeFunctions = {"SubsystemOutputFcn"};
    EXPECT_TRUE(IsXCGCustomCodeBlock(&g));
    XCGDataLocation::attach(&g).customCodeFunctions = {"ModelUpdate"};
    EXPECT_TRUE(IsXCGCustomCodeBlock(&g));
    XCGDataLocation::detach(&g);

    g.setGrPriority(3);
    EXPECT_EQ(GetBlockPriority(&g), 3);
    auto& own = b.adopt(std::make_unique<OwnPriority>(&b.blockContext()), u"P");
    own.setGrPriority(4);
    EXPECT_EQ(GetBlockPriority(&own), 4) << "not of category 2";
    static VNBlockTypeRecord category2 = [] {
        VNBlockTypeRecord r = *VNBlockTypeRecord::get(GROUND_BLOCK);
        r.category = 2;
        return r;
    }();
    own.setTypeRecord(&category2);
    EXPECT_EQ(GetBlockPriority(&own), 7);
    own.supplies = false;
    EXPECT_EQ(GetBlockPriority(&own), 4);
}

TEST_F(LangBlocksUtilTest, InitTermResetMembershipFollowsTheCompiledRateOnceRatesAreKnown)
{
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    EXPECT_FALSE(VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(&g))
        << "before rates are known the manager is asked: no initialize, terminate or reset subsystem above";
    b.compile();
    EXPECT_FALSE(VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(&g));
    g.registerBlockRate(VNBlock::createModelWideEventRate(9, u"reset"));
    EXPECT_TRUE(VNLangBlocksUtil::BlockIsWithinInitTermResetFunction(&g));
}

TEST_F(LangBlocksUtilTest, CompiledInformationOfDiagramsAndSubsystems)
{
    const Subsystem atomic = b.subsystem(u"A", 0, 0);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    const Subsystem virtualOne = b.subsystem(u"V", 0, 0);
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    b.compile();

    EXPECT_EQ(VNLangBlocksUtil::convert_any_object_to_comp_info(&b.diagram()), b.diagram().getCompBD()->getRootCompInfo());
    EXPECT_EQ(VNLangBlocksUtil::convert_any_object_to_comp_info(atomic.block),
              subsystemOf(atomic).GetSubsystemCompInfo());
    EXPECT_EQ(VNLangBlocksUtil::convert_any_object_to_comp_info(virtualOne.block), nullptr);
    EXPECT_EQ(VNLangBlocksUtil::convert_any_object_to_comp_info(&g), nullptr);
    EXPECT_EQ(VNLangBlocksUtil::convert_any_object_to_comp_info(nullptr), nullptr);
}

TEST_F(LangBlocksUtilTest, TheExternInputDescriptorIsATextDescriptorWhoseWidgetTheInterpreterBuilds)
{
    VNExternInputConnectPrmDesc desc("InputConnect", nullptr, 0, nullptr, vnsvStringOrID("Connect"), VNPrmAttribs{},
                                     "", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    EXPECT_EQ(desc.getPrmType(), 59);
    EXPECT_TRUE(desc.isa(59));
    EXPECT_TRUE(desc.isa(VN_PRM_STRING));
    EXPECT_FALSE(desc.isa(VN_PRM_BOOLEAN));
    std::unique_ptr<VNPrmDesc> copy(desc.clone());
    EXPECT_EQ(copy->getPrmType(), 59);
    EXPECT_EQ(copy->getName(), "InputConnect");

    VNBlock& inport = b.block(INPORT_BLOCK, u"In", 0, 1);
    int arguments = -1;
    {
        interp::ScopedFunction widget("Vantric.externInput.getExternInputConnectWidget",
                                      [&arguments](int nlhs, dxArray** outputs, int nrhs, const dxArray* const*) {
                                          arguments = nrhs;
                                          ASSERT_EQ(nlhs, 1);
                                          outputs[0] = dxCreateString("widget");
                                      });
        dxArray* made = desc.getWidgetStruct(&inport, 0, nullptr, "tag", inport.getDialogInfo(), 0, u"", nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(dxArrayToStdString(made), "widget");
        dxDestroyArray(made);
    }
    EXPECT_EQ(arguments, 1);
    interp::unregisterFunction("Vantric.externInput.getExternInputConnectWidget");
    EXPECT_EQ(desc.getWidgetStruct(&inport, 0, nullptr, "tag", inport.getDialogInfo(), 0, u"", nullptr), nullptr)
        << "a failed call gives no widget and is not thrown";
}

TEST_F(LangBlocksUtilTest, CompositeSampleTimeInheritance)
{
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    EXPECT_TRUE(VNLangBlocksUtil::BlockAllowInheritCompositeTs(&g)) << "a block without a rate of its own";
    g.setPreCompBlockRateFlags(0x1);
    EXPECT_FALSE(VNLangBlocksUtil::BlockAllowInheritCompositeTs(&g));
    g.setGrAllowInheritCompositeTs(true);
    EXPECT_TRUE(VNLangBlocksUtil::BlockAllowInheritCompositeTs(&g));
    VNBlock& forEach = b.block(FOREACH_BLOCK, u"FE", 0, 0);
    forEach.setPreCompBlockRateFlags(0x1);
    EXPECT_TRUE(VNLangBlocksUtil::BlockAllowInheritCompositeTs(&forEach));
}

TEST_F(LangBlocksUtilTest, AConfigurableInstanceIsStaleWhenItsChoiceIs)
{
    const Subsystem instance = b.subsystem(u"Instance", 0, 0);
    instance.block->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, "lib/Template");
    instance.block->setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, "Choice");
    VNBlock& choiceBlock = b.block(GROUND_BLOCK, u"Choice", 0, 1, instance.graph);
    // The template and the choice's library block lie in an open library of per-block times.
    vntest::DiagramBuilder lib(u"lib");
    lib.diagram().setLibrary(true);
    vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true;
    getBlockLinkInfo(&lib.block(GROUND_BLOCK, u"Template", 0, 1), true)->blockMTime = 7;
    VNBlock& library = lib.block(GROUND_BLOCK, u"Lib", 0, 1);
    getBlockLinkInfo(&library, true)->blockMTime = 3;
    getBlockLinkInfo(instance.block, true)->linkedBlockMTime = 7;
    EXPECT_TRUE(SubsystemBlock::IsConfigurableSubsystemInstance(instance.block));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(instance.block));

    LinkInfo* link = getBlockLinkInfo(&choiceBlock, true);
    link->linked = true;
    choiceBlock.setGrReferenceBlock(u"lib/Lib");
    link->linkedBlockMTime = 1;
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(instance.block));
    link->linkedBlockMTime = 3;
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(instance.block));
    link->linkedBlockMTime = 1;

    for (const char* notInstance : {"", "self", "master"}) {
        instance.block->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, notInstance);
        EXPECT_FALSE(SubsystemBlock::IsConfigurableSubsystemInstance(instance.block)) << notInstance;
        EXPECT_FALSE(ReferenceBlock::IsStaleLink(instance.block)) << notInstance;
    }
}

TEST_F(LangBlocksUtilTest, TheNearestConditionallyExecutedSystemAboveABlock)
{
    const Subsystem enabled = b.subsystem(u"E", 1, 0);
    b.addControlPort(enabled, CONTROLPORT_ENABLE);
    const Subsystem atomic = b.subsystem(u"A", 0, 0, enabled.graph);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    VNBlock& inner = b.block(GROUND_BLOCK, u"G", 0, 1, atomic.graph);
    VNBlock& top = b.block(GROUND_BLOCK, u"T", 0, 1);
    ASSERT_TRUE(subsystemOf(enabled).IsCondExecSubsystem());
    b.compile();

    EXPECT_EQ(AncestorConditionallyExecedSys(&inner), enabled.block);
    EXPECT_EQ(AncestorConditionallyExecedSys(atomic.block), enabled.block);
    EXPECT_EQ(AncestorConditionallyExecedSys(&top), nullptr);
}
