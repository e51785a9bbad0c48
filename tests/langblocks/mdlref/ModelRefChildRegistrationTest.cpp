// Registering a referenced model with its parent: the merge of its model hierarchy, the record of
// its data dictionaries, the check of the dictionary associations of parent and child, and the hot
// links of those messages (names from model files never change what a link's command does).

#include "langblocks/mdlref/ModelHierarchyChecks.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefChildRegistration.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticCollection.hpp"
#include "platform/blockdiagram/modelservices/vnsvHotlinkArgument.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using mdlref::details::dictionaryDataHotlink;
using mdlref::details::dictionaryHotlink;

// Gives the base class its four pre-evaluation operations with empty bodies, so that an object can
// be made whose only job in these tests is to carry the child's information read from XML.
struct PreEval : PreEvalCompTgt {
    using PreEvalCompTgt::PreEvalCompTgt;
    void preEvalOperation1() override {}
    void preEvalOperation2() override {}
    void preEvalOperation3() override {}
    void preEvalOperation4() override {}
};

// Fixture with a parent diagram that has a compiled diagram and one model block referencing
// "child". Tests vary the dictionary of the parent through the diagram and that of the child
// through childDictionary(), then either ask for the association check alone or run the whole
// registration through the recording target.
class ChildRegistrationTest : public lbtest::LangBlocksTest {
protected:
    ChildRegistrationTest()
    {
        // The dictionary references belong to no object of the fixture, so they would outlive a
        // test; they are cleared here as well as in the destructor.
        vndd::clearDictionaries();
        // Registration stores its results in the compiled diagram: the hierarchy checks as plugin
        // data and the dictionary sets by model name. It has to exist before a test registers
        // anything.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        block.setGrParamValue(mdlref::prm::ModelName, u"child");
        // Starts each test with a child that has information but no dictionary. A block without
        // any information makes the association check throw instead of answering.
        childDictionary("");
    }
    ~ChildRegistrationTest() override { vndd::clearDictionaries(); }

    // Replaces the information of the referenced model by one that names the given dictionary; an
    // empty name puts the child on the base workspace. It can be called repeatedly within a test,
    // as the association table does for each of its cases.
    void childDictionary(const std::string& name)
    {
        auto* preEval = new PreEval(&block);
        // The deleter travels with the pointer, so the block can dispose of the object and the
        // test must not delete it.
        block.setPreEvalCompTgt(preEval, [](PreEvalCompTgt* t) { delete t; });
        // The name goes into the attribute as it is, so it must not contain a double quote, an
        // ampersand or an opening angle bracket.
        const std::string xml = "<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"" + name + "\"/>";
        // The string is widened character by character, which gives the right text for ASCII names
        // only.
        preEval->setModelRefInfoFromXML(std::u16string(xml.begin(), xml.end()));
    }
    // The check hands back a raw pointer that the caller owns; the unique_ptr takes it over. Null
    // means that the association raised no problem.
    std::unique_ptr<vnsvDiagnosticImpl> association() { return std::unique_ptr<vnsvDiagnosticImpl>(target.checkDataDictionaryAssociation()); }
    VNCompBD& compiled() { return *b.diagram().getCompBD(); }
    // Null until a registration has merged something into the parent; a test can therefore tell
    // "not registered" from "registered without records".
    mdlref::ModelHierarchyChecks* parentChecks()
    {
        return static_cast<mdlref::ModelHierarchyChecks*>(compiled().getPluginData(mdlref::ModelHierarchyChecksID));
    }

    vntest::ScopedEngineContexts ctx;
    // Default for the tests: a parent on the base workspace may reference a child with a
    // dictionary. Tests set it to 0 to get the message for that pair.
    vnfeature::ScopedValue bwsParent{*VNFEAT_VNDataDictionaryMdlRefBWSParent, 1};
    // Off by default, because with this switch on the registration leaves out the association
    // check and fills the set for the duplicate check instead.
    vnfeature::ScopedValue dataScope{*VNFEAT_VNDataDictionaryDataScopeSimSystemOfSystems, 0};
    // Members are initialized in the order of declaration: the block must stand before the target,
    // which takes its address. The diagram owns the block; this is only a reference.
    ModelRefBlock& block = b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"M");
    vntest::RecordingCompTgt target{&block, &b.diagram()};
};

