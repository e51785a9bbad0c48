#include "logloadblock/BusLoggingBlock.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfoIter.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/logloadblock/support/LoggingHost.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using lltest::LoggerBlock;
using lltest::refusalOf;
using vnexec::execspec::sampletime::SampleTime;

class BusLoggingBlockTest : public lltest::LoggingTest {
protected:
    std::string rateText(const VNBlock::SampleTimeHandle& rate)
    {
        if (!rate) {
            return "none";
        }
        return rate->getKind() == SampleTime::INHERITED ? "inherited" : rate->toString();
    }
    std::string inputRate(const VNBlock& block, int port)
    {
        return rateText(BlockSamplingInfo::getInputPortRate(&block, port));
    }
    std::string blockRate(const VNBlock& block) { return rateText(BlockSamplingInfo::getBlockRate(&block, 0)); }
};

VnSigHierInfo busOf(int n)
{
    VnSigHierInfo bus;
    bus.name = u"bus";
    for (int i = 0; i < n; ++i) {
        bus.elements.push_back(VnSigHierInfo{u"s" + std::u16string(1, static_cast<char16_t>(u'a' + i)), {}});
    }
    return bus;
}

// ---- construction ----------------------------------------------------------------------------------

TEST_F(BusLoggingBlockTest, EveryLoggingBlockCarriesItsAttributesAndStartsWithOneInput)
{
    constexpr std::uint64_t attribs = (1u << 1) | (1u << 3) | (1u << 4) | (1u << 26) | (1u << 27);
    LoggerBlock& l = logger();
    EXPECT_EQ(l.getAttribWord(), attribs);
    EXPECT_EQ(l.getGrFlagWord(), 1u << 14);
    EXPECT_EQ(l.getSecondFlagByte(), 0x08);
    EXPECT_EQ(l.getGrNumInputPorts(), 1);
    EXPECT_EQ(l.getGrNumOutputPorts(), 0);

    // Configuring again keeps the other bits and puts the ports and the state integer back.
    l.setSecondFlagByte(0x81);
    l.setPlatformStateInt(5);
    l.setGrNumInputPorts(3);
    l.setGrNumOutputPorts(2);
    l.configureDefaultBlock();
    EXPECT_EQ(l.getSecondFlagByte(), 0x89);
    EXPECT_EQ(l.getPlatformStateInt(), 0);
    EXPECT_EQ(l.getGrNumInputPorts(), 1);
    EXPECT_EQ(l.getGrNumOutputPorts(), 0);
}

TEST_F(BusLoggingBlockTest, ACopyHasTheBlockBaseButNoInterpolationFlags)
{
    LoggerBlock& l = logger(2);
    l.setAttribWord(l.getAttribWord() | 0x100);
    l.DoPostPropagationTasks();
    ASSERT_EQ(l.getPortLinearInterpSettingSize(), 2);

    std::unique_ptr<VNBlock> copy(l.Clone()); // released through the block base's array delete
    auto& c = dynamic_cast<LoggerBlock&>(*copy);
    EXPECT_EQ(c.getAttribWord(), l.getAttribWord());
    EXPECT_EQ(c.getGrFlagWord(), 1u << 14);
    EXPECT_EQ(c.getGrNumInputPorts(), 2);
    EXPECT_EQ(c.getPortLinearInterpSettingSize(), 0);
    EXPECT_EQ(c.getPortLinearInterpSettingAddr(), nullptr);

    // The constructors that take a flag do the same.
    const auto made = std::make_unique<LoggerBlock>(&b.blockContext(), true);
    EXPECT_EQ(made->getAttribWord(), l.getAttribWord() & ~std::uint64_t{0x100});
    EXPECT_EQ(made->getGrFlagWord(), 1u << 14);
    const auto copied = std::make_unique<LoggerBlock>(&l, false);
    EXPECT_EQ(copied->getAttribWord(), l.getAttribWord());
    EXPECT_EQ(copied->getPortLinearInterpSettingSize(), 0);
}

// ---- buses -----------------------------------------------------------------------------------------

