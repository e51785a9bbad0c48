// The port object of a model block: the counts of a data-driven and a function-call model block,
// re-creating the ports (connection ports only while they are supported), the sample-time colours
// of the ports, and the normal-mode record of where the simulation record's signals live.

#include "langblocks/ctrlport/ControlPortCounts.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref/vnModelRefNormalModeIOMemory.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockPortExchange.hpp"
#include "platform/blockdiagram/blockcore/BlockPortSetup.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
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
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Builds a 1-by-N cell list, one string per text in the given order, as the interface's connection
// port setters take it. The result frees the list when it goes out of scope, so callers keep it in
// a local while they use it.
Owned names(const std::vector<const char*>& texts)
{
    Owned cell(dxCreateCellMatrix(1, texts.size()));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        dxSetCell(cell.get(), k, dxCreateString(texts[k]));
    }
    return cell;
}

// Flattens a diagnostic into its item identifiers, in item order. A null diagnostic, which is how
// an update reports success, gives an empty list, so a comparison against expected identifiers
// fails with readable output and dereferences nothing.
std::vector<std::string> identifiers(const vnsvDiagnosticImpl* diagnostic)
{
    std::vector<std::string> out;
    if (diagnostic != nullptr) {
        for (const vnsvDiagnosticItem& item : diagnostic->items) {
            out.push_back(item.identifier());
        }
    }
    return out;
}

// Reads the block's real input ports in index order, control ports included. In the expected lists
// below 0 is a data input, 1 the enable port and 2 the trigger port, so {0, 0, 0, 1, 2} is three
// data inputs, then enable, then trigger.
std::vector<int> kinds(const VNBlock& block)
{
    std::vector<int> out;
    for (int p = 0; p < block.getGrNumInputPorts(); ++p) {
        out.push_back(block.getGrInputPort(p)->getKind());
    }
    return out;
}

// Turns colour indices into the pointers that getColorFromInt gives for them. Comparing against
// the result therefore checks which colour object a port got, and also how many ports were
// coloured and in which order.
std::vector<const Color_tag*> standard(const std::vector<int>& indices)
{
    std::vector<const Color_tag*> out;
    for (int k : indices) {
        out.push_back(VnBlockPortBasedColorInfo::getColorFromInt(k));
    }
    return out;
}

// Gives each test a fresh engine recorder and helpers that build a model block, set its control
// ports and make its port object. The helpers are meant to run in that order, because the port
// object's class and its control port counts follow the block's settings.
class ModelBlockPortsTest : public lbtest::LangBlocksTest {
protected:
    // The failure count is set on BlockUtilities and not on an object of the test, so it would
    // outlast the test that set it. Resetting it here also covers a test that an ASSERT ends
    // early.
    ~ModelBlockPortsTest() override { BlockUtilities::failConnectionPortSetups(-1); }

    // A model block as a copy makes it: with its port colours and an empty cached interface.
    ModelRefBlock& model(const std::u16string& name)
    {
        // The default block serves only as the source of the clone and is destroyed on return. The
        // clone goes to the builder, so callers hold a plain reference and must not delete it.
        const std::unique_ptr<VNBlock> source(ModelRefBlock::CreateDefaultBlock(&b.blockContext()));
        return b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(source->Clone())), name);
    }
    // Sets the control ports by name and type: an empty name means no such port, and a null
    // triggerType clears both the trigger's name and its type. In spite of its name it also
    // prepares function-call blocks, through the type u"function-call". Call it before the port
    // object is created.
    static void dataDriven(ModelRefBlock& m, bool enable, const char16_t* triggerType)
    {
        m.setEnablePortName(enable ? "En" : "");
        m.setTriggerPortName(triggerType == nullptr ? u"" : u"Tr");
        m.setTriggerPortType(triggerType == nullptr ? u"" : triggerType);
    }
    // The caller owns the port object and the block is not told about it. That is enough for tests
    // that call the object directly; the colour query on the block needs setVnModelBlockPorts
    // instead.
    static std::unique_ptr<vnModelBlockPorts> portsOf(ModelRefBlock& m)
    {
        return std::unique_ptr<vnModelBlockPorts>(vnModelBlockPorts::createPortInformation(&m));
    }

    // Its recorder supplies the engine's answers and keeps the calls, so a test can check both the
    // resulting colours and whether the engine was asked at all.
    vntest::ScopedEngineContexts ctx;
};

