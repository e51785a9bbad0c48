#pragma once
// The code-construction facade that block code constructors build intermediate code through, as a
// recording stand-in: types, expressions, variables, functions with their control-flow graphs, and
// the code generator's function library. Every construct appends one line of text to the facade's
// trace, so that the code a constructor emits can be compared as text:
//
//   var int queue                       a local variable
//   queue = ssGetExternalQueueForOutput(S, 2)    an assignment
//   memcpy(&Obs_y0, *msg_data, 16U)     a statement (an expression evaluated for its effect)
//   fcn code_diverter flags=0x10 classic chained
//   call code_diverter()
//
// Expressions carry their text; variables read as their name (varE), dereferenced as "*name"
// (derefE). Nodes belong to the facade that made them.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/cg/Var.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace XCGCG {
class CGIR_Block_IF;
}

namespace CG {

class CoreConstructionFacade;
class Fcn;

class VN_EXPORT Type {
public:
    Type(std::string name, const Type* pointee = nullptr) : mName(std::move(name)), mPointee(pointee) {}
    const std::string& getName() const noexcept { return mName; }
    // The type pointed to, null for a type that is no pointer.
    const Type* getPointee() const noexcept { return mPointee; }

private:
    std::string mName;
    const Type* mPointee;
};

class VN_EXPORT Expr {
public:
    Expr(std::string text, const Type* type) : mText(std::move(text)), mType(type) {}
    const std::string& getText() const noexcept { return mText; }
    const Type* getType() const noexcept { return mType; }
    // A numeric constant's value (for constant factors of size expressions), when it is one.
    bool isConstant() const noexcept { return mIsConstant; }
    std::uint64_t getConstant() const noexcept { return mConstant; }
    void setConstant(std::uint64_t value) noexcept
    {
        mIsConstant = true;
        mConstant = value;
    }

private:
    std::string mText;
    const Type* mType;
    bool mIsConstant = false;
    std::uint64_t mConstant = 0;
};

// A function's control-flow graph: its construction state and marks.
class VN_EXPORT Cfg {
public:
    // The block interface whose function section the graph is (null for a graph of the facade):
    // template expressions appended to the graph are made there.
    XCGCG::CGIR_Block_IF* blockInterface = nullptr;

    void markClassic() noexcept { mClassic = true; }
    void markChained(bool on) noexcept { mChained = on; }
    bool isClassic() const noexcept { return mClassic; }
    bool isChained() const noexcept { return mChained; }
    void beginConstruction() noexcept { mConstructing = true; }
    void endConstruction() noexcept { mConstructing = false; }
    bool isUnderConstruction() const noexcept { return mConstructing; }
    // The lines emitted while the graph was the construction target.
    std::vector<std::string> lines;

private:
    bool mClassic = false;
    bool mChained = false;
    bool mConstructing = false;
};

class VN_EXPORT Fcn {
public:
    Fcn(std::string name, std::vector<const Type*> inputs, const Type* output)
        : mName(std::move(name)), mInputs(std::move(inputs)), mOutput(output)
    {}
    const std::string& getName() const noexcept { return mName; }
    const std::vector<const Type*>& getInputTypes() const noexcept { return mInputs; }
    const Type* getOutputType() const noexcept { return mOutput; }
    std::uint32_t getFlags() const noexcept { return mFlags; }
    void addFlags(std::uint32_t flags) noexcept { mFlags |= flags; }
    Cfg& getCfg() noexcept { return mCfg; }
    // The classic-function level (EffectTools::lowerClassicFcnLevel); 0 when never marked.
    int classicLevel = 0;

private:
    std::string mName;
    std::vector<const Type*> mInputs;
    const Type* mOutput;
    std::uint32_t mFlags = 0;
    Cfg mCfg;
};

// A scope that owns the functions made in it; every function made is a new one, names may repeat
// (a block's scope holds, for instance, one diverted function per observer it runs).
class VN_EXPORT Scope {
public:
    Fcn* makeFcn(const std::string& name, std::vector<const Type*> inputs = {}, const Type* output = nullptr);
    // The first function made under the name, null when none.
    Fcn* find(const std::string& name) const;
    // Every function made here, in order.
    const std::vector<std::unique_ptr<Fcn>>& getFcns() const noexcept { return mFcns; }

private:
    std::vector<std::unique_ptr<Fcn>> mFcns;
};

// A region of code: what a code constructor appends to a block's code in one piece. Each construct
// appended is one line:
//   basic block     the expression's text          memcpy(Obs_y0, *msg, sizeof(real_T) * 2U)
//   assignment      "<var> = <text>"                msg = createMessage(...)
//   call            "call <fcn> { <body lines> }"   call code_diverter { exec Obs kind 7 }
class VN_EXPORT Region {
public:
    void appendBasicBlock(const Expr* e);
    void appendAssign(const Var* var, const Expr* value);
    void appendCall(Fcn* fcn);
    void appendRegion(const Region* region);
    bool empty() const noexcept { return mLines.empty(); }
    const std::vector<std::string>& getLines() const noexcept { return mLines; }

private:
    std::vector<std::string> mLines;
};

// Makes a function in the facade's scope (one per name), or a new one in a given scope.
class VN_EXPORT FcnBuilder {
public:
    FcnBuilder(CoreConstructionFacade& facade, std::string name);
    FcnBuilder(Scope& scope, const std::string& name);
    Fcn* getFcn() const noexcept { return mFcn; }

private:
    Fcn* mFcn;
};

struct VN_EXPORT EffectTools {
    static void lowerClassicFcnLevel(Fcn* fcn, int level);
};

// The math modes a library lookup is made with.
struct VN_EXPORT MathModes {
    int overflowMode = 0;
    int roundingMode = 0;
    bool breakpointA = false;
    bool breakpointB = false;
};
// What a library lookup asks for beyond the types.
struct VN_EXPORT AlgorithmFcnInfo {
    int opCode = 0;
    int indexA = -1;
    int indexB = -1;
};

class VN_EXPORT CoreConstructionFacade {
public:
    CoreConstructionFacade();
    virtual ~CoreConstructionFacade();
    CoreConstructionFacade(const CoreConstructionFacade&) = delete;
    CoreConstructionFacade& operator=(const CoreConstructionFacade&) = delete;