TEST_F(BusLoggingBlockTest, OnlyASingleInputTakesABus)
{
    struct Case {
        const char* what;
        int inputs;
        bool buses;
        int propagation;
        int busType;
    };
    const Case cases[] = {
        {"one input, buses", 1, true, 3, 0},
        {"two inputs", 2, true, 1, 1},
        {"buses not supported", 1, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggerBlock& l = logger(c.inputs, std::u16string(u"L") + static_cast<char16_t>(u'0' + c.inputs + 3 * c.buses));
        l.busesSupported = c.buses;
        l.InitGrSigHierAndBusTypePropInfo();
        EXPECT_EQ(l.getSigHierPropAttrib(), c.propagation);
        for (int port = 0; port < c.inputs; ++port) {
            EXPECT_EQ(l.getPreCompInputPortBusType(port), c.busType);
        }
    }
}

TEST_F(BusLoggingBlockTest, TheFirstInputAloneIsExpandedIntoOneInputPerSignal)
{
    LoggerBlock& l = logger(3);
    int* ports = nullptr;
    int count = 0;
    l.getBusInportsFcn(&ports, &count);
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ports[0], 0);
    utFree(ports);
    EXPECT_EQ(l.getBusExpansionPolicy(), 9);

    const VnSigHierInfo bus = busOf(4);
    const VnSigHierInfoIter at(&bus);
    l.numInputsParam = 2;
    EXPECT_EQ(l.parameterizeBusExpandedBlock(nullptr, nullptr, &at), 0);
    EXPECT_EQ(l.getGrDynamicInfo()->values.at(2).value, "4");
    EXPECT_EQ(l.getGrNumInputPorts(), 4);
    EXPECT_EQ(l.expandedBus, &bus);
    EXPECT_EQ(dataTypes.rec.texts(),
              (std::vector<std::string>{"getNumExpandedBusSignals(ptr)", "getExpandedBusInfo(ptr)"}));

    // Without a parameter for the count only the ports follow the bus.
    LoggerBlock& other = logger(1, u"Other");
    dataTypes.rec.answer<int>("getNumExpandedBusSignals", 2);
    other.parameterizeBusExpandedBlock(nullptr, nullptr, &at);
    EXPECT_EQ(other.getGrDynamicInfo(), nullptr);
    EXPECT_EQ(other.getGrNumInputPorts(), 2);
}

// ---- port attributes -------------------------------------------------------------------------------

TEST_F(BusLoggingBlockTest, InputsTakeAnythingBeforePropagation)
{
    LoggerBlock& l = logger(2);
    for (int port = 0; port < 2; ++port) {
        l.setPreCompInputPortDims(port, VnDims(3));
        l.setPreCompInputPortDataType(port, 4);
        l.setPreCompInputPortComplexSignal(port, 1);
    }
    l.InitOrCheckPreCompileData();
    for (int port = 0; port < 2; ++port) {
        EXPECT_TRUE(l.getPreCompInputPortDims(port).isDynamic());
        EXPECT_EQ(l.getPreCompInputPortDataType(port), -1);
        EXPECT_EQ(l.getPreCompInputPortComplexSignal(port), -1);
    }
    l.setPreCompInputPortDataType(1, 4);
    l.setFuncInputPortAttributes();
    EXPECT_EQ(l.getPreCompInputPortDataType(1), -1);
}

TEST_F(BusLoggingBlockTest, AChangedDataTypeOrSymbolicDimensionMarksThePort)
{
    struct Case {
        int before;
        int after;
        bool changed;
    };
    const Case cases[] = {{5, 3, true}, {-1, 3, false}, {3, 3, false}};
    LoggerBlock& l = logger();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        VNCompPortRecord& r = l.getCompInputPortRecord(0);
        r = VNCompPortRecord();
        r.dataType = c.before;
        l.setCompInputPortDataTypeFcn(0, c.after);
        EXPECT_EQ(l.getCompInputPortDataType(0), c.after);
        EXPECT_EQ(r.getAttribChanged(), c.changed);

        r = VNCompPortRecord();
        r.symbolicDims = c.before;
        l.setCompInputPortSymbolicDimsFcn(0, c.after);
        EXPECT_EQ(l.getCompInputPortSymbolicDims(0), c.after);
        EXPECT_EQ(r.getAttribChanged(), c.changed);
    }
}

