#include "platform/blockdiagram/modelutil/TimeseriesInterpolationEnumStr.hpp"

#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include <iterator>
#include <memory>

const EnumMsgIds& TimeseriesInterpolation_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs values[] = {
        {vnsvStringOrID(std::make_shared<ZeroOrderHold_CB>()), 1, ENUM_STR_VISIBLE},
        {vnsvStringOrID(std::make_shared<Linear_CB>()), 2, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(static_cast<int>(std::size(values)), values, false);
    return table;
}
