/*
 * Pins down what code working on the architecture and design metamodels can rely on: the direct
 * base and qualified name of its classes, ownership links that agree from both ends, and
 * attributes that keep their values. The tests that need elements create them in a model of their
 * own. Element variables are handles, so a const one still allows edits through the arrow, and two
 * compare equal when they denote the same element.
 */
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalConn.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/arch/SignalInterface.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/archmodel/design/StatePort.hpp"
#include "platform/modeling/archmodel/design/VantricFunctionInterface.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arch = vn::sysarchModel::arch;
namespace design = vn::sysarchModel::design;
using mdf::core::Model;
using mdf::core::meta::Class;

namespace {

// Given wherever create wants an id; these tests tell elements apart by handle and need no
// particular one.
const auto kNil = boost::uuids::nil_uuid();

} // namespace

TEST(ArchMetamodel, ClassesDeriveAsTheEditingCodeUsesThem)
{
    struct Case {
        const Class& cls;
        // Compared by address below, which works because metaClass() refers to the same Class
        // object on each call for a type.
        const Class* base;
        const char* name;
    };
    // Each row names the direct base, not just some ancestor: InputPort has NumberedPort in
    // between, whereas ControlPort sits right below Port.
    const Case cases[] = {
        {design::NumberedPort::metaClass(), &design::Port::metaClass(), "vn.sysarchModel.design.NumberedPort"},
        {design::InputPort::metaClass(), &design::NumberedPort::metaClass(), "vn.sysarchModel.design.InputPort"},
        {design::StatePort::metaClass(), &design::OutputPort::metaClass(), "vn.sysarchModel.design.StatePort"},
        {design::ControlPort::metaClass(), &design::Port::metaClass(), "vn.sysarchModel.design.ControlPort"},
        {design::VantricFunctionInterface::metaClass(), &design::ComponentInterface::metaClass(),
         "vn.sysarchModel.design.VantricFunctionInterface"},
        {arch::CompositeComponent::metaClass(), &arch::Component::metaClass(),
         "vn.sysarchModel.arch.CompositeComponent"},
        {arch::Component::metaClass(), &arch::Block::metaClass(), "vn.sysarchModel.arch.Component"},
        {arch::AtomicPort::metaClass(), &arch::Port::metaClass(), "vn.sysarchModel.arch.AtomicPort"},
        {arch::SignalConn::metaClass(), &arch::Connection::metaClass(), "vn.sysarchModel.arch.SignalConn"},
        {arch::SignalInterface::metaClass(), &arch::PortInterface::metaClass(), "vn.sysarchModel.arch.SignalInterface"},
        {arch::SystemModel::metaClass(), &mdf::core::Element::metaClass(), "vn.sysarchModel.arch.SystemModel"},
    };
    for (const Case& c : cases) {
        // The name is added to the message so that a failure tells which row it came from.
        EXPECT_EQ(c.cls.getBase(), c.base) << c.name;
        EXPECT_EQ(c.cls.getQualifiedName(), c.name);
    }
    // isA looks past the direct base: StatePort's own base is OutputPort, and Port is reached
    // through it.
    EXPECT_TRUE(design::StatePort::metaClass().isA(design::Port::metaClass()));
    // The two namespaces each have a class called Port, and neither the shared name nor the
    // similar role makes them related.
    EXPECT_FALSE(arch::Port::metaClass().isA(design::Port::metaClass()));
}

