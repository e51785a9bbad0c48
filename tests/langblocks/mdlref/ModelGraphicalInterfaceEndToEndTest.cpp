// A referenced model's graphical interface end to end: model files and a protected package on the
// search path, a top model whose model blocks name them; each block's model name resolves through
// the dispatcher, the package manager gives the reader, and the interface answers for the ordinary
// file and for the protected package; the test-point walk of the top model goes down through the
// model files.

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelGraphicalInterfaceFactory.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/ModelRefSigInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/GraphicalInterfaceFiles.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GI = mdlref::ModelGraphicalInterface;

// The tests wrap arrays returned by the interface getters in Owned, so they are released through
// dxDestroyArray even when an ASSERT leaves the test early.
struct ArrayDeleter {
    void operator()(dxArray_tag* a) const noexcept { dxDestroyArray(a); }
};
using Owned = std::unique_ptr<dxArray_tag, ArrayDeleter>;

// Opens interfaces the way the loaders pick their source: the package of a protected model, the
// diagram in memory, else the record the model file stores. Every request is counted.
class SourceFactory : public mdlref::ModelGraphicalInterfaceFactory {
public:
    SourceFactory() : mdlref::ModelGraphicalInterfaceFactory(true) {}

    // The order of the branches is the rule: a protected model is answered from fileName before
    // memory is looked at, an open diagram wins over its file, and the stored record comes last.
    // fileName serves the protected branch alone; the ordinary one finds its file again from the
    // name the manager holds.
    std::shared_ptr<GI> createGraphicalInterface(const mdlref::ModelBlockReferencedPackageManager& manager,
                                                 const vnsvString& modelName, const vnsvString& fileName,
                                                 bool collectTestpoints, bool isProtected, const VNBlock*,
                                                 mdlref::ModelRefEvalType, mdlref::ModelRefLoadStatus& status) const override
    {
        // Noted before any branch, so a request that ends in nullptr is in the list too. The walk
        // test needs this: it expects prot there although prot gives no signals.
        requested.push_back(modelName.ustring());
        // A new SourceFactory, not this object, goes to the interface, which uses it to open the
        // models it references. Those nested requests run through this same override.
        auto self = std::make_shared<SourceFactory>();
        status = 0;
        if (isProtected) {
            return std::make_shared<mdlref::DXOBasedGraphicalInterface>(fileName, collectTestpoints, self);
        }
        if (VNRootBD* diagram = manager.getReferencedBD()) {
            return std::make_shared<mdlref::FullyLoadedGraphicalInterface>(diagram, vnGetGraphicalInterface(diagram),
                                                                           collectTestpoints, self);
        }
        const vnsvString file = vnsFileNameUtils::ResolveName(manager.getReferencedModelName().ustring(), 0);
        auto info = std::make_shared<vnsMDLInfo>(file.ustring());
        // The order of the tests matters: an unresolved name is caught before run is called, and
        // the stored interface is asked for after run has succeeded. A file that reads well but
        // stores no interface is a failure here, as this factory has no full load to fall back on.
        if (file.empty() || !info->run(false) || info->getGraphicalInterface() == nullptr) {
            status = 1;
            return nullptr;
        }
        return std::make_shared<mdlref::MDLInfoGraphicalInterface>(info, collectTestpoints, self);
    }

    // Static because several factory objects serve one walk and must write to one list. It
    // outlives a test, so the fixture's constructor clears it.
    static std::vector<std::u16string> requested;
};

std::vector<std::u16string> SourceFactory::requested;

std::vector<std::pair<std::string, std::u16string>> fieldsOf(const dxArray_tag* s)
{
    std::vector<std::pair<std::string, std::u16string>> out;
    // Fields are visited by number, so comparing the result checks their order as well as their
    // names and values. Element 0 is read, which fits a struct with a single element.
    for (int f = 0; f < dxGetNumberOfFields(s); ++f) {
        out.emplace_back(dxGetFieldNameByNumber(s, f), dxArrayToUString(dxGetFieldByNumber(s, 0, f)));
    }
    return out;
}

GraphicalInterface::TestPointedSignal signalAt(const std::u16string& blockPath)
{
    return GraphicalInterface::TestPointedSignal(vnsvString(u"s"), vnsvString(blockPath), 0, false, false, vnsvString(),
                                                 false, 0, false, 0, false);
}

