// What the model block shows of its referenced model's interface as arrays (the ports of expanded
// root-level virtual buses, the reset and periodic events), the engine's part in the active variant
// and in changed variants; unit by unit and end to end in a built diagram saved and loaded back.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmOps.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;
using Elements = std::vector<VNTypeSys::DataType::BusElement>;

// A bus type of the diagram with its elements.
int busType(VNRootBD& diagram, const std::string& name, Elements elements)
{
    VNTypeSys::DataTypeTable& table = diagram.getDataTypeTable();
    // The type is registered by name first and gets its elements afterwards through the returned
    // number. That number also serves as the element type when this bus is nested in another.
    const int id = table.registerBusDataType(name, VNTypeSys::DT_SOURCE_UNSPECIFIED, "");
    table.getDataType(id)->busElements = std::move(elements);
    return id;
}

// BusA: a, s (a bus Inner of x and y), z: the flat elements a, s.x, s.y, z.
void declareBusA(VNRootBD& diagram)
{
    // Inner has to exist before BusA, because the element s refers to it by its number. Flat
    // elements are counted from 0 over the leaves: a is 0, s.x is 1, s.y is 2 and z is 3, while s
    // itself has no number.
    const int inner = busType(diagram, "Inner", {{"x", 0, 1}, {"y", 0, 1}});
    busType(diagram, "BusA", {{"a", 0, 1}, {"s", inner, 1}, {"z", 6, 1}});
}

// The engine's port map as a table: (direction, port) to (root port, flat element); whole root
// ports where the table says nothing.
void mapPorts(vntest::RecordingVNContext& engine, std::map<std::pair<int, int>, std::pair<int, int>> map)
{
    // The table is captured by value because the answer is used long after this function has
    // returned.
    engine.rec.answerWith("mapModelBlockPort", [map](const vntest::RecordedCall& call) {
        // The call carries the port before the direction, whereas the keys put the direction
        // first, 1 for inputs and 0 for outputs. A port that is not listed maps to the root port
        // of the same number with element -1, which stands for the whole port.
        const auto found = map.find({call.arg<int>(2), call.arg<int>(1)});
        return found == map.end() ? std::pair<int, int>(call.arg<int>(1), -1) : found->second;
    });
}

// One expanded port as the block reports it. The original port counts from 1 and the flat index
// from 0, so element 2 of root inport 1 reads as 2 and 2. Both are doubles because they are read
// from the array as scalars.
struct BusCell {
    std::string busName;
    double originalPort;
    double flatIndex;
    std::string busPath;
    bool operator==(const BusCell&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const BusCell& c)
    {
        return out << "{" << c.busName << ", " << c.originalPort << ", " << c.flatIndex << ", " << c.busPath << "}";
    }
};

// The cells of a port map: nothing for an empty double, else the struct's four fields (checked to
// be those, in this order).
std::vector<std::optional<BusCell>> cellsOf(const dxArray_tag* map)
{
    std::vector<std::optional<BusCell>> cells;
    EXPECT_TRUE(dxIsCell(map));
    EXPECT_EQ(dxGetM(map), 1U);
    for (std::size_t i = 0; i < dxGetNumberOfElements(map); ++i) {
        const dxArray_tag* cell = dxGetCell(map, i);
        // Only a 0-by-0 double counts as a port without a bus. Anything else is expected to be a
        // struct and is checked as one.
        if (dxIsDouble(cell) && dxGetM(cell) == 0 && dxGetN(cell) == 0) {
            cells.emplace_back();
            continue;
        }
        EXPECT_TRUE(dxIsStruct(cell));
        EXPECT_EQ(dxGetNumberOfElements(cell), 1U);
        EXPECT_EQ(dxGetNumberOfFields(cell), 4);
        const char* const names[] = {"busName", "originalPort", "flatIndex", "busPath"};
        // The second bound keeps the loop from asking for a field name that a shorter struct does
        // not have.
        for (int k = 0; k < 4 && k < dxGetNumberOfFields(cell); ++k) {
            EXPECT_STREQ(dxGetFieldNameByNumber(cell, k), names[k]);
        }
        // The fields are read by position, which is meaningful only because their names and order
        // were compared just above.
        cells.push_back(BusCell{fl::i18n::to_string(dxArrayToUString(dxGetFieldByNumber(cell, 0, 0))),
                                dxGetScalar(dxGetFieldByNumber(cell, 0, 1)), dxGetScalar(dxGetFieldByNumber(cell, 0, 2)),
                                fl::i18n::to_string(dxArrayToUString(dxGetFieldByNumber(cell, 0, 3)))});
    }
    return cells;
}

