#pragma once
// The record the engine fills while it computes the structural checksum that decides whether
// generated functions can be reused. Blocks add reuse blockers to it: a blocker names the call-graph
// node of the system that cannot be reused, the block that blocks it and a reason code.
//
// The record keeps the blockers it was given; a test may script the answer the next additions give
// (a diagnostic, taken over by the caller). Blocks also add what their structure depends on to the
// record's checksum.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"

#include <string>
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

    // The checksum the additions go into.
    ut_md5ChecksumRec checksum;
    // With `keepDetails` set every addition is first logged: the block it concerns, its item kind,
    // the text saying what it is and the value added.
    struct Detail {
        const VNBlock* block = nullptr;
        int descId = 0;
        std::string description;
        std::string value;
    };
    bool keepDetails = false;
    std::vector<Detail> details;

    // Adds the bytes of a byte text as item `descId` of `block`; `description` says what it is.
    void addToChecksum(const VNBlock* block, int descId, const char* description, const std::string& value);
};
