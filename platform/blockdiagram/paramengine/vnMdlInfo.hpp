#pragma once
// Kinds of model information: identifiers and records that generated code of a referenced model
// exports into its parent, by the class name the build information gives them.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

enum MdlInfoType : std::int32_t {
    MDL_INFO_NONE = 0,
    MDL_INFO_FUNCTION = 1,
    MDL_INFO_GLOBAL_VARIABLE = 2,
    MDL_INFO_GLOBAL_PARAMETER = 3,
    MDL_INFO_MACRO = 4,
    MDL_INFO_DATA_TYPE = 5, // a data-type name; a DWork data-type name is registered under it
    MDL_INFO_HEADER_FILE = 6,
    MDL_INFO_SIGNAL = 7,
    MDL_INFO_STATE = 8,
    MDL_INFO_EXTERN_FUNCTION = 9,
    MDL_INFO_CONSTANT = 10,
    MDL_INFO_ROOT_IO = 11,
    MDL_INFO_RT_MODEL = 12,
    MDL_INFO_INSTANCE_DATA = 13,
    MDL_INFO_SHARED_UTILITY = 14,
    MDL_INFO_GLOBAL_DATA_STORE = 15, // a global data-store record
    MDL_INFO_DWORK_TYPE = 16,        // the data-type name of the model's DWork
};

// The kind that a class name of the build information stands for; MDL_INFO_NONE for a null or
// unknown name.
VN_EXPORT MdlInfoType vnGetMdlInfoType(const char* className) noexcept;

// --- exported information of referenced models
class VNRootBD;
class vnsvDiagnosticImpl;

// The parameter engine's maps of the model information a compilation registers. The stand-in keeps
// every registration in order, as the engine received it.
struct VN_EXPORT vnMdlInfoMapSet {
    struct Registration {
        std::string identifier;
        MdlInfoType type = MDL_INFO_NONE;
        bool isAlias = false;
        std::int32_t port = 0;
        std::string path;
        bool mapsFlag = false;  // the flag the compiled diagram keeps with its maps
        unsigned options = 0;   // the engine's option bits
    };
    std::vector<Registration> registrations;
};

// Registers one entry of model information in the maps. An entry without identifier is refused with
// an internal-error diagnostic (nothing registered); null on success.
VN_EXPORT vnsvDiagnosticImpl* vnAddInfoToMdlInfos(const char* identifier, MdlInfoType type, bool isAlias,
                                                  std::int32_t port, const char* path, vnMdlInfoMapSet& maps,
                                                  bool mapsFlag, unsigned options);

// The DWork data-type names of referenced models that the root's compilation holds, which no second
// referenced model may export again (a root without compilation holds none; adding to it is an
// internal error).
VN_EXPORT bool isInMdlrefDWorkSet(const VNRootBD& root, const std::string& name);
VN_EXPORT void addToMdlrefDWorkSet(const VNRootBD& root, const std::string& name);