// The order of the names is also the order of the texts in each row handed to variantsOf.
const char* const kVariantFields[] = {"Name", "ModelName", "ParameterArgumentNames", "ParameterArgumentValues",
                                      "SimulationMode"};

Owned variantsOf(const std::vector<std::vector<const char*>>& rows)
{
    // The rows become the elements of a 1-by-n struct array. Each row must hold five texts, since
    // the loop reads positions 0 to 4 unchecked.
    Owned variants(dxCreateStructMatrix(1, rows.size(), 5, kVariantFields));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int k = 0; k < 5; ++k) {
            dxSetFieldByNumber(variants.get(), i, k, dxCreateString(rows[i][static_cast<std::size_t>(k)]));
        }
    }
    return variants;
}

lbtest::Message first(vnsvDiagnosticImpl* diagnostic)
{
    // The helper takes ownership of the diagnostic, so a setter's result can be passed in
    // directly. A null or empty diagnostic gives an empty message, which the tests compare with to
    // state that a setter succeeded.
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? lbtest::Message{} : lbtest::messageOf(*owned->items.front().message);
}

class ModelRefInterfaceArraysTest : public lbtest::LangBlocksTest {
protected:
    ModelRefBlock& model(const std::u16string& name = u"M")
    {
        // The block is created on the builder's own context and then adopted by the builder; the
        // tests work with a reference only.
        return b.adopt(std::unique_ptr<ModelRefBlock>(
                           static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                       name);
    }
    // The block's compile target, made on a compiled diagram.
    mrtest::TestCompTgt& compile(ModelRefBlock& m)
    {
        // The engine must be scripted before createCompTgt runs, because the cast at the end
        // assumes the test's target type.
        mrtest::scriptCompTgts(ctx.engine);
        // The compiled diagram is created only when there is none yet, so a second call keeps the
        // existing one.
        if (b.diagram().getCompBD() == nullptr) {
            b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        }
        EXPECT_EQ(m.createCompTgt(&b.diagram()), nullptr);
        return static_cast<mrtest::TestCompTgt&>(*m.getCompTgt());
    }
    static VNPrmDesc& desc(ModelRefBlock& m, int index) { return *m.getDialogInfo()->prmDescs.at(std::size_t(index)); }

    vntest::ScopedEngineContexts ctx;
};

TEST_F(ModelRefInterfaceArraysTest, ExpandedBusPortsNameTheirRootPortAndElement)
{
    ModelRefBlock& m = model();
    m.setGrNumInputPorts(3);
    m.setGrNumOutputPorts(2);
    declareBusA(b.diagram());
    mrtest::TestCompTgt& target = compile(m);
    // The names are listed by root port. An empty name is a root port without a bus, so root
    // inport 1 carries BusA and root inport 0 does not.
    target.rootInportBusObjectNames = {"", "BusA"};
    target.rootOutportBusObjectNames = {"BusA", ""};
    // Input 0 is root inport 0 whole; inputs 1 and 2 are elements 2 and 3 of root inport 1's bus.
    // Output 0 is element 0 of root outport 0's bus, output 1 root outport 1 whole.
    mapPorts(ctx.engine, {{{1, 1}, {1, 2}}, {{1, 2}, {1, 3}}, {{0, 0}, {0, 0}}, {{0, 1}, {1, -1}}});

    // The function returns a pointer to const although the caller has to free the array, hence the
    // cast before it is handed to the owner.
    const Owned inputs(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, true)));
    // Input 1 maps to root inport 1 and element 2, which gives original port 2, flat index 2 and
    // the path s.y. Input 0 is a whole root port and gives an empty cell.
    EXPECT_EQ(cellsOf(inputs.get()), (std::vector<std::optional<BusCell>>{
                                         std::nullopt, BusCell{"BusA", 2, 2, "s.y"}, BusCell{"BusA", 2, 3, "z"}}));
    const Owned outputs(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, false)));
    EXPECT_EQ(cellsOf(outputs.get()),
              (std::vector<std::optional<BusCell>>{BusCell{"BusA", 1, 0, "a"}, std::nullopt}));
    // The target is asked for a bus name once for each port that is an element of a bus: two
    // inputs and one output. Whole root ports cause no question.
    EXPECT_EQ(target.rec.count("getRootInportBusObjectName"), 2U);
    EXPECT_EQ(target.rec.count("getRootOutportBusObjectName"), 1U);
}

