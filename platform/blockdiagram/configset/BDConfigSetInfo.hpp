#pragma once
// The debug and solver components of a diagram's configuration set (BDConfigSetInfo's
// getDebugComponent and getSolverComponent), with the readers the blocks use.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

class VNRootBD;

// The debug component.
struct VN_EXPORT ConfigSetDebugComponent {
    // What an invalid state name that starts with "rt" raises: 0 nothing, 1 a warning, 2 an error.
    int rtPrefix = 2;
    // Whether the model initializes in the simplified mode.
    bool simplifiedInitMode = true;
    // What a signal label that differs from the bus object's element name raises: 0 nothing, 1 a
    // warning, 2 an error.
    int busObjectLabelMismatch = 1;
    // What a mux used as a bus creator raises: 0 nothing, 1 a warning, 2 an error.
    int muxUsedAsBusCreator = 0;
    // What multitasking rate transitions, data store accesses and conditionally executed subsystems
    // and invalid function-call connections raise: 0 nothing, 1 a warning, 2 an error.
    int multiTaskRateTransMsg = 2;
    int multiTaskDSMMsg = 2;
    int multiTaskCondExecSysMsg = 2;
    int invalidFcnCallConnMsg = 2;
    // The diagram's assertion mode: 0 each assertion block decides, 1 every assertion on, 2 every
    // assertion off.
    int assertMode = 0;
    // Whether the scheduling of model blocks that reference export-function models is checked.
    bool enableSchedulingChecksExportFunctionModel = true;
    // --- simulation-target consistency
    // What solver settings of a referenced model that differ from the parent's raise, and what a
    // frame-processing compatibility issue raises: 0 nothing, 1 a warning, 2 an error.
    int solverPrmCheckMsg = 1;
    int frameProcessingCompatibilityMsg = 0;
};

// The code-generation component (with the model-reference setting on signal labels the blocks read
// beside it).
struct VN_EXPORT ConfigSetCodeGenComponent {
    // Whether the generated code exports the model's functions.
    bool exportFunctionsMode = false;
    // Whether the build generates an S-function wrapper around the generated code.
    bool generateDptSFunction = false;
    // Whether the generated code logs to a data file.
    bool dvfFileLogging = false;
    // Whether signal labels propagate out of a referenced model.
    bool propagateSignalLabelsOutOfModel = false;
    // Whether C++ class code is generated, the generated code keeps the classic call interface, a
    // sample main program is generated, the build stops after generating code, and the model is
    // built for AUTOSAR.
    bool cppClassGenMode = false;
    bool classicCallInterface = false;
    bool generateSampleDptMain = true;
    bool generateCodeOnly = false;
    bool usesAutosar = false;
    // The system target file the code is generated for (empty: none is set).
    std::string systemTargetFile;
};

// The solver component, with the automatic-solver status the engine keeps beside it.
struct VN_EXPORT ConfigSetSolverComponent {
    // Whether the model may be partitioned into tasks explicitly.
    bool enableExplicitPartitioning = false;
    // The solver's name.
    std::string solverName = "FixedStepDiscrete";
    // The automatic-solver status flags of the diagram (the engine's; 8 is tested).
    std::uint32_t autoSolverStatusFlags = 0;
    // Whether the model's tasks may run concurrently.
    bool concurrentTasks = false;
    // The zero-crossing control of the solver (the engine's codes; 0 until set).
    int zeroCrossControl = 0;
};

class VN_EXPORT BDConfigSetInfo {
public:
    // The diagram's component (made on first use, kept with the diagram).
    static ConfigSetDebugComponent& getDebugComponent(const VNRootBD& diagram);
    static ConfigSetSolverComponent& getSolverComponent(const VNRootBD& diagram);
    // The debug component's simplified initialization mode; false without a diagram.
    static bool getDebugComponentSimplifiedInitMode(const VNRootBD* diagram);
    // The concurrent-tasks setting; false without a diagram.
    static bool getConcurrentTasks(const VNRootBD* diagram);
    // The code-generation component and its readers (false without a diagram).
    static ConfigSetCodeGenComponent& getCodeGenComponent(const VNRootBD& diagram);
    static bool getXCGComponentExportFunctionsMode(const VNRootBD* diagram);
    static bool getXCGComponentGenerateDptSFunction(const VNRootBD* diagram);
    static bool getXCGComponentDvfFileLogging(const VNRootBD* diagram);
    static bool getModelRefComponentPropagateSignalLabelsOutOfModel(const VNRootBD* diagram);
    // The data import/export component: whether root outputs are saved, and their format (4:
    // Dataset), kept among the diagram's simulation parameters "SaveOutput" (bool) and "SaveFormat"
    // (int); false and 0 without them.
    static bool getDataIOComponentSaveOutput(const VNRootBD* diagram);
    static int getDataIOComponentSaveFormat(const VNRootBD* diagram);
    // The solver component's solver name (empty without a diagram).
    static std::string getSolverComponentSolverName(const VNRootBD* diagram);
    // The model-reference component's minimal algebraic-loop setting (false without a diagram).
    static bool getModelRefComponentMinAlgLoopOccurrences(const VNRootBD* diagram);
};

// The debug component's RTPrefix; 2 without a diagram.
VN_EXPORT int get_configset_debug_RTPrefix(const VNRootBD* diagram);
// The debug component's BusObjectLabelMismatch; 1 without a diagram.
VN_EXPORT int get_configset_debug_BusObjectLabelMismatch(const VNRootBD* diagram);
// The debug component's MuxUsedAsBusCreator; 0 without a diagram.
VN_EXPORT int get_configset_debug_MuxUsedAsBusCreator(const VNRootBD* diagram);
// The solver component's EnableExplicitPartitioning; false without a diagram.
VN_EXPORT bool get_configset_solver_EnableExplicitPartitioning(const VNRootBD* diagram);
// Whether the diagram partitions its tasks explicitly (its solver setting); the integer is the
// engine's (callers pass -1). False without a diagram.
VN_EXPORT bool gbd_EnableExplicitPartitioning(const VNRootBD* diagram, int flag);
// The solver component's ZeroCrossControl; 0 without a diagram.
VN_EXPORT int get_configset_solver_ZeroCrossControl(const VNRootBD* diagram);
// --- simulation-target consistency
// The debug component's SolverPrmCheckMsg (0 none, 1 warning, 2 error); 1 without a diagram.
VN_EXPORT int get_configset_debug_SolverPrmCheckMsg(const VNRootBD* diagram);
// The diagram's parameter tuning mode (0 the model's own rules, 1 parameters inlined, 2 no tuning
// rules), kept as the configuration's integer option "PrmTuningMode"; 0 without a diagram or option.
VN_EXPORT int gbd_PrmTuningMode(const VNRootBD* diagram);
