// The test-point walk of a model graphical interface: the own signals, then those of the models
// below under the model blocks' paths, with cycles refused and unopenable models left out.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;

// What the walk asked the factory, per call.
struct Request {
    std::u16string managerName;
    const VNBlock* managerBlock;
    std::u16string modelName;
    std::u16string fileName;
    bool collectTestpoints;
    bool isProtected;
    const VNBlock* block;
    mdlref::ModelRefEvalType type;
};

// Hands out the interfaces registered by name; a name registered as failing throws, one with a
// status gives that status, an unknown name gives the status 1 and nothing.
class FakeFactory : public mdlref::ModelGraphicalInterfaceFactory {
public:
    FakeFactory() : mdlref::ModelGraphicalInterfaceFactory(false) {}

    std::shared_ptr<GI> createGraphicalInterface(const mdlref::ModelBlockReferencedPackageManager& manager,
                                                 const vnsvString& modelName, const vnsvString& fileName,
                                                 bool collectTestpoints, bool isProtected, const VNBlock* block,
                                                 mdlref::ModelRefEvalType type,
                                                 mdlref::ModelRefLoadStatus& status) const override
    {
        requests.push_back({manager.getReferencedModelName().ustring(), manager.getModelBlock(), modelName.ustring(),
                            fileName.ustring(), collectTestpoints, isProtected, block, type});
        if (throwing.count(modelName.ustring()) != 0) {
            throw fl::except::Exception<Vantric::General::InternalError>("cannot open");
        }
        const auto s = statuses.find(modelName.ustring());
        status = s == statuses.end() ? 0 : s->second;
        const auto it = interfaces.find(modelName.ustring());
        if (it == interfaces.end()) {
            status = 1;
            return nullptr;
        }
        return it->second;
    }

    std::map<std::u16string, std::shared_ptr<GI>> interfaces;
    std::map<std::u16string, int> statuses;
    std::map<std::u16string, bool> throwing;
    mutable std::vector<Request> requests;
};

GraphicalInterface::TestPointedSignal signalAt(const std::u16string& blockPath,
                                               std::vector<std::pair<std::u16string, int>> pairs = {})
{
    GraphicalInterface::TestPointedSignal signal(vnsvString(u"sig"), vnsvString(blockPath), 7, true, false,
                                                 vnsvString(u"t3"), false, 2, true, 3, false);
    for (const auto& [path, n] : pairs) {
        signal.pathList.emplace_back(vnsvString(path), n);
    }
    return signal;
}

class TestPointWalk : public ::testing::Test {
protected:
    // The interfaces hold the factory that holds them.
    ~TestPointWalk() override { factory->interfaces.clear(); }

    // A model of the name with the signals and the (block path, model) references, collecting or
    // not, registered with the factory.
    std::shared_ptr<GI> model(const std::u16string& name, std::vector<GraphicalInterface::TestPointedSignal> signals,
                              std::vector<std::u16string> references, bool collect = true)
    {
        auto record = std::make_shared<vnsGraphicalInterface>();
        for (const auto& s : signals) {
            record->addTestPointedSignal(&s);
        }
        for (const auto& r : references) {
            record->modelReferenceNames.emplace_back(r);
        }
        auto intrf = std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(name), record, collect, factory);
        factory->interfaces[name] = intrf;
        return intrf;
    }

    static std::vector<std::u16string> blockPaths(const GI::SigInfoList& list)
    {
        std::vector<std::u16string> out;
        for (const auto& info : list) {
            out.push_back(info->blockPath.ustring());
        }
        return out;
    }

    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
};

} // namespace

TEST_F(TestPointWalk, OwnSignalsComeFirstThenThoseBelowDepthFirstUnderTheBlockPaths)
{
    const auto a = model(u"A", {signalAt(u"A/G")}, {u"A/M1|B", u"A/M2|C"});
    model(u"B", {signalAt(u"B/S", {{u"B/S", 1}, {u"B/T", 2}})}, {u"B/MC|C"});
    model(u"C", {signalAt(u"C/T")}, {});

    std::vector<vnsvString> path{vnsvString(u"Above")};
    const GI::SigInfoList list = a->getTestPointedSigInfo(false, mdlref::EvalForRefresh, path);
    // A separator inside a path already under a prefix is doubled by the next prefix.
    EXPECT_EQ(blockPaths(list),
              (std::vector<std::u16string>{u"A/G", u"A/M1|B/S", u"A/M1|B/MC||C/T", u"A/M2|C/T"}));
    ASSERT_EQ(list[1]->pathList.size(), 2U);
    EXPECT_EQ(list[1]->pathList[0].first.ustring(), u"A/M1|B/S");
    EXPECT_EQ(list[1]->pathList[1].first.ustring(), u"A/M1|B/T");
    EXPECT_EQ(list[1]->pathList[1].second, 2);
    // The other fields are copied unchanged.
    EXPECT_EQ(list[1]->text1.ustring(), u"sig");
    EXPECT_EQ(list[1]->int1, 7);
    EXPECT_TRUE(list[1]->flag4);
    EXPECT_EQ(list[1]->int3, 3);
    // The path is as the caller gave it.
    EXPECT_EQ(path, std::vector<vnsvString>{vnsvString(u"Above")});

    // Each referenced model was asked for by its name, for no block, collecting, not protected.
    ASSERT_EQ(factory->requests.size(), 3U);
    EXPECT_EQ(factory->requests[0].modelName, u"B");
    EXPECT_EQ(factory->requests[1].modelName, u"C");
    EXPECT_EQ(factory->requests[2].modelName, u"C");
    for (const Request& r : factory->requests) {
        EXPECT_EQ(r.fileName, r.modelName);
        EXPECT_EQ(r.managerName, r.modelName);
        EXPECT_EQ(r.managerBlock, nullptr);
        EXPECT_EQ(r.block, nullptr);
        EXPECT_TRUE(r.collectTestpoints);
        EXPECT_FALSE(r.isProtected);
        EXPECT_EQ(r.type, mdlref::EvalForRefresh);
    }
}

