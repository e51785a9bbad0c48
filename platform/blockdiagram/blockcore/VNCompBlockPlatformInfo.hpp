#pragma once
// Compiled-side facts about a block that the engine works out from its surroundings.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
class IvSrcMgr;
class VneCompilerData;
class VnModelCoverage;

// The coverage method of a compiled block: the model-coverage object of the block (null: none).
using VnCovMethod = VnModelCoverage* (*)(const VNBlock* block);

class VN_EXPORT VNCompBlockPlatformInfo {
public:
    // True when the subsystem that holds the block is simulated through generated code (its
    // getRequireSimThruCG answers true); false at the root.
    static bool isGrParentSubsystemSimCG(const VNBlock* block);
    // The compiler data an input-shadow block's connections are read from (its own).
    static VneCompilerData* getCompCompilerDataForInputShadow(const VNBlock* block) noexcept;
    // The compiler data to read a block's connections from: the one above for an input-shadow block
    // (type 67), else the block's own.
    static VneCompilerData* getCompCompilerData(const VNBlock* block) noexcept;
    // The slot of the block's initial-value source manager in that compiler data (for an input-shadow
    // block the one of its input shadow); null when the block has no compiler data.
    static IvSrcMgr** getCompIvSrcMgrSlot(const VNBlock* block) noexcept;

    // Model coverage: the block's coverage id (0: the block takes no part in coverage), whether it is
    // ready for model coverage, and the coverage method (VNCompBlock::getCompCovMethod) that answers
    // its coverage object. The engine sets them when coverage is on; a block starts with none.
    static int getCompCoverageId(const VNBlock* block) noexcept;
    static void setCompCoverageId(const VNBlock* block, int id);
    static bool getCompIsModelCovReady(const VNBlock* block) noexcept;
    static void setCompIsModelCovReady(const VNBlock* block, bool ready);
    static VnCovMethod getCompCovMethod(const VNBlock* block) noexcept;
    static void setCompCovMethod(const VNBlock* block, VnCovMethod method);
    // The compiled rate kind of the block (0 until the engine sets one; 4: a periodic rate).
    static int getCompRateKind(const VNBlock* block) noexcept;
    static void setCompRateKind(const VNBlock* block, int kind);
    // The initial-output parameter given to an output port by a downstream Outport (null: none).
    static const void* getCompOutputPortInitialOutputParam(const VNBlock* block, int port) noexcept;
    static void setCompOutputPortInitialOutputParam(const VNBlock* block, int port, const void* param);
    // The global index of the block's work vector i in the compiled diagram's work-vector table (the
    // block's compiled work-vector list; -1 when the engine gave it none).
    static int getCompDWorkGlobalIndex(const VNBlock* block, int i) noexcept;
    static void setCompDWorkGlobalIndex(const VNBlock* block, int i, int globalIndex);
    // The compiled destination list of a block that reaches other blocks without lines (a Goto
    // block's From blocks), in the order the engine linked them; empty until the engine adds to it.
    static const std::vector<VNBlock*>& getCompWalkThroughDstList(const VNBlock* block) noexcept;
    static void addCompWalkThroughDst(const VNBlock* block, VNBlock* destination);
    static void clearCompWalkThroughDstList(const VNBlock* block) noexcept;
    // Drops what the tables above keep for a block that goes.
    static void forgetBlock(const VNBlock* block) noexcept;
};
