// The Outport in an enabled subsystem of the test host: the dialog and the parameter check follow
// the subsystem's kind; after a compile, the run-time initial output of a variable-size input with
// an empty initial output; the compiled signal record; the conversion copy; composite placement,
// renaming and the last loading step.

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportRegRunTimeParamForVarDimsEmptyIC.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using P = OutportBlockPrmDescs;

// Takes over the diagnostic it is given: the identifier is copied into a local string first
// because the diagnostic is discarded before the return. A null diagnostic gives an empty string,
// so a comparison with a real identifier fails cleanly instead of dereferencing null.
std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    const std::string id = diagnostic == nullptr ? std::string() : diagnostic->items.at(0).identifier();
    vnsvDiscardDiagnostic(diagnostic);
    return id;
}

// Runs fn and answers the identifier of the first item of the DiagnosticException it throws. An
// empty string means that fn returned normally; an exception of another type is not caught here
// and goes on to the test framework.
template <class F>
std::string thrownIdentifier(F fn)
{
    try {
        fn();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.diagnostic().items.at(0).identifier();
    }
    return std::string();
}

// Builds subsystem S with its Inport wired straight to the Outport under test. No control port is
// added here: a test that needs an enabled subsystem adds the port itself before it runs the check
// or the compile.
class OutportInSubsystemTest : public lbtest::LangBlocksTest {
protected:
    OutportInSubsystemTest()
    {
        // Set in the constructor so that the factory is in place before a test body adds its
        // enable port.
        b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        ss = b.subsystem(u"S", 1, 1);
        out = dynamic_cast<OutportBlock*>(ss.outport(0));
        b.connect(*ss.inport(0), 0, *out, 0);
    }
    // Goes through the Outport's graph, so it can be used only once out is set.
    const VNRootBD& diagram() const { return *out->getGraph()->getBlockDiagram(); }
    // Simulation-status setting 1 (keep the evaluated settings) on; the others as given.
    void simStatus(bool handOver, bool dropUnused)
    {
        // The flags are captured by value because the recorder calls the lambda after simStatus
        // has returned. With simStatus(false, true), settings 1 and 3 answer true, and setting 2
        // and other numbers answer false.
        b.blockContext().rec.answerWith("querySimStatusSetting", [=](const vntest::RecordedCall& call) {
            const int setting = call.arg<int>(1);
            return setting == 1 || (setting == 2 && handOver) || (setting == 3 && dropUnused);
        });
    }

    vntest::ScopedEngineContexts contexts;
    lbtest::HookLog log;
    vntest::DiagramBuilder::Subsystem ss;
    OutportBlock* out = nullptr;
};

// Runs the same check three times on one block: with hand-over on, with dropping on, and with a
// value it must refuse. The recorded calls are not cleared in between, so the counts add up over
// the runs.
TEST_F(OutportInSubsystemTest, TheCheckHandsTheDialogInitialOutputOverOrDropsItWhenUnused)
{
    ASSERT_NE(out, nullptr);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = false;
    simStatus(true, false);
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleScalar(4.0));
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    // Asserted rather than expected, because the pointer from last() is dereferenced right below.
    ASSERT_EQ(contexts.engine.rec.count("setDialogInitialOutput"), 1U);
    const vntest::RecordedCall* call = contexts.engine.rec.last("setDialogInitialOutput");
    EXPECT_EQ(call->arg<VNBlock*>(0), out);
    // The engine receives a pointer to the data, not a copy of the number. It is read here after
    // the check has returned, so the storage behind it must still be held at that point.
    EXPECT_EQ(*static_cast<const double*>(call->arg<const void*>(2)), 4.0);
    EXPECT_EQ(call->arg<int>(3), 0);
    EXPECT_FALSE(call->arg<bool>(4));

    // Setting 3 without a compiled run-time parameter: the evaluated value goes, and the reset bit.
    simStatus(false, true);
    // The reset choice is selected in the dialog, yet the bit must end up off: dropping wins over
    // the parameter. With setting 3 off, the same choice leaves the bit on, as the compile test
    // below shows.
    out->setGrEnumParamValue(P::OUTPUT_WHEN_DISABLED, 1);
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(out->getEvaledDlgPrmValue("InitialOutput"), nullptr);
    EXPECT_FALSE(IsOutportBlockResetWhenDisabled(out));
    // Still the one call of the first run; with setting 2 off the second check hands nothing over.
    EXPECT_EQ(contexts.engine.rec.count("setDialogInitialOutput"), 1U);

    // A value that is not a finite number is refused.
    dxArray* bad = dxCreateDoubleMatrix(1, 2);
    // Division by zero gives infinity in IEEE arithmetic. Only the second element is infinite, so
    // the check has to look beyond the first one to refuse the value.
    dxGetPr(bad)[1] = 1.0 / 0.0;
    out->setEvaledDlgPrmValue("InitialOutput", bad);
    EXPECT_EQ(thrownIdentifier([&] { out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }),
              "Vantric:Parameters:InvParamSetting");
}

