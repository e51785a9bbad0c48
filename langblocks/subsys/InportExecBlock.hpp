#pragma once
// What an Inport is after compilation: its execution block (the parent subsystem's input copied to
// the Inport's output, an identity Jacobian), its code-generation context and the dimension-rule
// term by which a variable-size output follows the subsystem's input.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"

class VNBlock;

class VN_EXPORT InportExecBlock : public VNExecBlock {
public:
    explicit InportExecBlock(VNBlock* inport);
    ~InportExecBlock() override;

    // Copies the parent compiled subsystem's input port (the Inport's number minus one) into output
    // 0. One lookup and one copy; allocates nothing.
    void Output(int tid) override;
    // Each entry of the identity pattern is 1.0.
    void Jacobian() override;
    // Row and column index i for entry i, when the engine has given both index arrays.
    void JacobianIrJc() override;
};

// The code-generation context of one Inport: output 0 is assigned input 0, the output made
// traceable first when the Inport latches by copying the inside signal.
class VN_EXPORT XCGCGInport : public XCGCG::XCGCGCtx {
public:
    XCGCGInport(void* codeGenerationBlock, const VNBlock* inport);
    ~XCGCGInport() override;

    void unnamedHook08() override;
    void unnamedFlagHook() override;

private:
    const VNBlock* mInport;
};

// The term {0}: the output's current dimensions are those of the parent subsystem's input.
class VN_EXPORT VnDimsRuleTermInport : public VnDimsRuleTerm {
public:
    VnDimsRuleTermInport();
    ~VnDimsRuleTermInport() override;

    // Copies the current dimensions of every variable-size source region of the subsystem's input,
    // in order, to the output's current dimensions.
    void computeCurrentDims(const VNBlock* block, int* currentDims, int capacity) const override;
    void setOutputDimsXCGCG(void* blockInterface, const VNBlock* block, int flag) const override;
};
