#pragma once
// Diagnostics the data type and complexity handlers build alike: the two-sided mismatch, the
// failed set and the mixed value, each on the block it names.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace vn_propagation::handlerdiag {

// The port number users see (for a synthesized block, the port of the block it stands for).
inline int portNumber(const VNBlock* block, int port)
{
    return VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(block, port);
}

// Joins the two diagnostics in order, skipping null and empty ones.
inline vnsvDiagnosticImpl* join(vnsvDiagnosticImpl* first, vnsvDiagnosticImpl* second)
{
    vnsvDiagnosticImpl* result = nullptr;
    for (vnsvDiagnosticImpl* d : {first, second}) {
        if (d == nullptr || vnsvGetNumItemsInDiagnostic(d) == 0) {
            vnsvDiscardDiagnostic(d);
            continue;
        }
        if (result == nullptr) {
            result = d;
        } else {
            vnsvConcatenateDiagnosticsNoCheck(result, d, false);
        }
    }
    return result;
}

// The input-port message on the destination and the output-port message on the source; forward the
// input side comes first, backward the output side.
template <class InputMsg, class OutputMsg>
vnsvDiagnosticImpl* mismatch(VNBlock* src, int srcPort, VNBlock* dst, int dstPort, const std::u16string& srcText,
                             const std::u16string& dstText, bool forward)
{
    vnsvDiagnosticImpl* in = dst->CreateDiagnostic(InputMsg(dstPort + 1, dst->getFullPath(false), dstText, srcText), "");
    vnsvDiagnosticImpl* out =
        src->CreateDiagnostic(OutputMsg(srcPort + 1, src->getFullPath(false), srcText, dstText), "");
    return forward ? join(in, out) : join(out, in);
}

template <class ForwardMsg, class BackwardMsg>
vnsvDiagnosticImpl* propError(VNBlock* block, int port, const std::u16string& valueText, bool forward)
{
    const int number = portNumber(block, port);
    if (forward) {
        return block->CreateDiagnostic(ForwardMsg(valueText, block->getFullPath(false), number), "");
    }
    return block->CreateDiagnostic(BackwardMsg(valueText, block->getFullPath(false), number), "");
}

template <class OutputMsg, class InputMsg>
vnsvDiagnosticImpl* mixed(VNBlock* block, int port, bool isOutput)
{
    const int number = portNumber(block, port);
    if (isOutput) {
        return block->CreateDiagnostic(OutputMsg(number, block->getFullPath(false)), "");
    }
    return block->CreateDiagnostic(InputMsg(number, block->getFullPath(false)), "");
}

} // namespace vn_propagation::handlerdiag