// ---- counts and port updates -------------------------------------------------------------------

TEST_F(ModelBlockPortsTest, CountsFollowTheKindOfModelBlockAndItsControlPorts)
{
    // One kind of model block with what its port object must report. counts holds the first four
    // control port counts, with enable in slot 0 and trigger in slot 1; inputs is what
    // getNumInputPorts returns, which can differ from the length of kinds.
    struct Case {
        const char* what;
        bool enable;
        const char16_t* triggerType;
        bool fcnCall;
        std::vector<int> counts;
        int dataInputs;
        int inputs;
        std::vector<int> kinds;
    };
    // Each case asks for 3 data inputs. With enable and trigger a data-driven block reports 3 + 1
    // + 1 = 5 inputs. The function-call block also has a fourth port, of kind 2, yet reports 3,
    // because its trigger port is left out of that number.
    const std::vector<Case> cases = {
        {"enable and trigger", true, u"rising", false, {1, 1, 0, 0}, 3, 5, {0, 0, 0, 1, 2}},
        {"enable only", true, nullptr, false, {1, 0, 0, 0}, 3, 4, {0, 0, 0, 1}},
        {"no control ports", false, nullptr, false, {0, 0, 0, 0}, 3, 3, {0, 0, 0}},
        {"function-call", false, u"function-call", true, {0, 1, 0, 0}, 3, 3, {0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        ModelRefBlock& m = model(u"M");
        dataDriven(m, c.enable, c.triggerType);
        const auto ports = portsOf(m);
        ASSERT_NE(ports, nullptr);
        // The class of the port object is the decision under test: the trigger type
        // u"function-call" selects the function-call class, and the other cases must not.
        EXPECT_EQ(dynamic_cast<vnFunctionCallModelBlockPorts*>(ports.get()) != nullptr, c.fcnCall) << c.what;
        EXPECT_EQ(ports->getBlock(), &m);
        const ControlPortCounts& counts = ports->getControlPortCounts();
        EXPECT_EQ(std::vector<int>(counts.counts, counts.counts + 4), c.counts) << c.what;

        // The arguments are the data inputs and the outputs only; the control ports are added from
        // the counts checked above. A null result means that nothing failed.
        ASSERT_EQ(ports->updateModelBlockPorts(3, 2), nullptr) << c.what;
        EXPECT_EQ(kinds(m), c.kinds) << c.what;
        EXPECT_EQ(m.getGrNumOutputPorts(), 2) << c.what;
        EXPECT_EQ(ports->getNumDataInputPorts(), c.dataInputs) << c.what;
        EXPECT_EQ(ports->getNumInputPorts(), c.inputs) << c.what;
        EXPECT_EQ(ports->getNumOutputPorts(), 2) << c.what;
    }
}

TEST_F(ModelBlockPortsTest, ModelEventPortsAreNoDataInputsOfADataDrivenBlockOnly)
{
    // Both kinds of block get the same ports and the same event port, so the differing numbers
    // come from the kind alone.
    for (const bool fcnCall : {false, true}) {
        ModelRefBlock& m = model(u"M");
        dataDriven(m, true, fcnCall ? u"function-call" : u"rising");
        const auto ports = portsOf(m);
        // Three inputs, the last of them the model's reset event port, then the control ports.
        ASSERT_EQ(ports->updateModelBlockPorts(3, 1), nullptr);
        // The event port is added after the update has made the inputs, and its location is
        // recorded before anything counts it. The check that the block reports one event input
        // keeps the expectations below from passing for the wrong reason.
        m.getMdlEventPortInfo().mEventPorts.push_back(std::make_shared<ModelResetPortInterface>(u"r1", false));
        m.getMdlEventPortInfo().recordEventPortLocations();
        ASSERT_EQ(m.getGrNumMdlEventInputPorts(), 1);
        // Data-driven: 3 inputs less 1 event port leaves 2. The function-call block does not
        // subtract it and stays at 3.
        EXPECT_EQ(ports->getNumDataInputPorts(), fcnCall ? 3 : 2) << fcnCall;
        // Data-driven: two data inputs, the enable and the trigger port.
        EXPECT_EQ(ports->getNumInputPorts(), fcnCall ? 3 : 4) << fcnCall;
    }
}

TEST_F(ModelBlockPortsTest, ConnectionPortsFollowTheInterfaceOnlyWhileSupported)
{
    // The supported run must replace the old connection ports and the unsupported run must leave
    // them alone.
    for (const int support : {1, 0}) {
        vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, support};
        ModelRefBlock& m = model(u"M");
        // The starting counts, 1 left and 3 right, differ from the lists' 2 and 1 on both sides,
        // so a replaced side cannot be mistaken for an untouched one.
        m.setGrNumConnectionPorts(1, 3);
        const Owned left = names({"L1", "L2"});
        const Owned right = names({"R1"});
        m.getGraphicalIntrfInfo()->setLeftConnportNames(left.get());
        m.getGraphicalIntrfInfo()->setRightConnportNames(right.get());
        const auto ports = portsOf(m);
        // Read after the port object exists, so that the difference below covers the update alone:
        // it consults the feature exactly once, whether the feature is on or off.
        const long uses = VNFEAT_ModelReferenceConnectionPortSupport->uses();

        ASSERT_EQ(ports->updateModelBlockPorts(1, 1), nullptr) << support;
        EXPECT_EQ(VNFEAT_ModelReferenceConnectionPortSupport->uses(), uses + 1);
        if (support != 0) {
            // Side 0 is the left side and side 1 the right.
            EXPECT_EQ(BlockUtilities::GetBlockConnectionPortNames(&m, 0), (std::vector<std::u16string>{u"L1", u"L2"}));
            EXPECT_EQ(BlockUtilities::GetBlockConnectionPortNames(&m, 1), (std::vector<std::u16string>{u"R1"}));
        } else {
            EXPECT_EQ(m.getGrNumLeftConnectionPorts(), 1);
            EXPECT_EQ(m.getGrNumRightConnectionPorts(), 3);
        }
        // The interface keeps its own lists: the block's copies went.
        EXPECT_EQ(dxGetNumberOfElements(m.getGraphicalIntrfInfo()->getLeftConnportNames()), 2U);
    }
}

TEST_F(ModelBlockPortsTest, AListThatIsNoCellListGivesNoConnectionPorts)
{
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 1};
    ModelRefBlock& m = model(u"M");
    // Starting from 2 and 2 makes the zeros at the end meaningful: the update has to remove ports,
    // not merely add none.
    m.setGrNumConnectionPorts(2, 2);
    // A character array is not a cell list, and the right side gets null. Both count as an empty
    // list, and neither makes the update report a failure.
    const Owned text(dxCreateString("L1"));
    m.getGraphicalIntrfInfo()->setLeftConnportNames(text.get());
    m.getGraphicalIntrfInfo()->setRightConnportNames(nullptr);
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(0, 0), nullptr);
    EXPECT_EQ(m.getGrNumLeftConnectionPorts(), 0);
    EXPECT_EQ(m.getGrNumRightConnectionPorts(), 0);
}

