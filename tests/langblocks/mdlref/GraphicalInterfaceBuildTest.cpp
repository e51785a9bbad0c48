// Building the graphical interface record of a loaded diagram, and the record of a small model
// written into a model file and read back.

#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/datadict/vnidSystem.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/VNMdfModel.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ResetSpecs = VnGrClasses::VNContext::ResetSpecs;
using P = InportBlockPrmDescs;

class GraphicalInterfaceBuild : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    // Every switch the build reads, off unless a test turns it on.
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 0};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 0};
    vnfeature::ScopedValue rates{*VNFEAT_FcnCallAdaptationForRateBasedModel, 0};
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 0};
    vnfeature::ScopedValue components{*VNFEAT_ImprovedComponentModeling, 0};

    std::shared_ptr<vnsGraphicalInterface> build() { return vnGetGraphicalInterface(&b.diagram()); }

    // Scripts the name an Outport shows at its port and the bracket flag.
    void scriptOutportDisplay(int choice, std::u16string shown, bool bracketed)
    {
        ctx.engine.rec.answer("getOutportIconDisplay", choice);
        ctx.engine.rec.answerWith("getOutportDisplayedSignalName", [shown, bracketed](const vntest::RecordedCall& c) {
            *c.arg<std::u16string*>(1) = shown;
            *c.arg<bool*>(2) = bracketed;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }

    // A subsystem made a reset subsystem by an event listener with that identifier.
    void resetSubsystem(const std::u16string& name, const std::u16string& identifier, bool withInitialize)
    {
        const auto s = b.subsystem(name, 0, 0);
        auto* listener = dynamic_cast<EventListenerBlock*>(&b.add(NAMED_BLOCK, u"Event Listener", 0, 0, s.graph));
        ASSERT_NE(listener, nullptr);
        ASSERT_EQ(listener->setResetIdentifier(identifier), nullptr);
        listener->setEventType(withInitialize ? EventListenerBlock::EVENT_RESET_WITH_INITIALIZE
                                              : EventListenerBlock::EVENT_RESET);
    }

    // The model arguments the diagram declares (no defaults, none promoted).
    void arguments(const std::vector<std::u16string>& names)
    {
        std::vector<VNRootBD::ModelArgument> declared;
        for (const std::u16string& name : names) {
            declared.push_back({name, u"", false});
        }
        b.diagram().setModelArguments(std::move(declared));
    }

    // A model block referencing `model`.
    VNBlock& modelBlock(const std::u16string& name, const std::u16string& model, vnGraph* graph = nullptr)
    {
        VNBlock& block = b.add(MODELREFERENCE_BLOCK, name, 0, 0, graph);
        SetModelRefNameDialog(&block, model);
        return block;
    }
};

std::vector<std::u16string> texts(const std::vector<vnsvString>& list)
{
    std::vector<std::u16string> out;
    for (const vnsvString& s : list) {
        out.push_back(s.ustring());
    }
    return out;
}

} // namespace

TEST_F(GraphicalInterfaceBuild, AnEmptyDiagramWithEverySwitchOffGivesEmptyListsAndTheDiagramsSettings)
{
    b.diagram().setModelRevision(u"1.12");
    b.diagram().setOrderedModelArguments(false);
    const auto r = build();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->inports.empty() && r->outports.empty() && r->trigports.empty() && r->enableports.empty());
    EXPECT_TRUE(r->connports.empty() && r->modelReferenceNames.empty() && r->externalFileReferences.empty());
    EXPECT_TRUE(r->providedFunctions.empty() && r->requiredFunctions.empty() && r->testPointedSignals.empty());
    EXPECT_TRUE(r->resetEvents.empty() && r->periodicEvents.empty() && r->parameterArguments.empty());
    EXPECT_EQ(r->modelVersion.ustring(), u"1.12");
    EXPECT_TRUE(r->paramArgNames.empty());
    EXPECT_FALSE(r->hasParameterArgumentInfo);
    EXPECT_FALSE(r->orderedModelArguments);
    EXPECT_FALSE(r->isExportFunctionModel);
    EXPECT_EQ(ctx.engine.rec.count("appendConnectionPorts"), 0U);
    EXPECT_EQ(ctx.engine.rec.count("getPeriodicRates"), 0U);
}

