// The Assertion block itself: factory and parameter list, the in-force rule in icon, dialog and
// compiled flags, input types, the verification-result modes and the verification-data functions.

#include "tests/langblocks/non_virtual_blks/AssertionTestSupport.hpp"

#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <algorithm>

namespace {

using namespace asserttest;

class AssertionBlockTest : public AssertionTest {
protected:
    // Source -> Assertion, compiled.
    AssertionBlock& compiledAssertion()
    {
        VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
        AssertionBlock& a = assertion();
        b.connect(src, 0, a, 0);
        b.compile();
        return a;
    }
    static bool drewOverride(const WinRec_tag& window)
    {
        return std::find(window.calls.begin(), window.calls.end(), "DrawString(Override)") != window.calls.end();
    }
};

TEST_F(AssertionBlockTest, TheFactoryMakesTheDefaultBlockWithItsDialogAndNoRecord)
{
    // The factory hands ownership of the block to the caller, hence the unique_ptr.
    std::unique_ptr<VNBlock> made(AssertionBlock::CreateCoreDefaultAssertionBlock(&b.blockContext()));
    auto* block = dynamic_cast<AssertionBlock*>(made.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getBlockType(), ASSERTION_BLOCK);
    EXPECT_EQ(block->getName(), u"Assertion");
    EXPECT_EQ(block->getGrNumInputPorts(), 1);
    EXPECT_EQ(block->getGrNumOutputPorts(), 0);
    // The record is created later, by CheckPrmsAndCreateDlgPrmCache, so functions that take a
    // block must cope with null here.
    EXPECT_EQ(block->getBlkData(), nullptr);
    // The masks ask for certain bits to be set and say nothing about the others in the word.
    EXPECT_EQ(block->getGrFlagWord() & 0x4002U, 0x4002U);
    EXPECT_EQ(block->getAttribWord() & 0x101001EU, 0x101001EU);
    EXPECT_FALSE(block->isInsideForEach());
    EXPECT_STREQ(block->getGrParamValue(Prm::ENABLED, false), "on");
    EXPECT_STREQ(block->getGrParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false), "on");
    EXPECT_STREQ(block->getGrParamValue(Prm::ASSERTION_FAIL_FCN, false), "");
    EXPECT_STREQ(block->getGrParamValue(Prm::SAMPLE_TIME, false), "-1");
    EXPECT_STREQ(block->getGrParamValue(Prm::OVERIDE, false), "off");
    EXPECT_STREQ(block->getGrParamValue(Prm::ENABLED_COMPILE_VALUE, false), "on");

    // Without the engine's two descriptors the list still names its parameters by the fixed indices.
    const Prm* list = Prm::getInstance();
    ASSERT_EQ(list->getNumPrmDescs(), Prm::NUM_PARAMS);
    // The place in this array is the parameter index. The two nullptr entries, 4 and 6, belong to
    // the engine and are checked by index constant below.
    const char* names[] = {"Enabled", "AssertionFailFcn", "StopWhenAssertionFail", "SampleTime",
                           nullptr, "Overide", nullptr, "EnabledCompileValue"};
    for (int i = 0; i < Prm::NUM_PARAMS; ++i) {
        if (names[i] != nullptr) {
            EXPECT_EQ(list->getPrmDescs()[i]->getName(), names[i]) << i;
            // Block and list answer the same descriptor object, so a value set through the list's
            // descriptor acts on this block.
            EXPECT_EQ(block->getGrPrmDesc(i), list->getPrmDescs()[i]) << i;
        }
    }
    // With no answer from the engine, placeholders fill the two places; without them
    // EnabledCompileValue would slide down from its fixed index 7.
    EXPECT_FALSE(list->isEngineDescriptor(Prm::ENGINE_EXTRA_1));
    EXPECT_FALSE(list->isEngineDescriptor(Prm::ENGINE_EXTRA_2));
    EXPECT_EQ(list->getPrm(Prm::ENGINE_EXTRA_1)->getName(), "AssertionReserved4");
}

