#pragma once
// The S-function run time the engine keeps with an S-Function block: the block's type-specific
// record (SFcnRec), the S-function's information record (vnSFcnInfo) and its instance record
// (SimStruct_tag). The engine owns them; the language blocks read and set the fields below.

#include "buildinfo/vn_export.hpp"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;
struct SimStruct_tag;

// The S-function's information record.
struct VN_EXPORT vnSFcnInfo {
    std::string name;
    VNBlock* block = nullptr;
    SimStruct_tag* simStruct = nullptr;
    int level = 2;
    int kind = 0;
    // The workspace its language code runs in (the interpreter's; not owned).
    void* workspace = nullptr;
    // The language implementation (empty for a compiled extension): what a call of the S-function
    // through the language-call service runs; it answers a diagnostic or null.
    std::function<vnsvDiagnosticImpl*(vnSFcnInfo& info)> languageImpl;
    // The method-selector argument of the next call of the language implementation.
    double methodSelector = 0.0;
};

// One input port's exported function: three handles (all null: none) and a flag byte (bit 0: the
// port is latched).
struct VN_EXPORT SFcnExportedFcn {
    const void* handles[3] = {nullptr, nullptr, nullptr};
    std::uint8_t flags = 0;
};

// The S-Function block's type-specific record.
struct VN_EXPORT SFcnRec {
    static constexpr std::uint16_t FLAG_EXPORTS_FCN_CALLS = 1u << 5;
    static constexpr std::uint16_t FLAG_ACCEPTS_FCN_CALL_INPUTS = 1u << 6;

    SFcnRec() = default;
    SFcnRec(const SFcnRec&) = delete;
    SFcnRec& operator=(const SFcnRec&) = delete;
    ~SFcnRec() { delete[] exportedFcns; }

    vnSFcnInfo* info = nullptr;
    int level = 2;
    // The function name and the second text (absent: none).
    std::optional<std::string> fcnName;
    std::optional<std::string> secondText;
    bool firstBuildMarker = false;
    bool secondBuildMarker = false;
    bool inlined = false;
    bool oldMultiRate = false;
    std::uint16_t flags = 0;
    // The exported-function table: one entry per input port (owned, array new; null: none).
    int numExportedFcns = 0;
    SFcnExportedFcn* exportedFcns = nullptr;
    // The S-function's message objects (empty: it has no such ports): its send interface, its
    // receive interface, its message executor and its local-queue interface.
    boost::shared_ptr<void> msgSendIntrf;
    boost::shared_ptr<void> msgReceiveIntrf;
    boost::shared_ptr<void> msgExec;
    boost::shared_ptr<void> msgLocalQueues;
};

// The S-function's instance record.
struct VN_EXPORT SimStruct_tag {
    using Method = void (*)(SimStruct_tag*);
    using FrameDataMethod = void (*)(SimStruct_tag*, int port, int frameData);
    // The registered methods (null: not registered).
    struct Methods {
        Method update = nullptr;
        Method derivatives = nullptr;
        FrameDataMethod setInputPortFrameData = nullptr;
        Method constraints = nullptr;
        Method forcingFunction = nullptr;
        Method massMatrix = nullptr;
        Method projection = nullptr;
    } methods;
    // Output port 0's function-call table: one entry per element, nonzero for a function call (null:
    // the S-function declares none).
    const int* fcnCallOutputTable = nullptr;
    // The S-function's frame setting of each port: -1 inherited, 0 not frames, 1 frames.
    std::vector<int> inputFrameData;
    std::vector<int> outputFrameData;
    int modelRefKind = 0;
    bool usesHBXCustomCodeFunctions = false;
    int massMatrixKind = 0;
    bool projectionFlag = false;
    int countA = 0;
    int countB = 0;
    // The current port and requested setting while the language implementation runs (-1: none).
    int currentPort = -1;
    int requestedFrameData = -1;
    // Whether the S-function is implemented in the numeric product's language (the language mark),
    // and whether it carries compiled methods.
    bool languageMark = false;
    bool compiledMethodsMark = true;
    // The file of the language implementation (empty: none) and whether its file record is valid.
    std::string languageFile;
    bool languageFileValid = false;
    // The root instance record (null: this one) holds the error report: an error-status text, or a
    // stored diagnostic (owned) when the diagnostic-stored mark is set.
    SimStruct_tag* root = nullptr;
    std::optional<std::string> errorStatus;
    bool diagnosticStored = false;
    vnsvDiagnosticImpl* storedDiagnostic = nullptr;

    // The options the S-function declares (SS_OPTION_* bits below; 0: none).
    std::uint32_t options = 0;

    // --- user data
    // The S-function's own data pointer (null: none); the engine keeps it per iteration of a For
    // Each subsystem.
    void* userData = nullptr;

    SimStruct_tag& rootRecord() noexcept { return root == nullptr ? *this : *root; }
};

// Options an S-function declares in its instance record, as far as the language blocks read them.
// The function calls the S-function issues are explicitly enabled and disabled by it.
inline constexpr std::uint32_t SS_OPTION_EXPLICIT_FCNCALL_CONTROL = 1u << 0;
// The S-function calls its function-call subsystems from code of its own (so the called system
// cannot be composed into the caller's system, and its variables cannot live in the caller's scope).
inline constexpr std::uint32_t SS_OPTION_CALLS_FROM_OWN_CODE = 1u << 1;
// Such calls keep the called system's scope as long as the called system resets its states.
inline constexpr std::uint32_t SS_OPTION_OWN_CODE_CALLS_KEEP_SCOPE_ON_RESET = 1u << 2;

// The S-function whose language implementation is being called (null: none).
VN_EXPORT vnSFcnInfo* SFcnGetCurrentlyCalled() noexcept;
VN_EXPORT void SFcnSetCurrentlyCalled(vnSFcnInfo* info) noexcept;
// The language-call service: runs the S-function's language implementation (nothing without one)
// and answers its diagnostic.
VN_EXPORT vnsvDiagnosticImpl* vnDoDravexFcnCall(vnSFcnInfo* info);
