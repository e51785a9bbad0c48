#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"

VN_DEFINE_FEATURE(InitTermSubsystems, "Initialize, terminate and reset subsystems", "engine/VnEngineFeatures",
                  "Vantric Engine [Subsystem - Semantics]", 0, 0, nullptr);
VN_DEFINE_FEATURE(SupportResetWithInit, "Reset subsystems that also run the initialize event",
                  "engine/VnEngineFeatures", "Vantric Engine [Subsystem - Semantics]", 0, 0, nullptr);
VN_DEFINE_FEATURE(VantricFunctionMultiInstance, "Multi-instance Vantric functions", "engine/VnEngineFeatures",
                  "Vantric Event Semantics[Client-Server]", 0, 0, nullptr);
VN_DEFINE_FEATURE(SimulateBlocksThroughCodegen, "Simulate blocks through generated code", "engine/VnEngineFeatures",
                  "Vantric Engine [Simulation]", 0, 0, nullptr);
VN_DEFINE_FEATURE(UserSpecifiedPartitioning, "User-specified partitioning of the model into tasks",
                  "engine/VnEngineFeatures", "Vantric Engine [Scheduling]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ImprovedComponentModeling, "Improved component modeling", "engine/VnEngineFeatures",
                  "Vantric Engine [Component Modeling]", 0, 0, nullptr);
VN_DEFINE_FEATURE(StateAccessEditTime, "Edit-time matching of state owners and accessors", "engine/VnEngineFeatures",
                  "Vantric Engine [State Access]", 0, 0, nullptr);
VN_DEFINE_FEATURE(LoadLinksInOldMode, "Load library links in the old link mode", "engine/VnEngineFeatures",
                  "Vantric Engine [Library Links]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ComponentInterfacesFeat, "Component interfaces of root diagrams", "engine/VnEngineFeatures",
                  "Vantric Engine [Component Modeling]", 0, 0, nullptr);
VN_DEFINE_FEATURE(FixptRemoveParentDominance, "A subsystem's own fixed-point settings win over its parent's",
                  "engine/VnEngineFeatures", "Vantric Engine [Fixed Point]", 0, 0, nullptr);
VN_DEFINE_FEATURE(VariableSizeAoBs, "Variable-size signals in arrays of buses", "engine/VnEngineFeatures",
                  "Vantric Engine [Buses]", 0, 0, nullptr);
VN_DEFINE_FEATURE(AllowSCOnRootIO, "Storage classes and signal names on root input and output blocks",
                  "engine/VnEngineFeatures", "Vantric Data Management", 0, 0, nullptr);
VN_DEFINE_FEATURE(StateControl, "Hardware enable semantics under a state control block", "engine/VnEngineFeatures",
                  "Vantric Engine [State Control]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ScopingVantricFunctions, "Scoped names in callable-function prototypes", "engine/VnEngineFeatures",
                  "Vantric Event Semantics[Client-Server]", 0, 0, nullptr);
VN_DEFINE_FEATURE(NewDES, "Discrete-event semantics of domain blocks", "engine/VnEngineFeatures",
                  "Vantric Event Semantics[Discrete Event]", 0, 0, nullptr);
VN_DEFINE_FEATURE(UseInOutArguments, "In-out arguments of callable functions", "engine/VnEngineFeatures",
                  "Vantric Event Semantics[Client-Server]", 0, 0, nullptr);
VN_DEFINE_FEATURE(DisallowSettingInfiniteMinMax, "Ranges of data objects are finite or empty", "engine/VnEngineFeatures",
                  "Vantric Data", 0, 0, nullptr);
VN_DEFINE_FEATURE(DisallowSettingNonDoubleMinMax, "Range values of data objects must be doubles", "engine/VnEngineFeatures",
                  "Vantric Data", 0, 0, nullptr);
VN_DEFINE_FEATURE(SupportSynthesizedBus, "Constant blocks answer for themselves whether they are bus sources",
                  "engine/VnEngineFeatures", "Vantric Engine [Buses]", 0, 0, nullptr);
VN_DEFINE_FEATURE(GroundBusSupForOutportAndMultiInputBusCapBlks,
                  "Grounded bus inputs of Outports and multi-input bus-capable blocks", "engine/VnEngineFeatures",
                  "Vantric Engine [Buses]", 0, 0, nullptr);
VN_DEFINE_FEATURE(FlexibleStruct2Bus, "Structure values may initialise buses", "engine/VnEngineFeatures",
                  "Vantric Engine [Buses]", 0, 0, nullptr);
VN_DEFINE_FEATURE(SubsystemInitializationOrderChange, "Reset re-initialisation order of subsystems",
                  "engine/VnEngineFeatures", "Vantric Engine [Subsystem - Nonvirtual]", 0, 0, nullptr);
VN_DEFINE_FEATURE(FcnCallAdaptationForRateBasedModel, "Function-call ports for periodic events of rate-based models",
                  "engine/VnEngineFeatures", "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ParameterTestPoint, "Model arguments as test points", "engine/VnEngineFeatures",
                  "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ModelReferenceConnectionPortSupport, "Connection ports on model blocks", "engine/VnEngineFeatures",
                  "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_FEATURE(VNUnit, "Units of signals", "engine/VnEngineFeatures", "Vantric Units", 0, 1, nullptr);
VN_DEFINE_FEATURE(ExpFcnMdlDatasetLoggingSILWrapper, "Dataset logging in the wrapper of an export function model",
                  "engine/VnEngineFeatures", "Vantric Engine", 0, 0, nullptr);
VN_DEFINE_FEATURE(VNCGEnableMixedCanonicalIO, "Mixed canonical and root-level callable function I/O",
                  "engine/VnEngineFeatures", "Vantric Engine", 0, 0, nullptr);
VN_DEFINE_FEATURE(DecoupleConstantSampleTimeAndTunableParameters,
                  "Output sample times of referenced models from their code-target information",
                  "engine/VnEngineFeatures", "Vantric Engine [Model Reference]", 1, 1, nullptr);
VN_DEFINE_FEATURE(VNDataDictionaryMdlRefBWSParent,
                  "Vantric Feature: Data Dictionary - allow parent of model linked to DD to use BWS",
                  "mdlref/modelref_comp_tgt", "Vantric Data Management [Data Dictionary]", 1, 1, nullptr);
VN_DEFINE_FEATURE(RateBasedModelWithIRT, "Initialize, reset and terminate events of rate-based models",
                  "engine/VnEngineFeatures", "Vantric Engine [Model Reference]", 0, 0, nullptr);
VN_DEFINE_FEATURE(ModelReferenceTestingPrintMsg, "Testing lines of model-reference builds", "engine/VnEngineFeatures",
                  "Vantric Engine [Model Reference]", 0, 0, nullptr);
// --- parameter arguments
VN_DEFINE_FEATURE(GraphicalInterfaceExternalFileReferences,
                  "Graphical interfaces list the models and library blocks a model references",
                  "engine/VnEngineFeatures", "Vantric Engine [Model Reference]", 0, 0, nullptr);
// --- child registration of referenced models
VN_DEFINE_FEATURE(VNDataDictionaryDataScopeSimSystemOfSystems,
                  "Data dictionaries scoped to each model of a simulated system of systems",
                  "engine/VnEngineFeatures", "Vantric Data Management [Data Dictionary]", 0, 0, nullptr);
// --- simulation-target consistency
VN_DEFINE_FEATURE(MultiSolver, "Referenced models with solvers of their own", "engine/VnEngineFeatures",
                  "Vantric Engine [Model Reference]", 0, 0, nullptr);
