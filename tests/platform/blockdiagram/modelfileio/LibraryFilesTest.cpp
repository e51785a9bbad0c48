// The model-file stand-ins library resolution uses: forwarding tables and their three look-ups,
// package readers and table extraction, the search path and file times, the shadowing check; and
// the diagram-side pieces: model names that ignore case, instance data as one value, the class
// method of model versions, the current block and graph holds.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnFileState.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsForwardingTable.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/dxruntime/dxo/ModelVersion.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Version = vnsForwardingTable::Version;

// The lib/A entry has no version range, so it forwards by path alone. The two lib/X entries split
// the versions: 1.0 to 1.4 stay on the same path but get a transform and version 1.5, while 1.5 to
// 2.0 move to lib/Y. The tests below also use this text as the content of files and package parts.
const char* kTable = R"({"forwardingTable": [
    {"old": "lib/A", "new": "lib/B"},
    {"old": "lib/X", "versions": [[1, 0], [1, 4]], "toVersion": [1, 5], "transform": "fwd"},
    {"old": "lib/X", "new": "lib/Y", "versions": [[1, 5], [2, 0]]}]})";

TEST(ForwardingTableTest, TheThreeLookUps)
{
    vnsForwardingTable table;
    ASSERT_TRUE(table.readFromText(kTable));
    EXPECT_EQ(table.getForwardingBlockName(vnsvString(u"lib/A")), vnsvString(u"lib/B"));
    // The first lib/X entry has no new path, so the look-up without a version passes over it and
    // answers from the second one.
    EXPECT_EQ(table.getForwardingBlockName(vnsvString(u"lib/X")), vnsvString(u"lib/Y")) << "the first entry naming a path";
    EXPECT_TRUE(table.getForwardingBlockName(vnsvString(u"lib/None")).empty());

    // One versioned look-up: the block's version, then the expected new path, the version to
    // record and the transform function.
    struct Case {
        Version block;
        const char16_t* newPath;
        Version entry;
        const char16_t* fcn;
    };
    // Version 0.0 lies below both ranges and 3.0 above them, so neither matches. Version 1.2 falls
    // in 1.0 to 1.4 and gives no new path but version 1.5 and fwd. Version 1.7 falls in 1.5 to 2.0
    // and gives lib/Y, with no version or function because that entry states none.
    for (const Case& c : {Case{{0, 0}, u"", {0, 0}, u""}, Case{{1, 2}, u"", {1, 5}, u"fwd"},
                          Case{{1, 7}, u"lib/Y", {0, 0}, u""}, Case{{3, 0}, u"", {0, 0}, u""}}) {
        // Both outputs start with values that no case expects, so the look-up must reset them even
        // when no entry matches.
        Version entry{9, 9};
        vnsvString fcn(u"stale");
        EXPECT_EQ(table.getForwardingBlockName(vnsvString(u"lib/X"), c.block, entry, fcn), vnsvString(c.newPath));
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(fcn, vnsvString(c.fcn));
    }
    // Presence depends on an entry for the path carrying a transform; lib/A has an entry, but only
    // a new path.
    EXPECT_TRUE(table.isTransformEntryPresent(vnsvString(u"lib/X")));
    EXPECT_FALSE(table.isTransformEntryPresent(vnsvString(u"lib/A")));

    vnsForwardingTable none;
    // Text that is not JSON, or JSON without the table's key, is reported as false. A table that
    // is there but malformed throws instead, as below, where versions holds a lone number and not
    // a pair of versions.
    EXPECT_FALSE(none.readFromText("{}"));
    EXPECT_FALSE(none.readFromText("not json"));
    EXPECT_THROW(none.readFromText(R"({"forwardingTable": [{"old": "a", "versions": [1]}]})"),
                 vnsv::except::DiagnosticException);
}

