#pragma once
// The parameter list of an accessor block kind: "ComputedStateAccessorInfo" (read only, the
// owner/accessor information of the accessor's graph) and "StateOwnerBlock" (the owner's relative
// path). Each kind has one list (StateReadBlkPrmDescs, StateWriteBlkPrmDescs), which only adds its
// description.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class StateAccessorBlock;
class VNBlock;
class VNStateOwnerNameStringPrmDesc;
template <class TBlock>
class VNDxArrayPrmDesc;

class VN_EXPORT StateAccessorBlkPrmDescs : public VNPrmDescList {
public:
    enum { PRM_COMPUTED_STATE_ACCESSOR_INFO = 0, PRM_STATE_OWNER_BLOCK = 1 };

    StateAccessorBlkPrmDescs();
    ~StateAccessorBlkPrmDescs() override;

    virtual void setDefaultGrPrmValues(StateAccessorBlock* block);
    virtual vnsvStringOrID getBlockDescription() const = 0;
    virtual const char* getHelpKey() const;

    // Dialog information, then the dynamic information, then the defaults, for a new block.
    void regBlockDialog(StateAccessorBlock* block);
    void setStaticDialogInfo(StateAccessorBlock* block);
    void setDynamicDialogInfo(StateAccessorBlock* block);

    VNStateOwnerNameStringPrmDesc* getStateOwnerPrmDesc() const noexcept { return mStateOwner.get(); }
    VNDxArrayPrmDesc<VNBlock>* getComputedInfoPrmDesc() const noexcept { return mComputedInfo.get(); }

protected:
    // A kind's list in its `slot`, made on first use and kept for the process.
    template <class List>
    static List* keptInstance(List*& slot)
    {
        if (slot == nullptr) {
            slot = new List();
        }
        return slot;
    }

private:
    std::shared_ptr<VNDxArrayPrmDesc<VNBlock>> mComputedInfo;
    std::shared_ptr<VNStateOwnerNameStringPrmDesc> mStateOwner;
};
