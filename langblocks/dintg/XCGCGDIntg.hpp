#pragma once
// The Discrete-Time Integrator's code constructor: the start, initialisation, output, update,
// enable and disable code of the block, written once for every data type in the stored-integer
// containers of its fixed-point record.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"

class DiscreteIntegratorBlock;
namespace XCGCG {
class CGIR_Block_IF;
}

class VN_EXPORT XCGCGDIntg : public XCG::Block {
public:
    // Over the block implementation, which it then owns: a null one, or one it cannot be attached
    // to, raises the layer's last error.
    explicit XCGCGDIntg(SFun_Block_Impl* impl);
    ~XCGCGDIntg() override;
    XCGCGDIntg(const XCGCGDIntg&) = delete;
    XCGCGDIntg& operator=(const XCGCGDIntg&) = delete;

    void cgStart() override;
    void cgInitialize() override;
    void cgOutput() override;
    void cgUpdate() override;
    void cgEnable() override;
    void cgDisable() override;

private:
    // The block interface of the code-generation context and the block code is made for.
    XCGCG::CGIR_Block_IF* blockInterface() const;
    DiscreteIntegratorBlock* block() const;

    XCG::OwnedBlockImpl mImpl;
};
