#pragma once
// The state of a model's file as the file library sees it.

#include "buildinfo/vn_export.hpp"

#include <functional>

class VNRootBD;
class vnsvDiagnosticImpl;

class VN_EXPORT vnFileState {
public:
    // A diagnostic (the caller's) when another file of the same name shadows the open diagram's file,
    // else null. The option is the file library's (callers pass 1). The stand-in knows of no
    // shadowing until a test installs a check.
    static vnsvDiagnosticImpl* CheckShadowing(const VNRootBD* diagram, int option);

    using ShadowingCheck = std::function<vnsvDiagnosticImpl*(const VNRootBD* diagram, int option)>;
    // Installs the check (empty: none); answers the one it replaced.
    static ShadowingCheck setShadowingCheck(ShadowingCheck check);
};