TEST_F(GraphicalInterfaceBuild, ADisplayedNameFollowsTheIconChoiceTheNameDisplayAndTheBrackets)
{
    const struct {
        int choice;
        bool nameShown;
        const char16_t* shown;
        bool bracketed;
        const char16_t* expected;
    } cases[] = {
        {0, false, u"", false, u""},       {0, true, u"", false, u"Out1"},     {1, false, u"x", true, u"<x>"},
        {1, false, u"x", false, u"x"},     {2, false, u"<x>", false, u"x"},    {1, false, u"<x", false, u"x"},
        {1, false, u"<x>", true, u"<x>"},  {1, false, u"  ", false, u""},     {1, true, u" ", true, u"Out1"},
    };
    VNBlock& out = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.nameShown << " " << fl::i18n::to_string(c.shown));
        out.setGrFlagWord(c.nameShown ? (out.getGrFlagWord() | VNRootBlock::GR_FLAG_NAME_SHOWN)
                                      : (out.getGrFlagWord() & ~VNRootBlock::GR_FLAG_NAME_SHOWN));
        scriptOutportDisplay(c.choice, c.shown, c.bracketed);
        vnsGraphicalInterface record;
        mdlref::addOutportToInterface(&out, ctx.engine, &record);
        ASSERT_EQ(record.outports.size(), 1U);
        EXPECT_EQ(record.outports[0].displayName.ustring(), c.expected);
    }
}

TEST_F(GraphicalInterfaceBuild, AnInportShowingItsNumberWithNameDisplayOffShowsNothing)
{
    VNBlock& in = b.add(INPORT_BLOCK, u"In\n1", 0, 1);
    in.setGrEnumParamValue(P::ICON_DISPLAY, 0);
    in.setGrFlagWord(in.getGrFlagWord() & ~VNRootBlock::GR_FLAG_NAME_SHOWN);
    const auto r = build();
    ASSERT_EQ(r->inports.size(), 1U);
    EXPECT_EQ(r->inports[0].displayName.ustring(), u"");
    EXPECT_EQ(r->inports[0].name, u"In 1");
    EXPECT_EQ(r->inports[0].unitExpr.ustring(), u"inherit");
    EXPECT_EQ(r->inports[0].latch, GraphicalInterface::Inport::NO_LATCH);
}

TEST_F(GraphicalInterfaceBuild, NullPortBlocksGiveEmptyEntries)
{
    vnsGraphicalInterface record;
    mdlref::addInportToInterface(nullptr, b.root().getPortMap(), &record);
    mdlref::addOutportToInterface(nullptr, ctx.engine, &record);
    ASSERT_EQ(record.inports.size(), 1U);
    ASSERT_EQ(record.outports.size(), 1U);
    EXPECT_EQ(record.inports[0].unitExpr.ustring(), u"inherit");
    EXPECT_TRUE(record.inports[0].name.empty() && record.inports[0].signalName.empty());
    EXPECT_FALSE(record.inports[0].outputFunctionCall);
    EXPECT_EQ(record.outports[0].unitExpr.ustring(), u"inherit");
    EXPECT_FALSE(record.outports[0].busAsStruct);
}

TEST_F(GraphicalInterfaceBuild, PeriodicRatesAreSortedNumberedAndWrittenAsNumberTexts)
{
    const vnfeature::ScopedValue on1(*VNFEAT_InitTermSubsystems, 1);
    const vnfeature::ScopedValue on2(*VNFEAT_FcnCallAdaptationForRateBasedModel, 1);
    ctx.engine.rec.answer("getPeriodicRates",
                          std::vector<std::pair<double, double>>{{0.1, 0.0}, {0.01, 0.005}, {1.0, 0.0}});
    const auto r = build();
    ASSERT_EQ(r->periodicEvents.size(), 3U);
    const std::vector<std::u16string> periods{u"0.01", u"0.1", u"1"};
    const std::vector<std::u16string> offsets{u"0.005", u"", u""};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r->periodicEvents[i].period.ustring(), periods[i]);
        EXPECT_EQ(r->periodicEvents[i].offset.ustring(), offsets[i]);
        EXPECT_EQ(r->periodicEvents[i].index.ustring(), fl::i18n::to_ustring(std::to_string(i + 1)));
    }
    EXPECT_EQ(mdlref::periodicEventNumberText(2.0), "2");
    EXPECT_EQ(mdlref::periodicEventNumberText(-3.0), "-3");
    EXPECT_EQ(mdlref::periodicEventNumberText(1e12), "1e+12");
}

