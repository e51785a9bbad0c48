/*
 * Registers run-time parameter 0 of an Outport and hands it to the engine as the initial output.
 * The entry function first leaves early for blocks that need nothing, then reports combinations
 * that cannot work, and only then changes the block. The owner's kind selects what is registered:
 * an untyped parameter for kind 2, otherwise a ground value sized after the input's type. An
 * IException thrown while registering comes back as a diagnostic, like the other errors.
 */
#include "langblocks/subsys/OutportRegRunTimeParamForVarDimsEmptyIC.hpp"

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cstring>
#include <memory>

namespace {

using P = OutportBlockPrmDescs;

// The one-element run-time value: the ground value of the input's type, aliases resolved.
void registerGroundValue(OutportBlock* outport)
{
    const int inputType = outport->getCompInputPortDataType(0);
    const vnGraph* graph = outport->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNTypeSys::DataTypeTable* table = diagram == nullptr ? nullptr : &diagram->getDataTypeTable();
    // Size and ground value are looked up under the resolved type, while the parameter itself is
    // registered below under the unresolved input type. Without a diagram there is no table, and
    // the input type is used as it stands.
    const int aliased = table == nullptr ? inputType : table->getDataTypeAliasedThruTo(inputType);
    std::size_t bytes = vnuDataTypeElementSize(aliased);
    // A type that reports size 0 still gets a buffer of 8 bytes, so the value is never empty.
    if (bytes == 0) {
        bytes = 8;
    }
    void* value = utMalloc(bytes);
    const unsigned char* ground = table == nullptr ? nullptr : table->getDataTypeGroundValue(aliased, bytes);
    if (ground != nullptr) {
        std::memcpy(value, ground, bytes);
    } else {
        // Without a ground value the buffer must be cleared, since freshly allocated memory has no
        // defined content.
        std::memset(value, 0, bytes);
    }
    const VNPrmDesc* desc = P::getInstance()->getPrmDesc(P::INITIAL_OUTPUT);
    auto attribs = std::make_unique<VnRTPrmAttribsWithoutEDPrmAttribs>(
        0, desc == nullptr ? std::string("InitialOutput") : desc->getName(), std::vector<int>{1, 1}, inputType, 0,
        outport, nullptr);
    attribs->setValue(value, bytes);
    // release() ends this function's ownership of the attributes, so nothing here frees them after
    // the call.
    outport->RegRTP(0, attribs.release(), P::getInstance(), false, false, nullptr);
}

} // namespace

vnsvDiagnosticImpl* OutportRegRunTimeParamForVarDimsEmptyIC(VNBlock* block)
{
    // That the input is variable-size and the initial output empty is not tested here; the caller
    // must have settled it. A block that is not an Outport gives null, the same answer as a case
    // with nothing to do.
    auto* outport = dynamic_cast<OutportBlock*>(block);
    if (outport == nullptr) {
        return nullptr;
    }
    // 1, 2: registered already, or no initial output at all.
    if (outport->getCompNumRTPs() == 1 && outport->getCompRTP(0).present) {
        return nullptr;
    }
    if (outport->getEvaledDlgPrmValue("InitialOutput") == nullptr) {
        return nullptr;
    }
    // 3: an inherited initial output needs no value of its own in the simplified initialization.
    const vnGraph* graph = outport->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (BDConfigSetInfo::getDebugComponentSimplifiedInitMode(diagram) && outport->getPreCompIsInheritingIC()) {
        return nullptr;
    }
    // 4: a reset needs an initial output the owner gives; a bus cannot take an empty one.
    const int ownerKind = OutportOwnerCompInitialOutputKind(outport);
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // An Outport driven through a function-call latch skips both refusals below and goes straight
    // to registration.
    if (!engine.isDrivenThroughFcnCallLatch(outport, nullptr)) {
        if (IsOutportBlockResetWhenDisabled(outport) && ownerKind == 1) {
            return vnsvCreateDiagnostic(Vantric::blocks::NoInitOutForOutportReset(outport->getFullPath(false)), "");
        }
        if (outport->getCompInputPortBusType(0) != VNCompPortRecord::NOT_BUS || engine.busKindQuery(outport, 0, 1, 0)) {
            return vnsvCreateDiagnostic(
                Vantric::Engine::InvalidICForBusWithVarDimsElements(outport->getFullPath(false)), "");
        }
    }
    // 5-7
    outport->setCompNumRTPs(1);
    // The count is set to 1 first so that index 0 exists when the parameter is registered. The
    // engine sees the parameter only after this block has succeeded and the code name is set.
    try {
        if (ownerKind == 2) {
            outport->RegRTPUntyped(0, P::getInstance(), P::INITIAL_OUTPUT);
        } else {
            registerGroundValue(outport);
        }
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, false);
    }
    // 8, 9
    outport->getCompRTP(0).codeIdentifier = "Y0";
    return engine.registerRunTimeICParam(outport);
}

VN_FILE_STATICS();
