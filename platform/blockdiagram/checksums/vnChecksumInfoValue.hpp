#pragma once
// A checksum value as the engine hands it out for a whole diagram: its 128-bit digest and, when the
// value marks them, the reuse blockers met while it was computed, which go to every record the value
// is added to.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/checksums/vnChecksumValue.hpp"

#include <memory>
#include <vector>

class vnsvDiagnosticImpl;

struct VN_EXPORT vnChecksumInfoValue {
    vnChecksumValue digest;
    bool marksBlockers = false;
    std::vector<vnChecksumInfoRec::ReuseBlocker> blockers;

    // Appends the value's blockers to the record's (nothing for a null record).
    void addBlockersToRec(vnChecksumInfoRec* record) const;
};

// The engine's answer for the simulation-state checksum of a diagram: a diagnostic (the caller's;
// null or without items when nothing failed), the checksum value and two further objects of the
// engine's that live as long as the answer (held type-erased; releasing the answer frees all three).
struct SimStateChecksumAnswer {
    vnsvDiagnosticImpl* diagnostic = nullptr;
    std::shared_ptr<vnChecksumInfoValue> value;
    std::shared_ptr<void> second;
    std::shared_ptr<void> third;
};
