// Model event ports end to end: the model files "child88" (saved by release 8.8) and "child87"
// (8.7) lie on the search path; a built diagram "top" holds a model block for each with every
// show parameter on. The blocks compute the ports their referenced models call for (the cached
// interface lists resets r1 and r2 and one periodic event), take them through their hidden
// parameter, are saved and loaded back with it, and the block of "child88" rebuilds its port
// groups from a compile target's groups. A broken "child88" then gives no ports and no message.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Holds what has to outlast the diagrams: the engine contexts, the load context, the folder on the
// search path and the three feature switches. The diagrams themselves are local to the test,
// because their names must be free again before the files are read back.
class ModelEventPortsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorded runs are static, and the test expects exactly one for each of its two
        // files.
        vnsMDLInfo::clearRecordedRuns();
        // Makes the engine create the recording test target, which the test relies on when it
        // casts the block's target to TestCompTgt.
        mrtest::scriptCompTgts(ctx.engine);
    }

    // A saved diagram whose file then records the given release.
    void saveChild(const char16_t* name, const char* release)
    {
        const std::filesystem::path file = folder / (fl::i18n::to_string(name) + ".mdl");
        {
            // The inner scope closes the diagram before the file is patched. An open diagram of
            // that name would answer for its release itself, and the file would not be read.
            lbtest::LangBlocksHost child(name);
            vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring(file.string()), true);
        }
        // Binary mode on reading and writing keeps every byte outside the version attribute
        // unchanged.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same path is opened again for writing.
        in.close();
        // Each version attribute made of digits and dots is replaced whole, whatever release the
        // save wrote into it; for "child87" the result is vantricVersion="8.7".
        const std::string patched =
            std::regex_replace(text, std::regex("vantricVersion=\"[0-9.]+\""), "vantricVersion=\"" + std::string(release) + "\"");
        // Catches a pattern that matched nothing. The assertion leaves only this helper, so the
        // file then stays unpatched while the test goes on with its failure recorded.
        ASSERT_NE(patched, text);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << patched;
    }
    static VNPrmDesc* desc(VNBlock& block, int index) { return block.getDialogInfo()->prmDescs.at(index); }
    static void typeModelName(VNBlock& block, const char* name)
    {
        Owned text(dxCreateString(name));
        // The setter returns null when it accepts the value and otherwise a diagnostic that the
        // caller has to release. The check does not stop the helper, so the release below is
        // reached in both cases.
        vnsvDiagnosticImpl* refused = desc(block, prm::ModelNameDialog)->setInDx_Impl(&block, prm::ModelNameDialog, text.get());
        EXPECT_EQ(refused, nullptr) << name;
        vnsvDiscardDiagnostic(refused);
    }
    // What a refresh does with the ports the referenced model calls for: store them in the hidden
    // parameter and give the block one input port per event port after its data ports.
    static void takeComputedPorts(ModelRefBlock& m, int dataInputs)
    {
        // Computing only returns a list. The block's own list changes when the text form is
        // written to the parameter below.
        const ModelEventPortInfo computed = m.computeModelEventPortInfo();
        const std::string text = fl::i18n::to_string(computed.toParamText());
        Owned value(dxCreateString(text.c_str()));
        ASSERT_EQ(desc(m, prm::ModelEventPortInfo)->setInDx_Impl(&m, prm::ModelEventPortInfo, value.get()), nullptr);
        // Has to follow the write, because the event count comes from the stored list. For
        // "child88" this gives 2 + 5 = 7 inputs, for "child87" 2 + 0 = 2.
        m.setGrNumInputPorts(dataInputs + m.getGrNumMdlEventInputPorts());
    }
    static void showEverything(ModelRefBlock& m)
    {
        // All four kinds are switched on, so a kind that is absent later was left out for another
        // reason than its show parameter.
        for (int index : {prm::ShowModelInitializePort, prm::ShowModelResetPorts, prm::ShowModelTerminatePort,
                          prm::ShowModelPeriodicEventPorts}) {
            m.setGrBooleanParamValue(index, true);
        }
        // The interface does not export functions (the leading false) and lists the two resets and
        // one periodic event with period 0.1, no offset and index 1.
        mrtest::takeUnchecked(m, {false, {{u"r1", false}, {u"r2", false}}, {{u"0.1", u"", u"1"}}});
    }

    // Declared first and so destroyed last, after the members below that may still need the
    // engine.
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    // Refers into the member above, so the order of these two declarations matters.
    vntest::TempFolder& folder = files.folder;
    // All three switches stay on for the whole test. The interface exports no functions, so the
    // rate-based switch is what makes the blocks look at the files, and the periodic port needs
    // the adaptation switch.
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    vnfeature::ScopedValue rateBased{*VNFEAT_RateBasedModelWithIRT, 1};
    vnfeature::ScopedValue adaptation{*VNFEAT_FcnCallAdaptationForRateBasedModel, 1};