TEST_F(ModelRefInterfaceArraysTest, APortMapWithoutBusesOrPortsHoldsNoStruct)
{
    ModelRefBlock& m = model();
    // A block without ports still gives a cell array, with one row and no columns.
    const Owned none(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, true)));
    EXPECT_TRUE(dxIsCell(none.get()));
    EXPECT_EQ(dxGetM(none.get()), 1U);
    EXPECT_EQ(dxGetN(none.get()), 0U);
    // Whole root ports need no compile target.
    m.setGrNumInputPorts(2);
    const Owned whole(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, true)));
    // The engine has no scripted port table in this test, and both inputs come out as whole root
    // ports.
    EXPECT_EQ(cellsOf(whole.get()), (std::vector<std::optional<BusCell>>{std::nullopt, std::nullopt}));
}

TEST_F(ModelRefInterfaceArraysTest, AnElementTheBlockCannotPlaceIsAnInternalError)
{
    ModelRefBlock& m = model();
    m.setGrNumInputPorts(1);
    // Input 0 is said to be element 4 of root inport 0. The mapping stays in place for both
    // failures below.
    mapPorts(ctx.engine, {{{1, 0}, {0, 4}}});
    // No compile target yet.
    EXPECT_EQ(lbtest::raised([&] { Owned(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, true))); }).id,
              "Vantric:General:InternalError");
    // BusA has four flat elements: 4 is none of them.
    declareBusA(b.diagram());
    // With the target and its bus name supplied, the element number is the only thing left that
    // cannot be resolved.
    compile(m).rootInportBusObjectNames = {"BusA"};
    EXPECT_EQ(lbtest::raised([&] { Owned(const_cast<dxArray_tag*>(mdlref::prmops::getVirtualBusPortInformation(&m, true))); }).id,
              "Vantric:General:InternalError");
}

