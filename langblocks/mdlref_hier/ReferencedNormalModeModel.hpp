#pragma once
// One referenced diagram prepared for compilation as a normal-mode referenced model: the entry
// saves the diagram's settings that the preparation changes, `setup` marks the diagram and hands
// it to the engine, and the destructor hands it back and restores what was saved.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class VNBlock;
class VNCompBD;
class VNRootBD;

namespace mdlref {

class VN_EXPORT ReferencedNormalModeModel {
public:
    // The diagram's simulation parameters (32-bit integers) this entry writes: the simulation
    // setting it saves and clears while the diagram runs as a referenced model, the mark that
    // `setup` sets, and the engine's further one the destructor clears with it.
    static constexpr const char* SIM_SETTING = "MdlRefNormalModeSimSetting";
    static constexpr const char* REFERENCED_MARK = "MdlRefNormalModeReferenced";
    static constexpr const char* ENGINE_STATE = "MdlRefNormalModeEngineState";
    // The simulation target of the model-reference target types.
    static constexpr int SIM_TARGET = 1;

    // Saves the diagram's simulation setting and the two low bits of its fixed-point settings.
    ReferencedNormalModeModel(VNRootBD* diagram, bool sourceModel);
    // Clears the two marks, lets the engine tear the model down (its error becomes a warning) and
    // restores the saved settings; never throws. The diagram must still be open.
    ~ReferencedNormalModeModel();
    ReferencedNormalModeModel(const ReferencedNormalModeModel&) = delete;
    ReferencedNormalModeModel& operator=(const ReferencedNormalModeModel&) = delete;

    // Hands the diagram to the engine's set-up under the top diagram, then marks it as a simulation
    // target of a referenced model; with simulation type 0 and `optimize` its normal-mode instances
    // are optimised. The diagram's dirty flag stays as it was.
    void setup(VNRootBD* top, int simType, bool optimize, bool engineFlag);

    VNRootBD* getRefBd() const noexcept { return mDiagram; }
    // The model block through which the instance is reached, and the entry of the model that holds
    // that block (null: the block lies in the top model).
    VNBlock* getBlock() const noexcept { return mBlock; }
    void setBlock(VNBlock* block) noexcept { mBlock = block; }
    ReferencedNormalModeModel* getParent() const noexcept { return mParent; }
    void setParent(ReferencedNormalModeModel* parent) noexcept { mParent = parent; }
    // Whether the diagram is the model of which other diagrams are extra instances.
    bool isSourceModel() const noexcept { return mSourceModel; }
    // The zero-crossing flag handed to the engine's set-up (the sort sets it where the top model, or
    // a model above the instance but not the instance's own, has zero-crossing control 2).
    bool getZeroCrossingFlag() const noexcept { return mZeroCrossing; }
    void setZeroCrossingFlag(bool on) noexcept { mZeroCrossing = on; }
    // What the constructor saved.
    std::int32_t getSavedSimSetting() const noexcept { return mSavedSimSetting; }
    std::uint8_t getSavedFixptBits() const noexcept { return mSavedFixptBits; }
    // The engine's slots (handed to its set-up and tear-down by address; zero at construction).
    void* getEngineSlot1() const noexcept { return mEngineSlot1; }
    void* getEngineSlot2() const noexcept { return mEngineSlot2; }

    // A diagram's integer simulation parameter of the names above (0 while it has none).
    static std::int32_t getSimParam(const VNRootBD* diagram, const char* name);
    static void setSimParam(VNRootBD* diagram, const char* name, std::int32_t value);

private:
    VNRootBD* mDiagram;
    VNBlock* mBlock = nullptr;
    ReferencedNormalModeModel* mParent = nullptr;
    std::int32_t mSavedSimSetting = 0;
    std::uint8_t mSavedFixptBits = 0;
    void* mEngineSlot1 = nullptr;
    void* mEngineSlot2 = nullptr;
    bool mSourceModel;
    bool mZeroCrossing = false;
};

// The engine's sorted list of the referenced normal-mode models of a run (shared entries).
using ReferencedNormalModeModelList = std::vector<std::shared_ptr<ReferencedNormalModeModel>>;

} // namespace mdlref

// Prepares the compiled diagram's own diagram for a compile in the style of a referenced model: a
// new entry for it takes the compiled diagram's one slot and runs its set-up (the diagram as its
// own top, the compiled diagram's simulation type, neither flag). The entry held before is
// destroyed first, so that the new one saves the settings as they were before any preparation.
VN_EXPORT void setupForModelReferenceStyleCompile(VNCompBD* compiled);
