#include "propagation/SymbolicDimsAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/HandlerDiagnostics.hpp"

namespace vn_propagation {

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::SymbolicDims::InitSymbolicDimsError(), "");
}

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypeMismatchError(VNBlock*, int, VNBlock*, int, const std::u16string&,
                                                                    const std::u16string&, PropMgr&, bool)
{
    return nullptr;
}

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypePropError(VNBlock* block, int port,
                                                                const std::u16string& valueText, bool forward)
{
    return handlerdiag::propError<Vantric::SymbolicDims::PropForwardSymbolicDimsError,
                                  Vantric::SymbolicDims::PropBackwardSymbolicDimsError>(block, port, valueText,
                                                                                        forward);
}

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::HandleMixedTypeValueOnPort(VNBlock*, int, bool, vnTypeInfo*,
                                                                             PropMgr::BlocksQ*, PropMgr&)
{
    return nullptr;
}

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypesHaveInvalidAttributesError(VNBlock*, int, int, PropMgr&, bool)
{
    return nullptr;
}

void SymbolicDimsAttributeHandler::SetShowAttributeForUserOnError(VNBlock*, PropMgr&, bool) {}

int SymbolicDimsAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int SymbolicDimsAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

int SymbolicDimsAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void SymbolicDimsAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortSymbolicDimsGateway(block);
}

void SymbolicDimsAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                   PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::SYMBOLIC_DIMS, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void SymbolicDimsAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                    PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::SYMBOLIC_DIMS, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

} // namespace vn_propagation

VN_FILE_STATICS();
