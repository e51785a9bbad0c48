#pragma once
// The diagram settings that blocks and propagation read by query.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/links/BlockMTimeType.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <string>
#include <unordered_map>

class VNRootBD;
struct dxArray_tag;

// A model's table of library times by reference string: the file times of libraries that are not
// loaded, so that asking again does not touch the file system.
using BlockLibBdTimesHash = std::unordered_map<vnsvString, BlockMTimeType>;

class VN_EXPORT VNRootBDAPI {
public:
    // 1 when under-specified data types default to single, else 0 (double); 0 without a diagram.
    static int getDefaultUnderspecifiedDT(const VNRootBD* diagram) noexcept;
    // 1 when automatic unit conversions are allowed; 0 without a diagram.
    static int getAllowAutomaticUnitConversions(const VNRootBD* diagram) noexcept;
    // The allowed-unit-systems setting as zero-terminated text (names separated by commas); the
    // all-systems keyword without a diagram.
    static const char16_t* getAllowedUnitSystems(const VNRootBD* diagram) noexcept;
    // How the generated code is packaged (2: reusable, several instances); 0 without a diagram.
    static int getCodeInterfacePackaging(const VNRootBD* diagram) noexcept;
    // Whether the diagram's code includes the model terminate function; true without a diagram.
    static bool getIncludeMdlTerminateFcn(const VNRootBD* diagram) noexcept;
    // Whether generated code zeroes external memory at start-up; false without a diagram.
    static bool getZeroExternalMemoryAtStartup(const VNRootBD* diagram) noexcept;
    // Whether the code-generation target is the desktop-product target; false without a diagram.
    static bool getIsDPTTarget(const VNRootBD* diagram) noexcept;
    // Whether the diagram's code is generated as multi-instance code (reusable packaging, 2);
    // false without a diagram.
    static bool getXCGMultiInstanceDPTCode(const VNRootBD* diagram) noexcept;
    // Diagnostic levels of the debug component (0 none, 1 warning, 2 error; the integer is the
    // engine's and not used): multitasking rate transitions, data stores and conditionally
    // executed subsystems, and invalid function-call connections. 2 without a diagram.
    static int getMultiTaskRateTransMsg(const VNRootBD* diagram, int flag) noexcept;
    static int getMultiTaskDSMMsg(const VNRootBD* diagram) noexcept;
    static int getMultiTaskCondExecSysMsg(const VNRootBD* diagram) noexcept;
    static int getInvalidFcnCallConnMsg(const VNRootBD* diagram, int flag) noexcept;
    // Code-generation settings of the code-generation component (false without a diagram; the
    // integer is the engine's and not used).
    static bool getIsCPPClassGenMode(const VNRootBD* diagram) noexcept;
    static bool getClassicCallInterface(const VNRootBD* diagram) noexcept;
    static bool getGenerateSampleDPTMain(const VNRootBD* diagram) noexcept;
    static bool getXCGGenerateCodeOnly(const VNRootBD* diagram, int flag) noexcept;
    static bool getXCGDvfFileLogging(const VNRootBD* diagram) noexcept;
    static bool getUsesAutosar(const VNRootBD* diagram) noexcept;
    // Whether the model is kept in the compact file format; false without a diagram.
    static bool getIsCompactFileFormat(const VNRootBD* diagram) noexcept;
    // Whether the code-generation settings ask for a desktop-product S-function; false without a
    // diagram.
    static bool getGenerateDptSFunction(const VNRootBD* diagram) noexcept;
    // The library information text of the diagram (the integer is not used); empty without one.
    static const std::u16string& getLibraryInfo(const VNRootBD* diagram, int which) noexcept;
    // The model's library-time table (made on first use, kept by the diagram); null for no diagram.
    static BlockLibBdTimesHash* getBlockLibBdTimesHash(const VNRootBD* diagram);
    // The diagram's assertion mode (0 the blocks decide, 1 all on, 2 all off; the integer is the
    // engine's and not used); 0 without a diagram.
    static int getAssertMode(const VNRootBD* diagram, int which);
    // The system target file name (owned by the diagram); null without a diagram or when none is set.
    static const char* getXCGSystemTargetFile(const VNRootBD* diagram);
    // Whether the scheduling of model blocks that reference export-function models is checked;
    // false without a diagram.
    static bool getEnableSchedulingChecksExportFunctionModel(const VNRootBD* diagram) noexcept;
    // The setting for referenced models that do not say whether they can inherit their sample
    // times (0 none, 1 warning, 2 error; 0 without a diagram).
    static int getUnknownTsInhSupMsg(const VNRootBD* diagram) noexcept;

    // --- graphical interface and logging
    // The diagram's model-reference target type as text: "NONE" (0), "SIM" (1), "CODE" (2), any
    // other value in decimal; "NONE" without a diagram.
    static std::string GetMdlRefTgtTypeStr(const VNRootBD* diagram);
    // Replaces the diagram's data-logging override with the array (taken over; null clears it).
    // Without a diagram the array is destroyed.
    static void setDataLoggingOverride(VNRootBD* diagram, dxArray_tag* value);

    // --- simulation-target consistency
    // What a frame-processing compatibility issue raises (0 none, 1 warning, 2 error); 0 without a
    // diagram.
    static int getFrameProcessingCompatibilityCheckMsg(const VNRootBD* diagram) noexcept;
    // "UseDivisionForNetSlopeComputation": 0 off, 2 on, 1 for reciprocals of integers only (an
    // integer option of the active configuration); 0 without a diagram or option.
    static int getUseDivisionForNetSlopeComputationOpt(const VNRootBD* diagram) noexcept;
    // The hardware settings of the production device, integer options of the active configuration
    // named like the settings ("ProdBitPerChar", ...; the two on/off settings "ProdShiftRightIntArith"
    // and "ProdLongLongMode" are boolean options). Without a diagram or option: 8, 16, 32, 32, 32, 64,
    // 64, 64, 64 bits; rounding 1 (zero); endianness 1 (little); word size 64; shift right on; largest
    // atomic integer 0 (char), float 0 (none); 64 bits of long long; long long mode off.
    static int getProdBitPerChar(const VNRootBD* diagram) noexcept;
    static int getProdBitPerShort(const VNRootBD* diagram) noexcept;
    static int getProdBitPerInt(const VNRootBD* diagram) noexcept;
    static int getProdBitPerLong(const VNRootBD* diagram) noexcept;
    static int getProdBitPerFloat(const VNRootBD* diagram) noexcept;
    static int getProdBitPerDouble(const VNRootBD* diagram) noexcept;
    static int getProdBitPerPointer(const VNRootBD* diagram) noexcept;
    static int getProdBitPerSizeT(const VNRootBD* diagram) noexcept;
    static int getProdBitPerPtrDiffT(const VNRootBD* diagram) noexcept;
    static int getProdIntDivRoundTo(const VNRootBD* diagram) noexcept;
    static int getProdEndianess(const VNRootBD* diagram) noexcept;
    static int getProdWordSize(const VNRootBD* diagram) noexcept;
    static bool getProdShiftRight(const VNRootBD* diagram) noexcept;
    static int getProdLargestAtomicInteger(const VNRootBD* diagram) noexcept;
    static int getProdLargestAtomicFloat(const VNRootBD* diagram) noexcept;
    static int getProdBitPerLongLong(const VNRootBD* diagram) noexcept;
    static bool getProdLongLongMode(const VNRootBD* diagram) noexcept;
};
