// State owners, their accessors and the propagation of state attributes between them.

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/compileengine/SparseInfoCache.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDCompInfo.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/testing/StateAccessorTestBlock.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/DstToSrcPortMap.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace proptest;
using vntest::DiagramBuilder;
using vntest::StateAccessorTestBlock;
using BlockAccess::StateOwnerAndAccessorInfo;
using Propagator = vn_propagation::BlockAccess::StateAttribPropagator;
using Args = std::vector<resource_core::MsgArgument>;

namespace {

// Returns the names in the order forEachStateAccessorBlock visits the blocks, without sorting
// them. The tests below compare whole lists, so they pin the visiting order as well as the
// membership.
std::vector<std::string> names(const StateOwnerAndAccessorInfo& info)
{
    std::vector<std::string> out;
    info.forEachStateAccessorBlock([&out](VNBlock* b) { out.push_back(fl::i18n::to_string(b->getName())); });
    return out;
}

// An owner with a state work vector, its reader R and writer W, registered in the diagram's map.
struct Owned {
    // The builder holds the diagram and its blocks, and the three pointers below only refer to
    // blocks in it. They must not be used after the Owned object is gone.
    DiagramBuilder b;
    vntest::TestBlock* owner;
    StateAccessorTestBlock* reader;
    StateAccessorTestBlock* writer;

    // The owner type is a parameter because an S-function owner gets different mismatch messages
    // from an ordinary one. The accessors are the same in both cases.
    explicit Owned(InternalBlockTypeEnum ownerType = GROUND_BLOCK)
    {
        owner = &b.block(ownerType, u"O", 0, 0);
        reader = &b.adopt(std::make_unique<StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
        writer = &b.adopt(std::make_unique<StateAccessorTestBlock>(STATEWRITER_BLOCK), u"W");
        b.compile();
        owner->setExternalAccessToState(true);
        // The state is vector 1 of two, so code that took vector 0 instead of asking for the state
        // index would not see the values the tests set. The name "x" comes back later as the work
        // vector argument of S-function messages.
        owner->setCompNumDWork(2);
        owner->setCompStateDWorkIdx(1);
        owner->setCompDWorkName(1, "x");
        record().addStateAccessorBlock(reader);
        record().addStateAccessorBlock(writer);
    }
    // Indexing the map creates an empty record when the owner has none. The constructor relies on
    // this, and so does the requirements test when it adds a reader again after clearing the map.
    // Don't call it where a missing record is what is being tested.
    StateOwnerAndAccessorInfo& record() { return b.diagram().getStateOwnerMap()[owner->getHandle()]; }
    // Returns the vector that setCompStateDWorkIdx(1) selected, by reference, so assignments
    // through it change the owner itself.
    VNCompBlock::DWork& state() { return owner->getCompDWork(1); }
};

// Turns an expected diagnostic into a list of identifiers that can be compared. An empty list
// means fn returned normally, so comparing with a non-empty list also fails when nothing was
// thrown. Exceptions of other types pass through to the test framework.
std::vector<std::string> thrown(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const vnsv::except::DiagnosticException& e) {
        return identifiers(e.diagnostic());
    }
    return {};
}

} // namespace

