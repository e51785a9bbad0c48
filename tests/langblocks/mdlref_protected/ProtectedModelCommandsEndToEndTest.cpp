// A protected model made and used end to end: the writer makes it from the interface of a model
// built with the diagram builder and from the model's mask; the commands read it back and run its
// checks, replace its simulation targets (a replacement that fails keeps the old ones), a model
// block that references it passes the consistency entry, and the running platform's target is
// unpacked, deciphered, into the cache folder.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelMaskBlock.hpp"
#include "langblocks/mdlref/ModelMaskPart.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCommands.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCWriter.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelMaskSupport.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

using namespace prottest;
using cachetest::call;
using cachetest::str;
using pkgtest::raisedBy;
using pkgtest::text;

namespace {

// Fixture that joins a diagram builder, a temporary folder tree and a fake numeric product, so
// that the writer, the commands and the unpacking run against real files. The fake product holds
// the passwords and the cache folder. The helpers make the arrays that the writer and the edit
// commands take, and the platform list is always read from the file on disk. Model files go under
// "models", target sources under "build" and unpacked targets under "cache".
class ProtectedModelCommandsEndToEnd : public lbtest::LangBlocksTest {
protected:
    // The temporary folder is declared before tmp, so its path already exists when tmp is
    // initialised from it.
    ProtectedModelCommandsEndToEnd() : tmp(dir.path() / "tmp")
    {
        product.cacheFolder = (dir.path() / "cache").string();
        // The key is the model name, a slash and the relationship name. The password must be the
        // one targetPart enciphers with and targetRelationship hashes, or the target could not be
        // deciphered at the end.
        product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";
        product.modifyPasswords["child"] = "modify";
        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "models")});
    }
    // The folder list outlives the fixture object, so it is emptied here; otherwise a later test
    // in the same process would inherit a path to a deleted folder.
    ~ProtectedModelCommandsEndToEnd() override { mdlref::setTrustedProtectedModelFolders({}); }

    static matrix::unique_dxarray_ptr creator()
    {
        const char* fields[] = {"Modes", "Webview", "isSimEncrypted", "isModifyEncrypted"};
        dxArray* properties = dxCreateStructMatrix(1, 1, 4, fields);
        dxSetField(properties, 0, "Modes", dxCreateString("Accelerator"));
        dxSetField(properties, 0, "Webview", dxCreateLogicalScalar(false));
        dxSetField(properties, 0, "isSimEncrypted", dxCreateLogicalScalar(true));
        dxSetField(properties, 0, "isModifyEncrypted", dxCreateLogicalScalar(true));
        return matrix::unique_dxarray_ptr(
            dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", properties));
    }

    // A target of the platform, stored enciphered under the one record of the target relationship.
    ProtectedPart targetPart(const std::string& platform, const std::string& bytes) const
    {
        // Each call writes both files again under names that depend on the platform alone. A
        // second call for linuxx64 therefore overwrites the sources of the first, which does no
        // harm once the first package is written.
        const fs::path b = dir.path() / "build";
        const std::string name = "child_msf." + platform;
        vntest::writeFile(b / name, bytes);
        vntest::writeFile(b / (name + ".enc"), keyedXor(bytes, "simulate", "iv-sim"));
        // For linuxx64 the part name becomes /modelReferenceSimTarget/linuxx64/child_msf.linuxx64.
        // The targetRelationship helper builds the same text by itself, so the two must be changed
        // together.
        return {b / name, b / (name + ".enc"), "/modelReferenceSimTarget/" + platform + "/" + name,
                "modelReferenceSimTarget", {{"platform", platform}}};
    }

    static ProtectedRelationship targetRelationship(const std::string& platform)
    {
        return {"/modelReferenceSimTarget/" + platform + "/child_msf." + platform, "2012", "modelReferenceSimTarget",
                fakeHash("simulate"), "iv-sim"};
    }

    std::vector<vnsvString> platformsOf(const fs::path& file) const
    {
        // The reader is a temporary, opened anew for each question and gone when the statement
        // ends. The answer thus reflects the file as it is now, and no reader from here is still
        // open when the next edit replaces it.
        return mdlref::ProtectedModelOPCReader(text(file)).getSimTargetPlatforms();
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 0};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 0};
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 0};
    // Declared ahead of tmp, which is built from its path, and so destroyed after it.
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    interp::ScopedFunction targets{"getSupportedTargetsStr", [](int, dxArray** out, int, const dxArray* const*) {
                                       out[0] = dxCreateString("ert");
                                   }};
    interp::ScopedFunction vnprivate{"vnprivate", [](int, dxArray** out, int, const dxArray* const*) {
                                         out[0] = dxCreateString("");
                                     }};
};

} // namespace

