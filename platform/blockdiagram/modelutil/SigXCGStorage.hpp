#pragma once
// Storage classes of signals and work vectors in generated code, by name.

#include "buildinfo/vn_export.hpp"

// The engine's storage-class ids.
enum VN_EXPORT SigXCGStorageId : int {
    SIG_XCG_STORAGE_AUTO = 0,
    SIG_XCG_STORAGE_EXPORTED_GLOBAL = 1,
    SIG_XCG_STORAGE_IMPORTED_EXTERN = 2,
    SIG_XCG_STORAGE_IMPORTED_EXTERN_POINTER = 3,
    SIG_XCG_STORAGE_CUSTOM = 4,
    SIG_XCG_STORAGE_UNKNOWN = -1,
};

// The id of a storage-class name ("Auto", "ExportedGlobal", "ImportedExtern",
// "ImportedExternPointer", "Custom"); -1 for any other name or null.
VN_EXPORT int SigXCGStorageNameToStorageId(const char* name);

class VNRootBD;
// Whether the diagram's generated code leaves custom storage classes out (false for null).
VN_EXPORT bool FilterCustomStorage(const VNRootBD* root);
