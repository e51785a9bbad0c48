#pragma once
// The common base of the inline variant blocks: the Variant Source (type 146), one input per choice
// and one output, and the Variant Sink (type 147), one input and one output per choice. Choice i
// has control i of VariantControls: an expression the engine evaluates, or "(default)".
//
// The base keeps the controls, the override and the options (the seven parameters of
// InlineVariantBlockPrmDecs), forwards compiled attributes from input 0 to every output, and keeps
// what the engine records while it compiles: the active choice's index, the signal-conversion blocks
// it inserted at outputs, the all-ports walk-through mode and the highlight. The engine evaluates the
// controls and decides the active choice; the block only stores and reports it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"
#include "propagation/EngInterface.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Color_tag;
struct dxArray_tag;
class InlineVariantBlockPrmDecs;

class VN_EXPORT InlineVariantBlock : public VNBlock, public vn_propagation::PropMgr::EngInterface {
public:
    // The parameters in the order of the shared descriptor list.
    enum DialogParam : int {
        PRM_VARIANT_CONTROLS = 0,
        PRM_OVERRIDE_USING_VARIANT = 1,              // text; empty: no override
        PRM_GENERATE_PREPROCESSOR_CONDITIONALS = 2,  // on/off
        PRM_SHOW_CONDITION_ON_BLOCK = 3,             // on/off
        PRM_ALLOW_ZERO_VARIANT_CONTROLS = 4,         // on/off
        PRM_COMPILED_ACTIVE_VARIANT_CONTROL = 5,     // read only
        PRM_COMPILED_ACTIVE_VARIANT_PORT = 6,        // read only
    };

    // The internal-consistency failure of a backward propagation through the block, which the engine
    // never asks for.
    static constexpr const char* kUnexpectedBackwardPropagation = "unexpected backward propagation with no destinations";
    static constexpr const char* kUnexpectedBackwardPropagationFile = "virtual_blks/InlineVariantBlock";
    static constexpr int kUnexpectedBackwardPropagationLine = 238;
    static constexpr const char* kUnexpectedBackwardPropagationFunction =
        "void (anonymous namespace)::unexpectedBackwardPropagation()";

    InlineVariantBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    // The block part and the active index; a shared copy of a non-empty controls array (a failed
    // copy throws the block's memory-allocation error); no conversion blocks, flags clear.
    explicit InlineVariantBlock(const InlineVariantBlock* other);
    ~InlineVariantBlock() override;

    // ---- parameter callbacks (the index is ignored) ---------------------------------------------
    // Clears the active index first, then checks and stores a shared n-by-1 copy of the cell of
    // texts; a diagnostic (nothing stored) for a bad value, a refused control or a set during
    // compilation.
    static vnsvDiagnosticImpl* setVariantControls(VNBlock* block, const dxArray_tag* value, int index);
    static const dxArray_tag* getVariantControls(const VNBlock* block, int index);
    // Stores the trimmed text when it names a control, is empty, or the diagram is loading.
    static vnsvDiagnosticImpl* setOverrideUsingVariantUnicode(VNBlock* block, const std::u16string& text, int index);
    static std::u16string getOverrideUsingVariantUnicode(const VNBlock* block, int index);
    static std::u16string getCompiledActiveVariantControlUnicode(const VNBlock* block, int index);
    static std::u16string getCompiledActiveVariantPortUnicode(const VNBlock* block, int index);

    // ---- queries ---------------------------------------------------------------------------------
    static bool IsBlockInlineVariantBlock(const VNBlock* block);
    // The display name of the block's kind ("Variant Source" / "Variant Sink"); empty for others.
    static std::u16string getInlineVariantBlockName(const VNBlock* block);
    // No override and GeneratePreprocessorConditionals exactly "on".
    bool isPreprocessorConditionOn() const;
    // The same of any block by its parameters (false for null).
    static bool isPreprocessorConditionOn(const VNBlock* block);
    // One of the first getNumVariantChoicePorts() controls is exactly "(default)".
    bool defaultVariantExists() const;
    bool getInferredAllowZeroVariantControl() const;
    // Appends "(c0) || (c1) ..." of the first `count` controls but `skipped` to `out`, then wraps a
    // non-empty result as "~(...)".
    static void createElseCondition(int count, const dxArray_tag* controls, int skipped, std::string& out);
    // The control of a choice; the caller passes a valid index (others give empty text).
    std::string getVariantConditionOnPort(int choice) const;
    bool walkthroughAllPorts() const noexcept { return mWalkthroughAllPortsFlag; }
    void setWalkthroughAllPorts(bool on) noexcept { mWalkthroughAllPortsFlag = on; }
    bool IsVariantSrcValidForCommentThrough() const;
    bool IsVariantSinkValidForCommentThrough(int port) const;

    // ---- what the engine records while compiling ------------------------------------------------
    int getCompiledActiveVariantIndex() const noexcept { return mCompiledActiveVariantIndex; }
    void setCompiledActiveVariantIndex(int index) noexcept { mCompiledActiveVariantIndex = index; }
    // The signal-conversion block inserted at an output (not owned; null removes the entry).
    void setInsertedSigConvBlock(int outputPort, VNBlock* block);
    VNBlock* getInsertedSigConvBlock(int outputPort) const;
    bool getActiveVariantHighlight() const noexcept { return mActiveVariantHighlight != 0; }
    void setActiveVariantHighlight(bool on) noexcept { mActiveVariantHighlight = on ? 1 : 0; }

    // ---- new virtual operations ------------------------------------------------------------------
    // The choice ports: the Source's inputs, the Sink's outputs.
    virtual int getNumVariantChoicePorts() const;
    virtual void setDefaultBlockParameters() = 0;
    // Both kinds have the Source's description and no help key.
    virtual vnsvStringOrID getBlockDescription() const;
    virtual const char* getHelpKey() const;
    virtual std::string getOverrideUsingVariant() const;
    virtual std::string getCompiledActiveVariantControl() const;

