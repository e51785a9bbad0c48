// The stand-ins the link-value code stands on: masks with values and callbacks, link data, instance
// data stores, dialog look-ups by name, the dirty-flag keeper, the compile state, connection
// callbacks, default blocks and the warning reported once per key.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/diagramgraph/BdCompileState.hpp"
#include "platform/blockdiagram/diagramgraph/PreserveBlockDiagramDirtyFlag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Makes a text parameter that differs from the others in its name alone. It is shared, because a
// mask and its copies refer to the same description.
std::shared_ptr<VNStringPrmDesc> text(const char* name)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(nullptr), VNPrmAttribs(0x1),
                                             nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

TEST(LinkValueStandIns, AMaskKeepsValuesAndCallbacksAndACopyHasItsOwnValues)
{
    VNMaskInterface mask;
    int calls = 0;
    // Captures the counter by reference and adds the index plus one, so a run for parameter 0 is
    // visible as 1. The null result means there is no error.
    mask.addParameter(text("a"), u"1", [&](VNBlock*, int i) -> vnsvDiagnosticImpl* {
        calls += i + 1;
        return nullptr;
    });
    mask.addParameter(text("b"), u"2");
    EXPECT_EQ(param_lookup("b", mask.getDialogInfo()), 1);
    EXPECT_EQ(param_lookup("c", mask.getDialogInfo()), -1);
    EXPECT_TRUE(param_exists("a", mask.getDialogInfo(), -1, nullptr));
    // The third argument takes part in the match: the parameter that is found with -1 is not found
    // with 11.
    EXPECT_FALSE(param_exists("a", mask.getDialogInfo(), 11, nullptr));
    VNMaskInterface copy(mask);
    // Set on the copy alone; the original still reads 1 afterwards, so the values are not shared,
    // although the descriptions are.
    copy.setParamValue(0, u"x", false);
    EXPECT_EQ(mask.getParamValue(0), u"1");
    EXPECT_EQ(copy.getParamValue(0), u"x");
    EXPECT_EQ(copy.getDialogInfo()->prmDescs, mask.getDialogInfo()->prmDescs);
    // The callback came along with the copy and still reaches the same counter. Parameter b was
    // added without one, so the copy has none at index 1.
    EXPECT_EQ(copy.runParamCallback(nullptr, 0), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(copy.hasParamCallback(1));
    EXPECT_TRUE(copy.hasDialog());
    EXPECT_FALSE(VNMaskInterface().hasDialog());
}

TEST(LinkValueStandIns, BlocksKeepLinkDataAndInstanceDataAndAnswerParametersByName)
{
    vntest::DiagramBuilder b(u"standins");
    auto& block = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrLinkData(&block), nullptr);
    // The second entry has no dialog values but counts all the same, giving two entries in the
    // order they were passed.
    VNRootBlockPlatformInfo::setGrLinkData(&block, {{u"Inner/Gain", {{"Gain", u"2"}}}, {u"X", {}}});
    ASSERT_EQ(VNRootBlockPlatformInfo::getGrNumLinkData(&block), 2);
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrLinkData(&block)[0].dialogValues[0].value, u"2");

    auto own = text("Own");
    VNPrmDesc* descs[] = {own.get()};
    // Gives the block a dialog parameter of its own, so that the look-ups by name below have to
    // cover both the mask and the block's dialog.
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(block.getDialogInfo(), descs, 1);
    block.setGrParamValue(0, std::u16string(u"o"));
    auto mask = std::make_unique<VNMaskInterface>();
    // A second owner is kept here because the mask is moved into the block, while the description
    // is still needed for the instance data below.
    auto k = text("k");
    mask->addParameter(k, u"m");
    block.setGrMask(std::move(mask));
    std::u16string value;
    // A null result means success, and the text is then in `value`. The mask's k is found first
    // here, and after it the block's Own.
    EXPECT_EQ(get_param_from_name(&block, "k", value), nullptr);
    EXPECT_EQ(value, u"m");
    EXPECT_EQ(get_param_from_name(&block, "Own", value), nullptr);
    EXPECT_EQ(value, u"o");
    // An unknown name gives a diagnostic instead, which the caller has to dispose of.
    vnsvDiagnosticImpl* d = get_param_from_name(&block, "None", value);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:Commands:ParamUnknown");
    vnsvDiscardDiagnostic(d);

    LinkInfo info;
    // The value is taken from the block by way of the description: k reads m from the mask and Own
    // reads o from the dialog. Both are filed under the parameter's name.
    LinkInfo::storeInstanceDataParam(&info, k.get(), 0, &block);
    LinkInfo::storeInstanceDataParam(&info, own.get(), 0, &block);
    ASSERT_NE(LinkInfo::getGrInstanceData(&info), nullptr);
    EXPECT_EQ(info.instanceData.at(u"k").value, u"m");
    EXPECT_EQ(info.instanceData.at(u"Own").value, u"o");
    // Although both were stored above, the answer is yes for the mask's parameter and no for the
    // block's own.
    EXPECT_TRUE(is_link_instance_param(&block, k.get()));
    EXPECT_FALSE(is_link_instance_param(&block, own.get()));
}

