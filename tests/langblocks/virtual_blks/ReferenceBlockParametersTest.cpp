// The Reference block's parameters and the link parameters of any linked block: the SourceBlock
// setter, the reference string, the product look-up with its cache, and the model-file writer.

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "vnprivate" as a test scripts it: each call is logged as "command(argument)"; identify_library
// answers (name, code) from the table (empty when the library is not in it), get_product_name the
// name of the code.
struct VnPrivate {
    // A call is logged before it can fail, so the counts include calls that threw.
    std::vector<std::string> calls;
    // Keyed by the bare library name, without the path of the block inside it.
    std::map<std::u16string, std::pair<std::u16string, std::u16string>> libraries;
    std::map<std::u16string, std::u16string> names;
    bool fail = false;
    // Captures this, so the object has to stay where it was built. As the last member it is
    // destroyed first, before the tables it reads.
    interp::ScopedFunction scope{"vnprivate", [this](int nlhs, dxArray** out, int, const dxArray* const* in) {
                                     const std::string command = fl::i18n::to_string(dxArrayToUString(in[0]));
                                     // Read for every command, so each call needs at least two
                                     // inputs.
                                     const std::u16string argument = dxArrayToUString(in[1]);
                                     calls.push_back(command + "(" + fl::i18n::to_string(argument) + ")");
                                     if (fail) {
                                         throw fl::except::Exception<Vantric::General::InternalError>("vnprivate");
                                     }
                                     if (command == "identify_library") {
                                         const auto it = libraries.find(argument);
                                         // Both outputs are filled without looking at nlhs, so
                                         // identify_library has to be called with room for two
                                         // results.
                                         out[0] = dxCreateString_UTF16(it == libraries.end() ? u"" : it->second.first);
                                         out[1] = dxCreateString_UTF16(it == libraries.end() ? u"" : it->second.second);
                                     } else {
                                         // An unlisted code gets an empty entry through
                                         // operator[], and so an empty name as its answer.
                                         out[0] = dxCreateString_UTF16(names[argument]);
                                         (void)nlhs;
                                     }
                                 }};
};

// The tests store a source on a block, call write, and then check three things: the lines
// produced, the product fields left on the block, and the calls logged by vnprivate. Answers are
// cached per library, so tests that count calls take their names from unaskedLibrary; an earlier
// cached answer would otherwise hide the call they expect.
class ReferenceBlockParametersTest : public lbtest::LangBlocksTest {
protected:
    ReferenceBlock& reference(const std::u16string& name, const std::u16string& source)
    {
        auto& ref = static_cast<ReferenceBlock&>(b.add(REFERENCE_BLOCK, name, 0, 0));
        ref.setGrParamValue(ReferenceBlock::PRM_SOURCE_BLOCK, source);
        return ref;
    }
    // Builds a linked block that is not a Reference block. Its link data sits in the LinkInfo
    // record instead of in block parameters, and its type record supplies the "Gain" written as
    // SourceType.
    VNBlock& linkedGain(const std::u16string& name, const std::u16string& source)
    {
        auto& gain = b.block(NAMED_BLOCK, name, 1, 1);
        gain.setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(u"Gain")));
        getBlockLinkInfo(&gain, true)->linked = true;
        gain.setGrReferenceBlock(source);
        return gain;
    }
    // Writing also runs the product look-up, so some tests call this only for its effect on the
    // product fields and the call log and ignore the lines.
    std::vector<std::string> write(VNBlock& block)
    {
        vns::writer::blockDiagram writer;
        ReferenceBlock::writeParameters(&block, &writer, ReferenceBlock::getReferenceString(&block));
        return writer.lines();
    }
    // Relies on SourceBlock being the first parameter description and on the cast being right, as
    // neither is checked. A block of another type needs a Reference block's dialog info copied
    // into it first.
    const VNStringPrmDesc& sourceBlockDesc(VNBlock& block)
    {
        return *static_cast<const VNStringPrmDesc*>(block.getDialogInfo()->prmDescs[0]);
    }
    VnPrivate vnprivate;
};