TEST(StateOwnerRegistry, AccessorsGoToTheSetOfTheirKind)
{
    DiagramBuilder b;
    auto& R = b.adopt(std::make_unique<StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    auto& W = b.adopt(std::make_unique<StateAccessorTestBlock>(STATEWRITER_BLOCK), u"W");
    auto& C = b.block(SFUNCTION_BLOCK, u"C", 0, 0);
    auto& Never = b.block(GROUND_BLOCK, u"N", 0, 0);
    StateOwnerAndAccessorInfo info;
    // The blocks go in as C, W, R, R, but are visited as R, W, C: readers first, then writers,
    // then chart accessors, whatever the order of insertion. The second R checks that a duplicate
    // is stored once.
    for (VNBlock* x : {static_cast<VNBlock*>(&C), static_cast<VNBlock*>(&W), static_cast<VNBlock*>(&R),
                       static_cast<VNBlock*>(&R)}) {
        info.addStateAccessorBlock(x);
    }
    EXPECT_EQ(info.readers().size(), 1u);
    EXPECT_EQ(info.writers().size(), 1u);
    EXPECT_EQ(info.chartAccessors().size(), 1u);
    EXPECT_EQ(names(info), (std::vector<std::string>{"R", "W", "C"}));
    info.removeStateAccessorBlock(&Never); // never added: nothing
    EXPECT_TRUE(info.find(&C));
    EXPECT_FALSE(info.find(&Never));
    // Combining a record with itself reads and inserts into the same sets. It must leave members
    // and order as they were.
    info.combineStateAccessorBlocks(info);
    EXPECT_EQ(names(info), (std::vector<std::string>{"R", "W", "C"}));
    info.removeStateAccessorBlock(&W);
    EXPECT_EQ(names(info), (std::vector<std::string>{"R", "C"}));

    // W was removed from info above, so the merge really adds something. It comes back between R
    // and C, because its place depends on its kind and not on when it was added.
    StateOwnerAndAccessorInfo other;
    other.addStateAccessorBlock(&W);
    info.combineStateAccessorBlocks(other);
    EXPECT_EQ(names(info), (std::vector<std::string>{"R", "W", "C"}));
    // info still holds the reader R, so the empty callback is really called, and std::function
    // answers that with bad_function_call.
    EXPECT_THROW(info.forEachStateReaderBlock(StateOwnerAndAccessorInfo::BlockFn()), std::bad_function_call);
}

TEST(StateOwnerRegistry, ADeletedAccessorIsSkippedAndErasedOnlyOnRequest)
{
    DiagramBuilder b;
    // Kept as a pointer because the test deletes the block itself.
    auto* R = &b.adopt(std::make_unique<StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    auto& W = b.adopt(std::make_unique<StateAccessorTestBlock>(STATEWRITER_BLOCK), u"W");
    StateOwnerAndAccessorInfo info;
    info.addStateAccessorBlock(R);
    info.addStateAccessorBlock(&W);
    // The handle is read while the block still exists. The record is keyed by handles, so this
    // number is enough to look for the entry after the block has gone.
    const double gone = R->getHandle();
    delete R;
    EXPECT_EQ(names(info), (std::vector<std::string>{"W"}));
    EXPECT_EQ(info.readers().count(gone), 1u); // the handle stays until the clean-up
    // The predicate rejects nothing, so the only entry that can go is the one whose handle no
    // longer leads to a block. W survives this call.
    info.removeInvalidBlocksOrBlocksWithGivenProperty([](VNBlock*) { return false; });
    EXPECT_TRUE(info.readers().empty());
    EXPECT_EQ(names(info), (std::vector<std::string>{"W"}));
    // Now the predicate matches W, a block that still exists, so the same call also removes live
    // blocks on request.
    info.removeInvalidBlocksOrBlocksWithGivenProperty([](VNBlock* x) { return x->getBlockType() == STATEWRITER_BLOCK; });
    EXPECT_TRUE(names(info).empty());
}

TEST(StateOwnerRegistry, TheRequirementsDiagnosticNamesAWriterFirst)
{
    Owned o;
    // Builds the diagnostic anew for each state of the record, since the steps below change it
    // between calls. A null result becomes an empty list, and the diagnostic is discarded after
    // its identifiers have been copied out.
    auto message = [&]() {
        vnsvDiagnosticImpl* d = BlockAccess::CreateStateOwnerRequirementsDiagnostic(o.owner);
        std::vector<std::string> out = d == nullptr ? std::vector<std::string>{} : identifiers(*d);
        if (d != nullptr) {
            EXPECT_EQ(d->items[0].handles.at(0), o.owner->getHandle());
        }
        vnsvDiscardDiagnostic(d);
        return out;
    };
    // Both accessors are registered here, and the message is about the writer even though readers
    // come first when the record is walked. The reader is named only once the writer has been
    // removed.
    EXPECT_EQ(message(), (std::vector<std::string>{"Vantric:Engine:StateOwnerRequirementsForStateWriter"}));
    o.record().removeStateAccessorBlock(o.writer);
    EXPECT_EQ(message(), (std::vector<std::string>{"Vantric:Engine:StateOwnerRequirementsForStateReader"}));
    o.record().removeStateAccessorBlock(o.reader);
    EXPECT_TRUE(message().empty()); // nobody to name
    o.b.diagram().getStateOwnerMap().clear();
    EXPECT_TRUE(message().empty()); // no record
    // Registering the reader again restores a situation that gave a message earlier. The empty
    // result below therefore comes from the external access flag alone.
    o.record().addStateAccessorBlock(o.reader);
    o.owner->setExternalAccessToState(false);
    EXPECT_TRUE(message().empty());
}

TEST(StateOwnerRegistry, SparseCachesHoldOnlyValuesOtherThanTheDefault)
{
    // The constructor argument 7 is the default. Setting a key to 7 stores nothing, or erases the
    // entry that was there (size goes from 1 back to 0), and get on an absent key such as 2 still
    // yields 7.
    SparseInfoCache<int, int> cache(7);
    cache.set(1, 7);
    EXPECT_EQ(cache.size(), 0u);
    cache.set(1, 3);
    EXPECT_EQ(*cache.get(1), 3);
    cache.set(1, 4);
    EXPECT_EQ(*cache.get(1), 4);
    cache.set(1, 7);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(*cache.get(2), 7);
}

TEST(StateAttributes, AReaderWithoutADataTypeTakesTheOwnersAndIsQueuedOnce)
{
    Owned o;
    o.state().dataType = VN_DTYPE_INT16;
    ManualRun m(o.b, TypesProp::DATA_TYPE);
    // The type infos are set up before the propagation, because the last check reads the reader's
    // type info and not only its data type.
    TypesProp::InitCompTypeInfos(m.blocks.data(), static_cast<int>(m.blocks.size()), m.run, {});
    Propagator::propagateStateDataTypeToAllBlocks(o.owner, &m.queue(), m.run);
    EXPECT_EQ(o.reader->getCompOutputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(o.writer->getCompInputPortDataType(0), VN_DTYPE_INT16);
    // One entry for the reader and one for the writer. Both ports changed, and neither block is in
    // the queue twice.
    EXPECT_EQ(m.queue().size(), 2u);
    // The port's type info has to follow its data type. Later steps may read either, so updating
    // one without the other would leave the port inconsistent.
    EXPECT_EQ(text(runsOf(o.reader->getCompOutputPortTypeInfo(0))), text({{1, VN_DTYPE_INT16}}));
}

TEST(StateAttributes, ADifferentDataTypeIsAnErrorOfTheOwner)
{
    struct Case {
        const char* name;
        InternalBlockTypeEnum ownerType;
        int knownAfterNormalWalk; // 0 leave, 1 not known, 2 known
        bool sfcnDefault;
        bool writer;
        std::string id;
    };
    const std::string E = "Vantric:Engine:";
    // For a ground block, status 1 selects the "Default" message, while status 2 and a status that
    // was never set both select the plain one. For an S-function the sfcnDefault flag decides
    // instead: status 1 without the flag gives "SFcn", and status 2 with the flag gives
    // "SFcnDefault".
    const Case cases[] = {
        {"reader", GROUND_BLOCK, 2, false, false, E + "InconsistentStateReaderDataType"},
        {"writer", GROUND_BLOCK, 0, false, true, E + "InconsistentStateWriterDataType"},
        {"reader of a type set by default", GROUND_BLOCK, 1, false, false, E + "InconsistentDefaultStateReaderDataType"},
        {"writer of a type set by default", GROUND_BLOCK, 1, false, true, E + "InconsistentDefaultStateWriterDataType"},
        {"reader of an S-function", SFUNCTION_BLOCK, 1, false, false, E + "InconsistentStateReaderDataTypeSFcn"},
        {"writer of an S-function default", SFUNCTION_BLOCK, 2, true, true, E + "InconsistentStateWriterDataTypeSFcnDefault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned o(c.ownerType);
        o.state().dataType = VN_DTYPE_INT16;
        // With 0 the setter is not called at all, which is a third state next to known and not
        // known. The "writer" case uses it.
        if (c.knownAfterNormalWalk != 0) {
            Propagator::SetStateDataTypeKnownAfterNormalProp(o.owner, c.knownAfterNormalWalk == 2);
        }
        Propagator::SFcnSetStateDataTypeDefaultSetInPostProp(o.owner, c.sfcnDefault);
        ManualRun m(o.b, TypesProp::DATA_TYPE);
        if (c.writer) {
            // Removing the reader leaves the writer as the only accessor that can disagree. In the
            // reader cases the writer may stay, since its port has no conflicting type.
            o.record().removeStateAccessorBlock(o.reader);
            o.writer->setCompInputPortDataType(0, VN_DTYPE_UINT8);
        } else {
            o.reader->setCompOutputPortDataType(0, VN_DTYPE_UINT8);
        }
        try {
            Propagator::propagateStateDataTypeToAllBlocks(o.owner, nullptr, m.run);
            ADD_FAILURE() << "no error";
        } catch (const vnsv::except::DiagnosticException& e) {
            EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{c.id}));
            EXPECT_EQ(e.diagnostic().items[0].handles.at(0), o.owner->getHandle());
            const Args& args = e.diagnostic().items[0].message->getArguments();
            if (c.id == E + "InconsistentStateReaderDataType") {
                // The order is owner type, owner path, accessor type, accessor path. Type names
                // are narrow strings and block paths are UTF-16 strings, and the expected list has
                // to use the same kinds.
                EXPECT_EQ(args, (Args{std::string("int16"), std::u16string(u"model/O"), std::string("uint8"),
                                      std::u16string(u"model/R")}));
            }
            if (c.ownerType == SFUNCTION_BLOCK) {
                EXPECT_EQ(args.at(1), resource_core::MsgArgument(std::string("x"))); // the work vector
            }
        }
    }
}

TEST(StateAttributes, NothingHappensWithTheSwitchOffOrWithoutAUsableOwnerType)
{
    for (const int ownerType : {int{VN_DTYPE_INT16}, -1, int{VN_DTYPE_FCN_CALL}}) {
        for (const int sw : {0, 1}) {
            Owned o;
            o.state().dataType = ownerType;
            ManualRun m(o.b, TypesProp::DATA_TYPE);
            // Despite its name, the variable holds sw, so in every second pass it switches the
            // feature on.
            vnfeature::ScopedValue off(*VNFEAT_AllowExternalAccessToBlockState, sw);
            Propagator::propagateStateDataTypeToAllBlocks(o.owner, nullptr, m.run);
            // Of the six combinations only int16 with the switch on moves a type. An unset type
            // (-1) and a function-call type leave the reader at -1 even with the switch on.
            const bool moves = sw == 1 && ownerType == VN_DTYPE_INT16;
            EXPECT_EQ(o.reader->getCompOutputPortDataType(0), moves ? ownerType : -1) << ownerType << " " << sw;
            // With sw at 0 and an int16 owner the reader is still -1 here, so the int16 seen
            // afterwards can only come from this preset.
            Propagator::initStateAccessorCompDataType(o.b.diagram()); // no switch: presets when the type is usable
            EXPECT_EQ(o.reader->getCompOutputPortDataType(0), ownerType == VN_DTYPE_INT16 ? ownerType : -1);
        }
    }
}

// A run hands over a list for every connection: it asks the switch once and keeps the answer, and
// the next run asks again.
TEST(StateAttributes, ARunReadsTheSwitchOnceAndTheNextRunReadsItAgain)
{
    Owned o;
    o.state().dataType = VN_DTYPE_INT16;
    {
        vnfeature::ScopedValue on(*VNFEAT_AllowExternalAccessToBlockState, 1);
        ManualRun m(o.b, TypesProp::DATA_TYPE);
        // The counter is sampled after the run has been created and before the first propagation,
        // so the check at the end of this scope counts only the reads made by the two propagation
        // calls.
        const long before = VNFEAT_AllowExternalAccessToBlockState->uses();
        Propagator::propagateStateDataTypeToAllBlocks(o.owner, nullptr, m.run);
        EXPECT_EQ(o.reader->getCompOutputPortDataType(0), VN_DTYPE_INT16);
        // The switch goes off in the middle of the run, and the port is put back to -1 so that the
        // second call has work to do. Getting int16 again proves that the answer taken by the
        // first call is still used, and the counter shows one read for both calls.
        vnfeature::ScopedValue off(*VNFEAT_AllowExternalAccessToBlockState, 0);
        o.reader->setCompOutputPortDataType(0, -1);
        Propagator::propagateStateDataTypeToAllBlocks(o.owner, nullptr, m.run);
        EXPECT_EQ(o.reader->getCompOutputPortDataType(0), VN_DTYPE_INT16) << "the run's answer holds";
        EXPECT_EQ(VNFEAT_AllowExternalAccessToBlockState->uses(), before + 1);
    }
    o.reader->setCompOutputPortDataType(0, -1);
    vnfeature::ScopedValue off(*VNFEAT_AllowExternalAccessToBlockState, 0);
    // The switch is already off when this run first asks. The answer kept by the earlier run must
    // not carry over, so the port stays at -1.
    ManualRun next(o.b, TypesProp::DATA_TYPE);
    Propagator::propagateStateDataTypeToAllBlocks(o.owner, nullptr, next.run);
    EXPECT_EQ(o.reader->getCompOutputPortDataType(0), -1);
}

TEST(StateAttributes, ComplexityMismatchesNameTheOwnersNumericType)
{
    struct Case {
        int owner;
        int writer;
        std::string id;
    };
    // The final digit follows the owner, not the accessor: a complex owner (1) with a real writer
    // gives 2, and a real owner (0) with a complex writer gives 1.
    for (const Case& c : {Case{1, 0, "Vantric:Engine:InconsistentStateWriterComplexSignal2"},
                          Case{0, 1, "Vantric:Engine:InconsistentStateWriterComplexSignal1"}}) {
        Owned o;
        o.record().removeStateAccessorBlock(o.reader);
        o.state().complexity = c.owner;
        ManualRun m(o.b, TypesProp::COMPLEXITY);
        o.writer->setCompInputPortComplexSignal(0, c.writer);
        EXPECT_EQ(thrown([&] { Propagator::propagateStateComplexSignalToAllBlocks(o.owner, nullptr, m.run); }),
                  (std::vector<std::string>{c.id}));
    }
}

TEST(StateAttributes, SymbolicDimensionsThatDisagreeAreRelatedNotRefused)
{
    Owned o;
    VNTypeSys::SymbolicDimsTable& t = o.b.diagram().getSymbolicDimsTable();
    const int N = t.getSymbolicDimsId("N");
    const int M = t.getSymbolicDimsId("M");
    // The reader's port is unknown and simply takes N. The writer already has M, so N and M are
    // recorded as equal, with the writer as the block responsible, and no error is raised.
    o.state().symbolicDims = N;
    ManualRun m(o.b, TypesProp::SYMBOLIC_DIMS);
    o.writer->setCompInputPortSymbolicDims(0, M);
    Propagator::propagateStateSymbolicDimsToAllBlocks(o.owner, nullptr, m.run);
    EXPECT_EQ(o.reader->getCompOutputPortSymbolicDims(0), N); // unknown: takes the owner's
    ASSERT_EQ(t.getEqualRelations().size(), 1u);
    EXPECT_EQ(t.getEqualRelations()[0].first, N);
    EXPECT_EQ(t.getEqualRelations()[0].second, M);
    EXPECT_EQ(t.getEqualRelations()[0].block, o.writer);

    // An owner without symbols and a scalar state relates to nothing.
    o.state().symbolicDims = 0;
    // At this point the reader holds N and the writer M, but the owner has neither symbols nor
    // more than one element. There is nothing to relate, so the count stays at 1.
    o.state().dims = VnDims(1);
    Propagator::propagateStateSymbolicDimsToAllBlocks(o.owner, nullptr, m.run);
    EXPECT_EQ(t.getEqualRelations().size(), 1u);
    // With a state of two elements the owner's id comes from its sizes.
    o.state().dims = VnDims(2);
    Propagator::propagateStateSymbolicDimsToAllBlocks(o.owner, nullptr, m.run);
    ASSERT_EQ(t.getEqualRelations().size(), 3u);
    EXPECT_EQ(t.getEqualRelations()[1].first, t.getIntValueId(2));
}

TEST(StateAttributes, InactiveAccessorsAreSkippedAndSomePresetsReachReadersOnly)
{
    Owned o;
    o.state().dataType = VN_DTYPE_INT16;
    o.state().complexity = 1;
    // 0 means without symbols and differs from -1, which means not yet known. The reader receives
    // the 0 below, while the writer keeps -1.
    o.state().symbolicDims = 0;
    o.state().dims = VnDims(std::vector<int>{2, 3});
    Propagator::initStateAccessorCompDataType(o.b.diagram());
    Propagator::initStateAccessorCompComplexSignal(o.b.diagram());
    Propagator::initStateAccessorCompSymbolicDims(o.b.diagram());
    Propagator::initStateAccessorCompDims(o.b.diagram());
    EXPECT_EQ(o.reader->getCompOutputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(o.writer->getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(o.reader->getCompOutputPortComplexSignal(0), 1);
    EXPECT_EQ(o.writer->getCompInputPortComplexSignal(0), 1);
    EXPECT_EQ(o.reader->getCompOutputPortSymbolicDims(0), 0);
    // Data type and complexity are preset on both accessors, but symbolic dimensions and
    // dimensions only on readers. The writer's port therefore keeps its -1 here and its single
    // element below.
    EXPECT_EQ(o.writer->getCompInputPortSymbolicDims(0), -1);
    EXPECT_EQ(o.reader->getCompOutputPortDims(0), VnDims(std::vector<int>{2, 3}));
    EXPECT_EQ(o.writer->getCompInputPortDims(0), VnDims(1));

    // A fresh diagram is needed because the ports of the first one already hold preset values. The
    // inactive reader is passed over without stopping the walk, so the writer still gets its type.
    Owned inactive;
    inactive.state().dataType = VN_DTYPE_INT16;
    inactive.reader->setCompIsInactive(true);
    Propagator::initStateAccessorCompDataType(inactive.b.diagram());
    EXPECT_EQ(inactive.reader->getCompOutputPortDataType(0), -1);
    EXPECT_EQ(inactive.writer->getCompInputPortDataType(0), VN_DTYPE_INT16);
}

TEST(StateAttributes, StatusAfterTheNormalWalkIsCachedPerActiveOwner)
{
    Owned o;
    o.state().dataType = -1;
    o.state().dims = VnDims(std::vector<int>{2, 3});
    Propagator::cacheStateDataTypeStatusAfterNormalPropagation(o.b.diagram());
    Propagator::cacheStateDimsStatusAfterNormalPropagation(o.b.diagram());
    Propagator::cacheStateComplexSignalStatusAfterNormalPropagation(o.b.diagram());
    // The getters answer 1 for not known and 2 for known. The type was set to -1, so it gives 1,
    // while the 2x3 dimensions give 2.
    EXPECT_EQ(Propagator::GetStateDataTypeKnownAfterNormalProp(o.owner), 1);
    EXPECT_EQ(Propagator::GetStateDimsKnownAfterNormalProp(o.owner), 2);
    EXPECT_EQ(Propagator::GetStateComplexSignalKnownAfterNormalProp(o.owner), 1);
    // Once the owner is inactive, the getter answers 0 even though 1 was cached for it a moment
    // ago. The S-function flag behaves the same way: it reads false even straight after being set
    // to true.
    o.owner->setCompIsInactive(true);
    EXPECT_EQ(Propagator::GetStateDataTypeKnownAfterNormalProp(o.owner), 0);
    Propagator::SFcnSetStateWidthDefaultSetInPostProp(o.owner, true);
    EXPECT_FALSE(Propagator::SFcnGetStateWidthDefaultSetInPostProp(o.owner));
}

TEST(StateAttributes, DimensionsMergeIntoAReaderOrMismatch)
{
    Owned o;
    o.record().removeStateAccessorBlock(o.writer);
    o.state().dims = VnDims(std::vector<int>{2, 3});
    // The port is cleared explicitly because it need not start out unknown. In the preset test
    // above, a writer port that nobody set reads as one element. An unknown port takes the owner's
    // 2x3, whereas a port with 4 elements is a mismatch.
    o.reader->setCompOutputPortDims(0, VnDims());
    Propagator::propagateStateDimsToAllBlocks(o.owner);
    EXPECT_EQ(o.reader->getCompOutputPortDims(0), VnDims(std::vector<int>{2, 3}));
    o.reader->setCompOutputPortDims(0, VnDims(4));
    EXPECT_EQ(thrown([&] { Propagator::propagateStateDimsToAllBlocks(o.owner); }),
              (std::vector<std::string>{"Vantric:Engine:InconsistentStateReaderDims"}));
}

TEST(StateAttributes, AnEmptyStateIsReportedUnderTheOwnerRequirements)
{
    Owned o;
    o.state().dims = VnDims(0);
    try {
        Propagator::initStateAccessorCompDims(o.b.diagram());
        ADD_FAILURE() << "no error";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The requirements message is the outer diagnostic and the empty state is attached as its
        // cause. Both accessors are registered, so the outer message is the one for the writer.
        EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{"Vantric:Engine:StateOwnerRequirementsForStateWriter"}));
        ASSERT_EQ(e.diagnostic().items[0].causes.size(), 1u);
        EXPECT_EQ(identifiers(e.diagnostic().items[0].causes[0]),
                  (std::vector<std::string>{"Vantric:Engine:StateOwnerEmptyStates"}));
    }
}

TEST(StateAttributes, ReadersReceiveTheOwnersSignalHierarchy)
{
    Owned o;
    VnSigHierInfo info;
    info.name = u"x";
    Propagator::propagateOwnerSigHierInfoToStateReader(o.owner, &info);
    ASSERT_NE(VnSigHierPropAPI::GetCompiledSigHierInfo(o.reader->getGrOutputPort(0)), nullptr);
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(o.reader->getGrOutputPort(0))->name, u"x");
    // The hierarchy goes to the reader's output port only. The writer's input port gets none from
    // the owner.
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(o.writer->getGrInputPort(0)), nullptr);
}