TEST_F(ModelRefInterfaceArraysTest, EventsOfTheInterfaceAsStructArrays)
{
    ModelRefBlock& m = model();
    // Without a cached interface both are 1-by-0 with their fields.
    const Owned noResets(const_cast<dxArray_tag*>(mdlref::prmops::getResetEventNames(&m, prm::ResetEventNames)));
    ASSERT_TRUE(dxIsStruct(noResets.get()));
    EXPECT_EQ(dxGetM(noResets.get()), 1U);
    EXPECT_EQ(dxGetN(noResets.get()), 0U);
    // The field names are present even without elements, so the shape of the result does not
    // depend on whether an interface is cached.
    EXPECT_EQ(dxGetNumberOfFields(noResets.get()), 2);

    // The interface is put into the block directly: two reset events, of which only r2 includes
    // the implicit initialize, and one periodic event given by three texts.
    mrtest::takeUnchecked(m, {false, {{u"r1", false}, {u"r2", true}}, {{u"0.2", u"0.1", u"1"}}});

    const Owned resets(const_cast<dxArray_tag*>(mdlref::prmops::getResetEventNames(&m, prm::ResetEventNames)));
    ASSERT_TRUE(dxIsStruct(resets.get()));
    EXPECT_EQ(dxGetM(resets.get()), 1U);
    ASSERT_EQ(dxGetN(resets.get()), 2U);
    EXPECT_STREQ(dxGetFieldNameByNumber(resets.get(), 0), "EventName");
    EXPECT_STREQ(dxGetFieldNameByNumber(resets.get(), 1), "IncludeImplicitInitialize");
    // The element index comes before the field number, so 1 and 0 select the name of the second
    // event.
    EXPECT_EQ(dxArrayToUString(dxGetFieldByNumber(resets.get(), 1, 0)), u"r2");
    // The flag has to be a real logical; a double 0 or 1 would fail here.
    EXPECT_TRUE(dxIsLogical(dxGetFieldByNumber(resets.get(), 0, 1)));
    EXPECT_FALSE(dxIsLogicalScalarTrue(dxGetFieldByNumber(resets.get(), 0, 1)));
    EXPECT_TRUE(dxIsLogicalScalarTrue(dxGetFieldByNumber(resets.get(), 1, 1)));
    // The result is a temporary array that the test frees through its owner.
    EXPECT_EQ(dxGetArrayScope(resets.get()), DX_SCOPE_TEMPORARY);

    const Owned periodic(const_cast<dxArray_tag*>(mdlref::prmops::getPeriodicEventNames(&m, prm::PeriodicEventNames)));
    ASSERT_TRUE(dxIsStruct(periodic.get()));
    ASSERT_EQ(dxGetNumberOfElements(periodic.get()), 1U);
    const char* const fields[] = {"Period", "Offset", "Index"};
    // Period, offset and index stay the texts they were cached as and are not turned into numbers.
    const char16_t* const texts[] = {u"0.2", u"0.1", u"1"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(dxGetFieldNameByNumber(periodic.get(), k), fields[k]);
        EXPECT_EQ(dxArrayToUString(dxGetFieldByNumber(periodic.get(), 0, k)), texts[k]);
    }
    EXPECT_EQ(dxGetArrayScope(periodic.get()), DX_SCOPE_TEMPORARY);
}

TEST_F(ModelRefInterfaceArraysTest, TheEngineNamesTheActiveVariantFirst)
{
    ModelRefBlock& m = model();
    ASSERT_EQ(first(desc(m, prm::Variants).setInDx_Impl(&m, prm::Variants,
                                                        variantsOf({{"fast", "sub_a", "", "", "Accelerator"}}).get())),
              lbtest::Message{});
    // The block now references sub_a, the model of the variant fast. That makes fast the answer of
    // the block's own settings and lets the test tell it from the engine's.
    ASSERT_EQ(SetModelRefNameDialog(&m, u"sub_a"), nullptr);
    // The engine finds "chosen" although the block's settings would give "fast".
    ctx.engine.rec.answerOnceWith("determineModelBlockActiveVariant", [](const vntest::RecordedCall& call) {
        dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0))->setActiveVariantName("chosen");
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    // The engine returns no variant name. It writes the name to the block and returns a null
    // diagnostic, and the getter then reads the block.
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u"chosen");
    ASSERT_EQ(ctx.engine.rec.count("determineModelBlockActiveVariant"), 1U);
    EXPECT_TRUE(ctx.engine.rec.last("determineModelBlockActiveVariant")->arg<bool>(1));
    // A known name is not asked for again.
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u"chosen");
    // The count stays at 1 because the name stored on the block ends the search before the engine
    // is reached.
    EXPECT_EQ(ctx.engine.rec.count("determineModelBlockActiveVariant"), 1U);

    // An engine that fails: its diagnostic is dropped and the block's variants decide.
    m.setActiveVariantName("");
    // The name was emptied just before, otherwise the getter would return it and never meet the
    // failure.
    ctx.engine.rec.failWith("determineModelBlockActiveVariant", Vantric::General::InternalError("no variant"));
    EXPECT_EQ(mdlref::prmops::getActiveVariant(&m, prm::ActiveVariant), u"fast");
}

