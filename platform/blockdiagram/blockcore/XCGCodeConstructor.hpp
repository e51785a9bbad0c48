#pragma once
// The base of the code generator's code constructors.

namespace XCG {

class CodeConstructor {
public:
    virtual ~CodeConstructor() = default;

protected:
    CodeConstructor() = default;
};

} // namespace XCG
