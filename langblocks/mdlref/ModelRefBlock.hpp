#pragma once
// The model block: a block that stands in a diagram for another model (the referenced model) and
// behaves towards the engine as one block. Its ports are partitioned into port groups like every
// port-grouped block: one function-call group per function the referenced model offers, one data
// port group for the rest.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "langblocks/fcncall/QualifiedFunctionName.hpp"

#include <vector>

class VnBlockContext;

class VN_EXPORT ModelRefBlock : public PortGroupedBlock {
public:
    // The factory the engine binds by name: a new default model block ("Model Reference").
    static VNBlock* CreateDefaultBlock(VnBlockContext* context);

    explicit ModelRefBlock(VnBlockContext* context);
    ~ModelRefBlock() override;

    VNBlock* Clone() const override;

    // Empties `out`, then appends, in order, the index of every port group whose callers-inside list
    // holds `name`.
    void getFunctionCallerPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name, std::vector<int>& out) const;

protected:
    ModelRefBlock(const ModelRefBlock* other);
};
