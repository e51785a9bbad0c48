#pragma once
// The base of a block's code constructor. Its virtual operations come in a fixed slot order;
// operations the outside base declares without a name carry placeholder names after their place
// (unnamedNN). Every default does nothing unless its comment says otherwise; cgOutput has none.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/XCGCodeConstructor.hpp"

namespace XCG {

class VN_EXPORT Block : public CodeConstructor {
public:
    ~Block() override;
    virtual void cgStart();
    virtual void unnamed03();
    virtual void cgInitialize();
    virtual void cgOutput() = 0;
    virtual void cgUpdate();
    virtual int unnamed07(); // U1: the operation unnamed09 forwards to
    virtual void unnamed08();
    virtual int unnamed09(); // forwards to unnamed07
    virtual void unnamed10a();
    virtual void unnamed10b();
    virtual void cgEnable();
    virtual void cgDisable();
    virtual void unnamed13a();
    virtual void unnamed13b();
    virtual void unnamed13c();
    virtual void unnamed13d();
    virtual void unnamed13e();
    virtual void unnamed13f();
    virtual void unnamed13g();

protected:
    Block() = default;
};

} // namespace XCG
