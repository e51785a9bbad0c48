#include "logloadblock/DatasetDescript.hpp"

#include "logloadblock/ElementDescript.hpp"
#include "logloadblock/TimeseriesDescript.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/logLoadBlocks.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/siglog/Dataset.hpp"
#include "platform/blockdiagram/siglog/SfuncSignalElement.hpp"
#include "platform/blockdiagram/siglog/SigStreamManager.hpp"
#include "platform/blockdiagram/siglog/SignalElement.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/TypeSystemFeatures.hpp"
#include "tests/logloadblock/support/LoggingHost.hpp"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using lltest::LoggerBlock;
using lltest::refusalOf;
using resource_core::BaseMsgID;
using vng_blk::DatasetDescript;
using vng_blk::ElementDescript;
using Hierarchy = ElementDescript::Hierarchy;
namespace msg = Vantric::logLoadBlocks;

const char16_t* const kPath = u"model/Logger";
const int kScalar[] = {1};

boost::shared_ptr<Hierarchy> busOfThree()
{
    // bus {a, inner {b, c}}: three leaves, depth first a, b, c.
    auto bus = boost::make_shared<Hierarchy>(u"bus", std::vector<std::size_t>{3});
    bus->addChild(boost::make_shared<Hierarchy>(u"a"));
    auto inner = boost::make_shared<Hierarchy>(u"inner");
    inner->addChild(boost::make_shared<Hierarchy>(u"b"));
    inner->addChild(boost::make_shared<Hierarchy>(u"c"));
    bus->addChild(inner);
    return bus;
}

class DatasetDescriptTest : public lltest::LoggingTest {
protected:
    DatasetDescriptTest() : l(logger()) {}

    // A leaf (or bus) element of the block's dataset.
    ElementDescript* element(DatasetDescript& d, boost::shared_ptr<Hierarchy> hierarchy = {},
                             const char* sfuncName = nullptr, const char16_t* path = kPath)
    {
        return d.addElementDescript(sfuncName, u"el", u"prop", path, u"sub", 0, vng::PORT_TYPE_INPUT,
                                    std::move(hierarchy), 0, 1, -1, nullptr);
    }
    void addSeries(ElementDescript* e, const char16_t* name = u"s", int dataType = VN_DTYPE_DOUBLE)
    {
        e->addTimeseriesDescript(&l, name, 1, kScalar, dataType, false, SS_ZOH_INTERP, nullptr, nullptr, nullptr,
                                 false);
    }

    LoggerBlock& l;
};

// ---- element limits ------------------------------------------------------------------------------

TEST_F(DatasetDescriptTest, LimitsComeFromTheLoggingSettingsAndAreChecked)
{
    struct Case {
        const char* what;
        int maxPoints;
        int decimation;
        std::optional<vng::BlockLoggingInfo> info;
        std::optional<BaseMsgID> refusal;
        int maxPointsKept;
        int decimationKept;
    };
    const vng::BlockLoggingInfo none;
    const vng::BlockLoggingInfo both{7, 2, std::nullopt};
    const vng::BlockLoggingInfo negative{-3, std::nullopt, std::nullopt};
    const Case cases[] = {
        {"maximum -1", -1, 1, std::nullopt, BaseMsgID(msg::SfuncInvMaxPts(-1, kPath)), 0, 0},
        {"settings without a maximum", -1, 1, none, std::nullopt, 0, 1},
        {"decimation 0", 10, 0, std::nullopt, BaseMsgID(msg::SfuncInvDecimation(0, kPath)), 0, 0},
        {"settings without a decimation", 10, 0, none, std::nullopt, 0, 1},
        {"settings with both", -1, 0, both, std::nullopt, 7, 2},
        {"settings with a negative maximum", 10, 1, negative, BaseMsgID(msg::SfuncInvMaxPts(-3, kPath)), 0, 0},
        {"the caller's", 10, 4, std::nullopt, std::nullopt, 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
        ElementDescript* e = nullptr;
        const auto refusal = refusalOf([&] {
            e = d.addElementDescript(nullptr, u"el", u"", kPath, nullptr, 0, vng::PORT_TYPE_INPUT,
                                     boost::shared_ptr<Hierarchy>(), c.maxPoints, c.decimation, -1,
                                     c.info ? &*c.info : nullptr);
        });
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal) {
            EXPECT_TRUE(d.getElementDescriptList().empty());
            continue;
        }
        ASSERT_EQ(d.getElementDescriptList().size(), 1u);
        EXPECT_EQ(d.getElementDescriptList().front(), e);
        addSeries(e);
        const vntest::RecordedCall* created = log.rec.last("createLogVar");
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->arg<int>(1), c.maxPointsKept);
        EXPECT_EQ(created->arg<int>(2), c.decimationKept);
    }
}