TEST_F(ModelBlockPortsTest, EveryFailureOfTheUpdateIsReportedAfterThePortsAreSet)
{
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 1};
    ModelRefBlock& m = model(u"M");
    // Only the left side is named. The right side is still set up, with no names, which is why the
    // second half of the test can make the right side fail.
    const Owned left = names({"L1"});
    m.getGraphicalIntrfInfo()->setLeftConnportNames(left.get());

    // Only the connection ports fail: their foundation exception becomes the result.
    {
        const auto ports = portsOf(m);
        // The argument is the number of connection port setups that succeed before one fails. With
        // 0 the first setup, the left side, fails.
        BlockUtilities::failConnectionPortSetups(0);
        // The caller owns a returned diagnostic, so it is wrapped at once.
        const std::unique_ptr<vnsvDiagnosticImpl> result(ports->updateModelBlockPorts(2, 3));
        EXPECT_EQ(identifiers(result.get()), std::vector<std::string>{"Vantric:General:InternalError"});
        // The block has no control ports, so the 2 data inputs are all its inputs. The failure of
        // the connection ports undoes neither the inputs nor the outputs.
        EXPECT_EQ(m.getGrNumInputPorts(), 2);
        EXPECT_EQ(m.getGrNumOutputPorts(), 3);
    }
    // The block class refuses the inputs too: both diagnostics, in order, and the outputs are set.
    {
        // Two enable ports are more than the block class accepts. The port object is built
        // directly with these counts because createPortInformation would take them from the block,
        // which has no control ports.
        ControlPortCounts refused;
        refused.counts[0] = 2;
        vnDataDrivenModelBlockPorts ports(&m, refused);
        // One setup passes, the left side, and the next, the right side, fails.
        BlockUtilities::failConnectionPortSetups(1);
        const std::unique_ptr<vnsvDiagnosticImpl> result(ports.updateModelBlockPorts(4, 1));
        // An ASSERT, because the checks below index both items. The input failure must come first,
        // as the inputs are set before the connection ports.
        ASSERT_EQ(identifiers(result.get()).size(), 2U);
        EXPECT_NE(vnsvGetMessageFromMessageIDAsStdString(*result->items[0].message, false)
                      .find("SetBlockInputPortsWithControlPorts"),
                  std::string::npos);
        EXPECT_NE(vnsvGetMessageFromMessageIDAsStdString(*result->items[1].message, false)
                      .find("SetBlockConnectionPorts"),
                  std::string::npos);
        // The 2 inputs date from the first half, where 2 were asked for; the 4 asked for here were
        // refused. The outputs did change, from 3 to 1, so a refused input setup does not stop the
        // later steps.
        EXPECT_EQ(m.getGrNumInputPorts(), 2) << "the refused inputs stay as they were";
        EXPECT_EQ(m.getGrNumOutputPorts(), 1);
        EXPECT_EQ(BlockUtilities::GetBlockConnectionPortNames(&m, 0), std::vector<std::u16string>{u"L1"})
            << "the left side was set before the right one failed";
    }
}

