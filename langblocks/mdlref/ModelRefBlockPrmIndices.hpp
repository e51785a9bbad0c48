#pragma once
// Indices of the model block's dialog parameters that the block's own code reads (an index is the
// parameter's position in the block's parameter list and its parameter ID).

namespace mdlref::prm {

constexpr int ModelNameDialog = 0;
constexpr int ModelName = 2;
constexpr int ParameterArgumentValues = 14;
constexpr int SimulationMode = 16;
constexpr int CodeInterface = 23;
constexpr int ProtectedModelFromRefresh = 25;
constexpr int Variant = 27;
constexpr int CopyOfModelName = 51;
constexpr int DefaultDataLogging = 57;
constexpr int TriggerPortTriggerType = 60;
constexpr int NormalModeModelName = 66;
constexpr int IOMismatchStringWasDrawn = 69;
constexpr int VersionStringAsDrawn = 70;
// The number of dialog parameters of the model block.
constexpr int NumParams = 77;

} // namespace mdlref::prm
