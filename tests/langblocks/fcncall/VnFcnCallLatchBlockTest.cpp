// The function-call feedback latch: factory, pre-compile settings, clone, the reporters and the icon.

#include "langblocks/fcncall/VnFcnCallLatchBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Supplies a latch and a possible destination in the same diagram, plus the handle lists that the
// reporters are expected to attach.
class FcnCallLatchTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    // The builder returns a more general block type; the downcast relies on this block type being
    // created as a VnFcnCallLatchBlock.
    VnFcnCallLatchBlock& latch = static_cast<VnFcnCallLatchBlock&>(b.add(FCNCALLLATCH_BLOCK, u"Latch", 1, 1));
    // Two input ports, so that both port index 0 and port index 1 exist on the destination.
    vntest::TestBlock& dst = b.block(SUBSYSTEM_BLOCK, u"Dst", 2, 0);

    // The latch comes first. The lists are compared as vectors, so a reporter that attaches the
    // same handles in another order fails.
    std::vector<double> both() const { return {latch.getHandle(), dst.getHandle()}; }
    std::vector<double> latchOnly() const { return {latch.getHandle()}; }
};

// Checks the block as the factory delivers it, before it is part of a diagram or has a
// destination.
TEST_F(FcnCallLatchTest, TheDefaultBlock)
{
    // The factory hands over a raw pointer, and the caller owns the block.
    std::unique_ptr<VnFcnCallLatchBlock> fresh(VnFcnCallLatchBlock::createDefaultBlock(&b.blockContext()));
    EXPECT_EQ(fresh->getBlockType(), FCNCALLLATCH_BLOCK);
    EXPECT_EQ(fresh->getName(), u"Function-Call Feedback Latch");
    EXPECT_EQ(fresh->getGrNumInputPorts(), 1);
    EXPECT_EQ(fresh->getGrNumOutputPorts(), 1);
    EXPECT_TRUE(fresh->getIsRegisteredWithGraphicalObject());
    // Tests this one bit and leaves the other flags open.
    EXPECT_NE(fresh->getBlockTypeFlags() & 0x4000u, 0u);
    EXPECT_EQ(fresh->getDstBlock(), nullptr);
    // Without a destination the block is null and the port is -1, as 0 would be a real port index.
    EXPECT_EQ(fresh->getDstPort(), -1);
    EXPECT_TRUE(fresh->isVirtual());
    EXPECT_EQ(fresh->CreateExecutionBlock(), nullptr);
    EXPECT_EQ(fresh->unnamedLatch01(), nullptr);
    const vnDialogInfo* dialog = fresh->getDialogInfo();
    EXPECT_EQ(dialog->helpKey, "FCNCALL_LATCH");
    EXPECT_TRUE(dialog->prmDescs.empty());
    ASSERT_NE(dialog->description, nullptr);
    EXPECT_EQ((*dialog->description->getID())->getName(), "Vantric:dialog:VN_DSCPT_FCNCALL_LATCH");
    const VnBlockCapabilities* caps = fresh->getCapabilities();
    EXPECT_EQ(caps->set, 9);
    EXPECT_EQ(caps->entries, (std::vector<VnBlockCapabilities::Entry>{{12, 1, ""}}));
}

// Puts values in place that differ from the expected ones, so that each reset checked afterwards
// is a real change.
TEST_F(FcnCallLatchTest, PreCompileSettingsAndTheCloneReset)
{
    latch.setCompInputPortAttribBit(27, 0, true);
    latch.setCompOutputPortAttribBit(27, 0, true);
    // A bystander: this bit must survive, which shows that the initialization clears a single bit
    // and not the whole word.
    latch.setCompInputPortAttribBit(3, 0, true);
    latch.setPreCompInputPortDataType(0, 4);
    // A null result means that no error is reported.
    EXPECT_EQ(latch.InitPreCompData(), nullptr);
    EXPECT_EQ(latch.getPreCompInputPortDataType(0), -1);
    EXPECT_EQ(latch.getPreCompOutputPortComplexSignal(0), -1);
    EXPECT_TRUE(latch.getPreCompInputPortDims(0).isDynamic());
    EXPECT_TRUE(latch.getPreCompDisableInputScalarExpansion());
    EXPECT_TRUE(latch.getPreCompNDSignalCompliant());
    // Bits 27 and 3 were set on the input; clearing 27 leaves 1 << 3, which is 8. The output had
    // just bit 27 and ends at 0.
    EXPECT_EQ(latch.getCompInputPortAttribWord(0), std::uint64_t{1} << 3); // only bit 27 goes
    EXPECT_EQ(latch.getCompOutputPortAttribWord(0), 0u);
    // The bus type is reset by a separate method, so it is set after the first initialization and
    // checked after the second.
    latch.setPreCompInputPortBusType(0, 2);
    latch.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(latch.getPreCompInputPortBusType(0), 0);
    EXPECT_EQ(latch.getPreCompOutputPortBusType(0), 0);

    // The latch needs a destination here, or the check that the clone has none would prove
    // nothing.
    latch.setDst(&dst, 1);
    std::unique_ptr<VNBlock> clone(latch.Clone());
    auto* copy = dynamic_cast<VnFcnCallLatchBlock*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The link to the destination is not carried over by cloning, so a copy does not point at the
    // original's destination.
    EXPECT_EQ(copy->getDstBlock(), nullptr);
    EXPECT_EQ(copy->getDstPort(), -1);
    EXPECT_TRUE(copy->getIsRegisteredWithGraphicalObject());
}

