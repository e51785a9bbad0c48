// A model block's settings through the model file: a diagram with model blocks built with the
// diagram builder, its parameters set through their descriptors, saved to a file on the search
// path, loaded back under its name and compared parameter by parameter; a truncated file loads
// nothing.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

Owned text(const char* t)
{
    return Owned(dxCreateString(t));
}

// Builds a 1-by-n struct array in which each element carries the same field texts. With n = 0 the
// fields exist but there is no element, so the texts passed in are not used; that is how the first
// test makes its empty unit array.
Owned textStruct(std::vector<std::pair<const char*, const char*>> fields, std::size_t n = 1)
{
    std::vector<const char*> names;
    for (const auto& f : fields) {
        names.push_back(f.first);
    }
    Owned s(dxCreateStructMatrix(1, n, static_cast<int>(names.size()), names.data()));
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& [name, value] : fields) {
            dxSetField(s.get(), i, name, dxCreateString(value));
        }
    }
    return s;
}

// The two elements differ in all five fields, so a value that lands on the wrong variant shows up
// in a comparison. One model name has its extension and the other has none.
Owned twoVariants()
{
    const char* const f[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues", "SimulationMode"};
    Owned s(dxCreateStructMatrix(1, 2, 5, f));
    const char* const rows[2][5] = {{"fast", "sub_a.mdl", "", "", "Accelerator"}, {"slow", "sub_b", "k", "3", "Normal"}};
    for (std::size_t i = 0; i < 2; ++i) {
        for (int k = 0; k < 5; ++k) {
            // Fields are set by number, so the columns of rows must keep the order of f: i = 1, k
            // = 1 puts "sub_b" into ModelName of the second variant. The 5 in the loop, in both
            // tables and in the create call must change together.
            dxSetFieldByNumber(s.get(), i, k, dxCreateString(rows[i][k]));
        }
    }
    return s;
}

// The descriptor's value of the block as an array (the argument values as their text).
Owned valueOf(const VNPrmDesc& desc, VNBlock& block, int index)
{
    if (index == prm::ParameterArgumentValues) {
        return Owned(dxCreateString_UTF16(std::u16string_view(desc.getValueInStr(&block, index))));
    }
    return Owned(desc.getInDx_Impl(&block, index));
}

// The supportsGet test matters to snapshot, which reads the value of each parameter that passes
// here.
bool saved(const VNPrmDesc* desc)
{
    return desc->isAttribSet(0x200000000ULL) && vnPIFeaturedOnForSave(desc) && desc->supportsGet();
}

// The saved values of every block, by block name and parameter name.
using Snapshot = std::map<std::u16string, std::map<std::string, Owned>>;

// Visits the blocks of the root graph. The result owns its arrays, so it can still be compared
// after the diagram it was taken from is gone. A block without a saved parameter gets no entry,
// and two blocks of one name would share one.
Snapshot snapshot(const VNRootBD& diagram)
{
    Snapshot out;
    for (VNBlock* block : diagram.getRootGraph()->getBlocks()) {
        const std::vector<VNPrmDesc*>& descs = block->getDialogInfo()->prmDescs;
        for (int i = 0; i < static_cast<int>(descs.size()); ++i) {
            if (saved(descs[static_cast<std::size_t>(i)])) {
                out[block->getName()][descs[static_cast<std::size_t>(i)]->getName()] =
                    valueOf(*descs[static_cast<std::size_t>(i)], *block, i);
            }
        }
    }
    return out;
}

// The parameter names each block's section of a saved file holds.
std::map<std::u16string, std::set<std::string>> sections(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The elements read below belong to doc, so it has to stay alive until their names have been
    // copied into out.
    auto doc = opc::xml::XMLHelper::parse(std::string_view(buffer.str()), file.string());
    std::map<std::u16string, std::set<std::string>> out;
    for (xercesc::DOMElement* block : opc::xml::XMLHelper::getElementsByTagName(*doc->getDocumentElement(), u"Block")) {
        // The lookup creates the entry even when the block has no parameters, so the tests can
        // call at() for such a block and get an empty set.
        auto& names = out[opc::xml::XMLHelper::getAttribute(*block, u"name")];
        for (xercesc::DOMElement* p : opc::xml::XMLHelper::getChildElements(*block)) {
            names.insert(fl::i18n::to_string(opc::xml::XMLHelper::getAttribute(*p, u"name")));
        }
    }
    return out;
}

// The engine's defaults of model blocks, as the save's skip-defaults rule asks for them.
VNDefaultPrmDescValueCallback defaults = [](VNSVKRObjectBase*, const char* name, dxArray_tag** out) {
    // Returning true means that *out holds a newly created default; false leaves *out untouched.
    // The object is ignored, so both blocks get the same answer: Model, set to "Normal", differs
    // from it and is written, while Plain is left out.
    if (std::string(name) == "SimulationMode") {
        *out = dxCreateString("Accelerator");
        return true;
    }
    return false;
};

class ModelRefModelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the next line replaces it; in the other order TearDown would put back this
        // test's own callback.
        mPreviousDefaults = vnGetDefaultPrmDescValueCallback();
        // The address is handed over, not the function object, so defaults must outlive the test;
        // it does, being at namespace scope.
        vnSetDefaultPrmDescValueCallback(&defaults);
    }
    // Runs even when an ASSERT ends the test body early, so later tests do not inherit these
    // defaults.
    void TearDown() override
    {
        vnSetDefaultPrmDescValueCallback(mPreviousDefaults);
    }

    // A refused value is recorded as a failure under the parameter's name and the test goes on.
    // The diagnostic is released on both paths. Callers pass the pointer of a temporary array that
    // dies at the end of their statement.
    static void set(VNBlock& block, int index, const dxArray_tag* value)
    {
        VNPrmDesc* desc = block.getDialogInfo()->prmDescs.at(static_cast<std::size_t>(index));
        vnsvDiagnosticImpl* refused = desc->setInDx_Impl(&block, index, value);
        EXPECT_EQ(refused, nullptr) << desc->getName();
        vnsvDiscardDiagnostic(refused);
    }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    // Refers into files, so it must stay declared after it: members are initialised in the order
    // of declaration.
    vntest::TempFolder& folder = files.folder;
    vntest::TempFolder elsewhere;

