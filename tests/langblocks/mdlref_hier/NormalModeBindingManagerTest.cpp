// The normal-mode visibility pass over three built models: "nmTop" references "nmA" through two
// blocks (A uses the model's own diagram, A2 a copy), and model blocks of "nmB" sit in variant
// subsystems at different depths. The engine resolves block paths through a table of the built
// blocks; the validation function rejects the entries the test names.

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/NormalModeBindingManager.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;
using Paths = std::vector<std::u16string>;

// Checks how the normal-mode pass decides which model block uses a model's own diagram and which
// ones use copies. The fixture enters each model block under its full path, for the engine's path
// lookup, and under its normal-mode name, in the map handed to the pass. A test builds its blocks,
// stores a visibility setting made of block-path objects if it needs one, runs apply, and then
// reads back the names, the setting and the warnings. The pass moves names between blocks and
// updates the map to match, so the tests hold on to block references and look names up afterwards.
Owned blockPath(const Paths& paths)
{
    Owned cell(dxCreateCellMatrix(1, paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        dxSetCell(cell.get(), i, dxCreateString_UTF16(paths[i]));
    }
    return Owned(dxo::blockpath::construct(cell.get()));
}

// Gets the text by calling the object's getAsString method by name. The result has the form
// {'nmTop/Gone'}, which is what the rejected set is compared with.
std::u16string asString(const dxArray* object)
{
    const dxArray* in[1] = {object};
    dxArray* out = nullptr;
    omCallMethod(dxo::blockpath::CLASS_NAME, "getAsString", 1, &out, 1, in);
    // Taken over before the conversion, so the array is freed even if the conversion throws.
    Owned owned(out);
    return dxArrayToUString(out);
}

class NormalModeBindingTest : public ::testing::Test {
protected:
    NormalModeBindingTest()
    {
        // The record of warnings outlives a single test, so it is emptied here and again in the
        // destructor; otherwise the warning counts would include those of other tests.
        vnsv::clearRecordedWarnings();
        // The answer looks in byPath at the time of the call, so blocks added later by a test are
        // found. An unknown path gives null.
        ctx.engine.rec.answerWith("getBlockByPathInDiagram", [this](const vntest::RecordedCall& call) -> VNBlock* {
            auto found = byPath.find(call.arg<std::u16string>(0));
            return found != byPath.end() ? found->second : nullptr;
        });
    }
    ~NormalModeBindingTest() override { vnsv::clearRecordedWarnings(); }

    VNRootBD& topBd() { return top.builder().diagram(); }

    // Makes a model block and enters it in both tables. The reference model is the model it names;
    // the normal name is the diagram its instance uses at the start, either the model's own name
    // or that of a copy.
    VNBlock& model(lbtest::LangBlocksHost& host, const std::u16string& name, const std::u16string& refModel,
                   const std::u16string& normalName, vnGraph* graph = nullptr)
    {
        VNBlock& m = host.builder().add(MODELREFERENCE_BLOCK, name, 0, 0, graph);
        m.setGrParamValue(prm::ModelName, refModel);
        m.setGrParamValue(prm::NormalModeModelName, normalName);
        // The key includes the subsystems on the way, as in nmTop/V/Off, and must match the text
        // used in a setting.
        byPath[m.getFullPath(false)] = &m;
        // The key is the name at creation. Blocks that compete for one model therefore need
        // different normal names, such as nmB and nmBcopy, for the map to tell them apart.
        blocks.emplace(normalName, &m);
        return m;
    }
    // A variant subsystem whose active choice is the model block made in it.
    VNBlock& variantModel(lbtest::LangBlocksHost& host, const std::u16string& ssName, const std::u16string& name,
                          const std::u16string& refModel, const std::u16string& normalName, vnGraph* graph = nullptr,
                          bool active = true)
    {
        auto ss = host.builder().subsystem(ssName, 0, 0, graph);
        auto& subsystem = static_cast<SubsystemBlock&>(*ss.block);
        subsystem.setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
        // The block is made in the subsystem's own graph, which puts the variant subsystem on its
        // path.
        VNBlock& m = model(host, name, refModel, normalName, ss.graph);
        if (active) {
            subsystem.setActiveVariantBlock(&m);
        } else {
            // The active choice is then a second block, entered in neither table, so the returned
            // block stays known to the pass but inactive.
            VNBlock& other = host.builder().add(MODELREFERENCE_BLOCK, ssName + u"_other", 0, 0, ss.graph);
            subsystem.setActiveVariantBlock(&other);
        }
        return m;
    }
    void setting(const std::vector<Paths>& entries)
    {
        // Keeps the objects alive while raw points at them; the matrix has to be built before this
        // vector goes away.
        std::vector<Owned> objects;
        std::vector<const dxArray*> raw;
        for (const Paths& p : entries) {
            objects.push_back(blockPath(p));
            raw.push_back(objects.back().get());
        }
        Owned matrix(dxo::blockpath::matrix(raw));
        vnBlockDiagramModelRef::get(&topBd()).setNormalModeVisibility(matrix.get(), &topBd());
    }
    std::vector<Paths> currentSetting()
    {
        std::vector<Paths> out;
        const dxArray* s = vnBlockDiagramModelRef::get(&topBd()).getNormalModeVisibility(&topBd());
        // No setting and a setting without elements both come back as an empty list.
        for (std::size_t i = 0; s != nullptr && i < dxGetNumberOfElements(s); ++i) {
            out.push_back(dxo::blockpath::paths(s, i));
        }
        return out;
    }
    std::u16string normalName(const VNBlock& m) { return mdlref::GetModelRefNormalModeModelName(&m); }
    void apply(bool skip = false)
    {
        // A new manager for each call, so nothing carries over except through the diagrams, the
        // blocks and the map.
        mdlref::NormalModeBindingManager manager;
        manager.applyNormalModeBindings(&topBd(), skip, blocks);
    }

    lbtest::LangBlocksHost top{u"nmTop"};
    lbtest::LangBlocksHost a{u"nmA"};
    lbtest::LangBlocksHost bm{u"nmB"};
    vntest::ScopedEngineContexts ctx;
    std::map<std::u16string, VNBlock*> byPath;
    mdlref::NormalModeModelBlockMap blocks;
    // The text forms of the entries the validation function rejects.
    std::set<std::u16string> rejected;
    // Stands in for the validation function: it gets the function name, the block-path object and
    // the top model's name, and refuses an entry by throwing. Declared last, it is destroyed
    // before the rejected set that its lambda reads.
    interp::ScopedFunction vnprivate{"vnprivate", [this](int, dxArray**, int nrhs, const dxArray* const* in) {
        ASSERT_EQ(nrhs, 3);
        EXPECT_EQ(dxArrayToStdString(in[0]), "validateBlockPathForModelBlockNormalModeVisibility");
        EXPECT_EQ(dxArrayToUString(in[2]), u"nmTop");
        if (rejected.count(asString(in[1])) != 0) {
            vnsvThrowIExceptionFromDiagnostic(
                vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("no such model block")));
        }
    }};
};