// Runs the reporters from a table, comparing the raised message with its arguments and the
// attached block handles.
TEST_F(FcnCallLatchTest, EachReporterThrowsItsMessage)
{
    using namespace Vantric::FcnCall;
    // Must come first: some reporters, such as the multi-caller one, take no destination and use
    // the one stored in the latch.
    latch.setDst(&dst, 1);
    const std::u16string l = u"model/Latch";
    const std::u16string d = u"model/Dst";
    vntest::TestBlock& initiator = b.block(CONSTANT_BLOCK, u"Init", 0, 1);
    struct Case {
        // Kept as a callable so that the error is raised inside fctest::raised and not while the
        // table is being built.
        std::function<void()> report;
        std::shared_ptr<resource_core::BaseMsgID> message;
        std::vector<double> handles;
    };
    // Port numbers are zero-based in the calls and one-based in the messages: index 0 is reported
    // as 1, and index 2 as 3. The first three cases attach both blocks, the other five just the
    // latch.
    const std::vector<Case> cases = {
        {[&] { latch.reportErrorInvalidDstBlk(&dst); }, std::make_shared<FcnCallLatchInvalidDstBlock>(l, d), both()},
        {[&] { latch.reportErrorInvalidDstPort(&dst, 0); }, std::make_shared<FcnCallLatchInvalidDstPort>(l, 1, d),
         both()},
        {[&] { latch.reportErrorDstCalledByMultiCaller(); },
         std::make_shared<FcnCallLatchInvalidDstWithMultiCaller>(l, d), both()},
        {[&] { latch.reportErrorInvalidMultiDstsInsideMdlBlk(&dst, 2); },
         std::make_shared<FcnCallLatchInvalidMultiDstsInsideMdlBlk>(l, 3, d), latchOnly()},
        {[&] { latch.reportErrorVantricFcnInsideMdlBlkAlreadyLatched(&dst, 0, "f1"); },
         std::make_shared<FcnCallLatchRedundantVantricFcnInMdlRefLatched>(l, 1, d, "f1"), latchOnly()},
        {[&] { latch.reportErrorOutputUnconnected(); }, std::make_shared<FcnCallLatchInvalidDst>(l), latchOnly()},
        {[&] { latch.reportErrorInvalidInputDimsMode(); }, std::make_shared<FcnCallLatchDisallowVarSizeInput>(l),
         latchOnly()},
        {[&] { latch.reportErrorDstCalledByInitBlkWithWideFcnCallOutput(&initiator); },
         std::make_shared<FcnCallLatchInvalidWideFcnCall>(l, d, d, u"model/Init"), latchOnly()},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const fctest::Raised r = fctest::raised(cases[i].report);
        ASSERT_EQ(r.diagnostic.items.size(), 1u);
        // The pointers are dereferenced so that the messages themselves are compared, not their
        // addresses. The identifier is printed if they differ.
        EXPECT_TRUE(*r.diagnostic.items[0].message == *cases[i].message) << r.ids[0];
        EXPECT_EQ(r.diagnostic.items[0].handles, cases[i].handles);
    }
}