TEST_F(DatasetDescriptTest, TheLoggingNameOfTheSettingsNamesTheElement)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    const vng::BlockLoggingInfo named{std::nullopt, std::nullopt, u"logged"};
    ElementDescript* e = d.addElementDescript(nullptr, nullptr, u"", kPath, nullptr, 2, vng::PORT_TYPE_OUTPUT,
                                              boost::shared_ptr<Hierarchy>(), 0, 1, 5, &named);
    ElementDescript* plain = d.addElementDescript(nullptr, nullptr, u"", kPath, nullptr, 0, vng::PORT_TYPE_INPUT,
                                                  boost::shared_ptr<Hierarchy>(), 0, 1, 5, nullptr);
    addSeries(e);
    addSeries(plain, nullptr);
    auto namedEl =
        boost::dynamic_pointer_cast<vng::SignalElement>(e->createElement(&l, nullptr, nullptr, vng::WS_OUTPUT));
    auto plainEl =
        boost::dynamic_pointer_cast<vng::SignalElement>(plain->createElement(&l, nullptr, nullptr, vng::WS_OUTPUT));
    ASSERT_NE(namedEl, nullptr);
    ASSERT_NE(plainEl, nullptr);
    EXPECT_EQ(namedEl->getElementName(), u"logged");
    EXPECT_EQ(namedEl->getPortType(), vng::PORT_TYPE_OUTPUT);
    EXPECT_EQ(namedEl->getPortIdx(), 2);
    EXPECT_EQ(namedEl->getWorkspaceVariableType(), vng::WS_OUTPUT);
    EXPECT_EQ(plainEl->getElementName(), u"");
    EXPECT_EQ(plainEl->getSignalName(), u"");
    EXPECT_EQ(e->getPortIdx(), 2);
    EXPECT_EQ(e->getBusHierIdx(), -1);
}

TEST_F(DatasetDescriptTest, ABusIndexIsLookedUpInTheLoggingService)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    // A negative index names no bus and asks nothing.
    ElementDescript* leaf = d.addElementDescript(nullptr, u"el", u"", kPath, nullptr, 0, vng::PORT_TYPE_INPUT, -1, 0,
                                                 1, nullptr, nullptr);
    EXPECT_EQ(log.rec.count("getBusHierarchy"), 0u);
    EXPECT_EQ(leaf->getBusHierIdx(), -1);

    EXPECT_EQ(refusalOf([&] {
                  d.addElementDescript(nullptr, u"el", u"", kPath, u"sub", 0, vng::PORT_TYPE_INPUT, 4, 0, 1, nullptr,
                                       nullptr);
              }),
              BaseMsgID(msg::SfuncLogInvalidHierIdx(kPath, 4)));
    EXPECT_EQ(log.rec.texts().back(), "getBusHierarchy(4, null, model/Logger, sub)");
    EXPECT_EQ(d.getElementDescriptList().size(), 1u);

    // A service given by the caller is asked instead of the block's.
    vntest::RecordingLoggingBlockContext other;
    const boost::shared_ptr<Hierarchy> bus = busOfThree();
    other.rec.answer("getBusHierarchy", bus);
    ElementDescript* e = d.addElementDescript(nullptr, u"el", u"", kPath, nullptr, 0, vng::PORT_TYPE_INPUT, 2, 0, 1,
                                              nullptr, &other);
    EXPECT_EQ(e->getBusHierIdx(), 2);
    EXPECT_EQ(log.rec.count("getBusHierarchy"), 1u);
    for (const char16_t* s : {u"a", u"b", u"c"}) {
        addSeries(e, s);
    }
    auto el = boost::dynamic_pointer_cast<vng::SignalElement>(e->createElement(&l, nullptr, nullptr, vng::WS_OUTPUT));
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->getHierarchy(), bus);
    EXPECT_EQ(el->getAuxIndex(), -1);
}

// ---- time series ---------------------------------------------------------------------------------

