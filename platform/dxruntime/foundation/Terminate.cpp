#include "platform/dxruntime/foundation/Terminate.hpp"

namespace fl::diag {

Terminated::Terminated(const char* message, const char* file, int line, const char* function)
    : std::logic_error(message == nullptr ? "" : message),
      mFile(file == nullptr ? "" : file),
      mLine(line),
      mFunction(function == nullptr ? "" : function)
{
}

void terminate(const char* message, const char* file, int line, const char* function)
{
    throw Terminated(message, file, line, function);
}

} // namespace fl::diag
