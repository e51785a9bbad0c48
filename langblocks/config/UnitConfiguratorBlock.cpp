#include "langblocks/config/UnitConfiguratorBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

UnitConfiguratorBlock* UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(VnBlockContext*)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError(
                                 "UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock is not available"),
                             ""));
}

VN_FILE_STATICS();
