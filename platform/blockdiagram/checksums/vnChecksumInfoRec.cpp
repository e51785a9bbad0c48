#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

vnChecksumInfoRec::~vnChecksumInfoRec()
{
    delete scriptedAnswer;
}

vnsvDiagnosticImpl* vnChecksumInfoRec::addReuseBlocker(vnChecksumInfoRec* info, const void* node,
                                                       const VNBlock* block, int reason)
{
    if (info == nullptr) {
        return nullptr;
    }
    info->reuseBlockers.push_back(ReuseBlocker{node, block, reason});
    return info->scriptedAnswer == nullptr ? nullptr : new vnsvDiagnosticImpl(*info->scriptedAnswer);
}