TEST_F(ModelRefInterfaceArraysTest, OnlyChangedVariantsReachTheEngine)
{
    ModelRefBlock& m = model();
    vntest::RecordingBlockContext& context = b.blockContext();
    // Creating and adopting the block may already have been recorded, so the counts start afresh
    // here.
    context.rec.clearCalls();
    // No variants before, none now: nothing changed.
    EXPECT_EQ(first(desc(m, prm::Variants).setInDx_Impl(&m, prm::Variants, Owned(dxCreateDoubleMatrix(0, 0)).get())),
              lbtest::Message{});
    EXPECT_EQ(context.rec.count("notifyBlockChanged"), 0U);
    // A refused array changes nothing either.
    const char* const oneField[] = {"Name"};
    // A struct with the field Name alone lacks the other four fields of a variant. The setter must
    // return a diagnostic and leave the engine uninformed.
    Owned refused(dxCreateStructMatrix(1, 1, 1, oneField));
    EXPECT_NE(first(desc(m, prm::Variants).setInDx_Impl(&m, prm::Variants, refused.get())), lbtest::Message{});
    EXPECT_EQ(context.rec.count("notifyBlockChanged"), 0U);

    EXPECT_EQ(first(desc(m, prm::Variants).setInDx_Impl(&m, prm::Variants,
                                                        variantsOf({{"fast", "sub_a", "", "", "Accelerator"}}).get())),
              lbtest::Message{});
    // Going from no variants to one is a real change and is reported exactly once.
    ASSERT_EQ(context.rec.count("notifyBlockChanged"), 1U);
    const vntest::RecordedCall& call = *context.rec.last("notifyBlockChanged");
    // The block is passed both as the first and as the second argument.
    EXPECT_EQ(call.arg<VNBlock*>(0), &m);
    EXPECT_EQ(call.arg<VNBlock*>(1), &m);
}

// End to end: a built diagram "top" with a compiled model block whose referenced model "child"
// (a file on the search path) exposes the bus BusA at its second root inport and two events; the
// arrays are read through the block's parameters; the block's variants go through the model file.
class ModelRefInterfaceArraysEndToEndTest : public ::testing::Test {
protected:
    static VNPrmDesc& desc(VNBlock& m, int index) { return *m.getDialogInfo()->prmDescs.at(std::size_t(index)); }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
};

