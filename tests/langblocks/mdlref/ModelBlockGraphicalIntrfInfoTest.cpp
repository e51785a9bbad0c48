// A model block's cached interface of its referenced model: the thirteen checked lists as a new
// object, a setter and a clone hold them; the checked refresh (connection ports under their switch,
// the block's control-port settings always); the unchecked refresh with the argument collection
// under the external-file switch, its refusal with parameter test points, and a failed collection
// that the arguments table reports until a good refresh; end to end, a block refreshed against a
// model file whose inports changed.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;
using Info = mdlref::ModelBlockGraphicalIntrfInfo;
namespace prm = mdlref::prm;

// A 1x1 structure with one text field per entry (port0, port1, ...).
matrix::unique_dxarray_ptr listOf(const std::vector<std::string>& entries)
{
    // All names are built before any pointer to them is taken. Growing the vector can move its
    // strings, and a pointer taken earlier with c_str() would then dangle. This is why there are
    // two loops instead of one.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        names.push_back("port" + std::to_string(i));
    }
    std::vector<const char*> fields;
    for (const std::string& n : names) {
        fields.push_back(n.c_str());
    }
    matrix::unique_dxarray_ptr list(dxCreateStructMatrix(1, 1, static_cast<int>(fields.size()), fields.data()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The 0 is the structure element and i is the field number, so listOf({"a", "b"}) yields
        // port0 = "a" and port1 = "b". The position of an entry is therefore the port index that
        // the getters are asked for later.
        dxSetFieldByNumber(list.get(), 0, static_cast<int>(i), dxCreateString(entries[i].c_str()));
    }
    return list;
}

// The entries of a list as texts; none for a list that is not a structure.
std::vector<std::string> entries(const dxArray_tag* list)
{
    std::vector<std::string> out;
    // Null, a non-structure and a structure without elements all give the same empty result. Where
    // a test must tell a null list from an empty one, it checks the pointer itself instead of this
    // function's result.
    if (list == nullptr || !dxIsStruct(list) || dxGetNumberOfElements(list) == 0) {
        return out;
    }
    for (int i = 0; i < dxGetNumberOfFields(list); ++i) {
        // Fields are read by number and their names are ignored, so comparisons cover the texts
        // and their order but not what the fields are called.
        out.push_back(fl::i18n::to_string(dxArrayToUString(dxGetFieldByNumber(list, 0, i))));
    }
    return out;
}

