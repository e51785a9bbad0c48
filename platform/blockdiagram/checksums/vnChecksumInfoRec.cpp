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

void vnChecksumInfoRec::addToChecksum(const VNBlock* block, int descId, const char* description,
                                      const std::string& value)
{
    if (keepDetails) {
        details.push_back(Detail{block, descId, description == nullptr ? std::string() : description, value});
    }
    checksum.addn(value.data(), value.size());
}
