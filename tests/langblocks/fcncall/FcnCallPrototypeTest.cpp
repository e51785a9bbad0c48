#include "langblocks/fcncall/QualifiedFunctionName.hpp"
#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vntest::TestBlock;

// A block of the discrete-event domain.
class DomainBlock final : public TestBlock {
public:
    explicit DomainBlock(const char* domain) : TestBlock(UNKNOWN_BLOCK), mDomain(domain) {}
    VNBlock* Clone() const override { return new DomainBlock(*this); }
    const char* getDomainName() const override { return mDomain; }

private:
    const char* mDomain;
};

enum class Kind { Caller, Subsystem, DiscreteEvent };

struct Parsed {
    std::string id; // identifier of the diagnostic; empty on success
    VnFcnCallArgSpecs specs;
};

class FcnCallPrototypeTest : public lbtest::LangBlocksTest {
protected:
    FcnCallPrototypeTest()
        : caller(b.block(FUNCTIONCALLER_BLOCK, u"Caller", 0, 0)),
          function(b.subsystem(u"F", 0, 0)),
          domain(b.adopt(std::make_unique<DomainBlock>("DiscreteEvent"), u"Entity"))
    {
    }

    const VNBlock& blockOf(Kind kind) const
    {
        switch (kind) {
        case Kind::Caller:
            return caller;
        case Kind::Subsystem:
            return *function.block;
        case Kind::DiscreteEvent:
            break;
        }
        return domain;
    }

    Parsed parse(const std::string& prototype, Kind kind)
    {
        Parsed p;
        std::unique_ptr<vnsvDiagnosticImpl> d(
            VnFcnCallUtil::TokenizeVantricFunctionPrototype(&prototype, &p.specs, &blockOf(kind)));
        if (d != nullptr) {
            p.id = d->items.empty() ? "<empty>" : d->items.front().identifier();
        }
        return p;
    }

    TestBlock& caller;
    vntest::DiagramBuilder::Subsystem function;
    DomainBlock& domain;
};

const std::string INVALID = "Vantric:FcnCall:FcnCallPrototypeInvalid";

TEST_F(FcnCallPrototypeTest, TokenizerTable)
{
    using Strings = std::vector<std::string>;
    struct Case {
        const char* prototype;
        Kind kind;
        bool scoping;
        std::string id;
        std::string name;
        std::string scope;
        Strings inputs;
        Strings outputs;
    };
    const Case cases[] = {
        {"f", Kind::Caller, false, "", "f", "", {}, {}},
        {"f()", Kind::Caller, false, "", "f", "", {}, {}},
        {"y = f(u)", Kind::Caller, false, "", "f", "", {"u"}, {"y"}},
        {"[y1,y2] = f(u1,u2)", Kind::Subsystem, false, "", "f", "", {"u1", "u2"}, {"y1", "y2"}},
        {"a.b.c(x)", Kind::Caller, true, "", "b.c", "a", {"x"}, {}},
        {"f.(x)", Kind::Caller, true, INVALID, "", "", {}, {}},
        {".f(x)", Kind::Caller, true, "", "f", "", {"x"}, {}},
        {"a.b(x)", Kind::Caller, false, "", "a.b", "", {"x"}, {}},
        {"a b.f(x)", Kind::Subsystem, true, "Vantric:FcnCall:InvalidFunctionCallerScopeName", "", "a b", {}, {}},
        {"a b.f(x)", Kind::Caller, true, "Vantric:FcnCall:InvalidFunctionCallerScopeName", "", "a b", {}, {}},
        // A caller's name token may not end in white space; a function subsystem's may.
        {"y = f (u)", Kind::Caller, false, INVALID, "", "", {}, {}},
        {"y = f (u)", Kind::DiscreteEvent, false, INVALID, "", "", {}, {}},
        {"y = f (u)", Kind::Subsystem, false, "", "f", "", {"u"}, {"y"}},
        {"y = f(u )", Kind::Caller, false, "", "f", "", {"u"}, {"y"}},
        // Inner white space in an argument: only the caller refuses it.
        {"y = f(u v)", Kind::Caller, false, INVALID, "f", "", {"uv"}, {}},
        {"y = f(u v)", Kind::Subsystem, false, "", "f", "", {"uv"}, {"y"}},
        {"y = f(u v)", Kind::DiscreteEvent, false, "", "f", "", {"uv"}, {"y"}},
        {"y = f(u,u)", Kind::Caller, false, "Vantric:FcnCall:DuplicateInArgName", "f", "", {"u", "u"}, {}},
        {"y = f(u,u)", Kind::DiscreteEvent, false, "Vantric:FcnCall:DuplicateInArgName", "f", "", {"u", "u"}, {}},
        {"y = f(u,u)", Kind::Subsystem, false, "", "f", "", {"u"}, {"y"}},
        {"[y,y] = f(u)", Kind::Caller, false, "Vantric:FcnCall:DuplicateOutArgName", "f", "", {"u"}, {"y", "y"}},
        {"[y,y] = f(u)", Kind::Subsystem, false, "", "f", "", {"u"}, {"y"}},
        {"y = f(y)", Kind::Caller, false, "", "f", "", {"y"}, {"y"}},
        {"f^g(u)", Kind::Caller, false, "", "f", "", {"g", "u"}, {}},
        {"f-g(u)", Kind::Caller, false, "", "f", "", {"g", "u"}, {}},
        {"() = ()", Kind::Caller, false, INVALID, "", "", {}, {}},
        {"", Kind::Subsystem, false, INVALID, "", "", {}, {}},
        {"y = ", Kind::Caller, false, INVALID, "", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prototype);
        const vnfeature::ScopedValue scoping(*VNFEAT_ScopingVantricFunctions, c.scoping ? 1 : 0);
        const vnfeature::ScopedValue des(*VNFEAT_NewDES, 1);
        const Parsed p = parse(c.prototype, c.kind);
        EXPECT_EQ(p.id, c.id);
        EXPECT_EQ(p.specs.fScopeName, c.scope);
        if (c.id.empty() || !c.name.empty()) {
            EXPECT_EQ(p.specs.fFunctionName, c.name);
            EXPECT_EQ(p.specs.fInputArgNames, c.inputs);
            EXPECT_EQ(p.specs.fOutputArgNames, c.outputs);
        }
    }
}

