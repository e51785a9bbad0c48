// The model block's logging parameters and its export-function flag through their descriptors, on a
// block that holds a cached interface: the available-signal lists in their handle form, the
// signal-logging update and the logging default, then a copy and a save of the block.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/modelref_signals.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;

// The file writer's way with a block's parameters, into the line writer.
class LineFunctor : public BdWriterFunctor {
public:
    void writeTextValue(const VNPrmDesc*, vns::writer::blockDiagram* writer, const char* name, const char* text,
                        int) override
    {
        writer->wrStringParam(name, text == nullptr ? "" : text);
    }
    void writeArrayValue(const VNPrmDesc*, vns::writer::blockDiagram* writer, const char* name,
                         const dxArray_tag* value, int) override
    {
        writer->wrDxArrayProperty(name, value, 0);
    }
};

class ModelRefLoggingParamsTest : public lbtest::LangBlocksTest {
protected:
    ModelRefLoggingParamsTest()
    {
        mrtest::takeUnchecked(block, mrtest::UncheckedContents{true, {}, {}});
        // The engine knows two signals of the block, and hands out a new list each time it is asked.
        signals = {std::make_shared<AvailSigInterface>(AvailSigInterface{u"ref/A", 0}),
                   std::make_shared<AvailSigInterface>(AvailSigInterface{u"ref/B", 1})};
        ctx.engine.rec.answerWith("getAvailableSignals", [this](const vntest::RecordedCall&) {
            dxArray_tag* list = dxCreateInstanceArray(1, signals.size(), QB_HANDLE_VECTOR_CLASS);
            for (std::size_t i = 0; i < signals.size(); ++i) {
                dxSetInstance(list, i, signals[i]);
            }
            return list;
        });
    }

    std::unique_ptr<ModelRefBlock> newBlock()
    {
        return std::unique_ptr<ModelRefBlock>(
            static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext())));
    }
    VNPrmDesc& desc(int index) { return *block.getDialogInfo()->prmDescs.at(static_cast<std::size_t>(index)); }
    // The parameter's value as the numeric product reads it.
    matrix::unique_dxarray_ptr get(int index)
    {
        return matrix::unique_dxarray_ptr(desc(index).getInDx_Impl(&block, index));
    }
    // An on/off parameter's value as text.
    std::string getText(int index) { return fl::i18n::to_string(desc(index).getValueInStr(&block, index)); }
    // Null, or the identifier of the diagnostic (released).
    std::string set(int index, const dxArray_tag* value)
    {
        vnsvDiagnosticImpl* d = desc(index).setInDx_Impl(&block, index, value);
        const std::string id = d == nullptr || d->empty() ? std::string() : d->items.front().identifier();
        vnsvDiscardDiagnostic(d);
        return id;
    }
    matrix::unique_dxarray_ptr handles() const
    {
        matrix::unique_dxarray_ptr list(dxCreateInstanceArray(1, signals.size(), QB_HANDLE_VECTOR_CLASS));
        for (std::size_t i = 0; i < signals.size(); ++i) {
            dxSetInstance(list.get(), i, signals[i]);
        }
        return list;
    }
    vng::ModelLoggingInfo loggingOverride() const
    {
        return vng::ModelLoggingInfo(b.diagram().getDataLoggingOverride());
    }

    vntest::ScopedEngineContexts ctx;
    ModelRefBlock& block = b.adopt(newBlock(), u"M");
    std::vector<std::shared_ptr<void>> signals;
};