// Runs one check per combination of parent dictionary, child dictionary, switch and check level,
// and compares the message key, or the absence of a message.
TEST_F(ChildRegistrationTest, TheAssociationTable)
{
    struct Case {
        const char* parent;
        const char* child;
        int bwsParent;
        int checkLevel;
        const char* expected; // key of the message, "" for none
    };
    // Two steps lead from top.vndd over shared.vndd to deep.vndd, so the third case passes only if
    // references are followed transitively and not just one level down.
    vndd::setDictionaryReferences("top.vndd", {"shared.vndd"});
    vndd::setDictionaryReferences("shared.vndd", {"deep.vndd"});
    const Case cases[] = {
        {"", "", 1, 0, ""},                                         // both on the base workspace
        {"a.vndd", "a.vndd", 1, 0, ""},                             // one dictionary
        {"top.vndd", "deep.vndd", 1, 0, ""},                        // the parent's references the child's
        {"top.vndd", "other.vndd", 1, 0, "MdlRefDictionaryAssociationMismatchDD"},
        {"top.vndd", "", 1, 0, "MdlRefDictionaryAssociationMismatchBWS"},
        {"", "child.vndd", 1, 0, ""},                               // allowed at the switch's default
        {"", "child.vndd", 0, 0, "MdlRefDictionaryAssociationMismatchDDRefByBWS"},
        {"top.vndd", "other.vndd", 0, 1, ""},                       // a check level above 0
        {"top.vndd", "", 1, 2, ""},
        {"", "child.vndd", 0, 1, ""},
    };
    // Each case sets all four inputs anew, so that none depends on what the case before it left
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " / " + c.child);
        b.diagram().setDataDictionary(c.parent);
        childDictionary(c.child);
        // In the table this switch decides only the pair of a parent without and a child with a
        // dictionary: 1 allows it, 0 gives the DDRefByBWS message.
        VNFEAT_VNDataDictionaryMdlRefBWSParent->set(c.bwsParent);
        // Any level above 0 silences the check: the same mismatching pairs that give a message at
        // level 0 give null at 1 or 2.
        vndd::setMdlDictCheckLevel(c.checkLevel);
        const auto d = association();
        if (*c.expected == '\0') {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->size(), 1U);
            EXPECT_EQ(d->items[0].message->getCatalog(), "Vantric:modelReference");
            EXPECT_EQ(d->items[0].message->getKey(), c.expected);
        }
    }
}

TEST_F(ChildRegistrationTest, WithoutTheReferencedModelsInformationTheCheckRefusesByName)
{
    // This block never gets a pre-evaluation object, unlike the fixture's block, whose constructor
    // call of childDictionary() supplies one.
    ModelRefBlock& bare = b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"Bare");
    vntest::RecordingCompTgt bareTarget(&bare, &b.diagram());
    // The exception is caught by hand because its text matters: it has to name the operation that
    // was refused.
    try {
        (void)bareTarget.checkDataDictionaryAssociation();
        ADD_FAILURE() << "no refusal";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_NE(std::string(e.what()).find("checkDataDictionaryAssociation"), std::string::npos) << e.what();
    }
}

