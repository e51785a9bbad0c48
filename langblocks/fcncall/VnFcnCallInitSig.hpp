#pragma once
// The compile engine's records of function calls: for every block output that issues one, an
// initiator signal with the systems the call reaches. The engine creates and owns them; the call
// graph keeps lists of them per system and per function-call subsystem.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "platform/blockdiagram/compileengine/VneActDsts.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VnePortRegion.hpp"
#include "platform/dxruntime/dxo/Wrappable.hpp"

#include <cstdint>
#include <vector>

class VNBlock;
namespace dxo {
class COSClass;
}

// One system that a function call reaches, identified by (node, port, element). The class system
// may wrap an entry as "Vantric.FunctionCallInfo"; an entry that goes is withdrawn from it.
class VN_EXPORT VnFcnCallMgr::VnFcnCallCalledInfo : public dxo::factory::full::Wrappable {
public:
    VnFcnCallCalledInfo() = default;
    VnFcnCallCalledInfo(VnFcnCallCGNode* calledNode, int calledPort, int calledElement) noexcept
        : node(calledNode), port(calledPort), element(calledElement)
    {
    }
    VnFcnCallCalledInfo(const VnFcnCallCalledInfo&) = default;
    VnFcnCallCalledInfo& operator=(const VnFcnCallCalledInfo&) = default;
    ~VnFcnCallCalledInfo() override = default;
    const char* getClassName() const override { return "Vantric.FunctionCallInfo"; }

    VNBlock* getBlock() const;
    int getPortGroupIdx() const;
    // The class-system class of called-system entries (asked of the engine on every call).
    static dxo::COSClass* getDxoClass();

    VnFcnCallCGNode* node = nullptr;
    std::int32_t port = 0;
    std::int32_t element = 0;
    void* engineValue = nullptr;
    std::uint16_t engineFlags = 0;
};

class VN_EXPORT VnFcnCallMgr::VnFcnCallInitSig {
public:
    // The initiator as shown to the user: the source itself, or, for an initiator directly inside a
    // state chart, the chart subsystem at the output that carries the call (element 0).
    void cacheGrBlockInfo();
    // Whether the initiator enables and disables the call explicitly (false without a block).
    bool initiatorHasExplicitControl() const;
    // The function-call port group of the initiator's output port.
    int getPortGroupIdx() const;
    // The class-system class of initiator signals (asked of the engine once per process).
    static dxo::COSClass* getDxoClass();
    // The index of the first destination reached directly rather than through a feedback latch
    // (0 with fewer than two destinations, or when every one is latched).
    void setFirstOrigCalledFCIdx();
    // Whether two destinations or more are reached directly; `latch` (may be null) receives the
    // latch reported while it was still null.
    bool originallyInvokesBranchedFcnCall(VNBlock** latch) const;
    // Orders the destinations so that a destination feeding another comes first, then hands each
    // its place (node, root function-call record, port group of a port-grouped block).
    void sortBranchCalledFC();
    void print() const;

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

// Where a port region starts and how wide it is.
class VN_EXPORT VnFcnCallMgr::VnFcnCallPortRegion {
public:
    explicit VnFcnCallPortRegion(const VnePortRegion* region);
    std::int32_t start = 0;
    std::int32_t width = 0;
};

// A candidate input argument met while walking the destinations.
class VN_EXPORT VnFcnCallMgr::VnFcnCallPotentialInpArgSig {
public:
    VnFcnCallPotentialInpArgSig(VneActDsts* dstsEntry, VnFcnCallInitSig* sig, bool thruMerge, VNBlock* dstBlock,
                                int port, const VnFcnCallPortRegion& region) noexcept
        : dsts(dstsEntry), initSig(sig), passesThruMerge(thruMerge), block(dstBlock), portIdx(port),
          regionStart(region.start), regionWidth(region.width)
    {
    }
    VneActDsts* dsts;
    VnFcnCallInitSig* initSig;
    bool passesThruMerge;
    VNBlock* block;
    std::int32_t portIdx;
    std::int32_t regionStart;
    std::int32_t regionWidth;
};

enum VnFcnCallInpArgEnum : int { VN_FCNCALL_ARG_ORIGIN = 0, VN_FCNCALL_ARG_PASS_THROUGH = 1 };

// A confirmed input argument: produced by the call (origin) or passed through it.
class VN_EXPORT VnFcnCallMgr::VnFcnCallInpArgSig {
public:
    VnFcnCallInpArgSig(const VnFcnCallPotentialInpArgSig& potential, VnFcnCallInpArgEnum argType, VneActSrcs* src) noexcept
        : inpArgDst(potential.dsts), initSig(potential.initSig), mPassesThruMerge(potential.passesThruMerge),
          type(argType), inpArgSrc(src)
    {
    }
    VnFcnCallInpArgEnum getType() const noexcept { return type; }
    VneActSrcs* getInpArgSrc() const noexcept { return inpArgSrc; }
    VneActDsts* getInpArgDst() const noexcept { return inpArgDst; }
    VnFcnCallInitSig* getInitSig() const noexcept { return initSig; }
    bool passesThruMerge() const noexcept { return mPassesThruMerge; }
    void print() const;

private:
    VneActDsts* inpArgDst;
    VnFcnCallInitSig* initSig;
    bool mPassesThruMerge;
    VnFcnCallInpArgEnum type;
    VneActSrcs* inpArgSrc;
};