TEST(StateAttributes, ARunCarriesTheOwnersDataTypeThroughItsReader)
{
    ScopedPropCtx ctx;
    DiagramBuilder b;
    auto& O = b.block(GROUND_BLOCK, u"O", 0, 0);
    auto& R = b.adopt(std::make_unique<StateAccessorTestBlock>(STATEREADER_BLOCK), u"R");
    auto& D = sameType(b, u"D", 1, 0);
    b.connect(R, 0, D, 0);
    O.setExternalAccessToState(true);
    // The accessor is registered directly, since this test builds its own diagram without Owned.
    // The owner has a single work vector, so the state is vector 0.
    b.diagram().getStateOwnerMap()[O.getHandle()].addStateAccessorBlock(&R);
    b.compile();
    O.setCompNumDWork(1);
    O.getCompDWork(0).dataType = VN_DTYPE_UINT16;
    std::vector<VNBlock*> blocks = compiledBlocks(b);
    std::vector<VNBlock*> scratch(blocks.size());
    // Unlike the tests that call the propagator directly, this one runs the whole type
    // propagation. The type has to reach R from its owner and then D over the signal line, since D
    // has no link to O. The scratch array is as long as the block list.
    TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram());
    EXPECT_EQ(R.getCompOutputPortDataType(0), VN_DTYPE_UINT16);
    EXPECT_EQ(D.getCompInputPortDataType(0), VN_DTYPE_UINT16);
    // The status after the normal walk was recorded by the run itself, as nothing in this test
    // sets it.
    EXPECT_EQ(Propagator::GetStateDataTypeKnownAfterNormalProp(&O), 2);
}