    // Names the block, registers its dialog (with its default parameters) and hands it to the engine.
    static void ConfigureDefaultBlock(InlineVariantBlock* block, const char* name, InlineVariantBlockPrmDecs* list);

    // ---- icon utilities --------------------------------------------------------------------------
    // A point relative to the rectangle's top-left corner, pulled 5 units inside when it lies beyond
    // an edge.
    static void ConvertToPlotCoordinates(krpoint& point, const krrect& rect);
    // 0.2 of the foreground and 0.8 of the background per channel, from the shared colour cache.
    static const Color_tag* getInactiveColor(const Color_tag* fg, const Color_tag* bg, const Color_tag*& out);
    void DrawPortCondition(WinRec_tag* window, const krrect& blockRect, const krrect& box, int choice, bool active,
                           bool flip) const;

    // ---- VNBlock ---------------------------------------------------------------------------------
    void InitGrSigHierAndBusTypePropInfo() override;
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // The choice port count follows the number of controls.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // Every input port takes part in bus expansion: 0 .. count-1 in a new array the caller frees.
    void getBusInportsFcn(int** ports, int* count) const override;
    int getBusExpansionPolicy() const override;
    // The engine walks a bus source through the block at the port's index (input or output).
    std::vector<vnPort*> busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info,
                                               int flag) const override;
    VNExecBlock* CreateExecutionBlock() override;
    bool isVirtual(VNBlkVirtualQueryType query = VNBlkVirtualQueryType{}) const override;
    void InitOrCheckPreCompileData() override;
    void setCompInputPortDataTypeFcn(int port, int dataType) override;
    void setCompOutputPortDataTypeFcn(int port, int dataType) override;
    void setCompInputPortSymbolicDimsFcn(int port, int id) override;
    void setCompOutputPortSymbolicDimsFcn(int port, int id) override;
    void setCompInputPortUnitFcn(int port, int unit) override;
    void setCompOutputPortUnitFcn(int port, int unit) override;
    void setCompInputPortComplexSignalFcn(int port, int complexity) override;
    void setCompOutputPortComplexSignalFcn(int port, int complexity) override;
    void setCompInputPortDimsFcn(int port, const VnDims& dims) override;
    void setCompOutputPortDimsFcn(int port, const VnDims& dims) override;
    void setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode) override;
    void setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info) override;
    void setInputPortBusTypeFcn(int port, BusType_T busType) override;
    void initBlockBusTypeFcn(BusTypeRelationDataBase* database) override;
    const VnBlockCapabilities* getCapabilities() const override;

    // ---- propagation -------------------------------------------------------------------------------
    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                      vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                       vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                       vn_propagation::PropMgr::BlocksQ* queue, vn_propagation::PropMgr& run) override;

protected:
    // The number of stored controls (0 without any).
    int numVariantControls() const;
    // The text of control i, empty when there is no such control.
    std::string controlText(int i) const;
    // The number of choices the queries may look at: min(choice ports, controls).
    int numCheckedChoices() const;
    // What the two kinds' walk-throughs share: the engine's walk-through hook (its diagnostic
    // discarded), the comment-through state (2), and the answer of the given ports of this block (a
    // sizing diagnostic is thrown).
    void runWalkThroughHook() const;
    bool isCommentedThrough() const noexcept { return getCommentedStatus() == 2; }
    void answerWalk(VNConnectionInfoToken* token, const std::vector<int>& ports) const;
    bool isSink() const noexcept { return getBlockType() == VARIANTSINK_BLOCK; }

public:
    struct IconPort;

private:
    // The zero-choice mark beyond the last choice port: the Source's ground mark, the Sink's
    // terminator.
    void drawZeroChoiceMark(WinRec_tag* window, const krrect& rect, const IconPort& last, int s, int u, int g,
                            const Color_tag* pen, bool sink);

private:
    struct DestroyArray {
        void operator()(dxArray_tag* value) const noexcept;
    };
    std::unique_ptr<dxArray_tag, DestroyArray> mVariantControls;
    std::int32_t mCompiledActiveVariantIndex = -1;
    std::map<std::int32_t, VNBlock*> mInsertedSigConvBlocks;
    bool mWalkthroughAllPortsFlag = false;
    std::uint8_t mActiveVariantHighlight = 0;
};

// The block recorded at exactly that output, or null.
VN_EXPORT VNBlock* getInsertedSigConvAtInlineVariantOutport(const VNBlock* block, int outputPort);

// The seven parameters both kinds share; one list for the process, made on first use.
class VN_EXPORT InlineVariantBlockPrmDecs : public VNPrmDescList {
public:
    InlineVariantBlockPrmDecs();
    explicit InlineVariantBlockPrmDecs(int);
    ~InlineVariantBlockPrmDecs() override;

    static InlineVariantBlockPrmDecs* getInstance();

    static bool isOverridenVariant(const VNBlock* block);
    static bool isAZVCOn(const VNBlock* block);
    static std::string getCompiledActiveVariantControl(const VNBlock* block);
    static std::string getCompiledActiveVariantPort(const VNBlock* block);

    // The block's setDefaultBlockParameters.
    virtual void setDefaultGrPrmValues(VNBlock* block);
    // Description, help key and the descriptors, from the block.
    virtual void setStaticDialogInfo(VNBlock* block);
    virtual void regBlockDialog(VNBlock* block);

    static InlineVariantBlockPrmDecs* InlineVariant_PrmDescs;

private:
    std::shared_ptr<VNPrmDesc> mDescs[7];
};