// ---- sample-time colours -----------------------------------------------------------------------

TEST_F(ModelBlockPortsTest, ADataDrivenBlockTakesTheEngineColoursOfItsOwnPorts)
{
    ModelRefBlock& m = model(u"M");
    dataDriven(m, true, nullptr);
    // The object is stored on the block because the colour query below takes only the block and
    // finds its port object there.
    m.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&m));
    ASSERT_EQ(m.getVnModelBlockPorts()->updateModelBlockPorts(2, 2), nullptr);
    // Input i of the block is colour 1 + i, output j is 5 + j, the block itself 8.
    ctx.engine.rec.answerWith("getSampleTimeColorOfPort", [&m](const vntest::RecordedCall& call) {
        // Port indices start at 0, so the two data inputs give colours 1 and 2 and the outputs 5
        // and 6. The enable port is input 2 and would show up as colour 3 if it were asked for.
        const vnPort* port = call.arg<const vnPort*>(0);
        EXPECT_EQ(port->getOwner(), &m);
        return port->isInput() ? 1 + port->getIndex() : 5 + port->getIndex();
    });
    ctx.engine.rec.answer("getSampleTimeColorOfBlock", 8);

    // One call does two things: it paints the block's ports through the port object and returns
    // the colour index of the block itself.
    EXPECT_EQ(mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex(&m), 8);
    // The enable port is no data input: it takes no colour.
    EXPECT_EQ(m.getPortBasedColorInfo()->getInportColors(), standard({1, 2}));
    EXPECT_EQ(m.getPortBasedColorInfo()->getOutportColors(), standard({5, 6}));
}

