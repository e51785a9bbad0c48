/*
 * Keeps the dotted element names selected on a port as a tree, where a node's data lists the
 * blocks that select exactly that element, and uses it to find selections that overlap. A tree
 * built by the default or the graph constructor owns its nodes through mOwner. The results of
 * findNode, getChildren and the overlap search hold just a node pointer and a key, so the owning
 * tree must outlive them. utils::throwIfHasOverlaps searches before each insertion and reports the
 * first clash.
 */
#include "langblocks/interface/BEPTree.hpp"

#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <algorithm>

namespace vn::interfaceModel {

namespace {

using Tree = BEPTree::Tree;

// The child of the node with exactly that key, or null.
Tree* childOf(Tree& node, const std::u16string& key)
{
    // The search covers direct children alone, so callers split a dotted path and go down one
    // component at a time.
    const auto found = node.find(key);
    return found == node.not_found() ? nullptr : &found->second;
}

} // namespace

BEPTree::BEPTree() : mOwner(std::make_shared<Tree>()), mNode(mOwner.get()) {}

BEPTree::BEPTree(const vnGraph* graph, BlockInterfaceElementType kind, int portNumber,
                 const NumberedPortBlock* excluded)
    : BEPTree()
{
    // Callers name a port that exists; one that does not gives the empty tree rather than a fault.
    if (!utils::doesPortExist(graph, kind, portNumber - 1)) {
        return;
    }
    for (const mdfcore::interfaceModel::PortBlock& portBlock : utils::getPortBlocks(graph, kind, portNumber - 1)) {
        const auto* block = portBlock.isValid() ? dynamic_cast<const NumberedPortBlock*>(portBlock->getVNBlock()) : nullptr;
        if (block != nullptr && block != excluded) {
            addBlockToTree(block);
        }
    }
}

BEPTree::BEPTree(Tree& node, std::u16string key) : mNode(&node), mKey(std::move(key)) {}

void BEPTree::addBlockToTree(const NumberedPortBlock* block)
{
    if (block == nullptr || block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED)) {
        return;
    }
    const std::u16string& element = block->getElement();
    // For element "a.b" in an empty tree this makes node a without data, then b below it, and
    // stores the block at b. An empty element stores the block at the starting node, which at the
    // root stands for the whole port.
    Tree* target = mNode;
    if (!element.empty()) {
        for (const std::u16string& component : utils::splitDotStr(element)) {
            Tree* child = childOf(*target, component);
            if (child == nullptr) {
                // Property trees allow repeated keys, so the lookup above is what keeps one node
                // for each name. Appending keeps the order in which names were first added.
                child = &target->push_back(Tree::value_type(component, Tree()))->second;
            }
            target = child;
        }
    }
    boost::optional<BlockList>& blocks = target->data();
    if (blocks) {
        blocks->push_back(block);
    } else {
        // The list is created with its first block, so a set value marks a selected element and an
        // unset one a node that just leads further down.
        blocks = BlockList{block};
    }
}

BEPTree BEPTree::findNode(FindType type) const
{
    Tree* node = mNode;
    std::u16string key = mKey;
    if (type == FindType::FirstNodeWithBlocks) {
        // Following first children is enough, since each branch made by addBlockToTree ends in a
        // node with blocks.
        while (!node->data() && !node->empty()) {
            key = node->front().first;
            node = &node->front().second;
        }
    } else {
        // This search goes on past nodes that hold blocks, taking the last child at each level
        // down to a leaf.
        while (!node->empty()) {
            key = node->back().first;
            node = &node->back().second;
        }
    }
    return BEPTree(*node, key);
}

std::pair<std::optional<BEPTree>, BEPTree> BEPTree::findNode(const std::u16string& path) const
{
    BEPTree reached(*mNode, mKey);
    if (path.empty()) {
        return {reached, reached};
    }
    for (const std::u16string& component : utils::splitDotStr(path)) {
        Tree* child = childOf(*reached.mNode, component);
        if (child == nullptr) {
            // The second result is the deepest node reached: with "a.b" stored, asking for "a.b.c"
            // gives no match and node b.
            return {std::nullopt, reached};
        }
        reached = BEPTree(*child, component);
    }
    return {reached, reached};
}

