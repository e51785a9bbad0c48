// The model block's ports before compilation: bus types and transitions from the referenced
// model's root ports, the bus-type relation seeding, propagated bus types, output labels and the
// port description.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelBlockPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;
using Entry = BusTypeRelationDataBase::Entry;
using Kind = BusTypeRelationDataBase::InputKind;

// A list of texts as the interface keeps it: a structure with one field per root port.
Owned textList(const std::vector<const char*>& texts)
{
    // There are four field names, so a list may hold at most four texts. The structure is created
    // with as many fields as there are texts, and a fifth would read past the end of this array.
    static const char* const names[] = {"p1", "p2", "p3", "p4"};
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(texts.size()), names));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), dxCreateString(texts[i]));
    }
    return s;
}

class ModelRefBusTypesTest : public lbtest::LangBlocksTest {
protected:
    // Makes a block with the given number of ports and an empty interface object. Each test then
    // fills in the texts it needs before calling the method under test. The host owns the block,
    // so the reference stays valid for the test.
    ModelRefBlock& model(int inputs, int outputs)
    {
        ModelRefBlock& m =
            b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(
                        &b.blockContext()))),
                    u"M");
        m.setGrNumInputPorts(inputs);
        m.setGrNumOutputPorts(outputs);
        m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
        return m;
    }
    // Dereferences without a check, so it is meant for blocks made by model(), which have an
    // interface object. A block straight from the factory has none.
    static mdlref::ModelBlockGraphicalIntrfInfo& info(ModelRefBlock& m) { return *m.getGraphicalIntrfInfo(); }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(ModelRefBusTypesTest, WithoutBusPortsEveryPortIsNoBusAndNoHierarchyIsMade)
{
    ModelRefBlock& m = model(2, 2);
    // An empty text, a space and a tab all count as no bus name, so a port with such an entry is
    // treated like one that carries no bus.
    info(m).setInportBusObjectNames(textList({"", " "}).get());
    info(m).setOutportBusObjectNames(textList({"", "\t"}).get());
    m.InitGrSigHierAndBusTypePropInfo();
    for (int port = 0; port < 2; ++port) {
        EXPECT_EQ(m.getPreCompInputPortBusType(port), 1) << port;
        // Type and transition are both 1 here, which is not the same as 0: a port that has not
        // been processed keeps 0, as later tests show.
        EXPECT_EQ(m.getPreCompInputPortBusTypeTransition(port), 1) << port;
        EXPECT_EQ(m.getPreCompOutputPortBusType(port), 1) << port;
        EXPECT_EQ(m.getPreCompOutputPortBusTypeTransition(port), 1) << port;
        EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(m.getGrInputPort(port)), nullptr) << port;
        EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(m.getGrOutputPort(port)), nullptr) << port;
    }
}

TEST_F(ModelRefBusTypesTest, BusPortsGetHierarchiesAndAnUnstructuredOutputTransitionTwo)
{
    ModelRefBlock& m = model(2, 2);
    ASSERT_EQ(m.setMdlEventPortInfoText(u"I:initialize"), nullptr); // input 1 is an event port
    // The list has one entry for two inputs because event ports are not counted: input 0 is the
    // single data input that is left.
    info(m).setInportBusObjectNames(textList({"BusIn"}).get());
    info(m).setOutportBusObjectNames(textList({"BusA", "BusB"}).get());
    // The entries follow the outputs in order. Output 0 is a bus but not passed as a structure
    // (off), so its transition is 2; output 1 (on) gets 1.
    info(m).setOutputBusAsStruct(textList({"off", "on"}).get());
    m.InitGrSigHierAndBusTypePropInfo();

    EXPECT_EQ(m.getGrNumNonMdlEventDataInputPorts(), 1);
    EXPECT_EQ(m.getPreCompInputPortBusType(0), 3);
    EXPECT_EQ(m.getPreCompInputPortBusTypeTransition(0), 0);
    // Asserted because the next line reads the name through the pointer, which is null for a port
    // without a bus.
    ASSERT_NE(VnSigHierPropAPI::GetCompiledSigHierInfo(m.getGrInputPort(0)), nullptr);
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(m.getGrInputPort(0))->name, u"BusIn");
    EXPECT_EQ(m.getPreCompInputPortBusType(1), 0) << "the event port gets no bus type";
    EXPECT_EQ(m.getPreCompOutputPortBusType(0), 3);
    EXPECT_EQ(m.getPreCompOutputPortBusTypeTransition(0), 2);
    EXPECT_EQ(m.getPreCompOutputPortBusTypeTransition(1), 1);

    BusTypeRelationDataBase database;
    m.initBlockBusTypeFcn(&database);
    const std::vector<Entry>& entries = database.getEntries();
    // One entry comes from each input and two from each output, its bus type followed by its
    // transition: 1 + 1 + 2 + 2 = 6. The transitions are therefore at positions 3 and 5.
    ASSERT_EQ(entries.size(), 6U);
    EXPECT_EQ(entries[0].port, m.getGrInputPort(0));
    EXPECT_EQ(entries[0].kind, Kind::INPUT_NON_VIRTUAL_BUS);
    EXPECT_EQ(entries[1].port, m.getGrInputPort(1));
    EXPECT_EQ(entries[1].kind, Kind::NON_BUS_SIGNAL) << "the event port is seeded as no bus";
    EXPECT_EQ(entries[2].port, m.getGrOutputPort(0));
    EXPECT_TRUE(entries[2].nonVirtualBus);
    EXPECT_FALSE(entries[2].flag);
    EXPECT_EQ(entries[3].kind, Kind::TRANSITION);
    EXPECT_TRUE(entries[3].flag) << "the unstructured output";
    EXPECT_EQ(entries[5].kind, Kind::TRANSITION);
    EXPECT_FALSE(entries[5].flag) << "the structured output";
}

