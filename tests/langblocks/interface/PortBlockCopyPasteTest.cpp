// Copy and paste of composite port blocks: the copy information a block carries, the options that
// decide the name and element it joins the target interface under, and the paste's shared renames.

#include "langblocks/interface/CopyHandler.hpp"
#include "langblocks/interface/CopyHandlerImpl.hpp"
#include "langblocks/interface/NotifyCopy.hpp"
#include "langblocks/interface/NotifyPaste.hpp"
#include "langblocks/interface/PasteHandler.hpp"
#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using lbtest::TestNumberedPort;
using PortInterface::UniquificationOption;
using vn::interfaceModel::PortBlockCopyInfo;

// Every test starts with an empty subsystem S and both features on. Blocks enter through paste,
// and portNames reads back the interface that resulted.
class PortBlockCopyPasteTest : public lbtest::LangBlocksTest {
protected:
    PortBlockCopyPasteTest()
    {
        b.diagram().setStrictBusMsg(2);
        ss = b.subsystem(u"S", 0, 0);
    }

    // A block of the kind that carries copy information and enters S through the graph-add template.
    TestNumberedPort& paste(const std::u16string& blockName, const std::u16string& port, const std::u16string& element,
                            UniquificationOption option, bool input = true, bool composite = true)
    {
        auto block = std::make_unique<TestNumberedPort>(input ? INPORT_BLOCK : OUTPORT_BLOCK, nullptr);
        // An inport block has no input and one output inside its subsystem, and an outport block
        // the reverse.
        block->setGrNumInputPorts(input ? 0 : 1);
        block->setGrNumOutputPorts(input ? 1 : 0);
        block->setIsComposite(composite);
        // The port block index is fixed at 1 for each block made here. The information must be in
        // place before adopt, which uses it up.
        block->setCopyInfo(std::make_shared<PortBlockCopyInfo>(port, element, 1, option));
        return b.adopt(std::move(block), blockName, ss.graph);
    }

    // The names of S's input (output) ports in number order.
    std::vector<std::u16string> portNames(bool input = true)
    {
        std::vector<std::u16string> names;
        const im::Component component = ss.graph->getComponent();
        if (input) {
            for (const auto port : component->getOwnedInputPorts()) {
                names.push_back(port->getName());
            }
        } else {
            for (const auto port : component->getOwnedOutputPorts()) {
                names.push_back(port->getName());
            }
        }
        return names;
    }

    // Member initializers run before the constructor's body, so both features are already on when
    // S is built there.
    vnfeature::ScopedValue dataModel{*VNFEAT_DataModel, 1};
    vnfeature::ScopedValue composite{*VNFEAT_CompositePorts, 1};
    vntest::ScopedEngineContexts ctx;
    // paste and portNames work on whatever subsystem this holds, so a test can assign another one
    // to start on an empty interface.
    vntest::DiagramBuilder::Subsystem ss;
};

} // namespace

TEST_F(PortBlockCopyPasteTest, UniquifyingInsideOnePasteGivesBothBlocksOneNewPort)
{
    // This block takes the name Bus, so a block that must be unique has to move on to Bus1.
    paste(u"p0", u"Bus", u"a", UniquificationOption::KeepNames);
    {
        // The scope gives the adds inside it a common rename map. The first block records Bus to
        // Bus1, and the second finds that entry instead of searching for a free name, which would
        // give Bus2.
        const PortInterface::NotifyPaste scope(ss.graph);
        TestNumberedPort& first = paste(u"p1", u"Bus", u"a", UniquificationOption::UniquifyPortNames);
        TestNumberedPort& second = paste(u"p2", u"Bus", u"b", UniquificationOption::UniquifyPortNames);
        EXPECT_EQ(first.getPortName(), u"Bus1");
        EXPECT_EQ(second.getPortName(), u"Bus1") << "the second block takes the first block's rename";
        EXPECT_EQ(first.getCopyInfo(), nullptr) << "used up by the add";
    }
    EXPECT_EQ(portNames(), (std::vector<std::u16string>{u"Bus", u"Bus1"}));
    // The inner block has ended, so its scope has closed and nothing is left to affect later adds.
    EXPECT_FALSE(PortInterface::PasteHandler::isPasteActive());
}

TEST_F(PortBlockCopyPasteTest, JoiningExistingPortsPutsBothBlocksIntoTheSameNamedPort)
{
    paste(u"p0", u"Bus", u"a", UniquificationOption::KeepNames);
    const PortInterface::NotifyPaste scope(ss.graph);
    // The elements a, b and c do not overlap, so each block joins Bus without a change to its
    // element.
    EXPECT_EQ(paste(u"p1", u"Bus", u"b", UniquificationOption::JoinExistingPorts).getPortName(), u"Bus");
    EXPECT_EQ(paste(u"p2", u"Bus", u"c", UniquificationOption::JoinExistingPorts).getPortName(), u"Bus");
    EXPECT_EQ(portNames(), (std::vector<std::u16string>{u"Bus"}));
}