    // --- types
    const Type* targetIntT() const noexcept { return &mInt; }
    const Type* targetUintT() const noexcept { return &mUint; }
    const Type* voidT() const noexcept { return &mVoid; }
    const Type* stringT() const noexcept { return &mString; }
    const Type* pointerT(const Type* pointee);
    // A named type (the code-generation type of a data type), one per name.
    const Type* namedT(const std::string& name);
    int getOverflowMode() const noexcept { return overflowMode; }
    int getRoundingMode() const noexcept { return roundingMode; }

    // --- expressions
    Expr* intConstE(long long value);
    Expr* uintConstE(std::uint64_t value);
    Expr* sizeofE(const Type* type);
    Expr* mulE(Expr* a, Expr* b);
    Expr* castE(Expr* e, const Type* type);
    Expr* namedConstE(const std::string& name);
    Expr* callE(Fcn* fcn, const std::vector<Expr*>& args);
    Expr* varE(Var* var);
    Expr* derefE(Var* var);
    Expr* addressE(Var* var);
    // A string literal ("text" quoted) of the string type.
    Expr* stringConstE(const std::string& text);
    // The call of a function with the given argument and result types.
    Expr* createIntrinsicCallExprFromFcn(Fcn* fcn, const std::vector<const Type*>& inputs, const Type* output,
                                         const std::vector<Expr*>& args);
    // The code-generation type of a data type: named after a built-in type ("double" ...), else
    // "dt<id>"; one per data type.
    const Type* dataTypeT(int dataTypeId);
    // A new, empty region owned by the facade.
    Region* makeRegion();

    // --- variables and statements (each one trace line)
    Var* localVar(const std::string& name, const Type* type);
    void assign(Var* var, Expr* value);
    void statement(Expr* e);
    // An external function declared in the facade's scope (one per name).
    Fcn* declareExternalFcn(const std::string& name, const std::vector<const Type*>& inputs, const Type* output);
    Fcn* findFcn(const std::string& name) const;
    Fcn* makeFcn(const std::string& name);

    // --- the construction target: where lines go (the trace when none is set)
    Cfg* getConstructionTarget() const noexcept { return mTarget; }
    void setConstructionTarget(Cfg* target) noexcept { mTarget = target; }
    void emit(const std::string& line);

    // --- the function library: library functions by (intrinsic, operation code)
    void addLibraryFcn(int intrinsic, int opCode, const std::string& name);
    void removeLibraryFcn(int intrinsic, int opCode);
    Fcn* libraryFcn(int intrinsic, int opCode, const std::vector<const Type*>& inputs, const Type* output);

    // Every line emitted outside a diverted target, in order.
    std::vector<std::string> trace;
    // The last library lookups: the arguments they were made with.
    struct Lookup {
        int intrinsic;
        int opCode;
        std::vector<std::string> inputs;
        std::string output;
        MathModes modes;
        AlgorithmFcnInfo info;
    };
    std::vector<Lookup> lookups;
    int overflowMode = 1;
    int roundingMode = 2;

private:
    Expr* keep(std::unique_ptr<Expr> e);

    Type mInt{"int"};
    Type mUint{"uint"};
    Type mVoid{"void"};
    Type mString{"char_T*"};
    std::map<const Type*, std::unique_ptr<Type>> mPointers;
    std::map<std::string, std::unique_ptr<Type>> mNamed;
    std::vector<std::unique_ptr<Expr>> mExprs;
    std::vector<std::unique_ptr<Var>> mVars;
    std::vector<std::unique_ptr<Region>> mRegions;
    std::map<std::string, std::unique_ptr<Fcn>> mFcns;
    std::map<std::pair<int, int>, std::string> mLibrary;
    Cfg* mTarget = nullptr;
};

class VN_EXPORT SimpleConstructionFacade : public CoreConstructionFacade {};

// The expression of a variable's value and of the value it points to (null for null).
VN_EXPORT Expr* varE(Var* var);
VN_EXPORT Expr* derefE(Var* var);

class VN_EXPORT LibraryFcn {
public:
    // The library function of the intrinsic and operation, or null when the library has none.
    static Fcn* lookup(CoreConstructionFacade* facade, int intrinsic, const std::vector<const Type*>& inputs,
                       const Type* output, const MathModes& modes, const AlgorithmFcnInfo& info);
};

} // namespace CG
