// The model-block query interface: the model-name check, the mode by compile context, the trigger
// and latch queries, the code-variant index, the variant override check, the mismatch flags and the
// questions passed to the compile target.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/ModelRefQueries.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Puts model blocks into a chosen state and checks what the query functions answer. The state
// comes from the block's parameters, its graphical interface lists, the diagram's simulation and
// build settings, and a scripted compile target. Many tests ask, change one setting and ask again,
// so settings pile up and the order of statements matters. A compiled form is given to the diagram
// before a compile target is created. Refusals arrive in two ways: as a returned diagnostic that
// the caller must free, or as a thrown exception.
std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// A list of texts as the interface keeps it: a structure with one field per root port.
Owned textList(const std::vector<const char*>& texts)
{
    // One name is needed for each text, so a list can hold at most four. The texts are placed by
    // position: the first belongs to port 0, whatever its field is called.
    static const char* const names[] = {"p1", "p2", "p3", "p4"};
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(texts.size()), names));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i]));
    }
    return s;
}

// Takes ownership of the diagnostic and frees it on return, so a caller must not use the pointer
// again. Null and a diagnostic without items both give an empty string; with several items the
// first one counts.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? std::string() : owned->items.front().identifier();
}

class ModelRefQueryInterfaceTest : public lbtest::LangBlocksTest {
protected:
    // The diagram takes over the block, and the reference stays good while the block remains
    // there.
    ModelRefBlock& model(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return b.adopt(newBlock(&b.blockContext()), name, graph);
    }
    // Supplies a compiled form without running a compile. Tests call it midway, so the same block
    // can be asked before and after one exists.
    void compiled() { b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram())); }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(ModelRefQueryInterfaceTest, StripCheckModelNameAcceptsTrimsAndRejectsAsTheRulesSay)
{
    ModelRefBlock& m = model(u"M");
    // The limit of 59 applies to the name without its extension: 59 letters plus ".vnx" make 63
    // characters and pass, while 60 letters with no extension are refused.
    const std::u16string max59(59, u'a');
    const std::u16string long60(60, u'b');
    struct Case {
        std::u16string name;
        mdlref::ModelRefEvalType type;
        int status;
        std::string expected; // empty: accepted
        std::u16string out;
    };
    // The host's diagram is called "model", so both "model" and "model.mdl" count as
    // self-references: the extension does not hide the match. The placeholder text depends on who
    // asks and when. At status 0 the engine and open evaluations take it, while refresh and strict
    // refuse it. The engine evaluation also refuses it at status 2, but takes it again at status
    // 4.
    const std::vector<Case> cases = {
        {u" child.mdl ", mdlref::EvalForEngine, 0, "", u"child.mdl"},
        {max59 + u".vnx", mdlref::EvalForEngine, 0, "", max59 + u".vnx"},
        {long60, mdlref::EvalForEngine, 0, "Vantric:modelReference:IllegalModelRefName", u""},
        {u"2bad", mdlref::EvalForEngine, 0, "Vantric:modelReference:InvalidModelrefName", u""},
        {u"model", mdlref::EvalForEngine, 0, "Vantric:modelReference:SelfReferenceNotAllowed", u""},
        {u"model.mdl", mdlref::EvalForEngine, 0, "Vantric:modelReference:SelfReferenceNotAllowed", u""},
        {u" <Enter Model Name> ", mdlref::EvalForEngine, 0, "", u"<Enter Model Name>"},
        {u"<Enter Model Name>", mdlref::EvalForRefresh, 0, "Vantric:modelReference:InvalidModelrefName", u""},
        {u"<Enter Model Name>", mdlref::EvalStrict, 0, "Vantric:modelReference:InvalidModelrefName", u""},
        {u"<Enter Model Name>", mdlref::EvalForOpen, 0, "", u"<Enter Model Name>"},
        {u"<Enter Model Name>", mdlref::EvalForEngine, 2, "Vantric:modelReference:InvalidModelrefName", u""},
        {u"<Enter Model Name>", mdlref::EvalForEngine, 4, "", u"<Enter Model Name>"},
    };
    for (const Case& c : cases) {
        b.diagram().setSimulationStatus(c.status);
        // The output starts with a marker, so a refusal that wrote to it would show. A refused
        // name must leave the caller's previous value alone.
        vnsvString out(u"unchanged");
        std::unique_ptr<vnsvDiagnosticImpl> d(mdlref::StripCheckModelName(&m, vnsvString(c.name), c.type, out));
        const std::string got = d == nullptr ? std::string() : d->items.front().identifier();
        EXPECT_EQ(got, c.expected) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(out.ustring(), c.expected.empty() ? c.out : u"unchanged");
        if (d != nullptr) {
            // A refusal has to carry the handle of the block it concerns, and no other.
            EXPECT_EQ(d->items.front().handles, std::vector<double>{m.getHandle()});
        }
        if (c.expected == "Vantric:modelReference:IllegalModelRefName") {
            // The second argument is the limit, 59, and not the length of the offered name, 60. It
            // must be held as a 64-bit integer, since std::get throws for any other alternative.
            EXPECT_EQ(std::get<std::int64_t>(d->items.front().message->getArguments().at(1)), 59);
        }
    }
    // The last row leaves the status at 4, so it is put back before the fixture is torn down.
    b.diagram().setSimulationStatus(0);
}

