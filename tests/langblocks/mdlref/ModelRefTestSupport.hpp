#pragma once
// A compile target that stands for the engine's concrete one, and the scripting that makes the
// recording engine context hand it out.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <string>
#include <vector>

namespace mrtest {

class TestCompTgt : public vnMdlRefCompTgt {
public:
    using vnMdlRefCompTgt::vnMdlRefCompTgt;
    ~TestCompTgt() override { ++destroyed(); }

    bool isParentGeneratingCode() const override { return parentGeneratesCode; }
    void destroyDataForExecution() override { ++executionDataReleases; }
    void regExportedMdlInfo(const vnMdlRefExportedMdlInfo& info) override { registered.push_back(info); }

    // Targets destroyed so far in the process.
    static int& destroyed()
    {
        static int count = 0;
        return count;
    }

    bool parentGeneratesCode = false;
    int executionDataReleases = 0;
    std::vector<vnMdlRefExportedMdlInfo> registered;
};

// The engine context makes a TestCompTgt for every model block that asks.
inline void scriptCompTgts(vntest::RecordingVNContext& engine)
{
    engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        return new TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
    });
}

} // namespace mrtest
