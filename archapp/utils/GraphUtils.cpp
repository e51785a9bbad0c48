/*
 * Decides whether graph traces are written and writes them to the console stream; the macro in the
 * header asks graphTracingOn first, so the message expression is not evaluated while tracing is
 * off.
 */
#include "archapp/utils/GraphUtils.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/services/io/uout.hpp"

VN_DEFINE_TESTING_HOOK(SystemsEngineeringGraphDebug, "Enable SYSTEMS_ENG_GRAPH_DEBUG macro", "utils/GraphUtils",
                       "Vantric Engine", 0, nullptr);

namespace vn::sysarch::helpers {

bool graphTracingOn()
{
    return VNFEAT_SystemsEngineeringGraphDebug->value() > 0;
}

void writeTraceLine(std::string_view function, std::u16string_view message)
{
    services::io::uout << u"-- " << fl::i18n::to_ustring(function) << u": " << message << services::io::endl;
}

} // namespace vn::sysarch::helpers

VN_FILE_STATICS();
