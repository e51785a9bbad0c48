// Which values travel between linked, library and Reference blocks: the clone and save tests, the
// property copy and its option-0 steps, mask values of an in-place link, the mask refresh (which
// keeps the old mask when the new one cannot be made), connection callbacks and instance data.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RBI = ReferenceBlockInternal;

class ReferenceBlockCloneValuesTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { lvtest::scriptEngine(contexts.engine); }

    static std::vector<std::string> ids(const vnsvDiagnosticImpl* d)
    {
        std::vector<std::string> out;
        if (d != nullptr) {
            for (const auto& item : d->items) {
                out.push_back(item.identifier());
            }
        }
        return out;
    }

    vntest::ScopedEngineContexts contexts;
};

TEST(ReferenceBlockCloneTests, TheCloneTestFollowsTheOptionAndTheExcludingFlags)
{
    struct Case {
        std::uint64_t attribs;
        bool option0, option1, other;
    };
    const Case cases[] = {
        {0x1 | 0x100000, true, false, true},  {0x1, false, true, true},
        {0x1 | 0x2, false, false, false},     {0x1 | 0x40, false, false, false},
        {0x1 | 0x100, false, false, false},   {0x1 | 0x200, false, false, false},
        {0x1 | 0x2000000, false, false, false}, {0x100000, false, false, false},
        {0x0, false, false, false},
    };
    for (const Case& c : cases) {
        const auto desc = lvtest::textDesc("P", c.attribs);
        EXPECT_EQ(RBI::IsClonable(desc.get(), 0), c.option0) << std::hex << c.attribs;
        EXPECT_EQ(RBI::IsClonable(desc.get(), 1), c.option1) << std::hex << c.attribs;
        EXPECT_EQ(RBI::IsClonable(desc.get(), 7), c.other) << std::hex << c.attribs;
    }
    // Saved in instance data: evaluated, none of 0x40, 0x100, 0x200.
    EXPECT_TRUE(RBI::shouldSaveParam(lvtest::textDesc("P", 0x1 | 0x100000).get()));
    for (const std::uint64_t excluded : {0x40ULL, 0x100ULL, 0x200ULL}) {
        EXPECT_FALSE(RBI::shouldSaveParam(lvtest::textDesc("P", 0x1 | excluded).get())) << excluded;
    }
    EXPECT_FALSE(RBI::shouldSaveParam(lvtest::textDesc("P", 0x0).get()));
}

TEST_F(ReferenceBlockCloneValuesTest, PropertiesTravelByOptionAndOption0TakesPlaceColourPortsAndProduct)
{
    auto instanceProp = lvtest::textDesc("Instance", 0x1 | 0x100000);
    auto libraryProp = lvtest::textDesc("Library", 0x1);
    contexts.engine.rec.answerWith("getBlockPropertyDescriptors", [&](const vntest::RecordedCall& c) {
        c.arg<std::vector<VNPrmDesc*>*>(1)->push_back(instanceProp.get());
        c.arg<std::vector<VNPrmDesc*>*>(3)->push_back(libraryProp.get());
    });
    auto* ref = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref", 2, 3));
    ref->setGrParamValue(ReferenceBlock::PRM_SOURCE_PRODUCT_NAME, std::u16string(u"Kit"));
    static const Color_tag red{1.0, 0.0, 0.0, 2, 0};
    static const Color_tag blue{0.0, 0.0, 1.0, 4, 0};
    ref->setGrForegroundColorPtr(&red);
    ref->setGrBackgroundColorPtr(&blue);
    ref->setGrSelected(true);
    ref->setGrLocation(krrect{10, 20, 30, 40});
    // Properties sit at their list positions: 0 in each list.
    ref->setGrParamValue(0, std::u16string(u"from-source"));

    auto& copy = b.block(SFUNCTION_BLOCK, u"Copy", 0, 0);
    getBlockLinkInfo(&copy, true)->productBaseCode = u"OLD";
    EXPECT_EQ(RBI::CloneBlockPropertiesFromLibOrRefBlock(&copy, ref, RBI::REPLACEMENT), nullptr);
    // Only the instance property travels under option 0 (both lists share index 0 here).
    EXPECT_EQ(copy.getGrParamUValue(0, false), u"from-source");
    EXPECT_EQ(copy.getGrForegroundColorPtr(), &red);
    EXPECT_EQ(copy.getGrBackgroundColorPtr(), &blue);
    EXPECT_TRUE(copy.getGrSelected());
    EXPECT_EQ(copy.getGrLocation().right, 40);
    EXPECT_EQ(copy.getGrNumInputPorts(), 2);
    EXPECT_EQ(copy.getGrNumOutputPorts(), 3);
    EXPECT_EQ(getBlockLinkInfo(&copy)->productName, u"Kit");
    // An empty base code on the Reference block leaves the copy's as it was.
    EXPECT_EQ(getBlockLinkInfo(&copy)->productBaseCode, u"OLD");

    // Option 1: the library property, nothing of the option-0 steps.
    auto& inPlace = b.block(SFUNCTION_BLOCK, u"InPlace", 0, 0);
    ref->setGrParamValue(0, std::u16string(u"library-value"));
    EXPECT_EQ(RBI::CloneBlockPropertiesFromLibOrRefBlock(&inPlace, ref, RBI::IN_PLACE_LINK), nullptr);
    EXPECT_EQ(inPlace.getGrParamUValue(0, false), u"library-value");
    EXPECT_EQ(inPlace.getGrNumInputPorts(), 0);
    EXPECT_NE(inPlace.getGrBackgroundColorPtr(), &blue);
    EXPECT_FALSE(inPlace.getGrSelected());
    EXPECT_EQ(getBlockLinkInfo(&inPlace), nullptr);
}

