#pragma once
// A compile target that stands for the engine's concrete one, and the scripting that makes the
// recording engine context hand it out.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/RecordingCompTgt.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <filesystem>
#include <memory>

#include <string>
#include <vector>

namespace mrtest {

class TestCompTgt : public vntest::RecordingCompTgt {
public:
    using vntest::RecordingCompTgt::RecordingCompTgt;
    ~TestCompTgt() override { ++destroyed(); }

    bool isParentGeneratingCode() const override { return parentGeneratesCode; }
    // The concrete target's adjustment of a sample time, recorded (none by default).
    vnsvDiagnosticImpl* adjustBlockSampleTimes(const SampleTimeHandle& oldRate, const SampleTimeHandle& newRate) override
    {
        return rec.call<vnsvDiagnosticImpl*>("adjustBlockSampleTimes", static_cast<vnsvDiagnosticImpl*>(nullptr), oldRate,
                                             newRate);
    }
    void destroyDataForExecution() override
    {
        vntest::RecordingCompTgt::destroyDataForExecution();
        ++executionDataReleases;
    }

    // Targets destroyed so far in the process.
    static int& destroyed()
    {
        static int count = 0;
        return count;
    }

    bool parentGeneratesCode = false;
    int executionDataReleases = 0;
};

// The engine context makes a TestCompTgt for every model block that asks.
inline void scriptCompTgts(vntest::RecordingVNContext& engine)
{
    engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        return new TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
    });
}

// For the object's lifetime, model blocks in loaded model files are real model blocks and the search
// path is a temporary folder of model files alone; the earlier maker and search path come back after.
class ModelFilesOnSearchPath {
public:
    ModelFilesOnSearchPath()
        : mPreviousMaker(vnsBlockDiagramLoader::setBlockMaker(MODELREFERENCE_BLOCK,
                                                              [](VnBlockContext* c) {
                                                                  return std::unique_ptr<VNBlock>(
                                                                      ModelRefBlock::CreateDefaultBlock(c));
                                                              })),
          mPreviousPath(vnsFileNameUtils::getSearchPath())
    {
        vnsFileNameUtils::setSearchPath({folder.path()});
    }
    ~ModelFilesOnSearchPath()
    {
        vnsFileNameUtils::setSearchPath(mPreviousPath);
        vnsBlockDiagramLoader::setBlockMaker(MODELREFERENCE_BLOCK, mPreviousMaker);
    }
    ModelFilesOnSearchPath(const ModelFilesOnSearchPath&) = delete;
    ModelFilesOnSearchPath& operator=(const ModelFilesOnSearchPath&) = delete;

    vntest::TempFolder folder;

private:
    vnsBlockDiagramLoader::BlockMaker mPreviousMaker;
    std::vector<std::filesystem::path> mPreviousPath;
};

} // namespace mrtest
