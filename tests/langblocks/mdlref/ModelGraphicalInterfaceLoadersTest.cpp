// The graphical interface factory and its loaders: which source answers a request, when the model
// is loaded fully, the load statuses, and which failures are thrown or only reported as warnings.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using mdlref::ModelGraphicalInterface;
using mdlref::ModelGraphicalInterfaceFactory;
using mdlref::ModelRefLoadStatus;

// The identifier of the first item of what a call threw ("" when it threw nothing or no diagnostic).
template <class F>
std::string thrownIdentifier(F&& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        // Three outcomes stay apart: a diagnostic with items gives its first identifier, one
        // without items gives a marker text, and a call that throws nothing gives the empty
        // string. An exception of another type is not caught here and fails the test.
        return e.diagnostic().empty() ? std::string("<empty>") : e.diagnostic().items.front().identifier();
    }
    return "";
}

// Rewrites the release and format minor version that a written model file records.
void setFileVersions(const fs::path& file, const std::string& release, const std::string& minorFormat)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The input has to be closed before the same file is opened again with trunc.
    in.close();
    std::string s = text.str();
    // Replaces the text between the quotes that follow the first match of the name; the two values
    // may differ in length. For vantricVersion the key is 16 characters long, so with start at 100
    // and the closing quote at 119 the 3 characters from 116 on are replaced. A missing attribute
    // fails the ASSERT, which returns from the lambda alone and leaves s unchanged.
    auto replaceAttribute = [&s](const std::string& name, const std::string& value) {
        const std::string key = name + "=\"";
        const std::size_t start = s.find(key);
        ASSERT_NE(start, std::string::npos) << name;
        const std::size_t end = s.find('"', start + key.size());
        s.replace(start + key.size(), end - start - key.size(), value);
    };
    replaceAttribute("vantricVersion", release);
    replaceAttribute("minorFormatVersion", minorFormat);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << s;
}

class ModelGraphicalInterfaceLoaders : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // Saved before it is replaced, because the search path is global and TearDown has to put
        // it back. With the temporary folder as the sole entry, a name such as Missing cannot be
        // found by accident elsewhere.
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({dir.path()});
        // Runs and warnings are recorded across tests, so a check such as an empty recordedRuns
        // holds only from a cleared start.
        vnsMDLInfo::clearRecordedRuns();
        vnsv::clearRecordedWarnings();
        // The builder b takes ownership through the unique_ptr; block is a plain pointer for the
        // tests to pass on and must not be deleted.
        block = &b.adopt(std::unique_ptr<ModelRefBlock>(
                             static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                         u"M");
    }
    void TearDown() override
    {
        // Models loaded in full stay loaded after a request. Left in place, they would be found as
        // open diagrams by a later test that asks for the same name, and its file would not be
        // read.
        ctx.engine.releaseLoadedDiagrams();
        vnsFileNameUtils::setSearchPath(mPreviousPath);
        vnsv::clearRecordedWarnings();
    }

    // A model file of the name on the search path; its stored interface has `inports` inports
    // (none stored for a negative count).
    fs::path modelFile(const std::u16string& name, int inports, bool library = false)
    {
        const fs::path file = dir.path() / (fl::i18n::to_string(name) + ".vnx");
        // A negative count gives a null record, and writeModelFile then stores no interface, which
        // makes the loader open the model itself. Otherwise the record has the given inports and
        // one outport.
        const auto record = inports < 0 ? nullptr : mgitest::recordWithPorts(inports, 1);
        mgitest::writeModelFile(file, name, record.get(), library);
        return file;
    }

    // The request of the factory for the model, from no block unless one is given.
    std::shared_ptr<ModelGraphicalInterface> request(const ModelGraphicalInterfaceFactory& factory,
                                                     const std::u16string& model, ModelRefLoadStatus& status,
                                                     const VNBlock* from = nullptr, bool isProtected = false,
                                                     const std::u16string& file = std::u16string())
    {
        // The manager gets no block even when from is given, so the block reaches the factory as
        // an argument alone. file is empty by default: an ordinary model is found by its name,
        // while a protected request names its package.
        const mdlref::ModelBlockReferencedPackageManager manager(nullptr, vnsvString(model), isProtected);
        return factory.createGraphicalInterface(manager, vnsvString(model), vnsvString(file), true, isProtected,
                                                from, mdlref::EvalForRefresh, status);
    }

    // From this call on the engine answers that errors may not be reported. A factory built with
    // false then turns a failure such as a missing model into a warning; one built with true still
    // throws.
    void errorsNotReportable() { ctx.engine.rec.answer("mayReportErrorsForEvalType", false); }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder dir;
    ModelRefBlock* block = nullptr;

