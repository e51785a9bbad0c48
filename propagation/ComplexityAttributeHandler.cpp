#include "propagation/ComplexityAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/HandlerDiagnostics.hpp"

namespace vn_propagation {

vnsvDiagnosticImpl* ComplexityAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::DataType::InitComplexSignalError(), "");
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst,
                                                                  int dstPort, const std::u16string& srcText,
                                                                  const std::u16string& dstText, PropMgr&,
                                                                  bool forward)
{
    return handlerdiag::mismatch<Vantric::DataType::InputPortComplexSignalMismatch,
                                 Vantric::DataType::OutputPortComplexSignalMismatch>(src, srcPort, dst, dstPort,
                                                                                     srcText, dstText, forward);
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                                              bool forward)
{
    return handlerdiag::propError<Vantric::DataType::PropForwardComplexSignalError,
                                  Vantric::DataType::PropBackwardComplexSignalError>(block, port, valueText, forward);
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput,
                                                                           vnTypeInfo*, PropMgr::BlocksQ*, PropMgr&)
{
    return handlerdiag::mixed<Vantric::DataType::OutputPortCannotAcceptMixedSignal,
                              Vantric::DataType::InputPortCannotAcceptMixedSignal>(block, port, isOutput);
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::TypesHaveInvalidAttributesError(VNBlock*, int, int, PropMgr&, bool)
{
    return nullptr;
}

void ComplexityAttributeHandler::SetShowAttributeForUserOnError(VNBlock*, PropMgr&, bool) {}

int ComplexityAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int ComplexityAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

int ComplexityAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void ComplexityAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortComplexityGateway(block);
}

void ComplexityAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                 PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::COMPLEXITY, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void ComplexityAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                  PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::COMPLEXITY, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

} // namespace vn_propagation

VN_FILE_STATICS();
