#pragma once
// Shared pieces of the function-call block tests: the identifier of a thrown diagnostic, a small
// non-virtual and virtual member of the signal type conversion family as another block library
// would derive them, and the engine's graphical source of a port before compilation.

#include "langblocks/fcncall/SignalTypeConversionBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/RecordingVNContext.hpp"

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

// Scripts the engine's graphical source of an input port: the line into it within the block's graph
// (the graphical view, at hand before compilation: virtual subsystems and their port blocks are
// sources like any other block).
inline void scriptGraphicalSources(vntest::RecordingVNContext& engine)
{
    engine.rec.answerWith("findSourceOfInputPort", [](const vntest::RecordedCall& c) {
        const auto* block = c.arg<const VNBlock*>(0);
        const vnPort* input = block->getGrInputPort(c.arg<int>(1));
        VNBlock* found = nullptr;
        int foundPort = -1;
        for (const auto& segment : block->getGraph()->getSegments()) {
            if (input != nullptr && segment->getDestPort() == input && segment->getSourcePort() != nullptr) {
                found = segment->getSourcePort()->getOwner();
                foundPort = segment->getSourcePort()->getIndex();
            }
        }
        *static_cast<VNBlock**>(c.arg<void*>(2)) = found;
        *static_cast<int*>(c.arg<void*>(3)) = foundPort;
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
}

} // namespace fctest
