#pragma once
// The Inport block: the block inside a subsystem's graph at which the signal of one data input port
// of the subsystem continues. It reports the unit id the propagation run resets, takes the lists the
// run hands its output port, keeps the shadow Inports that repeat it elsewhere in its graph, and
// answers a highlight that traces a bus element through it (VnInportBlockHighlight).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VnBusReaderHighlightIntf.hpp"
#include "propagation/UnitEngInterface.hpp"

struct utSet;
class InportBlock;

// The Inport's side of a highlight: the element it selects, read from the bus at its subsystem's
// input port of the same number, and the bus-token mark the subsystem's walk sets.
class VN_EXPORT VnInportBlockHighlight : public VnBusReaderHighlightIntf {
public:
    explicit VnInportBlockHighlight(const InportBlock& inport) noexcept : mInport(inport) {}

    // The source of the Inport's element in the bus at its subsystem's input (null and 0 when the
    // bus or the element is not there). The bus loaded for the search is released again.
    void findSrcBusCreatorBlkAndPort(int elementIndex, VNBlock** block, int* port, bool flag) const override;
    bool getBusTokenInfo(int elementIndex) const override;
    // The Inport's element name.
    std::u16string getSelectionAtPort(int elementIndex) const override;
    // The bus at the parent subsystem's input port of the Inport's number, through the block context
    // (null when there is none); a diagnostic of the load is thrown.
    VNbus_tag* loadVNbusAtInput() const override;
    void freeVNbusAtInput(VNbus_tag* bus) const override;

    bool getBusTokenMark() const noexcept { return mBusToken; }
    void setBusTokenMark(bool on) const noexcept { mBusToken = on; }

private:
    const InportBlock& mInport;
    mutable bool mBusToken = false;
};

class VN_EXPORT InportBlock : public NumberedPortBlock,
                              public vn_propagation::UnitEngInterface,
                              public VnInportBlockHighlight {
public:
    explicit InportBlock(VnBlockContext* context, InternalBlockTypeEnum type = INPORT_BLOCK);
    // A copy: the numbered-port part; no shadows, unit id 0, mark clear.
    explicit InportBlock(const InportBlock* other);
    ~InportBlock() override;

    VNBlock* Clone() const override { return new InportBlock(this); }
    // The block has no dialog parameter list of its own yet, so there is no "Port" text to keep in
    // step with the number.
    const NumberedPortBlockPrmDescs* getPrmDescs() const override { return nullptr; }

    // The unit id the run gives the block (UnitEngInterface).
    void setUnitId(int unitId) override { mUnitId = unitId; }
    int getUnitId() override { return mUnitId; }

    // A list for the output port (from the blocks it feeds): its value is stored unless mixed, and it
    // joins the list of the parent subsystem's input port of the block's number, which the
    // subsystem is then handed.
    void SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                             vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                             vn_propagation::PropMgr::BlocksQ* queue,
                                             vn_propagation::PropMgr& run) override;

    // The shadow Inports of this Inport (not owned); the set exists while there is one.
    void addShadowInport(VNBlock* shadow);
    void removeShadowInport(const VNBlock* shadow) noexcept;
    const utSet* getShadowInports() const noexcept { return mShadows; }

private:
    int mUnitId = 0;
    utSet* mShadows = nullptr;
};

// The set of the Inport's shadow Inports (walk it with utGetNextSetElement), or null when it has none
// or the block is not an Inport block.
VN_EXPORT const utSet* GetShadowedInports(const VNBlock* inport);