std::vector<BEPTree> BEPTree::getChildren() const
{
    std::vector<BEPTree> children;
    for (Tree::value_type& child : *mNode) {
        children.emplace_back(child.second, child.first);
    }
    return children;
}

std::vector<std::u16string> BEPTree::getNamesOfChildren() const
{
    std::vector<std::u16string> names;
    for (const Tree::value_type& child : *mNode) {
        names.push_back(child.first);
    }
    return names;
}

std::optional<BEPTree::Overlap> BEPTree::findFirstNodeThatOverlapsWithPath(const std::u16string& path) const
{
    const BEPTree self(*mNode, mKey);
    // A block here selects the whole port, or the whole port overlaps what lies below.
    if (mNode->data() || (path.empty() && !mNode->empty())) {
        // Level -1 stands for the starting node itself; the first path component is level 0.
        return Overlap{-1, self, self};
    }
    if (path.empty()) {
        return std::nullopt;
    }
    BEPTree parent = self;
    BEPTree current = self;
    int level = -1;
    for (const std::u16string& component : utils::splitDotStr(path)) {
        Tree* child = childOf(*current.mNode, component);
        if (child == nullptr) {
            // The path has left the known names without meeting a block, as when "a.b" is stored
            // and "a.c" is asked for.
            return std::nullopt;
        }
        ++level;
        parent = current;
        current = BEPTree(*child, component);
        // A block on a leading part of the path covers the rest: with "a" stored, "a.b" stops at a
        // with level 0.
        if (child->data()) {
            return Overlap{level, current, parent};
        }
    }
    // The path ended above existing selections: with "a.b" stored, "a" overlaps at level 0.
    if (!current.mNode->empty()) {
        return Overlap{level, current, parent};
    }
    return std::nullopt;
}

namespace utils {

void throwIfHasOverlaps(const std::vector<std::u16string>& elements, const std::vector<const NumberedPortBlock*>& blocks)
{
    if (blocks.empty()) {
        return;
    }
    BEPTree tree;
    const std::size_t count = std::min(elements.size(), blocks.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Searching before inserting keeps an element from clashing with its own block, while a
        // repeated element does clash with the earlier one. The search uses elements[i] but
        // insertion uses the block's own element, so the two lists must agree index by index.
        const std::optional<BEPTree::Overlap> overlap = tree.findFirstNodeThatOverlapsWithPath(elements[i]);
        if (!overlap) {
            tree.addBlockToTree(blocks[i]);
            continue;
        }
        // The overlapping node may hold no blocks itself, as when "a" meets a stored "a.b", so the
        // descent finds a block to name.
        const boost::optional<BEPTree::BlockList>& found =
            overlap->node.findNode(BEPTree::FindType::FirstNodeWithBlocks).getBlocks();
        const NumberedPortBlock* other = found && !found->empty() ? found->front() : nullptr;
        const std::u16string otherElement = other == nullptr ? std::u16string() : other->getElement();
        // An empty new element blames the new block for taking the full port; if the earlier
        // element is the empty one, the last message names the earlier block. Each call throws, so
        // one message is raised.
        if (elements[i].empty()) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
                Vantric::BusElPorts::OutportContainmentErrorForFullPort(getBlockPath(blocks[i]))));
        }
        if (!otherElement.empty()) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::BusElPorts::OutportContainmentError(
                blocks[i] == nullptr ? elements[i] : blocks[i]->getElement(), getBlockPath(blocks[i]), otherElement, getBlockPath(other))));
        }
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::BusElPorts::OutportContainmentErrorForFullPort(getBlockPath(other))));
    }
}

} // namespace utils

} // namespace vn::interfaceModel

VN_FILE_STATICS();