// Gives each test a new temporary folder and a search path of two places, its subfolder first and
// then the folder itself. The search path is reached through static functions and outlives a test,
// so the old one is kept and put back.
class LibraryFilesTest : public ::testing::Test {
protected:
    // The old path is taken in the initialiser list, before the constructor body replaces it.
    LibraryFilesTest() : saved(vnsFileNameUtils::getSearchPath())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnfiles-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, so it needs a writable
        // buffer that ends in them.
        folder = mkdtemp(pattern.data());
        vnsFileNameUtils::setSearchPath({folder / "first", folder});
        std::filesystem::create_directory(folder / "first");
    }
    ~LibraryFilesTest() override
    {
        vnsFileNameUtils::setSearchPath(saved);
        std::filesystem::remove_all(folder);
    }
    std::u16string write(const std::filesystem::path& file, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(file) << text;
        return file.u16string();
    }
    // A library package: a block-diagram part, and the forwarding-table part when a table is given.
    std::u16string writePackage(const std::filesystem::path& file, const char* table)
    {
        vnsPackageWriter writer{vnsvString(file.u16string())};
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getBlockDiagramPartDefinition(),
                                                 "<ModelInformation/>");
        if (table != nullptr) {
            vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getForwardingTablePartDefinition(),
                                                     table);
        }
        // The writer puts nothing on disk until commit, so the returned path names a finished
        // package.
        writer.commit();
        return file.u16string();
    }
    std::vector<std::filesystem::path> saved;
    std::filesystem::path folder;
};

TEST_F(LibraryFilesTest, NamesResolveOnTheSearchPathContainerFirst)
{
    // The content is table text and not a model, which does not matter here because resolving
    // looks for file names.
    const std::u16string mdl = write(folder / "flib.mdl", kTable);
    const std::u16string vnx = writePackage(folder / "first" / "flib.vnx", kTable);
    // Only the part before the first slash names the file; the rest of the block path is dropped.
    EXPECT_EQ(vnsFileNameUtils::ResolveName(u"flib/Sub/G", 0).ustring(), vnx);
    EXPECT_EQ(vnsFileNameUtils::GetFullModelName(VNBlockPath(u"flib/G")).ustring(), vnx);
    std::filesystem::remove(folder / "first" / "flib.vnx");
    // With the package gone, the same name falls through to the mdl file in the second folder of
    // the search path.
    EXPECT_EQ(vnsFileNameUtils::ResolveName(u"flib", 0).ustring(), mdl);
    EXPECT_TRUE(vnsFileNameUtils::ResolveName(u"nolib/G", 0).empty());
    // The package was deleted above, so this answer rests on the file name alone. For the same
    // reason a bare extension with no name before it is refused below.
    EXPECT_TRUE(vnsContainerSupport::isContainerFile(vnsvString(vnx)));
    EXPECT_FALSE(vnsContainerSupport::isContainerFile(vnsvString(mdl)));
    EXPECT_FALSE(vnsContainerSupport::isContainerFile(vnsvString(u".vnx")));

    vnsFileNameUtils::resetFileTimeReads();
    EXPECT_TRUE(vnsFileNameUtils::GetLastModifiedTime(vnsvString(mdl)).is_valid());
    EXPECT_FALSE(vnsFileNameUtils::GetLastModifiedTime(vnsvString(vnx)).is_valid()) << "gone";
    EXPECT_FALSE(vnsFileNameUtils::GetLastModifiedTime(vnsvString()).is_valid());
    // Each request counts as a read, including the one for the deleted file and the one with no
    // name: 1 + 1 + 1 = 3.
    EXPECT_EQ(vnsFileNameUtils::fileTimeReads(), 3);
}

TEST_F(LibraryFilesTest, ReadersReadTheirFileAndTablesAreExtractedFromReadersOrFiles)
{
    const std::u16string file = writePackage(folder / "plib.vnx", kTable);
    // The extraction counter is shared across tests, so it is set to zero before the calls that
    // are counted.
    vnsForwardingTableStats::reset();
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(vnsvString(file), false);
    EXPECT_EQ(reader->getFileName(), vnsvString(file));
    vnsForwardingTable table;
    // A reader that has not been opened gives no table instead of throwing.
    EXPECT_FALSE(vnsExtractForwardingTable(*reader, table)) << "not opened";
    reader->open();
    EXPECT_TRUE(vnsExtractForwardingTable(*reader, table));
    EXPECT_EQ(table.entries().size(), 3u);
    vnsForwardingTable fromFile;
    EXPECT_TRUE(vnsExtractForwardingTable(vnsvString(file), fromFile));
    EXPECT_FALSE(vnsExtractForwardingTable(vnsvString(u"/no/such/file.mdl"), fromFile));
    // Attempts are counted, not successes: the unopened reader, the opened reader, the existing
    // file and the missing file make 4.
    EXPECT_EQ(vnsForwardingTableStats::extractions(), 4);
    // Getting a reader for a missing file succeeds; the failure comes only from open(), which
    // leaves the reader closed.
    auto missing = vnsPackageReader::getPackageReader(vnsvString(u"/no/such/file.vnx"), false);
    try {
        missing->open();
        ADD_FAILURE() << "a missing package opened";
    } catch (const fl::except::IUserException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:ModelFile:NotAPackage");
    }
    EXPECT_FALSE(missing->isOpen());
}