TEST(StateAttributes, AnEmptyStateWithNothingToReportIsPassedOver)
{
    Owned o;
    // In the previous empty-state test a requirements diagnostic carried the error. Without
    // external access none is created, so the preset skips this owner, and the reader keeps its 3
    // elements.
    o.owner->setExternalAccessToState(false); // no requirements diagnostic to give
    o.state().dims = VnDims(0);
    o.reader->setCompOutputPortDims(0, VnDims(3));
    EXPECT_NO_THROW(Propagator::initStateAccessorCompDims(o.b.diagram()));
    EXPECT_EQ(o.reader->getCompOutputPortDims(0), VnDims(3));
}

TEST(StateAttributes, AnAccessorAskingForFullyKnownDimensionsTakesOnlyThose)
{
    VnDims partlyKnown(2); // a bus whose second element has no size yet
    partlyKnown.setNext(VnDims());
    struct Case {
        const char* name;
        bool asksFullyKnown;
        VnDims owner;
        VnDims after;
    };
    // The owner's dimensions are passed on as they are unless the accessor asks for fully known
    // ones and the owner's are not. In that case the port stays unknown, which is not an error.
    const Case cases[] = {
        {"fully known", true, VnDims(std::vector<int>{2, 3}), VnDims(std::vector<int>{2, 3})},
        {"partly known, not asked", false, partlyKnown, partlyKnown},
        {"partly known, asked", true, partlyKnown, VnDims()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned o;
        o.record().removeStateAccessorBlock(o.writer);
        o.reader->AllocCapabilities(1)->supportsFullyKnownDims = c.asksFullyKnown;
        o.state().dims = c.owner;
        o.reader->setCompOutputPortDims(0, VnDims());
        Propagator::propagateStateDimsToAllBlocks(o.owner);
        EXPECT_EQ(o.reader->getCompOutputPortDims(0), c.after);
    }
}

TEST(StateAttributes, AFailedDimensionMergeIsThrownByTheAccessor)
{
    Owned o;
    o.record().removeStateAccessorBlock(o.writer);
    // The owner's bus has elements of sizes 2 and 3, which cannot merge with a plain 5. This gives
    // the general merge error instead of the engine's mismatch message seen for 2x3 against 4, and
    // the reader's dimensions must be unchanged afterwards.
    VnDims bus(2);
    bus.setNext(VnDims(3));
    o.state().dims = bus;
    o.reader->setCompOutputPortDims(0, VnDims(5));
    try {
        Propagator::propagateStateDimsToAllBlocks(o.owner);
        ADD_FAILURE() << "no error";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{"Vantric:General:DimsCannotBeMerged"}));
    }
    EXPECT_EQ(o.reader->getCompOutputPortDims(0), VnDims(5));
}