TEST_F(AssertionBlockTest, TheEnginesDescriptorsTakeThePlacesFourAndSix)
{
    auto extra1 = std::make_shared<VNStringPrmDesc>("EngineOne", nullptr, 0, nullptr, vnsvStringOrID(),
                                                    VNPrmAttribs::create(0), nullptr, nullptr,
                                                    static_cast<ParamCategory>(14));
    auto extra2 = std::make_shared<VNStringPrmDesc>("EngineTwo", nullptr, 0, nullptr, vnsvStringOrID(),
                                                    VNPrmAttribs::create(0), nullptr, nullptr,
                                                    static_cast<ParamCategory>(14));
    // The answers have to be in place before the list is built, because its constructor asks for
    // them.
    ctx.engine.rec.answer<std::shared_ptr<VNPrmDesc>>("getAssertionExtraPrmDesc1", extra1);
    ctx.engine.rec.answer<std::shared_ptr<VNPrmDesc>>("getAssertionExtraPrmDesc2", extra2);
    // A list of its own: the one from getInstance is shared and may have been built before the
    // engine had an answer.
    const Prm list;
    EXPECT_EQ(list.getPrmDescs()[Prm::ENGINE_EXTRA_1], extra1.get());
    EXPECT_EQ(list.getPrmDescs()[Prm::ENGINE_EXTRA_2], extra2.get());
    EXPECT_TRUE(list.isEngineDescriptor(Prm::ENGINE_EXTRA_1));
    // The neighbours keep their indices, 7 here and 5 on the next line, whoever supplies places 4
    // and 6.
    EXPECT_EQ(list.getPrmDescs()[Prm::ENABLED_COMPILE_VALUE]->getName(), "EnabledCompileValue");
    EXPECT_EQ(list.getPrmDescs()[Prm::OVERIDE]->getName(), "Overide");
}

// The in-force rule as the icon, the compiled disabled mark and the dialog show it.
TEST_F(AssertionBlockTest, TheInForceRuleInIconFlagsAndDialog)
{
    // The first three fields are set on the block, the other four are expected. In these rows in
    // force means mode 1, or mode 0 with Enabled or the override on. The Override text needs mode
    // 0, the override on and Enabled off. Enabled can be edited in mode 0 alone, the callback in
    // mode 1 or in mode 0 with Enabled on: in the third row the override puts the block in force,
    // yet the callback stays locked.
    struct Case {
        int mode;
        bool enabled;
        bool override;
        bool inForce;
        bool overrideText;
        bool enabledEditable;
        bool callbackEditable;
    };
    const Case cases[] = {
        {1, false, false, true, false, false, true},  // mode 1 forces it on
        {2, true, true, false, false, false, false},  // mode 2 forces it off, override included
        {0, false, true, true, true, true, false},    // on only through the override
        {0, true, false, true, false, true, true},
        {0, false, false, false, false, true, false},
        {3, false, false, false, false, false, false},
    };
    // One block serves the six rows, so each round has to set mode, Enabled and override again.
    AssertionBlock& a = compiledAssertion();
    // 0 selects drawing by window calls; with the switch at 2, Draw would record nothing to
    // inspect.
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " enabled " + std::to_string(c.enabled) + " override " +
                     std::to_string(c.override));
        setAssertMode(c.mode);
        a.setGrBooleanParamValue(Prm::ENABLED, c.enabled);
        a.getBlkData()->overrideFlag = c.override;
        EXPECT_EQ(a.isAssertionInForce(), c.inForce);

        WinRec_tag window;
        const krrect r{0, 0, 40, 60};
        a.Draw(&window, &r);
        EXPECT_EQ(drewOverride(window), c.overrideText);
        // The lever of the switch ends at one of two points. Both conditions are needed: the
        // closed end must be drawn and the open end must not.
        const bool closed = std::find(window.calls.begin(), window.calls.end(), "LineTo(30, 20)") != window.calls.end() &&
                            std::find(window.calls.begin(), window.calls.end(), "LineTo(6, 20)") == window.calls.end();
        EXPECT_EQ(closed, c.inForce);

        // The flags are cleared first, or bit 0x80 left by a disabled round could show up in a
        // round that is in force.
        a.setCompFlags(0);
        a.DoPostPropagationTasks();
        // Bit 0x80 is the reverse of in force, while 0x200 is set in either case.
        EXPECT_EQ((a.getCompFlags() & 0x80) != 0, !c.inForce);
        EXPECT_NE(a.getCompFlags() & 0x200, 0U);
        EXPECT_EQ(a.getCompForceEmitLevel(), 2);
        EXPECT_TRUE(a.getCompInputPortAcceptExprInXCG(0));

        a.DialogCallback(0);
        EXPECT_EQ(a.getGrParamEnabled(Prm::ENABLED), c.enabledEditable);
        EXPECT_EQ(a.getGrParamEnabled(Prm::ASSERTION_FAIL_FCN), c.callbackEditable);
        EXPECT_EQ(a.getGrParamEnabled(Prm::STOP_WHEN_ASSERTION_FAIL), c.callbackEditable);
    }
}

