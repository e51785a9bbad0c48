// A compiled diagram read through the port naming, the component test, the dimension and data-type
// codecs and the component maker: a subsystem "Controller" (its Inport block "Speed"), a Gain with one
// output and a Gain1 with two.

#include "archapp/utils/ArchElementMakers.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "archapp/utils/DefaultInterfaceElements.hpp"
#include "archapp/utils/InterfaceValueCodecs.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using vntest::DiagramBuilder;
namespace helpers = vn::sysarch::helpers;
namespace design_utils = vn::sysarch::design_utils;

namespace {

using Written = std::pair<std::u16string, std::u16string>;

Written written(const VNTypeSys::DataTypeTable& table, int id)
{
    std::u16string prefix;
    std::u16string name;
    const VNTypeSys::DataType* type = table.getDataType(id);
    design_utils::dt2ustr(type == nullptr ? VNTypeSys::DataType() : *type, table, prefix, name);
    return {prefix, name};
}

} // namespace

TEST(ArchUtilsEndToEnd, ACompiledDiagramReadsAsTheArchitectureNamesIt)
{
    DiagramBuilder b;
    auto& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    auto& gain1 = b.block(NAMED_BLOCK, u"Gain1", 1, 2);
    auto controller = b.subsystem(u"Controller", 1, 0);
    controller.inport(0)->setGrName(u"Speed");
    b.connect(gain, 0, gain1, 0);
    b.connect(gain1, 1, *controller.block, 0);
    b.setWidth(gain1, false, 0, 3);
    b.setWidth(gain1, false, 1, 4);
    b.setWidth(*controller.block, true, 0, 4);

    VNTypeSys::DataTypeTable& types = b.diagram().getDataTypeTable();
    const int speedType = types.registerDataType("Speed_T", 0);
    types.setDataTypeIdAliasedTo(speedType, VN_DTYPE_DOUBLE);
    const int bus = types.registerDataType("CtrlBus", 0);
    types.getDataType(bus)->isBus = true;
    const int mode = types.registerDataType("Mode", 0);
    types.getDataType(mode)->isEnum = true;

    b.compile();
    gain.setCompOutputPortDims(0, VnDims(std::vector<int>{2, 3}));
    gain.setCompOutputPortDataType(0, speedType);
    gain1.setCompOutputPortDataType(0, bus);
    gain1.setCompOutputPortDataType(1, mode);
    controller.block->setCompInputPortDataType(0, VN_DTYPE_DOUBLE);

    // Port names: one output port gives no index, two give every port one; a component's port is
    // named after its port block.
    EXPECT_EQ(helpers::getPortName(gain.getGrInputPort(0)), u"Gain:in");
    EXPECT_EQ(helpers::getPortName(gain.getGrOutputPort(0)), u"Gain:out");
    EXPECT_EQ(helpers::getPortName(gain1.getGrInputPort(0)), u"Gain1:in(0)");
    EXPECT_EQ(helpers::getPortName(gain1.getGrOutputPort(1)), u"Gain1:out(1)");
    EXPECT_EQ(helpers::getPortName(controller.block->getGrInputPort(0)), u"Controller:Speed");
    EXPECT_EQ(helpers::getPortName(gain1.getGrOutputPort(1)->getHandle()), u"Gain1:out(1)");
    EXPECT_TRUE(helpers::blockIsComponent(controller.block));
    EXPECT_FALSE(helpers::blockIsComponent(&gain1));

    // Compiled dimensions and data types as the interface model writes them.
    EXPECT_EQ(design_utils::dims2ustr(gain.getCompOutputPortDims(0)), u"[2,3]");
    EXPECT_EQ(design_utils::dims2ustr(gain1.getCompOutputPortDims(0)), u"[3]");
    EXPECT_EQ(design_utils::dims2ustr(gain1.getCompOutputPortDims(1)), u"[4]");
    EXPECT_EQ(design_utils::dims2ustr(controller.block->getCompInputPortDims(0)), u"[4]");
    EXPECT_EQ(written(types, gain.getCompOutputPortDataType(0)), (Written{u"", u"Speed_T"}));
    EXPECT_EQ(written(types, gain1.getCompOutputPortDataType(0)), (Written{u"Bus:", u"CtrlBus"}));
    EXPECT_EQ(written(types, gain1.getCompOutputPortDataType(1)), (Written{u"Enum:", u"Mode"}));
    EXPECT_EQ(written(types, controller.block->getCompInputPortDataType(0)), (Written{u"", u"double"}));
    EXPECT_EQ(written(types, gain.getCompInputPortDataType(0)), (Written{u"Inherit:", u"auto"}));
    EXPECT_EQ(design_utils::ustr2dt(types, u"Bus:", u"CtrlBus"), bus);

    // The subsystem becomes a component of the architecture under its own name.
    archtest::SystemModelSkeleton s;
    const auto component = vn::sysarch::arch_utils::CreateArchComponentFromDesignComponent(
        s.rootGraph, controller.block,
        design_utils::CreateDefaultComponentInterface(s.systemModel, controller.block->getFullPath(false)));
    EXPECT_EQ(component->getName(), u"Controller");
    EXPECT_EQ(component->getRealization()->getName(), u"model/Controller");
}