TEST_F(NormalModeBindingTest, TextOfABindingQuotesEachFullPath)
{
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    VNBlock& B = model(a, u"B", u"nmB", u"nmB");
    EXPECT_EQ(mdlref::NormalModeBindingManager::getStringForBinding({&A, &B}), u"{'nmTop/A', 'nmA/B'}");
    EXPECT_EQ(mdlref::NormalModeBindingManager::getStringForBinding({}), u"{}");
    EXPECT_EQ(mdlref::NormalModeBindingManager::findBindingForBlock(&B, {{&A}, {&A, &B}}),
              (mdlref::NormalModeBinding{&A, &B}));
    // A block that is in none of the bindings gives an empty binding, not an error.
    EXPECT_TRUE(mdlref::NormalModeBindingManager::findBindingForBlock(&B, {{&A}}).empty());
}

TEST_F(NormalModeBindingTest, AnInvalidEntryIsDroppedTheSettingRewrittenAndOneWarningCarriesOneCause)
{
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    VNBlock& A2 = model(top, u"A2", u"nmA", u"nmAcopy");
    // Only the second entry is refused below, so the first one must still take effect although the
    // setting as a whole was faulty.
    setting({{u"nmTop/A2"}, {u"nmTop/Gone"}});
    rejected.insert(u"{'nmTop/Gone'}");

    apply();

    EXPECT_EQ(currentSetting(), (std::vector<Paths>{{u"nmTop/A2"}}));
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(warnings[0].items.size(), 1u);
    EXPECT_EQ(warnings[0].items[0].identifier(), "Vantric:modelReference:IgnoringModelBlockNormalModeVisibilitySummary");
    ASSERT_EQ(warnings[0].items[0].causes.size(), 1u);
    // The diagnostics nest three deep: the summary, one cause for the dropped entry, and under
    // that the error thrown by the validation function.
    const vnsvDiagnosticItem& cause = warnings[0].items[0].causes[0].items.at(0);
    EXPECT_EQ(cause.identifier(), "Vantric:modelReference:IgnoringOneModelBlockNormalModeVisibility");
    ASSERT_EQ(cause.causes.size(), 1u);
    EXPECT_EQ(cause.causes[0].items.at(0).identifier(), "Vantric:General:InternalError");
    // The named block now uses the model's own diagram; the block that used it takes the copy.
    EXPECT_EQ(normalName(A2), u"nmA");
    EXPECT_EQ(normalName(A), u"nmAcopy");
    // The names are exchanged, not copied: nmA still has a single entry, which now leads to A2,
    // and nmAcopy leads to A.
    ASSERT_EQ(blocks.count(u"nmA"), 1u);
    EXPECT_EQ(blocks.find(u"nmA")->second, &A2);
    EXPECT_EQ(blocks.find(u"nmAcopy")->second, &A);
}

