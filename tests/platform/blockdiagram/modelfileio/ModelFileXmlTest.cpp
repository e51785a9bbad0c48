// The stand-in model file on disk: array values written and read back, the loader's refusals of
// bad files (nothing stays open), file names, and what a file says of itself.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsDxArrayXml.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace {

using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

std::u16string u16(const std::filesystem::path& p)
{
    return fl::i18n::to_ustring(p.string());
}

void writeFile(const std::filesystem::path& p, const std::string& text)
{
    // Binary mode keeps line ends as given, so the bytes on disk match the text of the test case
    // on every platform.
    std::ofstream(p, std::ios::binary) << text;
}

// Sends a value through encoding, XML text, parsing and decoding. Going through real text matters,
// because escaping and number formatting would not be tested if the encoded element were decoded
// directly.
Owned roundTrip(const dxArray_tag* value)
{
    // The XML library has to be initialised before a document can be created.
    opc::xml::XMLHelper::initialize();
    auto doc = opc::xml::XMLHelper::createDocument();
    xercesc::DOMElement* element = vnsDxArrayXml::encode(*doc->get(), value);
    // encode() only creates the element with this document; until it is appended, it is not part
    // of what gets written.
    doc->get()->appendChild(element);
    const std::string text = opc::xml::XMLHelper::writeToString(*doc->get());
    auto parsed = opc::xml::XMLHelper::parse(std::string_view(text), "test");
    // The decoded array passes to the caller, while the parsed document ends with this function.
    return Owned(vnsDxArrayXml::decode(*parsed->getDocumentElement()));
}

TEST(ModelFileXml, ArrayValuesReadBackAsWritten)
{
    const char* const fields[] = {"Name", "Count", "Cells"};
    Owned s(dxCreateStructMatrix(1, 2, 3, fields));
    // Quotes, angle brackets and ampersands need escaping. In an XML attribute a plain tab or
    // newline is read back as a space, so these survive there only as character references.
    dxSetField(s.get(), 0, "Name", dxCreateString("tab\there \"quoted\" <&>\nline"));
    Owned numbers(dxCreateDoubleMatrix(2, 2));
    double* pr = dxGetPr(numbers.get());
    // 0.1 and one third come back unchanged only if enough digits are written, up to 17 for a
    // double, and -3e300 is beyond the range of single precision.
    pr[0] = 0.1;
    pr[1] = -3e300;
    pr[2] = 1.0 / 3.0;
    pr[3] = 42;
    // The struct takes over the array, so the owner must let go of it; otherwise it would be
    // destroyed twice.
    dxSetField(s.get(), 0, "Count", numbers.release());
    Owned cells(dxCreateCellMatrix(1, 3));
    // Cell 1 is skipped on purpose, leaving an unset cell between a logical value and an empty
    // text.
    dxSetCell(cells.get(), 0, dxCreateLogicalScalar(true));
    dxSetCell(cells.get(), 2, dxCreateString(""));
    dxSetField(s.get(), 1, "Cells", cells.release());
    dxSetField(s.get(), 1, "Name", dxCreateString_UTF16(u"\u00e9\u4e2d"));

    const Owned back = roundTrip(s.get());
    EXPECT_TRUE(dxAreMatricesEqual(back.get(), s.get()));
    EXPECT_EQ(dxGetField(back.get(), 1, "Count"), nullptr); // an unset field stays unset
}

TEST(ModelFileXml, ValuesWithoutAFileFormAreRefused)
{
    opc::xml::XMLHelper::initialize();
    auto doc = opc::xml::XMLHelper::createDocument();
    Owned object(dxCreateInstanceArray(1, 1, "handle vector"));
    EXPECT_THROW(vnsDxArrayXml::encode(*doc->get(), object.get()), opc::Exception);
    // XML 1.0 does not allow the character U+0001, not even as a character reference, so the text
    // must be refused when it is encoded.
    Owned control(dxCreateString_UTF16(u"a\u0001b"));
    EXPECT_THROW(vnsDxArrayXml::encode(*doc->get(), control.get()), opc::Exception);
}