TEST_F(ModelRefQueryInterfaceTest, ABlockOutsideAnyDiagramNeverReferencesItselfAndTakesThePlaceholder)
{
    // The test keeps this block itself and never adds it to the diagram. The strict evaluation
    // refused the placeholder for a block inside a diagram; here the same text and evaluation
    // pass, so being outside a diagram makes the difference.
    auto loose = newBlock(&b.blockContext());
    vnsvString out;
    EXPECT_EQ(mdlref::StripCheckModelName(loose.get(), vnsvString(u"top"), mdlref::EvalStrict, out), nullptr);
    EXPECT_EQ(out.ustring(), u"top");
    EXPECT_EQ(mdlref::StripCheckModelName(loose.get(), vnsvString(u"<Enter Model Name>"), mdlref::EvalStrict, out),
              nullptr);
}

TEST_F(ModelRefQueryInterfaceTest, NormalModeModelNameIsCheckedStrictlyAndEmptyStaysEmpty)
{
    ModelRefBlock& m = model(u"M");
    mdlref::SetModelRefNormalModeModelName(&m, u" child_copy.mdl ");
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(&m), u"child_copy.mdl");
    // The name equals the diagram's own, and this setter reports the refusal by throwing. The next
    // check shows that the name stored before survives, so a caller that catches the exception
    // still has a usable value.
    EXPECT_THROW(mdlref::SetModelRefNormalModeModelName(&m, u"model"), vnsv::except::DiagnosticException);
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(&m), u"child_copy.mdl");
    // Empty text clears the stored name instead of being refused as an invalid one.
    mdlref::SetModelRefNormalModeModelName(&m, u"");
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(&m), u"");
}

