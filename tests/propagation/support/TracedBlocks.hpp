#pragma once
// Blocks that make every call of their propagation hooks known to a recorded run (HookTrace), then
// do what the block they stand for does: Traced<B> for the block's own setters, default setters,
// S-Function and parameter-port hooks, TracedEng<B> also for a block with its own list handling
// (EngInterface) and TracedPort<B> also for a port block's unit id. A clone is the block's own,
// untraced.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "propagation/EngInterface.hpp"
#include "propagation/UnitEngInterface.hpp"
#include "propagation/vnTypeInfo.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"
#include "tests/propagation/support/RunRecord.hpp"

#include <string>
#include <utility>

namespace proptest {

// "(a, b)".
template <class... A>
std::string callArgs(const A&... args)
{
    std::string out = "(";
    ((out.append(out.size() > 1 ? ", " : "").append(std::to_string(args))), ...);
    out += ')';
    return out;
}

// A setter of one port's attribute, and a setter of the defaults: noted, then the block's own.
#define VN_TRACED_SETTER(Name)                                                                                  \
    void Name(int port, int v) override                                                                         \
    {                                                                                                           \
        HookTrace::note(this, #Name + callArgs(port, v));                                                       \
        Base::Name(port, v);                                                                                    \
    }
#define VN_TRACED_DEFAULT(Name)                                                                                 \
    void Name() override                                                                                        \
    {                                                                                                           \
        HookTrace::note(this, #Name "()");                                                                      \
        Base::Name();                                                                                           \
    }

template <class Base>
class Traced : public Base {
public:
    template <class... A>
    explicit Traced(A&&... args) : Base(std::forward<A>(args)...)
    {
    }

    VN_TRACED_SETTER(setCompInputPortDataTypeFcn)
    VN_TRACED_SETTER(setCompOutputPortDataTypeFcn)
    VN_TRACED_SETTER(setCompInputPortComplexSignalFcn)
    VN_TRACED_SETTER(setCompOutputPortComplexSignalFcn)
    VN_TRACED_SETTER(setCompInputPortUnitFcn)
    VN_TRACED_SETTER(setCompOutputPortUnitFcn)
    VN_TRACED_SETTER(setCompInputPortSymbolicDimsFcn)
    VN_TRACED_SETTER(setCompOutputPortSymbolicDimsFcn)
    VN_TRACED_DEFAULT(setDefaultCompiledPortDataTypeFcn)
    VN_TRACED_DEFAULT(setDefaultCompiledPortUnitFcn)
    VN_TRACED_DEFAULT(setDefaultCompiledPortComplexSignalsFcn)
    vnsvDiagnosticImpl* checkSFcnPortAttributes(int attribute) override
    {
        HookTrace::note(this, "checkSFcnPortAttributes" + callArgs(attribute));
        return Base::checkSFcnPortAttributes(attribute);
    }
    void PropagateOrSetPrmPortDataType(const VNPrmDesc* desc, int v) override
    {
        HookTrace::note(this, "PropagateOrSetPrmPortDataType" + callArgs(desc != nullptr ? desc->getID() : -1, v));
        Base::PropagateOrSetPrmPortDataType(desc, v);
    }
    void PropagateOrSetPrmPortComplexity(const VNPrmDesc* desc, int v) override
    {
        HookTrace::note(this, "PropagateOrSetPrmPortComplexity" + callArgs(desc != nullptr ? desc->getID() : -1, v));
        Base::PropagateOrSetPrmPortComplexity(desc, v);
    }
};

// A list handed to a block: the port, the list's records, the mode and whether a queue came.
inline std::string handedList(int port, const vnTypeInfo* list, int mode, const void* queue)
{
    std::string out = "(";
    out.append(std::to_string(port)).append(", ").append(text(runsOf(list))).append(", mode ");
    out.append(std::to_string(mode)).append(queue != nullptr ? ", queue)" : ", no queue)");
    return out;
}

template <class Base>
class TracedEng : public Traced<Base> {
public:
    using Traced<Base>::Traced;

    void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                      PropMgr& run) override
    {
        HookTrace::note(this, "SetCompInputPortTypePropInfo" + handedList(port, list, mode, queue));
        Base::SetCompInputPortTypePropInfo(block, port, list, mode, queue, run);
    }
    void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode, PropMgr::BlocksQ* queue,
                                       PropMgr& run) override
    {
        HookTrace::note(this, "SetCompOutputPortTypePropInfo" + handedList(port, list, mode, queue));
        Base::SetCompOutputPortTypePropInfo(block, port, list, mode, queue, run);
    }
};

template <class Base>
class TracedPort : public TracedEng<Base> {
public:
    using TracedEng<Base>::TracedEng;

    void setUnitId(int unitId) override
    {
        HookTrace::note(this, "setUnitId" + callArgs(unitId));
        Base::setUnitId(unitId);
    }
};

#undef VN_TRACED_SETTER
#undef VN_TRACED_DEFAULT

} // namespace proptest