TEST_F(ReferenceBlockParametersTest, AnUnknownLibraryGetsCodeQuestionMarkIsAskedOnceAndWritesNoProduct)
{
    const std::u16string library = linktest::unaskedLibrary(u"nolib_a");
    const std::string name = fl::i18n::to_string(library);
    ReferenceBlock& first = reference(u"R1", library + u"/Sub/Gain");
    first.setGrParamValue(ReferenceBlock::PRM_SOURCE_TYPE, std::u16string(u"Gain"));
    // No product lines appear, although the look-up has just put "?" into the code field: that
    // mark stays on the block and is not written.
    EXPECT_EQ(write(first), (std::vector<std::string>{"SourceBlock \"" + name + "/Sub/Gain\"", "SourceType \"Gain\""}));
    EXPECT_EQ(first.getGrParamUValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, false), u"?");
    EXPECT_EQ(first.getGrParamUValue(ReferenceBlock::PRM_SOURCE_PRODUCT_NAME, false), u"");
    // Only the part before the first slash is asked for, so "/Sub/Gain" does not show up in the
    // logged argument.
    EXPECT_EQ(vnprivate.calls, (std::vector<std::string>{"identify_library(" + name + ")"}));

    ReferenceBlock& second = reference(u"R2", library + u"/Other");
    write(second);
    EXPECT_EQ(vnprivate.calls.size(), 1u); // answered from the cache
    EXPECT_EQ(second.getGrParamUValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, false), u"?");

    // "?" is never looked up again, not even by code when the file is old.
    b.diagram().setFileVersion(2019, 1);
    // Called directly and then again through write, so both ways into the look-up are shown to
    // leave "?" alone.
    ReferenceBlock::findProductNameAndBaseCode(&first, true);
    write(first);
    EXPECT_EQ(vnprivate.calls.size(), 1u);
}

TEST_F(ReferenceBlockParametersTest, AKnownLibraryFillsBothFieldsAndAKnownCodeIsNamedOnlyForOldFiles)
{
    const std::u16string library = linktest::unaskedLibrary(u"prodlib_b");
    const std::string name = fl::i18n::to_string(library);
    vnprivate.libraries[library] = {u"Signal Kit", u"SK"};
    ReferenceBlock& ref = reference(u"R", library + u"/Filter");
    b.diagram().setFileVersion(2025, 1); // current: names of known codes are not asked for
    // The product fields were empty before this call; the look-up fills them in time for the same
    // write. An empty SourceType is still written, as a pair of quotes.
    EXPECT_EQ(write(ref), (std::vector<std::string>{"SourceBlock \"" + name + "/Filter\"", "SourceType \"\"",
                                                    "SourceProductName \"Signal Kit\"",
                                                    "SourceProductBaseCode \"SK\""}));
    EXPECT_EQ(vnprivate.calls, (std::vector<std::string>{"identify_library(" + name + ")"}));

    VNBlock& gain = linkedGain(u"G", library + u"/Gain");
    // Sets the code but no name, the state in which a look-up by code could fill the gap.
    getBlockLinkInfo(&gain, true)->productBaseCode = u"SK";
    // Differs from the "Signal Kit" in the library table, so the stored name reveals which of the
    // two look-ups supplied it.
    vnprivate.names[u"SK"] = u"Signal Kit 2";
    write(gain);
    EXPECT_EQ(vnprivate.calls.size(), 1u);
    // With the older file version the same write asks for the name by code. That is the second
    // logged call.
    b.diagram().setFileVersion(2020, 2);
    write(gain);
    EXPECT_EQ(vnprivate.calls.back(), "get_product_name(SK)");
    EXPECT_EQ(getBlockLinkInfo(&gain)->productName, u"Signal Kit 2");

    // The saving flag keeps them as they are.
    b.diagram().getLoadSave().flags2 |= vnBlockDiagramLoadSave::FLAG2_KEEP_PRODUCT_FIELDS;
    write(gain);
    // The file version is still the old one, yet the count stays at two, so the flag takes
    // precedence over the version.
    EXPECT_EQ(vnprivate.calls.size(), 2u);
}

TEST_F(ReferenceBlockParametersTest, WithoutTheInterpreterNothingIsCachedAndTheCodeIsQuestionMark)
{
    const std::u16string library = linktest::unaskedLibrary(u"nointerp_c");
    // Put back right after the write, because the second half of the test needs the interpreter
    // again.
    const bool saved = vnsvSetDravexAvailable(false);
    ReferenceBlock& ref = reference(u"R", library + u"/X");
    write(ref);
    vnsvSetDravexAvailable(saved);
    EXPECT_TRUE(vnprivate.calls.empty());
    // The block gets "?" just as for an unknown library, but here the mark stays on this block and
    // does not enter the cache.
    EXPECT_EQ(ref.getGrParamUValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, false), u"?");
    // Nothing was cached: another block of that library asks once the interpreter is back.
    ReferenceBlock& other = reference(u"R2", library + u"/Y");
    write(other);
    // Exactly one call, made by the second block. Had the first write cached its "?", the log
    // would be empty.
    EXPECT_EQ(vnprivate.calls, (std::vector<std::string>{"identify_library(" + fl::i18n::to_string(library) + ")"}));
}

