#pragma once
// Walking a graph's blocks.

#include <vector>

class VNBlock;
class vnGraph;

namespace vngg {

// The graph's blocks in set order (the style is the engine's and is not used). A null graph has none.
const std::vector<VNBlock*>& blocksOf(const vnGraph* graph, int style = 1);
// The blocks that pass the filter, in set order.
std::vector<VNBlock*> blocksOf(const vnGraph* graph, int style, bool (*filter)(const VNBlock*));

// The graph's graphical blocks in set order (every block of a graph is graphical here).
const std::vector<VNBlock*>& getGraphicalBlockIterator(const vnGraph* graph, int style = 1);
const std::vector<VNBlock*>& graphicalBlocksOf(const vnGraph* graph, int style = 1);
// The graphical blocks that pass the filter, in set order.
std::vector<VNBlock*> graphicalBlocksOf(const vnGraph* graph, int style, bool (*filter)(const VNBlock*));

// True when the block's type is the subsystem block type (131).
bool onlySubsystemBlock(const VNBlock* block);

} // namespace vngg
