// The list and vector descriptors: what a value handed in must be, what the setter then receives,
// what the getter's value reads as, and what is written to the model file.

#include "langblocks/common/VNListPrmDesc.hpp"
#include "langblocks/common/VNVectorPrmDesc.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/common/PrmDescTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;
using ListDesc = VNListPrmDesc<VNBlock>;
using VectorDesc = VNVectorPrmDesc<VNBlock>;

// Wrapped at once, so that TDxArrayDeleter also destroys the array when an ASSERT returns early.
Owned text(const char* t)
{
    return Owned(dxCreateString(t));
}

// A 1-by-1 structure with the fields and values (null value: no value).
Owned structOf(std::vector<std::pair<const char*, dxArray_tag*>> fields)
{
    // The create call takes a plain array of name pointers, so the names are split from the pairs
    // first. Field i of the structure is then fields[i], which the loop below relies on when it
    // sets values by number.
    std::vector<const char*> names;
    for (const auto& f : fields) {
        names.push_back(f.first);
    }
    Owned s(dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].second != nullptr) {
            dxSetFieldByNumber(s.get(), 0, static_cast<int>(i), fields[i].second);
        }
    }
    return s;
}

// Holds one list and one vector descriptor whose callables record into the fixture instead of a
// block. The lambdas capture this, so a test calls a descriptor and then reads the counters and
// pointers below.
class ListVectorDescTest : public pdtest::DescriptorTest {
protected:
    const dxArray_tag* listReceived = nullptr;
    int listCalls = 0;
    // Starts as a non-null marker that is never dereferenced: a setter called with null is then
    // told apart from one that was not called.
    const Vector* vectorReceived = reinterpret_cast<const Vector*>(1);
    std::size_t vectorSize = 0;
    int vectorCalls = 0;
    const dxArray_tag* listValue = nullptr;

    // The getter returns listValue as it stands at the time of the call, so a test can choose the
    // value after the descriptor is built.
    ListDesc listDesc{"Names",
                      nullptr,
                      0,
                      nullptr,
                      vnsvStringOrID(),
                      VNPrmAttribs(0x384211095ULL),
                      nullptr,
                      nullptr,
                      PARAM_CATEGORY_BLOCK_DIALOG,
                      [this](VNBlock*, const dxArray_tag* v, int) -> vnsvDiagnosticImpl* {
                          ++listCalls;
                          listReceived = v;
                          return nullptr;
                      },
                      [this](VNBlock*, int) { return listValue; }};
    VectorDesc vectorDesc{"Props",
                          nullptr,
                          0,
                          nullptr,
                          vnsvStringOrID(),
                          VNPrmAttribs(0x304001055ULL),
                          nullptr,
                          nullptr,
                          PARAM_CATEGORY_BLOCK_DIALOG,
                          [this](VNBlock*, const Vector* v, int) -> vnsvDiagnosticImpl* {
                              ++vectorCalls;
                              vectorReceived = v;
                              // The size is read while the setter runs, so the tests need not
                              // assume that the vector outlives the call.
                              vectorSize = v == nullptr ? 0 : v->size();
                              return nullptr;
                          },
                          [](VNBlock*, int) -> const Vector* { return nullptr; }};

    static std::string take(vnsvDiagnosticImpl* d)
    {
        // The identifier is copied out before the diagnostic is discarded. For an accepted value d
        // is null, so both calls here have to cope with null.
        std::string id = pdtest::firstIdentifier(d);
        vnsvDiscardDiagnostic(d);
        return id;
    }
};

TEST_F(ListVectorDescTest, ListValuesAreCheckedFieldByFieldBeforeTheSetterSeesThem)
{
    struct Case {
        const char* what;
        std::function<Owned()> make;
        std::string diagnostic; // empty: accepted and passed unchanged
    };
    // Fields are judged in order. With a = 1 followed by listtype, the number is met first and
    // gives InvListExpr; a lone ListType field gives ListExprContainsWrongWord although it holds
    // chars. An empty double passes, while a bare char does not.
    const std::vector<Case> cases = {
        {"struct without fields", [] { return structOf({}); }, ""},
        {"char fields", [] { return structOf({{"a", dxCreateString("x")}, {"b", dxCreateString("")}}); }, ""},
        {"numeric first field before a listtype field",
         [] { return structOf({{"a", dxCreateDoubleScalar(1)}, {"listtype", dxCreateString("x")}}); },
         "VantricBlock:Foundation:InvListExpr"},
        {"ListType holding chars", [] { return structOf({{"ListType", dxCreateString("x")}}); },
         "VantricBlock:Foundation:ListExprContainsWrongWord"},
        {"field without value", [] { return structOf({{"a", nullptr}}); }, "VantricBlock:Foundation:InvListExpr"},
        {"empty double", [] { return Owned(dxCreateDoubleMatrix(0, 0)); }, ""},
        {"1-by-1 char", [] { return text("x"); }, "VantricBlock:Foundation:InvListExpr"},
    };
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the records of the previous case must be
        // cleared or a refused value could seem to reach the setter.
        listCalls = 0;
        listReceived = nullptr;
        const Owned value = c.make();
        EXPECT_EQ(take(listDesc.setInDx_Impl(&block, 3, value.get())), c.diagnostic) << c.what;
        if (c.diagnostic.empty()) {
            EXPECT_EQ(listCalls, 1) << c.what;
            EXPECT_EQ(listReceived, value.get()) << c.what;
        } else {
            EXPECT_EQ(listCalls, 0) << c.what;
        }
    }
}