// The same check runs twice on the same settings. Only the engine's answer about the exemption
// changes in between, so that answer alone decides between the exception and acceptance.
TEST_F(OutportInSubsystemTest, AnExemptDiagramMayInheritOutsideTheSimplifiedMode)
{
    ASSERT_NE(out, nullptr);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = false;
    // Choice 1 makes the Outport inherit its initial output, which the check refuses while the
    // simplified mode is off.
    out->setGrEnumParamValue(P::SOURCE_OF_INITIAL_OUTPUT_VALUE, 1);
    EXPECT_EQ(thrownIdentifier([&] { out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }),
              "Vantric:Engine:OutportCannotInheritICWhenNotUsingConsistentOutportInit");
    contexts.engine.rec.answerWith("isExemptFromInheritedICCheck", [](const vntest::RecordedCall&) { return true; });
    EXPECT_NO_THROW(out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}));
}

// Follows one Outport from dialog to registered run-time parameter, then registers again under
// other conditions. Each new attempt first sets the parameter count back to 0, since a block that
// already has its parameter registers nothing more.
TEST_F(OutportInSubsystemTest, AfterACompileAVariableSizeInputWithAnEmptyInitialOutputRegistersY0)
{
    ASSERT_NE(out, nullptr);
    auto& source = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.connect(source, 0, *ss.block, 0);
    b.addControlPort(ss, CONTROLPORT_ENABLE);

    // The dialog follows the enabled subsystem; the check stores the reset choice.
    out->DialogCallback(P::OUTPUT_WHEN_DISABLED);
    EXPECT_TRUE(out->getGrParamVisible(P::OUTPUT_WHEN_DISABLED));
    EXPECT_TRUE(out->getGrParamVisible(P::INITIAL_OUTPUT));
    // Both settings are off, so the check neither hands the value over nor drops it, and the reset
    // choice and the empty matrix survive for the steps below.
    simStatus(false, false);
    out->setGrEnumParamValue(P::OUTPUT_WHEN_DISABLED, 1);
    // A 0-by-0 matrix is the evaluated form of empty brackets. It counts as a value, unlike a null
    // one, for which nothing is registered.
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(0, 0));
    out->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_TRUE(IsOutportBlockResetWhenDisabled(out));
    EXPECT_TRUE(OutportBlockHasEmptyBracketDialogIC(out));

    // The compiled input record is edited only after this step, so the registration reads the mode
    // and type set below.
    b.compile();
    // A variable-size int16 input whose ground value is 7.
    VNCompPortRecord& input = out->getCompInputPortRecord(0);
    input.dimensionsMode = 1;
    input.dataType = VN_DTYPE_INT16;
    // The ground value is stored as raw bytes, low byte first: 0x07 + 0x00 * 256 = 7. The memcpy
    // further down reads the same two bytes back as an int16 on a little-endian host.
    diagram().getDataTypeTable().getDataType(VN_DTYPE_INT16)->groundValue = {0x07, 0x00};
    EXPECT_TRUE(OutportBlockHasInitialCondition(out)) << "empty, but the input is variable-size";

    // A null answer means that no diagnostic was raised; whether something was registered shows
    // only in the parameter count.
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    ASSERT_EQ(out->getCompNumRTPs(), 1);
    // A reference into the block's own parameter list, good only until the count is set back to 0
    // below.
    const VNCompBlock::RunTimePrm& y0 = out->getCompRTP(0);
    EXPECT_EQ(y0.name, "InitialOutput");
    EXPECT_EQ(y0.dataType, VN_DTYPE_INT16);
    // The initial output has no elements, so a single element holding the ground value of the
    // input's type stands in for it.
    EXPECT_EQ(y0.width, 1);
    EXPECT_FALSE(y0.untyped);
    ASSERT_NE(y0.value, nullptr);
    // The value is an untyped buffer, so its bytes are copied into a real int16 instead of being
    // read through a cast pointer.
    std::int16_t ground = 0;
    std::memcpy(&ground, y0.value.get(), sizeof ground);
    EXPECT_EQ(ground, 7);
    EXPECT_EQ(y0.codeIdentifier, "Y0");
    EXPECT_EQ(contexts.engine.rec.count("registerRunTimeICParam"), 1U);
    // Addresses are compared: the getter must answer the block's own record, not an equal copy.
    EXPECT_EQ(GetOutportRunTimeICParam(out), &y0);
    // Registered once: a second call registers nothing more.
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    EXPECT_EQ(contexts.engine.rec.count("registerRunTimeICParam"), 1U);

    // An owner of initial-output kind 2 gets the untyped parameter of the list.
    out->setCompNumRTPs(0);
    SubsystemInfoRecord* owner = ss.block->getSubsystemInfoRecord();
    ASSERT_NE(owner, nullptr);
    owner->compInitialOutputKind = 2;
    out->setGrEnumParamValue(P::OUTPUT_WHEN_DISABLED, 0);
    // Changing the dialog parameter does not touch the bit that the earlier check stored, so it is
    // cleared by hand. The cast is needed because the & is computed in int.
    out->mFlags = static_cast<std::uint16_t>(out->mFlags & ~OutportBlock::FLAG_RESET_WHEN_DISABLED);
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = false;
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    EXPECT_TRUE(out->getCompRTP(0).untyped);
    // The untyped entry points back to the dialog parameter by its index; the code identifier is
    // the same Y0 as for the typed one.
    EXPECT_EQ(out->getCompRTP(0).prmIndex, P::INITIAL_OUTPUT);
    EXPECT_EQ(out->getCompRTP(0).codeIdentifier, "Y0");

    // In the simplified initialization an inherited initial output needs none.
    out->setCompNumRTPs(0);
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = true;
    // Apart from the emptied list, only the initialization mode differs from the previous call, so
    // the mode alone accounts for the missing parameter.
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    EXPECT_EQ(out->getCompNumRTPs(), 0);
}