TEST_F(ModelRefBusTypesTest, ABusOnATriggerPortIsSeededAsAPureVirtualBus)
{
    ModelRefBlock& m = model(1, 0);
    // The port's kind is set by hand, since the block has no referenced model from which a trigger
    // port could come.
    m.getGrInputPort(0)->setKind(2);
    // The seeding looks at the hierarchy cached on the port, so one is created directly, without
    // going through InitGrSigHierAndBusTypePropInfo.
    VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(m.getGrInputPort(0), &m, "B", true, "", true);
    BusTypeRelationDataBase database;
    m.initBlockBusTypeFcn(&database);
    ASSERT_EQ(database.getEntries().size(), 1U);
    // The same kind of information on an ordinary input is seeded as INPUT_NON_VIRTUAL_BUS in the
    // test above; here the port's kind changes the result.
    EXPECT_EQ(database.getEntries()[0].kind, Kind::INPUT_PURE_VIRTUAL_BUS);
}

TEST_F(ModelRefBusTypesTest, WhileExecutingOrUnderTheLoadSaveBitNothingChanges)
{
    ModelRefBlock& m = model(1, 1);
    info(m).setInportBusObjectNames(textList({"BusIn"}).get());
    info(m).setOutportBusObjectNames(textList({"BusOut"}).get());
    // The names are already in place, so without this bit the call below would give both ports a
    // bus type. The expected 0 means that the ports were not touched, not that they were found to
    // carry no bus.
    vnBlockDiagramLoadSave::get(&b.diagram())->flags |= 0x10;
    m.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(m.getPreCompInputPortBusType(0), 0);
    EXPECT_EQ(m.getPreCompOutputPortBusType(0), 0);
    // The bit is cleared again so that in the second half the executing state alone can be what
    // stops the update.
    vnBlockDiagramLoadSave::get(&b.diagram())->flags &= ~0x10U;

    b.blockContext().rec.answer("isBdExecuting", true);
    m.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(m.getPreCompInputPortBusType(0), 0);
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(m.getGrInputPort(0)), nullptr);
}

// Bus-type propagation starts from ports that hold no propagated type (0).
TEST_F(ModelRefBusTypesTest, TheFirstPropagatedBusTypeStaysALaterVirtualBusMarksIt)
{
    ModelRefBlock& m = model(2, 0);
    for (int port = 0; port < 2; ++port) {
        // The records must start from 0, because a port that already has a type keeps it and the
        // first call would not be stored.
        m.getCompInputPortRecord(port).busType = 0;
    }
    // Port 0 is given 1 and then 2: the type stays 1 and the mark becomes 2. Port 1 gets them the
    // other way round and ends with type 2 and mark 1. So the order of the calls decides the type.
    m.setInputPortBusTypeFcn(0, static_cast<BusType_T>(1));
    m.setInputPortBusTypeFcn(0, static_cast<BusType_T>(2));
    EXPECT_EQ(m.getCompInputPortRecord(0).busType, 1);
    EXPECT_EQ(m.getCompInputPortRecord(0).busTypeMark, 2);
    m.setInputPortBusTypeFcn(1, static_cast<BusType_T>(2));
    m.setInputPortBusTypeFcn(1, static_cast<BusType_T>(1));
    EXPECT_EQ(m.getCompInputPortRecord(1).busType, 2);
    EXPECT_EQ(m.getCompInputPortRecord(1).busTypeMark, 1);
    m.setInputPortBusTypeFcn(5, static_cast<BusType_T>(2)); // no such port: nothing
}