TEST_F(AssertionBlockTest, TheIconDrawsTheCheckMarkAndTheSwitchOrTheKey)
{
    AssertionBlock& a = assertion();
    {
        vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 0);
        EXPECT_EQ(a.getBlockIconKey(), "");
        WinRec_tag window;
        const krrect r{0, 0, 100, 100};
        a.Draw(&window, &r);
        ASSERT_GE(window.calls.size(), 4U);
        EXPECT_EQ(window.calls[0], "FrameAndFillIcon(0, 0, 100, 100)");
        // The circle from (0.5, 0.2) to (0.8, 0.8): left 50, right 80, top 20, bottom 80.
        EXPECT_EQ(window.calls[1], "FrameOval(20, 50, 80, 80)");
        ASSERT_EQ(window.polygons.size(), 1U);
        EXPECT_EQ(window.polygons[0].points.size(), 7U); // six points and back to the first
        EXPECT_EQ(window.polygons[0].points.front(), window.polygons[0].points.back());
    }
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 2);
    EXPECT_EQ(a.getBlockIconKey(), "BlockIcon.Assertion");
    WinRec_tag window;
    const krrect r{0, 0, 100, 100};
    // With the switch at 2 the block answers an icon key and leaves the window untouched, so the
    // two ways of drawing do not overlap.
    a.Draw(&window, &r);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(AssertionBlockTest, TogglingEnabledTellsTheEngineOnlyOfARealChangeOutsideLoading)
{
    AssertionBlock& a = assertion();
    auto* enabled = dynamic_cast<AssertionEnabledPrmDesc*>(Prm::getInstance()->getPrm(Prm::ENABLED));
    ASSERT_NE(enabled, nullptr);
    // Creating the block may already have reported to the engine; the counts below start from
    // here.
    ctx.engine.rec.clearCalls();
    EXPECT_EQ(enabled->setBooleanValue(&a, Prm::ENABLED, true, false), nullptr); // already on
    EXPECT_EQ(ctx.engine.rec.count("onAssertionSettingChanged"), 0U);

    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    // Loading mutes the report, not the change: the value read back is 0.
    EXPECT_EQ(enabled->setBooleanValue(&a, Prm::ENABLED, false, false), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("onAssertionSettingChanged"), 0U);
    EXPECT_EQ(a.getGrParamIntValue(Prm::ENABLED), 0);
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);

    // Enabled is off since the loading step, so on is a real change and gives the first report.
    EXPECT_EQ(enabled->setBooleanValue(&a, Prm::ENABLED, true, false), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("onAssertionSettingChanged"), 1U);

    // An error of the engine comes back as the setter's result, and the caller has to discard that
    // diagnostic.
    ctx.engine.rec.failWith("onAssertionSettingChanged", Vantric::General::InternalError("changed"));
    vnsvDiagnosticImpl* diagnostic = enabled->setBooleanValue(&a, Prm::ENABLED, false, false);
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(diagnostic->items.at(0).message->getKey(), "InternalError");
    VNBlock::DiscardDiagnostic(diagnostic);
}