TEST_F(ModelRefQueryInterfaceTest, ModeByContextFollowsTheCompiledDiagram)
{
    ModelRefBlock& normal = model(u"N");
    ModelRefBlock& accel = model(u"A");
    normal.setGrEnumParamValue(prm::SimulationMode, 0);
    accel.setGrEnumParamValue(prm::SimulationMode, 1);

    // No compiled form: the simulation mode answers.
    b.diagram().setRapidAccelSimStatus(1);
    // The rapid-accelerator status is already 1 here, yet it has no effect until the diagram has a
    // compiled form.
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkAcceleratedModeBasedOnContext(&normal));
    EXPECT_TRUE(mdlref::isAccelModeModelRef(&accel));

    // Compiled in a rapid-accelerator run: everything runs accelerated.
    compiled();
    // Nothing but the compiled form has been added since the last questions. It brings the status
    // of 1 into play, which outranks the block's own Normal setting.
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkAcceleratedModeBasedOnContext(&normal));
    EXPECT_FALSE(mdlref::isNormalModeModelRef(&normal));

    // An accelerated-simulation build with no normal-mode count runs nothing in Normal mode.
    b.diagram().setRapidAccelSimStatus(0);
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    // From here the settings add up. Build flag 0x2 with a count of 0 takes Normal away, and a
    // count of 1 gives it back. Flag C takes it away again although the count is still 1, and flag
    // D then outranks C. Moving one of these lines changes what the later checks prove.
    b.diagram().getCompBD()->setBuildFlags(0x2);
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    b.diagram().getCompBD()->setAccelCountA2(1);
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    b.diagram().setAccelBuildFlagC(true);
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    b.diagram().setNormalModeOptimisedFlagD(true);
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));

    // As the Accelerator-mode target of a model reference, nothing is Normal.
    b.diagram().setModelRefTargetKind(1);
    b.diagram().setModelRefTargetSubKind(2);
    // The count of 1 and flag D are still set, so the target kind outranks both of them.
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(&normal));
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkAcceleratedModeBasedOnContext(&normal));
    b.diagram().setModelRefTargetKind(0);
    b.diagram().setModelRefTargetSubKind(0);
}

TEST_F(ModelRefQueryInterfaceTest, SilAndPilNeedACompileThatAllowsThemAndGeneratesNoTargetCode)
{
    ModelRefBlock& sil = model(u"S");
    sil.setGrEnumParamValue(prm::SimulationMode, 2);
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkSILMode(&sil));
    // The block's own mode says SIL, but the question by context stays false until the diagram has
    // a compiled form.
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(&sil));
    compiled();
    EXPECT_TRUE(mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(&sil));
    b.diagram().getEditParams().xilSimulationAllowed = false;
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(&sil));
    // Allowed again, so that the next refusal can come from the build flag alone.
    b.diagram().getEditParams().xilSimulationAllowed = true;
    b.diagram().getCompBD()->setBuildFlags(0x1);
    EXPECT_FALSE(mdlref::vnIsMdlRefBlkSILOrPILModeBasedOnContext(&sil));
    EXPECT_TRUE(mdlref::isModelGeneratingTargetCode(&b.diagram(), b.diagram().getCompBD()));
    b.diagram().setRapidAccelSimStatus(1);
    // Build flag 0x1 is still set. The rapid-accelerator status overrides it, so the flag by
    // itself does not decide whether target code is being generated.
    EXPECT_FALSE(mdlref::isModelGeneratingTargetCode(&b.diagram(), b.diagram().getCompBD()));
    b.diagram().setRapidAccelSimStatus(0);
}

TEST_F(ModelRefQueryInterfaceTest, TriggerKindsFromTheTriggerTypeText)
{
    ModelRefBlock& m = model(u"M");
    struct Case {
        const char* text;
        int value;
        bool fcnCall;
        bool triggered;
    };
    // Empty text means no trigger and gives 4, while 0 is a real kind, "rising", so a caller
    // cannot test for zero to find an untriggered block. Unknown text such as "sideways" gives -1
    // but still counts as triggered: that query excludes just the empty text and "function-call".
    for (const Case& c : {Case{"", 4, false, false}, Case{"rising", 0, false, true}, Case{"either", 2, false, true},
                          Case{"function-call", 3, true, false}, Case{"sideways", -1, false, true}}) {
        m.setGrParamValue(prm::TriggerPortTriggerType, c.text);
        EXPECT_EQ(mdlref::get_modelref_trigport_trigger_type_enum(&m), c.value) << c.text;
        EXPECT_EQ(mdlref::IsFcnCallModelRefBlock(&m), c.fcnCall) << c.text;
        EXPECT_EQ(mdlref::IsTriggeredModelRefBlock(&m), c.triggered) << c.text;
    }
}