TEST_F(GraphicalInterfaceBuild, ResetSubsystemsOfOneNameGiveOneEventWithTheFirstOnesFlagMergedWithAModelsEvents)
{
    const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
    resetSubsystem(u"R1", u"warm", true);
    resetSubsystem(u"R2", u"warm", false);
    modelBlock(u"M", u"child");
    ctx.engine.rec.answerWith("getModelBlockEvents", [](const vntest::RecordedCall& c) {
        *c.arg<bool*>(2) = true;
        c.arg<ResetSpecs*>(3)->emplace(u"cold", false);
        c.arg<ResetSpecs*>(3)->emplace(u"warm", false);
    });
    const auto r = build();
    ASSERT_EQ(r->resetEvents.size(), 2U);
    EXPECT_EQ(r->resetEvents[0].name.ustring(), u"cold");
    EXPECT_FALSE(r->resetEvents[0].includeImplicitInitialize);
    EXPECT_EQ(r->resetEvents[1].name.ustring(), u"warm");
    EXPECT_TRUE(r->resetEvents[1].includeImplicitInitialize);
    EXPECT_FALSE(r->hasInitializeEvent);
    EXPECT_TRUE(r->hasTerminateEvent);
}

TEST_F(GraphicalInterfaceBuild, DottedFunctionsAreNeverProvidedAndUndefinedOnesAreAlwaysRequired)
{
    // A root function-call Inport makes the diagram an export-function model.
    VNBlock& in = b.add(INPORT_BLOCK, u"Call", 0, 1);
    in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    ctx.engine.rec.answer("isRootLevelPortBlock", true);
    VNBlock& definer = b.block(CONSTANT_BLOCK, u"F", 0, 0);
    b.root().getFunctionCatalog().registerFunction("f", &definer);
    b.root().getFunctionCatalog().registerFunction("s.g", &definer);
    b.root().getFunctionCatalog().registerFunction("h", nullptr);
    ctx.graphical.rec.answer("getFunctionObjectHandle", 42.0);
    ctx.graphical.rec.answer("getFunctionPrototypes", std::vector<std::u16string>{u"y = f", u"y = g(u)", u"y = f(u)", u"z = f(v)"});
    ctx.engine.rec.answer("getFunctionTextList", std::vector<std::u16string>{u"a", u"b"});
    const auto r = build();
    EXPECT_TRUE(r->isExportFunctionModel);
    ASSERT_EQ(r->providedFunctions.size(), 1U);
    EXPECT_EQ(r->providedFunctions[0].name, u"f");
    EXPECT_EQ(r->providedFunctions[0].prototype, u"Gy = f(u)");
    EXPECT_EQ(r->providedFunctions[0].infoList, u"a/b/");
    ASSERT_EQ(r->requiredFunctions.size(), 1U);
    EXPECT_EQ(r->requiredFunctions[0].name, u"h");
}

TEST_F(GraphicalInterfaceBuild, AFunctionWithoutADefinerIsRequiredInAnOrdinaryModelToo)
{
    b.root().getFunctionCatalog().registerFunction("h", nullptr);
    const auto r = build();
    EXPECT_FALSE(r->isExportFunctionModel);
    ASSERT_EQ(r->requiredFunctions.size(), 1U);
    EXPECT_EQ(ctx.graphical.rec.count("getFunctionPrototypes"), 0U);
}

TEST_F(GraphicalInterfaceBuild, AModelBlockInALinkedSubsystemIsANameButNotAFileReference)
{
    const vnfeature::ScopedValue on(*VNFEAT_GraphicalInterfaceExternalFileReferences, 1);
    const auto linked = b.subsystem(u"Lib", 0, 0);
    linked.block->setGrReferenceBlock(u"lib/Sub");
    modelBlock(u"M", u"child", linked.graph);
    VNBlock& top = modelBlock(u"Top", u"other");
    VNBlock& commented = modelBlock(u"Off", u"third");
    commented.setCommentedStatus(1);
    const auto r = build();
    EXPECT_EQ(texts(r->modelReferenceNames),
              (std::vector<std::u16string>{u"model/Lib/M|child", u"model/Top|other", u"model/Off|third"}));
    ASSERT_EQ(r->externalFileReferences.size(), 2U);
    EXPECT_EQ(r->externalFileReferences[0].path.ustring(), u"model/Lib");
    EXPECT_EQ(r->externalFileReferences[0].type, GraphicalInterface::ExternalFileReference::LIBRARY_BLOCK);
    EXPECT_EQ(r->externalFileReferences[0].reference.ustring(), u"lib/Sub");
    EXPECT_EQ(r->externalFileReferences[1].path.ustring(), u"model/Top");
    EXPECT_EQ(r->externalFileReferences[1].type, GraphicalInterface::ExternalFileReference::MODEL_BLOCK);
    EXPECT_EQ(r->externalFileReferences[1].reference.ustring(), u"other");
    EXPECT_EQ(r->externalFileReferences[1].sid.ustring(), fl::i18n::to_ustring(std::to_string(top.getSID())));
}

