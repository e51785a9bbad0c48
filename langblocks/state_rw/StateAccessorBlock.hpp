#pragma once
// The common base of the State Reader and State Writer blocks (accessors): blocks that read or
// write the state of another block, their state owner, named by the "StateOwnerBlock" parameter.
// The model file keeps the owner's path relative to the accessor (one "../" per level up to the
// common system, then the owner's remaining path), so that a subsystem holding both keeps working
// when it is copied, moved or instantiated from a library. The binding itself is the owner handle of
// the accessor's state-access interface, which each derived block owns.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

#include <string>
#include <vector>

class StateAccessorBlkPrmDescs;
class VNRootBD;

class VN_EXPORT StateAccessorBlock : public VNBlock {
public:
    // The default of "StateOwnerBlock" and the displayed value when no owner is found.
    static const std::u16string mDefaultStateOwnerBlkStr;

    ~StateAccessorBlock() override;

    void InitGrSigHierAndBusTypePropInfo() override;
    bool getGrIsStateAccessorBlock() const override { return true; }
    void Draw(WinRec_tag* window, const krrect* rect) override;
    std::vector<std::u16string> getAccessedStateNames() const override;
    void DoPostPropagationTasks() override;
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    void setDefaultCompiledPortDataTypeFcn() override;
    void setDefaultCompiledPortComplexSignalsFcn() override;
    const VnBlockCapabilities* getCapabilities() const override;
    std::string getBlockIconKey() const override;
    // The block kind's parameter list.
    virtual StateAccessorBlkPrmDescs* getPrmDescs() const = 0;

    // The handle of the owner the accessor names, 0 when none: while `bd` loads, or for an implicit
    // library link, the stored relative path resolved (its model name replaced by bd's); otherwise
    // the bound handle when it still resolves.
    double findStateOwnerBlock(const VNRootBD* bd) const;
    // The target's path relative to the accessor.
    std::u16string getRelativePath(const VNBlock* target) const;
    // The full path a relative path names, seen from the accessor (empty for an empty text).
    std::u16string convertRelativePathtoFullPath(const std::u16string& relative) const;
    // Styles, places and binds an accessor the editor has just made for the owner.
    void configAfterCreatedFromStateOwnerBlock(const VNBlock* owner);
    // Throws the multi-instance diagnostic when code generated as a function of several instances
    // would reach an owner outside the accessor's function-generated parent subsystem.
    void checkParentXCGSystemCodeInReusableFcnInterfaceMdl() const;

    // The accessor's own state-access interface (every call here passes the empty name).
    BlockAccess::AccessStateInterface* accessInterface() const;

protected:
    StateAccessorBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    StateAccessorBlock(const StateAccessorBlock& other);
};
