#pragma once
// Pieces of the port-interface tests: the message a call raises, and a subsystem whose interface
// component the test fills port block by port block, as loading files them.
//
//   class MyTest : public iftest::InterfaceFixture {};
//   TEST_F(MyTest, ...) {
//       auto& a = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"a.b");   // Out "Out1"
//       EXPECT_EQ(iftest::raised([&] { ... }), (iftest::Message{"Vantric:...", {...}}));
//   }

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <iterator>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace iftest {

using lbtest::Message;
using lbtest::messageOf;
using lbtest::raised;

// A subsystem "S" (with the composite-ports switch on) whose graph's interface component the test
// fills: each portBlock() adds a numbered port block to the graph (the legacy add, the data-model
// switch being off) and files it in the component as the next port block of the port of that kind,
// number and name.
class InterfaceFixture : public lbtest::LangBlocksTest {
protected:
    InterfaceFixture()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 0);
    }

    vn::mdfcore::interfaceModel::Component component() const { return ss.graph->getComponent(); }

    // The block is named after the port, with the port block's index when it is not the first
    // ("bus", "bus2" ...) unless a name is given.
    lbtest::TestNumberedPort& portBlock(int kind, int number, const std::u16string& portName,
                                        const std::u16string& element = u"", std::u16string blockName = u"")
    {
        namespace im = vn::mdfcore::interfaceModel;
        const bool input = kind == INTERFACE_ELEMENT_INPORT || kind == INTERFACE_ELEMENT_COMPOSITE_INPORT;
        const im::Component c = component();
        im::PortDefinition existing;
        if (input) {
            existing = c->getOwnedInputPorts().findByKey2(portName);
        } else {
            existing = c->getOwnedOutputPorts().findByKey2(portName);
        }
        const int index = existing.isValid() && !existing->getPortBlocks().empty()
                              ? static_cast<int>(std::prev(existing->getPortBlocks().end()).key()) + 1
                              : 1;
        if (blockName.empty()) {
            blockName = index == 1 ? portName : portName + fl::i18n::to_ustring(std::to_string(index));
        }
        auto& block = dynamic_cast<lbtest::TestNumberedPort&>(
            b.add(input ? INPORT_BLOCK : OUTPORT_BLOCK, blockName, input ? 0 : 1, input ? 1 : 0, ss.graph));
        block.setIsComposite(kind == INTERFACE_ELEMENT_COMPOSITE_INPORT || kind == INTERFACE_ELEMENT_COMPOSITE_OUTPORT);
        block.setPortNumber(number);
        im::PortBlock pb = im::PortBlock::create(c->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(index);
        pb->setElement(element);
        block.setModeledBlock(pb);
        c->addInterfacePort(kind, pb, number, portName);
        return block;
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
    vntest::DiagramBuilder::Subsystem ss;
};

} // namespace iftest
