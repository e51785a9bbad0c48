#pragma once
// The parameter engine's expression tree: a parsed parameter expression, a node with its text and
// its operands. Trees are made by the engine's parser; whoever keeps one releases its operands with
// DeleteAST and then frees the node itself.
//
// The parser here reads the slice grammar that per-iteration parameter slices are written in:
// names, non-negative integers, parentheses, ":" (a range, or alone a whole dimension), "," between
// the indices of an indexing, "*" and "+". Its tree: the root ("expr") has the expression as its
// one operand; an indexing "name(i, j, ...)" is a node "()" whose first operand is the name's term
// and whose further operands are the indices; "a:b" is a node ":" of two operands, ":" alone a
// node ":" of none; "a*b" and "a+b" are nodes "*" and "+" (left-associative, "*" binding
// tighter); parentheses around an expression leave no node of their own. Names and integers are
// terms (leaves).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VnVariable;
class vnsvDiagnosticImpl;

struct vnExprTree {
    // How the engine is to treat a term that names a variable.
    enum TermKind : int { UNMARKED = 0, REAL_VARIABLE = 1, COMPLEX_VARIABLE = 2 };

    std::string text;                  // the node's operator, name or literal
    std::vector<vnExprTree*> operands; // owned through DeleteAST
    TermKind termKind = UNMARKED;
    // The workspace variable a name term is bound to (not owned: the workspace keeps it).
    const VnVariable* variable = nullptr;
};

// Releases every operand of the node (recursively) and empties its operand list; the node itself
// stays for its owner to free. Null is allowed.
VN_EXPORT void DeleteAST(vnExprTree* node) noexcept;

// Parses the text into a new tree (*tree; the caller frees it with DeleteAST and delete). A text
// outside the grammar gives Vantric:Parameters:ExprSyntaxError (the text and the 1-based position
// of the first character that does not fit) and *tree null. Every call counts as one parse.
VN_EXPORT vnsvDiagnosticImpl* GenerateAST(const std::string& text, vnExprTree** tree);
// The number of GenerateAST calls so far in this process (for tests that must see a cache work).
VN_EXPORT long GenerateASTCount() noexcept;

// Operand `index` of a node, or null when it has none there (or the node is null).
VN_EXPORT vnExprTree* gast_NonTermChildren(const vnExprTree* node, int index) noexcept;
// The text of a term (empty for null).
VN_EXPORT const std::string& gast_TermID(const vnExprTree* term) noexcept;
// Mark a term as naming a complex or a real variable.
VN_EXPORT void sast_TermIsCplxVariable(vnExprTree* term) noexcept;
VN_EXPORT void sast_TermIsRealVariable(vnExprTree* term) noexcept;
// Binds a term to a workspace variable.
VN_EXPORT void sast_TermVar(vnExprTree* term, const VnVariable* variable) noexcept;
