#pragma once
// The initialize/terminate/reset manager: the engine's checks of initialize, terminate and reset
// subsystems (IRT subsystems) before and after compilation, the edit-time placement check, and the
// queries other blocks ask of it. Stateless: every operation is static and keeps nothing between
// calls. The checks return the first diagnostic they build (null: none) and leave reporting to the
// caller; the edit-time check throws.

#include "buildinfo/vn_export.hpp"

class SubsystemBlock;
class VNBlock;
class VNRootBD;
class vnsvDiagnosticImpl;

class VN_EXPORT InitTermResetMgr {
public:
    // Placement rules that the hierarchy alone decides, for a subsystem whose graph holds an event
    // listener: no IRT subsystem above it, and no input ports inside a callable function. Throws.
    static void ValidateInitTermResetSubsystems(const SubsystemBlock* subsystem);

    // Before compilation: one IRT subsystem of each kind per hierarchy level, distinct reset
    // identifiers, a non-virtual block beside them, placeable contents, and reset settings
    // that agree with the referenced models'. None while the feature InitTermSubsystems is off.
    static vnsvDiagnosticImpl* PreCompValidateInitTermResetSubsystems(const VNRootBD* diagram);
    // After compilation: the contents judged from compiled information, and the callable functions
    // the IRT subsystems call (recorded in the function catalogue on the way).
    static vnsvDiagnosticImpl* CheckForInvalidBlocks(VNRootBD* diagram);
    // After a code-generating compilation: no root input or output served from inside an IRT
    // subsystem while external memory is zeroed at start-up.
    static vnsvDiagnosticImpl* CheckInitTermResetRootIOForXCG(VNRootBD* diagram);
    // An IRT subsystem and a block the engine synthesized for it: whether variants allow it.
    static vnsvDiagnosticImpl* CheckInitTermResetAndVariant(const VNBlock* subsystem, const VNBlock* synthesized);

    // The nearest non-virtual IRT subsystem above the block (the block itself is not asked), or null.
    static VNBlock* GetParentInitTermResetSS(const VNBlock* block);
    // Whether the block lies below the nearest atomic unit above the IRT subsystem (true when there
    // is none).
    static bool CheckIfBlockIsWithinParentOfInitTermResetSS(const VNBlock* block, const VNBlock* subsystem);
    // The first active source (destination) of the block's port 0 that lies inside a non-virtual
    // IRT subsystem; else the last one examined; else (null, -1).
    static void FindSrcPortInInitTermResetSS(const VNBlock* block, VNBlock*& found, int& port);
    static void FindDstPortInInitTermResetSS(const VNBlock* block, VNBlock*& found, int& port);
};
