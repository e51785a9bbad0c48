// The expression evaluation stand-in and the base workspace it reads: the three forms it evaluates,
// what it refuses, and dotted names through structures and objects.

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;

std::vector<double> valuesOf(const dxArray* a)
{
    const double* pr = dxGetPr(a);
    return std::vector<double>(pr, pr + dxGetNumberOfElements(a));
}

struct Evaluated {
    Owned value;
    std::string failure; // the diagnostic's first identifier
};

Evaluated evaluate(const std::string& text)
{
    dxArray* out = nullptr;
    vnsvDiagnosticImpl* d =
        vnu::QXEvalUtil::EvalDravexExpressionInDesiredWS(text, 1, &out, inGetBaseWorkSpacePointer());
    Evaluated e{Owned(out), d == nullptr ? std::string() : d->items.at(0).identifier()};
    vnsvDiscardDiagnostic(d);
    return e;
}

TEST(QXEvalUtil, LiteralsListsAndNames)
{
    const Owned value(dxCreateDoubleScalar(3));
    const interp::ScopedVariable k("k", value.get());
    vnu::QXEvalUtil::clearRecordedEvaluations();

    EXPECT_EQ(valuesOf(evaluate("2").value.get()), std::vector<double>{2});
    EXPECT_EQ(valuesOf(evaluate("-1.5e3").value.get()), std::vector<double>{-1500});
    EXPECT_TRUE(std::isinf(dxGetScalar(evaluate("Inf").value.get())));
    EXPECT_EQ(valuesOf(evaluate("[2 3]").value.get()), (std::vector<double>{2, 3}));
    EXPECT_EQ(valuesOf(evaluate("[4, 5,6]").value.get()), (std::vector<double>{4, 5, 6}));
    const Evaluated empty = evaluate("[]");
    EXPECT_TRUE(dxIsDouble(empty.value.get()));
    EXPECT_TRUE(dxIsEmpty(empty.value.get()));
    EXPECT_EQ(valuesOf(evaluate("k").value.get()), std::vector<double>{3});

    for (const char* refused : {"k + 1", "disp(1)", "noSuchName", "[2 x]", " 2", "", "k."}) {
        SCOPED_TRACE(refused);
        const Evaluated e = evaluate(refused);
        EXPECT_EQ(e.value, nullptr);
        EXPECT_EQ(e.failure, "Vantric:General:UndefinedFunction");
    }
    EXPECT_EQ(vnu::QXEvalUtil::recordedEvaluations().size(), 14u);
    EXPECT_EQ(vnu::QXEvalUtil::recordedEvaluations().front(), "2");
}

TEST(Workspace, DottedNamesReachFieldsAndProperties)
{
    const char* fields[] = {"inner"};
    Owned s(dxCreateStructMatrix(1, 1, 1, fields));
    dxSetField(s.get(), 0, "inner", dxCreateDoubleScalar(8));
    Owned props(dxCreateStructMatrix(1, 1, 1, fields));
    dxSetField(props.get(), 0, "inner", dxCreateDoubleScalar(9));
    Owned object(dxCreateObjectArray("Some.Class", props.release()));

    interp::Workspace ws;
    ws.setVariable("s", s.get());
    ws.setVariable("o", object.get());
    EXPECT_EQ(dxGetScalar(ws.resolve("s.inner")), 8.0);
    EXPECT_EQ(dxGetScalar(ws.resolve("o.inner")), 9.0);
    EXPECT_EQ(ws.resolve("s.missing"), nullptr);
    EXPECT_EQ(ws.resolve("s.inner.deeper"), nullptr);
    EXPECT_EQ(ws.resolve("t"), nullptr);

    // The workspace keeps copies of its own.
    dxGetPr(dxGetField(s.get(), 0, "inner"))[0] = 1;
    EXPECT_EQ(dxGetScalar(ws.resolve("s.inner")), 8.0);
    EXPECT_FALSE(dxIsTemporaryArray(ws.findVariable("s")));
    ws.setVariable("s", nullptr);
    EXPECT_EQ(ws.findVariable("s"), nullptr);
    EXPECT_TRUE(ws.removeVariable("o"));
    EXPECT_FALSE(ws.removeVariable("o"));
}

TEST(Workspace, ScopedVariablesRestoreTheBaseWorkspace)
{
    interp::Workspace* base = inGetBaseWorkSpacePointer();
    ASSERT_EQ(base->findVariable("scopedTestVar"), nullptr);
    const Owned one(dxCreateDoubleScalar(1));
    const Owned two(dxCreateDoubleScalar(2));
    {
        const interp::ScopedVariable outer("scopedTestVar", one.get());
        {
            const interp::ScopedVariable inner("scopedTestVar", two.get());
            EXPECT_EQ(dxGetScalar(base->findVariable("scopedTestVar")), 2.0);
        }
        EXPECT_EQ(dxGetScalar(base->findVariable("scopedTestVar")), 1.0);
    }
    EXPECT_EQ(base->findVariable("scopedTestVar"), nullptr);
}

TEST(vnsvStringUtilities, RemoveExtraSpacesOfByteStrings)
{
    EXPECT_EQ(vnsvRemoveExtraSpaces("  Function:  x "), "Function:x");
    EXPECT_EQ(vnsvRemoveExtraSpaces(" a   b "), "a b");
}

} // namespace
