#pragma once
// The Parameter Reader (type 91) and Parameter Writer (type 92) blocks: they read or write a
// parameter that another block, their parameter owner, holds. The owner is named by the one dialog
// parameter "ParameterOwnerBlock", a block path whose first element is the diagram's name.
//
// In simulation each execution block hands the read or write to the run-time parameter access
// object the engine attaches to it; in generated code the Writer assigns its input to the
// parameter's variable and the Reader emits nothing of its own.
//
// The owner handle: parameter evaluation (CheckPrmsAndCreateDlgPrmCache) keeps what the owner lookup
// finds, so an owner found by its path while the diagram loads stays bound afterwards; the engine
// may also bind one (setParamOwnerBlockHandle). A new block and a clone start unbound. While
// loading, and for an implicit library link, the owner is always looked up by its path instead.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/XCGBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"

#include <memory>
#include <string>

class ParamAccessorBlock;
class VNRootBD;
class VNStringPrmDesc;
class vnRunTimeParamAccess;

// The one-parameter list of both blocks; each block kind has its own, which only adds the block
// description.
class VN_EXPORT ParamAccessorBlkPrmDescs : public VNPrmDescList {
public:
    enum { PRM_PARAMETER_OWNER_BLOCK = 0 };

    ParamAccessorBlkPrmDescs();
    ~ParamAccessorBlkPrmDescs() override;

    virtual void setDefaultGrPrmValues(ParamAccessorBlock* block);
    virtual vnsvStringOrID getBlockDescription() const = 0;
    virtual const char* getHelpKey() const;

    // Dialog information, then the dynamic information, then the default, for a new block.
    void regBlockDialog(ParamAccessorBlock* block);
    void setStaticDialogInfo(ParamAccessorBlock* block);
    void setDynamicDialogInfo(ParamAccessorBlock* block);

    VNStringPrmDesc* getParamOwnerPrmDesc() const noexcept { return mParamOwner.get(); }

private:
    std::shared_ptr<VNStringPrmDesc> mParamOwner;
};

class VN_EXPORT ParamReadBlkPrmDescs : public ParamAccessorBlkPrmDescs {
public:
    static ParamReadBlkPrmDescs* mpParamReadBlkPrmDescs;
    // The kind's list, made on first use and kept for the process.
    static ParamReadBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT ParamWriteBlkPrmDescs : public ParamAccessorBlkPrmDescs {
public:
    static ParamWriteBlkPrmDescs* mpParamWriteBlkPrmDescs;
    static ParamWriteBlkPrmDescs* getInstance();

    vnsvStringOrID getBlockDescription() const override;
};

class VN_EXPORT ParamAccessorBlock : public VNBlock {
public:
    // The default of "ParameterOwnerBlock" (empty).
    static const std::u16string mDefaultParamOwnerBlkStr;

    ~ParamAccessorBlock() override;

    VNExecBlock* CreateExecutionBlock() override = 0;
    VNBlock* Clone() const override = 0;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DoPostPropagationTasks() override;
    void XCGCG(void* context) override = 0;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void InitOrCheckPreCompileData() override = 0;
    void setDefaultCompiledPortDataTypeFcn() override;
    void setDefaultCompiledPortComplexSignalsFcn() override;
    const char* getDialogController() const override;
    std::string getBlockIconKey() const override;
    // The block kind's parameter list.
    virtual ParamAccessorBlkPrmDescs* getPrmDescs() const = 0;

    // The handle of the parameter owner, 0 when none. While `bd` loads, or for an implicit library
    // link, the stored path is looked up (its diagram name replaced by bd's); otherwise the bound
    // handle, when it still resolves.
    double findParamOwnerBlock(const VNRootBD* bd) const;

    double getParamOwnerBlockHandle() const noexcept { return mParamOwnerHandle; }
    void setParamOwnerBlockHandle(double handle) noexcept { mParamOwnerHandle = handle; }

protected:
    ParamAccessorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // A copy starts unbound (owner handle 0).
    ParamAccessorBlock(const ParamAccessorBlock& other);

    // The shared part of both factories: name, ports, dialog, flags and icon.
    static void configureDefaultBlock(ParamAccessorBlock* block, const std::u16string& name, int numInputs,
                                      int numOutputs, std::uint32_t typeFlags);

private:
    double mParamOwnerHandle = 0.0;
};

// The common base of the two execution blocks: the run-time parameter access object the engine
// attaches (null until then), shared with the engine and released with the execution block.
class VN_EXPORT ParamAccessorExecBlock : public VNExecBlock {
public:
    using VNExecBlock::VNExecBlock;
    ~ParamAccessorExecBlock() override;

    const std::shared_ptr<vnRunTimeParamAccess>& getRunTimeParamAccess() const noexcept { return mAccess; }
    void setRunTimeParamAccess(std::shared_ptr<vnRunTimeParamAccess> access) noexcept { mAccess = std::move(access); }

protected:
    // The attached object; a run before the engine attached one is an internal error.
    vnRunTimeParamAccess& access() const;

private:
    std::shared_ptr<vnRunTimeParamAccess> mAccess;
};

class VN_EXPORT ParamReadExecBlock : public ParamAccessorExecBlock {
public:
    using ParamAccessorExecBlock::ParamAccessorExecBlock;
    ~ParamReadExecBlock() override;
    void Output(int tid) override;
};

class VN_EXPORT ParamWriteExecBlock : public ParamAccessorExecBlock {
public:
    using ParamAccessorExecBlock::ParamAccessorExecBlock;
    ~ParamWriteExecBlock() override;
    void Output(int tid) override;
};

class VN_EXPORT XCGCGParamRead : public XCG::Block {
public:
    explicit XCGCGParamRead(SFun_Block_Impl* impl);
    ~XCGCGParamRead() override;
    void cgOutput() override;

private:
    XCG::OwnedBlockImpl mImpl;
};

class VN_EXPORT XCGCGParamWrite : public XCG::Block {
public:
    explicit XCGCGParamWrite(SFun_Block_Impl* impl);
    ~XCGCGParamWrite() override;
    void cgOutput() override;

private:
    XCG::OwnedBlockImpl mImpl;
};

class VN_EXPORT ParamReadBlock final : public ParamAccessorBlock {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit ParamReadBlock(VnBlockContext* context);
    explicit ParamReadBlock(const ParamReadBlock* other);
    ~ParamReadBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    void XCGCG(void* context) override;
    void InitOrCheckPreCompileData() override;
    void setDefaultCompPortDimsFcn() override;
    ParamAccessorBlkPrmDescs* getPrmDescs() const override;
};

class VN_EXPORT ParamWriteBlock final : public ParamAccessorBlock {
public:
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit ParamWriteBlock(VnBlockContext* context);
    explicit ParamWriteBlock(const ParamWriteBlock* other);
    ~ParamWriteBlock() override;

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    void XCGCG(void* context) override;
    void InitOrCheckPreCompileData() override;
    ParamAccessorBlkPrmDescs* getPrmDescs() const override;
};
