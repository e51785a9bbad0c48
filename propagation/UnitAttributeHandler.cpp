#include "propagation/UnitAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Unit.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/HandlerDiagnostics.hpp"

namespace vn_propagation {

vnsvDiagnosticImpl* UnitAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::Unit::InitUnitError(), "");
}

vnsvDiagnosticImpl* UnitAttributeHandler::TypeMismatchError(VNBlock*, int, VNBlock*, int, const std::u16string&,
                                                            const std::u16string&, PropMgr&, bool)
{
    return nullptr;
}

vnsvDiagnosticImpl* UnitAttributeHandler::TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                                        bool forward)
{
    const int number = handlerdiag::portNumber(block, port);
    if (forward) {
        return block->CreateDiagnostic(Vantric::Unit::PropForwardUnitError(valueText, number, block->getFullPath(false)),
                                       "");
    }
    return block->CreateDiagnostic(Vantric::Unit::PropBackwardUnitError(valueText, number, block->getFullPath(false)),
                                   "");
}

vnsvDiagnosticImpl* UnitAttributeHandler::HandleMixedTypeValueOnPort(VNBlock*, int, bool, vnTypeInfo*,
                                                                     PropMgr::BlocksQ*, PropMgr&)
{
    return nullptr;
}

vnsvDiagnosticImpl* UnitAttributeHandler::TypesHaveInvalidAttributesError(VNBlock*, int, int, PropMgr&, bool)
{
    return nullptr;
}

void UnitAttributeHandler::SetShowAttributeForUserOnError(VNBlock*, PropMgr&, bool) {}

int UnitAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortUnit(port);
}

int UnitAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortUnit(port);
}

int UnitAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortUnit(port);
}

int UnitAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortUnit(port);
}

int UnitAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int UnitAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

int UnitAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void UnitAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortUnitGateway(block);
}

void UnitAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                           PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::UNIT, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void UnitAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                            PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::UNIT, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

} // namespace vn_propagation

VN_FILE_STATICS();