TEST_F(ModelRefQueryInterfaceTest, LatchSettingsComeFromBothListsOfTheInterface)
{
    ModelRefBlock& m = model(u"M");
    m.setGrNumInputPorts(2);
    auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
    info->setInputLatchParams(textList({"on", "off"}).get());
    info->setInputLatchOutsideParams(textList({"on", "on"}).get());
    // The block takes the interface over and the local pointer is null afterwards, so the lists
    // have to be filled in first.
    m.setGraphicalIntrfInfo(std::move(info));

    // No trigger port: never latched.
    EXPECT_EQ(mdlref::GetModelRefLatchInputParam(&m, 0), 0);
    m.setGrParamValue(prm::TriggerPortTriggerType, "function-call");
    // Port 0 is "on" in both lists and gives 2. Port 1 is "off" in the first list and "on" in the
    // outside list, and gives 1.
    EXPECT_EQ(mdlref::GetModelRefLatchInputParam(&m, 0), 2);
    EXPECT_EQ(mdlref::GetModelRefLatchInputParam(&m, 1), 1);

    // A list that no longer matches the ports counts as absent, and the user hears once.
    m.setGrNumInputPorts(3);
    // The entry for port 0 has not changed and gave 2 a moment ago. Two entries against three
    // ports make the whole list unusable, even for ports it still covers.
    EXPECT_EQ(mdlref::GetModelRefLatchInputParam(&m, 0), 0);
    EXPECT_TRUE(m.getInterfaceNoticeGiven());
}

TEST_F(ModelRefQueryInterfaceTest, BusQueriesReadWholeRootPortsOnly)
{
    ModelRefBlock& m = model(u"M");
    m.setGrNumOutputPorts(2);
    auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
    info->setOutportBusObjectNames(textList({"BusA", ""}).get());
    info->setOutputBusAsStruct(textList({"off", "on"}).get());
    m.setGraphicalIntrfInfo(std::move(info));
    EXPECT_EQ(mdlref::ModelRefGetOutportBusObjectName(&m, 0), "BusA");
    EXPECT_TRUE(mdlref::ModelRefGetBusOutputAsStruct(&m, 1));
    EXPECT_FALSE(mdlref::ModelRefGetBusOutputAsStruct(&m, 0));
    // Port 1 is an element of the expanded bus of root port 0: no name of its own.
    ctx.engine.rec.answerWith("mapModelBlockPort",
                              [](const vntest::RecordedCall&) { return std::pair<int, int>(0, 1); });
    // Root port 0 carries "BusA", so the empty name shows that an element does not inherit from
    // the port it belongs to. The structure answer for port 1 was true while the port stood for
    // itself, and turns false once it is mapped to an element of port 0.
    EXPECT_EQ(mdlref::ModelRefGetOutportBusObjectName(&m, 1), "");
    EXPECT_FALSE(mdlref::ModelRefGetBusOutputAsStruct(&m, 1));
}

TEST_F(ModelRefQueryInterfaceTest, PortNamesAndUnitsFromTheInterfaceAndTheEventPorts)
{
    ModelRefBlock& m = model(u"M");
    // Four inputs: two root ports named in the interface, followed by two event ports.
    m.setGrNumInputPorts(4);
    auto info = std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m);
    info->setInportNames(textList({"u", "v"}).get());
    info->setInputUnitExprs(textList({"m", "s"}).get());
    info->setOutportNames(textList({"y"}).get());
    m.setGraphicalIntrfInfo(std::move(info));
    ModelEventPortInfo& events = m.getMdlEventPortInfo();
    // The order of these two entries fixes their port numbers. With two names in the interface,
    // input 2 is the first event port and input 3 the second.
    events.mEventPorts.push_back(std::make_shared<ModelInitializePortInterface>());
    events.mEventPorts.push_back(std::make_shared<ModelResetPortInterface>(u"rst", false));

    EXPECT_EQ(mdlref::GetInportNameFromBlockPrmInSubclass(&m, 1), u"v");
    // Index 2 lies past the two interface names, so the event ports answer: the initialize port
    // with its fixed name, the reset port with the name it was given.
    EXPECT_EQ(mdlref::GetInportNameFromBlockPrmInSubclass(&m, 2), u"Initialize");
    EXPECT_EQ(mdlref::GetInportNameFromBlockPrmInSubclass(&m, 3), u"rst");
    EXPECT_EQ(mdlref::GetInportUnitFromBlockPrmInSubclass(&m, 0), u"m");
    // An event port has no unit in the interface, and the answer is empty text instead of an
    // error.
    EXPECT_EQ(mdlref::GetInportUnitFromBlockPrmInSubclass(&m, 2), u"");
    EXPECT_EQ(mdlref::GetOutportNameFromBlockPrmInSubclass(&m, 0), u"y");
    // The interface lists one output, so index 5 is out of range and also gives empty text.
    EXPECT_EQ(mdlref::GetOutportNameFromBlockPrmInSubclass(&m, 5), u"");
    EXPECT_FALSE(mdlref::ModelRefBlockSyncedFromDirtyModel(&m));
}

