#pragma once
// The remove template of the kinds without bookkeeping: it does nothing and keeps no graph or block.
// One process-wide instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT DummyRemoveBlockTemplate : public GraphRemoveBlockTemplate {
public:
    static DummyRemoveBlockTemplate& getInstance();

    ~DummyRemoveBlockTemplate() override;
    void setUp(vnGraph* graph, VNBlock* block, bool flag) override;

private:
    DummyRemoveBlockTemplate() = default;
};
