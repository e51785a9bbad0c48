#include "platform/codegen/cg/StringPool.hpp"

namespace CG {

const char* StringContext::intern(std::string_view text)
{
    return mStrings.emplace(text).first->c_str();
}

StringContext& getStringContext(const VNRootBD*)
{
    static StringContext pool;
    return pool;
}

} // namespace CG
