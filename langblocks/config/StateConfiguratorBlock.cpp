#include "langblocks/config/StateConfiguratorBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

StateConfiguratorBlock* StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(VnBlockContext*)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError(
                                 "StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock is not available"),
                             ""));
}

VN_FILE_STATICS();