TEST_F(NormalModeBindingTest, AValidSettingIsNeitherRewrittenNorWarnedAbout)
{
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    model(top, u"A2", u"nmA", u"nmAcopy");
    setting({{u"nmTop/A"}, {u"nmTop/A"}}); // a repeated entry is harmless
    apply();
    // The repeated entry stays in the setting, which shows that a valid setting is left as it was
    // given, duplicates included.
    EXPECT_EQ(currentSetting(), (std::vector<Paths>{{u"nmTop/A"}, {u"nmTop/A"}}));
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    EXPECT_EQ(normalName(A), u"nmA");
}

TEST_F(NormalModeBindingTest, TwoEntriesBindingDifferentInstancesOfOneModelThrow)
{
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    VNBlock& A2 = model(top, u"A2", u"nmA", u"nmAcopy");
    // Each entry would be valid alone. Together they claim nmA for two different blocks, and that
    // raises an error instead of a warning.
    setting({{u"nmTop/A"}, {u"nmTop/A2"}});
    try {
        apply();
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        const vnsvDiagnosticItem& item = e.diagnostic().items.at(0);
        EXPECT_EQ(item.identifier(), "Vantric:modelReference:DuplicateModelBlockNormalModeVisibility");
        // The block of the later entry comes first, then the one bound before it.
        EXPECT_EQ(item.handles, (std::vector<double>{A2.getHandle(), A.getHandle()}));
        EXPECT_EQ(item.helpKey, "5");
        const std::u16string text = item.text();
        EXPECT_NE(text.find(u"{'nmTop/A2'}"), std::u16string::npos);
        EXPECT_NE(text.find(u"{'nmTop/A'}"), std::u16string::npos);
    }
}

TEST_F(NormalModeBindingTest, SkippingTheSettingMakesOnlyDefaultBindings)
{
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    VNBlock& A2 = model(top, u"A2", u"nmA", u"nmAcopy");
    // M2 holds nmB at the start but sits in no variant subsystem, so it has to give the name up to
    // M1, which is an active choice.
    VNBlock& M2 = model(a, u"M2", u"nmB", u"nmB");
    VNBlock& M1 = variantModel(top, u"V", u"M1", u"nmB", u"nmBcopy");
    setting({{u"nmTop/A2"}, {u"nmTop/Gone"}});
    rejected.insert(u"{'nmTop/Gone'}");

    // With the setting skipped, the entry for A2 has no effect, and the faulty one is neither
    // reported nor removed: both entries are still there afterwards.
    apply(true);

    EXPECT_EQ(currentSetting().size(), 2u);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
    // A model outside every variant subsystem gets no default binding.
    EXPECT_EQ(normalName(A), u"nmA");
    EXPECT_EQ(normalName(A2), u"nmAcopy");
    EXPECT_EQ(normalName(M1), u"nmB");
    EXPECT_EQ(normalName(M2), u"nmBcopy");
}

TEST_F(NormalModeBindingTest, TheShallowestActiveVariantCandidateIsBoundAndOnATieTheFirstInTheMap)
{
    model(top, u"A", u"nmA", u"nmA");
    // Deep starts with nmB but is reached only through A and then W, so it lies deeper than the
    // candidates placed directly in the top model.
    VNBlock& deep = variantModel(a, u"W", u"Deep", u"nmB", u"nmB");
    VNBlock& shallow = variantModel(top, u"V", u"Shallow", u"nmB", u"nmBcopy1");
    VNBlock& tie = variantModel(top, u"V2", u"Tie", u"nmB", u"nmBcopy2");
    // The name nmBcopy0 comes ahead of nmBcopy1 and nmBcopy2, so this block would win the tie if
    // its inactive state did not rule it out.
    VNBlock& inactive = variantModel(top, u"V3", u"Off", u"nmB", u"nmBcopy0", nullptr, false);

    apply();

    EXPECT_EQ(normalName(shallow), u"nmB");
    // Deep receives the name that Shallow gave up, while Tie and Off keep theirs.
    EXPECT_EQ(normalName(deep), u"nmBcopy1");
    EXPECT_EQ(normalName(tie), u"nmBcopy2");
    EXPECT_EQ(normalName(inactive), u"nmBcopy0");
}