TEST(StateAttributes, AnAccessorWithoutSymbolsIsRelatedThroughItsSizes)
{
    struct Case {
        const char* name;
        VnDims accessorDims;
        bool related;
    };
    for (const Case& c : {Case{"a matrix", VnDims(std::vector<int>{2, 3}), true}, Case{"a scalar", VnDims(1), false},
                          Case{"dynamic", VnDims(), false}}) {
        SCOPED_TRACE(c.name);
        Owned o;
        o.record().removeStateAccessorBlock(o.reader);
        VNTypeSys::SymbolicDimsTable& t = o.b.diagram().getSymbolicDimsTable();
        const int N = t.getSymbolicDimsId("N");
        o.state().symbolicDims = N;
        ManualRun m(o.b, TypesProp::SYMBOLIC_DIMS);
        // The 0 has to be set explicitly. With -1 the writer would count as unknown and take the
        // owner's N instead of being compared with it.
        o.writer->setCompInputPortSymbolicDims(0, 0);
        o.writer->setCompInputPortDims(0, c.accessorDims);
        Propagator::propagateStateSymbolicDimsToAllBlocks(o.owner, nullptr, m.run);
        if (!c.related) {
            EXPECT_TRUE(t.getEqualRelations().empty());
            continue;
        }
        // Builds the id for a 2x3 shape from the ids of its two sizes. The check below relies on
        // the table giving the same id for the same shape, whichever caller asks for it.
        const int sizes = VNTypeSys::SymbolicDimsND(t, {t.getIntValueId(2), t.getIntValueId(3)});
        ASSERT_EQ(t.getEqualRelations().size(), 1u);
        EXPECT_EQ(t.getEqualRelations()[0].first, N);
        EXPECT_EQ(t.getEqualRelations()[0].second, sizes);
        EXPECT_EQ(t.getEqualRelations()[0].block, o.writer);
        EXPECT_EQ(o.writer->getCompInputPortSymbolicDims(0), 0); // related, not overwritten
    }
}

