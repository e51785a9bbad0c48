#pragma once
// A log variable: the storage of one logged time series. The logging service creates it; it keeps
// what it was made from.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <vector>

class VNBlock;

class VN_EXPORT vnLogVar {
public:
    struct Spec {
        const VNBlock* block = nullptr;
        int maxPoints = 0;
        int decimation = 1;
        int width = 1;
        std::vector<int> dims;
        int dataTypeId = -1;
        int loggingId = -1;
        bool complex = false;
        SSLoggerInterpMethod interp = SS_NOT_INTERP;
        const double* timing = nullptr;  // the caller's (not owned)
        const void** extra = nullptr;    // the caller's (not owned)
        vng::units logUnits;
    };

    explicit vnLogVar(Spec spec);
    ~vnLogVar();

    const Spec& getSpec() const noexcept { return mSpec; }

private:
    Spec mSpec;
};