TEST_F(LibraryFilesTest, ContainerFilesWithoutATablePartOrNoPackageGiveNoTable)
{
    const std::u16string bare = writePackage(folder / "bare.vnx", nullptr);
    std::unique_ptr<vnsPackageReader> reader = vnsPackageReader::getPackageReader(vnsvString(bare), false);
    reader->open();
    vnsForwardingTable table;
    EXPECT_FALSE(vnsExtractForwardingTable(*reader, table)) << "no forwarding-table part";
    EXPECT_FALSE(vnsExtractForwardingTable(vnsvString(bare), table));
    // A container name whose file holds the table as plain text is no package.
    const std::u16string text = write(folder / "text.vnx", kTable);
    EXPECT_FALSE(vnsExtractForwardingTable(vnsvString(text), table));
    // Three failed extractions into the same table have left it without entries.
    EXPECT_TRUE(table.entries().empty());
    // Readers opened earlier in the test must not count, so the number below covers just the next
    // extraction.
    vnsPackageReader::resetCounts();
    EXPECT_TRUE(vnsExtractForwardingTable(vnsvString(writePackage(folder / "full.vnx", kTable)), table));
    EXPECT_EQ(table.entries().size(), 3u);
    EXPECT_EQ(vnsPackageReader::openCount(), 1) << "the file-name form opens one reader";
}

TEST(LibraryDiagramsTest, ModelNamesIgnoreCaseButExactNamesComeFirst)
{
    // The order matters: caselib is made before CaseLib, and the look-up that matches neither
    // exactly answers with the earlier one.
    vntest::DiagramBuilder lower(u"caselib");
    vntest::DiagramBuilder upper(u"CaseLib");
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"CaseLib"), &upper.diagram());
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"caselib"), &lower.diagram());
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"CASELIB"), &lower.diagram()) << "the first made";
    // The spelling differs from the diagram's own name, so this comparison ignores case too.
    EXPECT_TRUE(VNBlockPath(u"CASELIB/G").isSameBlockDiagram(&lower.diagram()));
    EXPECT_TRUE(VNBlockPath(u"a/G").isSameBlockDiagram(VNBlockPath(u"A/H/I")));
    // An empty model name does not match a named one, although the block names agree.
    EXPECT_FALSE(VNBlockPath(u"a/G").isSameBlockDiagram(VNBlockPath(u"/G")));
    // Each newline or carriage return becomes one space, so the trailing carriage return leaves a
    // trailing space.
    EXPECT_EQ(vnu::BlockPathUtil::replaceNewlineChars(u"lib/Two\nLines\r"), u"lib/Two Lines ");

    // The model's table of library times is made once and kept.
    BlockLibBdTimesHash* table = VNRootBDAPI::getBlockLibBdTimesHash(&lower.diagram());
    ASSERT_NE(table, nullptr);
    (*table)[vnsvString(u"x/y")] = BlockMTimeType(3);
    // The entry stored through the first pointer is visible through a second call, so both reach
    // the same table.
    EXPECT_EQ(VNRootBDAPI::getBlockLibBdTimesHash(&lower.diagram())->at(vnsvString(u"x/y")), BlockMTimeType(3));
    EXPECT_EQ(VNRootBDAPI::getBlockLibBdTimesHash(nullptr), nullptr);

    // Shadowing: none until a check is installed.
    EXPECT_EQ(vnFileState::CheckShadowing(&lower.diagram(), 1), nullptr);
}