TEST_F(ModelRefBusTypesTest, OutputLabelsFollowTheStoredNames)
{
    ModelRefBlock& m = model(0, 4);
    // The four outputs cover one case each: the same label, both texts blank, a new name with a
    // second label present, and a new name without one.
    info(m).setOutputSignalNames(textList({"same", "", "fresh", "checked"}).get());
    ctx.engine.outputPortLabels[{&m, 0}] = u"same";
    ctx.engine.outputPortLabels[{&m, 1}] = u"  ";
    ctx.engine.outputPortLabels[{&m, 2}] = u"old";
    ctx.engine.outputPortLabels[{&m, 3}] = u"old3";
    // Output 2 alone has a second label. The scripted answer stays in force for both updates in
    // this test.
    ctx.engine.rec.answerWith("getOutputPortSecondLabel", [](const vntest::RecordedCall& call) {
        return call.arg<int>(1) == 2 ? std::u16string(u"kept elsewhere") : std::u16string();
    });
    m.UpdateAllOutputPortSignalLabels();
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 0}), u"same");
    // An empty stored name and a label of two spaces count as equal, so the spaces are kept and no
    // label is set.
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 1}), u"  ");
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 2}), u"fresh");
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 3}), u"checked");
    // Outputs 2 and 3 are written; 0 and 1 already match and cause no call. Output 2 is written
    // without a check, because its second label is not blank.
    EXPECT_EQ(ctx.engine.rec.count("setOutputPortLabel"), 2U);
    ASSERT_EQ(ctx.engine.rec.count("checkOutputPortLabel"), 1U) << "only where the second label is blank";
    // The check is given the label that the port has at that moment, old3, and not the new name.
    // It must therefore come before the label is set.
    EXPECT_EQ(ctx.engine.rec.last("checkOutputPortLabel")->arg<std::u16string>(2), u"old3");

    // A refused label stops the update; labels set before stay.
    ctx.engine.outputPortLabels[{&m, 2}] = u"again";
    ctx.engine.outputPortLabels[{&m, 3}] = u"again";
    ctx.engine.rec.answerWith("checkOutputPortLabel", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("label refused"));
    });
    // The outputs are handled in order. Output 2 needs no check and is already back to fresh when
    // the check for output 3 is refused, so output 3 keeps again. The diagnostic reaches the
    // caller as an exception, and nothing is rolled back.
    EXPECT_EQ(lbtest::raised([&] { m.UpdateAllOutputPortSignalLabels(); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 2}), u"fresh");
    EXPECT_EQ(ctx.engine.outputPortLabels.at({&m, 3}), u"again");
}

TEST_F(ModelRefBusTypesTest, ThePortDescriptionCountsPortsAndNamesTheControlPorts)
{
    ModelRefBlock& m = model(3, 2);
    // The block has two connection ports on the left and one on the right throughout; whether they
    // are reported depends on the feature value.
    m.setGrNumConnectionPorts(2, 1);
    mdlref::ModelBlockPortInfo plain;
    {
        // The braces limit the override to this one call. With the value 0 both connection counts
        // are reported as 0, although the block has such ports.
        vnfeature::ScopedValue off(*VNFEAT_ModelReferenceConnectionPortSupport, 0);
        m.createPortInfo(plain);
    }
    EXPECT_EQ(plain.numDataInputPorts, 3);
    EXPECT_EQ(plain.numOutputPorts, 2);
    EXPECT_EQ(plain.triggerType, 4);
    EXPECT_TRUE(plain.triggerTypeText.ustring().empty());
    EXPECT_TRUE(plain.triggerPortName.ustring().empty());
    EXPECT_TRUE(plain.enablePortName.ustring().empty());
    EXPECT_EQ(plain.numLeftConnectionPorts, 0);
    EXPECT_EQ(plain.numRightConnectionPorts, 0);

    m.setGrParamValue(prm::TriggerPortName, "go");
    m.setGrParamValue(prm::TriggerPortTriggerType, "rising");
    m.setGrParamValue(prm::EnablePortName, "on_when");
    // A new description is used, so no value can be left over from the first call.
    mdlref::ModelBlockPortInfo full;
    {
        // A negative value also switches the ports on: with -1 the counts are 2 and 1. The test
        // for the feature must thus be for non-zero and not for greater than zero.
        vnfeature::ScopedValue negative(*VNFEAT_ModelReferenceConnectionPortSupport, -1);
        m.createPortInfo(full);
    }
    EXPECT_EQ(full.triggerTypeText.ustring(), u"rising");
    EXPECT_EQ(full.triggerPortName.ustring(), u"go");
    EXPECT_EQ(full.enablePortName.ustring(), u"on_when");
    EXPECT_EQ(full.numLeftConnectionPorts, 2);
    EXPECT_EQ(full.numRightConnectionPorts, 1);
}

} // namespace
