/*
 * Copies input 0 to output 0 at the output step and fills the sparse Jacobian of that copy. The
 * constructor caches the compiled input record, from which Output takes the width and the copy
 * attributes. Jacobian and JacobianIrJc share one identity helper, and only a variable-size output
 * needs values worked out from its current width.
 */
#include "langblocks/fcncall/SignalTypeConversionExecBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <algorithm>

// The port is tested before its record is addressed; without it mInput stays null and Output does
// nothing.
SignalTypeConversionExecBlock::SignalTypeConversionExecBlock(VNBlock* owner)
    : VNExecBlock(owner),
      mInput(owner != nullptr && owner->getGrInputPort(0) != nullptr ? &owner->getCompInputPortRecord(0) : nullptr)
{
}

SignalTypeConversionExecBlock::~SignalTypeConversionExecBlock() = default;

void SignalTypeConversionExecBlock::Output(int)
{
    const vnSimPortSignal* in = getInputSignal(0);
    if (in == nullptr || mInput == nullptr) {
        return;
    }
    // In dimensions mode 1 the width comes from the signal: of 8 compiled elements with 3 current,
    // only 3 are copied.
    const int width = mInput->dimensionsMode == 1 ? in->currentWidth() : mInput->getCompositeWidth();
    const vnSimPortSignal* out = getOutputSignal(0);
    if ((mInput->attribWord & INPUT_COPY_ATTRIBS) == 0 && out != nullptr && out->address == in->address) {
        return;
    }
    UCopy(0, in->address, width, in->elementSize);
}

void SignalTypeConversionExecBlock::SetupRuntimeResources() {}

void SignalTypeConversionExecBlock::identityPattern()
{
    const VNBlock* owner = getOwningBlock();
    if (owner == nullptr || getJacobianIr() == nullptr || getJacobianJc() == nullptr || getJacobianPr() == nullptr) {
        return;
    }
    jacobianu_IdentityMatrixJacobianIrJcPrFcn(getJacobianIr(), getJacobianJc(), getJacobianPr(),
                                              std::max(owner->getCompOutputPortWidth(0), 0));
}

void SignalTypeConversionExecBlock::Jacobian()
{
    int* ir = getJacobianIr();
    int* jc = getJacobianJc();
    double* pr = getJacobianPr();
    const VNBlock* owner = getOwningBlock();
    if (ir == nullptr || jc == nullptr || pr == nullptr || owner == nullptr) {
        return;
    }
    if (!owner->getCompOutputPortIsVarSize(0)) {
        identityPattern();
        return;
    }
    const int n = std::max(owner->getCompOutputPortWidth(0), 0);
    const vnSimPortSignal* out = getOutputSignal(0);
    // The current width never exceeds the compiled one; a larger one would write past the arrays.
    const int m = std::clamp(out == nullptr ? n : out->currentWidth(), 0, n);
    // With n = 4 and m = 2, ir is 0 1 2 3, jc is 0 1 2 3 4 and pr is 1 1 0 0. Unused columns keep
    // an explicit zero, so the pattern does not change with the width.
    for (int i = 0; i < n; ++i) {
        ir[i] = i;
        jc[i] = i;
        pr[i] = i < m ? 1.0 : 0.0;
    }
    // The compressed-column form ends with the number of entries.
    jc[n] = n;
}

void SignalTypeConversionExecBlock::JacobianIrJc()
{
    identityPattern();
}

VN_FILE_STATICS();
