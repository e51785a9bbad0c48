#pragma once
// The compile target of a model block: what the engine knows of the referenced model while the
// diagram that holds the block is compiled. The concrete target is the engine's (made through the
// engine context); this base holds what every target shares and answers its questions with the
// engine's defaults until a concrete target overrides them.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class ModelRefBlock;
class VNRootBD;

// What a referenced model exports for code generation: the model's name and its identifier records
// (none: the target looks up what the named model exports).
struct VN_EXPORT vnMdlRefExportedMdlInfo {
    std::string modelName;
    std::vector<std::string> identifierRecords;
};

class VN_EXPORT vnMdlRefCompTgt {
public:
    // A new target for the block and its root diagram, made by the engine context and owned by the
    // caller; an exception of the engine passes through, and an engine that makes none is an
    // internal error.
    static vnMdlRefCompTgt* createCompTgt(ModelRefBlock* block, VNRootBD* root);

    vnMdlRefCompTgt(ModelRefBlock* block, VNRootBD* root) noexcept : mBlock(block), mDiagram(root) {}
    virtual ~vnMdlRefCompTgt();
    vnMdlRefCompTgt(const vnMdlRefCompTgt&) = delete;
    vnMdlRefCompTgt& operator=(const vnMdlRefCompTgt&) = delete;

    // The root diagram the target was made for.
    VNRootBD* getBlockDiagram() const noexcept { return mDiagram; }
    ModelRefBlock* getModelBlock() const noexcept { return mBlock; }

    // Whether the diagram that holds the model block generates target code for it.
    virtual bool isParentGeneratingCode() const;
    // Releases what the target made for the execution of the block.
    virtual void destroyDataForExecution();
    // Registers what the named referenced model exports for code generation.
    virtual void regExportedMdlInfo(const vnMdlRefExportedMdlInfo& info);

    void setNeedStrictExpFcnMdlSchedulingCheckFlag(bool on) noexcept { mNeedStrictExpFcnMdlSchedulingCheck = on; }
    bool getNeedStrictExpFcnMdlSchedulingCheckFlag() const noexcept { return mNeedStrictExpFcnMdlSchedulingCheck; }

private:
    ModelRefBlock* mBlock;
    VNRootBD* mDiagram;
    bool mNeedStrictExpFcnMdlSchedulingCheck = false;
};

// The compile target the model block holds, or null when none was created.
VN_EXPORT vnMdlRefCompTgt* getCompTgtFromBlock(ModelRefBlock* block) noexcept;
VN_EXPORT const vnMdlRefCompTgt* getCompTgtFromBlock(const ModelRefBlock* block) noexcept;

// The simulation-target consistency checks the compile target is made with.
class VN_EXPORT vnMdlrefSimTargetConsistencyChecks {
public:
    enum CompilePhase : int { DuringParameterEvaluation = 0, AfterPropagation = 1, AtModelStart = 2 };

    vnMdlrefSimTargetConsistencyChecks(VNRootBD* root, ModelRefBlock* block) noexcept : mRoot(root), mBlock(block) {}
    virtual ~vnMdlrefSimTargetConsistencyChecks();

    VNRootBD* getRoot() const noexcept { return mRoot; }
    ModelRefBlock* getBlock() const noexcept { return mBlock; }

private:
    VNRootBD* mRoot;
    ModelRefBlock* mBlock;
};

// Spreads a sample time set on one node of the model block (input, output or function node) through
// the referenced model's sample-time constraints.
class VN_EXPORT vnMdlRefSampleTimePropagator {
public:
    vnMdlRefSampleTimePropagator(ModelRefBlock* block, int numInputs, int numOutputs, int numPortGroups) noexcept
        : mBlock(block), mNumInputs(numInputs), mNumOutputs(numOutputs), mNumPortGroups(numPortGroups)
    {
    }
    virtual ~vnMdlRefSampleTimePropagator();

    int getNumInputs() const noexcept { return mNumInputs; }
    int getNumOutputs() const noexcept { return mNumOutputs; }
    int getNumPortGroups() const noexcept { return mNumPortGroups; }

private:
    ModelRefBlock* mBlock;
    int mNumInputs;
    int mNumOutputs;
    int mNumPortGroups;
};
