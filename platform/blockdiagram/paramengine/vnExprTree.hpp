#pragma once
// The parameter engine's expression tree: a parsed parameter expression, a node with its text and
// its operands. Trees are made by the engine's parser; whoever keeps one releases its operands with
// DeleteAST and then frees the node itself.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

struct vnExprTree {
    std::string text;                 // the node's operator, name or literal
    std::vector<vnExprTree*> operands; // owned through DeleteAST
};

// Releases every operand of the node (recursively) and empties its operand list; the node itself
// stays for its owner to free. Null is allowed.
VN_EXPORT void DeleteAST(vnExprTree* node) noexcept;
