/*
 * Turns class names of the build information into kinds, appends exported entries of referenced
 * models to a caller's map set, and records DWork data-type names in a root's compilation object.
 * The entries live in the maps passed in and the names in the compilation, so nothing is kept here
 * between calls. Failure comes back as a returned diagnostic when an entry is registered, but as a
 * thrown one when a DWork name is added.
 */
#include "platform/blockdiagram/paramengine/vnMdlInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <cstring>
#include <set>
#include <string>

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
    // strcmp must not be given a null pointer, so this test has to come before the scan.
    if (className == nullptr) {
        return MDL_INFO_NONE;
    }
    for (const Entry& entry : kTable) {
        // The match is exact and case-sensitive: "Macro" gives 4, while "macro" ends at
        // MDL_INFO_NONE.
        if (std::strcmp(entry.name, className) == 0) {
            return entry.type;
        }
    }
    return MDL_INFO_NONE;
}

// --- exported information of referenced models
vnsvDiagnosticImpl* vnAddInfoToMdlInfos(const char* identifier, MdlInfoType type, bool isAlias, std::int32_t port,
                                        const char* path, vnMdlInfoMapSet& maps, bool mapsFlag, unsigned options)
{
    if (identifier == nullptr) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "model information of type " + std::to_string(static_cast<int>(type)) + " without an identifier"));
    }
    // Nothing looks for an earlier entry, so registering an identifier twice leaves two records. A
    // null path is stored as an empty string because std::string cannot be built from a null
    // pointer.
    maps.registrations.push_back(
        {identifier, type, isAlias, port, path == nullptr ? std::string() : std::string(path), mapsFlag, options});
    return nullptr;
}

bool isInMdlrefDWorkSet(const VNRootBD& root, const std::string& name)
{
    const VNCompBD* compiled = root.getCompBD();
    return compiled != nullptr && compiled->getMdlrefDWorkSet().count(name) != 0;
}

void addToMdlrefDWorkSet(const VNRootBD& root, const std::string& name)
{
    VNCompBD* compiled = root.getCompBD();
    // The insert below dereferences compiled, so control must not come back from this throw.
    if (compiled == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("addToMdlrefDWorkSet without a compilation of the diagram")));
    }
    compiled->getMdlrefDWorkSet().insert(name);
}
