#pragma once
// A loaded bus: a tree of elements. Each node names the block and output port that drive its
// element (and the element's name); its children are the elements below it. Plain data.

#include "buildinfo/vn_export.hpp"
#include <string>
#include <vector>

class VNBlock;

struct VN_EXPORT VNbus_tag {
    VNBlock* block = nullptr;
    int port = -1;
    std::u16string name;
    std::vector<VNbus_tag> children;
    // False for a child entry that holds no node (the engine leaves such entries in a tree whose
    // element was not loaded); such an entry's other members mean nothing.
    bool hasNode = true;

    int getNumChildren() const noexcept { return static_cast<int>(children.size()); }
    bool isEmptyEntry() const noexcept { return !hasNode; }
};
