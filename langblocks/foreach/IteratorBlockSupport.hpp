#pragma once
// What the For Iterator and the While Iterator blocks share: where an iterator block may be placed,
// whether the diagram asks every reset iterator for an iteration marker, the port labels of their
// icons, the check of an iteration count that must fit the iteration variable, the execution block
// that does nothing (the engine runs the loop), and the base of both blocks.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

#include <cstdint>
#include <memory>

class VNBlock;
class vnGraph;
class VnModelCoverage;
struct WinRec_tag;
struct krrect;

namespace iterblock {

// Compile flags an iterator block sets after propagation; their meaning is the engine's.
inline constexpr std::uint64_t kCompFlagIterator = std::uint64_t{1} << 33;
inline constexpr std::uint64_t kCompFlagLoopReady = std::uint64_t{1} << 9;

// Sets the engine's creation marks of a block the factory makes: the graphical block flag, the
// creation field of the attribute word and the creation type flag.
VN_EXPORT void setFactoryCreationFlags(VNBlock* block);

// The placement rules of an iterator block, in this order, each thrown as the block's diagnostic:
// not at the root level; not beside a control port of a registered kind; not beside another
// iterator block; not in an observer graph.
VN_EXPORT void checkPlacement(const VNBlock* block, bool atRoot, const vnGraph* graph);

// Whether the simulation parameters of the block's diagram ask every iterator block whose states
// reset to reserve an iteration marker (an integer or flag setting that is non-zero).
VN_EXPORT bool diagramNeedsIterationMarker(const VNBlock* block);

// Reserves one element of the block's "IterationMarker" work vector and answers its index; the
// engine's diagnostic is thrown.
VN_EXPORT int reserveIterationMarker(VNBlock* block);

// Draws the text at the port position, `offset` units inward along the block's orientation, aligned
// as input (or output) port labels are: orientation 0 right of an input, 1 below, 2 left, 3 above;
// mirrored for an output.
VN_EXPORT void drawPortLabel(WinRec_tag* window, int orientation, bool input, std::int16_t h, std::int16_t v,
                             int offset, const char16_t* text);

// The loop text on an iterator subsystem's icon: at 0.9 of the subsystem's font size, turned by 90
// degrees in orientations 1 and 3, centred on the icon rectangle; the font size and the text
// rotation are restored after. A null text draws nothing.
VN_EXPORT void drawLoopText(const VNBlock* subsystem, WinRec_tag* window, const krrect* iconRect,
                            const char16_t* text);

// Whether the int32 count converts to the built-in iteration type without overflow (always true for
// types other than int8 and int16, which are the only ones narrower than the count).
VN_EXPORT bool countFitsIterationType(std::int32_t count, int dataType);

// The model-coverage object of a compiled block (null: none).
VN_EXPORT VnModelCoverage* coverageOf(const VNBlock* block);
// Records the outcome on decision `decision` of the block's coverage object (its recorder made when
// the engine made none).
VN_EXPORT void recordDecision(VnModelCoverage* coverage, const VNBlock* block, int decision, bool outcome);

} // namespace iterblock

// The execution block of a For or While Iterator block: the engine runs the loop itself, so every
// operation keeps the base's do-nothing behaviour.
class VN_EXPORT IteratorExecBlock final : public VNExecBlock {
public:
    explicit IteratorExecBlock(VNBlock* owner) : VNExecBlock(owner) {}
    ~IteratorExecBlock() override;
    void Output(int tid) override;
};

// The common base of the For and While Iterator blocks: their execution block does nothing, they
// generate no code of their own, and they may be placed only where iterblock::checkPlacement allows.
// A block going away has its parent subsystem redrawn.
class VN_EXPORT IteratorBlock : public VNBlock {
public:
    ~IteratorBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    void XCGCG(void* codeGenerationBlock) override;
    void checkCanAddToGraph(bool atRoot, const vnGraph* graph) override;

protected:
    IteratorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    IteratorBlock(const IteratorBlock& other);

    // The steps after propagation both kinds take, in the order they take them: the iteration
    // marker (reserved when the states reset and a parent iterator or the diagram asks for one,
    // else -1) and the iterator flag; then the emit level and the loop-ready flag; last the
    // coverage decisions when the block is ready for coverage.
    void reserveMarkerAndMarkIterator(std::int32_t& markerIndex, bool resetStates);
    void markLoopReady();
    void defineCoverageWhenReady();
};

// An iterator block with its run-time record: only compiled clones carry one, made zero-filled by
// Clone. `Self` is the block's class, its copy constructor from a pointer open to this base.
template <class Self, class Record>
class IteratorBlockWithRecord : public IteratorBlock {
public:
    VNBlock* Clone() const override
    {
        auto* clone = new Self(static_cast<const Self*>(this));
        clone->mCache = std::make_unique<Record>();
        return clone;
    }

    // The run-time record (null on blocks that are not compiled clones).
    Record* getDlgPrmCache() const noexcept { return mCache.get(); }

protected:
    using IteratorBlock::IteratorBlock;
    // A copy carries no record of its own until Clone gives it one.
    IteratorBlockWithRecord(const IteratorBlockWithRecord& other) : IteratorBlock(other) {}

    std::unique_ptr<Record> mCache;
};