// Covers the ways a registration can end without a finished parameter: refused before an entry is
// made, refused by the engine after it is made, and skipped for lack of a value. S has no control
// port here.
TEST_F(OutportInSubsystemTest, BusInputsAndFailedRegistrationsAnswerDiagnostics)
{
    ASSERT_NE(out, nullptr);
    b.compile();
    BDConfigSetInfo::getDebugComponent(diagram()).simplifiedInitMode = false;
    out->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(0, 0));
    // Marks the input as variable-size, which together with the empty initial output brings the
    // function to its bus test.
    out->getCompInputPortRecord(0).dimensionsMode = 1;

    out->getCompInputPortRecord(0).busType = VNCompPortRecord::VIRTUAL_BUS;
    EXPECT_EQ(identifierOf(OutportRegRunTimeParamForVarDimsEmptyIC(out)),
              "Vantric:Engine:InvalidICForBusWithVarDimsElements");
    EXPECT_EQ(out->getCompNumRTPs(), 0);
    // Driven through a function-call latch the bus is not the Outport's to judge.
    contexts.engine.rec.answerOnceWith("isDrivenThroughFcnCallLatch", [](const vntest::RecordedCall&) { return true; });
    // The input is still a virtual bus; only the latch answer differs, and now a parameter is
    // registered. That answer is given once, so it does not reach the cases below.
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    EXPECT_EQ(out->getCompNumRTPs(), 1);

    // The engine refuses the registration: its diagnostic, no code identifier, no hand-over.
    out->setCompNumRTPs(0);
    out->getCompInputPortRecord(0).busType = VNCompPortRecord::NOT_BUS;
    // The latch case above registered successfully, so the later comparison is made with the count
    // at this moment rather than with zero.
    const std::size_t handedOver = contexts.engine.rec.count("registerRunTimeICParam");
    b.blockContext().rec.answerOnceWith("registerRunTimeParam", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("refused"), "");
    });
    EXPECT_EQ(identifierOf(OutportRegRunTimeParamForVarDimsEmptyIC(out)), "Vantric:General:InternalError");
    // The entry is already in the block's list when the engine refuses it. A count of 1 is
    // therefore no proof of success; the empty code identifier and the unchanged hand-over count
    // tell the difference.
    EXPECT_EQ(out->getCompNumRTPs(), 1);
    EXPECT_EQ(out->getCompRTP(0).codeIdentifier, "");
    EXPECT_EQ(contexts.engine.rec.count("registerRunTimeICParam"), handedOver);

    // Without an evaluated initial output there is nothing to register.
    out->setCompNumRTPs(0);
    out->setEvaledDlgPrmValue("InitialOutput", nullptr);
    EXPECT_EQ(OutportRegRunTimeParamForVarDimsEmptyIC(out), nullptr);
    EXPECT_EQ(out->getCompNumRTPs(), 0);
}