TEST_F(PortBlockCopyPasteTest, WithoutAPasteEachBlockIsMadeUniqueOnItsOwn)
{
    paste(u"p0", u"Bus", u"a", UniquificationOption::KeepNames);
    // No paste scope is open, so no rename is remembered. The first block gets Bus1, and the
    // second finds both Bus and Bus1 taken and gets Bus2, although they came from the same port.
    EXPECT_EQ(paste(u"p1", u"Bus", u"a", UniquificationOption::UniquifyPortNames).getPortName(), u"Bus1");
    EXPECT_EQ(paste(u"p2", u"Bus", u"b", UniquificationOption::UniquifyPortNames).getPortName(), u"Bus2");
}

TEST_F(PortBlockCopyPasteTest, AnOverlappingOutportElementTakesTheFirstFreeNumberedComponent)
{
    struct Case {
        std::u16string taken;
        std::u16string result;
    };
    // A number at the end of the element is dropped before counting starts again at 1. So a.b
    // becomes a.b1, and a.b7 also becomes a.b1, not a.b8 or a.b71.
    for (const Case& c : {Case{u"a.b", u"a.b1"}, Case{u"a.b7", u"a.b1"}}) {
        SCOPED_TRACE(std::string(c.taken.begin(), c.taken.end()));
        // Each case gets a subsystem of its own, since elements left from the case before would
        // change which number is free.
        ss = b.subsystem(c.taken == u"a.b" ? u"T" : u"U", 0, 0);
        paste(u"o0", u"Bus", c.taken, UniquificationOption::KeepNames, false);
        const PortInterface::NotifyPaste scope(ss.graph);
        TestNumberedPort& first = paste(u"o1", u"Bus", c.taken, UniquificationOption::JoinExistingPorts, false);
        // By now a.b1 is taken by the first block, yet the second gets it too, because the open
        // paste answers from its rename map and does not look for a.b2.
        TestNumberedPort& second = paste(u"o2", u"Bus", c.taken, UniquificationOption::JoinExistingPorts, false);
        EXPECT_EQ(first.getPortName(), u"Bus");
        EXPECT_EQ(first.getElement(), c.result);
        EXPECT_EQ(second.getElement(), c.result) << "the same decision for the same component";
    }
}

TEST_F(PortBlockCopyPasteTest, ASimpleBlockWithCopyInformationKeepsItsStoredNameAndElement)
{
    // The option asks for a unique name, but the block is not composite, so the add leaves Speed
    // and the empty element alone.
    TestNumberedPort& block = paste(u"p", u"Speed", u"", UniquificationOption::UniquifyPortNames, true, false);
    EXPECT_EQ(block.getPortName(), u"Speed");
    EXPECT_EQ(portNames(), (std::vector<std::u16string>{u"Speed"}));
}

TEST_F(PortBlockCopyPasteTest, AThrowingAddLeavesTheBlockWithoutItsCopyInformation)
{
    paste(u"p", u"Speed", u"", UniquificationOption::KeepNames, true, false);
    // The block first enters normally as part of Bus. Only the information set next, which names
    // the simple port Speed, makes the second add fail.
    TestNumberedPort& block = paste(u"q", u"Bus", u"a", UniquificationOption::KeepNames);
    // The name of a simple port is no composite port's.
    block.setCopyInfo(std::make_shared<PortBlockCopyInfo>(u"Speed", u"x", 1, UniquificationOption::KeepNames));
    EXPECT_ANY_THROW(PortInterface::CopyHandler::addBlockToGraphUsingCopyInfo(ss.graph, &block));
    // The add takes the information off the block even when it throws, so a later add cannot pick
    // up the stale name.
    EXPECT_EQ(block.getCopyInfo(), nullptr);
}

