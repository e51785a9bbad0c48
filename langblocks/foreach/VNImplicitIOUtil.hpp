#pragma once
// The For Each settings of the port blocks directly inside a For Each subsystem: whether an Inport
// is a partitioned input, whether an Outport's output is concatenated; the partition choices and
// the descriptors of the Inport's partition parameters.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <memory>

class VNBlock;

class VN_EXPORT VNImplicitIOUtil {
public:
    // True when the block's owner (the subsystem of its graph) is an implicit-iterator subsystem;
    // false for a block in no graph or at the top level.
    static bool IsImplicitIterSSIO(const VNBlock* block);

    // ---- Inport (and shadow Inport) ---------------------------------------------------------------
    // True when the block is an Inport (or shadow Inport) directly inside an implicit-iterator
    // subsystem whose Partition choice is not 0.
    static bool IterateInput(const VNBlock* block);
    // The Inport's hidden slice selector, made when missing; its element-selector slot (never made
    // here; null when empty).
    static VNBlock* GetImplicitSliceSelector(VNBlock* inport);
    static VNBlock* GetImplicitElementSelector(VNBlock* inport);
    // The evaluated partition dimension and width held by the slice selector (made when missing).
    static int InputIterationSlicingDimension(const VNBlock* inport);
    static int InputIterationSlicingSize(const VNBlock* inport);
    // The Partition choice, and setting it (the block is redrawn).
    static ImplicitInpIterOpt GetInputIterPrmVal(const VNBlock* inport);
    static void SetInputIterPrmVal(VNBlock* inport, ImplicitInpIterOpt option);
    // The partition dimension and width texts of the slice selector (owned by the engine), and their
    // setters; whether the Inport partitions is not asked.
    static const char* GetInputIterDimPrmVal(const VNBlock* inport);
    static const char* GetInputIterSizePrmVal(const VNBlock* inport);
    static void SetInputIterDimPrmVal(VNBlock* inport, const char* text);
    static void SetInputIterSizePrmVal(VNBlock* inport, const char* text);

    // ---- Outport ------------------------------------------------------------------------------------
    // The Outport's hidden slice assignment and its matching assignment, as the engine keeps them.
    static VNBlock* GetImplicitSliceAssignment(const VNBlock* outport);
    static VNBlock* GetImplicitMatchingAssignment(const VNBlock* outport);
    // True when the block is an Outport directly inside an implicit-iterator subsystem whose
    // Concatenation choice is not 0.
    static bool ConcatOutput(const VNBlock* block);
    // The evaluated concatenation dimension held by the slice assignment.
    static int OutputConcatenationSlicingDimension(const VNBlock* outport);
    // The Concatenation choice, and setting it (the block is redrawn).
    static ImplicitOutIterOpt GetOutputConcatPrmVal(const VNBlock* outport);
    static void SetOutputConcatPrmVal(VNBlock* outport, ImplicitOutIterOpt option);
    // The concatenation dimension text of the slice assignment, and its setter.
    static const char* GetOutputConcatDimPrmVal(const VNBlock* outport);
    static void SetOutputConcatDimPrmVal(VNBlock* outport, const char* text);

    // The integer of the block's one-element evaluated parameter at the index; any other value (or
    // none) throws Vantric:blocks:InvalidIntParam naming the parameter and the reporting block.
    static int GetEvaluatedIntParam(const VNBlock* block, int index, const char* name, const VNBlock* reporter);
};

// The Inport's Partition parameter: a choice of a plain-text table kept in the block's store.
class VN_EXPORT VNImplicitIOInpIterEnumStrPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    VNImplicitIOInpIterEnumStrPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                      const vnsvStringOrID& prompt, const EnumStrs* table);
    ~VNImplicitIOInpIterEnumStrPrmDesc() override;
    VNPrmDesc* clone() const override;
    // Written (never skipped as a default) whenever the block sits directly in an implicit-iterator
    // subsystem, whatever its value; not written elsewhere.
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;

protected:
    VNImplicitIOInpIterEnumStrPrmDesc(const VNImplicitIOInpIterEnumStrPrmDesc& other) = default;
};

// The Outport's Concatenation parameter: a choice of a plain-text table kept in the block's store.
class VN_EXPORT VNImplicitIOOutConcatEnumStrPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    VNImplicitIOOutConcatEnumStrPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                        const vnsvStringOrID& prompt, const EnumStrs* table);
    ~VNImplicitIOOutConcatEnumStrPrmDesc() override;
    VNPrmDesc* clone() const override;
    // Written (never skipped as a default) only when the block sits directly in an implicit-iterator
    // subsystem and does not concatenate; a concatenating Outport writes nothing for it.
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;

protected:
    VNImplicitIOOutConcatEnumStrPrmDesc(const VNImplicitIOOutConcatEnumStrPrmDesc& other) = default;
};

// A text parameter whose value lives in the port block's hidden block (the Inport's slice selector,
// the Outport's slice assignment) and is read and written there through the engine's descriptor it
// wraps. A port that neither partitions nor concatenates shows "1" and writes nothing to the model
// file.
class VN_EXPORT VNImplicitIOGatewayStringPrmDesc : public VNStringPrmDesc {
public:
    VNImplicitIOGatewayStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                     const vnsvStringOrID& prompt, std::shared_ptr<VNStringPrmDesc> wrapped);
    ~VNImplicitIOGatewayStringPrmDesc() override;
    VNPrmDesc* clone() const override;
    // The string kind (2).
    int getPrmType() const override;
    bool isa(int prmType) const override;
    // Written (never skipped as a default) only for a partitioning Inport or a concatenating Outport.
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;
    // Never among the block-parameter defaults.
    bool isOkayToSaveInBlkPrmDefaultsElementImpl() const override;

    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;
    // The hidden block's text for a partitioning Inport or a concatenating Outport; "1" otherwise.
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    // Stores the text in the hidden block (the Inport's slice selector is made when missing).
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;

    // The slice selector for the Inport types (made when missing), else the slice assignment.
    static VNBlock* getHiddenBlk(VNBlock* block);
    const VNStringPrmDesc* getWrapped() const noexcept { return mWrapped.get(); }

protected:
    VNImplicitIOGatewayStringPrmDesc(const VNImplicitIOGatewayStringPrmDesc& other) = default;

private:
    // Not owned: the engine's descriptor, shared by every copy.
    std::shared_ptr<VNStringPrmDesc> mWrapped;
};
