#pragma once
// Constant strings of the headers that every source file of the pass driver shares. Nothing in the
// library reads them; each file builds its own copy when the library is loaded, after its
// diagnostic field keys (VN_FILE_STATICS).

#include <string>

namespace VNCG::Pass {

struct DriverSharedStrings {
    const std::string adaptorVersion{"adaptorVersion"};
    const std::string unaccountedPhase{"Unaccounted Phase"};
    const std::string global{"GLOBAL"};
    const std::string vantricStartup{"Vantric Startup"};
    const std::string noAssociatedModel{"No Associated Model"};
    const std::string noAssociatedChart{"No Associated Chart"};
    const std::string time{"time"};
    const std::string basicMemory{"basicmemory"};
    const std::string detailedMemory{"detailedmemory"};
};

} // namespace VNCG::Pass

#define VNCG_DRIVER_SHARED_STRINGS()                                                          \
    namespace {                                                                               \
    [[maybe_unused]] const ::VNCG::Pass::DriverSharedStrings vncg_driver_shared_strings; \
    }                                                                                         \
    static_assert(true, "")