TEST_F(AssertionBlockTest, TheOverrideAndTheCompileValueKeepTheirValuesWhereThePartSays)
{
    AssertionBlock& a = assertion();
    auto* override = dynamic_cast<OverridePrmDesc*>(Prm::getInstance()->getPrm(Prm::OVERIDE));
    auto* compile = dynamic_cast<EnabledCompileValuePrmDesc*>(Prm::getInstance()->getPrm(Prm::ENABLED_COMPILE_VALUE));
    ASSERT_NE(override, nullptr);
    ASSERT_NE(compile, nullptr);
    EXPECT_EQ(override->setBooleanValue(&a, Prm::OVERIDE, true, false), nullptr);
    EXPECT_TRUE(override->getBooleanValue(&a, Prm::OVERIDE, false));
    EXPECT_TRUE(a.getBlkData()->overrideFlag);

    std::unique_ptr<VNBlock> bare(AssertionBlock::CreateCoreDefaultAssertionBlock(&b.blockContext()));
    // Without a record there is no place for the override: the set returns no diagnostic, and the
    // value still reads false.
    EXPECT_EQ(override->setBooleanValue(bare.get(), Prm::OVERIDE, true, false), nullptr);
    EXPECT_FALSE(override->getBooleanValue(bare.get(), Prm::OVERIDE, false));

    EXPECT_TRUE(compile->getBooleanValue(&a, Prm::ENABLED_COMPILE_VALUE, false));
    EXPECT_EQ(compile->setBooleanValue(&a, Prm::ENABLED_COMPILE_VALUE, false, false), nullptr);
    EXPECT_STREQ(a.getGrParamValue(Prm::ENABLED_COMPILE_VALUE, false), "off");
    EXPECT_FALSE(compile->getBooleanValue(&a, Prm::ENABLED_COMPILE_VALUE, false));

    // The cached Enabled value becomes the compile value after propagation.
    b.compile();
    a.setGrBooleanParamValue(Prm::ENABLED, true);
    // Setting the parameter alone changes just the parameter; this call takes it into the cache
    // that DoPostPropagationTasks reads next, so the two calls must keep this order.
    a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    a.DoPostPropagationTasks();
    EXPECT_STREQ(a.getGrParamValue(Prm::ENABLED_COMPILE_VALUE, false), "on");
}

TEST_F(AssertionBlockTest, PreCompileSettingsAndCapabilities)
{
    AssertionBlock& a = assertion();
    a.InitOrCheckPreCompileData();
    EXPECT_EQ(a.getPreCompInputPortDataType(0), -1);
    EXPECT_EQ(a.getPreCompInputPortDims(0), VnDims::DYN_DIMS);
    EXPECT_TRUE(a.getPreCompDirectFeedthrough());
    EXPECT_TRUE(a.getPreCompFixedInMinorStep());
    EXPECT_TRUE(a.getPreCompDisableInputScalarExpansion());
    EXPECT_EQ(a.getPrecompDisallowConstTs(), 1);
    EXPECT_TRUE(a.getPreCompNDSignalCompliant());
    const VnBlockCapabilities* caps = a.getCapabilities();
    ASSERT_NE(caps, nullptr);
    ASSERT_EQ(caps->entries.size(), 1U);
    EXPECT_EQ(caps->entries[0].capability, 12);
    EXPECT_EQ(caps->entries[0].support, 1);
}

TEST_F(AssertionBlockTest, InputTypesMustBeBuiltInOrFixedPoint)
{
    AssertionBlock& a = compiledAssertion();
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    // Registering gives a type its id, and the category set on the next line decides whether the
    // port takes it: fixed point passes, the struct is refused.
    const int fixpt = table.registerDataType("sfix16_En4", 0);
    table.getDataType(fixpt)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    const int other = table.registerDataType("MyStruct", 0);
    table.getDataType(other)->category = VNTypeSys::DT_CATEGORY_STRUCT;

    a.setCompInputPortDataTypeFcn(0, 2); // int8
    EXPECT_EQ(a.getCompInputPortDataType(0), 2);
    a.setCompInputPortDataTypeFcn(0, fixpt);
    EXPECT_EQ(a.getCompInputPortDataType(0), fixpt);
    try {
        a.setCompInputPortDataTypeFcn(0, other);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getKey(), "InvPortDType");
        const auto& args = e.get_message_id().getArguments();
        // The arguments come in a fixed order, block path, type name, block type; the path is wide
        // text and the others narrow, and std::get throws on the wrong one.
        ASSERT_EQ(args.size(), 3U);
        EXPECT_EQ(std::get<std::u16string>(args[0]), u"m/Assert");
        EXPECT_EQ(std::get<std::string>(args[1]), "MyStruct");
        EXPECT_EQ(std::get<std::string>(args[2]), "Assertion");
    }
    EXPECT_EQ(a.getCompInputPortDataType(0), fixpt); // the port keeps its type
}

