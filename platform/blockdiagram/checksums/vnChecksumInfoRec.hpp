#pragma once
// The record the engine fills while it computes the structural checksum that decides whether
// generated functions can be reused. Blocks add reuse blockers to it: a blocker names the call-graph
// node of the system that cannot be reused, the block that blocks it and a reason code.
//
// The record keeps the blockers it was given; a test may script the answer the next additions give
// (a diagnostic, taken over by the caller).

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;

struct VN_EXPORT vnChecksumInfoRec {
    struct ReuseBlocker {
        const void* node = nullptr;
        const VNBlock* block = nullptr;
        int reason = 0;
    };

    std::vector<ReuseBlocker> reuseBlockers;
    // The answer of the next addReuseBlocker (null: success); a copy is handed out each time.
    vnsvDiagnosticImpl* scriptedAnswer = nullptr;

    vnChecksumInfoRec() = default;
    ~vnChecksumInfoRec();
    vnChecksumInfoRec(const vnChecksumInfoRec&) = delete;
    vnChecksumInfoRec& operator=(const vnChecksumInfoRec&) = delete;

    // Records the blocker; answers the scripted diagnostic (a copy), else null.
    static vnsvDiagnosticImpl* addReuseBlocker(vnChecksumInfoRec* info, const void* node, const VNBlock* block,
                                               int reason);
};