TEST(StateAttributes, EachReporterCellNamesItsMessageWithItsArgumentsInOrder)
{
    enum Attribute { DIMS, DATA_TYPE, COMPLEXITY };
    enum Row { SFCN_DEFAULT, SFCN, DEFAULT, KNOWN };
    struct Case {
        Attribute attribute;
        Row row;
        bool writer;
        std::string id; // complexity: without the variant digit
        // o owner value, a accessor value, w work vector, P owner path, A accessor path
        std::string args;
    };
    // An S-function owner uses the first two rows of each attribute, chosen by its default flag.
    // Other owners use the last two, chosen by the known status. The dimensions message for a
    // writer of an S-function without the flag is the ordinary one and carries no work vector.
    // Complexity messages carry no values, because the digit appended later tells real from
    // complex.
    const Case cases[] = {
        {DIMS, SFCN_DEFAULT, false, "InconsistentStateReaderDimsSFcnDefault", "owPaA"},
        {DIMS, SFCN_DEFAULT, true, "InconsistentStateWriterDimsSFcnDefault", "owPaA"},
        {DIMS, SFCN, false, "InconsistentStateReaderDimsSFcn", "owPaA"},
        {DIMS, SFCN, true, "InconsistentStateWriterDims", "oPaA"},
        {DIMS, DEFAULT, false, "InconsistentDefaultStateReaderDims", "PoaAP"},
        {DIMS, DEFAULT, true, "InconsistentDefaultStateWriterDims", "PoaAP"},
        {DIMS, KNOWN, false, "InconsistentStateReaderDims", "oPaA"},
        {DIMS, KNOWN, true, "InconsistentStateWriterDims", "oPaA"},
        {DATA_TYPE, SFCN_DEFAULT, false, "InconsistentStateReaderDataTypeSFcnDefault", "owPaA"},
        {DATA_TYPE, SFCN_DEFAULT, true, "InconsistentStateWriterDataTypeSFcnDefault", "owPaA"},
        {DATA_TYPE, SFCN, false, "InconsistentStateReaderDataTypeSFcn", "owPaA"},
        {DATA_TYPE, SFCN, true, "InconsistentStateWriterDataTypeSFcn", "owPaA"},
        {DATA_TYPE, DEFAULT, false, "InconsistentDefaultStateReaderDataType", "PoaAP"},
        {DATA_TYPE, DEFAULT, true, "InconsistentDefaultStateWriterDataType", "PoaAP"},
        {DATA_TYPE, KNOWN, false, "InconsistentStateReaderDataType", "oPaA"},
        {DATA_TYPE, KNOWN, true, "InconsistentStateWriterDataType", "oPaA"},
        {COMPLEXITY, SFCN_DEFAULT, false, "InconsistentStateReaderComplexSignalSFcnDefault", "wPA"},
        {COMPLEXITY, SFCN_DEFAULT, true, "InconsistentStateWriterComplexSignalSFcnDefault", "wPA"},
        {COMPLEXITY, SFCN, false, "InconsistentStateReaderComplexSignalSFcn", "wPA"},
        {COMPLEXITY, SFCN, true, "InconsistentStateWriterComplexSignalSFcn", "wPA"},
        {COMPLEXITY, DEFAULT, false, "InconsistentDefaultStateReaderComplexSignal", "PAP"},
        {COMPLEXITY, DEFAULT, true, "InconsistentDefaultStateWriterComplexSignal", "PAP"},
        {COMPLEXITY, KNOWN, false, "InconsistentStateReaderComplexSignal", "PA"},
        {COMPLEXITY, KNOWN, true, "InconsistentStateWriterComplexSignal", "PA"},
    };
    for (const Case& c : cases) {
        for (const int complexity : {0, 1}) {
            // Only complexity messages come in two variants, so the other attributes run once.
            if (c.attribute != COMPLEXITY && complexity == 1) {
                continue;
            }
            SCOPED_TRACE(c.id + " " + c.args + " " + std::to_string(complexity));
            const bool sfcn = c.row == SFCN_DEFAULT || c.row == SFCN;
            Owned o(sfcn ? SFUNCTION_BLOCK : GROUND_BLOCK);
            // Both flags are set against the row, so that only the one that decides can give it.
            Propagator::SFcnSetStateWidthDefaultSetInPostProp(o.owner, c.row == SFCN_DEFAULT);
            Propagator::SFcnSetStateDataTypeDefaultSetInPostProp(o.owner, c.row == SFCN_DEFAULT);
            Propagator::SFcnSetStateComplexSignalDefaultSetInPostProp(o.owner, c.row == SFCN_DEFAULT);
            // Known is true for SFCN_DEFAULT and KNOWN, and false for SFCN and DEFAULT. If the
            // status were consulted for an S-function, SFCN_DEFAULT would come out as the plain
            // message and SFCN as the default one, so either mix-up would show.
            Propagator::SetStateDimsKnownAfterNormalProp(o.owner, c.row != DEFAULT && c.row != SFCN);
            Propagator::SetStateDataTypeKnownAfterNormalProp(o.owner, c.row != DEFAULT && c.row != SFCN);
            Propagator::SetStateComplexSignalKnownAfterNormalProp(o.owner, c.row != DEFAULT && c.row != SFCN);
            const VNBlock* accessor = c.writer ? static_cast<VNBlock*>(o.writer) : o.reader;
            std::string ownerValue;
            std::string accessorValue;
            std::string id = "Vantric:Engine:" + c.id;
            try {
                switch (c.attribute) {
                case DIMS:
                    // Two dimensions are written as "[2x3]", while a single one is the bare
                    // number, as in "4".
                    ownerValue = "[2x3]";
                    accessorValue = "4";
                    Propagator::reportStateDimsMismatch(VnDims(std::vector<int>{2, 3}), o.owner, VnDims(4), accessor);
                    break;
                case DATA_TYPE:
                    ownerValue = "int16";
                    accessorValue = "uint8";
                    Propagator::reportStateDataTypeMismatch(VN_DTYPE_INT16, o.owner, VN_DTYPE_UINT8, accessor);
                    break;
                case COMPLEXITY:
                    id += complexity == 0 ? "1" : "2";
                    Propagator::reportStateComplexSignalMismatch(complexity, o.owner, accessor);
                    break;
                }
                // The reporters must end by throwing. Without this line a reporter that returned
                // would pass unnoticed, because all the checks are in the handler.
                ADD_FAILURE() << "the reporter returned";
            } catch (const vnsv::except::DiagnosticException& e) {
                EXPECT_EQ(identifiers(e.diagnostic()), (std::vector<std::string>{id}));
                EXPECT_EQ(e.diagnostic().items[0].handles.at(0), o.owner->getHandle());
                Args expected;
                // Expands the letters into the expected arguments, one for each letter and in the
                // same order. For a dimensions reader, "PoaAP" becomes model/O, [2x3], 4, model/R,
                // model/O, with the owner's path both first and last.
                for (const char token : c.args) {
                    switch (token) {
                    case 'o':
                        expected.emplace_back(ownerValue);
                        break;
                    case 'a':
                        expected.emplace_back(accessorValue);
                        break;
                    case 'w':
                        // The work vector name that Owned gives to the state.
                        expected.emplace_back(std::string("x"));
                        break;
                    case 'P':
                        expected.emplace_back(std::u16string(u"model/O"));
                        break;
                    case 'A':
                        expected.emplace_back(std::u16string(c.writer ? u"model/W" : u"model/R"));
                        break;
                    }
                }
                EXPECT_EQ(e.diagnostic().items[0].message->getArguments(), expected);
            }
        }
    }
}
