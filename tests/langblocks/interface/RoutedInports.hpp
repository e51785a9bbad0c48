#pragma once
// A virtual subsystem "S" with real Inport blocks In1..InN (made as the engine makes them, through
// the default Inport), each driving a sink "G<name>" inside, and a source "C<name>" outside driving
// each subsystem input: after compile, a sink's source tells which subsystem input its Inport serves.

#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/TestBlock.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace iftest {

template <std::size_t N>
struct RoutedInports {
    vntest::DiagramBuilder::Subsystem ss;
    std::array<InportBlock*, N> inports{};
    std::array<vntest::TestBlock*, N> sources{};
    std::array<vntest::TestBlock*, N> sinks{};

    explicit RoutedInports(vntest::DiagramBuilder& b)
    {
        ss = b.subsystem(u"S", 0, 0, nullptr, /*isVirtual*/ true);
        for (std::size_t i = 0; i < N; ++i) {
            const std::u16string name = u"In" + std::u16string(1, static_cast<char16_t>(u'1' + i));
            auto block = std::unique_ptr<InportBlock>(
                static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(&b.blockContext())));
            inports[i] = &b.adopt(std::move(block), name, ss.graph);
            sources[i] = &b.block(CONSTANT_BLOCK, u"C" + name, 0, 1);
            sinks[i] = &b.block(GROUND_BLOCK, u"G" + name, 1, 0, ss.graph);
            b.connect(*inports[i], 0, *sinks[i], 0);
        }
        ss.block->setGrNumInputPorts(static_cast<int>(N));
        for (std::size_t i = 0; i < N; ++i) {
            b.connect(*sources[i], 0, *ss.block, static_cast<int>(i));
        }
    }
};

} // namespace iftest
