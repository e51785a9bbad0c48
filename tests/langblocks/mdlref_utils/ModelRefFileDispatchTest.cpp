// The model-file dispatcher and the placeholder name: what a typed model name stands for, by its
// extension and by what the search path holds.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class ModelRefFileDispatchTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        mPreviousPath = vnsFileNameUtils::getSearchPath();
        vnsFileNameUtils::setSearchPath({folder.path()});
        for (const char* file : {"plain.vnx", "sealed.vnxp", "both.vnx", "both.mdlp", "old.mdlp"}) {
            std::ofstream(folder / file) << "x";
        }
    }
    void TearDown() override { vnsFileNameUtils::setSearchPath(mPreviousPath); }

    std::u16string inFolder(const char* file) const { return fl::i18n::to_ustring((folder / file).string()); }

    vntest::ScopedEngineContexts ctx;
    vntest::TempFolder folder;

private:
    std::vector<std::filesystem::path> mPreviousPath;
};

TEST_F(ModelRefFileDispatchTest, TheExtensionSaysWhatIsLookedForAndAnUnresolvedProtectedModelKeepsItsName)
{
    struct Case {
        std::u16string name;
        bool isProtected;
        std::u16string file;
    };
    const std::vector<Case> cases = {
        // no extension: the model file, else the protected model
        {u"plain", false, inFolder("plain.vnx")},
        {u"sealed", true, inFolder("sealed.vnxp")},
        {u"both", false, inFolder("both.vnx")},
        {u"old", true, inFolder("old.mdlp")},
        {u"missing", false, u""},
        // an ordinary extension: the model file only, whichever of the two is typed
        {u"plain.mdl", false, inFolder("plain.vnx")},
        {u"sealed.vnx", false, u""},
        {u"missing.vnx", false, u""},
        // a protected extension: the protected model only; unresolved, the name with ".vnxp"
        {u"both.mdlp", true, inFolder("both.mdlp")},
        {u"both.VNXP", true, inFolder("both.mdlp")},
        {u"gone.vnxp", true, u"gone.vnxp"},
        {u"gone.mdlp", true, u"gone.vnxp"},
        // the extension is the typed text's: a trailing blank hides it, the look-up is trimmed
        {u" sealed.vnx ", true, inFolder("sealed.vnxp")},
        {u" gone.vnxp ", false, u""},
        // no name, and a name that would reach outside the search path
        {u"", false, u""},
        {u"<Enter Model Name>", false, u""},
        {u"../sealed", false, u""},
        {u"../gone.vnxp", false, u""},
    };
    for (const Case& c : cases) {
        const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(vnsvString(c.name));
        EXPECT_EQ(info.isProtected, c.isProtected) << fl::i18n::to_string(c.name);
        EXPECT_EQ(info.modelFile.ustring(), c.file) << fl::i18n::to_string(c.name);
    }
}

TEST_F(ModelRefFileDispatchTest, NoNameAndThePlaceholderAreAnsweredWithoutResolving)
{
    vnsFileNameUtils::resetResolveCount();
    for (const vnsvString& name : {vnsvString(), mdlref::GetModelRefDefaultModelName()}) {
        const mdlref::ModelFileInformation info = mdlref::askDispatcherForModelFileInformation(name);
        EXPECT_FALSE(info.isProtected);
        EXPECT_TRUE(info.modelFile.empty());
    }
    EXPECT_EQ(vnsFileNameUtils::resolveCount(), 0);
    mdlref::askDispatcherForModelFileInformation(vnsvString(u"plain"));
    EXPECT_EQ(vnsFileNameUtils::resolveCount(), 1);
}

TEST_F(ModelRefFileDispatchTest, TheBlockFormsReadTheTypedNameAndANullBlockIsNoModel)
{
    const mdlref::ModelFileInformation none = mdlref::askDispatcherForModelFileInformation(static_cast<const VNBlock*>(nullptr));
    EXPECT_FALSE(none.isProtected);
    EXPECT_TRUE(none.modelFile.empty());
    EXPECT_FALSE(mdlref::askDispatcherIfModelBlockIsProtected(nullptr));

    ModelRefBlock& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(
                                   ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                               u"M");
    SetModelRefNameDialog(&m, u"sealed");
    EXPECT_TRUE(mdlref::askDispatcherIfModelBlockIsProtected(&m));
    EXPECT_EQ(mdlref::askDispatcherForModelFileInformation(&m).modelFile.ustring(), inFolder("sealed.vnxp"));
    SetModelRefNameDialog(&m, u"plain.mdl");
    EXPECT_FALSE(mdlref::askDispatcherIfModelBlockIsProtected(&m));
    EXPECT_EQ(mdlref::askDispatcherForModelFileInformation(&m).modelFile.ustring(), inFolder("plain.vnx"));
    // Protection is never overridden.
    EXPECT_FALSE(mdlref::askDispatcherIfProtectedOverridden(&m));
    EXPECT_FALSE(mdlref::askDispatcherIfProtectedOverridden(vnsvString(u"sealed")));
}

TEST(ModelRefDefaultModelName, IsTheExactPlaceholderInEachForm)
{
    const vnsvString& placeholder = mdlref::GetModelRefDefaultModelName();
    EXPECT_EQ(placeholder.ustring(), u"<Enter Model Name>");
    EXPECT_TRUE(&placeholder == &mdlref::GetModelRefDefaultModelName());

    struct Case {
        const char* text;
        bool isPlaceholder;
    };
    for (const Case& c : {Case{"<Enter Model Name>", true}, Case{" <Enter Model Name>", false},
                          Case{"<Enter Model Name> ", false}, Case{"<enter model name>", false}, Case{"", false},
                          Case{"<Enter Model Name", false}}) {
        const std::u16string utf16 = fl::i18n::to_ustring(c.text);
        EXPECT_EQ(mdlref::isModelRefDefaultModelName(std::string_view(c.text)), c.isPlaceholder) << c.text;
        EXPECT_EQ(mdlref::isModelRefDefaultModelName(std::u16string_view(utf16)), c.isPlaceholder) << c.text;
        EXPECT_EQ(mdlref::isModelRefDefaultModelName(vnsvString(utf16)), c.isPlaceholder) << c.text;
    }
}

TEST(ModelRefFileNames, TheExtensionIsRemovedAfterTrimming)
{
    struct Case {
        std::u16string name;
        std::u16string stripped;
    };
    for (const Case& c : {Case{u" a.vnxp ", u"a"}, Case{u"a.MDL", u"a"}, Case{u"a.vnx.vnx", u"a.vnx"},
                          Case{u"a.txt", u"a.txt"}, Case{u"\ta\n", u"a"}, Case{u"", u""}}) {
        EXPECT_EQ(mdlref::removeMdlExtensionsFromFileName(vnsvString(c.name)).ustring(), c.stripped)
            << fl::i18n::to_string(c.name);
    }
}

} // namespace
