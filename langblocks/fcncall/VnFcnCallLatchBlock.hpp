#pragma once
// The Function-Call Feedback Latch ("Function-Call Feedback Latch", type code 43): marks a data
// signal that feeds back into a function-call system as latched. One data input, one data output,
// no parameters, no execution block, no code: a virtual block the compile engine resolves.
//
// The engine's latch analysis records the latched signal's destination in the block and, when a
// rule is broken, calls one of the reporters below; each builds one diagnostic (ports 1-based,
// full block paths) and throws it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

class VN_EXPORT VnFcnCallLatchBlock : public VNBlock {
public:
    // The block-type attribute of the latch and split kinds.
    static constexpr std::uint32_t TYPE_ATTRIB = 0x4000;
    static constexpr int CAPABILITY_SET = 9;
    static constexpr int CAPABILITY_ENABLED = 12;
    // The port attribute bit InitPreCompData clears on both ports.
    static constexpr int PORT_ATTRIB_BIT_27 = 27;
    static constexpr const char* ICON_KEY = "BlockIcon.VnFcnCallLatchBlock";

    // One destination of a latched signal: the block and its (0-based) input port.
    using Destination = std::pair<const VNBlock*, int>;

    explicit VnFcnCallLatchBlock(VnBlockContext* context);
    ~VnFcnCallLatchBlock() override;

    static VnFcnCallLatchBlock* createDefaultBlock(VnBlockContext* context);

    // ---- operations of the block base ------------------------------------------------------------
    // Neither port carries a bus before compilation.
    void InitGrSigHierAndBusTypePropInfo() override;
    // Inherited frame data, dimensions mode, data type and complexity; dynamic dimensions; no input
    // scalar expansion; N-dimensional signals; the ports' attribute bit 27 cleared. No diagnostic.
    vnsvDiagnosticImpl* InitPreCompData() override;
    VNExecBlock* CreateExecutionBlock() override; // none
    // A copy with the latch data reset, registered as a new block.
    VNBlock* Clone() const override;
    // Nothing while icons come from math graphics; otherwise "<Lf>" centred in the framed icon.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override; // true
    void XCGCG(void* codeGenerationBlock) override;                                       // no code
    const VnBlockCapabilities* getCapabilities() const override;
    // ICON_KEY while icons come from math graphics (registered once, while the resource builder is
    // active); otherwise the empty key.
    std::string getBlockIconKey() const override;

    // ---- added after the block base's operations ---------------------------------------------------
    virtual void* unnamedLatch01() const; // null

    // ---- what the engine records -------------------------------------------------------------------
    VNBlock* getDstBlock() const noexcept { return mDstBlock; }
    int getDstPort() const noexcept { return mDstPort; }
    void setDst(VNBlock* block, int port) noexcept
    {
        mDstBlock = block;
        mDstPort = port;
    }

    // ---- the reporters (each throws its diagnostic) ------------------------------------------------
    [[noreturn]] void reportErrorInvalidDstBlk(const VNBlock* dst) const;
    [[noreturn]] void reportErrorInvalidDstPort(const VNBlock* dst, int port) const;
    // The message by the destination's kind: model block (83), S-function (118), any other.
    [[noreturn]] void reportErrorInvalidDstPortOfMdlBlk(const VNBlock* dst, int port) const;
    [[noreturn]] void reportErrorDstCalledByMultiCaller() const;
    // One diagnostic: the summary, then one detail per destination in list order.
    [[noreturn]] void reportErrorInvalidMultiDsts(const std::vector<Destination>& dsts) const;
    [[noreturn]] void reportErrorInvalidMultiDstsInsideMdlBlk(const VNBlock* dst, int port) const;
    [[noreturn]] void reportErrorVantricFcnInsideMdlBlkAlreadyLatched(const VNBlock* dst, int port,
                                                                       const std::string& functionName) const;
    [[noreturn]] void reportErrorOutputUnconnected() const;
    [[noreturn]] void reportErrorInvalidInputDimsMode() const;
    [[noreturn]] void reportErrorDstCalledByInitBlkWithWideFcnCallOutput(const VNBlock* initiator) const;

protected:
    VnFcnCallLatchBlock(const VnFcnCallLatchBlock& other);

private:
    // Throws the message about the latch and, when given, a second block.
    [[noreturn]] void throwAbout(const resource_core::BaseMsgID& message, const VNBlock* other) const;

    VNBlock* mDstBlock = nullptr;
    int mDstPort = -1;
    std::array<void*, 7> mEngineLists{}; // the engine's; zero at construction and in a copy
};