TEST_F(DatasetDescriptTest, TimeSeriesAreCheckedOneByOne)
{
    struct Case {
        const char* what;
        bool bus;
        int accepted; // series added before the refused one
        int nDims;
        std::vector<int> dims;
        int dataType;
        BaseMsgID refusal;
        bool elementAfterwards; // createElement then still gives the element
    };
    const Case cases[] = {
        {"a second series on a leaf", false, 1, 1, {1}, VN_DTYPE_DOUBLE, msg::SfuncInvAddTimeseries(kPath, 1), true},
        {"a fourth series on three leaves", true, 3, 1, {1}, VN_DTYPE_DOUBLE, msg::SfuncInvAddTimeseries(kPath, 3),
         true},
        {"a zero dimension", false, 0, 2, {2, 0}, VN_DTYPE_DOUBLE, msg::SfuncInvDimensions(kPath), false},
        {"no dimensions", false, 0, 0, {1}, VN_DTYPE_DOUBLE, msg::SfuncInvDimensions(kPath), false},
        {"a type that cannot be logged", true, 1, 1, {1}, VN_DTYPE_FCN_CALL, msg::SfuncInvDType(kPath, "fcn_call"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
        ElementDescript* e = element(d, c.bus ? busOfThree() : boost::shared_ptr<Hierarchy>());
        for (int i = 0; i < c.accepted; ++i) {
            addSeries(e);
        }
        const std::size_t made = log.rec.count("createLogVar");
        EXPECT_EQ(refusalOf([&] {
                      e->addTimeseriesDescript(&l, u"x", c.nDims, c.dims.data(), c.dataType, false, SS_ZOH_INTERP,
                                               nullptr, nullptr, nullptr, false);
                  }),
                  c.refusal);
        EXPECT_EQ(log.rec.count("createLogVar"), made);
        // A refused description gives no element, and no second refusal.
        boost::shared_ptr<vng::DatasetElement> el;
        EXPECT_EQ(refusalOf([&] { el = e->createElement(&l, nullptr, nullptr, vng::WS_BLOCK_VARIABLE); }),
                  std::nullopt);
        EXPECT_EQ(el != nullptr, c.elementAfterwards);
    }
}

TEST_F(DatasetDescriptTest, AnElementWithoutItsTimeSeriesIsRefused)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    ElementDescript* leaf = element(d);
    EXPECT_EQ(refusalOf([&] { leaf->createElement(&l, nullptr, nullptr, vng::WS_BLOCK_VARIABLE); }),
              BaseMsgID(msg::SfuncInvAddTimeseries(kPath, 1)));
    ElementDescript* bus = element(d, busOfThree());
    addSeries(bus);
    EXPECT_EQ(refusalOf([&] { bus->createElement(&l, nullptr, nullptr, vng::WS_BLOCK_VARIABLE); }),
              BaseMsgID(msg::SfuncInvAddTimeseries(kPath, 3)));
}

TEST_F(DatasetDescriptTest, DateTimeAndStringDataFollowTheirSwitches)
{
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int dateTime = table.registerDataType("datetime", 0);
    table.getDataType(dateTime)->category = VNTypeSys::DT_CATEGORY_DATETIME;
    const int alias = table.registerDataType("stamp", 0);
    table.setDataTypeIdAliasedTo(alias, dateTime);
    const int text = table.registerDataType("text", 0);
    table.getDataType(text)->category = VNTypeSys::DT_CATEGORY_STRING;

    struct Case {
        const char* what;
        int dataType;
        int absoluteTime;
        int stringSupport;
        bool accepted;
    };
    const Case cases[] = {
        {"date-time, switch off", dateTime, 0, 0, false}, {"date-time, switch on", dateTime, 1, 0, true},
        {"an alias of it", alias, 2, 0, true},            {"string, switch off", text, 1, 0, false},
        {"string, switch at 1", text, 0, 1, true},        {"string, switch at 2", text, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vnfeature::ScopedValue absoluteTime(*VNFEAT_AbsoluteTime, c.absoluteTime);
        vnfeature::ScopedValue stringSupport(*VNFEAT_VNStringSupport, c.stringSupport);
        DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
        ElementDescript* e = element(d);
        const auto refusal = refusalOf([&] { addSeries(e, u"s", c.dataType); });
        if (c.accepted) {
            EXPECT_EQ(refusal, std::nullopt);
        } else {
            EXPECT_EQ(refusal, BaseMsgID(msg::SfuncInvDType(kPath, table.getDataTypeName(c.dataType))));
        }
    }
    EXPECT_EQ(log.rec.texts().front(), "canDataTypeBeLogged(datetime)");
}

TEST_F(DatasetDescriptTest, EachSeriesGetsItsLogVariable)
{
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    table.getDataType(VN_DTYPE_INT8)->loggingId = 12;
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    const boost::shared_ptr<Hierarchy> bus = busOfThree();
    ElementDescript* e = element(d, bus, "sfun");
    const int matrix[] = {2, 3};
    const double timing[] = {0.5, 0.0};
    const vng::units volts{u"V"};
    e->addTimeseriesDescript(&l, u"a", 2, matrix, VN_DTYPE_INT8, true, SS_LINEAR_INTERP, timing, nullptr, &volts,
                             false);
    addSeries(e, u"b");
    addSeries(e, u"c");

    const vnLogVar::Spec& first = bus->getLeaf(0)->getData()->getSpec();
    EXPECT_EQ(first.width, 6);
    EXPECT_EQ(first.dims, (std::vector<int>{2, 3}));
    EXPECT_EQ(first.loggingId, 12);
    EXPECT_TRUE(first.complex);
    EXPECT_EQ(first.interp, SS_LINEAR_INTERP);
    EXPECT_EQ(first.timing, timing);
    EXPECT_EQ(first.logUnits, volts);
    EXPECT_EQ(bus->getLeaf(2)->getData()->getSpec().timing, log.defaultTiming);
    EXPECT_EQ(bus->getLeaf(2)->getData()->getSpec().loggingId, VN_DTYPE_DOUBLE);
    EXPECT_EQ(bus->getData(), nullptr);
    EXPECT_EQ(e->getDimsVector(), (std::vector<std::size_t>{3}));

    auto el = boost::dynamic_pointer_cast<vng::SfuncSignalElement>(
        e->createElement(&l, nullptr, nullptr, vng::WS_BLOCK_VARIABLE));
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->getSfuncName(), "sfun");
    EXPECT_EQ(el->getHierarchy(), bus);

    // A hierarchy without children holds its one series itself; a leaf needs no hierarchy.
    const auto single = boost::make_shared<Hierarchy>(u"one", std::vector<std::size_t>{4});
    ElementDescript* s = element(d, single);
    addSeries(s);
    EXPECT_NE(single->getData(), nullptr);
    ElementDescript* leaf = element(d, {}, "sfun");
    addSeries(leaf, u"leafsig");
    auto leafEl = boost::dynamic_pointer_cast<vng::SfuncSignalElement>(
        leaf->createElement(&l, nullptr, nullptr, vng::WS_BLOCK_VARIABLE));
    ASSERT_NE(leafEl, nullptr);
    EXPECT_EQ(leafEl->getSignalName(), u"leafsig");
    EXPECT_NE(leafEl->getLogVar(), nullptr);
    EXPECT_EQ(refusalOf([&] { (void)leaf->getDimsVector(); }),
              BaseMsgID(Vantric::General::InternalError("dimensions of an element without a bus hierarchy")));
}

TEST_F(DatasetDescriptTest, StreamedSeriesOfAnSFunctionAreKeptForTheStream)
{
    LoggerBlock& sfun = logger(1, u"SFun", SFUNCTION_BLOCK);
    log.compManager.setSigstreamNormalOrLoggingToFile(true);
    DatasetDescript d(&sfun, u"ds", vng::WS_BLOCK_VARIABLE);
    ElementDescript* e = d.addElementDescript(nullptr, u"el", u"prop", kPath, nullptr, 0, vng::PORT_TYPE_INPUT,
                                              boost::shared_ptr<Hierarchy>(), 50, 2, -1, nullptr);
    const int dims[] = {2, 2};
    e->addTimeseriesDescript(&sfun, nullptr, 2, dims, VN_DTYPE_SINGLE, true, SS_LINEAR_INTERP, nullptr, nullptr,
                             nullptr, true);
    EXPECT_EQ(log.rec.count("createLogVar"), 0u);
    ASSERT_EQ(e->getTimeseriesDescriptPtrsEnd() - e->getTimeseriesDescriptPtrs(), 1);
    const vng_blk::TimeseriesDescript& t = **e->getTimeseriesDescriptPtrs();
    EXPECT_EQ(t.getSignalName(), u"");
    EXPECT_EQ(t.getElementName(), u"el");
    EXPECT_EQ(t.getPropagatedName(), u"prop");
    EXPECT_EQ(t.getBlockPath(), kPath);
    EXPECT_EQ(t.getDims(), (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(t.getSigDataTypeId(), VN_DTYPE_SINGLE);
    EXPECT_TRUE(t.getComplexity());
    EXPECT_EQ(t.getInterp(), SS_LINEAR_INTERP);
    EXPECT_EQ(t.getDecimation(), 2ul);
    EXPECT_EQ(t.getMaxPoints(), 50ul);
    EXPECT_EQ(t.getLogUnits(), vng::units());
    // A streamed series is not counted, so the element itself is refused as having none.
    EXPECT_EQ(refusalOf([&] { e->createElement(&sfun, nullptr, nullptr, vng::WS_BLOCK_VARIABLE); }),
              BaseMsgID(msg::SfuncInvAddTimeseries(kPath, 1)));

    // Another kind of block, or a series not meant for the stream, gets its log variable.
    e->addTimeseriesDescript(&sfun, u"s", 1, kScalar, VN_DTYPE_SINGLE, false, SS_ZOH_INTERP, nullptr, nullptr,
                             nullptr, false);
    EXPECT_EQ(log.rec.count("createLogVar"), 1u);
    DatasetDescript other(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    addSeries(element(other));
    EXPECT_EQ(log.rec.count("createLogVar"), 2u);
}

// ---- datasets ------------------------------------------------------------------------------------

TEST_F(DatasetDescriptTest, ElementsAreReportedInOrderWithEmptyPlaces)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    addSeries(element(d));
    d.addNonLoggedElement();
    addSeries(element(d));
    ASSERT_EQ(d.getElementDescriptList().size(), 3u);
    EXPECT_EQ(*std::next(d.getElementDescriptList().begin()), nullptr);

    void* elements[3] = {&l, &l, &l};
    vng::DatasetElement* last = nullptr;
    d.createDatasetAndReturnElements(&l, elements, &last);
    ASSERT_EQ(log.manager.getDatasets().size(), 1u);
    const vng::Dataset& ds = *log.manager.getDatasets().front();
    ASSERT_EQ(ds.getNumberOfElements(), 2u);
    EXPECT_EQ(elements[0], ds.getElement(0));
    EXPECT_EQ(elements[1], nullptr);
    EXPECT_EQ(elements[2], ds.getElement(1));
    EXPECT_EQ(last, ds.getElement(1));
    EXPECT_EQ(ds.getElement(0)->getSequenceNumber(), -1);
    EXPECT_TRUE(ds.getFlag());
    EXPECT_EQ(ds.getFormat(), 0);
}

TEST_F(DatasetDescriptTest, ARefusedElementLeavesItsPlaceEmpty)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    ElementDescript* refused = element(d);
    EXPECT_NE(refusalOf([&] { addSeries(refused, u"s", VN_DTYPE_FCN_CALL); }), std::nullopt);
    addSeries(element(d));
    void* elements[2] = {&l, &l};
    d.createDatasetAndReturnElements(&l, elements);
    const vng::Dataset& ds = *log.manager.getDatasets().front();
    ASSERT_EQ(ds.getNumberOfElements(), 1u);
    EXPECT_EQ(elements[0], nullptr);
    EXPECT_EQ(elements[1], ds.getElement(0));
}

TEST_F(DatasetDescriptTest, TheDatasetIsNamedAndDescribedByItsKind)
{
    struct Case {
        const char* what;
        vng::WorkspaceVariableType type;
        bool mapped;
        bool streamToFile;
        bool flag;
        std::u16string description;
        bool flagPassed;
    };
    const Case cases[] = {
        {"output variable", vng::WS_OUTPUT, false, false, true, u"Output data", true},
        {"output variable streamed to a file", vng::WS_OUTPUT, false, true, true, u"Output data", false},
        {"signal logging", vng::WS_SIGNAL_LOGGING, true, true, true, u"Signal logging data", true},
        {"generated code", vng::WS_BLOCK_VARIABLE, true, false, false, u"model/First", false},
        {"a block's variable", vng::WS_BLOCK_VARIABLE, false, true, true, u"model/Logger", true},
    };
    sigstg::SigStreamManager stream;
    log.manager.setSigStreamManager(&stream);
    log.rec.answerWith("getDatasetVariableName",
                       [](const vntest::RecordedCall& c) { return c.arg<std::u16string>(2) + u"_var"; });
    int mapping = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stream.setLogToFile(c.streamToFile);
        DatasetDescript d = c.mapped ? DatasetDescript(&mapping, u"ds", c.type) : DatasetDescript(&l, u"ds", c.type);
        d.addNonLoggedElement();
        addSeries(element(d, {}, nullptr, u"model/First"));
        void* elements[2] = {};
        vng::Dataset* ds = nullptr;
        d.createDatasetAndReturnElements(&l, elements, &ds, c.flag);
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(ds, log.manager.getDatasets().back().get());
        EXPECT_EQ(ds->getName(), u"ds_var");
        EXPECT_EQ(ds->getWorkspaceVariableType(), c.type);
        EXPECT_EQ(ds->getDescription(), c.description);
        EXPECT_EQ(ds->getFlag(), c.flagPassed);
    }
}

TEST_F(DatasetDescriptTest, ADescriptionWithoutElementsCreatesNothing)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    auto* untouched = reinterpret_cast<vng::Dataset*>(&l);
    vng::Dataset* ds = untouched;
    d.createDatasetAndReturnElements(&l, nullptr, &ds, true);
    EXPECT_EQ(ds, untouched);
    EXPECT_TRUE(log.manager.getDatasets().empty());
    EXPECT_TRUE(log.rec.calls().empty());
}

