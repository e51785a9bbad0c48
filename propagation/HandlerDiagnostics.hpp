#pragma once
// What the attribute handlers do alike: the two-sided mismatch, the failed set and the mixed value
// (each a diagnostic on the block it names), the display of port attributes after a failed run, and
// the walk over a block's parameter ports.

#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockDisplayRecord.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vbdShowPortAttributes.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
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
    vnsvDiagnosticImpl* in =
        dst->CreateDiagnostic(InputMsg(dstPort + 1, dst->getFullPath(false), dstText, srcText), "");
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

// After a failed run: shows the diagram's port data types (or units) to the user when the editor
// asks for it, unless the compilation is of another mode or the block's display keeps its ports
// quiet.
inline void showPortAttributesOnError(const VNBlock* block, VNRootBD& root, bool flag, bool units)
{
    if (root.getCompInfo().getCompileMode() != 0) {
        return;
    }
    if (const VNBlockDisplayRecord* display = block->getGrDisplayRecord();
        display != nullptr && !display->showPortAttributes) {
        return;
    }
    const vnBlockDiagramEditParams* params = vnBlockDiagramEditParams::get(&root);
    if (params == nullptr) {
        return;
    }
    if (units) {
        if (params->showPortUnitsOnError) {
            vbd_ShowPortUnitsForUserOnError(&root, flag);
        }
    } else if (params->showPortDataTypesOnError) {
        vbd_ShowPortDataTypesForUserOnError(&root, flag);
    }
}

// fn(descriptor, parameter index) for every dialog parameter (from index 1) that feeds a parameter
// port of the block's type and has no source of its own yet, while enabled and visible.
template <class F>
void forEachOpenParameterPort(VNBlock* block, F&& fn)
{
    const int n = BlockUtilities::DialogInfoUtilities::gdi_num_dialog_params(block->getDialogInfo());
    const VNBlockTypeRecord* type = block->getTypeRecord();
    if (n < 2 || type == nullptr) {
        return;
    }
    for (int i = 1; i < n; ++i) {
        const VNPrmDesc* desc = block->getGrPrmDesc(i);
        if (desc == nullptr) {
            continue;
        }
        const int id = desc->getID();
        const VNBlockTypeRecord::ParamPort* entry = nullptr;
        for (const auto& p : type->paramPorts) {
            if (p.kind == 1 && p.prmId == id) {
                entry = &p;
                break;
            }
        }
        if (entry == nullptr || entry->portIndex < 0) {
            continue;
        }
        if (block->getGrPrmPortSource(id - 1) != 0 || !block->getGrParamEnabled(i) || !block->getGrParamVisible(i)) {
            continue;
        }
        fn(desc, i);
    }
}

} // namespace vn_propagation::handlerdiag
