#pragma once
// A hierarchy of logged data following a bus: every node has a name, the dimensions of its signal
// and a value (for a bus of log variables, the log variable of a leaf); a node with children is a
// bus, a node without is a leaf.

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vng {

template <class T>
class CompositeData {
public:
    using Ptr = boost::shared_ptr<CompositeData>;

    explicit CompositeData(std::u16string name = {}, std::vector<std::size_t> dims = {})
        : mName(std::move(name)), mDims(std::move(dims))
    {
    }

    const std::u16string& getName() const noexcept { return mName; }
    const std::vector<std::size_t>& getDims() const noexcept { return mDims; }
    void setDims(std::vector<std::size_t> dims) { mDims = std::move(dims); }

    const T& getData() const noexcept { return mData; }
    void setData(T data) { mData = std::move(data); }

    void addChild(Ptr child) { mChildren.push_back(std::move(child)); }
    bool hasChildren() const noexcept { return !mChildren.empty(); }
    const std::vector<Ptr>& getChildren() const noexcept { return mChildren; }

    // The leaves below the node, depth first (a node without children is its own only leaf).
    std::size_t getNumLeaves() const noexcept
    {
        if (mChildren.empty()) {
            return 1;
        }
        std::size_t n = 0;
        for (const Ptr& c : mChildren) {
            n += c == nullptr ? 0 : c->getNumLeaves();
        }
        return n;
    }
    // Leaf number i, depth first, or null.
    CompositeData* getLeaf(std::size_t i) noexcept
    {
        if (mChildren.empty()) {
            return i == 0 ? this : nullptr;
        }
        for (const Ptr& c : mChildren) {
            if (c == nullptr) {
                continue;
            }
            const std::size_t n = c->getNumLeaves();
            if (i < n) {
                return c->getLeaf(i);
            }
            i -= n;
        }
        return nullptr;
    }

private:
    std::u16string mName;
    std::vector<std::size_t> mDims;
    T mData{};
    std::vector<Ptr> mChildren;
};

} // namespace vng