// One reporter serves three kinds of destination, and the block type decides which message it
// raises.
TEST_F(FcnCallLatchTest, TheModelBlockReporterChoosesByTheDestinationKind)
{
    using namespace Vantric::FcnCall;
    struct Case {
        InternalBlockTypeEnum type;
        std::string id;
    };
    const Case cases[] = {
        {MODELREFERENCE_BLOCK, "Vantric:FcnCall:FcnCallLatchInvalidDstPortOfMdlBlk"},
        {SFUNCTION_BLOCK, "Vantric:FcnCall:FcnCallLatchInvalidDstPortOfExpSFcnBlk"},
        {SUBSYSTEM_BLOCK, "Vantric:FcnCall:FcnCallLatchInvalidDstPortOfFcnCallCoreBlk"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The counter gives the blocks the distinct names T0, T1 and T2; a single character is
        // enough for up to ten cases.
        vntest::TestBlock& target = b.block(c.type, u"T" + std::u16string(1, static_cast<char16_t>(u'0' + n++)), 1, 0);
        const fctest::Raised r = fctest::raised([&] { latch.reportErrorInvalidDstPortOfMdlBlk(&target, 4); });
        ASSERT_EQ(r.ids, std::vector<std::string>{c.id});
        EXPECT_EQ(r.diagnostic.items[0].handles, (std::vector<double>{latch.getHandle(), target.getHandle()}));
        if (c.type == MODELREFERENCE_BLOCK) {
            // Port index 4 is reported as 5. This message takes the target's path twice and so has
            // four arguments, where the other two kinds have three.
            EXPECT_TRUE(*r.diagnostic.items[0].message ==
                        FcnCallLatchInvalidDstPortOfMdlBlk(u"model/Latch", 5, target.getFullPath(), target.getFullPath()));
        } else {
            EXPECT_EQ(r.diagnostic.items[0].message->getArguments().size(), 3u);
        }
    }
}

// One heading and one detail for each destination, 1 + 3 = 4 items, all within a single
// diagnostic.
TEST_F(FcnCallLatchTest, ThreeDestinationsGiveOneDiagnosticOfFourParts)
{
    using namespace Vantric::FcnCall;
    vntest::TestBlock& second = b.block(SUBSYSTEM_BLOCK, u"Second", 1, 0);
    const fctest::Raised r = fctest::raised(
        [&] { latch.reportErrorInvalidMultiDsts({{&dst, 0}, {&second, 0}, {&dst, 1}}); });
    ASSERT_EQ(r.diagnostic.items.size(), 4u);
    EXPECT_TRUE(*r.diagnostic.items[0].message == FcnCallLatchInvalidMultiDsts(u"model/Latch"));
    // The details follow the order of the list passed in. dst appears twice with port indices 0
    // and 1 and gets two details, for ports 1 and 2; it is not merged into one.
    EXPECT_TRUE(*r.diagnostic.items[1].message == FcnCallLatchInvalidMultiDstsDetail(1, u"model/Dst", u"model/Latch"));
    EXPECT_TRUE(*r.diagnostic.items[2].message ==
                FcnCallLatchInvalidMultiDstsDetail(1, u"model/Second", u"model/Latch"));
    EXPECT_TRUE(*r.diagnostic.items[3].message == FcnCallLatchInvalidMultiDstsDetail(2, u"model/Dst", u"model/Latch"));
    // The destinations are named in the text, while the handles refer just to the latch.
    for (const auto& item : r.diagnostic.items) {
        EXPECT_EQ(item.handles, latchOnly());
    }
}

// Goes from drawn text to a registered icon: both feature switches have to be on before the block
// reports a key and stops drawing itself.
TEST_F(FcnCallLatchTest, TheIconByTheGraphicsSwitches)
{
    const krrect rect{0, 0, 40, 60};
    {
        // Switches off: the block draws its text, centred, and reports no icon key.
        WinRec_tag window;
        latch.Draw(&window, &rect);
        // The text position is the middle of the rectangle: 60 / 2 = 30 across and 40 / 2 = 20
        // down, so the third field acts as the bottom edge and the fourth as the right edge.
        EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(0, 0, 40, 60)", "SetTextAlignment(1, 2)",
                                                          "MoveTo(30, 20)", "DrawString(<Lf>)"}));
        EXPECT_EQ(latch.getBlockIconKey(), "");
    }
    {
        // One switch alone changes nothing.
        vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, 1);
        EXPECT_EQ(latch.getBlockIconKey(), "");
    }
    // The scoped value in the block above has already ended, so this switch is set again, now
    // together with the second one.
    vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, 1);
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 2);
    WinRec_tag window;
    latch.Draw(&window, &rect);
    // With an icon key available, Draw leaves the window untouched.
    EXPECT_TRUE(window.calls.empty());
    // The icon is registered once, and only while the resource builder is active.
    const std::string key = VnFcnCallLatchBlock::ICON_KEY;
    // Registrations outlast a single test. If another one has already registered the icon, the
    // inactive case can no longer be observed and is skipped.
    const int before = VNBlockIcon::getBlockIconRegistrationCount(key);
    if (before == 0) {
        VNBlockIcon::MathGraphics::ResourceBuilder::setActive(false);
        // The key is returned even while the builder is inactive; what does not happen then is the
        // registration.
        EXPECT_EQ(latch.getBlockIconKey(), key);
        EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount(key), 0);
    }
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(true);
    EXPECT_EQ(latch.getBlockIconKey(), key);
    // The second call is there to show that asking again does not register again; the count below
    // must stay at 1.
    EXPECT_EQ(latch.getBlockIconKey(), key);
    // Switched off again so that later tests do not inherit an active builder.
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(false);
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount(key), 1);
    ASSERT_NE(VNBlockIcon::findBlockIcon(key), nullptr);
    // The doubled backslash is one character in the path, and the text is the same Lf that the
    // block draws when the switches are off.
    EXPECT_EQ(VNBlockIcon::findBlockIcon(key)->path, u"mathgraphics:$<\\text{Lf}>$");
}

} // namespace
