#pragma once
// The While Iterator block (type 148): placed in a subsystem, it makes the subsystem a loop that
// repeats while its condition input holds, at most a maximum number of times. The while kind has an
// initial-condition input beside the condition; the do-while kind runs once before it looks. The
// block holds and checks the loop's settings, gives itself its ports and answers the engine's and
// the While decorator's queries; the engine runs the loop.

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

// The run-time record of a compiled While Iterator block (zero-filled when made).
struct VN_EXPORT WhileIterDlgPrmCache {
    std::uint64_t engineWord = 0;     // kept for the engine; the block never touches it
    std::int32_t maxIterations = 0;   // -1 no maximum; 2147483647 for any larger value
    std::int32_t markerIndex = 0;     // the reserved iteration-marker element, -1 when none
};

class VN_EXPORT WhileIterBlock : public IteratorBlockWithRecord<WhileIterBlock, WhileIterDlgPrmCache> {
public:
    enum Index : int {
        MAX_ITERS = 0,
        WHILE_BLOCK_TYPE = 1,
        RESET_STATES = 2,
        SHOW_ITERATION_PORT = 3,
        OUTPUT_DATA_TYPE = 4,
        NUM_PARAMS = 5,
    };
    // The loop kinds.
    enum WhileType : int {
        WHILE_LOOP = 0,
        DO_WHILE_LOOP = 1,
    };

    // The block's parameter list: one for the process, made on first use and never destroyed.
    class VN_EXPORT WhileIterBlockPrmDescs : public IteratorBlockPrmDescs {
    public:
        static WhileIterBlockPrmDescs* getInstance();
        static WhileIterBlockPrmDescs* mpWhileIterBlockPrmDescs;

        vnsvStringOrID getBlockDescription() const;
        // "5", "while", "held", "off", "int32", in index order.
        void setDefaultGrPrmValues(WhileIterBlock* block);
        // The dialog information (description, help key "WhileIterator", the descriptors, dynamic
        // information for the five parameters), then the defaults.
        void regBlockDialog(WhileIterBlock* block);

        static EnumMsgIdPairs WhileType_values[2];
        static EnumMsgIds WhileType_EnumStr;

    private:
        WhileIterBlockPrmDescs();
        std::shared_ptr<VNPrmDesc> mPrms[NUM_PARAMS];
    };

    // A new While Iterator block as the engine makes one: named "While Iterator", two inputs (cond,
    // IC), no output, the dialog and its defaults; no run-time record. The caller owns it.
    static VNBlock* CreateCoreDefaultWhileIterBlock(VnBlockContext* context);

    WhileIterBlock(InternalBlockTypeEnum type, VnBlockContext* context);

    void Draw(WinRec_tag* window, const krrect* rect) override;
    // The iteration-number output switches its data type on and off.
    void DialogCallback(int paramIndex) override;
    void DoPostPropagationTasks() override;
    void DefineCoverage() override;
    // Checks MaxIters; the ports follow the settings before a bad value is thrown.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override;
    // Any data type is accepted.
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    // Inputs still without a type become boolean.
    void setDefaultCompiledPortDataTypeFcn() override;

    // ---- engine queries ----------------------------------------------------------------------------
    int GetWhileType() const;
    int GetResetStatesSetting() const;
    // Whether the loop needs an integer loop variable: with an output, or with a finite maximum.
    bool IntegerLoopVarRequired() const;
    // False for do-while; for while, false only when the IC input is a known non-zero constant.
    bool IsConditionallyExecuted() const;

    void InitGraphicalData();
    static void CoverageOutput(VNBlock* subsystem, vnSimBlock_tag* simBlock, double first, double second,
                               bool outcome);


private:
    friend class IteratorBlockWithRecord<WhileIterBlock, WhileIterDlgPrmCache>;
    explicit WhileIterBlock(const WhileIterBlock* other);
};