TEST_F(ReferenceBlockParametersTest, AFailedProductLookUpStillWritesTheLinkAndWarns)
{
    // This fixture does not clear the warnings in SetUp, so the test empties the list before
    // counting and again at the end.
    vnsv::clearRecordedWarnings();
    vnprivate.fail = true;
    VNBlock& gain = linkedGain(u"G", u"faillib_d/Gain");
    // The exception from the look-up does not leave the writer: both link lines come out and only
    // the product lines are absent.
    EXPECT_EQ(write(gain), (std::vector<std::string>{"SourceBlock \"faillib_d/Gain\"", "SourceType \"Gain\""}));
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1u);
    // Nothing was stored for the failed answer.
    EXPECT_EQ(getBlockLinkInfo(&gain)->productBaseCode, u"");
    vnsv::clearRecordedWarnings();
}

TEST_F(ReferenceBlockParametersTest, LinkedBlocksWriteTheirTypeOrMaskTypeAndLibraryBlocksOnlyLibraryBlock)
{
    // A listed library with an empty name and code gives the same answer as an unlisted one, so no
    // product lines appear below.
    vnprivate.libraries[u"typelib_e"] = {u"", u""};
    VNBlock& gain = linkedGain(u"G", u"typelib_e/Gain");
    getBlockLinkInfo(&gain, true)->libraryInfo = u"v1";
    gain.setGrInstantiateOnLoad(true);
    // The last two lines depend on the block: they appear here because the library info and the
    // load flag were set, and are absent for linked blocks without them.
    EXPECT_EQ(write(gain), (std::vector<std::string>{"SourceBlock \"typelib_e/Gain\"", "SourceType \"Gain\"",
                                                     "SourceLibraryInfo \"v1\"", "InstantiateOnLoad on"}));
    VNBlock& masked = linkedGain(u"M", u"typelib_e/Masked");
    masked.setGrMask(std::make_unique<VNMaskInterface>(u"Filter \"x\"", std::vector<std::u16string>{}));
    // The mask's type replaces the block type "Gain" in the second line, and its inner quotes are
    // escaped with backslashes.
    EXPECT_EQ(write(masked)[1], "SourceType \"Filter \\\"x\\\"\"");

    VNBlock& library = linkedGain(u"L", u"graphical/ref");
    library.setGrLibraryBlockMark(true);
    // Given a text different from the graphical reference so that the next check shows which one
    // wins: for a marked library block it is this text.
    getBlockLinkInfo(&library, true)->referenceText = u"lib2/L";
    EXPECT_EQ(ReferenceBlock::getReferenceString(&library), u"lib2/L");
    // Taken before the two writes below, to show that a library block is written without any
    // product look-up.
    const std::size_t calls = vnprivate.calls.size();
    EXPECT_EQ(write(library), (std::vector<std::string>{"LibraryBlock \"lib2/L\""}));
    library.setGrInstantiateOnLoad(true);
    getBlockLinkInfo(&library, true)->libraryInfo = u"info";
    EXPECT_EQ(write(library),
              (std::vector<std::string>{"LibraryBlock \"lib2/L\"", "SourceLibraryInfo \"info\"", "InstantiateOnLoad on"}));
    EXPECT_EQ(vnprivate.calls.size(), calls);
    getBlockLinkInfo(&library, true)->referenceText.clear();
    // With the text empty, the reference string falls back to the graphical reference.
    EXPECT_EQ(ReferenceBlock::getReferenceString(&library), u"graphical/ref");
}

TEST_F(ReferenceBlockParametersTest, TheReferenceStringOfEachKindOfBlock)
{
    ReferenceBlock& ref = reference(u"R", u"lib/Sub//Part/Gain");
    // The double slash comes back unchanged; the string is neither split nor unescaped on the way.
    EXPECT_EQ(ReferenceBlock::getReferenceString(&ref), u"lib/Sub//Part/Gain");
    VNBlock& gain = linkedGain(u"G", u"lib/Gain");
    EXPECT_EQ(ReferenceBlock::getReferenceString(&gain), u"lib/Gain");
    auto ss = b.subsystem(u"S", 0, 0);
    ss.block->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, std::u16string(u"lib/Template"));
    // A subsystem with a template reports that template as its reference, although it was never
    // set up as a linked block.
    EXPECT_EQ(ReferenceBlock::getReferenceString(ss.block), u"lib/Template");
    // Null is accepted and gives an empty string, so callers need no check of their own.
    EXPECT_EQ(ReferenceBlock::getReferenceString(nullptr), u"");
}

