// Parameter arguments and the unchecked interface through a hierarchy of referenced models on disk:
// a model block's interface refresh opens its model through the interface factory, collects the
// arguments of the models below (each model opened once, however often it occurs) and takes the
// unchecked interface over; cycles are refused and a mended hierarchy collects on the same
// collector.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "langblocks/mdlref/UncheckedInterfaceParameters.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;
using mdlref::ParameterArgument;
using mdlref::ParameterArgumentCollector;

std::vector<std::u16string> nameAndSIDPaths(const std::vector<ParameterArgument>& arguments)
{
    std::vector<std::u16string> out;
    for (const ParameterArgument& a : arguments) {
        out.push_back(a.getNameAndSIDPath());
    }
    return out;
}

class ParameterArgumentsEndToEnd : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { vnsMDLInfo::clearRecordedRuns(); }
    void TearDown() override { ctx.engine.releaseLoadedDiagrams(); }

    // A model file of the name storing the record (none for null).
    void save(const std::u16string& name, const std::shared_ptr<vnsGraphicalInterface>& record)
    {
        mgitest::writeModelFile(files.folder.path() / (fl::i18n::to_string(name) + ".vnx"), name, record.get(), false);
    }
    // The interface of the model as a model block's refresh opens it: dispatcher, package manager and
    // a factory that reports what it can.
    std::shared_ptr<const GI> open(const VNBlock* block, const std::u16string& model)
    {
        const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(vnsvString(model));
        const mdlref::ModelBlockReferencedPackageManager manager(block, vnsvString(model), info.isProtected);
        mdlref::ModelRefLoadStatus status = -1;
        auto intrf = mdlref::ModelGraphicalInterfaceFactory(false).createGraphicalInterface(
            manager, mdlref::removeMdlExtensionsFromFileName(vnsvString(model)), info.modelFile, false, info.isProtected,
            block, mdlref::EvalForRefresh, status);
        EXPECT_EQ(status, 0) << fl::i18n::to_string(model);
        return intrf;
    }
    // The model block's refresh of its unchecked interface: the interface of its model, taken over,
    // then the arguments collected through the models below.
    std::shared_ptr<const GI> refresh(ModelRefBlock& m, mdlref::UncheckedInterfaceParameters& unchecked)
    {
        const std::shared_ptr<const GI> intrf = open(&m, GetModelRefNameDialog(&m).ustring());
        unchecked.refreshAgainstRefModel(intrf, false, mdlref::EvalForRefresh, &m);
        ParameterArgumentCollector collector(&m, intrf);
        unchecked.augmentParamArgs(collector.getParameterArguments());
        return intrf;
    }
    std::size_t runs() const { return vnsMDLInfo::recordedRuns().size(); }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 1};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 2};
    mrtest::ModelFilesOnSearchPath files;
};

} // namespace

TEST_F(ParameterArgumentsEndToEnd, AModelBlocksRefreshCollectsThroughTheFilesAndThePackageOpeningEachModelOnce)
{
    // A: its own a1, B through two blocks, the protected P, a library block (not followed); a scoped
    // function f and a call of ext. B: a promoted kb, a hidden argument, C below. C: stores no
    // interface, so it is loaded fully (once, though reached through both blocks on B).
    auto a = mgitest::recordWithArguments({{u"a1", u"1", false}},
                                          {{u"B", u"A/B1", u"11"}, {u"B", u"A/B2", u"12"}, {u"P", u"A/P1", u"13"}});
    GraphicalInterface::ExternalFileReference library;
    library.path = vnsvString(u"A/L");
    library.reference = vnsvString(u"lib/Gain");
    library.type = GraphicalInterface::ExternalFileReference::LIBRARY_BLOCK;
    library.sid = vnsvString(u"14");
    a->externalFileReferences.push_back(library);
    a->providedFunctions.push_back({u"f", u"Py = f(u)", u"bus/"});
    a->requiredFunctions.push_back({u"ext"});
    save(u"A", a);
    save(u"B", mgitest::recordWithArguments({{u"kb", u"3", true}, {u"hidden", u"0", false}}, {{u"C", u"B/C1", u"21"}}));
    save(u"C", nullptr);
    vntest::TempFolder build;
    const prottest::FakeProduct product;
    const mdlref::ProtectedModelOPCHelper helper;
    mgitest::writeProtectedModel(files.folder.path() / "P.vnxp", build.path(),
                                 *mgitest::recordWithArguments({{u"pk", u"5", true}}), helper);

    auto& m = static_cast<ModelRefBlock&>(b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M"));
    ASSERT_EQ(SetModelRefNameDialog(&m, u"A"), nullptr);
    mdlref::UncheckedInterfaceParameters unchecked;
    const std::shared_ptr<const GI> intrf = refresh(m, unchecked);
    ASSERT_NE(intrf, nullptr);
    EXPECT_NE(dynamic_cast<const mdlref::MDLInfoGraphicalInterface*>(intrf.get()), nullptr);

    // Each file read once (A for the block, B and C for the collector), only C loaded.
    std::vector<std::string> read;
    for (const std::u16string& file : vnsMDLInfo::recordedRuns()) {
        read.push_back(std::filesystem::path(file).filename().string());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"A.vnx", "B.vnx", "C.vnx"}));
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 1U);

    // The unchecked interface of A.
    EXPECT_EQ(unchecked.getFunctionCatalog().getEntries().size(), 1U);
    EXPECT_EQ(unchecked.getFunctionCatalog().getEntries()[0].first, "M.f");
    EXPECT_EQ(unchecked.getFunctionPrototypes(), (std::vector<std::string>{"y = M.f(u)"}));
    EXPECT_EQ(unchecked.getFunctionPaths().at(u"M.f"), (std::vector<std::string>{"bus", ""}));
    EXPECT_EQ(unchecked.getFunctionCatalog().getNumCallers("ext"), 1);
    EXPECT_EQ(unchecked.getParamArgNames().ustring(), u"a1");
    EXPECT_EQ(dxGetNumberOfFields(unchecked.getExternalFileReferences()), 4);

    // The collected arguments, sorted by name-and-SID path: kb twice, pk from the package, a1.
    const dxArray* table = unchecked.getParameterArguments();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(dxGetM(table), 4U);
    const std::vector<std::u16string> expected{u"11.kb", u"12.kb", u"13.pk", u"a1"};
    const std::vector<std::u16string> models{u"B", u"B", u"P", u"A"};
    const std::vector<std::u16string> defaults{u"3", u"3", u"5", u"1"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dxArrayToUString(dxGetField(table, i, "SIDPath")), expected[i]);
        EXPECT_EQ(dxArrayToUString(dxGetField(table, i, "ModelName")), models[i]);
        EXPECT_EQ(dxArrayToUString(dxGetField(table, i, "DefaultValue")), defaults[i]);
        EXPECT_EQ(dxIsObject(dxGetField(table, i, "FullPath")), i < 3) << i;
    }
}

