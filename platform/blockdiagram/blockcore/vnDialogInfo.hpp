#pragma once
// A block's dialog information: its help key, its block description, the names of its parameter
// groups and its parameter descriptors in dialog order (the descriptors belong to the block kind's
// list; the record only points at them).

#include "buildinfo/vn_export.hpp"
#include <memory>
#include <string>
#include <vector>

class VNPrmDesc;
class VNPrmDescList;
class vnsvStringOrID;

struct VN_EXPORT vnDialogInfo {
    std::string helpKey;
    std::vector<VNPrmDesc*> prmDescs;
    std::shared_ptr<const vnsvStringOrID> description; // null: none
    std::vector<std::string> groupNames;
    const VNPrmDescList* prmDescList = nullptr; // the block kind's list (not owned)
};