TEST_F(BusLoggingBlockTest, UnknownComplexityAndDataTypeGetTheDefaults)
{
    LoggerBlock& l = logger(3);
    l.setCompInputPortComplexSignalFcn(0, -1);
    l.setCompInputPortComplexSignalFcn(1, 1);
    l.setCompInputPortComplexSignalFcn(2, 0);
    EXPECT_EQ(l.getCompInputPortRecord(0).flags & VNCompPortRecord::COMPLEXITY_MASK, 2u);
    EXPECT_FALSE(l.getCompInputPortRecord(0).getAttribChanged());
    l.setDefaultCompiledPortComplexSignalsFcn();
    EXPECT_EQ(l.getCompInputPortComplexSignal(0), 0);
    EXPECT_EQ(l.getCompInputPortComplexSignal(1), 1);
    EXPECT_EQ(l.getCompInputPortComplexSignal(2), 0);

    b.blockContext().rec.answer<int>("getDefaultDataType", 1);
    l.setCompInputPortDataTypeFcn(1, 6);
    l.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(l.getCompInputPortDataType(0), 1);
    EXPECT_EQ(l.getCompInputPortDataType(1), 6);
    EXPECT_EQ(l.getCompInputPortDataType(2), 1);
    EXPECT_EQ(b.blockContext().rec.count("getDefaultDataType"), 1u);
}

TEST_F(BusLoggingBlockTest, DimensionsAndTheirModesGoToTheCompiledPorts)
{
    LoggerBlock& l = logger(2);
    l.setCompInputPortDimsFcn(1, VnDims(std::vector<int>{2, 3}));
    const VnPropagatedInfo<DimensionsMode_T> mode{&l, DimensionsMode_T{1}};
    const VnPropagatedInfo<int> sampling{&l, 2};
    l.setCompInputPortDimensionsModeFcn(1, &mode);
    l.setCompInputPortSamplingModeFcn(1, &sampling);
    EXPECT_EQ(l.getCompInputPortDims(1).getAsStr(), "[2x3]");
    EXPECT_EQ(l.getCompInputPortDimensionsMode(1), 1);
    EXPECT_EQ(l.getCompInputPortSamplingMode(1), 2);
    EXPECT_EQ(l.getCompInputPortDimensionsMode(0), -1);
}

// ---- sample times ----------------------------------------------------------------------------------

TEST_F(BusLoggingBlockTest, PreCompileRateSettingsFollowThePortCount)
{
    b.diagram().setSolverFixedStep(true);
    LoggerBlock& one = logger(1, u"One");
    one.setPreCompSampleTimeAttributes();
    EXPECT_TRUE(one.getIsPreCompSingleRateBlock());
    EXPECT_FALSE(one.getPrecompAllowConstTsOnPorts());
    EXPECT_EQ(one.getPreCompInputPortFixedInMinorStep(0), -1);
    EXPECT_TRUE(one.getPreCompFixedInMinorStep());

    LoggerBlock& two = logger(2, u"Two");
    two.setIsPreCompSingleRateBlock(true);
    two.setPrecompDisallowConstTs(1);
    two.setPreCompSampleTimeAttributes();
    EXPECT_FALSE(two.getIsPreCompSingleRateBlock());
    EXPECT_TRUE(two.getPrecompAllowPortBasedInTriggeredSS());
    EXPECT_EQ(two.getPrecompDisallowConstTs(), 0);
    EXPECT_TRUE(two.getPrecompAllowConstTsOnPorts());
    EXPECT_EQ(two.getPreCompInputPortFixedInMinorStep(0), 1);
    EXPECT_EQ(two.getPreCompInputPortFixedInMinorStep(1), 1);
    EXPECT_TRUE(two.getPreCompFixedInMinorStep());

    // A block that never runs fixed in minor steps, or a variable-step solver.
    two.neverFixed = true;
    two.setPreCompSampleTimeAttributes();
    EXPECT_EQ(two.getPreCompInputPortFixedInMinorStep(1), 0);
    EXPECT_FALSE(two.getPreCompFixedInMinorStep());
    b.diagram().setSolverFixedStep(false);
    one.setPreCompSampleTimeAttributes();
    EXPECT_FALSE(one.getPreCompFixedInMinorStep());
}