TEST_F(ModelRefInterfaceArraysEndToEndTest, TheBlockShowsItsModelsBusPortsEventsAndVariants)
{
    {
        // The child diagram lives only in this scope. From here on the model exists as a file in
        // the folder, which is how the block of top can refer to it.
        lbtest::LangBlocksHost child(u"child");
        vnsSaveBlockDiagram(child.builder().diagram(),
                            fl::i18n::to_ustring((files.folder / "child.mdl").string()), true);
    }
    mrtest::scriptCompTgts(ctx.engine);
    {
        lbtest::LangBlocksHost host(u"top");
        vntest::DiagramBuilder& b = host.builder();
        // With three inputs and one output, and only inputs 1 and 2 listed in the port table
        // below, input 0 and the output remain whole root ports.
        auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 3, 1));
        Owned name(dxCreateString("child"));
        ASSERT_EQ(first(desc(m, prm::ModelNameDialog).setInDx_Impl(&m, prm::ModelNameDialog, name.get())),
                  lbtest::Message{});
        // The caching helper is used in place of reading the events from the saved child, which
        // was written without any.
        mrtest::takeUnchecked(m, {false, {{u"r1", true}}, {{u"0.5", u"0", u"2"}, {u"1", u"0.5", u"3"}}});

        declareBusA(b.diagram());
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        ASSERT_EQ(m.createCompTgt(&b.diagram()), nullptr);
        static_cast<mrtest::TestCompTgt&>(*m.getCompTgt()).rootInportBusObjectNames = {"", "BusA"};
        // Inputs 1 and 2 are elements 1 and 2 of root inport 1, that is s.x and s.y.
        mapPorts(ctx.engine, {{{1, 1}, {1, 1}}, {{1, 2}, {1, 2}}});

        const Owned inputs(desc(m, prm::VirtualBusInportInformation).getInDx_Impl(&m, prm::VirtualBusInportInformation));
        EXPECT_EQ(cellsOf(inputs.get()), (std::vector<std::optional<BusCell>>{
                                             std::nullopt, BusCell{"BusA", 2, 1, "s.x"}, BusCell{"BusA", 2, 2, "s.y"}}));
        const Owned outputs(
            desc(m, prm::VirtualBusOutportInformation).getInDx_Impl(&m, prm::VirtualBusOutportInformation));
        EXPECT_EQ(cellsOf(outputs.get()), (std::vector<std::optional<BusCell>>{std::nullopt}));
        const Owned resets(desc(m, prm::ResetEventNames).getInDx_Impl(&m, prm::ResetEventNames));
        ASSERT_EQ(dxGetNumberOfElements(resets.get()), 1U);
        EXPECT_EQ(dxArrayToUString(dxGetFieldByNumber(resets.get(), 0, 0)), u"r1");
        EXPECT_TRUE(dxIsLogicalScalarTrue(dxGetFieldByNumber(resets.get(), 0, 1)));
        const Owned periodic(desc(m, prm::PeriodicEventNames).getInDx_Impl(&m, prm::PeriodicEventNames));
        ASSERT_EQ(dxGetNumberOfElements(periodic.get()), 2U);
        // The second event is read by field name here, which ties the name Offset to the value
        // 0.5.
        EXPECT_EQ(dxArrayToUString(dxGetField(periodic.get(), 1, "Offset")), u"0.5");

        // The variants reach the engine once; the block's settings give the active one.
        b.blockContext().rec.clearCalls();
        ASSERT_EQ(first(desc(m, prm::Variants).setInDx_Impl(
                      &m, prm::Variants,
                      variantsOf({{"slow", "other", "", "", "Normal"}, {"fast", "child", "", "", "Accelerator"}}).get())),
                  lbtest::Message{});
        EXPECT_EQ(b.blockContext().rec.count("notifyBlockChanged"), 1U);
        // The variant slow comes first but references other. The block references child, so fast
        // is chosen, which shows that the position in the list does not decide.
        EXPECT_EQ(desc(m, prm::ActiveVariant).getValueAsString(&m, 0), u"fast");
        // The engine is asked first and leaves no name behind, after which the block's own
        // variants give the answer.
        EXPECT_EQ(ctx.engine.rec.count("determineModelBlockActiveVariant"), 1U);

        // The block releases its compiled information before the compiled diagram it was created
        // on is taken away. Only then is the diagram saved.
        m.destroyCompiledInformation();
        b.diagram().setCompBD(nullptr);
        // The file must be written before the scope ends, because the diagram goes with the host
        // and the rest of the test has nothing but the file.
        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring((files.folder / "top.mdl").string()), true);
    }

    // The loaded block's variants came from the file, and the engine heard of them.
    std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
    // A diagram that failed to load has to stop the test, since the next line goes through the
    // pointer.
    ASSERT_NE(loaded, nullptr);
    // M is the only block that was added to top, so the first block of the loaded graph must be
    // it.
    auto* m = dynamic_cast<ModelRefBlock*>(loaded->getRootGraph()->getBlocks().front());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getVariants().numVariants(), 2U);
    // Both variants arrive as one change, so the context records a single notification for the
    // load.
    EXPECT_EQ(loadContext.rec.count("notifyBlockChanged"), 1U);
    // The reference to child and the variants both survived the file, because the choice of fast
    // depends on the two together.
    EXPECT_EQ(desc(*m, prm::ActiveVariant).getValueAsString(m, 0), u"fast");
}

} // namespace