TEST_F(ReferenceBlockParametersTest, SettingSourceBlockWhileLoadingChangesOnlyTheValue)
{
    ReferenceBlock& ref = reference(u"R", u"lib/Old");
    ReferenceBlock::setSourceLibraryInfo(&ref, u"info", -1);
    ref.setMessage(vnsvString(u"m"));
    ref.setTooltip(vnsvString(u"t"));
    ref.setLabel(vnsvString(u"l"));
    b.diagram().getLoadSave().setLoading(true);
    // A null result means there is no diagnostic. While loading, the setter stores the value and
    // leaves the library info and texts alone, even though they belong to the old source.
    EXPECT_EQ(sourceBlockDesc(ref).setUStringValue(&ref, 0, u"lib/New", false), nullptr);
    b.diagram().getLoadSave().setLoading(false);
    EXPECT_EQ(ref.getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"lib/New");
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&ref, -1), u"info");
    EXPECT_EQ(ref.getMessage().ustring(), u"m");
    EXPECT_EQ(ref.getTooltip().ustring(), u"t");

    // With a dialog outside loading: the old library's texts go (the label stays), no update runs,
    // and a highlighted block clears its ancestors' highlight.
    auto ss = b.subsystem(u"S", 0, 0);
    // The parent is highlighted as well as the inner block, so that the reset to 0 below can be
    // seen.
    ss.block->setGrHilite(1);
    auto& inner = static_cast<ReferenceBlock&>(b.add(REFERENCE_BLOCK, u"Inner", 0, 0, ss.graph));
    ReferenceBlock::setSourceLibraryInfo(&inner, u"info", -1);
    inner.setMessage(vnsvString(u"m"));
    inner.setTooltip(vnsvString(u"t"));
    inner.setLabel(vnsvString(u"l"));
    // The dialog flag keeps the setter from starting the link update, which is why it can return
    // null although no library named lib was created here.
    inner.setGrHasDialog(true);
    inner.setGrHilite(1);
    EXPECT_EQ(sourceBlockDesc(inner).setUStringValue(&inner, 0, u"lib/New", false), nullptr);
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&inner, -1), u"");
    EXPECT_TRUE(inner.getMessage().empty());
    EXPECT_TRUE(inner.getTooltip().empty());
    EXPECT_EQ(inner.getLabel().ustring(), u"l");
    EXPECT_EQ(ss.block->getGrHilite(), 0);

    // A linked block's record loses its library info.
    VNBlock& gain = linkedGain(u"G", u"lib/Gain");
    *gain.getDialogInfo() = *ref.getDialogInfo();
    // Ordinary linked blocks keep the library info in this record, so the setter has to clear it
    // here and not in a Reference block's own field.
    getBlockLinkInfo(&gain, true)->libraryInfo = u"v1";
    gain.setGrHasDialog(true);
    EXPECT_EQ(sourceBlockDesc(gain).setUStringValue(&gain, 0, u"lib/Gain2", false), nullptr);
    EXPECT_EQ(getBlockLinkInfo(&gain)->libraryInfo, u"");
}

TEST_F(ReferenceBlockParametersTest, SettingSourceBlockWithoutADialogAsksForTheLinkUpdate)
{
    vntest::ScopedEngineContexts contexts;
    // Has to live as long as the test: it governs where libraries are searched for, and nolib must
    // not be found when the setter runs the update.
    const linktest::SearchPathFolder noLibraries;
    ReferenceBlock& ref = reference(u"R", u"lib/Old");
    // The strict update runs after the value was set: a library that is nowhere comes back as its
    // diagnostic, and the block stays a Reference block that remembers the failure.
    vnsvDiagnosticImpl* d = sourceBlockDesc(ref).setUStringValue(&ref, 0, u"nolib/New", false);
    // Stops the test here if the update reported nothing, since the next line dereferences the
    // pointer.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.at(0).identifier(), "Vantric:Libraries:MissingLibrary");
    // The setter hands the diagnostic over to its caller, who has to release it.
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(ref.getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"nolib/New");
    EXPECT_EQ(b.root().findBlock(u"R"), &ref);
    EXPECT_TRUE(getGrFailedToResolveLink(&ref));
}

TEST(ModelFileWriter, StringParametersAreQuotedAndEscaped)
{
    vns::writer::blockDiagram writer;
    // The quote, the backslash, the newline and the tab each become a two-character escape, so a
    // value with a line break still takes up one line of the file.
    writer.wrStringParam("Name", u"a \"b\" c\\d\ne\tf");
    // The flag's style picks the word, so false gives "off" here and true gives "true" in the next
    // call; neither is put in quotes.
    writer.wrUnquotedParam("Flag", vns::writer::BoolToString(false, vns::writer::BoolStyle::OnOff));
    writer.wrUnquotedParam("Other", vns::writer::BoolToString(true, vns::writer::BoolStyle::TrueFalse));
    EXPECT_EQ(writer.lines(),
              (std::vector<std::string>{"Name \"a \\\"b\\\" c\\\\d\\ne\\tf\"", "Flag off", "Other true"}));
}

} // namespace