TEST(LinkValueStandIns, DiagramStateCallbacksAndDefaults)
{
    vntest::DiagramBuilder b(u"state");
    VNRootBD& diagram = b.diagram();
    // Both starting values are tried, since a guard that merely cleared or merely set the flag
    // would pass with one of them.
    for (const bool dirty : {false, true}) {
        diagram.setDirty(dirty);
        {
            PreserveBlockDiagramDirtyFlag keep(&diagram);
            keep.enable();
            // Changes the flag while the guard is alive; the end of this scope brings the earlier
            // value back.
            diagram.setDirty(!dirty);
        }
        EXPECT_EQ(diagram.isDirty(), dirty);
    }
    EXPECT_FALSE(IsBdBeingCompiled(&diagram));
    // Statuses 1 and 3 count as compiling, 4 does not, and neither does a missing diagram.
    for (const int status : {1, 3}) {
        diagram.setSimulationStatus(status);
        EXPECT_TRUE(IsBdBeingCompiled(&diagram)) << status;
    }
    diagram.setSimulationStatus(4);
    EXPECT_FALSE(IsBdBeingCompiled(&diagram));
    EXPECT_FALSE(IsBdBeingCompiled(nullptr));

    auto& block = b.block(CONSTANT_BLOCK, u"C", 1, 1);
    EXPECT_EQ(VNRootBD::setConnectionCallback(block.getGrInputPort(0), u"cb", 0), nullptr);
    EXPECT_EQ(VNRootBD::getConnectionCallback(block.getGrInputPort(0)), u"cb");
    // A port without a callback answers with an empty text; setting one on a null port, in
    // contrast, is an error and returns a diagnostic.
    EXPECT_EQ(VNRootBD::getConnectionCallback(block.getGrOutputPort(0)), u"");
    vnsvDiagnosticImpl* d = VNRootBD::setConnectionCallback(nullptr, u"cb", 0);
    EXPECT_NE(d, nullptr);
    vnsvDiscardDiagnostic(d);

    vnBlockRegistry::setDefaultBlock(SUBSYSTEM_BLOCK, &block);
    EXPECT_EQ(vnBlockRegistry::getDefaultBlock(SUBSYSTEM_BLOCK), &block);
    // The registry is reached without any object and so outlasts the diagram that holds this
    // block. The entry must be cleared before the block is gone, or it would point to a destroyed
    // one.
    vnBlockRegistry::setDefaultBlock(SUBSYSTEM_BLOCK, nullptr);
    EXPECT_EQ(vnBlockRegistry::getDefaultBlock(SUBSYSTEM_BLOCK), nullptr);
}

TEST(LinkValueStandIns, AWarningIsReportedOnlyTheFirstTimeItsKeyIsAskedFor)
{
    // The record of warnings is shared by the process, so it is emptied first to make the counts
    // below independent of earlier tests.
    vnsv::clearRecordedWarnings();
    vnsvReportAsWarningOnce(Vantric::General::InternalError("a"), std::u16string(u"lib"));
    // Dropped although its message is new: the key lib has been used, and the key decides, not the
    // text. The next call repeats the first message under another key and is recorded, which makes
    // two.
    vnsvReportAsWarningOnce(Vantric::General::InternalError("b"), std::u16string(u"lib"));
    vnsvReportAsWarningOnce(Vantric::General::InternalError("a"), std::u16string(u"other"));
    EXPECT_EQ(vnsv::recordedWarnings().size(), 2u);
    // Clearing also forgets the keys, so the same warning under lib is recorded again.
    vnsv::clearRecordedWarnings();
    vnsvReportAsWarningOnce(Vantric::General::InternalError("a"), std::u16string(u"lib"));
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1u);
    vnsv::clearRecordedWarnings();
}

} // namespace
