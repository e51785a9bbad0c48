#pragma once
// The blocks of one composite (bus-element) port arranged by the components of the element paths
// they select: a block selecting a.b.c sits in the list of node c below b below a; a block selecting
// the whole port (the empty path) sits in the root's list. Two element paths overlap when one is,
// component by component, a prefix of the other or equal to it; the empty path overlaps every path.
//
// A BEPTree is a handle to one node. The default and the graph constructors make an owning handle
// of a new tree (copies share it; the tree goes with the last owning copy). Look-ups answer views:
// handles of a node that own nothing and are valid only while an owning handle of their tree lives.
// Children keep the order they were added in and are found by exact key. The tree never owns its
// blocks; they must outlive it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <boost/optional.hpp>
#include <boost/property_tree/ptree.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class NumberedPortBlock;
class vnGraph;

namespace vn::interfaceModel {

class VN_EXPORT BEPTree {
public:
    // The blocks whose element ends at a node, in the order they were added.
    using BlockList = std::vector<const NumberedPortBlock*>;
    // A node: path components as keys (separator '.'), an optional block list as its data. A node
    // made only on the way to a deeper one has no list; a list is never empty.
    using Tree = boost::property_tree::basic_ptree<std::u16string, boost::optional<BlockList>>;

    // The two descents of findNode.
    enum class FindType : int {
        FirstNodeWithBlocks = 0, // down the first children to the first node with a list
        LastLeaf = 1,            // down the last children to a leaf
    };

    // Where a path meets the elements of the tree (below).
    struct Overlap;

    // A new tree with only an empty root.
    BEPTree();
    // A new tree of the blocks of the port of the kind and 1-based number of the graph's interface,
    // without the excluded block (may be null). The port must exist.
    BEPTree(const vnGraph* graph, BlockInterfaceElementType kind, int portNumber, const NumberedPortBlock* excluded);
    // A view of the node, which lies under the key in its parent (the root's key is empty).
    explicit BEPTree(Tree& node, std::u16string key = {});

    // Files the block at the node of its element, making missing nodes on the way (each after its
    // existing siblings, without a list); a block the engine synthesized is left out.
    void addBlockToTree(const NumberedPortBlock* block);

    // The node the descent reaches from this node.
    BEPTree findNode(FindType type) const;
    // The node at the path below this node (none when a component is missing; the empty path is
    // this node) and the deepest node the walk reached.
    std::pair<std::optional<BEPTree>, BEPTree> findNode(const std::u16string& path) const;
    std::vector<BEPTree> getChildren() const;
    std::vector<std::u16string> getNamesOfChildren() const;
    // The shallowest node on the path at which an element of the tree begins or beneath which
    // elements of the tree continue; none when the path overlaps no element.
    std::optional<Overlap> findFirstNodeThatOverlapsWithPath(const std::u16string& path) const;

    // The node's key and its block list (none for a node without one).
    const std::u16string& getKey() const noexcept { return mKey; }
    const boost::optional<BlockList>& getBlocks() const noexcept { return mNode->data(); }
    // Whether this handle owns its tree.
    bool isOwning() const noexcept { return mOwner != nullptr; }

private:
    std::shared_ptr<Tree> mOwner; // null for a view
    Tree* mNode;
    std::u16string mKey;
};

// The index of the path component at which the path meets the tree (-1: the whole port), the node
// there and the node it lies under.
struct BEPTree::Overlap {
    int level;
    BEPTree node;
    BEPTree parent;
};

} // namespace vn::interfaceModel