TEST_F(ChildRegistrationTest, TheMismatchMessagesCarryTheirArgumentsAndLinks)
{
    b.diagram().setDataDictionary("top.vndd");
    childDictionary("other.vndd");
    // The fixture's switches stand at their defaults here; only the two different dictionary names
    // cause the message.
    auto d = association();
    ASSERT_NE(d, nullptr);
    // Compares the whole message, so a swapped argument fails too: the parent's dictionary comes
    // first as a link, the child's second, and both are repeated at the end as plain names.
    EXPECT_EQ(*d->items[0].message, Vantric::modelReference::MdlRefDictionaryAssociationMismatchDD(
                                        block.getFullPath(), dictionaryHotlink("top.vndd"), b.diagram().getDisplayName(),
                                        dictionaryHotlink("other.vndd"), "child", "top.vndd", "other.vndd"));
    EXPECT_EQ(d->items[0].helpKey, "5,6");
    EXPECT_EQ(dictionaryHotlink("top.vndd"), u"<a href=\"dravex:openvndd 'top.vndd'\">top.vndd</a>");

    // The same parent with a child on the base workspace selects the BWS message. It links the
    // parent's dictionary twice and adds a link that takes the model name, not a dictionary name.
    childDictionary("");
    d = association();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, Vantric::modelReference::MdlRefDictionaryAssociationMismatchBWS(
                                        block.getFullPath(), "child", dictionaryHotlink("top.vndd"),
                                        b.diagram().getDisplayName(), dictionaryHotlink("top.vndd"),
                                        dictionaryDataHotlink("child"), "child"));
    // The visible text of this link comes from the message catalog, so the expectation looks it up
    // in place of repeating the wording.
    const std::u16string linkText = vnsvGetMessageFromMessageIDAsUString(
        Vantric::modelReference::MdlRefDictionaryAssociationMismatchBWSLink(), true);
    EXPECT_EQ(dictionaryDataHotlink("child"), u"<a href=\"dravex:vn('openLinkToDict', 'child')\">" + linkText + u"</a>");

    b.diagram().setDataDictionary("");
    childDictionary("child.vndd");
    // With the fixture's value 1 this pair would be allowed and the check would return null.
    VNFEAT_VNDataDictionaryMdlRefBWSParent->set(0);
    d = association();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, Vantric::modelReference::MdlRefDictionaryAssociationMismatchDDRefByBWS(
                                        "child", block.getFullPath(), b.diagram().getDisplayName()));
}

TEST_F(ChildRegistrationTest, ProblemsOfTheReferenceTestAreReturnedInPlaceOfTheMismatch)
{
    // The child's dictionary is referenced directly, so the association itself would be fine. The
    // unreadable neighbour in the same list is what makes the reference test report a problem.
    vndd::setDictionaryReferences("top.vndd", {"broken.vndd", "child.vndd"});
    vndd::setDictionaryUnreadable("broken.vndd");
    b.diagram().setDataDictionary("top.vndd");
    childDictionary("child.vndd");
    const auto d = association();
    ASSERT_NE(d, nullptr);
    // One item only: the problem of the reference test stands alone and no mismatch message is
    // added to it.
    ASSERT_EQ(d->size(), 1U);
    EXPECT_EQ(d->items[0].message->getName(), "Vantric:General:InternalError");
    EXPECT_NE(d->items[0].text().find(u"broken.vndd"), std::u16string::npos);
}

TEST_F(ChildRegistrationTest, NamesThatCouldChangeALinksCommandAreQuotedOrLeaveTheCommandOut)
{
    // The result is optional: a quoted literal, or nullopt when the text cannot be put into a
    // command at all.
    EXPECT_EQ(vnsvQuoteHotlinkArgument(u"plain"), std::optional<std::u16string>(u"'plain'"));
    // A single quote is doubled inside the literal, so a') becomes 'a'')' and the literal ends
    // only at the last quote.
    EXPECT_EQ(vnsvQuoteHotlinkArgument(u"a')"), std::optional<std::u16string>(u"'a'')'"));
    // Line breaks, tab, the Unicode line separator and the delete character have no quoted form;
    // the caller has to do without a command for them.
    for (const char16_t* bad : {u"a\nb", u"a\rb", u"a\tb", u"a\u2028b", u"\x7f"}) {
        EXPECT_EQ(vnsvQuoteHotlinkArgument(bad), std::nullopt);
    }

    // A model name that would close the literal and append a command stays inside the literal.
    const std::u16string linkText = vnsvGetMessageFromMessageIDAsUString(
        Vantric::modelReference::MdlRefDictionaryAssociationMismatchBWSLink(), true);
    // Both quotes of the name are doubled, giving 'm''); delete(''x'), which is one string
    // argument of openLinkToDict and no second call.
    EXPECT_EQ(dictionaryDataHotlink("m'); delete('x"),
              u"<a href=\"dravex:vn('openLinkToDict', 'm''); delete(''x')\">" + linkText + u"</a>");
    // A semicolon needs no doubling, since it stands between the quotes of the literal.
    EXPECT_EQ(dictionaryHotlink("d.vndd; rm"), u"<a href=\"dravex:openvndd 'd.vndd; rm'\">d.vndd; rm</a>");
    // A name with a line break gets a link that runs nothing: its text alone.
    EXPECT_EQ(dictionaryHotlink("d\n.vndd"), u"d\n.vndd");
}

