// The pre-evaluation compile target: the model reference information it keeps, read from XML that
// is refused unless it is a plain, bounded document.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "messages/mdf/messages.hpp"
#include "platform/blockdiagram/compileengine/CollectCompileStats.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/mdf/ModelRefInfoRoot.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/io/XmlParser.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Overrides the four operations with empty bodies, so a test can create the target and see only
// what the base class does with the model reference information. The inherited constructors take
// the model block.
class TestPreEvalCompTgt : public PreEvalCompTgt {
public:
    using PreEvalCompTgt::PreEvalCompTgt;
    void preEvalOperation1() override {}
    void preEvalOperation2() override {}
    void preEvalOperation3() override {}
    void preEvalOperation4() override {}
};

class PreEvalCompTgtTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The host owns the block and model only points at it. The statistics are cleared last, so
        // that statCalls() sees nothing recorded while the fixture was being built.
        model = &b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"M");
        clearCollectedCompileStats();
    }
    // The statistic's start and stop calls since SetUp, as "1"/"0" each.
    std::string statCalls() const
    {
        // Every record is checked on the way, so a statistic under another name or root fails the
        // test that asks. One complete parse gives "10": a record with start 1, then one with
        // start 0.
        std::string calls;
        for (const CompileStatRecord& r : getCollectedCompileStats()) {
            EXPECT_EQ(r.category, "Vantric Compile");
            EXPECT_EQ(r.statistic, "Parse XML model reference info MDF repository");
            EXPECT_EQ(r.root, &b.diagram());
            calls += std::to_string(r.start);
        }
        return calls;
    }
    ModelRefBlock* model = nullptr;
};

TEST_F(PreEvalCompTgtTest, KeepsTheParsedRootAndItsDataDictionary)
{
    TestPreEvalCompTgt target(model);
    EXPECT_EQ(target.getModelRefInfo(), nullptr);
    target.setModelRefInfoFromXML(u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"plant.vndd\"/>");
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(target.getModelRefInfo(), nullptr);
    // The parsed model outlives the parse: the root is still one of its elements when read.
    EXPECT_TRUE(target.getModelRefInfo()->isValid());
    EXPECT_TRUE(static_cast<bool>(target.getModelRefInfo()->getModel()));
    EXPECT_EQ(target.getDataDictionary(), "plant.vndd");
    EXPECT_EQ(statCalls(), "10");

    // A root of another model keeps that model alive in its turn, and lets the parsed one go.
    mdf::core::Model other = mdf::core::Model::create(boost::uuids::nil_uuid());
    // The new root starts with a reference that belongs to the test. It is given back by
    // removeRef() below, after the target has had the chance to take its own.
    ModelRefInfoRepo::ModelRefInfoRoot* root =
        ModelRefInfoRepo::ModelRefInfoRoot::create(other, boost::uuids::nil_uuid());
    root->setDataDictionary(u"other.vndd");
    target.setModelRefInfo(root);
    root->removeRef();
    // With the test's reference to the root and its handle on the model both gone, the target is
    // the only holder left. If it kept a bare pointer, the checks below would read a dead element.
    other.reset();
    ASSERT_TRUE(target.getModelRefInfo()->isValid());
    EXPECT_EQ(target.getDataDictionary(), "other.vndd");
}

TEST_F(PreEvalCompTgtTest, SettingTheSameRootAgainIsSafe)
{
    TestPreEvalCompTgt target(model);
    target.setModelRefInfoFromXML(u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"a.vndd\"/>");
    ModelRefInfoRepo::ModelRefInfoRoot* root = target.getModelRefInfo();
    // Setting the held root again must leave the count where it was. A setter that let go of the
    // old root before taking the new one could destroy the very object it was handed, as both are
    // the same here.
    const long refs = root->getRefCount();
    target.setModelRefInfo(root);
    EXPECT_EQ(target.getModelRefInfo(), root);
    EXPECT_EQ(root->getRefCount(), refs);
    EXPECT_EQ(target.getDataDictionary(), "a.vndd");
}

