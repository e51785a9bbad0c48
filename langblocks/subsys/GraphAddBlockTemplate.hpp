#pragma once
// What happens when a block enters a graph. The graph library asks the exported factories for the
// add template of the block and runs its operations: doSetupAccessToBlock, then
// doUpdateGraphicalInterface and doCopyDataFromScratch. The kind of block chooses the template
// (create, createGenericTemplate below); kinds without bookkeeping get the shared do-nothing
// template.
//
// Factories hand out shared pointers; the do-nothing template is one process-wide instance handed
// out with a deleter that does nothing, and every add factory call overwrites its fields.

#include "buildinfo/vn_export.hpp"

#include <memory>

class VNBlock;
class VNRootBD;
class vnGraph;

class VN_EXPORT GraphAddBlockTemplate {
public:
    // The template of the block (first match): a numbered port block that the engine did not insert
    // for a callable function's I/O or for composite-port handling gets the numbered-port template;
    // a subsystem-reference port block the one the object factory makes by class name (possibly
    // null); the generic kinds (types 22, 42, 49, 57, 62, 148, control-port blocks, observer ports)
    // the generic template; a subsystem the subsystem template (flag two = flagTwo); the four
    // configurator kinds theirs (a state configurator's with flag two false); a state accessor and a
    // state owner theirs; anything else the do-nothing template. Every template gets the diagram,
    // graph, block and flag one.
    static std::shared_ptr<GraphAddBlockTemplate> create(VNRootBD* rootBD, vnGraph* graph, VNBlock* block, bool flagOne,
                                                         bool flagTwo);
    // As create without the first two choices, with flag one false, flag two false for the
    // subsystem template and true for the state configurator's, and the argument-block template for
    // types 46 and 47 before the do-nothing one.
    static std::shared_ptr<GraphAddBlockTemplate> createGenericTemplate(VNRootBD* rootBD, vnGraph* graph,
                                                                        VNBlock* block);

    GraphAddBlockTemplate() = default;
    GraphAddBlockTemplate(const GraphAddBlockTemplate&) = delete;
    GraphAddBlockTemplate& operator=(const GraphAddBlockTemplate&) = delete;

    virtual ~GraphAddBlockTemplate();
    virtual void doSetupAccessToBlock();
    virtual void doUpdateGraphicalInterface();
    virtual void doCopyDataFromScratch();
    // The graph library's sixth operation; nothing here overrides it.
    virtual void unnamed6();

    VNRootBD* getRootBD() const noexcept { return mRootBD; }
    vnGraph* getGraph() const noexcept { return mGraph; }
    VNBlock* getBlock() const noexcept { return mBlock; }
    bool getFlagOne() const noexcept { return mFlagOne; }
    bool getFlagTwo() const noexcept { return mFlagTwo; }
    // What the factories write.
    void setFields(VNRootBD* rootBD, vnGraph* graph, VNBlock* block, bool flagOne) noexcept;
    void setFlagTwo(bool flagTwo) noexcept { mFlagTwo = flagTwo; }

private:
    VNRootBD* mRootBD = nullptr;
    vnGraph* mGraph = nullptr;
    VNBlock* mBlock = nullptr;
    bool mFlagOne = false;
    bool mFlagTwo = false;
};
