#pragma once
// A block's dialog information: its help key and its parameter descriptors in dialog order (the
// descriptors belong to the block kind's list; the record only points at them).

#include "buildinfo/vn_export.hpp"
#include <string>
#include <vector>

class VNPrmDesc;

struct VN_EXPORT vnDialogInfo {
    std::string helpKey;
    std::vector<VNPrmDesc*> prmDescs;
};