TEST_F(ReferenceBlockCloneValuesTest, AnIOBlockTakesItsIOPropertiesAndStopsThere)
{
    auto& source = b.block(REFERENCE_BLOCK, u"Src", 0, 0);
    auto& io = b.block(CONSTANT_BLOCK, u"IO", 0, 1);
    contexts.engine.rec.answer("isIOBlock", true);
    contexts.engine.rec.failWith("copyIOProperties", Vantric::General::InternalError("io"));
    vnsvDiagnosticImpl* d = RBI::CloneBlockPropertiesFromLibOrRefBlock(&io, &source, RBI::REPLACEMENT);
    EXPECT_EQ(ids(d), (std::vector<std::string>{"Vantric:General:InternalError"}));
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(getBlockLinkInfo(&io), nullptr);
}

TEST_F(ReferenceBlockCloneValuesTest, DialogValuesFromTheLibraryPassTheOption1Test)
{
    auto lib = lvtest::textDesc("Lib", 0x1);
    auto inst = lvtest::textDesc("Inst", 0x1 | 0x100000);
    auto& library = b.block(CONSTANT_BLOCK, u"Library", 0, 1);
    auto& target = b.block(CONSTANT_BLOCK, u"Target", 0, 1);
    for (VNBlock* blk : {static_cast<VNBlock*>(&library), static_cast<VNBlock*>(&target)}) {
        lvtest::giveDialog(*blk, {lib, inst});
    }
    library.setGrParamValue(0, std::u16string(u"L"));
    library.setGrParamValue(1, std::u16string(u"I"));
    target.setGrParamValue(1, std::u16string(u"mine"));
    EXPECT_EQ(RBI::CloneDialogValuesFromLibBlock(&target, &library), nullptr);
    EXPECT_EQ(target.getGrParamUValue(0, false), u"L");
    EXPECT_EQ(target.getGrParamUValue(1, false), u"mine");
}

TEST_F(ReferenceBlockCloneValuesTest, InstanceValuesOnANewMaskSkipDialogOnlyNamesAndReportUnknownOnes)
{
    auto& library = b.block(CONSTANT_BLOCK, u"Library", 0, 1);
    lvtest::giveMask(library, {{"k", u"0"}, {"m", u"0"}});
    auto& target = b.block(CONSTANT_BLOCK, u"Target", 0, 1);
    auto gain = lvtest::textDesc("Gain");
    lvtest::giveDialog(target, {gain});
    LinkInfo* info = getBlockLinkInfo(&target, true);
    info->hasInstanceData = true;
    info->instanceData = {{u"Gain", {u"3", 0}}, {u"Nope", {u"x", 0}}, {u"k", {u"5", 0}}};

    vnsvDiagnosticImpl* d = RBI::CloneMaskValuesFromLibBlock(&target, &library);
    EXPECT_EQ(ids(d), (std::vector<std::string>{"Vantric:Commands:ParamUnknown"}));
    EXPECT_EQ(std::get<std::string>(d->items[0].message->getArguments()[1]), "Nope");
    vnsvDiscardDiagnostic(d);
    ASSERT_NE(target.getGrMask(), nullptr);
    EXPECT_EQ(target.getGrMask()->getParamValue(0), u"5");
    EXPECT_EQ(target.getGrMask()->getPromotedParameterResets(), 1);
    EXPECT_EQ(target.getGrParamUValue(0, false), u"");
}