// Fixture for the tests below. They make a block with model(), reach its cached object through
// info(), and feed that object an interface: either an in-memory record wrapped by intrf(), or a
// file written by save() and read back by open(). The results are then read from the object, from
// the block, or through listParameter().
class ModelBlockGraphicalIntrfInfoTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { vnsMDLInfo::clearRecordedRuns(); }
    // TearDown runs before the fixture's members are destroyed, so the engine context is still
    // alive when the loaded diagrams are released through it.
    void TearDown() override { ctx.engine.releaseLoadedDiagrams(); }

    ModelRefBlock& model(const std::u16string& name)
    {
        // Ownership passes to adopt() through the unique_ptr, so callers hold only a reference.
        // The inner static_cast is unchecked and relies on CreateDefaultBlock making a
        // ModelRefBlock.
        return static_cast<ModelRefBlock&>(b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                                       ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                                                   name));
    }
    // Gives the object the block already has, or installs one on first use. Repeated calls for one
    // block thus reach the same object, which lets a test refresh twice and compare; a test that
    // needs a blank state must install a new object itself.
    static Info& info(ModelRefBlock& m)
    {
        if (m.getGraphicalIntrfInfo() == nullptr) {
            m.setGraphicalIntrfInfo(std::make_unique<Info>(&m));
        }
        return *m.getGraphicalIntrfInfo();
    }
    // The record is shared with the interface, not copied here, and the same interface may be
    // passed to several refreshes.
    static std::shared_ptr<const GI> intrf(const std::u16string& name, std::shared_ptr<vnsGraphicalInterface> record)
    {
        return std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(name), std::move(record));
    }
    // A record with two inports, one outport, a left connection port, a trigger and an enable port,
    // and a model version.
    static std::shared_ptr<vnsGraphicalInterface> fullRecord()
    {
        auto record = mgitest::recordWithPorts(2, 1);
        // This is the sole connection port and it is on the left, so a refresh that takes
        // connection ports must produce "c1" on the left and an empty list on the right.
        record->connports.emplace_back(vnsvString(u"c1"), vnsvString(u"LEFT_SIDE"), vnsvString(u"d"));
        GraphicalInterface::Trigport trigger;
        trigger.name = u"trig";
        trigger.triggerType = "rising";
        record->addTrigport(trigger);
        record->addEnableport(GraphicalInterface::Enableport(u"en", "held"));
        record->modelVersion = vnsvString(u"1.7");
        return record;
    }
    void save(const std::u16string& name, const std::shared_ptr<vnsGraphicalInterface>& record)
    {
        // The file name is the model name plus .vnx, in the folder of the search path fixture.
        // Saving under the same name again is how the tests change a model between two refreshes.
        mgitest::writeModelFile(files.folder.path() / (fl::i18n::to_string(name) + ".vnx"), name, record.get(), false);
    }
    // The interface of the block's model as a refresh opens it: dispatcher, package manager, factory.
    static std::shared_ptr<const GI> open(const ModelRefBlock& m)
    {
        const vnsvString model = GetModelRefNameDialog(&m);
        const mdlref::ModelFileInformation fileInfo = mdlref::askDispatcherForModelFileInformation(model);
        const mdlref::ModelBlockReferencedPackageManager manager(&m, model, fileInfo.isProtected);
        // Starting from -1 means the check for 0 below passes only if the factory really wrote a
        // status.
        mdlref::ModelRefLoadStatus status = -1;
        auto result = mdlref::ModelGraphicalInterfaceFactory(false).createGraphicalInterface(
            manager, mdlref::removeMdlExtensionsFromFileName(model), fileInfo.modelFile, false, fileInfo.isProtected, &m,
            mdlref::EvalForRefresh, status);
        // This has to be an EXPECT: the ASSERT macros return without a value, which does not
        // compile in a function that returns a pointer. Callers check the result for null
        // themselves.
        EXPECT_EQ(status, 0);
        return result;
    }
    // The block's list parameter, read as the block's parameter list reads it.
    static std::vector<std::string> listParameter(ModelRefBlock& m, int index)
    {
        const VNPrmDesc& desc = *m.getDialogInfo()->prmDescs.at(std::size_t(index));
        // The descriptor hands over an array that this function owns. entries() copies the texts
        // out before the array is released at the end of the scope.
        const matrix::unique_dxarray_ptr value(desc.getInDx_Impl(&m, index));
        return entries(value.get());
    }

    // Members are destroyed in reverse order, so files goes first and the engine context outlives
    // it. Keep this order when adding members.
    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
};

} // namespace