struct BadXml {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // ASCII letters and digits.
    const char16_t* name;
    std::u16string text;
};

class PreEvalCompTgtBadXmlTest : public PreEvalCompTgtTest, public ::testing::WithParamInterface<BadXml> {};

// Each case starts from a target that already holds good information, which shows that a refused
// text changes nothing: the same root pointer and the same dictionary are there afterwards.
TEST_P(PreEvalCompTgtBadXmlTest, IsRefusedAndTheHeldInfoStays)
{
    TestPreEvalCompTgt target(model);
    target.setModelRefInfoFromXML(u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"kept.vndd\"/>");
    ModelRefInfoRepo::ModelRefInfoRoot* held = target.getModelRefInfo();
    // Drops the "10" of the successful parse above. The "10" expected at the end then belongs to
    // the refused text alone, and proves that the statistic is stopped even when the parse ends in
    // an exception.
    clearCollectedCompileStats();
    EXPECT_THROW(target.setModelRefInfoFromXML(GetParam().text), fl::except::IException);
    EXPECT_EQ(target.getModelRefInfo(), held);
    EXPECT_EQ(target.getDataDictionary(), "kept.vndd");
    EXPECT_EQ(statCalls(), "10");
}

// Malformed lacks its closing "/>", and the two texts with a DOCTYPE are refused although the root
// element after it is well formed. UndeclaredEntity uses &e; with no declaration at all. The last
// two are well-formed XML that names a class or an attribute the model does not know.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreEvalCompTgtBadXmlTest,
    ::testing::Values(
        BadXml{u"Malformed", u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"x\""},
        BadXml{u"Empty", u""},
        BadXml{u"Doctype", u"<!DOCTYPE r [<!ENTITY e \"x\">]><ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"&e;\"/>"},
        BadXml{u"ExternalEntity", u"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                  u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"&e;\"/>"},
        BadXml{u"UndeclaredEntity", u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"&e;\"/>"},
        BadXml{u"UnknownClass", u"<NoSuch.Class/>"},
        BadXml{u"UnknownAttribute", u"<ModelRefInfoRepo.ModelRefInfoRoot colour=\"red\"/>"}),
    [](const ::testing::TestParamInfo<BadXml>& info) {
        // Copying unit by unit is enough because the names are plain ASCII; a character beyond
        // that would be cut to its low byte.
        std::string name;
        for (const char16_t* c = info.param.name; *c != 0; ++c) {
            name += static_cast<char>(*c);
        }
        return name;
    });

TEST(XmlParserTest, TextsAboveTheBoundAreRefused)
{
    (void)ModelRefInfoRepo::ModelRefInfoRoot::metaClass();
    mdf::core::io::XmlParser parser;
    // The text below has 51 characters before the value, 100 in it and 3 after, 154 in all. That
    // is above 64 and below 1024 whether a character counts as one byte or two.
    parser.setMaxBytes(64);
    const std::u16string text =
        u"<ModelRefInfoRepo.ModelRefInfoRoot dataDictionary=\"" + std::u16string(100, u'a') + u"\"/>";
    EXPECT_THROW(parser.parseString(text), fl::except::IException);
    parser.setMaxBytes(1024);
    // The same parser is used again, so a refusal must not leave it unusable. The single element
    // counted is the root.
    const mdf::core::Model model = parser.parseString(text);
    EXPECT_EQ(model->getNumElements(), 1U);
}

TEST_F(PreEvalCompTgtTest, TheEngineMakesTheConcreteTarget)
{
    vntest::ScopedEngineContexts ctx;
    // Created with plain new because the unique_ptr below takes over whatever the factory returns
    // and deletes it. Equal pointers show that the engine's answer was passed through unchanged.
    auto* made = new TestPreEvalCompTgt(model);
    ctx.engine.rec.answer<PreEvalCompTgt*>("createModelRefPreEvalCompTgt", made);
    std::unique_ptr<PreEvalCompTgt> target(PreEvalCompTgt::createPreEvalCompTgt(model, nullptr));
    EXPECT_EQ(target.get(), made);
}

} // namespace