TEST_F(ChildRegistrationTest, RegistrationMergesTheHierarchyAndRecordsTheChildsDictionaries)
{
    // The target is given its two dictionary sets directly; registration copies them into the
    // compiled parent under the child's name, depending on the switches and on the parent's own
    // dictionary.
    target.dataDictionarySet = {"c1.vndd", "c2.vndd"};
    target.dataDictionarySetForDupCheck = {"dup.vndd"};
    mdlref::ModelHierarchyChecks child("child");
    // The path is relative to the child. The merge puts the parent's name in front, so
    // "child:leaf" is found as "model:child:leaf" below.
    child.addRecordToChildMdls("leaf", "child:leaf", true, false, nullptr);
    EXPECT_EQ(target.checkAndRegChildModel(child), nullptr);

    ASSERT_NE(parentChecks(), nullptr);
    EXPECT_EQ(parentChecks()->getName(), "model");
    ASSERT_EQ(parentChecks()->getRecords().size(), 1U);
    EXPECT_EQ(parentChecks()->getRecords().begin()->getRefPath(), "model:child:leaf");
    // Records taken over from the child point to the model block of the parent through which they
    // came in.
    EXPECT_EQ(parentChecks()->getRecords().begin()->getBlock(), &block);
    EXPECT_TRUE(target.getIsSingleInstanceFlag());
    // Single instance under target kind 0: the engine's check is not asked.
    EXPECT_EQ(ctx.engine.rec.count("checkModelRefBlockWithCode"), 0U);
    // The parent has no dictionary here, which is why the set is recorded; with a dictionary on
    // the parent it stays empty.
    EXPECT_EQ(compiled().getSubModelDDSets().at(u"child"), (std::set<std::string>{"c1.vndd", "c2.vndd"}));
    // The duplicate check belongs to the data scope of systems of systems, off here.
    EXPECT_TRUE(compiled().getSubModelDDSetsDupCheck().empty());
    EXPECT_FALSE(compiled().getDDDupCheck());
}

