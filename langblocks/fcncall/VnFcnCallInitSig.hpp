#pragma once
// The compile engine's records of function calls: for every block output that issues one, an
// initiator signal with the systems the call reaches. The engine creates and owns them; the call
// graph keeps lists of them per system and per function-call subsystem.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"

#include <cstdint>
#include <vector>

class VNBlock;

// One system that a function call reaches, identified by (node, port, element).
class VN_EXPORT VnFcnCallMgr::VnFcnCallCalledInfo {
public:
    VnFcnCallCalledInfo() = default;
    VnFcnCallCalledInfo(VnFcnCallCGNode* calledNode, int calledPort, int calledElement) noexcept
        : node(calledNode), port(calledPort), element(calledElement)
    {
    }
    VnFcnCallCalledInfo(const VnFcnCallCalledInfo&) = default;
    VnFcnCallCalledInfo& operator=(const VnFcnCallCalledInfo&) = default;
    virtual ~VnFcnCallCalledInfo() = default;

    VnFcnCallCGNode* node = nullptr;
    std::int32_t port = 0;
    std::int32_t element = 0;
    void* engineValue = nullptr;
    std::uint16_t engineFlags = 0;
};

class VN_EXPORT VnFcnCallMgr::VnFcnCallInitSig {
public:
    // The function-call port group of the initiator's output port.
    int getPortGroupIdx() const;

    VNBlock* srcBlock = nullptr;
    std::int32_t srcPort = 0;
    std::int32_t srcElement = 0;
    VnCallGraphNode* ownerNode = nullptr;
    std::int32_t firstOrigCalledFCIdx = 0;
    std::vector<VnFcnCallCalledInfo> calledInfos;
    VNBlock* grBlock = nullptr;
    std::int32_t grPort = 0;
    std::int32_t grElement = 0;
};