TEST_F(ModelRefQueryInterfaceTest, VariantsFromTheTargetOrTheVariantSwitch)
{
    mrtest::scriptCompTgts(ctx.engine);
    ModelRefBlock& m = model(u"M");
    EXPECT_FALSE(mdlref::GetModelRefIsOrContainsVariants(&m, true));
    m.setGrBooleanParamValue(prm::Variant, true);
    EXPECT_TRUE(mdlref::GetModelRefIsOrContainsVariants(&m, false));
    // Switched off again, so that the true answer further down can come just from the compile
    // target.
    m.setGrBooleanParamValue(prm::Variant, false);
    compiled();
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    // The cast relies on the scripting at the start of the test, which makes the engine hand out
    // test targets.
    auto& target = static_cast<mrtest::TestCompTgt&>(*m.getCompTgt());
    target.rec.answer("getIsOrContainsVariants", true);
    EXPECT_TRUE(mdlref::GetModelRefIsOrContainsVariants(&m, false));
    EXPECT_FALSE(mdlref::GetModelBlockOverridesVariant(&m));
    // No variant called "fast" has been defined. The query looks at whether an override is set,
    // not at whether it names something.
    m.setGrParamValue(prm::OverrideUsingVariant, "fast");
    EXPECT_TRUE(mdlref::GetModelBlockOverridesVariant(&m));
}