TEST_F(GraphicalInterfaceBuild, TestPointRecordsAreCopiedAndTheirDiagnosticIsThrown)
{
    ModelRefSigInfo info;
    info.blockPath = vnsvString(u"model/G");
    info.int2 = 7;
    info.pathList.emplace_back(vnsvString(u"model/G"), 3);
    ctx.engine.rec.answerWith("getTestPointRecords", [info](const vntest::RecordedCall& c) {
        static_cast<std::vector<ModelRefSigInfo>*>(c.arg<void*>(1))->push_back(info);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    const auto r = build();
    ASSERT_EQ(r->testPointedSignals.size(), 1U);
    EXPECT_EQ(r->testPointedSignals[0].blockPath.ustring(), u"model/G");
    EXPECT_EQ(r->testPointedSignals[0].int2, 7);
    EXPECT_EQ(r->testPointedSignals[0].pathList, info.pathList);

    // A diagnostic in reply stops the build; nothing half-built is handed out.
    ctx.engine.rec.failWith("getTestPointRecords", Vantric::General::InternalError("no test points"));
    EXPECT_THROW(build(), fl::except::IException);
}

TEST_F(GraphicalInterfaceBuild, ArgumentNamesAndInfoFollowTheModelAndTheSwitch)
{
    b.diagram().setModelArguments({{u"k", u"", false}, {u"g", u"", false}});
    EXPECT_EQ(build()->paramArgNames.ustring(), u"k,g");
    // The argument entries come only with the switch.
    EXPECT_FALSE(build()->hasParameterArgumentInfo);
    EXPECT_TRUE(build()->parameterArguments.empty());
    const vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    EXPECT_EQ(build()->parameterArguments.size(), 2U);
    b.diagram().setModelArguments({});
    EXPECT_TRUE(build()->paramArgNames.empty());
    EXPECT_TRUE(build()->hasParameterArgumentInfo);
    EXPECT_TRUE(build()->parameterArguments.empty());
}

namespace {

// The instance-parameter system of a diagram and the elements of blocks, given for one test and
// taken back after it.
struct ScopedInstanceParameters {
    const VNRootBD* diagram;
    std::vector<const VNBlock*> blocks;
    explicit ScopedInstanceParameters(const VNRootBD* d) : diagram(d) { vnid::System::attach(d, std::make_shared<vnid::System>()); }
    ~ScopedInstanceParameters()
    {
        vnid::System::detach(diagram);
        for (const VNBlock* block : blocks) {
            vnid::Block::detach(block);
        }
    }
    ScopedInstanceParameters(const ScopedInstanceParameters&) = delete;
    ScopedInstanceParameters& operator=(const ScopedInstanceParameters&) = delete;

    void workspace(const std::string& name, std::optional<std::string> text)
    {
        vnid::System::forDiagram(diagram)->getImpl().setParameter({name, std::move(text), {}});
    }
    void blockParameter(const VNBlock& block, const std::string& key, std::optional<std::string> display)
    {
        std::shared_ptr<vnid::Block> element = vnid::Block::forBlock(&block);
        if (element == nullptr) {
            element = std::make_shared<vnid::Block>(VNMdfModel::getInstance());
            vnid::Block::attach(&block, element);
            blocks.push_back(&block);
        }
        element->getImpl().setParameter({key, std::nullopt, vnid::ValueSpecification::Impl({"", std::move(display)})});
    }
};

struct ArgumentEntry {
    std::u16string displayName, argName, fullPath, defaultValue;
    bool promote;
    bool operator==(const ArgumentEntry&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ArgumentEntry& e)
    {
        return out << fl::i18n::to_string(e.displayName) << " | " << fl::i18n::to_string(e.argName) << " | "
                   << fl::i18n::to_string(e.fullPath) << " | " << fl::i18n::to_string(e.defaultValue) << " | " << e.promote;
    }
};

std::vector<ArgumentEntry> entries(const vnsGraphicalInterface& record)
{
    std::vector<ArgumentEntry> out;
    for (const auto& a : record.parameterArguments) {
        out.push_back({a.displayName.ustring(), a.argName.ustring(), a.fullPath.ustring(), a.defaultValue.ustring(),
                       a.promoteToAllAncestors});
    }
    return out;
}

} // namespace

TEST_F(GraphicalInterfaceBuild, ParameterArgumentsOfTheWorkspaceAndOfBlocksGetTheirEntriesInOrder)
{
    const vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    ScopedInstanceParameters tables(&b.diagram());
    VNBlock& shown = modelBlock(u"Inner", u"leaf");
    VNBlock& plain = modelBlock(u"Other", u"leaf2");
    tables.workspace("k", "promoted");
    tables.workspace("h", "");
    tables.blockParameter(shown, "Gain", "gainOfInner");
    tables.blockParameter(shown, "0", "nameOfInner");
    ctx.engine.rec.answerWith("getBlockByPath", [&](const vntest::RecordedCall& c) -> VNBlock* {
        const auto& path = c.arg<std::u16string>(0);
        return path == u"model/Inner" ? &shown : path == u"model/Other" ? &plain : nullptr;
    });
    arguments({u"k", u"g", u"h", u"model/Inner/Gain", u"model/Other/Gain", u"model/Inner/0", u"model/Other/0"});

    const std::vector<ArgumentEntry> expected = {
        // Workspace arguments: passed on only with a non-empty optional text; one missing from the
        // table has none.
        {u"k", u"k", u"<Model Workspace>", u"", true},
        {u"g", u"g", u"<Model Workspace>", u"", false},
        {u"h", u"h", u"<Model Workspace>", u"", false},
        // A block parameter by name: its display text, else block name and key; the key as value.
        {u"gainOfInner", u"model/Inner/Gain", u"model/Inner", u"Gain", false},
        {u"Other_Gain", u"model/Other/Gain", u"model/Other", u"Gain", false},
        // By dialog index: its display text, else block name and the dialog parameter's name; the
        // parameter's current text as value.
        {u"nameOfInner", u"model/Inner/0", u"model/Inner", u"leaf", false},
        {u"Other_ModelNameDialog", u"model/Other/0", u"model/Other", u"leaf2", false},
    };
    const auto r = build();
    EXPECT_TRUE(r->hasParameterArgumentInfo);
    EXPECT_EQ(entries(*r), expected);
}

TEST_F(GraphicalInterfaceBuild, AnArgumentNamingNoBlockParameterOfTheModelStopsTheBuild)
{
    const vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    VNBlock& inner = modelBlock(u"Inner", u"leaf");
    ctx.engine.rec.answerWith("getBlockByPath", [&](const vntest::RecordedCall& c) -> VNBlock* {
        return c.arg<std::u16string>(0) == u"model/Inner" ? &inner : nullptr;
    });
    // No block at the path, no path at all, no key, an index past the dialog parameters, a key
    // that is neither a name nor an index.
    for (const char* argument : {"model/Gone/Gain", "2x", "model/Inner/", "model/Inner/100000", "model/Inner/1e3"}) {
        SCOPED_TRACE(argument);
        arguments({u"k", fl::i18n::to_ustring(argument)});
        EXPECT_EQ(lbtest::raised([&] { build(); }),
                  (lbtest::Message{"Vantric:modelReference:ParameterArgumentNamesNoBlockParameter", {argument, "model"}}));
    }
}

TEST(GraphicalInterfaceOfALoadedModel, TheArgumentsSavedWithTheModelAreListed)
{
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext;
    mrtest::ModelFilesOnSearchPath files;
    const vnfeature::ScopedValue on(*VNFEAT_ParameterTestPoint, 1);
    {
        lbtest::LangBlocksHost host(u"leaf");
        host.builder().diagram().setModelArguments({{u"k", u"4", false}, {u"leaf/Inner/0", u"", false}});
        ASSERT_EQ(SetModelRefNameDialog(&host.builder().add(MODELREFERENCE_BLOCK, u"Inner", 0, 0), u"deep"), nullptr);
        vnsSaveBlockDiagram(host.builder().diagram(),
                            fl::i18n::to_ustring((files.folder / "leaf.mdl").string()), true);
    }
    const std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"leaf", &loadContext);
    ASSERT_NE(loaded, nullptr);
    VNBlock* inner = loaded->getRootGraph()->getBlocks().at(0);
    ctx.engine.rec.answerWith("getBlockByPath", [inner](const vntest::RecordedCall& c) -> VNBlock* {
        return c.arg<std::u16string>(0) == u"leaf/Inner" ? inner : nullptr;
    });
    const auto r = vnGetGraphicalInterface(loaded.get());
    EXPECT_EQ(r->paramArgNames.ustring(), u"k,leaf/Inner/0");
    // A workspace argument takes no default from the declaration: the record lists no values.
    const std::vector<ArgumentEntry> expected = {
        {u"k", u"k", u"<Model Workspace>", u"", false},
        {u"Inner_ModelNameDialog", u"leaf/Inner/0", u"leaf/Inner", u"deep", false},
    };
    EXPECT_EQ(entries(*r), expected);
}

TEST_F(GraphicalInterfaceBuild, ASmallModelsRecordWrittenAndReadBackIsEqualOnEveryField)
{
    const vnfeature::ScopedValue on1(*VNFEAT_InitTermSubsystems, 1);
    const vnfeature::ScopedValue on2(*VNFEAT_GraphicalInterfaceExternalFileReferences, 1);
    ctx.engine.rec.answer("isRootLevelPortBlock", true);
    ctx.engine.rec.answer("getBusObjectNameFromDataType", std::string("BusA"));
    ctx.engine.rec.answer("getOutportSignalName", std::u16string(u"y"));

    VNBlock& bus = b.add(INPORT_BLOCK, u"BusIn", 0, 1);
    bus.setGrParamValue(P::OUT_DATA_TYPE_STR, "Bus: BusA");
    bus.getGrOutputPort(0)->setSignalName(u"busSig");
    VNBlock& call = b.add(INPORT_BLOCK, u"Call", 0, 1);
    call.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.addControlPort({&b.rootSubsystem(), &b.root()}, CONTROLPORT_TRIGGER);
    resetSubsystem(u"R", u"warm", true);
    const auto linked = b.subsystem(u"Lib", 0, 0);
    linked.block->setGrReferenceBlock(u"lib/Sub");
    VNBlock& inner = modelBlock(u"M", u"child", linked.graph);
    // A promoted workspace argument and one of the model block's dialog parameters.
    const vnfeature::ScopedValue on3(*VNFEAT_ParameterTestPoint, 1);
    ScopedInstanceParameters tables(&b.diagram());
    tables.workspace("k", "promoted");
    ctx.engine.rec.answer<VNBlock*>("getBlockByPath", &inner);
    arguments({u"k", u"model/Lib/M/0"});

    const auto built = build();
    ASSERT_EQ(built->inports.size(), 2U);
    EXPECT_EQ(built->inports[0].busName.ustring(), u"BusA");
    EXPECT_EQ(built->inports[0].signalName.ustring(), u"busSig");
    EXPECT_TRUE(built->inports[1].outputFunctionCall);
    ASSERT_EQ(built->outports.size(), 1U);
    EXPECT_EQ(built->outports[0].signalName.ustring(), u"y");
    EXPECT_EQ(built->trigports.size(), 1U);
    EXPECT_EQ(built->resetEvents.size(), 1U);
    EXPECT_EQ(built->modelReferenceNames.size(), 1U);
    EXPECT_EQ(built->externalFileReferences.size(), 1U);
    EXPECT_TRUE(built->isExportFunctionModel);
    ASSERT_EQ(built->parameterArguments.size(), 2U);
    EXPECT_TRUE(built->parameterArguments[0].promoteToAllAncestors);
    EXPECT_EQ(built->parameterArguments[1].defaultValue.ustring(), u"child");

    std::ostringstream file;
    {
        vns::writer::blockDiagramXML writer(file);
        built->write(writer, vnsvString(u"model"), true, false);
        writer.finish();
    }
    vnsGraphicalInterface back;
    back.read(file.str(), vnsvString(u"model"));
    EXPECT_TRUE(back == *built);
}