private:
    VNDefaultPrmDescValueCallback* mPreviousDefaults = nullptr;
};

TEST_F(ModelRefModelFileTest, SavedSettingsLoadBackParameterByParameter)
{
    const std::filesystem::path file = folder / "top.mdl";
    // Declared outside the block below because it is compared after the host and its diagram are
    // destroyed.
    Snapshot before;
    {
        lbtest::LangBlocksHost host(u"top");
        vntest::DiagramBuilder& b = host.builder();
        VNBlock& model = b.add(MODELREFERENCE_BLOCK, u"Model", 0, 0);
        // Gets no settings, so it shows what the save does with a block left at its defaults.
        VNBlock& plain = b.add(MODELREFERENCE_BLOCK, u"Plain", 0, 0);
        ASSERT_NE(dynamic_cast<ModelRefBlock*>(&model), nullptr);

        set(model, prm::SimulationMode, text("Normal").get());
        set(model, prm::InputPortNames, textStruct({{"p1", "in1"}, {"p2", "in2"}}).get());
        set(model, 39, textStruct({{"p1", ""}}).get()); // OutputPortNames: only empty texts
        set(model, prm::InputPortUnitExprs, textStruct({{"p1", ""}, {"p2", ""}}).get());
        set(model, prm::OutputPortUnitExprs, textStruct({{"p1", "m"}}, 0).get()); // an empty unit array
        set(model, prm::Variants, twoVariants().get());

        // This copy is the one loaded later, so its name and folder must suit a lookup of "top".
        // The second save goes elsewhere under another name and serves as the contrast without
        // skipping.
        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring(file.string()), true);
        const std::filesystem::path full = elsewhere / "full.mdl";
        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring(full.string()), false);

        const auto written = sections(file);
        const std::set<std::string>& m = written.at(u"Model");
        const std::set<std::string>& p = written.at(u"Plain");
        EXPECT_TRUE(m.count("SimulationMode"));
        EXPECT_FALSE(p.count("SimulationMode")); // the default, skipped
        EXPECT_TRUE(sections(full).at(u"Plain").count("SimulationMode")); // written without the skip flag
        EXPECT_TRUE(m.count("Variants"));
        EXPECT_FALSE(p.count("Variants"));
        EXPECT_TRUE(m.count("InputPortNames"));
        EXPECT_FALSE(m.count("OutputPortNames"));
        // Units follow another rule than names: two elements' worth of empty text is still written
        // here, although OutputPortNames with its single empty text is not. The unit list left out
        // below is the one with no elements.
        EXPECT_TRUE(m.count("InputPortUnitExprs"));
        EXPECT_FALSE(m.count("OutputPortUnitExprs"));
        EXPECT_TRUE(m.count("ModelNameDialog"));
        EXPECT_FALSE(m.count("ActiveVariant")); // not a saved parameter

        before = snapshot(b.diagram());
        (void)plain;
    }
    // The host has released the name by now. If "top" were still registered, the load below would
    // not prove that the values came from the file.
    ASSERT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"top"), nullptr);

    std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"top"), loaded.get());
    const Snapshot after = snapshot(*loaded);
    ASSERT_EQ(after.size(), 2U);
    // What the file leaves out by rule reads as an empty list after loading (the cached interface's
    // lists start as structures without fields).
    const std::set<std::string> leftOut = {"OutputPortNames", "OutputPortUnitExprs"};
    // Walks the values from before the save, so a parameter missing after loading makes at()
    // throw, but an extra one would go unnoticed.
    for (const auto& [blockName, values] : before) {
        ASSERT_TRUE(after.count(blockName));
        for (const auto& [name, value] : values) {
            const dxArray_tag* back = after.at(blockName).at(name).get();
            if (blockName == u"Model" && leftOut.count(name)) {
                EXPECT_TRUE(dxIsEmpty(back) || (dxIsStruct(back) && dxGetNumberOfFields(back) == 0)) << name;
                // The usual comparison would not fit: OutputPortNames, for example, held one
                // element with the field p1 before the save.
                continue;
            }
            // Two empty values count as equal even if their class or dimensions differ, such as an
            // empty text against an empty matrix.
            EXPECT_TRUE(dxAreMatricesEqual(value.get(), back) || (dxIsEmpty(value.get()) && dxIsEmpty(back)))
                << fl::i18n::to_string(blockName) << "." << name;
        }
    }
    // Relies on the loaded graph keeping the order in which the blocks were added, Model before
    // Plain.
    const auto* model = dynamic_cast<const ModelRefBlock*>(loaded->getRootGraph()->getBlocks().front());
    ASSERT_NE(model, nullptr);
    // "Normal" reads as 0; the default "Accelerator" would show that the setting was lost.
    EXPECT_EQ(model->getGrEnumPrmValue(prm::SimulationMode), 0);
    EXPECT_EQ(model->getVariants().numVariants(), 2U);
    EXPECT_EQ(model->getVariants().findVariant("slow").modelName(), "sub_b");
}