private:
};

TEST_F(ModelEventPortsEndToEndTest, PortsFromTheFilesReleaseThroughTheParameterAndIntoPortGroups)
{
    saveChild(u"child88", "8.8");
    saveChild(u"child87", "8.7");
    // List positions 0 to 4: initialize 0, the resets 1 and 2, terminate 3, the periodic event 4.
    // The empty offset leaves no second number in the brackets.
    const std::u16string expected = u"I:initialize,R:r1,R:r2,T:terminate,P:D1[0.1]";

    {
        // The scope ends the built diagram, so no open "top" is left when that name is loaded from
        // the file further down.
        lbtest::LangBlocksHost host(u"top");
        vntest::DiagramBuilder& b = host.builder();
        auto& c88 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"C88", 2, 1));
        auto& c87 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"C87", 2, 1));
        typeModelName(c88, "child88");
        typeModelName(c87, "child87");
        showEverything(c88);
        showEverything(c87);

        takeComputedPorts(c88, 2);
        takeComputedPorts(c87, 2);
        // Both blocks have the same show parameters and the same interface, so only the release in
        // the file separates them: 8.8 supports event ports and 8.7 does not.
        EXPECT_TRUE(c88.getRefMdlSupportsEventPorts());
        EXPECT_FALSE(c87.getRefMdlSupportsEventPorts());
        EXPECT_EQ(vnsMDLInfo::recordedRuns().size(), 2U) << "both files were read for their release";
        EXPECT_EQ(desc(c88, prm::ModelEventPortInfo)->getValueAsString(&c88, 0), expected);
        EXPECT_EQ(desc(c87, prm::ModelEventPortInfo)->getValueAsString(&c87, 0), u"");
        EXPECT_EQ(c88.getGrNumInputPorts(), 7);
        // An input index is the number of data inputs plus the list position: initialize is 2 + 0
        // = 2 and terminate 2 + 3 = 5.
        EXPECT_EQ(c88.getMdlInitializePortIndex(), 2);
        EXPECT_EQ(c88.getMdlTerminatePortIndex(), 5);
        // The mismatch test computes the ports again and finds the list that was just stored.
        EXPECT_FALSE(c88.hasMdlEventInputPortCountMismatch());
        EXPECT_EQ(c87.getGrNumMdlEventInputPorts(), 0);

        // Port groups: the target's one group, then one group per event port.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // The diagram has its compile object by now; the cast below relies on the scripted engine
        // from SetUp.
        ASSERT_EQ(c88.createCompTgt(&b.diagram()), nullptr);
        auto& target = *static_cast<mrtest::TestCompTgt*>(c88.getCompTgt());
        PortGroupedBlock::FcnCallPortGroup served(-1);
        served.mDataOutputPorts = {0};
        target.fcnCallPortGroups = {served};
        // Both data inputs start in the target's data group, so the setup has to move each one to
        // the event group that it belongs to.
        target.dataPortGroup.mDataInputPorts = {0, 1};
        target.rec.answer("getPortGroupSetupValue", 1);
        // Only data input 0 is reported as belonging to the initialize function call.
        target.rec.answerWith("getPortIsInInitFcnCallPortGroupFromTgt",
                              [](const vntest::RecordedCall& call) { return call.arg<int>(0) == 0 && call.arg<int>(1) == 0; });
        // Data input 1 has period 0.1, the same as the periodic event port, and other inputs get
        // 1.0, which matches no event port.
        target.rec.answerWith("getPortSampleTimePeriod", [](const vntest::RecordedCall& call) {
            return call.arg<int>(0) == 1 && call.arg<int>(1) == 0 ? 0.1 : 1.0;
        });
        c88.setUpPortGroupInfo();
        // One group from the target and five for the event ports. The test stops here on another
        // size, since groups 1 and 5 are indexed below.
        ASSERT_EQ(c88.mFcnCallPortGroups.size(), 6U);
        EXPECT_EQ(c88.mNumFcnCallPortGroups, 1);
        EXPECT_EQ(c88.mNumEventPortGroups, 5);
        std::vector<int> eventInputs;
        // Group 0 is the target's own, so the event groups start at 1.
        for (std::size_t g = 1; g < c88.mFcnCallPortGroups.size(); ++g) {
            eventInputs.push_back(c88.mFcnCallPortGroups[g].mFcnCallInputPort);
        }
        // Event group g is called through input g + 1: group 1 through input 2, group 5 through
        // input 6.
        EXPECT_EQ(eventInputs, (std::vector<int>{2, 3, 4, 5, 6}));
        EXPECT_EQ(c88.mFcnCallPortGroups[1].mDataInputPorts, (std::vector<int>{0})) << "initialize";
        EXPECT_EQ(c88.mFcnCallPortGroups[5].mDataInputPorts, (std::vector<int>{1})) << "periodic 0.1";
        // Input 0 went to the initialize group and input 1 to the periodic one, which leaves the
        // data group empty.
        EXPECT_TRUE(c88.mDataPortGroup.mDataInputPorts.empty());
        // The map from input to groups has to agree with the groups themselves: input 1 is listed
        // in group 5.
        EXPECT_EQ(c88.mInputPortGroupIdx.at(1), (std::vector<int>{5}));
        // The block drops its compiled state while the diagram's compile object still exists; that
        // object goes next.
        c88.destroyCompiledInformation();
        b.diagram().setCompBD(nullptr);

        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring((folder / "top.mdl").string()), true);
    }

    // The parameter comes back from the file and rebuilds the same ports.
    std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
    ASSERT_NE(loaded, nullptr);
    int found = 0;
    // The graph may hold blocks of other types, which the cast skips; the count after the loop
    // makes sure that both model blocks were met.
    for (VNBlock* block : loaded->getRootGraph()->getBlocks()) {
        auto* m = dynamic_cast<ModelRefBlock*>(block);
        if (m == nullptr) {
            continue;
        }
        ++found;
        const std::u16string text = desc(*m, prm::ModelEventPortInfo)->getValueAsString(m, 0);
        if (m->getName() == u"C88") {
            EXPECT_EQ(text, expected);
            ASSERT_EQ(m->getMdlEventPortInfo().getNumEventPorts(), 5);
            // The positions aren't part of the text, so they have to be worked out again on
            // loading: the resets start at 1 and the periodic event is at 4.
            EXPECT_EQ(m->getMdlEventPortInfo().mFirstResetIdx, 1);
            EXPECT_EQ(m->getMdlEventPortInfo().mLastPeriodicIdx, 4);
        } else {
            // The block of "child87" stored the empty text and must not gain ports through saving
            // and loading.
            EXPECT_EQ(text, u"");
        }
    }
    EXPECT_EQ(found, 2);

    // A broken file: no ports and nothing reported.
    std::ofstream(folder / "child88.mdl", std::ios::binary | std::ios::trunc) << "<ModelFile vantricVersion=\"8.8\"";
    // Another name, because the loaded "top" is still alive at this point.
    lbtest::LangBlocksHost again(u"top2");
    auto& c = dynamic_cast<ModelRefBlock&>(again.builder().add(MODELREFERENCE_BLOCK, u"C", 1, 1));
    typeModelName(c, "child88");
    showEverything(c);
    // The show parameters and the interface are the ones that gave five ports before, so the
    // unreadable file alone accounts for the empty list.
    EXPECT_EQ(c.computeModelEventPortInfo().getNumEventPorts(), 0);
    EXPECT_FALSE(c.getRefMdlSupportsEventPorts());
    // The recorder is not cleared during the test, so both zeros cover the steps with the good
    // files as well.
    EXPECT_EQ(ctx.engine.rec.count("showEditorNotification"), 0U);
    EXPECT_EQ(ctx.engine.rec.count("reportError"), 0U);
}

} // namespace