// Makes a Vantric.Signal object with the two properties the Outport's storage check is tested on.
// The caller owns the result and destroys it.
dxArray* signalObject(bool reusable, const char* storage)
{
    // The field count passed to dxCreateStructMatrix must match the length of this array.
    const char* fields[] = {"IsReusable", "CustomStorageClass"};
    dxArray* props = dxCreateStructMatrix(1, 1, 2, fields);
    dxSetField(props, 0, "IsReusable", dxCreateLogicalScalar(reusable));
    dxSetField(props, 0, "CustomStorageClass", dxCreateString(storage));
    return dxCreateObjectArray("Vantric.Signal", props);
}

// Takes the signal record through its life: not created for empty input, filled, asked for its
// identifiers, reset, and not created again after a refused object.
TEST_F(OutportInSubsystemTest, TheCompiledSignalRecordKeepsItsOwnCopyAndName)
{
    ASSERT_NE(out, nullptr);
    out->setCompOutportBlockSignalName("");
    out->setCompOutportBlockSignalObject(nullptr);
    EXPECT_FALSE(out->hasCompOutportBlockSignalInfo()) << "nothing to keep";
    EXPECT_EQ(out->getCompOutportBlockSignalName(), nullptr);

    dxArray* object = signalObject(false, "Default");
    out->setCompOutportBlockSignalObject(object);
    out->setCompOutportBlockSignalName("sig");
    dxDestroyArray(object); // the record's copy stays
    ASSERT_NE(out->getCompOutportBlockSignalObject(), nullptr);
    EXPECT_STREQ(dxGetClassName(out->getCompOutportBlockSignalObject()), "Vantric.Signal");
    EXPECT_STREQ(out->getCompOutportBlockOrigSignalIdentifier(), "sig");
    // The context has no identifier to offer yet, so the signal name serves in its place. Once the
    // context answers rtY below, that takes precedence over the name.
    EXPECT_EQ(out->getCompOutportBlockXCGSignalIdentifier(), "sig") << "no identifier of its own";
    b.blockContext().rec.answerWith("getSignalIdentifier", [](const vntest::RecordedCall&) { return std::string("rtY"); });
    EXPECT_EQ(out->getCompOutportBlockXCGSignalIdentifier(), "rtY");
    b.blockContext().rec.answerWith("getRawStorageClass", [](const vntest::RecordedCall&) { return std::string("ExportedGlobal"); });
    EXPECT_EQ(out->getCompOutportBlockRawXCGStorageClass(), "ExportedGlobal");
    EXPECT_EQ(b.blockContext().rec.last("getRawStorageClass")->arg<const VNBlock*>(0), out);

    out->resetCompOutportBlockSignalInfo();
    EXPECT_FALSE(out->hasCompOutportBlockSignalInfo());
    // The context would still answer rtY, but without a signal record the identifier is empty.
    EXPECT_EQ(out->getCompOutportBlockXCGSignalIdentifier(), "");

    // A reusable custom storage is refused with its name.
    dxArray* reusable = signalObject(true, "Reused");
    EXPECT_EQ(thrownIdentifier([&] { out->setCompOutportBlockSignalObject(reusable); }),
              "Vantric:blocks:OutportDoesNotSupportReusableCSC");
    // A refused object stays with the caller, which still has to destroy it.
    dxDestroyArray(reusable);
    EXPECT_FALSE(out->hasCompOutportBlockSignalInfo());
}

