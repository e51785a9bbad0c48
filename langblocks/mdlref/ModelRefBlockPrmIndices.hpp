#pragma once
// Indices of the model block's dialog parameters that the block's own code reads (an index is the
// parameter's position in the block's parameter list and its parameter ID).

namespace mdlref::prm {

constexpr int ModelNameDialog = 0;
constexpr int ModelFile = 1;
constexpr int ModelName = 2;
constexpr int ModelNameInternal = 3;
constexpr int ModelNames = 4;
constexpr int ParameterArgumentNames = 12;
constexpr int ParameterArgumentValues = 14;
constexpr int UsingDefaultArgumentValue = 15;
constexpr int SimulationMode = 16;
constexpr int ShowModelInitializePort = 17;
constexpr int ShowModelResetPorts = 18;
constexpr int ShowModelTerminatePort = 19;
constexpr int ShowModelPeriodicEventPorts = 20;
constexpr int ModelEventPortInfo = 21;
constexpr int EntryPoint = 22;
constexpr int CodeInterface = 23;
constexpr int ProtectedModelFromRefresh = 25;
constexpr int ProtectedModel = 26;
constexpr int Variant = 27;
constexpr int VariantControl = 28;
constexpr int OverrideUsingVariant = 29;
constexpr int ActiveVariant = 31;
constexpr int Variants = 33;
constexpr int GeneratePreprocessorConditionals = 34;
constexpr int ModelReferenceVersion = 37;
constexpr int InputPortNames = 38;
constexpr int OutputPortUnitExprs = 48;
constexpr int InputPortUnitExprs = 49;
constexpr int CopyOfModelName = 51;
constexpr int AvailSigsInstanceProps = 53;
constexpr int AvailSigsDefaultProps = 54;
constexpr int AvailSigsLoadSave = 55;
constexpr int UpdateSigLoggingInfo = 56;
constexpr int DefaultDataLogging = 57;
constexpr int ModalDialogTestValue = 58;
constexpr int TriggerPortName = 59;
constexpr int TriggerPortTriggerType = 60;
constexpr int PILData = 63;
constexpr int HasVersionMismatch = 65;
constexpr int NormalModeModelName = 66;
constexpr int EnablePortName = 67;
constexpr int IOMismatchStringWasDrawn = 69;
constexpr int VersionStringAsDrawn = 70;
constexpr int IsModelRefExportFunction = 71;
constexpr int ParameterArgumentValuesAsString = 75;
constexpr int PeriodicEventNames = 76;
// --- parameter arguments
constexpr int ParameterArgumentInfo = 13;
constexpr int TriggerPortStatesWhenEnabling = 61;
constexpr int EnablePortStatesWhenEnabling = 68;
constexpr int VirtualBusInportInformation = 72;
constexpr int VirtualBusOutportInformation = 73;
// --- interface arrays
constexpr int ResetEventNames = 74;
// The number of dialog parameters of the model block.
constexpr int NumParams = 77;

} // namespace mdlref::prm
