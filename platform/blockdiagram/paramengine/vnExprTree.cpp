/*
 * Parses a parameter expression into a tree of heap nodes and lets callers read and mark those
 * nodes. GenerateAST runs a Parser whose methods nest by binding strength: sum calls product,
 * product calls postfix, postfix calls primary, and range leads back into sum inside parentheses.
 * Subtrees travel as owning Tree pointers, so a failed parse frees what it had built. A null Tree
 * means failure, with the position kept in mFailAt.
 */
#include "platform/blockdiagram/paramengine/vnExprTree.hpp"

#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <atomic>
#include <cctype>
#include <memory>

// A node's destructor does not free its operands, so each operand is emptied recursively before it
// is deleted. Clearing the list makes a second call harmless.
void DeleteAST(vnExprTree* node) noexcept
{
    if (node == nullptr) {
        return;
    }
    for (vnExprTree* operand : node->operands) {
        DeleteAST(operand);
        delete operand;
    }
    node->operands.clear();
}

namespace {

std::atomic<long> gParses{0};

// Owns a tree while it is being built.
struct TreeDeleter {
    void operator()(vnExprTree* node) const noexcept
    {
        DeleteAST(node);
        delete node;
    }
};
using Tree = std::unique_ptr<vnExprTree, TreeDeleter>;

// A recursive-descent parser of the slice grammar; `failAt` is the 0-based position of the first
// character that does not fit (npos while none).
class Parser {
public:
    explicit Parser(const std::string& text) : mText(text) {}

    Tree parseAll()
    {
        Tree expression = sum();
        skipBlanks();
        // Text left over after a complete sum is an error: "a b" stops at index 2, reported as
        // position 3.
        if (expression == nullptr || mPos != mText.size()) {
            fail();
            return nullptr;
        }
        Tree root = leaf("expr");
        root->operands.push_back(expression.release());
        return root;
    }

    std::size_t failAt() const noexcept { return mFailAt; }

private:
    static Tree leaf(std::string text)
    {
        Tree node(new vnExprTree);
        node->text = std::move(text);
        return node;
    }

    static Tree node(std::string text, Tree left, Tree right)
    {
        Tree result = leaf(std::move(text));
        result->operands.push_back(left.release());
        result->operands.push_back(right.release());
        return result;
    }

    void fail()
    {
        // The first failure wins, because outer levels may call this again while the null result
        // travels up.
        if (mFailAt == std::string::npos) {
            mFailAt = mPos;
        }
    }

    void skipBlanks()
    {
        while (mPos < mText.size() && (mText[mPos] == ' ' || mText[mPos] == '\t')) {
            ++mPos;
        }
    }

    bool accept(char c)
    {
        // Blanks are consumed even when the character does not match, so a later fail points at
        // the next visible character.
        skipBlanks();
        if (mPos < mText.size() && mText[mPos] == c) {
            ++mPos;
            return true;
        }
        return false;
    }

    Tree sum()
    {
        Tree left = product();
        while (left != nullptr && accept('+')) {
            Tree right = product();
            if (right == nullptr) {
                return nullptr;
            }
            // Wrapping the tree so far as the left operand makes the operator left-associative:
            // "a+b+c" becomes (a+b)+c.
            left = node("+", std::move(left), std::move(right));
        }
        return left;
    }

    Tree product()
    {
        Tree left = postfix();
        while (left != nullptr && accept('*')) {
            Tree right = postfix();
            if (right == nullptr) {
                return nullptr;
            }
            left = node("*", std::move(left), std::move(right));
        }
        return left;
    }

    // A primary, and for a name an indexing that follows it.
    Tree postfix()
    {
        skipBlanks();
        // Decided before primary moves the position. Only a name can be indexed, so "2(3)" leaves
        // the "(" unread and parseAll reports position 2.
        const bool isName = mPos < mText.size() && (std::isalpha(static_cast<unsigned char>(mText[mPos])) ||
                                                     mText[mPos] == '_');
        Tree primaryNode = primary();
        if (primaryNode == nullptr || !isName || !accept('(')) {
            return primaryNode;
        }
        Tree indexing = leaf("()");
        indexing->operands.push_back(primaryNode.release());
        // At least one index is required: "a()" fails at the ")", position 3. For "a(1,:)" the
        // operands are a, 1 and ":".
        do {
            Tree index = range();
            if (index == nullptr) {
                return nullptr;
            }
            indexing->operands.push_back(index.release());
        } while (accept(','));
        if (!accept(')')) {
            fail();
            return nullptr;
        }
        return indexing;
    }