// One package goes through its whole life in a fixed order: written with two targets, read, edited
// without success, edited with success, referenced by a block and unpacked. Each stage relies on
// the file the one before it left.
TEST_F(ProtectedModelCommandsEndToEnd, WrittenFromAModelReadCheckedEditedAndUnpacked)
{
    // The model: two inports, an outport, a model version and a model mask.
    ctx.engine.rec.answer("isRootLevelPortBlock", true);
    b.add(INPORT_BLOCK, u"u1", 0, 1);
    b.add(INPORT_BLOCK, u"u2", 0, 1);
    b.add(OUTPORT_BLOCK, u"y", 1, 0);
    // This text comes back as the model version of the interface record, which is checked below.
    b.diagram().setModelRevision(u"3.4");
    auto& maskBlock = b.adopt(std::unique_ptr<ModelMaskBlock>(ModelMaskBlock::CreateDefaultBlock(&b.blockContext())),
                              u"ModelMask");
    modelmasktest::giveMask(maskBlock, modelmasktest::newMaskObject());
    b.compile();
    // Taken after the compile and kept to the end: the writer stores it, and what readers return
    // is compared with it by value, before and after the edits.
    const std::shared_ptr<vnsGraphicalInterface> record = vnGetGraphicalInterface(&b.diagram());
    ASSERT_EQ(record->inports.size(), 2u);
    ASSERT_EQ(record->modelVersion.ustring(), u"3.4");

    // Protected by the writer with a target for this platform and one for another.
    const fs::path build = dir.path() / "build";
    // The model name "child" also appears as the file's base name, as the writer's first argument
    // and in the password keys of the fake product. They have to agree.
    writeExtraInformation(build / "extra.dvf", {{"modelName", textValue("child")},
                                                {"modes", textValue("Accelerator")},
                                                {"webview", logicalValue(false)},
                                                {"vnprjVersion", textValue("4.0")}});
    const fs::path file = dir.path() / "models/child.vnxp";
    fs::create_directories(file.parent_path());
    {
        const auto parts = protectedPartsArray({targetPart("linuxx64", "linux target v1"),
                                                targetPart("win64", "windows target v1"),
                                                {build / "extra.dvf", {}, "/info/extraInformation.dvf",
                                                 "extraInformation", {}}});
        // One row for each part, with the same part names as above. Both targets share one
        // relationship name and year, which is why a single replacement later affects both
        // platforms.
        const auto relationships =
            protectedRelationshipsArray({targetRelationship("linuxx64"), targetRelationship("win64"),
                                         {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}});
        const auto c = creator();
        // The writer is handed raw pointers, so the arrays stay in named variables that outlive
        // createOPC.
        mdlref::ProtectedModelOPCWriter writer(
            vnsvString(u"child"), text(file), parts.get(), relationships.get(),
            std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record),
            std::make_shared<vnsModelMaskInterface>(&b.diagram()), c.get());
        writer.createOPC();
    }

    // Read back through the commands.
    const auto f = str(file);
    const cachetest::Result same = call(mdlref::drx_is_protected_model_from_this_vantric_version, 1, {f.get()});
    // An assertion that ends the test here, because the next line uses the output.
    ASSERT_NE(same.output, nullptr);
    EXPECT_TRUE(dxIsLogicalScalarTrue(same.output.get()));
    const cachetest::Result version = call(mdlref::drx_get_protected_model_version, 1, {f.get()});
    ASSERT_NE(version.output, nullptr);
    EXPECT_EQ(argText(version.output.get()),
              fl::i18n::to_string(vnsVantricVersions::getCurrentReleaseName().ustring()));
    const auto target = str(std::string("modelReferenceSimTarget"));
    const auto year = str(std::string("2012"));
    const cachetest::Result encrypted = call(mdlref::drx_is_relationship_encrypted, 1, {f.get(), target.get(), year.get()});
    ASSERT_NE(encrypted.output, nullptr);
    EXPECT_TRUE(dxIsLogicalScalarTrue(encrypted.output.get()));
    EXPECT_EQ(call(mdlref::drx_run_consistency_checks, 0, {f.get()}).diagnostic, nullptr);
    {
        // The inner block ends the reader's life before the edits below touch the file.
        const mdlref::ProtectedModelOPCReader reader(text(file));
        EXPECT_TRUE(*reader.getGraphicalInterface() == *record);
        EXPECT_EQ(reader.getSimTargetPlatforms(), (std::vector<vnsvString>{vnsvString(u"linuxx64"), vnsvString(u"win64")}));
    }
    // Lists the archive's entries with an outside tool, so the mask's presence is shown without
    // relying on the reader. The machine needs unzip on its path.
    EXPECT_NE(vntest::runCommand("unzip -Z1 '" + file.string() + "'").find("info/modelMask.xml"), std::string::npos);

    // A replacement whose new target cannot be read keeps both old targets, byte for byte.
    const auto c = creator();
    const std::string before = vntest::readFile(file);
    {
        // Only the source file is absent; the part name and the relationship row are valid. The
        // failure therefore comes from reading the new part and not from a malformed request.
        const auto broken = protectedPartsArray({{build / "missing.lnx", {}, "/modelReferenceSimTarget/linuxx64/child_msf.linuxx64",
                                                  "modelReferenceSimTarget", {{"platform", "linuxx64"}}}});
        const auto relationships = protectedRelationshipsArray({targetRelationship("linuxx64")});
        // The failure arrives as an exception. If none were thrown, raisedBy would return an empty
        // identifier and the comparison would fail.
        EXPECT_EQ(raisedBy([&] {
                      call(mdlref::drx_replace_relationship, 0,
                           {f.get(), target.get(), year.get(), broken.get(), relationships.get(), c.get()});
                  }).id,
                  "Vantric:protectedModel:CouldNotReadFile");
    }
    EXPECT_EQ(vntest::readFile(file), before);
    EXPECT_EQ(platformsOf(file).size(), 2u);

    // The replacement: only this platform's new target is left.
    {
        // This rewrites the build files with the v2 bytes. The package still holds v1 until the
        // command runs, and since the new list names linuxx64 alone, win64 disappears with the old
        // relationship.
        const auto parts = protectedPartsArray({targetPart("linuxx64", "linux target v2")});
        const auto relationships = protectedRelationshipsArray({targetRelationship("linuxx64")});
        EXPECT_EQ(call(mdlref::drx_replace_relationship, 0,
                       {f.get(), target.get(), year.get(), parts.get(), relationships.get(), c.get()})
                      .diagnostic,
                  nullptr);
    }
    EXPECT_EQ(platformsOf(file), std::vector<vnsvString>{vnsvString(u"linuxx64")});

    // A model block that references it passes the consistency entry.
    VNBlock& modelBlock = b.add(MODELREFERENCE_BLOCK, u"M", 0, 0);
    SetModelRefNameDialog(&modelBlock, u"child");
    const auto [diagnostic, openFailed] =
        mdlref::protectedModelConsistencyChecks(text(file), u"child", &modelBlock, false);
    // The check returns a bare pointer, so ownership is taken at once. The message on the next
    // line is evaluated only when the expectation fails, that is, when there is a diagnostic to
    // read.
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    EXPECT_EQ(owned, nullptr) << owned->items.at(0).identifier();
    EXPECT_FALSE(openFailed);

    // Unpacked for simulation here: the new target, deciphered, in the cache folder.
    mdlref::ProtectedModelOPCReader reader(text(file));
    EXPECT_TRUE(*reader.getGraphicalInterface() == *record);
    mdlref::unpackProtectedModelSimTargetForThisPlatformIfNeeded(reader, false);
    // Plain v2 text proves three things at once: the edited target was used, it was deciphered,
    // and it landed in the fake product's cache folder. The expected name ties this test to
    // linuxx64.
    EXPECT_EQ(vntest::readFile(dir.path() / "cache/child_msf.linuxx64"), "linux target v2");
}