TEST_F(ModelBlockPortsTest, ATriggeredDataDrivenBlockPaintsEveryPortWithColourSeven)
{
    ModelRefBlock& m = model(u"M");
    dataDriven(m, false, u"either");
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(3, 2), nullptr);
    // The engine is primed with a colour other than 7, so any port painted from its answer would
    // show. The zero call count at the end confirms that it is not asked.
    ctx.engine.rec.answer("getSampleTimeColorOfPort", 2);
    ports->setPortSampleTimeColors();
    // Three entries for the three data inputs; the trigger port gets none.
    EXPECT_EQ(m.getPortBasedColorInfo()->getInportColors(), standard({7, 7, 7}));
    EXPECT_EQ(m.getPortBasedColorInfo()->getOutportColors(), standard({7, 7}));
    EXPECT_EQ(ctx.engine.rec.count("getSampleTimeColorOfPort"), 0U);
}

TEST_F(ModelBlockPortsTest, AFunctionCallBlockTakesTheColoursOfItsCounterparts)
{
    ModelRefBlock& m = model(u"M");
    dataDriven(m, false, u"function-call");
    // The engine's counterparts: one for the block's colour, one whose ports give the port colours;
    // the latter has a single output, which stands for every output.
    VNBlock& colour = b.block(SUBSYSTEM_BLOCK, u"Colour", 0, 0);
    // Three inputs to match the model block's three data inputs, but one output against the model
    // block's two.
    VNBlock& portsBlock = b.block(SUBSYSTEM_BLOCK, u"Ports", 3, 1);
    ctx.engine.rec.answer<const VNBlock*>("getFcnCallModelRefColorCounterpart", &colour);
    ctx.engine.rec.answer<const VNBlock*>("getFcnCallModelRefPortCounterpart", &portsBlock);
    // Any block other than the colour counterpart answers 0, so the 4 expected below shows that
    // the counterpart was asked and not the model block.
    ctx.engine.rec.answerWith("getSampleTimeColorOfBlock",
                              [&](const vntest::RecordedCall& call) { return call.arg<const VNBlock*>(0) == &colour ? 4 : 0; });
    ctx.engine.rec.answerWith("getSampleTimeColorOfPort", [&](const vntest::RecordedCall& call) {
        const vnPort* port = call.arg<const vnPort*>(0);
        EXPECT_EQ(port->getOwner(), &portsBlock);
        return port->isInput() ? 1 + port->getIndex() : 6;
    });
    m.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&m));
    ASSERT_EQ(m.getVnModelBlockPorts()->updateModelBlockPorts(3, 2), nullptr);

    EXPECT_EQ(mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex(&m), 4);
    EXPECT_EQ(m.getPortBasedColorInfo()->getInportColors(), standard({1, 2, 3}));
    // Both outputs take colour 6 from the counterpart's single output.
    EXPECT_EQ(m.getPortBasedColorInfo()->getOutportColors(), standard({6, 6}));
    // Searches the recorded calls for the port counterpart query, to check that it was made for
    // this model block and within the diagram that holds it.
    const auto& call = ctx.engine.rec.calls();
    const auto asked = std::find_if(call.begin(), call.end(), [](const vntest::RecordedCall& c) {
        return c.op == "getFcnCallModelRefPortCounterpart";
    });
    // Must be an ASSERT: asked is dereferenced next.
    ASSERT_NE(asked, call.end());
    EXPECT_EQ(asked->arg<const VNBlock*>(0), &m);
    EXPECT_EQ(asked->arg<const VNRootBD*>(1), &b.diagram());
}