// Swaps in a test block for the constant type while a test runs. The block makers and the size
// limit are set through static functions and outlast a test, so TearDown has to put both back.
class ModelFileLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting a maker returns the one it replaces, which is kept for TearDown.
        mPrevious = vnsBlockDiagramLoader::setBlockMaker(
            CONSTANT_BLOCK, [](VnBlockContext* c) { return std::make_unique<vntest::TestBlock>(CONSTANT_BLOCK, c); });
    }
    void TearDown() override
    {
        vnsBlockDiagramLoader::setBlockMaker(CONSTANT_BLOCK, mPrevious);
        // 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB. It undoes the limit of 100 bytes
        // that one test sets.
        vnsBlockDiagramLoader::setMaxFileBytes(std::uint64_t{64} << 20);
    }

    // The loader's refusal: the identifier and the text of the message.
    std::string refusal(const std::filesystem::path& file)
    {
        // If the file loads after all, the failure is recorded and an empty text is returned, so
        // the caller's search for a cause in the message fails as well.
        try {
            auto diagram = vnsBlockDiagramLoader::load(u16(file), &context);
            ADD_FAILURE() << "loaded";
        } catch (const fl::except::IMsgIDException& e) {
            EXPECT_EQ(std::string(e.get_error_id()), "Vantric:ModelFile:CannotLoad");
            return e.what();
        }
        return {};
    }

    static std::string header() { return R"(<?xml version="1.0" encoding="UTF-8"?>)"; }
    static std::string wrap(const std::string& blocks)
    {
        // Builds a well-formed file around the given blocks, so that a case differs from a good
        // file only in what it passes in.
        return header() + R"(<ModelFile formatVersion="1" minorFormatVersion="0" vantricVersion="9.2">)" +
               R"(<BlockDiagram name="bad" library="off" settings="0">)" + blocks + "</BlockDiagram></ModelFile>";
    }

    vntest::TempFolder folder;
    vntest::RecordingBlockContext context;
    vnsBlockDiagramLoader::BlockMaker mPrevious;
};

TEST_F(ModelFileLoader, BadFilesAreRefusedNamingTheFileAndTheCauseAndNothingStaysOpen)
{
    struct Case {
        const char* file;
        std::string text; // empty: the file is not there
        const char* cause;
    };
    // The file states block types as numbers, so the value is taken from the enumeration instead
    // of being written out.
    const std::string kConstant = std::to_string(static_cast<int>(CONSTANT_BLOCK));
    // The truncated case keeps 140 characters: the XML declaration takes 38 and the ModelFile tag
    // 73, so the cut falls 29 characters into the BlockDiagram tag. In the bad array, dims of 1 2
    // ask for two elements while the value gives one number.
    const std::vector<Case> cases = {
        {"missing.mdl", "", "does not exist"},
        {"notxml.mdl", "this is { not xml", "no well-formed XML"},
        {"truncated.mdl", wrap("<Block type=\"" + kConstant + "\" name=\"C\">").substr(0, 140), "no well-formed XML"},
        {"wrongroot.mdl", header() + "<Other/>", "root element"},
        {"dtd.mdl", header() + "<!DOCTYPE ModelFile [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ModelFile>&x;</ModelFile>",
         "document type"},
        {"unknowntype.mdl", wrap(R"(<Block type="9999" name="X"/>)"), "no block of type 9999"},
        {"unknownparam.mdl", wrap("<Block type=\"" + kConstant + R"(" name="C"><P name="Gain" kind="string" value="2"/></Block>)"),
         "has no parameter 'Gain'"},
        {"badarray.mdl",
         wrap("<Block type=\"" + kConstant +
              R"(" name="C"><A name="X" property="0"><V class="double" dims="1 2" value="1"/></A></Block>)"),
         "1 numbers for 2 elements"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.file;
        // The case without text creates no file, which is how the missing file is tested.
        if (!c.text.empty()) {
            writeFile(file, c.text);
        }
        const std::string message = refusal(file);
        // The message must hold the full path and not just the file name, so a user can tell which
        // of several equally named files was refused.
        EXPECT_NE(message.find(file.string()), std::string::npos) << c.file << ": " << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << c.file << ": " << message;
        const std::u16string stem = u16(file.stem());
        // A refused load must not leave a diagram that can be found under the file's name.
        EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(stem), nullptr) << c.file;
    }
}

TEST_F(ModelFileLoader, AFileLargerThanTheBoundIsNotRead)
{
    const std::filesystem::path file = folder / "big.mdl";
    // The 200 spaces only add length; the file is otherwise well formed, so its size is the reason
    // for the refusal.
    writeFile(file, wrap(std::string(200, ' ')));
    vnsBlockDiagramLoader::setMaxFileBytes(100);
    EXPECT_NE(refusal(file).find("at most 100"), std::string::npos);
}