class ModelGraphicalInterfaceEndToEnd : public lbtest::LangBlocksTest {
protected:
    // The body runs after the members declared below are built, so the feature values are set, the
    // folders exist and the helper is ready before the first file is written.
    ModelGraphicalInterfaceEndToEnd()
    {
        SourceFactory::requested.clear();
        // leaf: three inports, an outport, two arguments, a test point and a model block on inner.
        auto leaf = mgitest::recordWithPorts(3, 1);
        // k before g is not alphabetical, which lets the test tell the two forms of
        // getParamArgNames apart: g,k for false and k,g for true.
        leaf->paramArgNames = u"k,g";
        const auto leafSignal = signalAt(u"leaf/G");
        leaf->addTestPointedSignal(&leafSignal);
        // An entry is the path of the model block, a bar, and the name of the model it references.
        // This one takes the walk from leaf to inner, two levels below the top model.
        leaf->modelReferenceNames.emplace_back(u"leaf/Inner|inner");
        // The record must be complete by now, as this call writes it to the file. The final false
        // makes it an ordinary model and not a library.
        mgitest::writeModelFile(files.folder.path() / "leaf.vnx", u"leaf", leaf.get(), false);
        auto inner = mgitest::recordWithPorts(1, 1);
        const auto innerSignal = signalAt(u"inner/S");
        inner->addTestPointedSignal(&innerSignal);
        mgitest::writeModelFile(files.folder.path() / "inner.vnx", u"inner", inner.get(), false);
        // prot: a protected model with two inports and a test point of its own.
        auto prot = mgitest::recordWithPorts(2, 1);
        const auto protSignal = signalAt(u"prot/P");
        prot->addTestPointedSignal(&protSignal);
        // The package lands in the same folder as the .vnx files, so prot is found by name like
        // the others. There is no prot.vnx beside it, which decides the outcome of the walk test.
        mgitest::writeProtectedModel(files.folder.path() / "prot.vnxp", build.path(), *prot, helper);
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 1};
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 0};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 0};
    mrtest::ModelFilesOnSearchPath files;
    vntest::TempFolder build;
    mdlref::ProtectedModelOPCHelper helper;
};

} // namespace

TEST_F(ModelGraphicalInterfaceEndToEnd, EachModelBlockGetsTheInterfaceOfItsFileOrPackage)
{
    VNBlock& toLeaf = b.add(MODELREFERENCE_BLOCK, u"M1", 0, 0);
    ASSERT_EQ(SetModelRefNameDialog(&toLeaf, u"leaf"), nullptr);
    VNBlock& toProt = b.add(MODELREFERENCE_BLOCK, u"M2", 0, 0);
    ASSERT_EQ(SetModelRefNameDialog(&toProt, u"prot"), nullptr);
    const auto factory = std::make_shared<SourceFactory>();

    // The ordinary model file.
    const mdlref::ModelFileInformation leafFile = mdlref::askDispatcherForModelFileInformation(&toLeaf);
    EXPECT_FALSE(leafFile.isProtected);
    EXPECT_EQ(leafFile.modelFile.ustring(), (files.folder.path() / "leaf.vnx").u16string());
    {
        // The name comes in with blanks and an extension, and the manager gives back plain leaf.
        // The factory resolves the file from that plain form, not from the text passed here.
        const mdlref::ModelBlockReferencedPackageManager manager(&toLeaf, vnsvString(u" leaf.vnx "), false);
        EXPECT_EQ(manager.getReferencedModelName().ustring(), u"leaf");
        EXPECT_EQ(manager.getReferencedBD(), nullptr);
        // Neither 0 nor 1, so a status of 0 afterwards proves that the factory wrote it.
        mdlref::ModelRefLoadStatus status = -1;
        const auto intrf = factory->createGraphicalInterface(manager, vnsvString(u"leaf"), leafFile.modelFile, true,
                                                             false, &toLeaf, mdlref::EvalForRefresh, status);
        ASSERT_NE(intrf, nullptr);
        EXPECT_EQ(status, 0);
        EXPECT_NE(dynamic_cast<const mdlref::MDLInfoGraphicalInterface*>(intrf.get()), nullptr);
        EXPECT_EQ(intrf->getModelName().ustring(), u"leaf");
        EXPECT_FALSE(intrf->isLibrary());
        EXPECT_TRUE(intrf->mdlHasGraphicalInterface());
        EXPECT_EQ(fieldsOf(Owned(intrf->getInportNames()).get()),
                  (std::vector<std::pair<std::string, std::u16string>>{{"port0", u"in0"}, {"port1", u"in1"}, {"port2", u"in2"}}));
        EXPECT_EQ(intrf->getParamArgNames(false), u"g,k");
        EXPECT_EQ(intrf->getParamArgNames(true), u"k,g");
        const Owned table(intrf->getParameterArguments());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(dxGetM(table.get()), 2U);
    }

    // The protected package.
    const mdlref::ModelFileInformation protFile = mdlref::askDispatcherForModelFileInformation(&toProt);
    ASSERT_TRUE(protFile.isProtected);
    EXPECT_EQ(protFile.modelFile.ustring(), (files.folder.path() / "prot.vnxp").u16string());
    {
        const mdlref::ModelBlockReferencedPackageManager manager(&toProt, vnsvString(u"prot"), true);
        EXPECT_TRUE(manager.isProtectedModel());
        EXPECT_EQ(manager.getReferencedBD(), nullptr);
        // The manager opened the package that the interface is read from.
        ASSERT_NE(manager.getPackageReader(), nullptr);
        EXPECT_EQ(manager.getPackageReader()->getFileName().ustring(), protFile.modelFile.ustring());
        EXPECT_TRUE(manager.getPackageReader()->hasPart(vnsvString(u"/info/graphicalInterface.xml")));
        mdlref::ModelRefLoadStatus status = -1;
        // Collecting is switched off here, unlike for leaf above. prot does store the signal
        // prot/P, so the empty list at the end comes from this flag and not from a model without
        // test points.
        const auto intrf = factory->createGraphicalInterface(manager, vnsvString(u"prot"), protFile.modelFile, false,
                                                             true, &toProt, mdlref::EvalForRefresh, status);
        ASSERT_NE(intrf, nullptr);
        EXPECT_EQ(intrf->getModelName().ustring(), u"prot");
        EXPECT_EQ(intrf->getModelFileName().ustring(), u"prot.vnxp");
        EXPECT_FALSE(intrf->isDirty());
        EXPECT_FALSE(intrf->isLibrary());
        EXPECT_TRUE(intrf->mdlHasGraphicalInterface());
        EXPECT_EQ(intrf->getNInports(), 2U);
        // Opened without collecting, it contributes no test points and opens nothing.
        EXPECT_TRUE(intrf->getTestPointedSigInfo(false, mdlref::EvalForRefresh).empty());
    }
}

