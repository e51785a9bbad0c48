#include "platform/blockdiagram/modelutil/SigXCGStorage.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <cstring>

int SigXCGStorageNameToStorageId(const char* name)
{
    if (name == nullptr) {
        return SIG_XCG_STORAGE_UNKNOWN;
    }
    static const struct {
        const char* name;
        int id;
    } table[] = {{"Auto", SIG_XCG_STORAGE_AUTO},
                 {"ExportedGlobal", SIG_XCG_STORAGE_EXPORTED_GLOBAL},
                 {"ImportedExtern", SIG_XCG_STORAGE_IMPORTED_EXTERN},
                 {"ImportedExternPointer", SIG_XCG_STORAGE_IMPORTED_EXTERN_POINTER},
                 {"Custom", SIG_XCG_STORAGE_CUSTOM}};
    for (const auto& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry.id;
        }
    }
    return SIG_XCG_STORAGE_UNKNOWN;
}

bool FilterCustomStorage(const VNRootBD* root)
{
    return root != nullptr && root->getFiltersCustomStorage();
}
