// What the block base offers logging blocks: named engine services, propagated modes, contiguous
// inputs, the solver question and the logging ids of data types.
#include "platform/blockdiagram/blockcore/LoggingBlockContext.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/BareBlock.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingDataTypeBlockContext.hpp"
#include "platform/testing/RecordingLoggingBlockContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vntest::BareBlock;

TEST(LoggingBlockSupport, ServicesAreFoundByNameInTheBlockContext)
{
    vntest::DiagramBuilder b;
    vntest::RecordingLoggingBlockContext log;
    vntest::RecordingDataTypeBlockContext dataTypes;
    // The context finds services by exact name and holds plain pointers to them, so the test keeps
    // ownership of both objects.
    b.blockContext().services["LoggingBlockContext"] = &log;
    b.blockContext().services["DataTypeBlockContext"] = &dataTypes;
    VNBlock& block = b.adopt(std::make_unique<BareBlock>(), u"B");

    // Services come back as a common base type, so a caller casts to the interface it wants before
    // using one.
    EXPECT_EQ(dynamic_cast<vng::LoggingBlockContext*>(block.getContextService("LoggingBlockContext")), &log);
    EXPECT_EQ(dynamic_cast<DataTypeBlockContext*>(block.getContextService("DataTypeBlockContext")), &dataTypes);
    EXPECT_EQ(block.getContextService("Other"), nullptr);
    // The unknown name is listed too, so the block passes each request on to the context and does
    // not filter names itself.
    EXPECT_EQ(b.blockContext().rec.texts(),
              (std::vector<std::string>{"getContextService(LoggingBlockContext)",
                                        "getContextService(DataTypeBlockContext)", "getContextService(Other)"}));
    // This block belongs to no diagram and so has no context to ask; the answer is null and not a
    // failure.
    BareBlock loose;
    EXPECT_EQ(loose.getContextService("LoggingBlockContext"), nullptr);
}

TEST(LoggingBlockSupport, PropagatedModesAndContiguityAreCompiledInputAttributes)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.adopt(std::make_unique<BareBlock>(), u"B");
    block.setGrNumInputPorts(2);
    // Propagated information pairs the block it comes from with the value.
    const VnPropagatedInfo<DimensionsMode_T> variable{&block, DimensionsMode_T{1}};
    const VnPropagatedInfo<int> sampling{&block, 3};
    block.setCompInputPortDimensionsMode(1, &variable);
    block.setCompInputPortSamplingMode(1, &sampling);
    // A null information pointer carries no value, so these two calls must leave the 1 and the 3
    // stored above as they are.
    block.setCompInputPortDimensionsMode(1, nullptr);
    block.setCompInputPortSamplingMode(1, nullptr);
    block.setCompContigInputRequired(1, true);
    EXPECT_EQ(block.getCompInputPortDimensionsMode(1), 1);
    EXPECT_EQ(block.getCompInputPortSamplingMode(1), 3);
    EXPECT_TRUE(block.getCompContigInputRequired(1));
    EXPECT_FALSE(block.getCompContigInputRequired(0));

    // The base's setters leave the records alone; compiling starts them over.
    block.setCompInputPortDimensionsModeFcn(0, &variable);
    EXPECT_EQ(block.getCompInputPortDimensionsMode(0), -1);
    // Compiling replaces the input records, so anything set earlier is lost and has to be set
    // again afterwards.
    b.compile();
    EXPECT_EQ(block.getCompInputPortSamplingMode(1), -1);
    EXPECT_FALSE(block.getCompContigInputRequired(1));
    // The block has inputs 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(block.setCompContigInputRequired(2, true), std::out_of_range);
}

TEST(LoggingBlockSupport, TheSolverIsAskedOfTheBlocksDiagram)
{
    vntest::DiagramBuilder b;
    VNBlock& block = b.adopt(std::make_unique<BareBlock>(), u"B");
    EXPECT_FALSE(block.getGrIsSolverFixedStep());
    // The setting changes after the block has already answered once, so the answer must be looked
    // up each time and not remembered.
    b.diagram().setSolverFixedStep(true);
    EXPECT_TRUE(block.getGrIsSolverFixedStep());
    // Without a diagram there is no solver to ask, and the answer is no.
    EXPECT_FALSE(BareBlock().getGrIsSolverFixedStep());
}

TEST(LoggingBlockSupport, ADataTypeIsLoggedByItsOwnIdUnlessItHasAnother)
{
    VNTypeSys::DataTypeTable table;
    const int point = table.registerDataType("point", 0);
    EXPECT_EQ(table.getDataTypeLoggingId(VN_DTYPE_UINT8), VN_DTYPE_UINT8);
    EXPECT_EQ(table.getDataTypeLoggingId(point), point);
    // An id stored in the type's own record replaces the default, which is the type's id in the
    // table.
    table.getDataType(point)->loggingId = 14;
    EXPECT_EQ(table.getDataTypeLoggingId(point), 14);
    EXPECT_EQ(table.getDataTypeLoggingId(-1), -1);
    // The type registered last has the id point, so the next number is unknown to the table and
    // gives -1, as a negative id does.
    EXPECT_EQ(table.getDataTypeLoggingId(point + 1), -1);
}
