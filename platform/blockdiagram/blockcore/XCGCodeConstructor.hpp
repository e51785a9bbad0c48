#pragma once
// The base of the code generator's code constructors.

#include "buildinfo/vn_export.hpp"

namespace XCG {

class VN_EXPORT CodeConstructor {
public:
    virtual ~CodeConstructor() = default;

protected:
    CodeConstructor() = default;
};

} // namespace XCG