TEST_F(ModelBlockGraphicalIntrfInfoTest, ANewObjectHoldsThirteenEmptyListsAndEmptyEntries)
{
    ModelRefBlock& m = model(u"M");
    const Info fresh(&m);
    // The order here matters only for diagnosis: the index printed by a failing check below is the
    // position in this table.
    const std::vector<const dxArray_tag*> lists = {
        fresh.getInportNames(),           fresh.getInputSignalNames(),       fresh.getInputUnitExprs(),
        fresh.getOutportNames(),          fresh.getInportBusObjectNames(),   fresh.getOutportBusObjectNames(),
        fresh.getOutputSignalNames(),     fresh.getOutputUnitExprs(),        fresh.getLeftConnportNames(),
        fresh.getRightConnportNames(),    fresh.getInputLatchParams(),       fresh.getInputLatchOutsideParams(),
        fresh.getOutputBusAsStruct()};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // An ASSERT, because the checks that follow would otherwise work on a null array. The
        // expected start state is a 1x1 structure without fields, which is neither null nor an
        // array without elements.
        ASSERT_NE(lists[i], nullptr) << i;
        EXPECT_TRUE(dxIsStruct(lists[i])) << i;
        EXPECT_EQ(dxGetM(lists[i]), 1U) << i;
        EXPECT_EQ(dxGetN(lists[i]), 1U) << i;
        EXPECT_EQ(dxGetNumberOfFields(lists[i]), 0) << i;
    }
    // Thirteen distinct lists, not one shared.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (std::size_t j = i + 1; j < lists.size(); ++j) {
            EXPECT_NE(lists[i], lists[j]) << i << " " << j;
        }
    }
    // Index 0 is already past the end of a list without fields, so these calls show that an entry
    // getter answers an out-of-range index with an empty text.
    for (const vnsvString& e : {fresh.getInportName(0), fresh.getInputUnitExpr(0), fresh.getOutportName(0),
                                fresh.getOutputUnitExpr(0), fresh.getLeftConnportName(0), fresh.getRightConnportName(0)}) {
        EXPECT_EQ(e.ustring(), u"");
    }
    EXPECT_EQ(fresh.getBlock(), &m);
    EXPECT_EQ(fresh.getState(), 0);
    EXPECT_EQ(fresh.getStateText(), "");
    ASSERT_NE(fresh.getModelRefNames(), nullptr);
    EXPECT_EQ(dxGetNumberOfFields(fresh.getModelRefNames()), 0);
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, ASetterKeepsASharedCopyNullStaysNullAndANonStructureHasNoEntries)
{
    ModelRefBlock& m = model(u"M");
    Info& i = info(m);
    matrix::unique_dxarray_ptr names = listOf({"a", "b"});
    i.setInportNames(names.get());
    ASSERT_NE(i.getInportNames(), nullptr);
    // The stored array must be a different one from the caller's. Releasing the caller's array
    // next, before the entries are read, shows that the object does not depend on its lifetime.
    EXPECT_NE(i.getInportNames(), names.get());
    names.reset();
    EXPECT_EQ(i.getInportName(0).ustring(), u"a");
    EXPECT_EQ(i.getInportName(1).ustring(), u"b");

    i.setInportNames(nullptr);
    EXPECT_EQ(i.getInportNames(), nullptr);
    EXPECT_EQ(i.getInportName(0).ustring(), u"");

    // A text array is not a list, yet the setter stores it as it is. The type is considered only
    // when an entry is read, and the answer is then an empty text.
    const matrix::unique_dxarray_ptr text(dxCreateString("In1"));
    i.setOutportNames(text.get());
    i.setLeftConnportNames(text.get());
    EXPECT_TRUE(dxIsChar(i.getOutportNames()));
    EXPECT_EQ(i.getOutportName(0).ustring(), u"");
    EXPECT_EQ(i.getLeftConnportName(0).ustring(), u"");

    // The block's list parameter reaches the same list.
    const matrix::unique_dxarray_ptr units = listOf({"m", "s"});
    // setList picks the list by its enumerator, and the named getters must see the result; units
    // "m" and "s" make entry 1 read "s".
    i.setList(Info::InputUnitExprs, units.get());
    EXPECT_EQ(entries(i.getInputUnitExprs()), (std::vector<std::string>{"m", "s"}));
    EXPECT_EQ(i.getInputUnitExpr(1).ustring(), u"s");
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, AClonedBlocksInfoHoldsEqualListsAndPointsAtTheClone)
{
    ModelRefBlock& source = model(u"M");
    Info& i = info(source);
    const matrix::unique_dxarray_ptr names = listOf({"in1", "in2"});
    const matrix::unique_dxarray_ptr latch = listOf({"off", "on"});
    i.setInportNames(names.get());
    i.setInputLatchParams(latch.get());
    // Null differs from the empty structure a new object starts with, so the clone must carry null
    // over and not fall back to its own initial list.
    i.setOutportNames(nullptr);
    i.setState(2);
    i.setStateText("kept");
    const matrix::unique_dxarray_ptr refs = listOf({"child"});
    i.setModelRefNames(refs.get());

    // The clone is not adopted by the diagram, so this unique_ptr is its owner, and c below is
    // valid only as long as copy lives.
    std::unique_ptr<ModelRefBlock> copy(static_cast<ModelRefBlock*>(source.Clone()));
    ASSERT_NE(copy, nullptr);
    const Info* c = copy->getGraphicalIntrfInfo();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, &i);
    EXPECT_EQ(c->getBlock(), copy.get());
    EXPECT_EQ(entries(c->getInportNames()), (std::vector<std::string>{"in1", "in2"}));
    EXPECT_EQ(entries(c->getInputLatchParams()), (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(c->getOutportNames(), nullptr);
    EXPECT_EQ(c->getState(), 2);
    EXPECT_EQ(c->getStateText(), "kept");
    EXPECT_EQ(entries(c->getModelRefNames()), (std::vector<std::string>{"child"}));

    // The copies are the clone's own.
    const matrix::unique_dxarray_ptr other = listOf({"x"});
    // Replacing the source's list after cloning must leave the clone at "in1", "in2", which rules
    // out a list that both objects reach through shared state.
    i.setInportNames(other.get());
    EXPECT_EQ(entries(c->getInportNames()), (std::vector<std::string>{"in1", "in2"}));
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, TheConnectionPortSwitchOffKeepsTheConnectionPortLists)
{
    ModelRefBlock& m = model(u"M");
    Info& i = info(m);
    const matrix::unique_dxarray_ptr old = listOf({"old"});
    // Both passes use the same object. The two lists are set back to "old" at the start of each
    // pass, so the second result does not depend on the first, and "old" surviving or vanishing
    // shows whether the refresh wrote them.
    for (int support : {0, 1}) {
        i.setLeftConnportNames(old.get());
        i.setRightConnportNames(old.get());
        const vnfeature::ScopedValue connports(*VNFEAT_ModelReferenceConnectionPortSupport, support);
        i.refreshCheckedInterface(intrf(u"child", fullRecord()), mdlref::EvalForRefresh);
        EXPECT_EQ(entries(i.getInportNames()), (std::vector<std::string>{"in0", "in1"})) << support;
        EXPECT_EQ(entries(i.getInputSignalNames()), (std::vector<std::string>{"in0_sig", "in1_sig"})) << support;
        EXPECT_EQ(entries(i.getOutportNames()), (std::vector<std::string>{"y0"})) << support;
        EXPECT_EQ(entries(i.getOutputSignalNames()), (std::vector<std::string>{"y0_sig"})) << support;
        if (support == 0) {
            EXPECT_EQ(entries(i.getLeftConnportNames()), (std::vector<std::string>{"old"}));
            EXPECT_EQ(entries(i.getRightConnportNames()), (std::vector<std::string>{"old"}));
        } else {
            EXPECT_EQ(entries(i.getLeftConnportNames()), (std::vector<std::string>{"c1"}));
            // With the switch on, a side without ports is still written: "old" gives way to an
            // empty list and is not left behind.
            EXPECT_EQ(entries(i.getRightConnportNames()), std::vector<std::string>{});
        }
    }
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, TheControlPortSettingsAndVersionAreSetEvenWhenTheListsWereEqual)
{
    ModelRefBlock& m = model(u"M");
    Info& i = info(m);
    const std::shared_ptr<const GI> g = intrf(u"child", fullRecord());
    i.refreshCheckedInterface(g, mdlref::EvalForRefresh);
    EXPECT_EQ(m.getTriggerPortName(), u"trig");
    EXPECT_EQ(m.getTriggerPortType(), u"rising");
    EXPECT_EQ(m.getEnablePortName(), "en");
    EXPECT_EQ(m.getModelVersion(), u"1.7");

    // Only the block's settings are changed here; the cached lists still match g. The second
    // refresh therefore finds nothing new in the lists, and the settings come back only if they
    // are written regardless of that comparison.
    m.setTriggerPortName(u"other");
    m.setTriggerPortType(u"falling");
    m.setEnablePortName("");
    m.setModelVersion(u"1.0");
    i.refreshCheckedInterface(g, mdlref::EvalForRefresh);
    EXPECT_EQ(m.getTriggerPortName(), u"trig");
    EXPECT_EQ(m.getTriggerPortType(), u"rising");
    EXPECT_EQ(m.getEnablePortName(), "en");
    EXPECT_EQ(m.getModelVersion(), u"1.7");
    // The unchecked half is not touched by the checked refresh.
    EXPECT_FALSE(i.getIsExportFunctionModel());
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, TheExternalFileSwitchDecidesWhetherArgumentsAreCollected)
{
    ModelRefBlock& m = model(u"M");
    auto record = mgitest::recordWithArguments({{u"k", u"1", false}});
    // This flag belongs to the unchecked half and serves as a marker: seeing it true after a
    // refusal shows that the half was stored before the message was raised.
    record->isExportFunctionModel = true;
    const std::shared_ptr<const GI> g = intrf(u"child", record);
    struct Case {
        int fileReferences;
        int testPoint;
        bool collected; // the table of collected arguments (with ModelName) instead of the interface's own
        bool refused;
    };
    // The cases sit on both sides of each limit. With file references at 1 nothing is collected,
    // and test points at 6 do no harm. At 2, test points 5 still allow collection while 6 raises
    // the refusal.
    for (const Case c : {Case{1, 0, false, false}, Case{1, 6, false, false}, Case{2, 5, true, false},
                         Case{2, 6, false, true}}) {
        // A new object per case keeps a table or a recorded failure of one case from showing up in
        // the next.
        m.setGraphicalIntrfInfo(std::make_unique<Info>(&m));
        Info& fresh = *m.getGraphicalIntrfInfo();
        const vnfeature::ScopedValue files(*VNFEAT_GraphicalInterfaceExternalFileReferences, c.fileReferences);
        const vnfeature::ScopedValue points(*VNFEAT_ParameterTestPoint, c.testPoint);
        const lbtest::Message raised = lbtest::raised([&] { fresh.refreshUncheckedInterface(g, false, mdlref::EvalForRefresh); });
        const std::string label = std::to_string(c.fileReferences) + "/" + std::to_string(c.testPoint);
        if (c.refused) {
            EXPECT_EQ(raised, (lbtest::Message{"Vantric:modelReference:ParameterTestPointExternalFileReferencesMismatch", {}}))
                << label;
        } else {
            EXPECT_EQ(raised, lbtest::Message{}) << label;
        }
        // The unchecked half was refreshed before the refusal.
        EXPECT_TRUE(fresh.getIsExportFunctionModel()) << label;
        const dxArray_tag* table = fresh.getParameterArguments();
        ASSERT_NE(table, nullptr) << label;
        // The two field names tell the tables apart: ModelName occurs in the collected one,
        // PromoteToAllAncestors in the interface's own. A refused case must show the latter, so
        // the refusal does not leave the object without a table.
        EXPECT_EQ(dxGetFieldNumber(table, "ModelName") >= 0, c.collected) << label;
        EXPECT_EQ(dxGetFieldNumber(table, "PromoteToAllAncestors") >= 0, !c.collected) << label;
    }
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, AFailedCollectionIsReportedByTheArgumentsTableUntilAGoodRefresh)
{
    const vnfeature::ScopedValue files(*VNFEAT_GraphicalInterfaceExternalFileReferences, 2);
    const vnfeature::ScopedValue points(*VNFEAT_ParameterTestPoint, 1);
    ModelRefBlock& m = model(u"M");
    Info& i = info(m);
    // A references B and B references A again: the collection refuses the cycle.
    save(u"B", mgitest::recordWithArguments({{u"q", u"4", true}}, {{u"A", u"B/M", u"2"}}));
    const auto recordA = mgitest::recordWithArguments({{u"p", u"", false}}, {{u"B", u"A/M", u"1"}});
    save(u"A", recordA);
    const std::shared_ptr<const GI> a = intrf(u"A", recordA);
    // The refresh itself stays silent although the collection fails. The failure is kept in the
    // object and raised only when the table is asked for, so a caller of the refresh alone gets no
    // sign of it.
    EXPECT_EQ(lbtest::raised([&] { i.refreshUncheckedInterface(a, false, mdlref::EvalForRefresh); }), lbtest::Message{});
    const lbtest::Message error = lbtest::raised([&] { i.getParameterArguments(); });
    EXPECT_EQ(error.id, "Vantric:dialog:ModelRefArgsTableError");
    ASSERT_EQ(error.args.size(), 1U);
    // The text names the path of the cycle, starting from the refreshed model: A refers to B,
    // which refers to A again.
    EXPECT_THAT(error.args[0], ::testing::HasSubstr("A:B:A"));
    // Asked again, still the same failure.
    EXPECT_EQ(lbtest::raised([&] { i.getParameterArguments(); }), error);

    // B mended: the next refresh collects and the table is back.
    save(u"B", mgitest::recordWithArguments({{u"q", u"4", true}}));
    // The interface of A is the same object as before and still refers to B. Only B's file has
    // changed, so success here means that the collection read B again and dropped the recorded
    // failure.
    i.refreshUncheckedInterface(a, false, mdlref::EvalForRefresh);
    const dxArray_tag* table = nullptr;
    EXPECT_EQ(lbtest::raised([&] { table = i.getParameterArguments(); }), lbtest::Message{});
    ASSERT_NE(table, nullptr);
    // Two rows are expected, matching the one argument of A (p) and the one of B (q).
    EXPECT_EQ(dxGetNumberOfElements(table), 2U);
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, UncheckedForwardersGiveCopiesAndConvertTheOldVersionModel)
{
    ModelRefBlock& m = model(u"Mdl1");
    Info& i = info(m);
    auto record = std::make_shared<vnsGraphicalInterface>();
    // The first letter of the prototype is a marker and is not part of the result. "Py = f(u)"
    // becomes "y = Mdl1.f(u)", qualified with the block's name and not with the model name
    // "child", while "Gz = g()" becomes "z = g()" unqualified. The last text is split at the slash
    // into busA and busB.
    record->providedFunctions.push_back({u"f", u"Py = f(u)", u"busA/busB"});
    record->providedFunctions.push_back({u"g", u"Gz = g()", u""});
    const vnfeature::ScopedValue files(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
    i.refreshUncheckedInterface(intrf(u"child", record), false, mdlref::EvalForRefresh);
    EXPECT_EQ(i.getVantricFunctionOutArgBusObjectNames(u"Mdl1.f"), (std::vector<std::string>{"busA", "busB"}));
    EXPECT_EQ(i.getVantricFunctionOutArgBusObjectNames(u"nothing"), std::vector<std::string>{});
    EXPECT_EQ(i.getVantricFunctionPrototypes(), (std::vector<std::string>{"y = Mdl1.f(u)", "z = g()"}));
    // The accented letter makes the round trip meaningful: plain ASCII would survive a wrong
    // conversion between encodings.
    i.setOldVerWarnReportedMdl(u"m\u00e9del");
    EXPECT_EQ(i.getOldVerWarnReportedMdl(), u"m\u00e9del");
    EXPECT_EQ(i.getNumTestPointedSignals(), 0U);
}

TEST_F(ModelBlockGraphicalIntrfInfoTest, ABlockRefreshedAgainstAModelFileWhoseInportsChangedReadsTheNewLists)
{
    const vnfeature::ScopedValue files(*VNFEAT_GraphicalInterfaceExternalFileReferences, 2);
    const vnfeature::ScopedValue points(*VNFEAT_ParameterTestPoint, 1);
    auto before = mgitest::recordWithPorts(2, 1);
    before->modelVersion = vnsvString(u"1.1");
    save(u"child", before);

    ModelRefBlock& m = model(u"M");
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    // The interface is opened again on each call, so each refresh sees the file as it is at that
    // moment. Both halves then take the same g, which keeps them from describing different states
    // of the model. The ASSERT leaves only this lambda, not the test.
    const auto refresh = [&] {
        const std::shared_ptr<const GI> g = open(m);
        ASSERT_NE(g, nullptr);
        info(m).refreshCheckedInterface(g, mdlref::EvalForRefresh);
        info(m).refreshUncheckedInterface(g, false, mdlref::EvalForRefresh);
    };
    refresh();
    EXPECT_EQ(listParameter(m, prm::InputPortNames), (std::vector<std::string>{"in0", "in1"}));
    // The output port names directly follow the input port names in the parameter numbering;
    // inserting a parameter between them would break this line.
    EXPECT_EQ(listParameter(m, prm::InputPortNames + 1), (std::vector<std::string>{"y0"}));
    EXPECT_EQ(m.getModelVersion(), u"1.1");

    // The model gains an inport, its first is renamed, and its version moves on.
    auto after = mgitest::recordWithPorts(3, 1);
    // Only the port's name and display name change. Its signal name stays "in0_sig", which is why
    // the signal list checked later still starts with that text while the port list starts with
    // "speed".
    after->inports[0].name = u"speed";
    after->inports[0].displayName = vnsvString(u"speed");
    after->modelVersion = vnsvString(u"1.2");
    after->resetEvents.push_back({vnsvString(u"r1"), false});
    save(u"child", after);
    // Until the refresh the block keeps the lists it last agreed with.
    EXPECT_EQ(listParameter(m, prm::InputPortNames), (std::vector<std::string>{"in0", "in1"}));
    // Switched on only now, after the first refresh, so that the second one takes over the reset
    // event r1 saved with the new record.
    const vnfeature::ScopedValue events(*VNFEAT_InitTermSubsystems, 1);
    refresh();
    EXPECT_EQ(listParameter(m, prm::InputPortNames), (std::vector<std::string>{"speed", "in1", "in2"}));
    EXPECT_EQ(info(m).getInportName(2).ustring(), u"in2");
    EXPECT_EQ(entries(info(m).getInputSignalNames()), (std::vector<std::string>{"in0_sig", "in1_sig", "in2_sig"}));
    EXPECT_EQ(m.getModelVersion(), u"1.2");
    // The size is asserted first because the next line indexes the result.
    ASSERT_EQ(info(m).getResetEvents().size(), 1U);
    EXPECT_EQ(info(m).getResetEvents()[0].first.ustring(), u"r1");
    // No arguments in the model: an empty collected table, no recorded error.
    const dxArray_tag* table = nullptr;
    EXPECT_EQ(lbtest::raised([&] { table = info(m).getParameterArguments(); }), lbtest::Message{});
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(dxGetNumberOfElements(table), 0U);
}
