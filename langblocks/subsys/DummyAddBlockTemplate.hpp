#pragma once
// The add template of the kinds without bookkeeping: it does nothing. One process-wide instance.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT DummyAddBlockTemplate : public GraphAddBlockTemplate {
public:
    static DummyAddBlockTemplate& getInstance();

    ~DummyAddBlockTemplate() override;
    // The one operation the do-nothing template adds; empty.
    virtual void unnamed7();

private:
    DummyAddBlockTemplate() = default;
};