private:
    std::vector<fs::path> mPreviousPath;
};

} // namespace

TEST_F(ModelGraphicalInterfaceLoaders, AProtectedRequestIsServedByThePackageEvenUnderThePlaceholderName)
{
    const ModelGraphicalInterfaceFactory factory(true);
    const std::u16string placeholder = mdlref::GetModelRefDefaultModelName().ustring();
    const std::u16string missing = (dir.path() / "gone.vnxp").u16string();
    ModelRefLoadStatus status = -1;
    // The protected loader's consistency checks fail on the package, not the placeholder check.
    const std::string thrown = thrownIdentifier([&] { request(factory, placeholder, status, nullptr, true, missing); });
    // The identifier is left open: it has to exist, which shows that a diagnostic was thrown, and
    // must differ from the one an ordinary request for the placeholder name gets in the next test.
    EXPECT_FALSE(thrown.empty());
    EXPECT_NE(thrown, "Vantric:Engine:UnableToLoadBd");
    EXPECT_EQ(status, 1); // the package could not be opened

    // Without errors to report the same failure is one warning and an empty result.
    errorsNotReportable();
    // Both changes are needed: with reportAllErrors true the factory would throw whatever the
    // engine answers.
    const ModelGraphicalInterfaceFactory quiet(false);
    status = -1;
    EXPECT_EQ(request(quiet, placeholder, status, nullptr, true, missing), nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
}

TEST_F(ModelGraphicalInterfaceLoaders, ThePlaceholderNameThrowsOrGivesNothingSilently)
{
    const std::u16string placeholder = mdlref::GetModelRefDefaultModelName().ustring();
    ModelRefLoadStatus status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(true), placeholder, status); }),
              "Vantric:Engine:UnableToLoadBd");
    EXPECT_EQ(status, 1);

    errorsNotReportable();
    status = -1;
    EXPECT_EQ(request(ModelGraphicalInterfaceFactory(false), placeholder, status), nullptr);
    EXPECT_EQ(status, 1);
    // Unlike a missing model or package, the placeholder name leaves no warning, and it is turned
    // away before a load is tried.
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 0U);
}

TEST_F(ModelGraphicalInterfaceLoaders, AnOpenModelIsNeverReadFromItsFile)
{
    // The file stores no interface, which would ask for a full load if the file were read.
    modelFile(u"Open1", -1);
    // From here a diagram of the same name is in memory, so two sources could answer. The type of
    // the result and the empty list of runs show which one did.
    vntest::DiagramBuilder open(u"Open1");
    ModelRefLoadStatus status = -1;
    const auto intrf = request(ModelGraphicalInterfaceFactory(false), u"Open1", status, block);
    ASSERT_NE(intrf, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_NE(dynamic_cast<const mdlref::FullyLoadedGraphicalInterface*>(intrf.get()), nullptr);
    EXPECT_EQ(intrf->getModelName().ustring(), u"Open1");
    EXPECT_TRUE(vnsMDLInfo::recordedRuns().empty());
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 0U);
}

