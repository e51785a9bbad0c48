// The discrete-event domain facade: the prototype check, the parent walks in a built diagram, the
// priority warning, image drawing and the forwarders to the engine context.

#include "langblocks/domain/DomainBlockBase.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Domain.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/RunTimeElementPtr.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnuConnectionPorts.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A domain block as the products outside derive one.
class TestDomainBlock final : public DomainBlockBase {
public:
    // The engine type given to the base is the S-function block type; the instances take part in a
    // diagram like other blocks once the builder has adopted them.
    explicit TestDomainBlock(VnBlockContext* context) : DomainBlockBase(SFUNCTION_BLOCK, context) {}
    // The copy is allocated with new and handed over as a raw pointer, so whoever calls this
    // becomes its owner.
    VNBlock* Clone() const override { return new TestDomainBlock(*this); }
    void domainSlot01() override {}
    void domainSlot02() override {}
    void domainSlot03() override {}
    void domainSlot04() override {}
    void domainSlot05() override {}
    void domainSlot06() override {}
    void domainSlot07() override {}
    void domainSlot08() override {}
    // The two priority queries answer from public fields, so a test can change the answers after
    // the block has been placed in a diagram. The numbered slots do nothing.
    bool hasEventPriority() const override { return hasPriority; }
    void domainSlot10() override {}
    std::int32_t getEventPriority() const override { return eventPriority; }

    bool hasPriority = false;
    std::int32_t eventPriority = kNoEventPriority;
};

// The helper gives the braced entries a definite vector type, which keeps the table rows short. It
// returns a fresh copy, so changes made by a check in one row do not reach another.
std::vector<tFunctionInfo> known(std::initializer_list<tFunctionInfo> entries)
{
    return std::vector<tFunctionInfo>(entries);
}

TEST(DomainBlockBaseCheckFunction, PrototypesAgainstTheKnownFunctions)
{
    // The fields are the known prototype, the bare function name, its scope and whether it is
    // scoped. The prototype leaves the scope out, so a call to this function is written y=a.f(u).
    // The blanks are intentional: they must not affect the match.
    const tFunctionInfo fScopedA{"y = f(u)", "f", "a", true};
    const tFunctionInfo gScopedC{"z=g(v)", "g", "c", true};
    const tFunctionInfo fPlain{"y=f(u)", "f", "", false};
    // Result 0 means that every prototype is known. 1 covers an unknown name and also a list with
    // nothing in it, 2 a known name whose prototype differs, and 3 a name known only under another
    // scope. In the first row a.f passes, so the 3 and both strings come from b.g.
    struct Case {
        const char* name;
        std::string prototypes;
        std::vector<tFunctionInfo> functions;
        int result;
        std::string bad;  // "keep" when the string must stay as it was given
        std::string info;
    } cases[] = {
        // The first is accepted in its scoped form; g is known only under scope c.
        {"scoped and other scope", "y=a.f(u); z=b.g(v)", known({fScopedA, gScopedC}), 3, "z=b.g(v)", "z=g(v)"},
        {"trailing separator", "y = f(u);", known({fPlain}), 0, "", ""},
        {"no separator", "y = f(u)", known({fPlain}), 0, "", ""},
        {"empty list", "", known({fPlain}), 1, "keep", "keep"},
        {"blank segments only", " ; ;", known({fPlain}), 1, "keep", "keep"},
        {"unknown unscoped name", "y=h(u)", known({fPlain}), 1, "y=h(u)", "y=h(u)"},
        {"unknown scoped name", "y=a.h(u)", known({fPlain}), 1, "y=a.h(u)", ""},
        // A scoped function called without its scope but with other arguments.
        {"own scope differs", "y=f(u,w)", known({fScopedA}), 2, "y=f(u,w)", "y=f(u)"},
        {"same scope differs", "y=a.f(w)", known({fScopedA}), 2, "y=a.f(w)", "y=f(u)"},
        {"no output, no parentheses", "f", known({tFunctionInfo{"f", "f", "", false}}), 0, "", ""},
    };
    // The rows are not const because CheckFunction rewrites the known prototypes it is given.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset text tells an untouched string from one that was cleared. An accepted list
        // clears both strings, a list without any prototype leaves both alone, and an unknown
        // scoped name clears just the second.
        std::string bad = "keep";
        std::string info = "keep";
        EXPECT_EQ(DomainBlockBase::CheckFunction(c.prototypes, c.functions, &bad, &info), c.result);
        EXPECT_EQ(bad, c.bad);
        EXPECT_EQ(info, c.info);
        // Either output may be left out.
        std::vector<tFunctionInfo> again = c.functions;
        EXPECT_EQ(DomainBlockBase::CheckFunction(c.prototypes, again, nullptr, nullptr), c.result);
    }
}