// The verification-result modes, the test work vectors and the Disable-method mark.
TEST_F(AssertionBlockTest, VerificationModesFollowTheSwitchesTheTargetAndTheSurroundings)
{
    // r and t are the two feature switches, buildMode and simMode are set on the compiled diagram,
    // and the fields from sim on are expected. In these rows sim needs r and a place outside For
    // Each, cg needs sim and t, and the four work vectors need cg and the vnrt.hbx target.
    struct Case {
        const char* name;
        int r, t;
        const char* target;
        bool inForEach;
        int buildMode;
        int simMode;
        bool sim, cg;
        int dworks;
        bool mark;
        int warnings;
    };
    // The mark depends on the modes too: with grt.hbx, buildMode 0 gives no mark, buildMode 1
    // gives it, and simMode 2 takes it away again. The For Each rows show the same effect of
    // simMode 2.
    const Case cases[] = {
        {"switch off", 0, 1, "vnrt.hbx", false, 0, 0, false, false, 0, true, 0},
        {"real-time target", 1, 1, "vnrt.hbx", false, 1, 0, true, true, 4, false, 0},
        {"other target, simulation", 1, 1, "grt.hbx", false, 0, 0, true, true, 0, false, 0},
        {"other target, code generation", 1, 1, "grt.hbx", false, 1, 0, true, true, 0, true, 0},
        {"other target, accelerated", 1, 1, "grt.hbx", false, 1, 2, true, true, 0, false, 0},
        {"target switch off", 1, 0, "vnrt.hbx", false, 1, 0, true, false, 0, true, 0},
        {"inside For Each", 1, 1, "vnrt.hbx", true, 0, 0, false, false, 0, true, 1},
        {"inside For Each, accelerated", 1, 1, "vnrt.hbx", true, 0, 2, false, false, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a host and diagram of its own, so work vectors and types registered in
        // one row cannot reach the next.
        lbtest::LangBlocksHost other(u"m");
        vntest::DiagramBuilder& d = other.builder();
        BDConfigSetInfo::getCodeGenComponent(d.diagram()).systemTargetFile = c.target;
        vnGraph* graph = nullptr;
        if (c.inForEach) {
            auto ss = d.subsystem(u"FE", 0, 0);
            ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
            d.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph);
            // back() is the For Each block just added, so this line has to follow the add
            // directly; the iterator slot then names that block.
            ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, ss.graph->getBlocks().back());
            graph = ss.graph;
        }
        auto& a = dynamic_cast<AssertionBlock&>(d.add(ASSERTION_BLOCK, u"A", 1, 0, graph));
        d.compile();
        // The modes belong to the compiled diagram, so they are set after compile and before the
        // explicit DoPostPropagationTasks whose results are checked.
        d.diagram().getCompBD()->setBuildMode(c.buildMode);
        d.diagram().getCompBD()->setSimulationMode(c.simMode);
        vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, c.r);
        vnfeature::ScopedValue t(*VNFEAT_VerifyResultForAssertInVNRT, c.t);
        // Compiling may have left warnings; clearing them makes the count belong to the call
        // below.
        vnsv::clearRecordedWarnings();
        a.DoPostPropagationTasks();
        EXPECT_EQ(a.isVerifyResultModeSIM(), c.sim);
        EXPECT_EQ(a.isVerifyResultModeCG(), c.cg);
        EXPECT_EQ(a.isInsideForEach(), c.inForEach && c.r > 0);
        ASSERT_EQ(a.getCompNumDWork(), c.dworks);
        if (c.dworks == 4) {
            // The type is looked up by name because its id depends on the table; an id of 0 or
            // more shows that it was registered.
            const int info = d.diagram().getDataTypeTable().getDataTypeId("vnTestBlkInfo_t");
            ASSERT_GE(info, 0);
            EXPECT_EQ(d.diagram().getDataTypeTable().getDataType(info)->size, 32);
            const std::pair<const char*, int> expected[4] = {
                {"vntestBlkInfo", info}, {"vntestLastResultTime", 0}, {"vntestFinalResult", 6}, {"vntestCurrentResult", 6}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(a.getCompDWorkName(i), expected[i].first);
                EXPECT_EQ(a.getCompDWork(i).dataType, expected[i].second);
                EXPECT_EQ(a.getCompDWorkWidth(i), 1);
            }
        }
        EXPECT_EQ((a.getCompFlags2() & 0x1000) != 0, c.mark);
        const auto warnings = vnsv::recordedWarnings();
        ASSERT_EQ(warnings.size(), static_cast<std::size_t>(c.warnings));
        if (c.warnings == 1) {
            EXPECT_EQ(warnings[0].items.at(0).identifier(), "Vantric:blocks:AssertionInsideIteratorNoVerifyStreaming");
            EXPECT_EQ(std::get<std::string>(warnings[0].items.at(0).message->getArguments().at(0)), "m/FE/A");
        }
    }
}

