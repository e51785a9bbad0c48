// The code-generation record end to end: the model file "child" (two root inports) lies on a
// temporary search path; the engine's target of it reports a function-call input (port 2, top
// async) and the child's periodic event (0.5, 0) comes in as the block's event port. A built diagram
// "top" with sources at several rates drives a model block referencing "child"; the builder's compile
// runs the block's pre-compile step with the recording target (the port groups come from it). The
// block then writes its record through the model-file writer into a file, which is read back with
// the model-file reader, and adds its checksum items.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using opc::xml::XMLHelper;

std::string bytes(const std::u16string& text)
{
    return fl::i18n::to_string(text);
}

TEST(ModelRefCodeGenEndToEndTest, TheRecordOfACompiledBlockIsWrittenToAFileAndReadBack)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    vnfeature::ScopedValue rateBased{*VNFEAT_RateBasedModelWithIRT, 1};
    vnfeature::ScopedValue adaptation{*VNFEAT_FcnCallAdaptationForRateBasedModel, 1};
    {
        lbtest::LangBlocksHost child(u"child");
        child.builder().block(INPORT_BLOCK, u"In1", 0, 1);
        child.builder().block(INPORT_BLOCK, u"In2", 0, 1);
        child.builder().block(OUTPORT_BLOCK, u"Out1", 1, 0);
        vnsSaveBlockDiagram(child.builder().diagram(),
                            fl::i18n::to_ustring((files.folder.path() / "child.mdl").string()), true);
    }

    // The engine's target of "child": its function-call input is port 2 and is top async.
    std::vector<mrtest::TestCompTgt*> made;
    ctx.engine.rec.answerWith("createModelRefCompTgt", [&](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* target = new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)),
                                               call.arg<VNRootBD*>(1));
        PortGroupedBlock::FcnCallPortGroup fcnCall(2);
        fcnCall.mFlag17 = true;
        fcnCall.mDataInputPorts = {1};
        target->fcnCallPortGroups = {fcnCall};
        target->dataPortGroup.mDataInputPorts = {0};
        target->dataPortGroup.mDataOutputPorts = {0};
        target->rec.answer("getPortGroupSetupValue", 1);
        target->rec.answer("isValidTarget", true);
        made.push_back(target);
        return target;
    });

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto& model = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"Model", 4, 1));
    model.setGrParamValue(prm::ModelNameDialog, "child");
    model.setGrParamValue(prm::ModelName, "child");
    // The child's periodic event (0.5, 0) as the block's last input port.
    model.setGrBooleanParamValue(prm::ShowModelPeriodicEventPorts, true);
    mrtest::UncheckedContents contents;
    contents.periodicEvents = {{u"0.5", u"", u"1"}};
    mrtest::takeUnchecked(model, contents);
    ASSERT_EQ(model.setMdlEventPortInfoText(model.computeModelEventPortInfo().toParamText()), nullptr);
    ASSERT_EQ(model.getGrNumMdlEventInputPorts(), 1);
    EXPECT_EQ(model.getGrInputPortMdlPeriodicEventPortLabel(3), u"D1[0.5]");

    auto& slow = b.block(CONSTANT_BLOCK, u"Slow", 0, 1);
    auto& fast = b.block(CONSTANT_BLOCK, u"Fast", 0, 1);
    auto& caller = b.block(CONSTANT_BLOCK, u"Caller", 0, 1);
    auto& event = b.block(CONSTANT_BLOCK, u"Event", 0, 1);
    slow.setPreCompBlockRateSpec(1.0, 0.0);
    fast.setPreCompBlockRateSpec(0.1, 0.0);
    event.setPreCompBlockRateSpec(0.5, 0.0);
    b.connect(slow, 0, model, 0);
    b.connect(fast, 0, model, 1);
    b.connect(caller, 0, model, 2);
    b.connect(event, 0, model, 3);

    // The engine runs the pre-compile step once the compiled diagram exists; the block's rates come
    // with other operations, so the compile stops before the rates.
    struct StopBeforeRates {};
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            model.InitOrCheckPreCompileData();
        } else if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
            throw StopBeforeRates{};
        }
    });
    b.diagram().setSimulationStatus(3);
    EXPECT_THROW(b.compile(), StopBeforeRates);
    ASSERT_EQ(made.size(), 1U);
    ASSERT_EQ(model.getCompTgt(), made.back());
    SetCompiledModelBlockIndices(&b.diagram());
    model.setInitStatusWorkIdx(2);
    ASSERT_EQ(model.mFcnCallPortGroups.size(), 2U) << "the target's group, then the event port's";

    // The record, through the model-file writer into a file.
    const std::filesystem::path file = files.folder.path() / "record.xml";
    {
        std::ostringstream text;
        vns::writer::blockDiagramXML writer(text);
        ctx.engine.rec.answer<vns::writer::blockDiagram*>("getBdWriter", &writer);
        writer.wrElementStart("BlockDiagram", false);
        writer.wrElementStart("Block", false);
        model.XCG(nullptr);
        writer.wrElementEnd();
        writer.wrElementEnd();
        writer.finish();
        std::ofstream(file, std::ios::binary) << text.str();
    }

    // Read back.
    const std::unique_ptr<opc::xml::Document> document =
        vnsBlockDiagramLoader::readDocument(fl::i18n::to_ustring(file.string()));
    const xercesc::DOMElement* element = document->getDocumentElement();
    for (const char16_t* name : {u"BlockDiagram", u"Block", u"ParamSettings"}) {
        const std::vector<xercesc::DOMElement*> children = XMLHelper::getChildElements(*element);
        ASSERT_EQ(children.size(), 1U) << bytes(name);
        ASSERT_EQ(XMLHelper::getLocalName(*children.front()), name);
        element = children.front();
    }
    std::vector<std::string> fields;
    for (const xercesc::DOMElement* p : XMLHelper::getChildElements(*element)) {
        std::string field = bytes(XMLHelper::getAttribute(*p, u"name"));
        field += ' ';
        field += bytes(XMLHelper::getAttribute(*p, u"kind"));
        field += ' ';
        field += bytes(XMLHelper::getAttribute(*p, u"value"));
        const std::u16string count = XMLHelper::getAttribute(*p, u"count");
        if (!count.empty()) {
            field += " (";
            field += bytes(count);
            field += ')';
        }
        fields.push_back(field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"ReferencedModelName string child",
                                                "ProtectedModelBlock string 0",
                                                "SupportsCAPI string 1",
                                                "CompiledModelBlockIndex unquoted 0",
                                                "LocalPreprocessorCondition string ",
                                                "DerivedLocalPreprocessorCondition string ",
                                                "InsideForEachSS string 0",
                                                "HasAsyncFcnCallInput string 1",
                                                "AsyncFcnCallInputs vector [2] (2)",
                                                "IsTopAsync vector [1] (2)",
                                                "ModelEventPortNames vector [\"D1[0.5]\"] (1)",
                                                "InitStatusDWorkIdx integer 2",
                                                "IsDefaultVariant string ",
                                                "NumBlockParamArgs unquoted 0"}));

    // The checksum items of a Normal-mode block of a parent that generates no code: the method flags
    // and the target's part.
    vnChecksumInfoRec record;
    record.detailsOn = true;
    record.saveOn = true;
    model.setGrEnumParamValue(prm::SimulationMode, 0); // Normal
    b.diagram().getCompBD()->setSimStateOptionByte(0x10);
    model.AddToStructuralChecksum(&record);
    EXPECT_EQ(record.saved.size(), 22U);
    EXPECT_EQ(made.back()->rec.count("addTgtPartToSimStateChecksum"), 1U);

    model.destroyCompiledInformation(false);
}

} // namespace