TEST_F(ModelGraphicalInterfaceEndToEnd, TheTopModelsTestPointsComeDownThroughTheModelFiles)
{
    VNBlock& toLeaf = b.add(MODELREFERENCE_BLOCK, u"M1", 0, 0);
    ASSERT_EQ(SetModelRefNameDialog(&toLeaf, u"leaf"), nullptr);
    VNBlock& toProt = b.add(MODELREFERENCE_BLOCK, u"M2", 0, 0);
    ASSERT_EQ(SetModelRefNameDialog(&toProt, u"prot"), nullptr);

    // The top model is in memory: its record is built from the diagram.
    const std::shared_ptr<vnsGraphicalInterface> record = vnGetGraphicalInterface(&b.diagram());
    ASSERT_EQ(record->modelReferenceNames.size(), 2U);
    // The top interface is constructed directly, not through the factory, so the top model itself
    // does not appear in the list of requests.
    const mdlref::FullyLoadedGraphicalInterface top(&b.diagram(), record, true, std::make_shared<SourceFactory>());
    const GI::SigInfoList signals = top.getTestPointedSigInfo(false, mdlref::EvalForRefresh);
    std::vector<std::u16string> paths;
    for (const auto& info : signals) {
        paths.push_back(info->blockPath.ustring());
    }
    // For a top model called T the expected paths are T/M1|leaf/G and T/M1|leaf/Inner||inner/S.
    // The bar between leaf/Inner and inner/S belongs to the lower level and appears doubled, which
    // keeps it distinct from the bar after M1.
    std::u16string m1 = b.diagram().getName();
    m1 += u"/M1|";
    std::u16string leafSignal = m1;
    leafSignal += u"leaf/G";
    std::u16string innerSignal = m1;
    innerSignal += u"leaf/Inner||inner/S";
    // The walk opens every reference as an ordinary model: the protected one has no model file, so
    // it is left out.
    EXPECT_EQ(paths, (std::vector<std::u16string>{leafSignal, innerSignal}));
    // Depth first: leaf's own reference to inner is followed before the walk returns to the top
    // and reaches M2. prot is requested as well, then fails to resolve to a model file and gives
    // nothing.
    EXPECT_EQ(SourceFactory::requested, (std::vector<std::u16string>{u"leaf", u"inner", u"prot"}));
}

TEST_F(ModelGraphicalInterfaceEndToEnd, TheBlockRouteOpensAProtectedModelFromItsPackage)
{
    const std::shared_ptr<GI> intrf = GI::open(nullptr, vnsvString(u"prot"));
    // dynamic_cast of a null pointer yields null, so this assertion also stops the test before the
    // lines below would dereference an empty result.
    ASSERT_NE(dynamic_cast<const mdlref::DXOBasedGraphicalInterface*>(intrf.get()), nullptr);
    EXPECT_EQ(intrf->getNInports(), 2U);
    EXPECT_EQ(intrf->getModelName().ustring(), u"prot");
}
