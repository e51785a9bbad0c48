#include "archapp/utils/DefaultInterfaceElements.hpp"

#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include <gtest/gtest.h>

using namespace vn::sysarch::design_utils;
namespace design = vn::sysarchModel::design;

namespace {

// The default descriptor's values, and that the rest is left unset.
void expectDefault(const design::Descriptor& d)
{
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(d->getDims(), u"[-1]");
    EXPECT_EQ(d->getSymbolicDims(), u"inherit");
    EXPECT_EQ(d->getDimsMode(), -1);
    EXPECT_EQ(d->getComplexity(), 0);
    EXPECT_EQ(d->getBusType(), 1);
    EXPECT_EQ(d->getMessageMode(), 0);
    EXPECT_FALSE(d->getDataType());
    for (const char* unset : {"unit", "samplingMode", "dataType"}) {
        EXPECT_TRUE(d->getValue(*design::Descriptor::metaClass().findProperty(unset)).isEmpty()) << unset;
    }
}

} // namespace

TEST(DefaultInterfaceElements, AComponentInterfaceIsFiledUnderItsName)
{
    archtest::SystemModelSkeleton s;
    const design::ComponentInterface ci = CreateDefaultComponentInterface(s.systemModel, u"Comp");
    EXPECT_EQ(ci->getName(), u"Comp");
    EXPECT_EQ(ci->getModel(), s.model);
    EXPECT_EQ(*s.componentInterfaces()->getOwnedComponentInterfaces().find(u"Comp"), ci);
    EXPECT_EQ(ci->getContainer(), s.componentInterfaces());
    EXPECT_TRUE(ci->getOwnedInputPorts().empty());
}

TEST(DefaultInterfaceElements, ADescriptorDescribesAnInheritedSignal)
{
    archtest::SystemModelSkeleton s;
    const design::Descriptor d = CreateDefaultDescriptor(s.systemModel);
    expectDefault(d);
    EXPECT_TRUE(s.descriptors()->getOwnedDescriptors().contains(d));
}

TEST(DefaultInterfaceElements, PortsAreInputsForType0AndOutputsOtherwise)
{
    archtest::SystemModelSkeleton s;
    const design::ComponentInterface ci = CreateDefaultComponentInterface(s.systemModel, u"Comp");
    for (const int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        const design::Port port = CreateDefaultPort(s.systemModel, ci, static_cast<design::PortType>(type), u"P");
        EXPECT_EQ(port->getName(), u"P");
        EXPECT_EQ(port->getContainer(), ci);
        if (type == 0) {
            const design::InputPort in = design::InputPort::cast(port);
            ASSERT_TRUE(in);
            EXPECT_EQ(in->getPortType(), design::PortType::Input);
            EXPECT_TRUE(ci->getOwnedInputPorts().contains(in));
            expectDefault(in->getDescriptor());
        } else {
            const design::OutputPort out = design::OutputPort::cast(port);
            ASSERT_TRUE(out);
            EXPECT_EQ(out->getPortType(), design::PortType::Output);
            EXPECT_EQ(ci->getOwnedOutputPorts()[ci->getOwnedOutputPorts().size() - 1], out);
            expectDefault(out->getDescriptor());
        }
    }
    EXPECT_EQ(ci->getOwnedInputPorts().size(), 1u);
    EXPECT_EQ(ci->getOwnedOutputPorts().size(), 4u);
    EXPECT_EQ(s.descriptors()->getOwnedDescriptors().size(), 5u);
}