TEST_F(NormalModeBindingTest, ADefaultBindingBindsEveryBlockOnItsPathFromTheTop)
{
    // M sits in the copy of nmA that A's instance uses; the path to it runs through A.
    lbtest::LangBlocksHost copy{u"nmAcopy"};
    VNBlock& A = model(top, u"A", u"nmA", u"nmAcopy");
    VNBlock& A2 = model(top, u"A2", u"nmA", u"nmA");
    // M is the only active variant candidate for nmB. Binding it binds the whole path {A, M}, so A
    // must take nmA from A2 as well as M taking nmB from O.
    VNBlock& M = variantModel(copy, u"W", u"M", u"nmB", u"nmBcopy");
    VNBlock& other = model(a, u"O", u"nmB", u"nmB");

    apply();

    EXPECT_EQ(normalName(A), u"nmA");
    EXPECT_EQ(normalName(A2), u"nmAcopy");
    EXPECT_EQ(normalName(M), u"nmB");
    EXPECT_EQ(normalName(other), u"nmBcopy");
    // The map must agree with the block parameters after both exchanges.
    EXPECT_EQ(blocks.find(u"nmA")->second, &A);
    EXPECT_EQ(blocks.find(u"nmAcopy")->second, &A2);
    EXPECT_EQ(blocks.find(u"nmB")->second, &M);
    EXPECT_EQ(blocks.find(u"nmBcopy")->second, &other);
}

TEST_F(NormalModeBindingTest, WithSharedCompilesNoNameChanges)
{
    // Must stay in scope until apply has run. With this switch at 1 the names stay put, even
    // though the setting names A2, which would otherwise trade names with A.
    vnfeature::ScopedValue reuse(*VNFEAT_ReuseCompileForMultiInstanceModelRef, 1);
    VNBlock& A = model(top, u"A", u"nmA", u"nmA");
    VNBlock& A2 = model(top, u"A2", u"nmA", u"nmAcopy");
    setting({{u"nmTop/A2"}});
    apply();
    EXPECT_EQ(normalName(A), u"nmA");
    EXPECT_EQ(normalName(A2), u"nmAcopy");
}

TEST_F(NormalModeBindingTest, AnEntryThroughAnInactiveChoiceIsDroppedWithItsOwnCause)
{
    model(top, u"A", u"nmA", u"nmA");
    VNBlock& off = variantModel(top, u"V", u"Off", u"nmB", u"nmBcopy", nullptr, false);
    model(a, u"M", u"nmB", u"nmB");
    // The validation function accepts this entry, since it is not in the rejected set, and the
    // path resolves to a block. It is dropped because V's active choice is another block.
    setting({{u"nmTop/V/Off"}});
    apply();
    EXPECT_TRUE(currentSetting().empty());
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(warnings[0].items.at(0).causes.size(), 1u);
    EXPECT_EQ(warnings[0].items[0].causes[0].items.at(0).identifier(),
              "Vantric:modelReference:IgnoringVisibilityInactiveVariant");
    // Being inactive, the block gets no default binding either and keeps its copy.
    EXPECT_EQ(normalName(off), u"nmBcopy");
}

TEST_F(NormalModeBindingTest, ReferencesInACycleRaiseTheNotADagErrorInsteadOfLooping)
{
    // The two blocks close a ring: nmA holds ToB, which uses nmB, and nmB holds ToA, which uses
    // nmA. No order from the top exists, and both names must be unchanged after the error.
    VNBlock& toB = variantModel(a, u"W", u"ToB", u"nmB", u"nmB");
    VNBlock& toA = variantModel(bm, u"W", u"ToA", u"nmA", u"nmA");
    EXPECT_THROW(apply(), boost::not_a_dag);
    EXPECT_EQ(normalName(toB), u"nmB");
    EXPECT_EQ(normalName(toA), u"nmA");
}

} // namespace