TEST_F(ModelBlockPortsTest, ABlockInItsFirstStateHasItsColoursClearedInsteadOfRepainted)
{
    ModelRefBlock& m = model(u"M");
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(2, 1), nullptr);
    ctx.engine.rec.answer("getSampleTimeColorOfPort", 3);
    // The first painting asks once for each data input and output, 2 + 1 = 3 calls. The final
    // count is still 3, so the second painting asked for nothing.
    ports->setPortSampleTimeColors();
    ASSERT_EQ(m.getPortBasedColorInfo()->getInportColors().size(), 2U);

    // The same port object now takes the other path: with this state word it empties both colour
    // lists, so the colours from the first painting do not linger.
    m.setGrStateWord(0x1);
    ports->setPortSampleTimeColors();
    EXPECT_TRUE(m.getPortBasedColorInfo()->getInportColors().empty());
    EXPECT_TRUE(m.getPortBasedColorInfo()->getOutportColors().empty());
    EXPECT_EQ(ctx.engine.rec.count("getSampleTimeColorOfPort"), 3U) << "nothing asked in that state";
}

TEST_F(ModelBlockPortsTest, WithoutAPortObjectTheColourQueryIsAnInternalError)
{
    // The block has its colour info but was never given a port object, so the query throws and
    // returns no index.
    ModelRefBlock& m = model(u"M");
    EXPECT_THROW(mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex(&m), vnsv::except::DiagnosticException);
}

// ---- normal-mode I/O memory --------------------------------------------------------------------

// A simulation record of the block with one signal per port; the second address of each is the
// current-dimensions cell of its signal.
struct SimRecord {
    // Sizes the arrays from the block's current ports, so build it after updateModelBlockPorts and
    // any port swap. The record points into this object's own arrays and vectors: use it where it
    // was built, since a copy's record would still point at the original's data.
    explicit SimRecord(VNBlock& block, std::uint32_t flags = vnModelRefNormalModeIOMemory::SIM_INPUTS_PER_PORT |
                                                               vnModelRefNormalModeIOMemory::SIM_OUTPUTS_PER_PORT)
        : inputs(static_cast<std::size_t>(block.getGrNumInputPorts())),
          outputs(static_cast<std::size_t>(block.getGrNumOutputPorts())),
          inputDims(inputs.size()),
          outputDims(outputs.size())
    {
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            // Addresses repeat after eight ports, so comparing them tells ports apart only up to
            // eight; the tests here use at most four inputs.
            inputs[k].address = &inputData[k % 8];
            inputs[k].currentDims = &inputDims[k];
        }
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            outputs[k].address = &outputData[k % 8];
            outputs[k].currentDims = &outputDims[k];
        }
        record.block = &block;
        record.flags = flags;
        record.inputs = inputs.data();
        record.numInputs = static_cast<int>(inputs.size());
        record.outputs = outputs.data();
        record.numOutputs = static_cast<int>(outputs.size());
    }
    // Members are initialised in declaration order, so inputs and outputs must stay ahead of the
    // two dims vectors, which take their sizes from them.
    std::vector<vnSimPortSignal> inputs;
    std::vector<vnSimPortSignal> outputs;
    std::vector<int> inputDims;
    std::vector<int> outputDims;
    double inputData[8] = {};
    double outputData[8] = {};
    vnSimBlock_tag record;
};

TEST_F(ModelBlockPortsTest, ABlockWithOnlyAnEnablePortGetsExactlyOneInputRecord)
{
    // The smallest case: no data inputs and one control port must give 0 + 1 = 1 record, neither
    // none nor a duplicate.
    ModelRefBlock& m = model(u"M");
    dataDriven(m, true, nullptr);
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(0, 1), nullptr);
    ASSERT_EQ(kinds(m), std::vector<int>{1});
    // One input port: the record holds its signal inline.
    SimRecord sim(m, 0);
    vnModelRefNormalModeIOMemory memory;
    memory.setupMemoryForModelBlock(*ports, &sim.record);
    ASSERT_EQ(memory.getInputs().size(), 1U);
    EXPECT_EQ(memory.getInputs()[0].signalAddress, sim.inputs[0].address);
    // The record does carry a current-dimensions cell for this signal, but a fixed-size signal
    // must not expose it.
    EXPECT_EQ(memory.getInputs()[0].secondAddress, nullptr);
    ASSERT_EQ(memory.getOutputs().size(), 1U);
    EXPECT_EQ(memory.getOutputs()[0].signalAddress, sim.outputs[0].address);
}