TEST_F(ModelFileLoader, ADiagramIsSavedLoadedBackByNameAndSaysWhichReleaseWroteIt)
{
    const std::filesystem::path file = folder / "small.mdl";
    {
        // This diagram ends with the block, so the name small is free again before loading, and
        // the look-up below can find only the loaded diagram.
        VNRootBD diagram(u"small");
        diagram.setLibrary(true);
        diagram.setSettingsFlags(0x44);
        auto block = std::make_unique<vntest::TestBlock>(CONSTANT_BLOCK, &context);
        block->setGrName(u"C1");
        // The graph takes over the block, so the owner releases it.
        diagram.getRootGraph()->addBlock(block.release(), 0);
        vnsSaveBlockDiagram(diagram, u16(file), true);
    }
    const std::vector<std::filesystem::path> before = vnsFileNameUtils::getSearchPath();
    vnsFileNameUtils::setSearchPath({folder.path()});
    std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"small", &context);
    // The search path is restored before the first ASSERT, which would leave the test early and
    // carry the changed path into later tests.
    vnsFileNameUtils::setSearchPath(before);

    // An ASSERT, because the lines below use the loaded diagram through this pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"small"), loaded.get());
    EXPECT_TRUE(loaded->isLibrary());
    EXPECT_EQ(loaded->getSettingsFlags(), 0x44U);
    ASSERT_EQ(loaded->getRootGraph()->getBlocks().size(), 1U);
    EXPECT_EQ(loaded->getRootGraph()->getBlocks().front()->getName(), u"C1");
    EXPECT_EQ(vnConfigManager::getVantricVersionSpecifiedInFile(loaded.get()), vnu::VantricVersion::getCurrent());

    // Asks the file itself for its facts, apart from the diagram loaded above.
    vnsMDLInfo info(u16(file));
    EXPECT_TRUE(info.run(false));
    EXPECT_EQ(info.getVantricVersion(), vnu::VantricVersion::getCurrent());
    EXPECT_EQ(info.getFileFormatMinorVersionAsInt(), 0);
    EXPECT_EQ(info.getModelName(), u"small");
    vnsMDLInfo missing(u16(folder / "none.mdl"));
    EXPECT_FALSE(missing.run(false));
    // For a file that is not there, a negative major number marks the version as unknown.
    EXPECT_LT(missing.getVantricVersion().major, 0);
}

TEST(ModelFileNames, ExtensionsPathsAndTheSearchPath)
{
    EXPECT_TRUE(vnsFileNameUtils::HasVantricExtension(u"m.mdl", false));
    // Letter case in the extension is ignored.
    EXPECT_TRUE(vnsFileNameUtils::HasVantricExtension(u"m.VNX", false));
    EXPECT_FALSE(vnsFileNameUtils::HasVantricExtension(u"m.mdlp", false));
    // The extensions with a trailing p count only when the second argument is true, while the
    // removal below strips them without being asked.
    EXPECT_TRUE(vnsFileNameUtils::HasVantricExtension(u"m.mdlp", true));
    // A name that consists of nothing but the extension does not count, even with the wider set
    // allowed.
    EXPECT_FALSE(vnsFileNameUtils::HasVantricExtension(u".mdl", true));
    EXPECT_FALSE(vnsFileNameUtils::HasVantricExtension(u"m.txt", true));
    EXPECT_EQ(vnsFileNameUtils::RemoveVantricExtensionIfPresent(u"sub.mdl"), u"sub");
    EXPECT_EQ(vnsFileNameUtils::RemoveVantricExtensionIfPresent(u"sub.vnxp"), u"sub");
    EXPECT_EQ(vnsFileNameUtils::RemoveVantricExtensionIfPresent(u"sub.txt"), u"sub.txt");

    std::u16string folder, name, ext;
    mpSeparatePathName(u"/a/b/model.mdl", folder, name, ext);
    // The folder comes back without its closing slash, and the extension keeps its dot.
    EXPECT_EQ(folder, u"/a/b");
    EXPECT_EQ(name, u"model");
    EXPECT_EQ(ext, u".mdl");
    // The same three strings are used again, so the folder and extension from the first call must
    // be cleared and not left standing.
    mpSeparatePathName(u"plain", folder, name, ext);
    EXPECT_EQ(folder, u"");
    EXPECT_EQ(name, u"plain");
    EXPECT_EQ(ext, u"");

    vntest::TempFolder first;
    vntest::TempFolder second;
    // The file wanted is only in the second folder, and the first holds another model, so the
    // look-up has to go on past a folder without a match.
    writeFile(second / "m.mdl", "x");
    writeFile(first / "other.mdl", "x");
    const std::vector<std::filesystem::path> before = vnsFileNameUtils::getSearchPath();
    vnsFileNameUtils::setSearchPath({first.path(), second.path()});
    EXPECT_EQ(vnsFileNameUtils::ResolveName(u"m", 0).ustring(), u16(second / "m.mdl"));
    EXPECT_TRUE(vnsFileNameUtils::ResolveName(u"none", 0).empty());
    vnsFileNameUtils::setSearchPath(before);
}

} // namespace