TEST_F(ModelRefModelFileTest, ATruncatedFileLoadsNothing)
{
    std::string whole;
    {
        lbtest::LangBlocksHost host(u"top");
        VNBlock& model = host.builder().add(MODELREFERENCE_BLOCK, u"Model", 0, 0);
        set(model, prm::Variants, twoVariants().get());
        // Written outside the search path, so that the loader can find no complete "top.mdl", just
        // the half written below.
        const std::filesystem::path scratch = elsewhere / "top.mdl";
        vnsSaveBlockDiagram(host.builder().diagram(), fl::i18n::to_ustring(scratch.string()), true);
        std::ifstream in(scratch, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        whole = buffer.str();
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it. A text of 1001 bytes would be cut to its first 500.
    std::ofstream(folder / "top.mdl", std::ios::binary) << whole.substr(0, whole.size() / 2);
    try {
        auto diagram = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
        // Reached when the load returns at all, even with null: failure has to arrive as an
        // exception. One of another type is not caught here and fails the test as well.
        ADD_FAILURE() << "a truncated file loaded";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:ModelFile:CannotLoad");
        EXPECT_NE(std::string(e.what()).find((folder / "top.mdl").string()), std::string::npos) << e.what();
    }
    // The failed load must not leave a half-built diagram registered under the name.
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"top"), nullptr);
}

} // namespace