TEST_F(AssertionBlockTest, AVerificationSubsystemKeepsTheTestWorkVectorsOut)
{
    setTarget("vnrt.hbx");
    auto outer = maskedSubsystem(u"V", u"VerificationSubsystem");
    // The unmasked subsystem lies between the block and the verification subsystem, so the search
    // has to climb past the immediate parent.
    auto inner = maskedSubsystem(u"Plain", u"", outer.graph);
    AssertionBlock& a = assertion(u"A", inner.graph);
    AssertionBlock& top = assertion(u"Top");
    EXPECT_TRUE(a.isInsideVerificationSubsystem(&a));
    EXPECT_FALSE(top.isInsideVerificationSubsystem(&top));
    b.compile();
    a.DoPostPropagationTasks();
    EXPECT_EQ(a.getCompNumDWork(), 0);
    EXPECT_TRUE(a.isVerifyResultModeSIM());
    top.DoPostPropagationTasks();
    // Same diagram, same target: the block outside still gets its four vectors, so the 0 above
    // comes from the surroundings.
    EXPECT_EQ(top.getCompNumDWork(), 4);
}

TEST_F(AssertionBlockTest, OnlyTheImmediateCheckSubsystemIsHighlighted)
{
    auto check = maskedSubsystem(u"Check", u"Checks_SMax");
    auto nested = maskedSubsystem(u"Inner", u"", check.graph);
    auto other = maskedSubsystem(u"Other", u"Something");
    AssertionBlock& direct = assertion(u"A", check.graph);
    AssertionBlock& deeper = assertion(u"B", nested.graph);
    AssertionBlock& elsewhere = assertion(u"C", other.graph);
    EXPECT_EQ(direct.getBlockForHighlightInModel(&direct), check.block);
    // Here the search does not climb: Inner is the parent and has no check mask, so the block
    // itself is highlighted although Check lies further out.
    EXPECT_EQ(deeper.getBlockForHighlightInModel(&deeper), &deeper);
    EXPECT_EQ(elsewhere.getBlockForHighlightInModel(&elsewhere), &elsewhere);
}

TEST_F(AssertionBlockTest, FixedPointPropertiesLiveWhileTheInputIsFixedPoint)
{
    AssertionBlock& a = compiledAssertion();
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int fixpt = table.registerDataType("sfix8_En2", 0);
    table.getDataType(fixpt)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    // The port type is changed after compiling, and DoPostPropagationTasks is run by hand to make
    // the block react to it.
    a.setCompInputPortDataType(0, fixpt);
    a.DoPostPropagationTasks();
    ASSERT_NE(a.getBlkData()->fixptProperties, nullptr);
    EXPECT_TRUE(AssertionIsInFixptMode(&a, 1));
    EXPECT_TRUE(AssertionIsInFixptMode(&a, 0));
    a.DoPostPropagationTasks(); // again: the old properties are freed (the leak check sees it)
    // Back to a type that is not fixed point: the next run releases the properties and leaves
    // null, and the two mode queries then answer false.
    a.setCompInputPortDataType(0, 0);
    a.DoPostPropagationTasks();
    EXPECT_EQ(a.getBlkData()->fixptProperties, nullptr);
    EXPECT_FALSE(AssertionIsInFixptMode(&a, 1));
    EXPECT_FALSE(AssertionIsInFixptMode(&a, 0));
}