TEST(OutportConversionCopy, AScalarIsConvertedAndWrittenToEveryElement)
{
    const double value = 300.6;
    std::uint8_t bytes[3] = {};
    OutportBlock::CopyRegionForOutportFromScalarValueWithDifferentDataType(
        nullptr, reinterpret_cast<char*>(bytes), false, VN_DTYPE_UINT8, 3, reinterpret_cast<const char*>(&value),
        false, VN_DTYPE_DOUBLE);
    // 300.6 lies above the uint8 maximum, so each element is pinned to 255; rounding and wrapping
    // would have given 301 - 256 = 45.
    for (std::uint8_t b : bytes) {
        EXPECT_EQ(b, 255) << "saturated";
    }
    const double small = -2.5;
    // Two complex elements take four int16 values, real and imaginary in turn. Prefilling with 9
    // shows that the zero imaginary parts are really written, although the source is real.
    std::int16_t pairs[4] = {9, 9, 9, 9};
    OutportBlock::CopyRegionForOutportFromScalarValueWithDifferentDataType(
        nullptr, reinterpret_cast<char*>(pairs), true, VN_DTYPE_INT16, 2, reinterpret_cast<const char*>(&small),
        false, VN_DTYPE_DOUBLE);
    EXPECT_EQ(pairs[0], -3) << "to the nearest, halves away from zero";
    EXPECT_EQ(pairs[1], 0);
    EXPECT_EQ(pairs[2], -3);
    EXPECT_EQ(pairs[3], 0);
}

TEST(OutportComposite, ACompositeOutportHasOneConnectorHalfWayAlongSideZero)
{
    vntest::ScopedEngineContexts contexts;
    vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    // Created without a graph, so no builder owns the block and the unique_ptr has to.
    auto out = std::unique_ptr<OutportBlock>(static_cast<OutportBlock*>(OutportBlock::CreateDefaultBlock(nullptr)));
    VNBlockGraphicalDescriptor untouched;
    // A block that is not composite leaves the descriptor without a placement schema, which gives
    // the baseline for the composite case.
    out->fillBlockGraphicalDescriptor(untouched);
    EXPECT_EQ(untouched.getPortPlacementSchema(), nullptr);

    out->setIsComposite(true);
    EXPECT_EQ(out->getBlockInterfaceElementType(), 4);
    VNBlockGraphicalDescriptor descriptor;
    out->fillBlockGraphicalDescriptor(descriptor);
    // The raw pointer does not keep the schema alive; descriptor must stay in scope while it is
    // used.
    const auto* schema =
        dynamic_cast<const ConnectorPlacement::ConnectorPositionOnRectBoundary*>(descriptor.getPortPlacementSchema().get());
    ASSERT_NE(schema, nullptr);
    ASSERT_EQ(schema->getConnectors().size(), 1u);
    EXPECT_EQ(schema->getConnectors()[0].side, 0);
    EXPECT_EQ(schema->getConnectors()[0].connectorId, VNPortLocator(3, 1).toUString());
    // The position is kept as a fraction, 1/2, so it can be compared exactly.
    EXPECT_EQ(schema->getConnectors()[0].location.getNumerator(), 1);
    EXPECT_EQ(schema->getConnectors()[0].location.getDenominator(), 2);
    EXPECT_EQ(schema->getMaxSize(), 10);
}

