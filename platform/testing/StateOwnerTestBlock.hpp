#pragma once
// A state owner for tests: a TestBlock whose state is a vector of doubles, with one state work
// vector that describes it (index 0, named "state"; dimensions, data type and complexity as given).
// The access objects it makes record their calls in the block's log, in order:
//   run time      "read(<accessor name>)", "write(<accessor name>)": the state is copied to, or from,
//                 the accessor's work vector 0 (an array of as many doubles as the state has);
//   compile time  "cgRead(<accessor name>)", "cgWrite(<accessor name>)".

#include "platform/testing/TestBlock.hpp"

#include <string>
#include <vector>

namespace vntest {

class StateOwnerTestBlock : public TestBlock {
public:
    explicit StateOwnerTestBlock(InternalBlockTypeEnum type = DISCRETEINTEGRATOR_BLOCK);

    VNBlock* Clone() const override { return new StateOwnerTestBlock(*this); }
    StateAccessCompInfo* createStateAccessCompInfo() override;
    StateAccessExecInfo* createStateAccessExecInfo() override;

    // Describes the state: its work vector gets these attributes and the state that many values.
    void setState(const VnDims& dims, int dataType, int complexity = 0);

    std::vector<double> state;
    std::vector<std::string> calls;

protected:
    StateOwnerTestBlock(const StateOwnerTestBlock&) = default;
};

} // namespace vntest