TEST(LibraryDiagramsTest, InstanceDataTravelsAsOneStructureValue)
{
    vntest::DiagramBuilder b(u"idmodel");
    VNBlock& block = b.block(GROUND_BLOCK, u"G", 0, 1);
    dxArray* none = get_param_instance_data(&block, -1);
    // A block without instance data gives an empty array, which the caller has to destroy. The
    // test keeps it, because setting it later is how the data is cleared.
    EXPECT_TRUE(dxIsEmpty(none));
    LinkInfo* info = getBlockLinkInfo(&block, true);
    info->hasInstanceData = true;
    info->instanceData = {{u"Gain", InstanceDataParam{u"2", 0}}, {u"Bias", InstanceDataParam{u"0", 0}}};
    dxArray* value = get_param_instance_data(&block, -1);
    ASSERT_TRUE(dxIsStruct(value));
    // Bias comes first although Gain was listed first above, so code that reads fields by number
    // must not expect insertion order.
    EXPECT_STREQ(dxGetFieldNameByNumber(value, 0), "Bias");
    EXPECT_EQ(dxArrayToUString(dxGetField(value, 0, "Gain")), u"2");

    dxArray* scalar = dxCreateDoubleScalar(1);
    // A value of the wrong kind is refused by returning a diagnostic, not by throwing. The caller
    // must discard it, and a null return means success.
    vnsvDiagnosticImpl* refused = set_param_instance_data(&block, scalar, -1);
    EXPECT_NE(refused, nullptr);
    vnsvDiscardDiagnostic(refused);
    dxDestroyArray(scalar);
    EXPECT_EQ(info->instanceData.size(), 2u) << "refused values change nothing";
    // The value read earlier is edited and set back, which checks that the getter's structure is
    // what the setter accepts.
    dxSetField(value, 0, "Gain", dxCreateString_UTF16(u"5"));
    EXPECT_EQ(set_param_instance_data(&block, value, -1), nullptr);
    EXPECT_EQ(get_param_instance_data(&block, u"Gain")->value, u"5");
    // Setting the empty array takes the instance data away again, and the link info's flag goes
    // off with it.
    EXPECT_EQ(set_param_instance_data(&block, none, -1), nullptr);
    EXPECT_FALSE(info->hasInstanceData);
    dxDestroyArray(value);
    dxDestroyArray(none);
}

TEST(LibraryDiagramsTest, ModelVersionObjectsAndScopes)
{
    const dxArray* in[2] = {dxCreateDoubleScalar(1), dxCreateDoubleScalar(5)};
    dxArray* out = nullptr;
    omCallMethod("Vantric.ModelVersion", "getInstance", 1, &out, 2, in);
    EXPECT_TRUE(dxIsA(out, "Vantric.ModelVersion"));
    EXPECT_EQ(dxo::modelversion::read(out), (std::pair<double, double>{1, 5}));
    EXPECT_THROW(omCallMethod("Vantric.ModelVersion", "nope", 1, &out, 2, in), std::invalid_argument);
    dxDestroyArray(out);
    // The call takes its inputs as pointers to const and leaves them with the caller. The cast is
    // needed because dxDestroyArray takes a non-const array.
    dxDestroyArray(const_cast<dxArray*>(in[0]));
    dxDestroyArray(const_cast<dxArray*>(in[1]));

    vntest::DiagramBuilder b(u"scopemodel");
    VNBlock& block = b.block(GROUND_BLOCK, u"G", 0, 1);
    // The current block is shared state and may have been set by an earlier test, so the check
    // after the block compares with this value.
    VNBlock* before = vnCurrentGraph::getCurrentBlock();
    {
        // Declared first, so it is destroyed last: both graph holds are released before the
        // current block is put back.
        GcbRestorer restore;
        AcquireGraph hold(&b.root());
        // A second hold on the same root is allowed and counted, and the count returns to 0 only
        // when both are gone.
        AcquireGraph again(&b.root());
        EXPECT_EQ(AcquireGraph::holds(&b.root()), 2);
        vnCurrentGraph::set(&b.root(), &block);
        EXPECT_EQ(vnCurrentGraph::getCurrentBlock(), &block);
    }
    EXPECT_EQ(vnCurrentGraph::getCurrentBlock(), before);
    EXPECT_EQ(AcquireGraph::holds(&b.root()), 0);
}

} // namespace
