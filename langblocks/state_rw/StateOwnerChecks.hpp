#pragma once
// The port checks of a state owner during compilation: one checker per port side reads the port's
// bus kind, sampling and dimensions modes and adds the matching finding (1-based port number) to
// the owner's diagnostic accumulator.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnsvDiagnosticImpl;

namespace BlockAccess {

// Adds d to the accumulator (taken over): nothing for null, empty, or the accumulator itself.
VN_EXPORT void addToAccumulator(vnsvDiagnosticImpl*& accumulator, vnsvDiagnosticImpl* d);
// Throws the owner's requirements diagnostic with the accumulated findings as the cause of its
// last item; nothing when the accumulator is null.
VN_EXPORT void raiseAccumulatedOwnerError(const VNBlock* owner, vnsvDiagnosticImpl*& accumulator);

class VN_EXPORT StateOwnerBlkPortChecker {
public:
    explicit StateOwnerBlkPortChecker(const VNBlock* block) noexcept : mBlock(block) {}
    virtual ~StateOwnerBlkPortChecker();
    virtual int getPortBusKind(int port) const = 0;
    virtual int getPortSamplingMode(int port) const = 0;
    virtual int getPortDimensionsMode(int port) const = 0;
    virtual bool isPortVarSize(int port) const = 0;
    virtual void reportVirtualBus(int port, vnsvDiagnosticImpl*& accumulator) const = 0;
    virtual void reportFrame(int port, vnsvDiagnosticImpl*& accumulator) const = 0;
    virtual void reportVarDims(int port, vnsvDiagnosticImpl*& accumulator) const = 0;

protected:
    const VNBlock* mBlock;
};

class VN_EXPORT StateOwnerBlkInputPortChecker final : public StateOwnerBlkPortChecker {
public:
    using StateOwnerBlkPortChecker::StateOwnerBlkPortChecker;
    ~StateOwnerBlkInputPortChecker() override;
    int getPortBusKind(int port) const override;
    int getPortSamplingMode(int port) const override;
    int getPortDimensionsMode(int port) const override;
    bool isPortVarSize(int port) const override;
    void reportVirtualBus(int port, vnsvDiagnosticImpl*& accumulator) const override;
    void reportFrame(int port, vnsvDiagnosticImpl*& accumulator) const override;
    void reportVarDims(int port, vnsvDiagnosticImpl*& accumulator) const override;
};

class VN_EXPORT StateOwnerBlkOutputPortChecker final : public StateOwnerBlkPortChecker {
public:
    using StateOwnerBlkPortChecker::StateOwnerBlkPortChecker;
    ~StateOwnerBlkOutputPortChecker() override;
    int getPortBusKind(int port) const override;
    int getPortSamplingMode(int port) const override;
    int getPortDimensionsMode(int port) const override;
    bool isPortVarSize(int port) const override;
    void reportVirtualBus(int port, vnsvDiagnosticImpl*& accumulator) const override;
    void reportFrame(int port, vnsvDiagnosticImpl*& accumulator) const override;
    void reportVarDims(int port, vnsvDiagnosticImpl*& accumulator) const override;
};

} // namespace BlockAccess