TEST_F(ModelBlockPortsTest, InputRecordsListDataInputsThenControlInputsInRegistryOrder)
{
    ModelRefBlock& m = model(u"M");
    dataDriven(m, true, u"rising");
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(2, 2), nullptr);
    // The trigger port moves before the enable port, as a block that lists them the other way.
    ASSERT_EQ(BlockUtilities::SwapBlockInputPorts(&m, 2, 3), nullptr);
    // The update made {0, 0, 1, 2}, and swapping ports 2 and 3 gives this order. Port order and
    // registry order now differ, which the address checks depend on.
    ASSERT_EQ(kinds(m), (std::vector<int>{0, 0, 2, 1}));
    // Input 1 and output 0 carry variable-size signals.
    m.getCompInputPortRecord(1).dimensionsMode = 1;
    m.getCompOutputPortRecord(0).dimensionsMode = 1;
    // Set explicitly, so that output 1 is fixed-size next to the variable-size output 0.
    m.getCompOutputPortRecord(1).dimensionsMode = 0;
    SimRecord sim(m);

    vnModelRefNormalModeIOMemory memory;
    memory.setupMemoryForModelBlock(*ports, &sim.record);
    const auto& in = memory.getInputs();
    ASSERT_EQ(in.size(), 4U);
    // Data 0, data 1, enable (port 3), trigger (port 2).
    for (const auto& [k, port] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}}) {
        // k is the place in the memory's list and port the input it must come from. Place 2 has to
        // read port 3: enable precedes trigger in the list even though the trigger port now comes
        // first on the block.
        EXPECT_EQ(in[static_cast<std::size_t>(k)].signalAddress, sim.inputs[static_cast<std::size_t>(port)].address) << k;
    }
    // Only the variable-size input gets a second address, and it is that input's own dimensions
    // cell.
    EXPECT_EQ(in[1].secondAddress, &sim.inputDims[1]);
    EXPECT_EQ(in[0].secondAddress, nullptr);
    EXPECT_EQ(in[2].secondAddress, nullptr);
    const auto& out = memory.getOutputs();
    ASSERT_EQ(out.size(), 2U);
    EXPECT_EQ(out[0].signalAddress, sim.outputs[0].address);
    EXPECT_EQ(out[0].secondAddress, &sim.outputDims[0]);
    EXPECT_EQ(out[1].signalAddress, sim.outputs[1].address);
    EXPECT_EQ(out[1].secondAddress, nullptr);

    // A second set-up appends behind what is there.
    memory.setupMemoryForModelBlock(*ports, &sim.record);
    // 4 + 4 input records and 2 + 2 output records. Index 4 is the first record of the second
    // set-up and repeats data input 0, so a caller that wants a fresh list needs a new memory
    // object.
    EXPECT_EQ(memory.getInputs().size(), 8U);
    EXPECT_EQ(memory.getOutputs().size(), 4U);
    EXPECT_EQ(memory.getInputs()[4].signalAddress, sim.inputs[0].address);
}

TEST_F(ModelBlockPortsTest, ARecordWithoutPerPortArraysGivesItsOneSignalForEveryPort)
{
    ModelRefBlock& m = model(u"M");
    const auto ports = portsOf(m);
    ASSERT_EQ(ports->updateModelBlockPorts(3, 2), nullptr);
    // Only the outputs are flagged as per-port. The inputs array still holds three distinct
    // addresses, so reading past its first element would show up in the loop below.
    SimRecord sim(m, vnModelRefNormalModeIOMemory::SIM_OUTPUTS_PER_PORT);
    vnModelRefNormalModeIOMemory memory;
    memory.setupMemoryForModelBlock(*ports, &sim.record);
    ASSERT_EQ(memory.getInputs().size(), 3U);
    for (const auto& record : memory.getInputs()) {
        EXPECT_EQ(record.signalAddress, sim.inputs[0].address);
    }
    // Output 1 keeps its own address: the two flags act independently.
    EXPECT_EQ(memory.getOutputs()[1].signalAddress, sim.outputs[1].address);
}

} // namespace