TEST(ArchMetamodel, SettingTheElementsEndListsItWithItsOwner)
{
    const Model m = Model::create(kNil);
    const arch::BlockConnectorGraph graph = arch::BlockConnectorGraph::create(m, kNil);
    const arch::CompositeComponent c = arch::CompositeComponent::create(m, kNil);
    const arch::AtomicPort p = arch::AtomicPort::create(m, kNil);
    const arch::SignalConn conn = arch::SignalConn::create(m, kNil);

    // Ownership is set from the child's end only, here and in the next two calls. The owners'
    // lists are not touched by the test, so whatever they hold below was entered by the model
    // itself.
    c->setParentGraph(graph);
    p->setBlock(c);
    conn->setGraph(graph);
    // Source and destination may be the same port. Both are references and not ownership, which is
    // why the port's container is still the component afterwards.
    conn->setSrc(p);
    conn->setDst(p);

    // The sizes are asserted and not merely expected, because indexing an empty list would follow.
    ASSERT_EQ(graph->getOwnedBlocks().size(), 1u);
    EXPECT_EQ(graph->getOwnedBlocks()[0], c);
    ASSERT_EQ(c->getOwnedPorts().size(), 1u);
    EXPECT_EQ(c->getOwnedPorts()[0], p);
    EXPECT_EQ(graph->getOwnedConnections()[0], conn);
    EXPECT_EQ(p->getContainer(), c);
    // All four elements were created directly in the model, but only the graph has no container:
    // the component and the connection went to the graph and the port to the component.
    EXPECT_EQ(m->getTopLevelElements(), (std::vector<mdf::core::Element>{graph}));

    // The sub-graph is contained by its component; the action is stored as its code.
    const arch::BlockConnectorGraph sub = arch::BlockConnectorGraph::create(m, kNil);
    c->setSubGraph(sub);
    EXPECT_EQ(sub->getContainer(), c);
    // A bare number is used so that the round trip does not depend on an enumerator's name.
    p->setAction(static_cast<arch::PortAction>(7));
    EXPECT_EQ(static_cast<int>(p->getAction()), 7);
}

TEST(ArchMetamodel, DesignElementsStoreTheirAttributesAndCatalogues)
{
    const Model m = Model::create(kNil);
    const design::Descriptor d = design::Descriptor::create(m, kNil);
    // Attributes never set read as their defaults: an empty string, 0, and for a reference a
    // handle that tests false.
    EXPECT_EQ(d->getDims(), u"");
    EXPECT_EQ(d->getDimsMode(), 0);
    EXPECT_FALSE(d->getDataType());
    d->setDims(u"[2,3]");
    // A negative value must come back unchanged, neither clamped nor turned into a large unsigned
    // number.
    d->setComplexity(-1);
    EXPECT_EQ(d->getDims(), u"[2,3]");
    EXPECT_EQ(d->getComplexity(), -1);

    const design::ComponentInterface ci = design::ComponentInterface::create(m, kNil);
    EXPECT_EQ(ci->getContentCS(), (design::ChecksumWords{0, 0, 0, 0}));
    // The last word has all 32 bits set, so it would show any narrowing or sign change on the way
    // through the store.
    ci->setContentCS({1, 2, 3, 0xffffffffu});
    EXPECT_EQ(ci->getContentCS(), (design::ChecksumWords{1, 2, 3, 0xffffffffu}));
    // Above 2147483647, the largest signed 32-bit number, so an id stored as a signed int would
    // come back negative.
    ci->setSID(4000000000u);
    EXPECT_EQ(ci->getSID(), 4000000000u);

    const design::InputPort in = design::InputPort::create(m, kNil);
    in->setPortType(design::PortType::Input);
    in->setDescriptor(d);
    // The opposite direction to the previous test: the owner's list is edited and the child's
    // container has to follow.
    ci->getOwnedInputPorts().append(in);
    EXPECT_EQ(in->getContainer(), ci);
    EXPECT_EQ(in->getDescriptor(), d);

    const design::ComponentInterfaceCatalog cat = design::ComponentInterfaceCatalog::create(m, kNil);
    // The catalogue finds its entries by name, so the interface is named before it is filed.
    ci->setName(u"model/Controller");
    cat->getOwnedComponentInterfaces().insert(ci);
    // find gives an iterator, and dereferencing it yields the handle; this relies on the name
    // being present.
    EXPECT_EQ(*cat->getOwnedComponentInterfaces().find(u"model/Controller"), ci);

    const design::DataTypeCatalog types = design::DataTypeCatalog::create(m, kNil);
    const design::DataType dt = design::DataType::create(m, kNil);
    dt->setName(u"Bus1");
    dt->setPrefix(u"Bus:");
    types->getOwnedDataTypes().insert(dt);
    // The prefix is an attribute like others and no part of the key: "Bus1" alone finds the type.
    // The first dereference gives the handle, the arrow then reaches the element.
    EXPECT_EQ((*types->getOwnedDataTypes().find(u"Bus1"))->getPrefix(), u"Bus:");
}