TEST_F(ParameterArgumentsEndToEnd, OwnArgumentsComeSortedAndAPromotedOneBelowCarriesItsBlockPathAndSID)
{
    // Without references: every own argument, sorted, promoted or not.
    const auto alone = std::make_shared<mdlref::RecordGraphicalInterface>(
        vnsvString(u"alone"), mgitest::recordWithArguments({{u"b", u"", false}, {u"c", u"", true}, {u"a", u"", false}}));
    ParameterArgumentCollector own(nullptr, alone);
    EXPECT_EQ(nameAndSIDPaths(own.getParameterArguments()), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(runs(), 0U);

    save(u"child", mgitest::recordWithArguments({{u"k", u"2", true}, {u"j", u"9", false}}));
    const auto top = std::make_shared<mdlref::RecordGraphicalInterface>(
        vnsvString(u"top"), mgitest::recordWithArguments({}, {{u"child", u"top/M1", u"7"}, {u"child", u"top/M2", u"3"}}));
    ParameterArgumentCollector collector(nullptr, top);
    const std::vector<ParameterArgument>& arguments = collector.getParameterArguments();
    ASSERT_EQ(arguments.size(), 2U);
    EXPECT_EQ(arguments[0].getArgName().ustring(), u"k");
    EXPECT_EQ(arguments[0].getFullPath(), (std::vector<std::u16string>{u"top/M2"}));
    EXPECT_EQ(arguments[0].getSIDPath(), (std::vector<std::u16string>{u"3"}));
    EXPECT_EQ(arguments[0].getNameAndSIDPath(), u"3.k");
    EXPECT_TRUE(arguments[0].getIsGrouped());
    EXPECT_EQ(arguments[1].getFullPath(), (std::vector<std::u16string>{u"top/M1"}));
    EXPECT_EQ(arguments[1].getNameAndSIDPath(), u"7.k");
    // One child through two blocks: one request of the factory.
    EXPECT_EQ(runs(), 1U);
    EXPECT_EQ(&collector.getParameterArguments(), &arguments);
    EXPECT_EQ(runs(), 1U);
}

TEST_F(ParameterArgumentsEndToEnd, ACycleIsRefusedAndOnceMendedTheSameCollectorCollects)
{
    save(u"A", mgitest::recordWithArguments({{u"p", u"", false}}, {{u"B", u"A/M", u"1"}}));
    save(u"B", mgitest::recordWithArguments({{u"q", u"4", true}}, {{u"A", u"B/M", u"2"}}));
    ParameterArgumentCollector collector(nullptr, open(nullptr, u"A"));
    EXPECT_EQ(lbtest::raised([&] { collector.getParameterArguments(); }),
              (lbtest::Message{"Vantric:modelReference:CycleNotAllowed", {"A", "A:B:A"}}));

    // B no longer references A: the retry reads B afresh and finds no cycle, and nothing of the
    // failed attempt is left in the list.
    save(u"B", mgitest::recordWithArguments({{u"q", u"4", true}}));
    const std::vector<ParameterArgument>* arguments = nullptr;
    ASSERT_NO_THROW(arguments = &collector.getParameterArguments());
    EXPECT_EQ(nameAndSIDPaths(*arguments), (std::vector<std::u16string>{u"1.q", u"p"}));
}

TEST_F(ParameterArgumentsEndToEnd, ADiamondOfDepthSixOpensEachModelBelowTheTopOnce)
{
    // Level k (1..6) holds the models Lka and Lkb; the top and every model above level 6 reference
    // both models of the next level. Every model below the top promotes p.
    const int depth = 6;
    auto levelName = [](int k, char side) {
        std::u16string name = u"L";
        name += fl::i18n::to_ustring(std::to_string(k));
        name += static_cast<char16_t>(side);
        return name;
    };
    auto references = [&](const std::u16string& self, int next) {
        std::vector<mgitest::ReferenceEntry> out;
        if (next <= depth) {
            std::u16string first = self;
            first += u"/Ma";
            std::u16string second = self;
            second += u"/Mb";
            out.push_back({levelName(next, 'a'), first, u"1"});
            out.push_back({levelName(next, 'b'), second, u"2"});
        }
        return out;
    };
    save(u"top", mgitest::recordWithArguments({{u"t", u"", false}}, references(u"top", 1)));
    for (int k = 1; k <= depth; ++k) {
        for (char side : {'a', 'b'}) {
            const std::u16string name = levelName(k, side);
            save(name, mgitest::recordWithArguments({{u"p", u"", true}}, references(name, k + 1)));
        }
    }
    ParameterArgumentCollector collector(nullptr, open(nullptr, u"top"));
    vnsMDLInfo::clearRecordedRuns();
    const std::vector<ParameterArgument>& arguments = collector.getParameterArguments();
    // One factory request per distinct model below the top ...
    EXPECT_EQ(runs(), static_cast<std::size_t>(2 * depth));
    EXPECT_EQ(collector.getNumOpenedInterfaces(), static_cast<std::size_t>(2 * depth));
    // ... while p is collected once per path: 2 + 4 + ... + 64, and the top's t.
    EXPECT_EQ(arguments.size(), 126U + 1U);
    EXPECT_EQ(arguments.front().getNameAndSIDPath(), u"1.1.1.1.1.1.p");
    EXPECT_EQ(arguments.back().getNameAndSIDPath(), u"t");
    EXPECT_EQ(ctx.engine.rec.count("loadModelByName"), 0U);
}

TEST_F(ParameterArgumentsEndToEnd, AnOldInterfaceGivesItsNamesWithoutDefaultsAndAnOldModelBelowGivesNothing)
{
    // Interfaces written before arguments were described: names only.
    auto old = [](const std::u16string& names, const std::vector<mgitest::ReferenceEntry>& references) {
        auto record = mgitest::recordWithArguments({}, references);
        record->hasParameterArgumentInfo = false;
        record->paramArgNames = vnsvString(names);
        return record;
    };
    save(u"oldChild", old(u"x", {}));
    ParameterArgumentCollector collector(
        nullptr, std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"oldTop"),
                                                                    old(u"a,,b", {{u"oldChild", u"oldTop/M", u"5"}})));
    const std::vector<ParameterArgument>& arguments = collector.getParameterArguments();
    ASSERT_EQ(arguments.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(arguments[i].getDisplayName().ustring(), i == 0 ? u"a" : u"b");
        EXPECT_EQ(arguments[i].getArgName().ustring(), i == 0 ? u"a" : u"b");
        EXPECT_EQ(arguments[i].getModelName().ustring(), u"oldTop");
        EXPECT_TRUE(arguments[i].getDefaultValue().ustring().empty());
        EXPECT_FALSE(arguments[i].getIsGrouped());
        EXPECT_TRUE(arguments[i].getFullPath().empty());
    }
    // The model below was still opened (its references are walked), but gave nothing.
    EXPECT_EQ(runs(), 1U);
}

TEST_F(ParameterArgumentsEndToEnd, AMissingModelBelowIsSkippedWhenItsErrorIsOnlyAWarning)
{
    vnsv::clearRecordedWarnings();
    ctx.engine.rec.answer("mayReportErrorsForEvalType", false);
    save(u"leaf", mgitest::recordWithArguments({{u"k", u"1", true}}));
    const auto top = std::make_shared<mdlref::RecordGraphicalInterface>(
        vnsvString(u"top"),
        mgitest::recordWithArguments({{u"t", u"", false}}, {{u"gone", u"top/G", u"1"}, {u"leaf", u"top/L", u"2"}}));
    ParameterArgumentCollector collector(nullptr, top);
    EXPECT_EQ(nameAndSIDPaths(collector.getParameterArguments()), (std::vector<std::u16string>{u"2.k", u"t"}));
    // The missing model was asked for once and reported once; its empty answer is kept.
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(collector.getNumOpenedInterfaces(), 2U);
    vnsv::clearRecordedWarnings();
}