// Nests two Outports of the same name, one in a variant subsystem and one in its child, and lets
// the engine refuse the rename. NameChange must return the refusal, not throw it, and leave the
// block as it was.
TEST(OutportRename, ARefusedRenameRestoresTheOldNameAndAnswersThePortsDiagnostic)
{
    lbtest::LangBlocksHost host;
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder& b = host.builder();
    auto V = b.subsystem(u"V", 0, 1);
    auto A = b.subsystem(u"A", 0, 1, V.graph);
    V.outport(0)->setGrName(u"y");
    A.outport(0)->setGrName(u"y");
    V.block->setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
    contexts.engine.rec.failWith("renameBlock", Vantric::General::InternalError("rename refused"));
    auto* out = dynamic_cast<OutportBlock*>(A.outport(0));
    ASSERT_NE(out, nullptr);
    vnsvDiagnosticImpl* refused = out->NameChange(vnsvString(u"z"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(*refused->items.at(0).message, Vantric::General::InternalError("rename refused"));
    vnsvDiscardDiagnostic(refused);
    // The restored name also matters to the next call: asking for y is no change only because z
    // did not stay.
    EXPECT_EQ(out->getName(), u"y");
    EXPECT_EQ(out->NameChange(vnsvString(u"y")), nullptr); // the same name: nothing happens
}

TEST_F(OutportInSubsystemTest, LoadingFinishesWithTheParsedPortNumberAndRefusesAnUnparsableOne)
{
    ASSERT_NE(out, nullptr);
    vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 0);
    EXPECT_NO_THROW(out->vnModelConstructorDoFinishBlock());
    EXPECT_EQ(out->getPortNumber(), 1);
    out->setGrParamValue(P::PORT, u"x1");
    // The text x1 is no port number, and loading reports this by an exception, not by a returned
    // diagnostic.
    EXPECT_THROW(out->vnModelConstructorDoFinishBlock(), vnsv::except::DiagnosticException);
}

TEST_F(OutportInSubsystemTest, ABusDataTypeInsideASubsystemLeavesTheDimensionsUnreadAndHidesBusOutput)
{
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(OutportGetBusObjectName(out), "");
    out->setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: B");
    // The "Bus: " prefix is cut off, leaving the bare object name; the default type above names no
    // bus and gives an empty string.
    EXPECT_EQ(OutportGetBusObjectName(out), "B");

    // Inside a subsystem a bus's dimensions are the bus object's: the reader gets no position.
    VnDims dims;
    DimensionsMode_T mode;
    int symbolic = 0, dataType = 0, unit = 0, complexity = 0, frame = 0;
    bool valid = false;
    int dimsPosition = 0; // the destinations live only during the call
    // The return type is spelled out because a lambda returning only nullptr would otherwise
    // deduce nullptr_t instead of a diagnostic pointer.
    b.blockContext().rec.answerWith("evalPortBlockDialog", [&](const vntest::RecordedCall& c) -> vnsvDiagnosticImpl* {
        dimsPosition = c.arg<const VnPortBlockDialogDestinations*>(1)->dimsPosition;
        return nullptr;
    });
    out->setGrParamEnabled(P::INITIAL_OUTPUT, false);
    EXPECT_EQ(GetOutportBlkDlgPrmSetting(out, &dims, &symbolic, &mode, &dataType, &unit, &complexity, &frame, &valid),
              nullptr);
    const vntest::RecordedCall* call = b.blockContext().rec.last("evalPortBlockDialog");
    ASSERT_NE(call, nullptr);
    // The variable started at 0, so -1 also proves that the lambda ran and read the destinations.
    EXPECT_EQ(dimsPosition, -1);
    EXPECT_EQ(call->arg<int>(2), 1);
    EXPECT_EQ(call->arg<std::string>(3), "13 14") << "InitialOutput disabled: two ranges";
    out->setGrParamEnabled(P::INITIAL_OUTPUT, true);
    EXPECT_EQ(GetOutportBlkDlgPrmSetting(out, &dims, &symbolic, &mode, &dataType, &unit, &complexity, &frame, &valid),
              nullptr);
    // Enabling InitialOutput adds 33 as a third entry to the list; the first two stay the same.
    EXPECT_EQ(b.blockContext().rec.last("evalPortBlockDialog")->arg<std::string>(3), "13 14 33");

    // The dialog: BusOutputAsStruct only at the root; signal type, sampling mode and unit off.
    out->DialogCallback(P::OUT_DATA_TYPE_STR);
    EXPECT_FALSE(out->getGrParamVisible(P::BUS_OUTPUT_AS_STRUCT));
    EXPECT_FALSE(out->getGrParamEnabled(P::SIGNAL_TYPE));
    EXPECT_FALSE(out->getGrParamEnabled(P::SAMPLING_MODE));
    EXPECT_FALSE(out->getGrParamEnabled(P::UNIT));

    // The execution-context bar lives in bits 2 and 3 and leaves the others.
    out->mFlags = OutportBlock::FLAG_RESET_WHEN_DISABLED;
    // Only the low two bits of the value fit: 6 is binary 110, its low bits are 10, so 2 is
    // stored. Shifted to bits 2 and 3 it becomes 0x8, beside the untouched reset flag.
    SetOutportExecContextBar(out, 6);
    EXPECT_EQ(GetOutportExecContextBar(out), 2);
    EXPECT_EQ(out->mFlags, OutportBlock::FLAG_RESET_WHEN_DISABLED | 0x8);
}

TEST_F(OutportInSubsystemTest, TheIconDrawsThePortNumberAndTheBlocksOwnSignalName)
{
    ASSERT_NE(out, nullptr);
    vnfeature::ScopedValue rootIO(*VNFEAT_AllowSCOnRootIO, 1);
    out->setGrParamValue(P::SIGNAL_NAME, u"sig");
    const krrect rect{0, 0, 20, 30};
    // Draws into a fresh window for each display choice and answers the last recorded drawing
    // call, which carries the label. An empty string means that nothing was drawn.
    const auto label = [&](int display) {
        out->setGrEnumParamValue(P::ICON_DISPLAY, display);
        WinRec_tag window;
        out->Draw(&window, &rect);
        return window.calls.empty() ? std::string() : window.calls.back();
    };
    const std::string both = label(2);
    // Only the tail from the last semicolon is compared, so the coordinates in front do not
    // matter. Without a semicolon, rfind gives npos and substr throws, which fails the test.
    EXPECT_EQ(both.substr(both.rfind(';')), "; 1.sig)");
    const std::string number = label(0);
    EXPECT_EQ(number.substr(number.rfind(';')), "; 1)");
    const std::string name = label(1);
    EXPECT_EQ(name.substr(name.rfind(';')), "; sig)");
}

// An Outport's two companion slots are owned, so a clone must not share them: destroying either
// block would then take the other's companions away.
TEST_F(OutportInSubsystemTest, ACloneOwnsItsOwnCopiesOfTheCompanionAssignmentBlocks)
{
    ASSERT_NE(out, nullptr);
    auto& slice = b.block(GROUND_BLOCK, u"Slice", 1, 1, ss.graph);
    auto& match = b.block(GROUND_BLOCK, u"Match", 1, 1, ss.graph);
    auto& sliceCopy = b.block(GROUND_BLOCK, u"SliceCopy", 1, 1, ss.graph);
    auto& matchCopy = b.block(GROUND_BLOCK, u"MatchCopy", 1, 1, ss.graph);
    out->mIterAssignmentBlocks[0] = &slice;
    out->mIterAssignmentBlocks[1] = &match;
    contexts.engine.rec.answerWith("copySelectorBlock", [&](const vntest::RecordedCall& call) -> VNBlock* {
        // Answers by source block, so a clone that swapped its slots or copied one companion twice
        // would be noticed.
        return call.arg<const VNBlock*>(0) == &slice ? &sliceCopy : &matchCopy;
    });
    std::unique_ptr<VNBlock> clone(out->Clone());
    auto* copy = dynamic_cast<OutportBlock*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getIsClone());
    EXPECT_EQ(copy->mIterAssignmentBlocks[0], &sliceCopy);
    EXPECT_EQ(copy->mIterAssignmentBlocks[1], &matchCopy);
    EXPECT_EQ(out->mIterAssignmentBlocks[0], &slice) << "the source keeps its own";
    EXPECT_EQ(out->mIterAssignmentBlocks[1], &match);
    // One attachment for each slot; the last one is the match copy, so slot 0 is attached before
    // slot 1.
    ASSERT_EQ(contexts.engine.rec.count("attachAssignmentBlock"), 2U);
    EXPECT_EQ(contexts.engine.rec.last("attachAssignmentBlock")->arg<VNBlock*>(0), &matchCopy);
    EXPECT_EQ(contexts.engine.rec.last("attachAssignmentBlock")->arg<VNBlock*>(1), copy);
    EXPECT_EQ(copy->mDlgDataTypeId, -1) << "the dialog cache starts over";

    // Destroying the clone detaches its companions from their graph and destroys them, not the
    // source's.
    contexts.engine.rec.clearCalls();
    clone.reset();
    // The clone does not use the combined engine call; it goes through the two separate steps
    // collected below.
    EXPECT_EQ(contexts.engine.rec.count("detachAndDestroySelectorBlock"), 0U);
    std::vector<std::string> calls;
    for (const vntest::RecordedCall& call : contexts.engine.rec.calls()) {
        if (call.op == "addAssignmentBlockToGraph") {
            // A null graph is what takes the companion out of its graph.
            EXPECT_EQ(call.arg<vnGraph*>(1), nullptr);
            calls.push_back(call.op + (call.arg<VNBlock*>(0) == &sliceCopy ? " slice" : " match"));
        } else if (call.op == "destroyBlock") {
            calls.push_back(call.op + (call.arg<VNBlock*>(0) == &sliceCopy ? " slice" : " match"));
        }
    }
    // The order is part of the expectation: each companion leaves its graph before it is
    // destroyed, and slot 0 is finished before slot 1 begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"addAssignmentBlockToGraph slice", "destroyBlock slice",
                                               "addAssignmentBlockToGraph match", "destroyBlock match"}));
    // An Outport has the engine destroy whatever its slots hold, as the clone just did. Slice and
    // Match came from the builder, so the slots are emptied before out is torn down.
    out->mIterAssignmentBlocks[0] = nullptr;
    out->mIterAssignmentBlocks[1] = nullptr;
}

TEST_F(OutportInSubsystemTest, UnitAndNameDisplayChangesUpdateTheBlock)
{
    ASSERT_NE(out, nullptr);
    // Drops calls recorded while the fixture was set up, so that the counts below belong to
    // UnitChange alone.
    contexts.engine.rec.clearCalls();
    out->UnitChange();
    EXPECT_EQ(contexts.engine.rec.count("updateBlock"), 1U);
    b.blockContext().rec.answerWith("isBlockExcluded", [](const vntest::RecordedCall&) { return true; });
    out->UnitChange();
    EXPECT_EQ(contexts.engine.rec.count("updateBlock"), 1U) << "an excluded block is not updated";

    // The test flips whatever state it finds, so it does not depend on whether names are shown by
    // default.
    const bool shown = (out->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN) != 0;
    out->DisplayName(!shown);
    EXPECT_EQ((out->getGrFlagWord() & VNRootBlock::GR_FLAG_NAME_SHOWN) != 0, !shown);
}

} // namespace