TEST(DomainBlockBaseCheckFunction, KnownPrototypesLoseTheirWhitespaceAndAScopedNameMustOccur)
{
    // The entry is stripped in place, which is why the caller's vector can be inspected
    // afterwards. A caller that needs the original spelling has to keep its own copy.
    std::vector<tFunctionInfo> functions = known({{" y = f ( u ) ", "f", "", false}});
    EXPECT_EQ(DomainBlockBase::CheckFunction("y=f(u)", functions, nullptr, nullptr), 0);
    EXPECT_EQ(functions[0].prototype, "y=f(u)");

    // The name f does not occur in y=k(u), so there is no place where the scope could be put in
    // front of it. Such an inconsistent entry leads to an exception and not to one of the result
    // codes.
    std::vector<tFunctionInfo> broken = known({{"y=k(u)", "f", "a", true}});
    EXPECT_THROW(DomainBlockBase::CheckFunction("y=f(u)", broken, nullptr, nullptr), std::out_of_range);
    EXPECT_EQ(opAssign(5), 7005);
}

// The member order matters. The engine contexts are created before the host and destroyed after
// it, and b refers to the builder inside host, so it has to be declared after host.
class DomainBlockBaseTest : public ::testing::Test {
protected:
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host{u"m"};
    vntest::DiagramBuilder& b = host.builder();

    TestDomainBlock& domainBlock(const std::u16string& name, vnGraph* graph = nullptr)
    {
        // The builder takes ownership, and the returned reference is good for as long as the
        // builder keeps the block. With a null graph the block lands at the top level, as T does
        // in the parent-walk test.
        return b.adopt(std::make_unique<TestDomainBlock>(&b.blockContext()), name, graph);
    }
};

TEST_F(DomainBlockBaseTest, ParentWalksSkipVirtualSubsystems)
{
    // The diagram is three levels deep: D lies in V, V lies in A, and T stands at the top. The
    // atomic setting makes A non-virtual while V stays virtual, so the walk from D has to pass V
    // before it stops at A.
    auto atomic = b.subsystem(u"A", 0, 0);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    auto inner = b.subsystem(u"V", 0, 0, atomic.graph);
    TestDomainBlock& deep = domainBlock(u"D", inner.graph);
    TestDomainBlock& top = domainBlock(u"T");

    // A block at the top level has no enclosing subsystem, so the walk ends with null and callers
    // have to check for it.
    EXPECT_EQ(DomainBlockBase::GetNonVirtualParentSS(&top), nullptr);
    EXPECT_EQ(DomainBlockBase::GetNonVirtualParentSS(&deep), atomic.block);
    EXPECT_EQ(DomainBlockBase::GetNonVirtualOrVariantParentSS(&deep), atomic.block);
    EXPECT_TRUE(DomainBlockBase::IsAtomicSubsystem(atomic.block));
    EXPECT_FALSE(DomainBlockBase::IsAtomicSubsystem(inner.block));
    EXPECT_FALSE(DomainBlockBase::IsFcnCallSubsystem(atomic.block));
    EXPECT_FALSE(DomainBlockBase::IsAtomicSubsystem(&top)); // no subsystem at all
    // The subsystem questions may be put to a null pointer or to a block of another kind. Here
    // both are answered with false, so no type check is needed before asking.
    EXPECT_FALSE(DomainBlockBase::IsCondExecSubsystem(nullptr));
    EXPECT_FALSE(DomainBlockBase::IsCondExecSubsystem(&deep));
    EXPECT_FALSE(DomainBlockBase::IsVariantSubsystem(inner.block));
    EXPECT_EQ(DomainBlockBase::HandleToBlock(deep.getHandle()), &deep);
}

TEST_F(DomainBlockBaseTest, ThePriorityWarningNeedsBothPriorities)
{
    TestDomainBlock& d = domainBlock(u"D");
    // Each of the first three rows spoils one condition: no event priority at all, an event
    // priority that holds the "none" value, and a block priority at the largest 32-bit integer,
    // which means unset. The last row meets all of them and warns.
    struct Case {
        bool hasPriority;
        std::int32_t eventPriority;
        int blockPriority;
        bool warns;
    } cases[] = {
        {false, 3, 5, false},
        {true, DomainBlockBase::kNoEventPriority, 5, false},
        {true, 3, 2147483647, false}, // the block priority is unset
        {true, 3, 5, true},
    };
    for (const Case& c : cases) {
        // The recorded warnings are global to the process. They are cleared in every pass so that
        // the count belongs to one row, and once more at the end so that the last row's warning
        // does not reach later tests.
        vnsv::clearRecordedWarnings();
        d.hasPriority = c.hasPriority;
        d.eventPriority = c.eventPriority;
        d.setGrPriority(c.blockPriority);
        // The check returns 0 in the warning row too, so a caller learns about the conflict from
        // the recorded warnings and not from the result.
        EXPECT_EQ(d.CheckEventPriorityAgainstVNBlockPriority(), 0);
        const std::vector<vnsvDiagnosticImpl> warnings = vnsv::recordedWarnings();
        ASSERT_EQ(warnings.size(), c.warns ? 1U : 0U);
        if (c.warns) {
            ASSERT_EQ(warnings[0].items.size(), 1U);
            EXPECT_EQ(warnings[0].items[0].identifier(), "Vantric:Domain:UseEventPriorityInsteadOfBlockPriority");
        }
    }
    vnsv::clearRecordedWarnings();
}