TEST_F(ChildRegistrationTest, AStandInBlockTheEnginesCheckAndAFailedMergeAreTheEnginesAndTheChecks)
{
    // The engine names this block as the one that the model block stands for. Records of the merge
    // must then refer to it, while the engine's check still gets the model block itself.
    ModelRefBlock& standIn = b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"Original");
    ctx.engine.rec.answer<VNBlock*>("getBlockStoodFor", &standIn);
    // Target kind 2 makes the registration ask the engine's check, which it leaves out for the
    // single-instance child under kind 0.
    b.diagram().setModelRefTargetKind(2);
    ctx.engine.rec.failWith("checkModelRefBlockWithCode", Vantric::General::InternalError("code 17"));
    mdlref::ModelHierarchyChecks child("child");
    child.addRecordToChildMdls("leaf", "child:leaf", true, false, nullptr);
    // Registration returns a diagnostic that the caller owns. The engine's failure comes back this
    // way and is not thrown.
    std::unique_ptr<vnsvDiagnosticImpl> d(target.checkAndRegChildModel(child));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, Vantric::General::InternalError("code 17"));
    const vntest::RecordedCall* check = ctx.engine.rec.last("checkModelRefBlockWithCode");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->arg<int>(0), 17);
    EXPECT_EQ(check->arg<const VNBlock*>(2), &block);
    // The merge ran through the block the model block stands for.
    EXPECT_EQ(parentChecks()->getRecords().begin()->getBlock(), &standIn);

    // A child whose hierarchy holds the parent: the Cycle diagnostic comes back, nothing thrown.
    ModelRefBlock& other = b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"Other");
    ctx.engine.rec.answer<VNBlock*>("getBlockStoodFor", &other);
    mdlref::ModelHierarchyChecks cyclic("child");
    // The parent diagram is called "model", so a record of that name below the child closes the
    // circle model, child, model.
    cyclic.addRecordToChildMdls("model", "child:model", false, false, nullptr);
    d.reset(target.checkAndRegChildModel(cyclic));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items[0].message->getKey(), "Cycle");
}

TEST_F(ChildRegistrationTest, ABlockNeedingReplacementIsNeitherCheckedNorRegistered)
{
    // This trigger type makes the block one that needs replacement. The dictionary mismatch, the
    // cycle and the dictionary set that follow would each leave a trace if the block were treated
    // like the others.
    block.setGrParamValue(mdlref::prm::TriggerPortTriggerType, "function-call");
    b.diagram().setDataDictionary("top.vndd"); // a mismatch, were it checked
    target.dataDictionarySet = {"c.vndd"};
    mdlref::ModelHierarchyChecks child("child");
    child.addRecordToChildMdls("model", "child:model", false, false, nullptr); // a cycle, were it merged
    EXPECT_EQ(target.checkAndRegChildModel(child), nullptr);
    // Not even an empty hierarchy record was made for the parent, so the merge was never entered.
    EXPECT_EQ(parentChecks(), nullptr);
    EXPECT_TRUE(compiled().getSubModelDDSets().empty());
}

TEST_F(ChildRegistrationTest, WithTheDataScopeOfSystemsOfSystemsTheChildIsRegisteredButNotChecked)
{
    // Turns on the switch that the fixture holds at 0; the null result below shows that the
    // mismatch is no longer looked for.
    VNFEAT_VNDataDictionaryDataScopeSimSystemOfSystems->set(1);
    b.diagram().setDataDictionary("top.vndd"); // would be a mismatch
    target.dataDictionarySet = {"c.vndd"};
    target.dataDictionarySetForDupCheck = {"dup.vndd"};
    mdlref::ModelHierarchyChecks child("child");
    EXPECT_EQ(target.checkAndRegChildModel(child), nullptr);
    // The parent has a dictionary: no set for the parent, but the duplicate check's set.
    EXPECT_TRUE(compiled().getSubModelDDSets().empty());
    EXPECT_EQ(compiled().getSubModelDDSetsDupCheck().at(u"child"), std::set<std::string>{"dup.vndd"});
    // Recording a set does not by itself request the duplicate check; the flag goes up only once
    // the target says that the check is forced.
    EXPECT_FALSE(compiled().getDDDupCheck());
    target.rec.answer("getForceDataDictionaryDupCheck", true);
    // Called directly and for the second time: the set of "child" is already there, yet the flag
    // is still updated.
    target.populateParentModelDictionarySetDupCheck(&compiled());
    EXPECT_TRUE(compiled().getDDDupCheck());

    // A set recorded for the model stays.
    target.dataDictionarySetForDupCheck = {"later.vndd"};
    // The first set recorded for a model name wins; a later one is neither merged into it nor put
    // in its place.
    target.populateParentModelDictionarySetDupCheck(&compiled());
    EXPECT_EQ(compiled().getSubModelDDSetsDupCheck().at(u"child"), std::set<std::string>{"dup.vndd"});
}

} // namespace