TEST_F(TestPointWalk, AModelReachedAgainIsACycle)
{
    const auto a = model(u"A", {signalAt(u"A/G")}, {u"A/M|B"});
    model(u"B", {}, {u"B/M|A"});
    std::vector<vnsvString> path;
    try {
        a->getTestPointedSigInfo(true, mdlref::EvalForEngine, path);
        FAIL() << "no cycle";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:modelReference:CycleNotAllowed");
        const auto& args = e.get_message_id().getArguments();
        ASSERT_EQ(args.size(), 2U);
        EXPECT_EQ(std::get<std::u16string>(args[0]), u"A");
        EXPECT_EQ(std::get<std::u16string>(args[1]), u"A:B:A");
    }
    // The path shows where the cycle was found.
    EXPECT_EQ(path, (std::vector<vnsvString>{vnsvString(u"A"), vnsvString(u"B"), vnsvString(u"A")}));

    // The cycle check alone: nothing happens while the model is not on the path.
    std::vector<vnsvString> clear{vnsvString(u"X")};
    EXPECT_NO_THROW(a->checkForCycle(clear));
    EXPECT_EQ(clear.size(), 1U);
    std::vector<vnsvString> onPath{vnsvString(u"A")};
    EXPECT_THROW(a->checkForCycle(onPath), vnsv::except::DiagnosticException);
}

TEST_F(TestPointWalk, AModelThatCollectsNothingOpensNothing)
{
    const auto a = model(u"A", {signalAt(u"A/G")}, {u"A/M|B"}, false);
    model(u"B", {signalAt(u"B/S")}, {});
    EXPECT_TRUE(a->getTestPointedSigInfo(false, mdlref::EvalForEngine).empty());
    EXPECT_TRUE(factory->requests.empty());
    // Below a collecting model it adds nothing either, and its own references stay closed.
    const auto top = model(u"Top", {}, {u"Top/M|A"});
    EXPECT_TRUE(top->getTestPointedSigInfo(false, mdlref::EvalForEngine).empty());
    ASSERT_EQ(factory->requests.size(), 1U);
    EXPECT_EQ(factory->requests[0].modelName, u"A");
}

TEST_F(TestPointWalk, AReferencedModelThatCannotBeOpenedIsLeftOut)
{
    const auto a = model(u"A", {}, {u"A/M1|Throws", u"A/M2|Missing", u"A/M3|Warned", u"A/M4|Good"});
    model(u"Throws", {signalAt(u"Throws/S")}, {});
    factory->throwing[u"Throws"] = true;
    model(u"Warned", {signalAt(u"Warned/S")}, {});
    factory->statuses[u"Warned"] = 2;
    model(u"Good", {signalAt(u"Good/S")}, {});
    EXPECT_EQ(blockPaths(a->getTestPointedSigInfo(false, mdlref::EvalForEngine)),
              std::vector<std::u16string>{u"A/M4|Good/S"});
    EXPECT_EQ(factory->requests.size(), 4U);

    // Without a factory no referenced model can be opened.
    auto record = std::make_shared<vnsGraphicalInterface>();
    const auto own = signalAt(u"Alone/S");
    record->addTestPointedSignal(&own);
    record->modelReferenceNames.emplace_back(u"Alone/M|Good");
    const mdlref::RecordGraphicalInterface alone(vnsvString(u"Alone"), record, true, nullptr);
    EXPECT_EQ(blockPaths(alone.getTestPointedSigInfo(false, mdlref::EvalForEngine)),
              std::vector<std::u16string>{u"Alone/S"});
}

TEST_F(TestPointWalk, AReferenceThatDoesNotDecodeEndsTheWalk)
{
    const auto a = model(u"A", {}, {u"no separator"});
    try {
        a->getTestPointedSigInfo(false, mdlref::EvalForEngine);
        FAIL() << "decoded";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:General:InternalError");
    }
}

TEST(TestPointCopy, TheCopyMovesEveryPathUnderThePrefixAndAnEmptyPrefixIsRefused)
{
    ModelRefSigInfo info(signalAt(u"B/S", {{u"B/S", 4}}));
    const std::unique_ptr<ModelRefSigInfo> copy = GI::copySigInfo(info, "top/M|x");
    EXPECT_EQ(copy->blockPath.ustring(), u"top/M||x|B/S");
    EXPECT_EQ(copy->pathList.at(0).first.ustring(), u"top/M||x|B/S");
    EXPECT_EQ(copy->pathList.at(0).second, 4);
    EXPECT_EQ(info.blockPath.ustring(), u"B/S");
    EXPECT_THROW(GI::copySigInfo(info, ""), vnsv::except::DiagnosticException);
}