TEST_F(DomainBlockBaseTest, AnImageIsDrawnByTheEngineElseTheTypeNameIsWritten)
{
    TestDomainBlock& d = domainBlock(u"D");
    const VNBlockTypeRecord* original = d.getTypeRecord();
    // The name is changed in a copy, so that the type record that other blocks may use stays as it
    // is. The copy is a local and the block outlives it, which is why the original record is put
    // back at the end.
    VNBlockTypeRecord type = *original;
    type.typeName = vnsvString(u"Entity Server");
    d.setTypeRecord(&type);
    const krrect rect{0, 0, 20, 40};
    WinRec_tag window;
    EXPECT_EQ(d.RenderImageOnBlock(&window, "clock", &rect, true, IconLocationType{}), 0);
    // With no image the name is written at the middle of the rectangle. The expected point (20,
    // 10) is half of 40 across and half of 20 down, so the third value of the rectangle is its
    // bottom and the fourth its right edge. The alignment is set back after the text.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetTextAlignment(1, 2)", "MoveTo(20, 10)",
                                                      "DrawString(Entity Server)",
                                                      "SetTextAlignment(0, 3)"}));

    int image = 0;
    // Any non-null address counts as an image here. The 7 is an arbitrary result that shows the
    // engine's return value being passed on, and the empty call list shows that the text is not
    // written as well.
    contexts.engine.rec.answer<void*>("getBlockImage", &image);
    contexts.engine.rec.answer<int>("drawImageOnBlock", 7);
    WinRec_tag drawn;
    EXPECT_EQ(d.RenderImageOnBlock(&drawn, "clock", &rect, true, IconLocationType{}), 7);
    EXPECT_TRUE(drawn.calls.empty());
    EXPECT_EQ(contexts.engine.rec.last("drawImageOnBlock")->args.at(0), "D");
    d.setTypeRecord(original);
}

TEST_F(DomainBlockBaseTest, ForwardersPassTheirFixedArguments)
{
    TestDomainBlock& d = domainBlock(u"D");
    int status = 0;
    DomainBlockBase::RegisterValidBusObject(&d, "Bus1", &status);
    // The caller supplies the block, the name and the status pointer, recorded as "ptr"; the
    // closing 1, 0, 1 are filled in by the forwarder.
    EXPECT_EQ(contexts.engine.rec.last("registerValidBusObject")->text(), "registerValidBusObject(D, Bus1, ptr, 1, 0, 1)");
    EXPECT_EQ(DomainBlockBase::BlockEvalParams(&d), nullptr);
    EXPECT_EQ(contexts.engine.rec.last("evalBlockParams")->args.at(1), "true");

    contexts.engine.rec.answer<int>("getTIDForSampleTime", 4);
    // The task id is found in two steps: the port's compiled sample time is fetched first, and the
    // engine then turns that into the id, scripted here as 4.
    EXPECT_EQ(d.GetTIDForOutputPort(0), 4);
    EXPECT_EQ(contexts.engine.rec.last("getCompiledOutputPortSampleTime")->text(),
              "getCompiledOutputPortSampleTime(D, 0, 0)");
    EXPECT_EQ(DomainBlockBase::GetTIDForInputPort(&d, 1), 4);

    VNTypeSys::DataTypeTable table;
    const int id = DomainBlockBase::RegisterBusDataType(&table, "BusA", VNTypeSys::DT_SOURCE_UNSPECIFIED, "");
    EXPECT_TRUE(table.isBusType(id));
    // Registering a name again returns the existing id and adds no second type, so callers may
    // repeat the registration.
    EXPECT_EQ(DomainBlockBase::RegisterBusDataType(&table, "BusA", VNTypeSys::DT_SOURCE_UNSPECIFIED, ""), id);
}

