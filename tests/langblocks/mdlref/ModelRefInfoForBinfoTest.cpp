// The model-reference information of a compiled model and its storing in the build information.

#include "langblocks/mdlref/ModelRefInfoForBinfo.hpp"
#include "platform/blockdiagram/compileengine/CollectCompileStats.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/io/XmlParser.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The stub registered under this name receives the call only if the code under test uses exactly
// the same name.
constexpr const char* FILE_MANAGER = "coder.internal.infoDVFFileMgr";

class ModelRefInfoForBinfo : public lbtest::LangBlocksTest {
protected:
    ModelRefInfoForBinfo()
    {
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        // Statistics and recorded calls are kept outside the fixture and would carry over from an
        // earlier test, so both are emptied before each one.
        clearCollectedCompileStats();
        interp::clearRecordedCalls();
    }
    const VNCompBD* compiled() { return b.diagram().getCompBD(); }

    // The statistics recorded, as "name start".
    static std::vector<std::string> stats()
    {
        // A start value of 1 marks the beginning of a statistic and 0 its end, so a complete
        // measurement shows up as two texts.
        std::vector<std::string> out;
        for (const CompileStatRecord& r : getCollectedCompileStats()) {
            out.push_back(r.category + ": " + r.statistic + " " + std::to_string(r.start));
        }
        return out;
    }

    // The stub below writes to these two members through the captured fixture. They are declared
    // before it and so outlive it.
    std::vector<std::u16string> inputs;
    int calls = 0;
    interp::ScopedFunction manager{FILE_MANAGER, [this](int nlhs, dxArray**, int nrhs, const dxArray* const* prhs) {
                                       ++calls;
                                       EXPECT_EQ(nlhs, 0);
                                       // Only the inputs of the latest call are kept, while the
                                       // counter covers all calls.
                                       inputs.clear();
                                       for (int i = 0; i < nrhs; ++i) {
                                           inputs.push_back(dxArrayToUString(prhs[i]));
                                       }
                                   }};
};

} // namespace

TEST_F(ModelRefInfoForBinfo, AModelWithoutADictionaryGetsARootWithAnEmptyDictionaryName)
{
    const ModelRefInfoRepo::ModelRefInfoRootRef root = mdlref::getModelRefInfo(compiled());
    // A missing dictionary still gives a usable root; it shows in the name, which is empty.
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isValid());
    EXPECT_EQ(root->getDataDictionary(), u"");
    EXPECT_EQ(stats(), (std::vector<std::string>{"Vantric Compile: Create model reference info MDF repository 1",
                                                 "Vantric Compile: Create model reference info MDF repository 0"}));
}

TEST_F(ModelRefInfoForBinfo, TheRootOutlivesTheCallAndCarriesTheDictionaryName)
{
    b.diagram().setDataDictionary("plant.vndd");
    ModelRefInfoRepo::ModelRefInfoRootRef root = mdlref::getModelRefInfo(compiled());
    const ModelRefInfoRepo::ModelRefInfoRootRef copy = root;
    // Dropping the first reference leaves the copy as the only one the test holds, so what it
    // reads next cannot depend on the original reference.
    root = ModelRefInfoRepo::ModelRefInfoRootRef();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isValid());
    EXPECT_EQ(copy->getDataDictionary(), u"plant.vndd");
}

TEST_F(ModelRefInfoForBinfo, SerialisingMakesOneCallWithTheFiveInputs)
{
    b.diagram().setDataDictionary("plant.vndd");
    // This target type is what appears as the text SIM in the fourth input.
    b.diagram().setModelRefTargetType(1);
    mdlref::serializeModelRefInfoToBinfo(compiled());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(interp::recordedCalls(), std::vector<std::string>{FILE_MANAGER});
    // The size is asserted, not just expected, because the lines below index the vector up to 4.
    ASSERT_EQ(inputs.size(), 5U);
    EXPECT_EQ(inputs[0], u"setModelRefInfo");
    EXPECT_EQ(inputs[1], u"binfo");
    EXPECT_EQ(inputs[2], u"model");
    EXPECT_EQ(inputs[3], u"SIM");
    // The XML reads back as a root with the dictionary name.
    const mdf::core::Model model = mdf::core::io::XmlParser().parseString(inputs[4]);
    ASSERT_EQ(model->getElements().size(), 1U);
    // The qualified name is compared before the element is cast, since the static cast itself
    // checks nothing.
    EXPECT_EQ(model->getElements()[0]->getMetaClass().getQualifiedName(), "ModelRefInfoRepo.ModelRefInfoRoot");
    EXPECT_EQ(static_cast<ModelRefInfoRepo::ModelRefInfoRoot*>(model->getElements()[0])->getDataDictionary(),
              u"plant.vndd");
    // The outer statistic encloses the repository's.
    EXPECT_EQ(stats(), (std::vector<std::string>{
                           "Vantric Compile: Serialize model reference info MDF repository to binfo 1",
                           "Vantric Compile: Create model reference info MDF repository 1",
                           "Vantric Compile: Create model reference info MDF repository 0",
                           "Vantric Compile: Serialize model reference info MDF repository to binfo 0"}));
}

TEST_F(ModelRefInfoForBinfo, AFailingCallIsThrownAndTheStatisticStillEnds)
{
    // This registration uses the name of the fixture's stub and takes its calls while it is in
    // scope, so the call made below ends in the exception.
    const interp::ScopedFunction failing(FILE_MANAGER, [](int, dxArray**, int, const dxArray* const*) {
        throw fl::except::Exception<Vantric::General::InternalError>("binfo is locked");
    });
    try {
        mdlref::serializeModelRefInfoToBinfo(compiled());
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:General:InternalError");
    }
    // An empty list must stop the test here, because back() on it would be undefined.
    ASSERT_FALSE(getCollectedCompileStats().empty());
    // The last record is the end of the outer statistic. It has to be written even when the
    // exception leaves the serialising function, or the measurement would stay open.
    EXPECT_EQ(getCollectedCompileStats().back().start, 0);
    EXPECT_EQ(getCollectedCompileStats().back().statistic, "Serialize model reference info MDF repository to binfo");
}

// The test does without the fixture because the fixture would register the file manager function.
// Here the call finds no such function, and the resulting diagnostic must reach the caller as an
// exception with its own message identifier.
TEST(ModelRefInfoForBinfoAlone, WithoutTheFunctionTheCallsDiagnosticIsThrown)
{
    lbtest::LangBlocksHost host;
    host.builder().diagram().setCompBD(std::make_unique<VNCompBD>(&host.builder().diagram()));
    const VNCompBD* compiled = host.builder().diagram().getCompBD();
    try {
        mdlref::serializeModelRefInfoToBinfo(compiled);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:General:UndefinedFunction");
    }
}