TEST_F(ModelGraphicalInterfaceLoaders, TheFileAnswersUnlessItsReleaseOrMissingInterfaceAsksForAFullLoad)
{
    struct Case {
        const char* name;
        const char* release; // null: as written
        const char* minorFormat;
        int inports; // negative: no stored interface
        bool fullLoad;
    };
    // At release 6.0 a minor format below 1 asks for the full load: 0 and -1 do, 1 does not. At
    // 6.1 even minor format 0 is answered from the file. Files left as written are loaded when
    // they store no interface.
    const Case cases[] = {
        {"Rel60Minor0", "6.0", "0", 2, true},
        {"Rel60Minor1", "6.0", "1", 2, false},
        {"Rel60MinorNeg", "6.0", "-1", 2, true},
        {"Rel61Minor0", "6.1", "0", 2, false},
        {"Current", nullptr, nullptr, 2, false},
        {"NoInterface", nullptr, nullptr, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a model name of its own. A model loaded in full stays in memory, and a
        // second case under its name would be served from there.
        const std::u16string name = fl::i18n::to_ustring(c.name);
        const fs::path file = modelFile(name, c.inports);
        if (c.release != nullptr) {
            setFileVersions(file, c.release, c.minorFormat);
        }
        // The engine counts over the whole test, so a case is judged by the difference:
        // Rel60MinorNeg takes the count from 1 to 2, which is the one load expected of it.
        const std::size_t loadsBefore = ctx.engine.rec.count("loadModelByName");
        ModelRefLoadStatus status = -1;
        const auto intrf = request(ModelGraphicalInterfaceFactory(false), name, status, block);
        ASSERT_NE(intrf, nullptr);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ctx.engine.rec.count("loadModelByName") - loadsBefore, c.fullLoad ? 1U : 0U);
        if (c.fullLoad) {
            EXPECT_NE(dynamic_cast<const mdlref::FullyLoadedGraphicalInterface*>(intrf.get()), nullptr);
            // The loaded model stays loaded after a full load that succeeded.
            EXPECT_NE(vnBlockDiagramSet::nameToBlockDiagram(name), nullptr);
        } else {
            ASSERT_NE(dynamic_cast<const mdlref::MDLInfoGraphicalInterface*>(intrf.get()), nullptr);
            EXPECT_EQ(intrf->getNInports(), 2U);
            EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(name), nullptr);
        }
    }
}

TEST_F(ModelGraphicalInterfaceLoaders, TheFileIsReadWithBothOptionsTheNameAndTheReader)
{
    modelFile(u"Info1", 1);
    const auto info = mdlref::getVnsMDLInfoForModel(vnsvString(u"Info1"), nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getReadOptions(), std::make_pair(true, true));
    EXPECT_EQ(info->getRequestedModelName(), u"Info1");
    EXPECT_NE(info->getGraphicalInterface(), nullptr);
    // The reader itself throws for a name that is not on the search path. A factory request
    // without a block passes on this same identifier, as a warning when errors are not reportable.
    EXPECT_EQ(thrownIdentifier([] { mdlref::getVnsMDLInfoForModel(vnsvString(u"Nowhere"), nullptr); }),
              "Vantric:modelReference:modelNotFound");
}

TEST_F(ModelGraphicalInterfaceLoaders, ALowerCaseRequestForACapitalisedModelGivesTheCaseMessageAndClosesWhatItOpened)
{
    // No stored interface: the loader opens the model, finds it named differently and closes it.
    modelFile(u"CaseMdl", -1);
    ModelRefLoadStatus status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(false), u"casemdl", status, block); }),
              "Vantric:modelReference:unableToLoadBdBecauseOfCase");
    EXPECT_EQ(status, 1);
    // One load shows that the model was opened before its name was compared; the lookups below
    // then show that it was closed again.
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 1U);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"CaseMdl"), nullptr);
    EXPECT_TRUE(ctx.engine.loadedDiagrams().empty());

    // From a stored interface the same mismatch is found without loading anything.
    modelFile(u"CaseInfo", 1);
    status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(false), u"caseinfo", status, block); }),
              "Vantric:modelReference:unableToLoadBdBecauseOfCase");
    EXPECT_EQ(status, 1);
    // The count runs on from the first half, so 1 means no further load: the file alone was enough
    // to find the mismatch.
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 1U);
}

