// A built diagram with an unresolved link (a factory-made Reference block) and a resolved one (a
// linked Gain) inside a subsystem: the diagram compiles, and the model-file writer writes both
// blocks' link parameters. The library is one that no earlier test of the process asked about: the
// answers about its product are kept for the life of the process.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LibraryLinkEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        ss = b.subsystem(u"S", 1, 1);
        ref = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref", 0, 0, ss.graph));
        ReferenceBlock::SetRefBlockLibName(ref, (library + u"/Sub/Gain").c_str());
        ref->setGrParamValue(ReferenceBlock::PRM_SOURCE_TYPE, std::u16string(u"Gain"));
        gain = &b.block(NAMED_BLOCK, u"Gain", 1, 1, ss.graph);
        gain->setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(u"Gain")));
        LinkInfo* info = getBlockLinkInfo(gain, true);
        info->linked = true;
        info->libraryInfo = u"e2elib 3.1";
        gain->setGrReferenceBlock(library + u"/Gain");
        b.connect(*ss.inport(0), 0, *gain, 0);
        b.connect(*gain, 0, *ss.outport(0), 0);
    }

    std::vector<std::string> write(VNBlock& block)
    {
        vns::writer::blockDiagram writer;
        ReferenceBlock::writeParameters(&block, &writer, ReferenceBlock::getReferenceString(&block));
        return writer.lines();
    }

    const std::u16string library = linktest::unaskedLibrary(u"e2elib");
    const std::string name = fl::i18n::to_string(library);
    vntest::DiagramBuilder::Subsystem ss;
    ReferenceBlock* ref = nullptr;
    VNBlock* gain = nullptr;
    std::vector<std::string> calls;
    interp::ScopedFunction vnprivate{"vnprivate", [this](int, dxArray** out, int, const dxArray* const* in) {
                                         calls.push_back(fl::i18n::to_string(dxArrayToUString(in[0])) + "(" +
                                                         fl::i18n::to_string(dxArrayToUString(in[1])) + ")");
                                         out[0] = dxCreateString_UTF16(u"Blocks Kit");
                                         out[1] = dxCreateString_UTF16(u"BK");
                                     }};
};

TEST_F(LibraryLinkEndToEndTest, TheCompiledDiagramsLinkedBlocksWriteTheirLinkParameters)
{
    b.compile();
    EXPECT_EQ(ref->getGraph(), ss.graph);
    EXPECT_EQ(ReferenceBlock::getReferenceString(ref), library + u"/Sub/Gain");

    EXPECT_EQ(write(*ref), (std::vector<std::string>{"SourceBlock \"" + name + "/Sub/Gain\"", "SourceType \"Gain\"",
                                                     "SourceProductName \"Blocks Kit\"",
                                                     "SourceProductBaseCode \"BK\""}));
    EXPECT_EQ(write(*gain), (std::vector<std::string>{"SourceBlock \"" + name + "/Gain\"", "SourceType \"Gain\"",
                                                      "SourceProductName \"Blocks Kit\"", "SourceProductBaseCode \"BK\"",
                                                      "SourceLibraryInfo \"e2elib 3.1\""}));
    // One library, one question; the answers are kept where each block keeps them.
    EXPECT_EQ(calls, (std::vector<std::string>{"identify_library(" + name + ")"}));
    EXPECT_EQ(ref->getGrParamUValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, false), u"BK");
    EXPECT_EQ(getBlockLinkInfo(gain)->productName, u"Blocks Kit");
}

} // namespace