TEST_F(FcnCallPrototypeTest, DiagnosticsCarryTheirArgumentsAndBlocks)
{
    const vnfeature::ScopedValue scoping(*VNFEAT_ScopingVantricFunctions, 1);
    VnFcnCallArgSpecs specs;
    std::string text = "y = f(u,u)";
    std::unique_ptr<vnsvDiagnosticImpl> dup(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &caller));
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(*dup->items[0].message, Vantric::FcnCall::DuplicateInArgName(caller.getFullPath(false)));
    EXPECT_EQ(dup->items[0].handles, std::vector<double>{caller.getHandle()});

    text = "a b.f(x)";
    std::unique_ptr<vnsvDiagnosticImpl> scope(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &caller));
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(*scope->items[0].message,
              Vantric::FcnCall::InvalidFunctionCallerScopeName(caller.getFullPath(false), std::string("a b")));

    text = "f.(x)";
    std::unique_ptr<vnsvDiagnosticImpl> bad(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &caller));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(*bad->items[0].message, Vantric::FcnCall::FcnCallPrototypeInvalid(text));
}

TEST_F(FcnCallPrototypeTest, WithoutTheNewSemanticsADomainBlockIsHeldToTheSubsystemRules)
{
    const vnfeature::ScopedValue des(*VNFEAT_NewDES, 0);
    const Parsed p = parse("y = f(u,u)", Kind::DiscreteEvent);
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.specs.fInputArgNames, std::vector<std::string>{"u"});

    const vnfeature::ScopedValue on(*VNFEAT_NewDES, 1);
    DomainBlock& other = b.adopt(std::make_unique<DomainBlock>(nullptr), u"NoDomain");
    VnFcnCallArgSpecs specs;
    const std::string text = "y = f(u,u)";
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &other));
    EXPECT_EQ(d, nullptr) << "a null domain is no discrete-event domain";
}

TEST_F(FcnCallPrototypeTest, AFunctionSubsystemDropsArgumentsNamedLikeItsPortBlocks)
{
    const vntest::DiagramBuilder::Subsystem g = b.subsystem(u"G", 1, 1);
    VnFcnCallArgSpecs specs;
    const std::string text = "[Out1,y] = g(In1,u,Out1)";
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, g.block));
    ASSERT_EQ(d, nullptr);
    EXPECT_EQ(specs.fInputArgNames, std::vector<std::string>{"u"});
    EXPECT_EQ(specs.fOutputArgNames, std::vector<std::string>{"y"});
}