TEST_F(DatasetDescriptTest, ForEachElementsCarryTheirPlace)
{
    DatasetDescript d(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    const unsigned two[] = {2, 3};
    const unsigned three[] = {4, 5, 6};
    d.setForeachDimensions(2, two);
    d.setForeachDimensions(3, three);
    EXPECT_EQ(d.getForeachDimensions(), (std::vector<std::size_t>{2, 3, 4, 5, 6}));

    log.rec.answer("isInForeachSubsystem", true);
    log.rec.answer("getForeachPosition", std::vector<int>{1, 0});
    log.rec.answer("getForeachDimensions", std::vector<std::size_t>{9});
    addSeries(element(d));
    addSeries(element(d));
    void* elements[2] = {};
    vng::DatasetElement* last = nullptr;
    d.createDatasetAndReturnElements(&l, elements, &last);
    const vng::Dataset& ds = *log.manager.getDatasets().front();
    ASSERT_EQ(ds.getNumberOfElements(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ds.getElement(i)->getSequenceNumber(), static_cast<int>(i));
        EXPECT_EQ(ds.getElement(i)->getForeachHierarchyPos(), (std::vector<int>{1, 0}));
        EXPECT_EQ(ds.getElement(i)->getForeachHierarchyDims(), (std::vector<std::size_t>{2, 3, 4, 5, 6}));
    }

    // The next iteration's elements go with the last element of the first.
    log.rec.answer("areForeachSubsequentElements", true);
    DatasetDescript next(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    addSeries(element(next));
    void* more[1] = {};
    next.createDatasetAndReturnElements(&l, more, &last);
    ASSERT_EQ(log.manager.getDatasets().size(), 2u);
    EXPECT_EQ(log.manager.getDatasets().back()->getNumberOfElements(), 0u);
    auto* first = dynamic_cast<vng::BlockDataElement*>(ds.getElement(1));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getForeachSubsequentElements().size(), 1u);
    EXPECT_EQ(first->getForeachSubsequentElements().front().get(), more[0]);
    EXPECT_EQ(last, first);
    EXPECT_EQ(static_cast<vng::DatasetElement*>(more[0])->getForeachHierarchyPos(), (std::vector<int>{1, 0}));
    EXPECT_EQ(static_cast<vng::DatasetElement*>(more[0])->getForeachHierarchyDims(), (std::vector<std::size_t>{9}));
    EXPECT_EQ(static_cast<vng::DatasetElement*>(more[0])->getSequenceNumber(), -1);
}

TEST_F(DatasetDescriptTest, ThePathToTheTopModelLeadsTheElementPath)
{
    const char* const components[] = {"top/Model", nullptr, "mid/Ref"};
    DatasetDescript d(3, components, u"ds", vng::WS_BLOCK_VARIABLE);
    addSeries(element(d, {}, nullptr, u"model/Log\nger"));
    void* elements[1] = {};
    d.createDatasetAndReturnElements(&l, elements);
    auto* el = static_cast<vng::SignalElement*>(elements[0]);
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->getFullPath().getPathElements(),
              (std::vector<std::u16string>{u"top/Model", u"", u"mid/Ref", u"model/Log ger"}));
    EXPECT_EQ(el->getFullPath().getSubPath(), u"sub");
    EXPECT_EQ(log.rec.last("getElementFullPath")->args.back(), "path");

    // Without components no path is handed on.
    DatasetDescript plain(&l, u"ds", vng::WS_BLOCK_VARIABLE);
    addSeries(element(plain));
    plain.createDatasetAndReturnElements(&l, elements);
    EXPECT_EQ(log.rec.last("getElementFullPath")->args.back(), "null");
}

} // namespace