TEST_F(BusLoggingBlockTest, RatesAreRegisteredPerPortAndForTheBlock)
{
    struct Case {
        const char* what;
        bool inherited;
        bool wrapper;
        std::uint32_t flags;
        const char* portRate; // each of the two ports
        const char* blockRate;
    };
    const Case cases[] = {
        {"periodic", false, false, 0, "0.1", "0.1"},
        {"block only", false, false, 1, "none", "0.1"},
        {"inherited", true, false, 0, "none", "none"},
        {"inherited in the wrapper", true, true, 0, "inherited", "inherited"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.diagram().setExportFcnSILWrapperToSupportDatasetLogging(c.wrapper);
        LoggerBlock& l = logger(2, u"L" + std::u16string(1, static_cast<char16_t>(u'a' + n++)));
        if (!c.inherited) {
            l.setPreCompBlockRateSpec(0.1, 0.0);
        }
        l.setPreCompBlockRateFlags(c.flags);
        l.initSampleTimes();
        EXPECT_EQ(inputRate(l, 0), c.portRate);
        EXPECT_EQ(inputRate(l, 1), c.portRate);
        EXPECT_EQ(blockRate(l), c.blockRate);
    }
}

// ---- interpolation flags ---------------------------------------------------------------------------

TEST_F(BusLoggingBlockTest, PostPropagationLeavesOneInterpolationFlagPerInput)
{
    LoggerBlock& l = logger(3);
    log.rec.answerWith("getInputPortInterpMethod",
                       [](const vntest::RecordedCall& c) { return c.arg<int>(1) == 1 ? 2 : 1; });
    l.DoPostPropagationTasks();
    ASSERT_EQ(l.getPortLinearInterpSettingSize(), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(l.getPortLinearInterpSettingAddr(), l.getPortLinearInterpSettingAddr() + 3),
              (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_TRUE(l.getPortLinearInterpSetting(1));
    EXPECT_EQ(l.getPortLinearInterpSettingStr(1), u"linear");
    EXPECT_EQ(l.getPortLinearInterpSettingStr(2), u"zoh");
    for (int port = 0; port < 3; ++port) {
        EXPECT_TRUE(l.getCompContigInputRequired(port));
    }

    // Appending without clearing doubles the list; the post-propagation tasks start over.
    l.setPortLinearInterpSetting();
    EXPECT_EQ(l.getPortLinearInterpSettingSize(), 6);
    l.DoPostPropagationTasks();
    EXPECT_EQ(l.getPortLinearInterpSettingSize(), 3);
    l.clearPortsLinearInterpSetting();
    EXPECT_EQ(l.getPortLinearInterpSettingSize(), 0);
}

TEST_F(BusLoggingBlockTest, AnIndexWithoutAFlagIsRefused)
{
    LoggerBlock& l = logger(2);
    l.DoPostPropagationTasks();
    for (int port : {-1, 2}) {
        SCOPED_TRACE(port);
        const auto expected = resource_core::BaseMsgID(
            Vantric::General::InternalError("no interpolation flag for input port " + std::to_string(port)));
        EXPECT_EQ(refusalOf([&] { (void)l.getPortLinearInterpSetting(port); }), expected);
        EXPECT_EQ(refusalOf([&] { (void)l.getPortLinearInterpSettingStr(port); }), expected);
    }
}

TEST_F(BusLoggingBlockTest, AContextWithoutTheServicesIsRefused)
{
    LoggerBlock& l = logger();
    b.blockContext().services.clear();
    EXPECT_EQ(refusalOf([&] { l.setPortLinearInterpSetting(); }),
              resource_core::BaseMsgID(Vantric::General::NoEngineContext("LoggingBlockContext")));
    EXPECT_EQ(refusalOf([&] { l.parameterizeBusExpandedBlock(nullptr, nullptr, nullptr); }),
              resource_core::BaseMsgID(Vantric::General::NoEngineContext("DataTypeBlockContext")));
    EXPECT_EQ(l.getPortLinearInterpSettingSize(), 0);
    EXPECT_EQ(l.getGrNumInputPorts(), 1);
}

} // namespace
