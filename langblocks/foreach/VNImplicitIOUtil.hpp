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
    // True when the block is an Inport (or shadow Inport) directly inside an implicit-iterator
    // subsystem whose Partition choice is not 0.
    static bool IterateInput(const VNBlock* block);
    // The Inport's hidden slice selector, made when missing; its element-selector slot (never made
    // here; null when empty).
    static VNBlock* GetImplicitSliceSelector(VNBlock* inport);
    static VNBlock* GetImplicitElementSelector(VNBlock* inport);
    // The Partition choice, and setting it (the block is redrawn).
    static ImplicitInpIterOpt GetInputIterPrmVal(const VNBlock* inport);
    static void SetInputIterPrmVal(VNBlock* inport, ImplicitInpIterOpt option);
    // The integer of the block's one-element evaluated parameter at the index; any other value (or
    // none) throws Vantric:blocks:InvalidIntParam naming the parameter and the reporting block.
    static int GetEvaluatedIntParam(const VNBlock* block, int index, const char* name, const VNBlock* reporter);
    // True when the block is an Outport directly inside a For Each subsystem whose Concatenation
    // choice is on (1).
    static bool ConcatOutput(const VNBlock* block);
};

// The Inport's Partition parameter: a choice of a plain-text table kept in the block's store.
class VN_EXPORT VNImplicitIOInpIterEnumStrPrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    VNImplicitIOInpIterEnumStrPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                      const vnsvStringOrID& prompt, const EnumStrs* table);
    ~VNImplicitIOInpIterEnumStrPrmDesc() override;
    VNPrmDesc* clone() const override;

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

protected:
    VNImplicitIOOutConcatEnumStrPrmDesc(const VNImplicitIOOutConcatEnumStrPrmDesc& other) = default;
};

// A text parameter whose value is that of another descriptor it wraps (the engine's partition
// dimension and width descriptors): reads and writes go to the wrapped one.
class VN_EXPORT VNImplicitIOGatewayStringPrmDesc : public VNStringPrmDesc {
public:
    VNImplicitIOGatewayStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                     const vnsvStringOrID& prompt, std::shared_ptr<VNStringPrmDesc> wrapped);
    ~VNImplicitIOGatewayStringPrmDesc() override;
    VNPrmDesc* clone() const override;

    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override;
    std::u16string getUStringValue(VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                        bool flag) const override;

    const VNStringPrmDesc* getWrapped() const noexcept { return mWrapped.get(); }

protected:
    VNImplicitIOGatewayStringPrmDesc(const VNImplicitIOGatewayStringPrmDesc& other) = default;

private:
    std::shared_ptr<VNStringPrmDesc> mWrapped;
};