TEST_F(ListVectorDescTest, VectorValuesMustBeHandlesOrEmpty)
{
    const Owned empty(dxCreateDoubleMatrix(0, 0));
    EXPECT_EQ(vectorDesc.setInDx_Impl(&block, 0, empty.get()), nullptr);
    EXPECT_EQ(vectorCalls, 1);
    EXPECT_EQ(vectorReceived, nullptr); // no vector for an empty value

    // Two handles arrive as a Vector of size 2. The shared ints merely fill the slots; the test
    // looks at the count, not at the objects.
    const Owned handles(dxCreateInstanceArray(1, 2, QB_HANDLE_VECTOR_CLASS));
    dxSetInstance(handles.get(), 0, std::make_shared<int>(1));
    dxSetInstance(handles.get(), 1, std::make_shared<int>(2));
    EXPECT_EQ(vectorDesc.setInDx_Impl(&block, 0, handles.get()), nullptr);
    EXPECT_EQ(vectorCalls, 2);
    EXPECT_EQ(vectorSize, 2U);

    const Owned x = text("x");
    vnsvDiagnosticImpl* refused = vectorDesc.setInDx_Impl(&block, 0, x.get());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(pdtest::firstIdentifier(refused), "VantricBlock:Foundation:InvVectorExpr");
    // The value's text comes first, then the descriptor's name.
    EXPECT_NE(refused->items.front().text().find(u"'x'"), std::u16string::npos);
    EXPECT_NE(refused->items.front().text().find(u"'Props'"), std::u16string::npos);
    vnsvDiscardDiagnostic(refused);
    // Still 2 from the two accepted values: the refused text did not reach the setter.
    EXPECT_EQ(vectorCalls, 2);
}

TEST_F(ListVectorDescTest, AGetterGivingNothingReadsAsAnEmptyDouble)
{
    // listValue is still null here and the vector getter returns null, so both descriptors must
    // make up a 0-by-0 double. The caller owns that new array.
    for (VNPrmDesc* desc : std::initializer_list<VNPrmDesc*>{&listDesc, &vectorDesc}) {
        const Owned value(desc->getInDx_Impl(&block, 0));
        EXPECT_TRUE(dxIsDouble(value.get())) << desc->getName();
        EXPECT_EQ(dxGetM(value.get()), 0U);
        EXPECT_EQ(dxGetN(value.get()), 0U);
    }
    EXPECT_EQ(listDesc.getPrmType(), 17);
    EXPECT_EQ(vectorDesc.getPrmType(), 20);
}

TEST_F(ListVectorDescTest, VectorChangesFollowOnlyAttributeFlagEight)
{
    const Owned empty(dxCreateDoubleMatrix(0, 0));
    // The low hex digit of 0x304001055 is 5, binary 0101, so bit 0x8 is clear and the answer is
    // false. After setAttrib(0x8) the same value on the same block counts as changing.
    EXPECT_FALSE(vectorDesc.isValueChanging(&block, 0, empty.get()));
    vectorDesc.setAttrib(0x8);
    EXPECT_TRUE(vectorDesc.isValueChanging(&block, 0, empty.get()));
}

TEST_F(ListVectorDescTest, AModelBlocksListOfEmptyTextsIsNotWrittenAnotherKindsIs)
{
    const Owned blanks = structOf({{"a", dxCreateString("")}, {"b", dxCreateString("")}});
    listValue = blanks.get();
    VNBlock& model = builder.block(MODELREFERENCE_BLOCK, u"M", 0, 0);
    listDesc.bdWrite_Impl(&builder.diagram(), &model, 0, nullptr, false, writer);
    EXPECT_TRUE(writer.writes.empty());
    // Same list, but the fixture's own block instead of a model reference: now one entry is
    // written. Its trailing 17 is the number that getPrmType gives for the list descriptor.
    listDesc.bdWrite_Impl(&builder.diagram(), &block, 0, nullptr, false, writer);
    ASSERT_EQ(writer.writes.size(), 1U);
    EXPECT_EQ(writer.writes.front(), "Names=[1]/17");
}

} // namespace