TEST_F(ReferenceBlockCloneValuesTest, APopupValueRefusedFirstIsAcceptedAfterTheEarlierCallbacksRan)
{
    auto& library = b.block(CONSTANT_BLOCK, u"Library", 0, 1);
    bool earlierRan = false;
    auto mask = std::make_unique<VNMaskInterface>();
    mask->addParameter(lvtest::textDesc("a"), u"", [&](VNBlock*, int) -> vnsvDiagnosticImpl* {
        earlierRan = true;
        return nullptr;
    });
    mask->addParameter(lvtest::typedDesc("popup", 12), u"x");
    library.setGrMask(std::move(mask));
    auto& target = b.block(CONSTANT_BLOCK, u"Target", 0, 1);
    LinkInfo* info = getBlockLinkInfo(&target, true);
    info->hasInstanceData = true;
    info->instanceData = {{u"popup", {u"y", 0}}};
    contexts.engine.rec.answerOnceWith("setParamByName", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnostic(Vantric::Commands::BadSetParamValue(u"", u"Target", "popup"), "");
    });
    EXPECT_EQ(RBI::CloneMaskValuesFromLibBlock(&target, &library), nullptr);
    EXPECT_TRUE(earlierRan);
    EXPECT_EQ(target.getGrMask()->getParamValue(1), u"y");
}

TEST_F(ReferenceBlockCloneValuesTest, UpdateMaskWithLibBlockCarriesValuesByNameAndKeepsTheOldMaskOnFailure)
{
    auto& library = b.block(CONSTANT_BLOCK, u"Library", 0, 1);
    lvtest::giveMask(library, {{"a", u"lib-a"}, {"c", u"lib-c"}});
    auto& target = b.block(CONSTANT_BLOCK, u"Target", 0, 1);
    VNMaskInterface& old = lvtest::giveMask(target, {{"a", u"1"}, {"b", u"2"}});
    old.addParameter(lvtest::textDesc("hidden", 0x1 | RBI::ATTR_0x20000000), u"h");

    // Making the new mask fails: the block keeps its mask and values.
    contexts.engine.rec.failWith("createMaskFromLibraryMask", Vantric::General::InternalError("no mask"));
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateMaskWithLibBlock(&target, &library);
    EXPECT_EQ(ids(d), (std::vector<std::string>{"Vantric:General:InternalError"}));
    vnsvDiscardDiagnostic(d);
    ASSERT_NE(target.getGrMask(), nullptr);
    EXPECT_EQ(target.getGrMask()->getParameterNames(), (std::vector<std::u16string>{u"a", u"b", u"hidden"}));
    EXPECT_EQ(target.getGrMask()->getParamValue(1), u"2");
    EXPECT_EQ(contexts.engine.rec.count("registerMaskParamNodes"), 1u);

    lvtest::scriptEngine(contexts.engine);
    d = ReferenceBlock::UpdateMaskWithLibBlock(&target, &library);
    // "b" is gone from the library's mask; "hidden" is never read.
    EXPECT_EQ(ids(d), (std::vector<std::string>{"Vantric:Commands:ParamUnknown"}));
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(target.getGrMask()->getParameterNames(), (std::vector<std::u16string>{u"a", u"c"}));
    EXPECT_EQ(target.getGrMask()->getParamValue(0), u"1");
    EXPECT_EQ(target.getGrMask()->getParamValue(1), u"lib-c");
    EXPECT_EQ(contexts.engine.rec.count("releaseMaskParamNodes"), 2u);
}

