#pragma once
// What happens when a block leaves a graph. The graph library asks the exported factories for the
// remove template of the block, which gets setUp(graph, block, flag); the library then runs
// doCleanupAccessToBlock and doUpdateGraphicalInterface while the block is still in the graph.
//
// Factories hand out shared pointers; the do-nothing template is one process-wide instance handed
// out with a deleter that does nothing (it keeps no graph or block).

#include "buildinfo/vn_export.hpp"

#include <memory>

class VNBlock;
class vnGraph;

class VN_EXPORT GraphRemoveBlockTemplate {
public:
    // The template of the block: a numbered port block (not inserted by the engine for a callable
    // function's I/O or composite-port handling) and a subsystem-reference port block get the ones
    // the object factory makes by class name (possibly null); then, only with the flag false, the
    // generic kinds the generic template, a subsystem the subsystem template, the configurator kinds,
    // a state accessor and a state owner theirs; otherwise the do-nothing template.
    static std::shared_ptr<GraphRemoveBlockTemplate> create(vnGraph* graph, VNBlock* block, bool flag);
    // As create with the flag false and without the class-name templates, and the argument-block
    // template for types 46 and 47 before the do-nothing one.
    static std::shared_ptr<GraphRemoveBlockTemplate> createGenericTemplate(vnGraph* graph, VNBlock* block);

    GraphRemoveBlockTemplate() = default;
    GraphRemoveBlockTemplate(const GraphRemoveBlockTemplate&) = delete;
    GraphRemoveBlockTemplate& operator=(const GraphRemoveBlockTemplate&) = delete;

    virtual ~GraphRemoveBlockTemplate();
    // Stores the three fields.
    virtual void setUp(vnGraph* graph, VNBlock* block, bool flag);
    virtual void doCleanupAccessToBlock();
    virtual void doUpdateGraphicalInterface();
    // The graph library's two queries; false here, nothing overrides them.
    virtual bool unnamedQuery6() const;
    virtual bool unnamedQuery7() const;

    vnGraph* getGraph() const noexcept { return mGraph; }
    VNBlock* getBlock() const noexcept { return mBlock; }
    bool getFlag() const noexcept { return mFlag; }

private:
    vnGraph* mGraph = nullptr;
    VNBlock* mBlock = nullptr;
    bool mFlag = false;
};