TEST_F(ModelGraphicalInterfaceLoaders, AMissingModelIsOneWarningWhenErrorsAreNotReportable)
{
    errorsNotReportable();
    ModelRefLoadStatus status = -1;
    EXPECT_EQ(request(ModelGraphicalInterfaceFactory(false), u"Missing", status, block), nullptr);
    EXPECT_EQ(status, 1);
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    ASSERT_EQ(warnings[0].size(), 1U);
    EXPECT_EQ(warnings[0].items[0].identifier(), "Vantric:modelReference:ModelNotFoundWithBlockName");
    const std::u16string text = warnings[0].items[0].text();
    EXPECT_NE(text.find(u"Missing"), std::u16string::npos);
    EXPECT_NE(text.find(block->getFullPath()), std::u16string::npos);

    // Without a block the warning is the reader's own failure.
    vnsv::clearRecordedWarnings();
    status = -1;
    EXPECT_EQ(request(ModelGraphicalInterfaceFactory(false), u"Missing", status), nullptr);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(vnsv::recordedWarnings()[0].items[0].identifier(), "Vantric:modelReference:modelNotFound");

    // reportAllErrors throws whatever the evaluation type.
    vnsv::clearRecordedWarnings();
    status = -1;
    // The engine still answers that errors may not be reported; the factory's own flag overrules
    // that, and the failure is thrown without a warning besides.
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(true), u"Missing", status, block); }),
              "Vantric:modelReference:ModelNotFoundWithBlockName");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(ModelGraphicalInterfaceLoaders, ALibraryIsAlwaysRefused)
{
    errorsNotReportable();
    // A library named by its file, and a loaded diagram that is a library.
    modelFile(u"Lib1", 1, true);
    ModelRefLoadStatus status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(false), u"Lib1", status, block); }),
              "Vantric:modelReference:CannotReferenceALibrary");
    EXPECT_EQ(status, 1);

    // This diagram is opened by the test, not by the loader. A loader that fails closes a model it
    // opened for the request, so it has to tell the two apart and leave this one alone.
    vntest::DiagramBuilder lib(u"Lib2");
    lib.diagram().setLibrary(true);
    status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(false), u"Lib2", status, block); }),
              "Vantric:modelReference:CannotReferenceALibrary");
    EXPECT_EQ(status, 1);
    // A diagram that was open before the request stays open.
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"Lib2"), &lib.diagram());
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(ModelGraphicalInterfaceLoaders, AHarnessIsRefusedToABlockAndStaysLoaded)
{
    vntest::DiagramBuilder harness(u"Harness1");
    vnBlockDiagramModelRef::get(&harness.diagram()).setTestHarness(true);
    ModelRefLoadStatus status = -1;
    EXPECT_EQ(thrownIdentifier([&] { request(ModelGraphicalInterfaceFactory(false), u"Harness1", status, block); }),
              "Vantric:modelReference:CannotReferenceAHarness");
    // 0, where a refused library gives 1: the harness counts as loaded, and the refusal is thrown
    // all the same.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"Harness1"), &harness.diagram());
    // Without a block (a nested look-up) the harness's interface is given.
    status = -1;
    EXPECT_NE(request(ModelGraphicalInterfaceFactory(false), u"Harness1", status), nullptr);
    EXPECT_EQ(status, 0);
}

TEST_F(ModelGraphicalInterfaceLoaders, AnAutosaveFileIsNoticedAndTheInterfaceKeepsAFactoryOfItsOwn)
{
    const fs::path file = modelFile(u"Saved1", 1);
    // The temporary stream is closed at the end of this statement, so Saved1.vnx.autosave is on
    // disk before the request is made.
    std::ofstream(file.string() + ".autosave") << "x";
    modelFile(u"Plain1", 1);
    const ModelGraphicalInterfaceFactory factory(true);
    ModelRefLoadStatus status = -1;
    const auto intrf = request(factory, u"Saved1", status, block);
    ASSERT_NE(intrf, nullptr);
    ASSERT_EQ(ctx.engine.rec.count("noticeAutosave"), 1U);
    EXPECT_EQ(ctx.engine.rec.last("noticeAutosave")->arg<std::string>(0), "add");
    ASSERT_NE(intrf->getFactory(), nullptr);
    // factory is a local object and an interface could outlive it, so the interface holds a
    // separate one. That one carries the same reportAllErrors, so nested models are treated like
    // the first.
    EXPECT_NE(intrf->getFactory().get(), &factory);
    EXPECT_TRUE(intrf->getFactory()->getReportAllErrors());

    EXPECT_NE(request(factory, u"Plain1", status, block), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("noticeAutosave"), 1U);
}

