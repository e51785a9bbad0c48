#include "platform/blockdiagram/topology/ArrangeableHierarchy.hpp"

#include "platform/blockdiagram/diagramgraph/VNGrEngineContext.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ArrangeableHierarchy, GraphsComeDepthFirstWithTheirOwningBlocks)
{
    vntest::DiagramBuilder b;
    auto a = b.subsystem(u"A", 0, 0);
    auto c = b.subsystem(u"C", 0, 0, a.graph);
    auto d = b.subsystem(u"D", 0, 0);
    const vntopo::ArrangeableHierarchy h = vntopo::ArrangeableHierarchy::fromDiagram(b.diagram());
    const auto& graphs = h.getGraphsDepthFirst();
    ASSERT_EQ(graphs.size(), 4U);
    EXPECT_EQ(graphs[0].graph, &b.root());
    EXPECT_EQ(graphs[0].parent, nullptr);
    EXPECT_EQ(graphs[1].graph, a.graph);
    EXPECT_EQ(graphs[2].graph, c.graph); // inside A, before D
    EXPECT_EQ(graphs[2].parent, c.block);
    EXPECT_EQ(graphs[3].parent, d.block);
    EXPECT_EQ(h.getParent(a.graph), a.block);
    EXPECT_EQ(h.getParent(&b.root()), nullptr);
}

TEST(GraphicalEngineContext, TheRecordingOneReadsTheDiagramAndNoneIsADiagnostic)
{
    vntest::DiagramBuilder b;
    b.subsystem(u"A", 0, 0);
    {
        vntest::ScopedEngineContexts ctx;
        EXPECT_EQ(vngr::getVNGrEngineContext().getArrangeableHierarchy(&b.diagram()).getGraphsDepthFirst().size(), 2U);
        EXPECT_EQ(ctx.graphicalEngine.rec.texts(), std::vector<std::string>{"getArrangeableHierarchy(model)"});
    }
    const vngr::VNGrEngineContext* previous = vngr::setVNGrEngineContext(nullptr);
    EXPECT_ANY_THROW(vngr::getVNGrEngineContext());
    vngr::setVNGrEngineContext(const_cast<vngr::VNGrEngineContext*>(previous));
}

} // namespace