TEST_F(ModelRefLoggingParamsTest, EachParameterGetsAndSetsAsItsRowSays)
{
    // The handle lists: the instance and default lists are the engine's, with its flags; the
    // load-save list reads back as nothing.
    struct ListCase {
        int index;
        bool answered;
        std::vector<bool> flags; // of the engine's list query
    };
    for (const ListCase& c : {ListCase{prm::AvailSigsInstanceProps, true, {false, true, false}},
                              ListCase{prm::AvailSigsDefaultProps, true, {true, true, true}},
                              ListCase{prm::AvailSigsLoadSave, false, {}}}) {
        SCOPED_TRACE(c.index);
        ctx.engine.rec.clearCalls();
        const matrix::unique_dxarray_ptr value = get(c.index);
        ASSERT_NE(value, nullptr);
        if (c.answered) {
            ASSERT_TRUE(dxIsA(value.get(), QB_HANDLE_VECTOR_CLASS));
            ASSERT_EQ(dxGetNumberOfElements(value.get()), 2U);
            EXPECT_EQ(dxGetInstance(value.get(), 1), signals[1]);
            const vntest::RecordedCall* asked = ctx.engine.rec.last("getAvailableSignals");
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ((std::vector<bool>{asked->arg<bool>(1), asked->arg<bool>(2), asked->arg<bool>(3)}), c.flags);
        } else {
            EXPECT_TRUE(dxIsEmpty(value.get()));
            EXPECT_EQ(ctx.engine.rec.count("getAvailableSignals"), 0U);
        }
    }

    // Setting the instance list hands the engine the first signal of the value for the block's
    // path; the load-save list the whole value; the default list has no setter and ignores it.
    const matrix::unique_dxarray_ptr value = handles();
    ctx.engine.rec.clearCalls();
    EXPECT_EQ(set(prm::AvailSigsInstanceProps, value.get()), "");
    const vntest::RecordedCall* added = ctx.engine.rec.last("addInstanceSignals");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->arg<std::vector<std::u16string>>(1), std::vector<std::u16string>{u"model/M"});
    EXPECT_NE(added->arg<const void*>(2), nullptr);
    EXPECT_EQ(set(prm::AvailSigsLoadSave, value.get()), "");
    const vntest::RecordedCall* loaded = ctx.engine.rec.last("loadSaveSignals");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->arg<std::size_t>(2), 2U);
    EXPECT_EQ(set(prm::AvailSigsDefaultProps, value.get()), "");
    EXPECT_EQ(ctx.engine.rec.count("addInstanceSignals") + ctx.engine.rec.count("loadSaveSignals"), 2U);
    // An empty value only removes the block's signals: the engine adds none.
    const matrix::unique_dxarray_ptr empty(dxCreateDoubleMatrix(0, 0));
    EXPECT_EQ(set(prm::AvailSigsInstanceProps, empty.get()), "");
    EXPECT_EQ(ctx.engine.rec.count("addInstanceSignals"), 1U);

    // The logging update refreshes the block, then lets the engine update its logging information;
    // the engine's diagnostic is the setter's.
    ctx.engine.rec.clearCalls();
    const matrix::unique_dxarray_ptr on(dxCreateString("on"));
    EXPECT_EQ(set(prm::UpdateSigLoggingInfo, on.get()), "");
    const std::vector<std::string> ops = ctx.engine.rec.ops();
    const auto at = [&ops](const char* op) { return std::find(ops.begin(), ops.end(), op) - ops.begin(); };
    ASSERT_EQ(ctx.engine.rec.count("updateBlockLoggingInfo"), 1U);
    EXPECT_LT(at("notifyModelBlockRefreshed"), at("updateBlockLoggingInfo"));
    ctx.engine.rec.failWith("updateBlockLoggingInfo", Vantric::General::InternalError("logging"));
    EXPECT_EQ(set(prm::UpdateSigLoggingInfo, on.get()), "Vantric:General:InternalError");

    // The logging default is the diagram's override for the block: a block without settings logs
    // as its model says; setting it off writes the override.
    EXPECT_EQ(getText(prm::DefaultDataLogging), "on");
    const matrix::unique_dxarray_ptr off(dxCreateString("off"));
    EXPECT_EQ(set(prm::DefaultDataLogging, off.get()), "");
    ASSERT_NE(b.diagram().getDataLoggingOverride(), nullptr);
    EXPECT_FALSE(loggingOverride().getLogAsSpecifiedInModel(u"model/M"));
    EXPECT_EQ(block.getGrParamIntValue(prm::DefaultDataLogging), 0);
    EXPECT_EQ(getText(prm::DefaultDataLogging), "off");
    EXPECT_EQ(set(prm::DefaultDataLogging, on.get()), "");
    EXPECT_TRUE(loggingOverride().getLogAsSpecifiedInModel(u"model/M"));
    EXPECT_EQ(getText(prm::DefaultDataLogging), "on");

    // The export-function flag is the cached interface's; a block without one says off.
    EXPECT_EQ(getText(prm::IsModelRefExportFunction), "on");
    EXPECT_EQ(set(prm::IsModelRefExportFunction, off.get()), "");
    EXPECT_EQ(getText(prm::IsModelRefExportFunction), "on");
    ModelRefBlock& bare = b.adopt(newBlock(), u"N");
    const VNPrmDesc& exportFunction = desc(prm::IsModelRefExportFunction);
    EXPECT_EQ(fl::i18n::to_string(exportFunction.getValueInStr(&bare, prm::IsModelRefExportFunction)), "off");
}

TEST_F(ModelRefLoggingParamsTest, ABlockHoldingTheListsIsCopiedAndSaved)
{
    get(prm::AvailSigsInstanceProps);
    get(prm::AvailSigsDefaultProps);
    ASSERT_NE(block.getAvailSigsVector(0), nullptr);
    ASSERT_NE(block.getAvailSigsVector(1), nullptr);

    std::unique_ptr<ModelRefBlock> copy(static_cast<ModelRefBlock*>(block.Clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getAvailSigsVector(0), nullptr);
    EXPECT_NE(copy->getAvailSigsVector(0), block.getAvailSigsVector(0));
    EXPECT_EQ(copy->getAvailSigsVector(0)->items(), signals);
    EXPECT_EQ(copy->getAvailSigsVector(1)->items(), signals);

    // Saved as the model file writer saves a block: every saved parameter that can be read.
    vns::writer::blockDiagram writer;
    LineFunctor functor;
    for (int i = 0; i < static_cast<int>(block.getDialogInfo()->prmDescs.size()); ++i) {
        const VNPrmDesc* d = block.getDialogInfo()->prmDescs[static_cast<std::size_t>(i)];
        if (d->isAttribSet(0x200000000ULL) && d->supportsGet()) {
            d->bdWrite_Impl(&b.diagram(), &block, i, &writer, false, functor);
        }
    }
    const std::vector<std::string>& lines = writer.lines();
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("AvailSigsInstanceProps <array of 2>")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("DefaultDataLogging \"on\"")) << ::testing::PrintToString(lines);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("AvailSigsLoadSave"), std::string::npos) << line;
        EXPECT_EQ(line.find("AvailSigsDefaultProps"), std::string::npos) << line;
        EXPECT_EQ(line.find("UpdateSigLoggingInfo"), std::string::npos) << line;
    }
}

} // namespace