TEST_F(ModelGraphicalInterfaceLoaders, TheFullLoadDecisionReadsTheReleaseAndTheStoredInterface)
{
    const mdlref::vnStandardModelGraphicalInterfaceLoader loader(std::make_shared<ModelGraphicalInterfaceFactory>(false));
    EXPECT_TRUE(loader.modelNeedsFullLoad(nullptr));
    const fs::path file = modelFile(u"Decide1", 1);
    setFileVersions(file, "6.0", "0");
    auto info = std::make_shared<vnsMDLInfo>(file.u16string());
    ASSERT_TRUE(info->run(true));
    EXPECT_TRUE(loader.modelNeedsFullLoad(info));
    // 5.9 is older than 6.0 and yet needs no full load, so the rule is not a plain older-than test
    // on the release.
    setFileVersions(file, "5.9", "0");
    // A new reader is made after the rewrite, as the earlier one has already read the 6.0 file.
    // run has to come before the loader looks at it.
    info = std::make_shared<vnsMDLInfo>(file.u16string());
    ASSERT_TRUE(info->run(true));
    EXPECT_FALSE(loader.modelNeedsFullLoad(info));
    EXPECT_TRUE(loader.vnValidateBdAndModelrefName(vnsvString(u"a"), vnsvString(u"a")));
    EXPECT_FALSE(loader.vnValidateBdAndModelrefName(vnsvString(u"a"), vnsvString(u"A")));
}

TEST_F(ModelGraphicalInterfaceLoaders, AModelBlocksRequestOpensTheModelsBelowThroughTheNestedFactory)
{
    // Top references Mid through its block Top/M; Mid's file stores no interface, so the walk
    // below Top loads Mid fully, once, through the factory that Top's interface keeps.
    auto top = mgitest::recordWithPorts(1, 1);
    top->modelReferenceNames.emplace_back(u"Top/M|Mid");
    mgitest::writeModelFile(dir.path() / "Top.vnx", u"Top", top.get(), false);
    modelFile(u"Mid", -1);

    const mdlref::ModelBlockReferencedPackageManager manager(block, vnsvString(u"Top"), false);
    ModelRefLoadStatus status = -1;
    // The factory is a temporary and is gone after this statement. The walk further down can still
    // open Mid because the interface holds a factory of its own.
    const auto intrf = ModelGraphicalInterfaceFactory(false).createGraphicalInterface(
        manager, vnsvString(u"Top"), vnsvString(u"Top"), true, false, block, mdlref::EvalForRefresh, status);
    ASSERT_NE(intrf, nullptr);
    EXPECT_EQ(status, 0);
    // Top's file stores an interface, so nothing is loaded at this point; Mid is not loaded until
    // the walk asks for test points.
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 0U);

    const auto signals = intrf->getTestPointedSigInfo(false, mdlref::EvalForRefresh);
    // Neither model was given a test point, so the list stays empty, and the load count and the
    // runs have to show that Mid was visited.
    EXPECT_TRUE(signals.empty());
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 1U);
    ASSERT_NE(vnBlockDiagramSet::nameToBlockDiagram(u"Mid"), nullptr);
    const auto runs = vnsMDLInfo::recordedRuns();
    // Top's file is read by the request and Mid's by the walk. Mid's run comes even though a full
    // load follows, since reading the file is how the loader learns that no interface is stored.
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(fs::path(runs[0]).filename(), "Top.vnx");
    EXPECT_EQ(fs::path(runs[1]).filename(), "Mid.vnx");
}
