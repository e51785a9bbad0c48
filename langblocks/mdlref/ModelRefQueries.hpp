#pragma once
// Queries of model blocks (the blocks that reference another model) that other block kinds use.
//
// A model block is any block of type 83: its referenced model's name is its parameter ModelName,
// its simulation mode the enumeration SimulationMode (0 normal, 1 accelerated, ...), and the maximum
// source frequency its compile target reports is kept here (setModelRefMaxFreqHz).

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBD;

namespace mdlref {

constexpr int PRM_MODEL_NAME = 2;
constexpr int PRM_SIMULATION_MODE = 16;
// The model block's entry-point text (explicit partitioning) and its variant control.
constexpr int PRM_ENTRY_POINT = 22;
constexpr int PRM_VARIANT_CONTROL = 28;

// The referenced model's open block diagram, by the model name the block holds; null when none.
VN_EXPORT VNRootBD* GetModelRefBlockDiagram(const VNBlock* modelBlock);
// The referenced model's maximum source frequency in hertz (0 when the compile target reports none).
VN_EXPORT double GetModelRefMaxFreqHz(const VNBlock* modelBlock);
VN_EXPORT void setModelRefMaxFreqHz(const VNBlock* modelBlock, double hz);
// A model block that runs in normal, respectively accelerated, mode; other blocks false.
VN_EXPORT bool isNormalModeModelRef(const VNBlock* block);
VN_EXPORT bool isAccelModeModelRef(const VNBlock* block);

} // namespace mdlref
