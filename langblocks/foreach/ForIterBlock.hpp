#pragma once
// The For Iterator block (type 49): placed in a subsystem, it makes the subsystem a counted loop.
// It holds the loop's settings (where the count comes from, the iteration index output, its base and
// type, whether states reset between iterations, whether the next index comes from an input), checks
// them, gives itself its ports, and answers the engine's and the For decorator's queries. The engine
// runs the loop; the block simulates nothing and generates no code of its own.

#include "buildinfo/vn_export.hpp"
#include "langblocks/foreach/IteratorBlockPrmDescs.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIdPairs.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"

#include <cstdint>
#include <memory>

class VNPrmDesc;
class vnGraph;
struct vnSimBlock_tag;
struct WinRec_tag;
struct krrect;

// The run-time record of a compiled For Iterator block: what the loop run reads. A new record is
// zero-filled; evaluation and post-propagation fill it.
struct VN_EXPORT ForIterDlgPrmCache {
    std::int32_t iterationLimit = 0; // 0 with an external source or without an evaluated value
    std::uint64_t engineWord = 0;    // kept for the engine; the block never touches it
    bool zeroBasedIndex = false;
    bool truncationWarned = false;   // a truncation warning was given since the last evaluation
    std::int32_t markerIndex = 0;    // the reserved iteration-marker element, -1 when none
    bool showIterationPort = false;
    bool resetStates = false;
    std::int32_t iterationSource = 0; // 0 internal, 1 external
    bool externalIncrement = false;
};

class VN_EXPORT ForIterBlock : public IteratorBlockWithRecord<ForIterBlock, ForIterDlgPrmCache> {
public:
    // Parameter positions, in dialog order.
    enum Index : int {
        RESET_STATES = 0,
        ITERATION_SOURCE = 1,
        ITERATION_LIMIT = 2,
        EXTERNAL_INCREMENT = 3,
        SHOW_ITERATION_PORT = 4,
        INDEX_MODE = 5,
        ITERATION_VARIABLE_DATA_TYPE = 6,
        NUM_PARAMS = 7,
    };

    // The block's parameter list: one for the process, made on first use and never destroyed.
    class VN_EXPORT ForIterBlockPrmDescs : public IteratorBlockPrmDescs {
    public:
        static ForIterBlockPrmDescs* getInstance();
        static ForIterBlockPrmDescs* mpForIterBlockPrmDescs;

        vnsvStringOrID getBlockDescription() const;
        // "held", "internal", "5", "off", "on", "One-based", "int32", in index order.
        void setDefaultGrPrmValues(ForIterBlock* block);
        // The dialog information (description, help key "ForIterator", the descriptors, dynamic
        // information for the seven parameters), then the defaults.
        void regBlockDialog(ForIterBlock* block);
        // The open dialog's rules: the index output switches its type and the next-index input on
        // and off; an internal source shows the limit.
        void DialogCallback(ForIterBlock* block, int paramIndex);

        // The source's choice table (built when the library loads).
        static EnumMsgIdPairs ForSrc_values[2];
        static EnumMsgIds ForSrc_EnumStr;

    private:
        ForIterBlockPrmDescs();
        std::shared_ptr<VNPrmDesc> mPrms[NUM_PARAMS];
    };

    // A new For Iterator block as the engine makes one: named "For Iterator", no inputs, one output,
    // the dialog and its defaults. No run-time record. The caller owns it.
    static VNBlock* CreateCoreDefaultForIterBlock(VnBlockContext* context);

    ForIterBlock(InternalBlockTypeEnum type, VnBlockContext* context);

    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DialogCallback(int paramIndex) override;
    // Marker element, flags, the index-output check and the run-time limit parameter.
    void DoPostPropagationTasks() override;
    void DefineCoverage() override;
    // Checks the iteration limit (throws InvParamSetting naming it), fills the record and the ports.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    // Refuses boolean and non-built-in input types.
    void setCompInputPortDataTypeFcn(int port, int dataType) override;

    // ---- engine queries (the block's parameter values, not the record) ---------------------------
    int GetResetStates() const;
    int GetIterationSource() const;
    bool IsSourceOfIterationIncrementExternal() const;
    bool IsIndexModeZeroBased() const;
    // -1 with an external source; else the evaluated limit truncated to int32 (saturating; NaN gives
    // the maximum; -1 without an evaluated value).
    int GetIterationLimit() const;
    // Whether the external count is traced upstream (through blocks of types 27 and 116) to a block
    // of type 149.
    bool IsIterationSourceNonZero() const;

    // The port counts the settings give, and the index type of the output.
    void InitGraphicalData();
    // Called by the engine while it runs the loop: warns once per evaluation that input `port` was
    // saturated (overflow) or truncated.
    void IssueTruncationWarning(int port, bool overflow);
    // Records the loop's coverage outcome on the subsystem's iterator block.
    static void CoverageOutput(VNBlock* subsystem, vnSimBlock_tag* simBlock, double first, double second,
                               bool adjust);


private:
    friend class IteratorBlockWithRecord<ForIterBlock, ForIterDlgPrmCache>;
    explicit ForIterBlock(const ForIterBlock* other);
};