TEST_F(PortBlockCopyPasteTest, TheCopyOptionIsTakenOnlyForTheAnnouncedGraphAndScopesPopOnlyTheirOwn)
{
    TestNumberedPort& block = paste(u"p", u"Bus", u"a", UniquificationOption::KeepNames);
    auto other = b.subsystem(u"O", 0, 0);
    {
        // Opening the scope puts an entry for S on top of the active copies, and closing it
        // removes that entry.
        const PortInterface::NotifyCopy copy(ss.graph, UniquificationOption::JoinExistingPorts);
        EXPECT_TRUE(PortInterface::CopyHandler::isCopyActiveForGraph(ss.graph->getHandle()));
        const auto info = std::dynamic_pointer_cast<PortBlockCopyInfo>(block.createCopyInfo());
        // The cast gives null for another kind of copy information, so this stops the test before
        // the pointer is used.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getUniquificationOption(), UniquificationOption::JoinExistingPorts);
        EXPECT_EQ(info->getPortName(), u"Bus");
        EXPECT_EQ(info->getElement(), u"a");
        EXPECT_EQ(info->getPortBlockIndex(), 1);
        {
            // Only the top entry counts. With one for O above it, S no longer appears to be
            // copied, and a block of S falls back to KeepNames although the entry of S is still
            // open.
            const PortInterface::NotifyCopy inner(other.graph, UniquificationOption::UniquifyPortNames);
            EXPECT_FALSE(PortInterface::CopyHandler::isCopyActiveForGraph(ss.graph->getHandle()));
            EXPECT_EQ(std::dynamic_pointer_cast<PortBlockCopyInfo>(block.createCopyInfo())->getUniquificationOption(),
                      UniquificationOption::KeepNames)
                << "the top entry is of another graph";
        }
        // Closing the inner scope removed its own entry and no other, so the one for S is on top
        // again.
        EXPECT_TRUE(PortInterface::CopyHandler::isCopyActiveForGraph(ss.graph->getHandle()));
    }
    EXPECT_FALSE(PortInterface::CopyHandler::isCopyActiveForAnyGraph());
}

TEST_F(PortBlockCopyPasteTest, WithCompositePortsOffTheScopesDoNothing)
{
    TestNumberedPort& block = paste(u"p", u"Speed", u"", UniquificationOption::KeepNames, true, false);
    // The block gets copy information on purpose, so the refusal at the end cannot come from a
    // lack of it.
    block.setCopyInfo(std::make_shared<PortBlockCopyInfo>(u"X", u"", 1, UniquificationOption::KeepNames));
    // The feature has to be off before the scopes are opened. Locals are destroyed in reverse
    // order, so it is also still off when the scopes close.
    const vnfeature::ScopedValue off(*VNFEAT_CompositePorts, 0);
    const PortInterface::NotifyCopy copy(ss.graph, UniquificationOption::UniquifyPortNames);
    const PortInterface::NotifyPaste pasting(ss.graph);
    EXPECT_FALSE(PortInterface::CopyHandler::isCopyActiveForAnyGraph());
    EXPECT_FALSE(PortInterface::PasteHandler::isPasteActive());
    EXPECT_FALSE(PortInterface::CopyHandler::willUseCopyInfoForAdd(ss.graph, &block));
}

TEST_F(PortBlockCopyPasteTest, TheRenameMapKeepsTheFirstDecisionAndHashesAsTheBoostScheme)
{
    const PortInterface::NotifyPaste scope(ss.graph);
    PortInterface::PasteHandler::addToPasteRenameMap(nullptr, u"Bus", -1, u"Bus", u"Bus1");
    // This has the same key as the call before but another new name. The first entry stays, so the
    // lookup answers Bus1 and not Bus9; blocks pasted earlier already rely on it.
    PortInterface::PasteHandler::addToPasteRenameMap(nullptr, u"Bus", -1, u"Bus", u"Bus9");
    EXPECT_EQ(PortInterface::PasteHandler::lookupPasteRenameMap(nullptr, u"Bus", -1, u"Bus"), u"Bus1");
    // The number is part of the key: 0 in place of -1 finds nothing.
    EXPECT_FALSE(PortInterface::PasteHandler::lookupPasteRenameMap(nullptr, u"Bus", 0, u"Bus").has_value());

    // combine(seed, v) = seed ^ (v + 0x9e3779b9 + (seed << 6) + (seed >> 2)) over the three fields.
    const auto combine = [](std::uint64_t seed, std::uint64_t v) {
        // Unsigned 64-bit arithmetic wraps round on overflow, which the scheme counts on. From
        // seed 0 the letter B, 0x42, gives 0x9e3779fb.
        return seed ^ (v + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
    };
    // "Bus": three code units folded from seed 0.
    const std::uint64_t bus = combine(combine(combine(0, u'B'), u'u'), u's');
    std::uint64_t expected = combine(0, bus);
    // The -1 is made 64 bits wide before it becomes unsigned, so it enters as 64 one bits. A
    // 32-bit conversion would give another hash.
    expected = combine(expected, static_cast<std::uint64_t>(std::int64_t{-1}));
    // This step cannot be left out, because combining a 0 still changes the seed.
    expected = combine(expected, 0); // the empty part hashes to 0
    EXPECT_EQ(PortInterface::PasteRenameKeyHash()({u"Bus", -1, u""}), expected);
}
