// A logging block derived from the base in a compiled diagram: what the engine reads of it before
// and after compiling, and the dataset its description then creates.
#include "logloadblock/BusLoggingBlock.hpp"
#include "logloadblock/DatasetDescript.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/siglog/SignalElement.hpp"
#include "tests/logloadblock/support/LoggingHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lltest::LoggerBlock;

// Runs one scenario twice, for a logger with one input and with two. Constant blocks are wired
// into the logger, its answers are checked before compiling, the diagram is compiled, propagation
// is driven by hand, and the settled types and interpolation flags are passed to a description
// that creates a dataset. The stages work on the same block and the fixture's recording services,
// so their order matters: the last stage reads what propagation left behind. Port 0 is treated
// differently from port 1 on purpose, so that mixing up the ports shows in the two-input run.
class LoggingEndToEndTest : public lltest::LoggingTest, public ::testing::WithParamInterface<int> {};

// An empty handle becomes "none", so a missing rate fails as a readable text mismatch instead of
// dereferencing null.
std::string rateOf(const VNBlock::SampleTimeHandle& rate)
{
    return rate ? rate->toString() : "none";
}

TEST_P(LoggingEndToEndTest, ACompiledLoggerLogsItsInputsIntoADataset)
{
    const int n = GetParam();
    LoggerBlock& l = logger(n);
    l.setPreCompBlockRateSpec(0.1, 0.0);
    std::vector<VNBlock*> sources;
    for (int i = 0; i < n; ++i) {
        // The suffix is a single character counted up from '1': i = 0 gives Src1 and i = 1 gives
        // Src2. It stays a digit only up to nine sources.
        auto& src = b.block(CONSTANT_BLOCK, u"Src" + std::u16string(1, static_cast<char16_t>(u'1' + i)), 0, 1);
        // The sources get the same rate as the logger, which is why a single rate of 0.1 is
        // expected on the block and on each input after compiling.
        src.setPreCompBlockRateSpec(0.1, 0.0);
        b.connect(src, 0, l, i);
        sources.push_back(&src);
    }
    // This is the width that getCompInputPortWidth(0) must return after propagation.
    b.setWidth(l, true, 0, 3);
    b.diagram().setSolverFixedStep(true);

    // What the engine asks before compiling.
    l.InitOrCheckPreCompileData();
    l.InitGrSigHierAndBusTypePropInfo();
    l.setPreCompSampleTimeAttributes();
    for (int port = 0; port < n; ++port) {
        // Nothing is settled yet: dimensions are dynamic, and data type and complexity both read
        // -1. The bus answer already depends on the number of inputs, 0 for one and 1 for two.
        EXPECT_TRUE(l.getPreCompInputPortDims(port).isDynamic());
        EXPECT_EQ(l.getPreCompInputPortDataType(port), -1);
        EXPECT_EQ(l.getPreCompInputPortComplexSignal(port), -1);
        EXPECT_EQ(l.getPreCompInputPortBusType(port), n == 1 ? 0 : 1);
    }
    EXPECT_EQ(l.getSigHierPropAttrib(), n == 1 ? 3 : 1);
    EXPECT_EQ(l.getIsPreCompSingleRateBlock(), n == 1);
    EXPECT_TRUE(l.getPreCompFixedInMinorStep());

    b.compile();
    ASSERT_NE(l.getCompilerData(), nullptr);
    EXPECT_EQ(rateOf(BlockSamplingInfo::getBlockRate(&l, 0)), "0.1");
    // Even with two inputs there is one registration, since the block and its ports share one
    // rate.
    EXPECT_EQ(l.getSamplingInfo()->numBlockRateRegistrations(), 1);
    for (int port = 0; port < n; ++port) {
        EXPECT_EQ(rateOf(BlockSamplingInfo::getInputPortRate(&l, port)), "0.1");
    }

    // Propagation settles the inputs; the post-propagation tasks read the interpolation.
    VNBlock::SetCompInputPortDataTypeGateway(&l, 0, VN_DTYPE_INT16);
    VNBlock::SetCompInputPortComplexityGateway(&l, 0, -1);
    VNBlock::SetCompDefaultPortDataTypeGateway(&l);
    VNBlock::SetCompDefaultPortComplexityGateway(&l);
    // The script must be in place before DoPostPropagationTasks, which asks for the method of each
    // port. Argument 1 is the port: port 0 is answered 2, which ends as a true linear setting, and
    // port 1 is answered 1, which ends as false.
    log.rec.answerWith("getInputPortInterpMethod",
                       [](const vntest::RecordedCall& c) { return c.arg<int>(1) == 0 ? 2 : 1; });
    l.DoPostPropagationTasks();
    EXPECT_EQ(l.getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(l.getCompInputPortComplexSignal(0), 0);
    EXPECT_EQ(l.getCompInputPortWidth(0), 3);
    // Stops the test on a wrong size, because the settings are then read by port index.
    ASSERT_EQ(l.getPortLinearInterpSettingSize(), n);
    EXPECT_TRUE(l.getPortLinearInterpSetting(0));
    for (int port = 0; port < n; ++port) {
        EXPECT_TRUE(l.getCompContigInputRequired(port));
        if (port > 0) {
            EXPECT_EQ(l.getCompInputPortDataType(port), VN_DTYPE_DOUBLE);
            EXPECT_FALSE(l.getPortLinearInterpSetting(port));
        }
    }

    // The block describes what it logs, one element per input, and the dataset is created.
    vng_blk::DatasetDescript description(&l, u"logged", vng::WS_BLOCK_VARIABLE);
    const int dims[] = {3};
    for (int port = 0; port < n; ++port) {
        // The port number is passed twice, and both values are read back from the finished
        // element, as getPortIdx and getAuxIndex.
        vng_blk::ElementDescript* e = description.addElementDescript(
            nullptr, u"in", u"", u"model/Logger", nullptr, port, vng::PORT_TYPE_INPUT,
            vng_blk::DatasetDescript::Hierarchy::Ptr(), 0, 1, port, nullptr);
        const int dataType = l.getCompInputPortDataType(port);
        // Type and interpolation come from the block's propagated state, not from constants: int16
        // with linear for port 0, double with zero-order hold for port 1.
        e->addTimeseriesDescript(&l, u"sig", 1, dims, dataType, false,
                                 l.getPortLinearInterpSetting(port) ? SS_LINEAR_INTERP : SS_ZOH_INTERP, nullptr,
                                 nullptr, nullptr, false);
    }
    // The call writes one pointer per element into this array, so it needs n slots. The pointers
    // are only borrowed: the dataset belongs to the log manager, as the comparison with its list
    // below shows.
    std::vector<void*> elements(static_cast<std::size_t>(n), nullptr);
    vng::Dataset* dataset = nullptr;
    description.createDatasetAndReturnElements(&l, elements.data(), &dataset, true);

    ASSERT_EQ(log.manager.getDatasets().size(), 1u);
    ASSERT_EQ(dataset, log.manager.getDatasets().front().get());
    EXPECT_EQ(dataset->getName(), u"logged");
    EXPECT_EQ(dataset->getDescription(), u"model/Logger");
    EXPECT_TRUE(dataset->getFlag());
    ASSERT_EQ(dataset->getNumberOfElements(), static_cast<std::size_t>(n));
    for (int port = 0; port < n; ++port) {
        SCOPED_TRACE(port);
        auto* el = dynamic_cast<vng::SignalElement*>(dataset->getElement(static_cast<std::size_t>(port)));
        ASSERT_NE(el, nullptr);
        // The returned pointer is untyped, so this compares addresses: slot and dataset position
        // must name the same object.
        EXPECT_EQ(elements[static_cast<std::size_t>(port)], el);
        EXPECT_EQ(el->getPortIdx(), port);
        EXPECT_EQ(el->getAuxIndex(), port);
        EXPECT_EQ(el->getSignalName(), u"sig");
        EXPECT_EQ(el->getFullPath().getPathElements(), (std::vector<std::u16string>{u"model/Logger"}));
        EXPECT_EQ(el->getSequenceNumber(), -1);
        ASSERT_NE(el->getLogVar(), nullptr);
        const vnLogVar::Spec& spec = el->getLogVar()->getSpec();
        EXPECT_EQ(spec.block, &l);
        EXPECT_EQ(spec.width, 3);
        EXPECT_EQ(spec.dataTypeId, port == 0 ? VN_DTYPE_INT16 : VN_DTYPE_DOUBLE);
        EXPECT_EQ(spec.interp, port == 0 ? SS_LINEAR_INTERP : SS_ZOH_INTERP);
        EXPECT_EQ(spec.timing, log.defaultTiming);
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoInputs, LoggingEndToEndTest, ::testing::Values(1, 2));

} // namespace
