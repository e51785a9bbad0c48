#pragma once
// A compile target that stands for the engine's concrete one, and the scripting that makes the
// recording engine context hand it out.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mrtest {

class TestCompTgt : public vntest::RecordingCompTgt {
public:
    using vntest::RecordingCompTgt::RecordingCompTgt;
    ~TestCompTgt() override { ++destroyed(); }

    // A test's answer, else the target's own from the root and its compiled diagram.
    bool isParentGeneratingCode() const override
    {
        return parentGeneratesCode.has_value() ? *parentGeneratesCode : vnMdlRefCompTgt::isParentGeneratingCode();
    }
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

    std::optional<bool> parentGeneratesCode;
    int executionDataReleases = 0;
};

// Whether each of the four simulation modes is offered (Normal, Accelerator, SIL, PIL) by the
// process's choice table, as the last evaluated block left it.
inline std::vector<bool> offeredModes()
{
    const EnumMsgIds* modes = ModelRefBlockPrmDescs::getMutableEnumMsgIdValues();
    std::vector<bool> offered(4, false);
    for (int i = 0; i < modes->numEntries(); ++i) {
        const int value = modes->entries()[i].value();
        if (value >= 0 && value < 4) {
            offered[static_cast<std::size_t>(value)] = !modes->entries()[i].disabled();
        }
    }
    return offered;
}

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

// What a referenced model's interface tells a model block without comparison, for tests that give a
// block a cached interface.
struct UncheckedContents {
    bool exportFunctions = false;
    std::vector<std::pair<std::u16string, bool>> resets;       // name, with implicit initialize
    std::vector<std::array<std::u16string, 3>> periodicEvents; // period, offset, index
};

// The block's cached interface (made when it has none) with its unchecked half taken over from a
// model interface holding the contents, as a refresh takes it; the event switches are on meanwhile
// so that the events are read.
inline mdlref::ModelBlockGraphicalIntrfInfo& takeUnchecked(ModelRefBlock& m, const UncheckedContents& c)
{
    if (m.getGraphicalIntrfInfo() == nullptr) {
        m.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&m));
    }
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->isExportFunctionModel = c.exportFunctions;
    for (const auto& [name, withInit] : c.resets) {
        record->resetEvents.push_back({vnsvString(name), withInit});
    }
    for (const auto& event : c.periodicEvents) {
        record->periodicEvents.push_back({vnsvString(event[0]), vnsvString(event[1]), vnsvString(event[2])});
    }
    const vnfeature::ScopedValue events(*VNFEAT_InitTermSubsystems, 1);
    const vnfeature::ScopedValue periodic(*VNFEAT_FcnCallAdaptationForRateBasedModel, 1);
    const vnfeature::ScopedValue noCollection(*VNFEAT_GraphicalInterfaceExternalFileReferences, 0);
    m.getGraphicalIntrfInfo()->refreshUncheckedInterface(
        std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"ref"), record), false, mdlref::EvalForRefresh);
    return *m.getGraphicalIntrfInfo();
}

} // namespace mrtest