TEST_F(AssertionBlockTest, VerificationDataIsSharedMarkedAndRemoved)
{
    AssertionBlock& a = assertion();
    b.diagram().setDirty(false);
    dxArray* empty = dxCreateDoubleMatrix(0, 0);
    // An empty matrix means no data. The block has none yet, so nothing changes and the diagram is
    // not marked dirty.
    EXPECT_EQ(setVnvData(&a, empty, 0), nullptr);
    EXPECT_FALSE(b.diagram().isDirty());
    EXPECT_EQ(getVnvData(&a, 0), nullptr);

    dxArray* data = dxCreateDoubleScalar(3.0);
    EXPECT_EQ(setVnvData(&a, data, 0), nullptr);
    EXPECT_TRUE(b.diagram().isDirty());
    ASSERT_NE(getVnvData(&a, 0), nullptr);
    // The block holds its own array, not the caller's, so the caller still owns data and frees it
    // at the end.
    EXPECT_NE(getVnvData(&a, 0), data);
    EXPECT_EQ(dxGetScalar(getVnvData(&a, 0)), 3.0);

    // A clone keeps the data, not the override or the shadow block.
    a.getBlkData()->overrideFlag = true;
    // Sets the shadow block on the original, so that the clone has something to leave behind: it
    // answers -1.0 where the original answers its own handle.
    a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    std::unique_ptr<VNBlock> cloned(a.Clone());
    auto* copy = dynamic_cast<AssertionBlock*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getBlkData(), nullptr);
    ASSERT_NE(getVnvData(copy, 0), nullptr);
    EXPECT_EQ(dxGetScalar(getVnvData(copy, 0)), 3.0);
    EXPECT_FALSE(copy->getBlkData()->overrideFlag);
    EXPECT_EQ(get_ShadowObject(copy, 0), -1.0);
    EXPECT_EQ(get_ShadowObject(&a, 0), a.getHandle());

    // A failed copy keeps the data the block had.
    dxArray* other = dxCreateDoubleScalar(5.0);
    // 0 makes the next allocation fail, and -1 switches this off again right after the call,
    // before the test goes on.
    dxtesting::failAllocationsAfter(0);
    vnsvDiagnosticImpl* failed = setVnvData(&a, other, 0);
    dxtesting::failAllocationsAfter(-1);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(failed));
    VNBlock::DiscardDiagnostic(failed);
    // The failed call leaves the old array in place, so 3.0 is still read and 5.0 is not seen. A
    // new value may replace the old one just when its copy has succeeded.
    EXPECT_EQ(dxGetScalar(getVnvData(&a, 0)), 3.0);

    b.diagram().setDirty(false);
    // The same empty matrix now removes data that exists, which is a change, so this time the
    // diagram becomes dirty.
    EXPECT_EQ(setVnvData(&a, empty, 0), nullptr);
    EXPECT_TRUE(b.diagram().isDirty());
    EXPECT_EQ(getVnvData(&a, 0), nullptr);
    dxDestroyArray(other);
    dxDestroyArray(data);
    dxDestroyArray(empty);
}

TEST_F(AssertionBlockTest, TheDefaultBlockWithoutARecordIsHandledSoundly)
{
    std::unique_ptr<VNBlock> made(AssertionBlock::CreateCoreDefaultAssertionBlock(&b.blockContext()));
    auto* block = static_cast<AssertionBlock*>(made.get());
    dxArray* data = dxCreateDoubleScalar(1.0);
    vnsvDiagnosticImpl* refused = setVnvData(block, data, 0);
    // With no record the data has nowhere to go, and the caller gets a diagnostic it has to
    // discard, unlike the override setter, which returns null.
    ASSERT_NE(refused, nullptr);
    VNBlock::DiscardDiagnostic(refused);
    EXPECT_EQ(getVnvData(block, 0), nullptr);
    EXPECT_EQ(get_ShadowObject(block, 0), -1.0);
    EXPECT_FALSE(AssertionIsInFixptMode(block, 1));
    block->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    // The call above made the missing record, entered the block as its own shadow block and told
    // the engine once.
    ASSERT_NE(block->getBlkData(), nullptr);
    EXPECT_EQ(block->getBlkData()->shadowBlock, block);
    EXPECT_EQ(ctx.engine.rec.count("createAssertionObject"), 1U);
    dxDestroyArray(data);
}

} // namespace