TEST_F(ReferenceBlockCloneValuesTest, TheFirstInputOrElseTheFirstOutputTakesTheLibraryPortsConnectionCallback)
{
    auto& library = b.block(CONSTANT_BLOCK, u"Library", 1, 1);
    VNRootBD::setConnectionCallback(library.getGrInputPort(0), u"onIn()", 0);
    VNRootBD::setConnectionCallback(library.getGrOutputPort(0), u"onOut()", 0);
    auto& source = b.block(CONSTANT_BLOCK, u"Source", 0, 1);
    auto& both = b.block(CONSTANT_BLOCK, u"Both", 1, 1);
    auto& none = b.block(CONSTANT_BLOCK, u"None", 0, 0);
    EXPECT_EQ(RBI::ClonePortCallbackPropertiesFromLibBlock(&source, &library), nullptr);
    EXPECT_EQ(RBI::ClonePortCallbackPropertiesFromLibBlock(&both, &library), nullptr);
    EXPECT_EQ(RBI::ClonePortCallbackPropertiesFromLibBlock(&none, &library), nullptr);
    EXPECT_EQ(VNRootBD::getConnectionCallback(source.getGrOutputPort(0)), u"onOut()");
    EXPECT_EQ(VNRootBD::getConnectionCallback(both.getGrInputPort(0)), u"onIn()");
    EXPECT_EQ(VNRootBD::getConnectionCallback(both.getGrOutputPort(0)), u"");
}

TEST_F(ReferenceBlockCloneValuesTest, TheReferenceBlockStoresSavedMaskAndInstanceDialogValues)
{
    auto& source = b.block(CONSTANT_BLOCK, u"Linked", 0, 1);
    VNMaskInterface& mask = lvtest::giveMask(source, {{"k", u"4"}});
    mask.addParameter(lvtest::textDesc("skip", 0x1 | 0x40), u"s");
    auto inst = lvtest::textDesc("Inst");
    auto plain = lvtest::textDesc("Plain");
    lvtest::giveDialog(source, {inst, plain});
    source.setGrParamValue(0, std::u16string(u"i"));
    source.setGrParamValue(1, std::u16string(u"p"));
    const lvtest::ScopedInstanceParam marked(inst.get());
    auto* ref = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref", 0, 0));
    EXPECT_EQ(RBI::CloneDialogValuesToRefBlock(ref, &source), nullptr);
    const InstanceData* data = LinkInfo::getGrInstanceData(getBlockLinkInfo(ref));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->size(), 2u);
    EXPECT_EQ(data->at(u"k").value, u"4");
    EXPECT_EQ(data->at(u"Inst").value, u"i");
}

TEST_F(ReferenceBlockCloneValuesTest, RePopulateInstanceDataStoresTheOwnMaskAndKeepsAMaskOnTheLink)
{
    auto& block = b.block(CONSTANT_BLOCK, u"InPlace", 0, 1);
    auto own = std::make_unique<VNMaskInterface>();
    own->addParameter(lvtest::textDesc("k"), u"9");
    auto top = std::make_unique<VNMaskInterface>();
    top->addParameter(lvtest::textDesc("t"), u"top");
    top->setBaseMask(std::move(own));
    block.setGrMask(std::move(top));
    getBlockLinkInfo(&block, true)->maskOnLink = true;
    ReferenceBlock::rePopulateInstanceData(&block);
    EXPECT_EQ(get_param_instance_data(&block, u"k")->value, u"9");
    EXPECT_EQ(get_param_instance_data(&block, u"t"), nullptr);
    ASSERT_NE(block.getGrMask(), nullptr);
    EXPECT_EQ(block.getGrMask()->getParameterNames(), (std::vector<std::u16string>{u"t"}));
    EXPECT_EQ(block.getGrMask()->getBaseMask(), nullptr);
}

TEST_F(ReferenceBlockCloneValuesTest, NonReferenceValuesStopAtTheFirstDialogFailureButMaskValuesGoOn)
{
    auto a = lvtest::textDesc("A");
    auto bDesc = lvtest::textDesc("B");
    auto& source = b.block(CONSTANT_BLOCK, u"Old", 0, 1);
    lvtest::giveDialog(source, {a, bDesc});
    const lvtest::ScopedInstanceParam markedA(a.get());
    const lvtest::ScopedInstanceParam markedB(bDesc.get());
    lvtest::giveMask(source, {{"x", u"1"}, {"y", u"2"}});
    auto& target = b.block(CONSTANT_BLOCK, u"New", 0, 1);
    lvtest::giveMask(target, {{"y", u"0"}});
    // Neither A nor B exists on the target: the loop stops after A.
    vnsvDiagnosticImpl* d = RBI::CloneDialogValuesFromNonRefSrcToNonRefDst(&target, &source);
    EXPECT_EQ(ids(d), (std::vector<std::string>(2, "Vantric:Commands:ParamUnknown")));
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(target.getGrMask()->getParamValue(0), u"2");
    EXPECT_EQ(contexts.engine.rec.count("setParamByName"), 3u);
}

} // namespace
