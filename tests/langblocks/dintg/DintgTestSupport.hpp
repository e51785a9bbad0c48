#pragma once
// Shared pieces of the Discrete-Time Integrator tests: a fixture whose builder makes integrators
// with the block's factory, and readers of diagnostics by message key.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <string>
#include <vector>

namespace dintgtest {

using Prm = DiscreteIntegratorBlockPrmDescs;

// The keys of a diagnostic's items, in order; the diagnostic is released.
inline std::vector<std::string> keysOf(vnsvDiagnosticImpl* diagnostic)
{
    std::vector<std::string> keys;
    if (diagnostic != nullptr) {
        for (const auto& item : diagnostic->items) {
            keys.push_back(item.message == nullptr ? std::string() : item.message->getKey());
        }
    }
    vnsvDiscardDiagnostic(diagnostic);
    return keys;
}

// The key of the diagnostic the call throws; empty when it returns normally.
template <class F>
std::string raisedKey(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.get_message_id().getKey();
    }
    return {};
}

class DintgTest : public lbtest::LangBlocksTest {
protected:
    DiscreteIntegratorBlock& dti(const char16_t* name = u"DTI", vnGraph* graph = nullptr)
    {
        return dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, name, 1, 1, graph));
    }
    static Prm& list() { return *Prm::getInstance(); }
    // Sets a parameter from its text as the engine does: through its descriptor.
    static vnsvDiagnosticImpl* setText(VNBlock& block, int index, const char* text)
    {
        dxArray* value = dxCreateString(text);
        vnsvDiagnosticImpl* diagnostic = block.getGrPrmDesc(index)->setInDx_Impl(&block, index, value);
        dxDestroyArray(value);
        return diagnostic;
    }
    static std::string text(const VNBlock& block, int index)
    {
        const char* t = block.getGrParamValue(index, false);
        return t == nullptr ? std::string("<none>") : std::string(t);
    }
};

} // namespace dintgtest
