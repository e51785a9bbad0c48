#pragma once
// The signal type conversion family: blocks that pass one signal through unchanged in value and
// exist to change how the engine treats it (which task runs it, for example). Family membership is
// the block-type attribute SIGNAL_TYPE_CONVERSION_ATTRIB, set by the factory template
// (CreateCoreDefaultSignalTypeConversionBlock.hpp).
//
//   SignalTypeConversionBlock            refuses bus signals, disables input scalar expansion
//   VirtualSignalTypeConversionBlock     a virtual pass-through the engine walks through
//   NonVirtualSignalTypeConversionBlock  a real block: its simulation copies input to output
//                                        (SignalTypeConversionExecBlock), its code is one assignment
//
// The classes are exported so that block kinds of other block libraries can derive from them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class VN_EXPORT SignalTypeConversionBlock : public VNBlock {
public:
    // Bit of the block-type attribute word that marks a kind of the family.
    static constexpr std::uint32_t SIGNAL_TYPE_CONVERSION_ATTRIB = 0x800;

    SignalTypeConversionBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~SignalTypeConversionBlock() override;

    // Disables input scalar expansion; a thrown diagnostic comes back as the answer.
    vnsvDiagnosticImpl* InitPreCompData() override;
    // A bus type of the diagram's data-type table is refused: Vantric:blocks:
    // BlockCannotAcceptBusInput (input side) or BlockCannotProduceBusOutput (output side), thrown,
    // about the block. Any other type goes to the block base's setter.
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    // The engine's standard set of built-in blocks.
    const VnBlockCapabilities* getCapabilities() const override;

    // ---- added after the block base's operations ---------------------------------------------------
    // Sets up a freshly made block; a diagnostic refuses it. The base does nothing.
    virtual vnsvDiagnosticImpl* configDefaultBlock();

protected:
    SignalTypeConversionBlock(const SignalTypeConversionBlock& other) = default;
};

class VN_EXPORT VirtualSignalTypeConversionBlock : public SignalTypeConversionBlock {
public:
    VirtualSignalTypeConversionBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~VirtualSignalTypeConversionBlock() override;

    VNExecBlock* CreateExecutionBlock() override; // none
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override; // true
    void XCGCG(void* codeGenerationBlock) override;                                       // no code
    // The walk continues at this block's port 0, on either side: the token names exactly that
    // (a diagnostic of sizing the token is thrown).
    void walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;
    void walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const override;

    // ---- added after the family's operations ---------------------------------------------------------
    // Whether the block changes the attributes of the signal it passes.
    virtual bool isActivelyModifyingAttributes() const = 0;

protected:
    VirtualSignalTypeConversionBlock(const VirtualSignalTypeConversionBlock& other) = default;
};

class VN_EXPORT NonVirtualSignalTypeConversionBlock : public SignalTypeConversionBlock {
public:
    // Bits of the block's engine attribute word that the default configuration sets and clears,
    // and the block-type attribute it adds.
    static constexpr std::uint64_t CONFIG_ATTRIB_SET = 0x2 | 0x10000 | 0x80000 | 0x100000;
    static constexpr std::uint64_t CONFIG_ATTRIB_CLEAR = 0x20000;
    static constexpr std::uint32_t CONFIG_TYPE_ATTRIB = 0x2;
    // Compiled-block flags of the post-propagation tasks (entered, done).
    static constexpr std::uint64_t COMP_FLAG_POST_PROP_BEGUN = 0x100;
    static constexpr std::uint64_t COMP_FLAG_POST_PROP_DONE = 0x200;
    // Port attribute bits (of the 64-bit compiled port word) the post-propagation tasks set.
    static constexpr int PORT_ATTRIB_BIT_35 = 35;
    static constexpr int PORT_ATTRIB_BIT_36 = 36;
    // The intermediate-representation emission level asked for: always.
    static constexpr int FORCE_EMIT_ALWAYS = 2;

    NonVirtualSignalTypeConversionBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~NonVirtualSignalTypeConversionBlock() override;

    // The family's, then direct feedthrough on; a thrown diagnostic comes back as the answer.
    vnsvDiagnosticImpl* InitPreCompData() override;
    // A new SignalTypeConversionExecBlock.
    VNExecBlock* CreateExecutionBlock() override;
    // Marks the ports, configures the Jacobian (non-constant for a variable-size output, else a
    // constant scalar one with Jacobian flag 1) and asks to be always emitted.
    void DoPostPropagationTasks() override;
    // One assignment of input 0 to output 0 (SignalTypeConversionXCGCGCtx).
    void XCGCG(void* codeGenerationBlock) override;
    // Sets the engine attribute and block-type bits above; no diagnostic.
    vnsvDiagnosticImpl* configDefaultBlock() override;

protected:
    NonVirtualSignalTypeConversionBlock(const NonVirtualSignalTypeConversionBlock& other) = default;
};

// Whether the block's kind belongs to the family.
VN_EXPORT bool IsSignalTypeConversionBlock(const VNBlock* block);
// A family member that is virtual.
VN_EXPORT bool IsVirtualSignalTypeConversionBlock(const VNBlock* block);
// A virtual family member that changes the attributes of what it passes; each question is asked
// only when the one before answered yes.
VN_EXPORT bool IsVirtualSignalTypeConversionBlockActivelyModifyingAttributes(const VNBlock* block);
