#pragma once
// Switches the engine registers and the language blocks read.

#include "platform/blockdiagram/VnFeature.hpp"

// Initialize, terminate and reset subsystems: on above 0; off by default.
VN_DECLARE_FEATURE(InitTermSubsystems);
// Reset subsystems that also run the initialize event: on above 0; off by default.
VN_DECLARE_FEATURE(SupportResetWithInit);
// Callable functions may be instantiated more than once in generated code: on above 0; off by
// default.
VN_DECLARE_FEATURE(VantricFunctionMultiInstance);
// Blocks may be simulated through generated code: 2 lets a component subsystem ask for it; 0 by
// default.
VN_DECLARE_FEATURE(SimulateBlocksThroughCodegen);
// The user may partition the model into tasks explicitly (entry points); 0 by default.
VN_DECLARE_FEATURE(UserSpecifiedPartitioning);
// Component modelling with the improved interface rules: on above 0; off by default.
VN_DECLARE_FEATURE(ImprovedComponentModeling);
// State owners and accessors are matched while the diagram is edited (the edit-time map): on above
// 0; off by default.
VN_DECLARE_FEATURE(StateAccessEditTime);
// Library links are loaded in the old link mode: on above 0; off by default.
VN_DECLARE_FEATURE(LoadLinksInOldMode);
// The component-interface cache of root diagrams and its model-file part: on above 0; off by
// default.
VN_DECLARE_FEATURE(ComponentInterfacesFeat);
// A subsystem's own data-type override and logging settings win over its parent's: on when not 0;
// 0 by default.
VN_DECLARE_FEATURE(FixptRemoveParentDominance);
// Variable-size signals in arrays of buses (on above 0).
VN_DECLARE_FEATURE(VariableSizeAoBs);
// Storage classes and signal names on root Inports and Outports (tested as 0, not 0, or 1).
VN_DECLARE_FEATURE(AllowSCOnRootIO);
// Subsystems in a hardware environment run their enable ports in the hardware (state-enable)
// semantics: on above 0; off by default.
VN_DECLARE_FEATURE(StateControl);
// A callable function's prototype may name the scope that defines it ("s.f(u)"): on above 0; off
// by default.
VN_DECLARE_FEATURE(ScopingVantricFunctions);
// The newer discrete-event semantics (domain blocks of the "DiscreteEvent" domain call functions):
// on above 0; off by default.
VN_DECLARE_FEATURE(NewDES);
// An argument named both as input and output of a prototype is one in-out argument: on above 0;
// off by default.
VN_DECLARE_FEATURE(UseInOutArguments);
// Minimum and maximum of data objects are finite double scalars or empty (no bound): on when not 0;
// off by default (the range then defaults to -Inf .. +Inf).
VN_DECLARE_FEATURE(DisallowSettingInfiniteMinMax);
// With finite ranges, a range value of another numeric class is refused when exactly 1, else taken
// as a double with a warning; 0 by default.
VN_DECLARE_FEATURE(DisallowSettingNonDoubleMinMax);
// Constant blocks answer for themselves whether they are bus sources (synthesized buses): on at 1 or
// above; 0 by default.
VN_DECLARE_FEATURE(SupportSynthesizedBus);
// Outports and multi-input bus-capable blocks support grounded bus inputs: on at 1; 0 by default.
VN_DECLARE_FEATURE(GroundBusSupForOutportAndMultiInputBusCapBlks);
// Structure-typed values may initialise buses (structures converted to buses): on above 0; 0 by
// default.
VN_DECLARE_FEATURE(FlexibleStruct2Bus);
// A reset re-initialises a system through its reset re-initialisation instead of Initialize at 1 or
// more; 0 by default.
VN_DECLARE_FEATURE(SubsystemInitializationOrderChange);
// Function-call ports for the periodic events of a rate-based referenced model: on above 0; off by
// default.
VN_DECLARE_FEATURE(FcnCallAdaptationForRateBasedModel);
// Model arguments as test points, values as structures (tested as 0, above 0, or exactly 1); 0 by
// default.
VN_DECLARE_FEATURE(ParameterTestPoint);
// Connection ports on model blocks: on above 0; off by default.
VN_DECLARE_FEATURE(ModelReferenceConnectionPortSupport);
// Units of signals: on above 0; on by default.
VN_DECLARE_FEATURE(VNUnit);
// The software-in-the-loop wrapper of an export-function model logs root outputs in Dataset format
// when not 0; 0 by default.
VN_DECLARE_FEATURE(ExpFcnMdlDatasetLoggingSILWrapper);
// Generated code may mix canonical and root-level input and output of callable functions above 0;
// 0 by default.
VN_DECLARE_FEATURE(VNCGEnableMixedCanonicalIO);
// The output sample times of referenced models are taken from their code-target information when
// not 0; on by default.
VN_DECLARE_FEATURE(DecoupleConstantSampleTimeAndTunableParameters);
// A parent on the base workspace may reference a child linked to a data dictionary when not 0; on
// by default.
VN_DECLARE_FEATURE(VNDataDictionaryMdlRefBWSParent);
// Rate-based models with initialize, reset and terminate events: model blocks may show event ports
// for models saved by a release that has them; off by default.
VN_DECLARE_FEATURE(RateBasedModelWithIRT);
// Model-reference builds print their testing lines (MdlRefTestingInfo) when 1; 0 by default.
VN_DECLARE_FEATURE(ModelReferenceTestingPrintMsg);
// --- parameter arguments
// Graphical interfaces record the model's external file references from 1; from 2 the model block
// also collects the parameter arguments of the models below its referenced model. 0 by default.
VN_DECLARE_FEATURE(GraphicalInterfaceExternalFileReferences);
// --- simulation-target consistency
// Referenced models may run with a solver of their own (the fixed-step check of model blocks is
// left out at 1 and above); 0 by default.
VN_DECLARE_FEATURE(MultiSolver);
