#pragma once
// The list of blocks a library load must bring in, as the library block resolver builds it: copies
// of the paths in the order added. contains is a hash look-up, so that collecting the references of
// many open diagrams into one library stays linear.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"

#include <string>
#include <unordered_set>
#include <vector>

class VN_EXPORT VNBlockPathCopyList : public VNBlockPathList {
public:
    VNBlockPathCopyList() = default;
    ~VNBlockPathCopyList() override;

    void add(const VNBlockPath& path) override;
    const VNBlockPath& at(std::size_t index) const override;
    std::size_t size() const override;
    bool contains(const VNBlockPath& path) const override;

private:
    std::vector<VNBlockPath> mPaths;
    // The full path names of the elements: equal paths (VNBlockPath::isEqual) have equal full names.
    std::unordered_set<std::u16string> mKeys;
};