    // ":" alone, or a sum optionally followed by ":" and a second sum.
    Tree range()
    {
        skipBlanks();
        const std::size_t start = mPos;
        if (accept(':')) {
            skipBlanks();
            if (mPos < mText.size() && (mText[mPos] == ',' || mText[mPos] == ')')) {
                return leaf(":");
            }
            // Steps back so that the error names the colon itself: "a(:b)" reports position 3.
            mPos = start;
            fail();
            return nullptr;
        }
        Tree first = sum();
        if (first == nullptr || !accept(':')) {
            return first;
        }
        // One colon at most is taken here, so "a(1:2:3)" fails at the second one, position 6.
        Tree second = sum();
        if (second == nullptr) {
            return nullptr;
        }
        return node(":", std::move(first), std::move(second));
    }

    Tree primary()
    {
        skipBlanks();
        if (mPos >= mText.size()) {
            fail();
            return nullptr;
        }
        const char c = mText[mPos];
        // The cast is needed because isalpha is undefined for negative char values.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = mPos;
            while (mPos < mText.size() &&
                   (std::isalnum(static_cast<unsigned char>(mText[mPos])) || mText[mPos] == '_')) {
                ++mPos;
            }
            return leaf(mText.substr(start, mPos - start));
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = mPos;
            while (mPos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPos]))) {
                ++mPos;
            }
            // The digits stay text and are not converted, so a long literal cannot overflow.
            return leaf(mText.substr(start, mPos - start));
        }
        if (c == '(') {
            ++mPos;
            // Parentheses admit a range, so "(1:3)" parses while a bare "1:3" does not, as
            // parseAll starts from sum.
            Tree inner = range();
            if (inner == nullptr) {
                return nullptr;
            }
            if (!accept(')')) {
                fail();
                return nullptr;
            }
            return inner;
        }
        fail();
        return nullptr;
    }

    // A reference, so the text must outlive the parser.
    const std::string& mText;
    std::size_t mPos = 0;
    std::size_t mFailAt = std::string::npos;
};

// Lets gast_TermID return a valid reference for a null term.
const std::string kNoText;

} // namespace

vnsvDiagnosticImpl* GenerateAST(const std::string& text, vnExprTree** tree)
{
    // Relaxed order is enough for a plain count that guards no other data; failed parses are
    // counted as well.
    gParses.fetch_add(1, std::memory_order_relaxed);
    *tree = nullptr;
    Parser parser(text);
    Tree result = parser.parseAll();
    if (result == nullptr) {
        const std::size_t at = parser.failAt() == std::string::npos ? text.size() : parser.failAt();
        // Turns the 0-based index into a 1-based position: "a+" fails at index 2 and reports 3.
        return vnsvCreateDiagnostic(Vantric::Parameters::ExprSyntaxError(text, static_cast<int>(at) + 1), "");
    }
    *tree = result.release();
    return nullptr;
}

long GenerateASTCount() noexcept
{
    return gParses.load(std::memory_order_relaxed);
}

// In an indexing node operand 0 is the name, so the first index is operand 1.
vnExprTree* gast_NonTermChildren(const vnExprTree* node, int index) noexcept
{
    if (node == nullptr || index < 0 || static_cast<std::size_t>(index) >= node->operands.size()) {
        return nullptr;
    }
    return node->operands[static_cast<std::size_t>(index)];
}

const std::string& gast_TermID(const vnExprTree* term) noexcept
{
    return term == nullptr ? kNoText : term->text;
}

void sast_TermIsCplxVariable(vnExprTree* term) noexcept
{
    if (term != nullptr) {
        term->termKind = vnExprTree::COMPLEX_VARIABLE;
    }
}

void sast_TermIsRealVariable(vnExprTree* term) noexcept
{
    if (term != nullptr) {
        term->termKind = vnExprTree::REAL_VARIABLE;
    }
}

// The pointer is borrowed, so the term must not be read through it after the workspace drops or
// redefines the variable.
void sast_TermVar(vnExprTree* term, const VnVariable* variable) noexcept
{
    if (term != nullptr) {
        term->variable = variable;
    }
}
