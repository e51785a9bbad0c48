#pragma once
// Shared pieces of the function-call block tests: the identifier of a thrown diagnostic, and a small
// non-virtual and virtual member of the signal type conversion family as another block library
// would derive them.

#include "langblocks/fcncall/SignalTypeConversionBlock.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"

#include <functional>
#include <string>
#include <vector>

namespace fctest {

// What a call threw: the identifiers of the diagnostic's items and the diagnostic (empty when the
// call threw nothing).
struct Raised {
    std::vector<std::string> ids;
    vnsvDiagnosticImpl diagnostic;
};

inline Raised raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        Raised r;
        for (const auto& item : e.diagnostic().items) {
            r.ids.push_back(item.identifier());
        }
        r.diagnostic = e.diagnostic();
        return r;
    }
    return {};
}

inline std::string firstId(const std::function<void()>& call)
{
    Raised r = raised(call);
    return r.ids.empty() ? std::string() : r.ids.front();
}

class TestNonVirtualConversion final : public NonVirtualSignalTypeConversionBlock {
public:
    TestNonVirtualConversion(InternalBlockTypeEnum type, VnBlockContext* context)
        : NonVirtualSignalTypeConversionBlock(type, context)
    {
    }
    VNBlock* Clone() const override { return new TestNonVirtualConversion(*this); }
};

class TestVirtualConversion final : public VirtualSignalTypeConversionBlock {
public:
    TestVirtualConversion(InternalBlockTypeEnum type, VnBlockContext* context)
        : VirtualSignalTypeConversionBlock(type, context)
    {
    }
    VNBlock* Clone() const override { return new TestVirtualConversion(*this); }
    bool isActivelyModifyingAttributes() const override { return modifies; }
    bool modifies = true;
};

} // namespace fctest
