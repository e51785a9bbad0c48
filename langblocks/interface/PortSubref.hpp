#pragma once
// Base of the subsystem-reference port blocks (InportSubref, type 68, and OutportSubref, type 90):
// a block that stands for one element of a composite port of its graph's interface and holds the
// interface-model port block it is bound to.
//
// Only the queries the port interface model needs so far are here; binding a block to a port block
// is not available yet and raises Vantric:General:InternalError naming itself.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"

class VN_EXPORT PortSubref : public VNBlock {
public:
    // True for the subsystem-reference Inport and Outport blocks (types 68 and 90); null gives false.
    static bool IsPortSubref(const VNBlock* block);

    // The bound port block (empty when unbound).
    vn::mdfcore::interfaceModel::PortBlock getModeledBlock() const { return mModeledBlock; }
    // Binds the block to the port block. Not available yet: throws Vantric:General:InternalError.
    void setModeledBlock(vn::mdfcore::interfaceModel::PortBlock block);

protected:
    PortSubref(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}
    // A copy starts unbound.
    PortSubref(const PortSubref& other) : VNBlock(other) {}

private:
    vn::mdfcore::interfaceModel::PortBlock mModeledBlock;
};
