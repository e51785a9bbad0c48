#pragma once
// A position in a signal hierarchy, as the engine hands it to a block whose bus input it expands.
// It points at the hierarchy's node (not owned).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"

class VN_EXPORT VnSigHierInfoIter {
public:
    explicit VnSigHierInfoIter(const VnSigHierInfo* node = nullptr) noexcept : mNode(node) {}

    const VnSigHierInfo* getNode() const noexcept { return mNode; }
    // The leaf signals below the node (the node itself when it is no bus; 0 without a node).
    int getNumLeafSignals() const noexcept { return mNode == nullptr ? 0 : leaves(*mNode); }

private:
    static int leaves(const VnSigHierInfo& node) noexcept
    {
        if (!node.isBusSignal()) {
            return 1;
        }
        int n = 0;
        for (const VnSigHierInfo& e : node.elements) {
            n += leaves(e);
        }
        return n;
    }

    const VnSigHierInfo* mNode;
};