TEST_F(ModelRefQueryInterfaceTest, CodeVariantIndexOnlyWithTheFlagAndOverrideNamesAVariantExactly)
{
    ModelRefBlock& m = model(u"M");
    // The index is set on a block that is not marked as a code variant, so reading it gives -1 and
    // not 3.
    mdlref::SetMdlRefCodeVariantIndex(&m, 3);
    EXPECT_EQ(mdlref::GetMdlRefCodeVariantIndex(&m), -1);
    EXPECT_FALSE(mdlref::GetMdlRefIsCodeVariant(&m));

    // Without any variants there is nothing to compare with, and any name is accepted.
    EXPECT_EQ(mdlref::ValidateOverrideUsingVariantForMdlRefVariant(&m, "anything"), nullptr);
    const char* const f[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues", "SimulationMode"};
    // Field names and row values are matched by position, so the two arrays must keep the same
    // order and the same length of five.
    Owned v(dxCreateStructMatrix(1, 1, 5, f));
    const char* const row[] = {"fast", "child", "", "", "Accelerator"};
    for (int k = 0; k < 5; ++k) {
        dxSetFieldByNumber(v.get(), 0, k, dxCreateString(row[k]));
    }
    bool changed = false;
    ASSERT_EQ(m.getVariants().setFromDxArray(&m, v.get(), changed), nullptr);
    // Blanks around the name are ignored, but the rest must match in full: "fa" is refused
    // although "fast" begins with it.
    EXPECT_EQ(mdlref::ValidateOverrideUsingVariantForMdlRefVariant(&m, "  fast "), nullptr);
    EXPECT_EQ(identifierOf(mdlref::ValidateOverrideUsingVariantForMdlRefVariant(&m, "fa")),
              "Vantric:Variants:CannotOverrideVariant");
}

TEST_F(ModelRefQueryInterfaceTest, ClearingAFlagKeepsTheParentFlaggedWhileASiblingHasIt)
{
    auto outer = b.subsystem(u"Outer", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    ModelRefBlock& first = model(u"First", inner.graph);
    ModelRefBlock& second = model(u"Second", inner.graph);
    // Setting a flag on a block also marks the subsystems above it, here "Inner" and then "Outer".
    // Each kind of mismatch is kept apart, so the version flag stays clear.
    mdlref::UpdateBlockAndParentMismatchFlags(&first, true, mdlref::IOMismatch);
    mdlref::UpdateBlockAndParentMismatchFlags(&second, true, mdlref::IOMismatch);
    EXPECT_TRUE(mdlref::GetBlockMismatch(outer.block, mdlref::IOMismatch));
    EXPECT_FALSE(mdlref::GetBlockMismatch(outer.block, mdlref::VersionMismatch));

    // "Second" still has the flag, so "Inner" keeps its mark and the walk upwards ends there.
    // Clearing "Outer" at this point would hide a mismatch that still exists below it.
    mdlref::UpdateBlockAndParentMismatchFlags(&first, false, mdlref::IOMismatch);
    EXPECT_FALSE(mdlref::GetBlockMismatch(&first, mdlref::IOMismatch));
    EXPECT_TRUE(mdlref::GetBlockMismatch(inner.block, mdlref::IOMismatch));
    EXPECT_TRUE(mdlref::SubsystemContainsBlocksWithMismatch(inner.block, mdlref::IOMismatch));

    // No block in "Inner" has the flag any more, so its mark goes, and "Outer" then loses its own
    // for the same reason.
    mdlref::UpdateBlockAndParentMismatchFlags(&second, false, mdlref::IOMismatch);
    EXPECT_FALSE(mdlref::GetBlockMismatch(inner.block, mdlref::IOMismatch));
    EXPECT_FALSE(mdlref::GetBlockMismatch(outer.block, mdlref::IOMismatch));
    // Each subsystem whose mark was set or cleared was redrawn: both on each of the two settings,
    // none when the walk stopped at "Inner", both on the last clearing.
    EXPECT_EQ(ctx.graphical.rec.count("updateBlockDisplay"), 6U);

    // While the diagram is in simulation status 3 nothing is redrawn.
    b.diagram().setSimulationStatus(3);
    // The marks are still set all the way up in this state; the redraw count staying at 6 shows
    // that just the drawing is held back.
    mdlref::UpdateBlockAndParentMismatchFlags(&first, true, mdlref::VersionMismatch);
    EXPECT_TRUE(mdlref::GetBlockMismatch(outer.block, mdlref::VersionMismatch));
    EXPECT_EQ(ctx.graphical.rec.count("updateBlockDisplay"), 6U);
    b.diagram().setSimulationStatus(0);
}

TEST_F(ModelRefQueryInterfaceTest, ForwardedQuestionsNeedACompileTargetAndReachIt)
{
    mrtest::scriptCompTgts(ctx.engine);
    ModelRefBlock& m = model(u"M");
    // A step size has no sensible default, so asking without a compile target throws. The two
    // yes-or-no questions below answer false instead.
    EXPECT_THROW(mdlref::GetModelRefFixedStepSize(&m), vnsv::except::DiagnosticException);
    EXPECT_FALSE(mdlref::getHasSignalLogging(&m));
    EXPECT_FALSE(mdlref::ModelRefBlockNeedsReplacement(&m));

    compiled();
    ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
    auto& target = static_cast<mrtest::TestCompTgt&>(*m.getCompTgt());
    target.rec.answerWith("getFixedStepSize", [](const vntest::RecordedCall&) { return 0.25; });
    EXPECT_EQ(mdlref::GetModelRefFixedStepSize(&m), 0.25);
    mdlref::GetModelRefInputPortCompiledSignalLabel(&m, 1);
    mdlref::GetModelRefOutputPortCompiledSignalLabel(&m, 2);
    std::vector<vntest::RecordedCall> calls;
    // The target records its other calls too, so the label questions are picked out by name before
    // they are counted.
    for (const vntest::RecordedCall& call : target.rec.calls()) {
        if (call.op == "getCompiledSignalLabel") {
            calls.push_back(call);
        }
    }
    ASSERT_EQ(calls.size(), 2U);
    // The first argument is the port and the second tells inputs, 0, from outputs, 1. Both queries
    // share one operation on the target, so that second argument is all that separates them.
    EXPECT_EQ(calls[0].arg<int>(0), 1);
    EXPECT_EQ(calls[0].arg<int>(1), 0);
    EXPECT_EQ(calls[1].arg<int>(1), 1);

    target.setOptimizeInitCodeFlag(true);
    EXPECT_TRUE(mdlref::IsModelRefOptimizedInitCode(&m));
    b.diagram().setRapidAccelSimStatus(1);
    // The target's flag is still set, but a rapid-accelerator run makes the answer false.
    EXPECT_FALSE(mdlref::IsModelRefOptimizedInitCode(&m));
    b.diagram().setRapidAccelSimStatus(0);

    EXPECT_EQ(mdlref::GetModelRefParamInterface(&m), target.getPrmIntf());
    // Port arguments and the workspace reach the target unchanged.
    std::ostringstream sizes;
    mdlref::ModelRefWriteNonContSigSizeInBytes(&m, 3, sizes);
    // The next line reads through this pointer, so a missing call has to stop the test here.
    ASSERT_NE(target.rec.last("writeNonContSigSizeInBytes"), nullptr);
    EXPECT_EQ(target.rec.last("writeNonContSigSizeInBytes")->arg<int>(0), 3);
    const int data = 7;
    mdlref::RelinkModelRefSimStructDlgParam(&m, &data, 2);
    ASSERT_NE(target.rec.last("relinkSimStructDlgParam"), nullptr);
    // The address is compared, not the value 7, so the very same storage has to reach the target.
    EXPECT_EQ(target.rec.last("relinkSimStructDlgParam")->arg<const void*>(0), &data);
    EXPECT_EQ(target.rec.last("relinkSimStructDlgParam")->arg<int>(1), 2);
    EXPECT_EQ(mdlref::ModelRefGetLogicalDlgParamIdx(3), 80);

    // A function-call model block always needs replacing.
    m.setGrParamValue(prm::TriggerPortTriggerType, "function-call");
    EXPECT_TRUE(mdlref::ModelRefBlockNeedsReplacement(&m));
}

TEST_F(ModelRefQueryInterfaceTest, TheOriginalOfAReplacementWhenTheCompileRecordsThem)
{
    ModelRefBlock& original = model(u"O");
    ModelRefBlock& replacement = model(u"R");
    // The scripted answer compares addresses, so just the block "R" counts as a replacement. It
    // refers to locals of this test and must be asked while they exist.
    ctx.engine.rec.answerWith("isReplacementBlock",
                              [&](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0) == &replacement; });
    ctx.engine.rec.answerWith("getBlockReplacedBy", [&](const vntest::RecordedCall&) -> VNBlock* { return &original; });
    EXPECT_EQ(getOriginalBlockIfReplaced(static_cast<VNBlock*>(&replacement)), &replacement); // no compile
    compiled();
    // The engine could already name the original, but the compiled form does not record replaced
    // blocks yet, so the block itself comes back. Both the compiled form and that setting are
    // needed.
    EXPECT_EQ(getOriginalBlockIfReplaced(static_cast<VNBlock*>(&replacement)), &replacement);
    b.diagram().getCompBD()->setRecordsReplacedBlocks(true);
    EXPECT_EQ(getOriginalBlockIfReplaced(static_cast<VNBlock*>(&replacement)), &original);
    EXPECT_EQ(getOriginalBlockIfReplaced(static_cast<VNBlock*>(&original)), &original);
}

} // namespace
