// Without the registry component the block finder is missing: the port interface then finds no
// block of any name, and asks for the finder again once the component is there. The finder, once
// made, is kept for the life of the process: this runs in a program of its own, and in a fresh start
// of it each time.

#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceOpValidator.hpp"

#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"
#include "tests/support/FreshProcess.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

namespace im = vn::mdfcore::interfaceModel;
namespace utils = vn::interfaceModel::utils;

// The identifier of the message the call raises; empty when it returns normally.
template <class F>
std::string raised(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.get_message_id().getName();
    }
    return {};
}

} // namespace

TEST(MissingBlockFinder, NoFinderMeansNoBlockIsFoundUntilTheComponentIsThere)
{
    const auto scenario = [] {
        const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
        vntest::DiagramBuilder b;
        b.block(CONSTANT_BLOCK, u"Taken", 0, 1);
        const im::Component component = b.root().getComponent();
        im::PortBlock pb = im::PortBlock::create(component->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(1);
        component->addInterfacePort(INTERFACE_ELEMENT_COMPOSITE_INPORT, pb, 1, u"bus");
        const auto rename = [&](const std::u16string& name) {
            return raised([&] {
                vn::interfaceModel::PortInterfaceOpValidatorFactory::getInstance()
                    .createOpValidator(INTERFACE_ELEMENT_COMPOSITE_INPORT)
                    ->validateRenamePort(&b.root(), 1, name);
            });
        };

        ASSERT_EQ(utils::getBlockFinderInstance(), nullptr) << "no component installed";
        EXPECT_FALSE(utils::blockFinderFindsBlock(u"Taken", &b.root()));
        EXPECT_EQ(rename(u"Taken"), "") << "the block's name is not known to be taken";
        EXPECT_EQ(rename(u"bus2"), "");
        EXPECT_EQ(utils::makeCompositePortNameUnique(u"Taken", &b.root(), nullptr), u"Taken");
        EXPECT_EQ(utils::makeCompositePortNameUnique(u"bus", &b.root(), nullptr), u"bus1") << "ports still count";

        vntest::RecordingObjectFactory objects;
        const vn::sysarch::BlockFinder* finder = utils::getBlockFinderInstance();
        ASSERT_NE(finder, nullptr) << "asked again";
        EXPECT_EQ(rename(u"Taken"), "Vantric:blocks:DupBlockName");
        EXPECT_EQ(utils::makeCompositePortNameUnique(u"Taken", &b.root(), nullptr), u"Taken1");
    };
    VN_EXPECT_IN_A_FRESH_PROCESS(scenario);
}
