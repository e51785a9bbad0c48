#pragma once
// The test host for the language blocks: the diagram builder's factories of this library's block
// classes and this library's graph-template factories, so that built and compiled diagrams hold real
// blocks and adding a block to a graph runs its real template.
//
//   class MyTest : public lbtest::LangBlocksTest {};   // `b` is a builder with the factories
//   TEST_F(MyTest, ...) { auto ss = b.subsystem(u"S", 1, 1); ... b.compile(); }
//
// Each block issue adds its class's factory to langBlockFactories() and, once the library's template
// factories exist, their registration to registerLangBlocksTemplates() (LangBlocksHost.cpp). A type
// code without a factory stays a TestBlock.

#include "platform/blockdiagram/diagramgraph/GraphTemplateRegistry.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lbtest {

// The library's block classes by type code.
vntest::BlockFactories langBlockFactories();
// Registers the library's exported add and remove template factories with the graph.
void registerLangBlocksTemplates(vnGraphTemplateRegistry& registry);

// While it lives: the library's templates registered (the registry's earlier registrations come
// back when it goes) and a builder made with the library's factories.
class LangBlocksHost {
public:
    explicit LangBlocksHost(std::u16string name = u"model");
    LangBlocksHost(const LangBlocksHost&) = delete;
    LangBlocksHost& operator=(const LangBlocksHost&) = delete;

    vntest::DiagramBuilder& builder() noexcept { return mBuilder; }

private:
    struct Templates {
        Templates();
        vnGraphTemplateRegistry::Scope scope;
    };
    Templates mTemplates; // made first, gone last: the builder's blocks leave their graphs before
    vntest::DiagramBuilder mBuilder;
};

// A test fixture with a host; `b` is its builder.
class LangBlocksTest : public ::testing::Test {
protected:
    LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
};

} // namespace lbtest