TEST_F(FcnCallPrototypeTest, InOutArgumentsFollowTheSwitch)
{
    {
        const vnfeature::ScopedValue inout(*VNFEAT_UseInOutArguments, 1);
        const Parsed p = parse("[a,y] = f(y,b)", Kind::Caller);
        ASSERT_EQ(p.id, "");
        EXPECT_EQ(p.specs.fInOutMap, (std::unordered_map<std::uint64_t, std::uint64_t>{{0, 1}}));
    }
    const vnfeature::ScopedValue inout(*VNFEAT_UseInOutArguments, 0);
    Parsed p = parse("[a,y] = f(y,b)", Kind::Caller);
    EXPECT_TRUE(p.specs.fInOutMap.empty());
    // The map is rebuilt on success, emptied even for a reused record.
    p.specs.fInOutMap[3] = 3;
    const std::string text = "y = f(y)";
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &p.specs, &caller));
    EXPECT_TRUE(p.specs.fInOutMap.empty());
}

TEST_F(FcnCallPrototypeTest, ClearCacheKeepsTheScopeName)
{
    VnFcnCallArgSpecs specs;
    {
        const vnfeature::ScopedValue scoping(*VNFEAT_ScopingVantricFunctions, 1);
        const std::string text = "y = s.f(u)";
        std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &caller));
        ASSERT_EQ(specs.fScopeName, "s");
    }
    const std::string text = "g(v)";
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallUtil::TokenizeVantricFunctionPrototype(&text, &specs, &caller));
    ASSERT_EQ(d, nullptr);
    EXPECT_EQ(specs.fScopeName, "s") << "a prototype without a scope leaves the earlier one";
    EXPECT_EQ(specs.fFunctionName, "g");

    specs.fInOutMap[0] = 0;
    {
        const vnfeature::ScopedValue des(*VNFEAT_NewDES, 0);
        specs.clearCache();
        EXPECT_TRUE(specs.fInputArgNames.empty());
        EXPECT_EQ(specs.fFunctionName, "g");
    }
    const vnfeature::ScopedValue des(*VNFEAT_NewDES, 1);
    specs.fInputArgNames = {"u"};
    specs.fOutputArgNames = {"y"};
    specs.clearCache();
    EXPECT_TRUE(specs.fInputArgNames.empty());
    EXPECT_TRUE(specs.fOutputArgNames.empty());
    EXPECT_EQ(specs.fFunctionName, "");
    EXPECT_EQ(specs.fScopeName, "s");
    EXPECT_EQ(specs.fInOutMap.size(), 1U);
}

TEST_F(FcnCallPrototypeTest, TheBuilderWritesThePrototypeBack)
{
    struct Case {
        std::vector<std::string> outputs;
        std::string scope;
        std::vector<std::string> inputs;
        const char* expected;
    };
    const Case cases[] = {
        {{"y"}, "", {"u"}, "y = f(u)"},
        {{"y1", "y2"}, "s", {"a", "b"}, "[y1,y2] = s.f(a,b)"},
        {{}, "", {}, "f()"},
        {{}, "", {"a", "b", "c"}, "f(a,b,c)"},
    };
    for (const Case& c : cases) {
        VnFcnCallArgSpecs specs;
        specs.fFunctionName = "ignored";
        specs.fOutputArgNames = c.outputs;
        specs.fInputArgNames = c.inputs;
        specs.fScopeName = c.scope;
        EXPECT_EQ(VnFcnCallUtil::CreatePrototypeFromSpecs("f", &specs), c.expected);
    }
    const Parsed p = parse("y = f(u)", Kind::Caller);
    EXPECT_EQ(VnFcnCallUtil::CreatePrototypeFromSpecs(p.specs.fFunctionName, &p.specs), "y = f(u)");
}

struct Defaults {
    std::map<std::string, int> positions;
    std::map<std::string, int> names;
    int returnIdx;
    std::string returnName;
};

