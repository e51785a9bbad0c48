#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"

#include <cstring>

MdlInfoType vnGetMdlInfoType(const char* className) noexcept
{
    struct Entry {
        const char* name;
        MdlInfoType type;
    };
    static constexpr Entry kTable[] = {
        {"Function", MDL_INFO_FUNCTION},
        {"GlobalVariable", MDL_INFO_GLOBAL_VARIABLE},
        {"GlobalParameter", MDL_INFO_GLOBAL_PARAMETER},
        {"Macro", MDL_INFO_MACRO},
        {"DataType", MDL_INFO_DATA_TYPE},
        {"HeaderFile", MDL_INFO_HEADER_FILE},
        {"Signal", MDL_INFO_SIGNAL},
        {"State", MDL_INFO_STATE},
        {"ExternFunction", MDL_INFO_EXTERN_FUNCTION},
        {"Constant", MDL_INFO_CONSTANT},
        {"RootIO", MDL_INFO_ROOT_IO},
        {"RTModel", MDL_INFO_RT_MODEL},
        {"InstanceData", MDL_INFO_INSTANCE_DATA},
        {"SharedUtility", MDL_INFO_SHARED_UTILITY},
        {"GlobalDataStore", MDL_INFO_GLOBAL_DATA_STORE},
        {"DWorkType", MDL_INFO_DWORK_TYPE},
    };
    if (className == nullptr) {
        return MDL_INFO_NONE;
    }
    for (const Entry& entry : kTable) {
        if (std::strcmp(entry.name, className) == 0) {
            return entry.type;
        }
    }
    return MDL_INFO_NONE;
}