TEST_F(DomainBlockBaseTest, ElementAddressesFollowTheActiveSources)
{
    VNBlock& src1 = b.add(CONSTANT_BLOCK, u"S1", 0, 1);
    VNBlock& src2 = b.add(CONSTANT_BLOCK, u"S2", 0, 1);
    TestDomainBlock& d = domainBlock(u"D");
    d.setGrNumInputPorts(1);
    VneCompilerData data(&d, 1, 0);
    // The two regions lie one after the other: input elements 0 and 1 come from S1, and elements 2
    // to 4 from S2. The last but one argument is the region's first input element, 0 and then 2.
    data.addActSrc(0, VneActSrc(&src1, 0, 1, 2, 0, 3)); // elements 1..2 of S1
    data.addActSrc(0, VneActSrc(&src2, 0, 0, 3, 2, 3)); // elements 0..2 of S2
    d.setCompilerData(&data);
    int cell = 0;
    contexts.engine.rec.answer<void*>("getSignalElementAddress", &cell);
    // Element 3 is the second element of S2's region.
    EXPECT_EQ(DomainBlockBase::GetVoidInputForSubsystem(&d, 0, 3), &cell);
    const vntest::RecordedCall* call = contexts.engine.rec.last("getSignalElementAddress");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args.at(1), "S2");
    EXPECT_EQ(call->args.at(5), "1");
    DomainBlockBase::GetVoidInputForSubsystem(&d, 0, 0);
    EXPECT_EQ(contexts.engine.rec.last("getSignalElementAddress")->args.at(5), "1"); // S1 starts at 1
    // The engine would still answer with the address of cell, so the null comes from the lookup
    // itself, which finds no region for element 5.
    EXPECT_EQ(DomainBlockBase::GetVoidInputForSubsystem(&d, 0, 5), nullptr);         // beyond the sources
    // The compiler data is a local variable, so the block must let go of the pointer before the
    // test ends.
    d.setCompilerData(nullptr);

    // A connection port's graphical connections: the ports at the other ends of its lines.
    VNBlock& dst = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.connect(src1, 0, dst, 0);
    Set_tag ports;
    EXPECT_EQ(DomainBlockBase::GetGrConnectedPortsForConnPort(src1.getGrOutputPort(0), &ports), 1);
    EXPECT_EQ(ports.members, std::vector<const vnPort*>{dst.getGrInputPort(0)});

    double storage[4] = {1, 2, 3, 4};
    // The last argument is the distance between elements in bytes, so element 2 lies two doubles
    // after the start.
    uttesting::setInputStorage(nullptr, 0, storage, sizeof(double));
    EXPECT_EQ(DomainBlockBase::GetElRealPtr(nullptr, 0, 2), &storage[2]);
    // Besides giving the case without storage, this removes the pointer to the local array, which
    // would otherwise stay registered after the test.
    uttesting::setInputStorage(nullptr, 0, nullptr, 0);
    EXPECT_EQ(DomainBlockBase::GetElRealPtr(nullptr, 0, 2), nullptr);
}

TEST_F(DomainBlockBaseTest, ADesChartIsAChartThatTheNumericProductConfirms)
{
    TestDomainBlock& d = domainBlock(u"D");
    // Not a chart: the numeric product is not asked.
    interp::clearRecordedCalls();
    EXPECT_FALSE(DomainBlockBase::IsDesChart(&d));
    EXPECT_TRUE(interp::recordedCalls().empty());

    auto chart = b.subsystem(u"Chart", 0, 0);
    chart.block->setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 1);
    struct Case {
        const char* name;
        int answer; // 0: a positive scalar, 1: zero, 2: empty, 3: two elements, 4: the call fails
        bool isDes;
    } cases[] = {{"positive", 0, true}, {"zero", 1, false}, {"empty", 2, false}, {"not scalar", 3, false},
                 {"failing", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string question;
        double handle = 0.0;
        // The replacement for "qnprivate" lasts for one pass of the loop. Its lambda writes to
        // question and handle by reference, so both are declared before it and are destroyed after
        // it.
        interp::ScopedFunction qn("qnprivate", [&](int, dxArray** out, int nrhs, const dxArray* const* in) {
            ASSERT_EQ(nrhs, 2);
            question = dxArrayToStdString(in[0]);
            handle = dxGetScalar(in[1]);
            // Only a single positive number counts as yes. The failing case throws, and since the
            // test still expects a plain false, the exception must not leave IsDesChart.
            switch (c.answer) {
            case 0: out[0] = dxCreateDoubleScalar(1.0); break;
            case 1: out[0] = dxCreateDoubleScalar(0.0); break;
            case 2: out[0] = dxCreateDoubleMatrix(0, 0); break;
            case 3: out[0] = dxCreateDoubleMatrix(1, 2); break;
            default: throw std::runtime_error("no such chart");
            }
        });
        EXPECT_EQ(DomainBlockBase::IsDesChart(chart.block), c.isDes);
        // Both values are noted before the switch, so they can be checked in the failing case as
        // well. The chart is identified by its numeric handle.
        EXPECT_EQ(question, "is_des_chart_block");
        EXPECT_EQ(handle, chart.block->getHandle());
    }
}

} // namespace