TEST_F(FcnCallPrototypeTest, DefaultCompiledArguments)
{
    struct Case {
        const char* prototype;
        int inOut;
        int codegenHook;
        Defaults expected;
    };
    const Case cases[] = {
        {"y = f(y)", 1, 0, {{{"y", 0}}, {{"O0", 0}}, -1, ""}},
        {"y = f(y)", 0, 0, {{{"y", 1}}, {{"I0", 1}, {"O0", 1}}, -1, ""}},
        {"[r,y] = f(u)", 0, 2, {{{"u", 0}, {"y", 1}}, {{"I0", 0}, {"O1", 1}}, 0, "r"}},
        {"[r,y] = f(u)", 0, 4, {{{"u", 0}, {"r", 1}, {"y", 2}}, {{"I0", 0}, {"O0", 1}, {"O1", 2}}, -1, ""}},
        {"f(a,b)", 0, 2, {{{"a", 0}, {"b", 1}}, {{"I0", 0}, {"I1", 1}}, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prototype);
        const vnfeature::ScopedValue inout(*VNFEAT_UseInOutArguments, c.inOut);
        const vnfeature::ScopedValue hook(*VNFEAT_TestVantricFunctionCodegen, c.codegenHook);
        const Parsed p = parse(c.prototype, Kind::Subsystem);
        ASSERT_EQ(p.id, "");
        VnFcnCallCompArgs args;
        args.fArgPositions["stale"] = 9;
        VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(&args, &p.specs);
        EXPECT_EQ(args.fArgPositions, c.expected.positions);
        EXPECT_EQ(args.fDefaultArgNames, c.expected.names);
        EXPECT_EQ(args.fReturnArgIdx, c.expected.returnIdx);
        EXPECT_EQ(args.fReturnArgName, c.expected.returnName);
    }
}

TEST_F(FcnCallPrototypeTest, ARecordFilledAgainTakesThePrototypesNewInOutMap)
{
    const vnfeature::ScopedValue inout(*VNFEAT_UseInOutArguments, 1);
    using Map = std::unordered_map<std::uint64_t, std::uint64_t>;
    VnFcnCallCompArgs args;
    // y is input 0 and output 0; then output 1 of the changed prototype; then no in-out argument.
    struct Step {
        const char* prototype;
        Map inOut;
    };
    for (const Step& step : {Step{"y = f(y)", {{0, 0}}}, Step{"[a,y] = f(y)", {{0, 1}}}, Step{"z = f(u)", {}}}) {
        SCOPED_TRACE(step.prototype);
        const Parsed p = parse(step.prototype, Kind::Subsystem);
        ASSERT_EQ(p.id, "");
        VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(&args, &p.specs);
        EXPECT_EQ(args.fInOutMap, step.inOut);
    }
}

// The combine step, written out independently of the hasher.
std::uint64_t step(std::uint64_t seed, std::uint64_t v)
{
    return seed ^ (v + 2654435769ULL + (seed << 6U) + (seed >> 2U));
}

TEST(QualifiedFunctionNameTest, EqualityAndTheHashFormula)
{
    const vn::fcncall::QualifiedFunctionName a{"f", u"m/S"};
    EXPECT_TRUE((a == vn::fcncall::QualifiedFunctionName{"f", u"m/S"}));
    EXPECT_FALSE((a == vn::fcncall::QualifiedFunctionName{"f", u"m/T"}));
    EXPECT_FALSE((a == vn::fcncall::QualifiedFunctionName{"g", u"m/S"}));

    const vn::fcncall::QualifiedFunctionNameHasher hasher;
    EXPECT_EQ(hasher({"", u""}), step(step(0, 0), 0));
    const std::uint64_t h1 = step(0, 'f');
    const std::uint64_t h2 = step(step(step(0, u'm'), u'/'), u'S');
    EXPECT_EQ(hasher(a), step(step(0, h1), h2));
    // A byte above 0x7f counts as a negative value, sign-extended; a code unit as unsigned.
    const std::uint64_t negative = static_cast<std::uint64_t>(std::int64_t{-61});
    EXPECT_EQ(hasher({"\xc3", u"\xe9"}), step(step(0, step(0, negative)), step(0, 0xe9)));
}

TEST_F(FcnCallPrototypeTest, TheArgumentCacheAccessorsPassTheDiagramsCachesThrough)
{
    EXPECT_EQ(VnFcnCallMgr::GetBdPreCompPortFcnCallArgsCache(nullptr), nullptr);
    VNCompBD& compiled = b.compile();
    EXPECT_EQ(VnFcnCallMgr::GetBdCompPortFcnCallArgsCache(&compiled), nullptr);
    auto* pre = reinterpret_cast<VnPortFcnCallArgsCache*>(&compiled);
    auto* comp = reinterpret_cast<VnPortFcnCallArgsCache*>(&caller);
    compiled.setPreCompPortFcnCallArgsCache(pre);
    compiled.setCompPortFcnCallArgsCache(comp);
    EXPECT_EQ(VnFcnCallMgr::GetBdPreCompPortFcnCallArgsCache(&compiled), pre);
    EXPECT_EQ(VnFcnCallMgr::GetConstBdPreCompPortFcnCallArgsCache(&compiled), pre);
    EXPECT_EQ(VnFcnCallMgr::GetBdCompPortFcnCallArgsCache(&compiled), comp);
    EXPECT_EQ(VnFcnCallMgr::GetConstBdCompPortFcnCallArgsCache(&compiled), comp);
    compiled.setPreCompPortFcnCallArgsCache(nullptr);
    compiled.setCompPortFcnCallArgsCache(nullptr);
}

} // namespace
