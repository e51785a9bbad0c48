#pragma once
// A property-info functor that records the parameter type of each descriptor it is given.

#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"

#include <vector>

namespace vntest {

class RecordingPropInfoFunctor : public VNPropInfoFunctor {
public:
    void operator()(const VNPrmDesc*, int, int, bool, bool, int prmType) override { types.push_back(prmType); }

    std::vector<int> types;
};

} // namespace vntest
