#pragma once
// A list of block paths, the form in which library loading takes the blocks it must load and in
// which a diagram's load-save record lists the library blocks the diagram refers to.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"

#include <cstddef>
#include <vector>

class VN_EXPORT VNBlockPathList {
public:
    virtual void add(const VNBlockPath& path) = 0;
    virtual const VNBlockPath& at(std::size_t index) const = 0;
    virtual std::size_t size() const = 0;
    // Whether an element is equal to the path (VNBlockPath::isEqual).
    virtual bool contains(const VNBlockPath& path) const = 0;
    virtual ~VNBlockPathList();

protected:
    VNBlockPathList() = default;
    VNBlockPathList(const VNBlockPathList&) = default;
    VNBlockPathList& operator=(const VNBlockPathList&) = default;
};

// The platform's own list: copies of the paths, in the order added.
class VN_EXPORT VNBlockPathArray final : public VNBlockPathList {
public:
    void add(const VNBlockPath& path) override { mPaths.push_back(path); }
    const VNBlockPath& at(std::size_t index) const override { return mPaths.at(index); }
    std::size_t size() const override { return mPaths.size(); }
    bool contains(const VNBlockPath& path) const override;
    void clear() noexcept { mPaths.clear(); }

private:
    std::vector<VNBlockPath> mPaths;
};
