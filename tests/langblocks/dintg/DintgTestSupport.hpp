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
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>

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

constexpr auto kMode = static_cast<vnEvalParamsSimulationMode>(0);

// Integrators configured and evaluated as the engine does, with rates set by hand.
class DintgEvalTest : public DintgTest {
protected:
    // An integrator with evaluated gain and initial condition, evaluated once.
    DiscreteIntegratorBlock& evaluated(int reset, bool externalIC, bool sat, bool state)
    {
        DiscreteIntegratorBlock& d = fresh();
        setValues(d, {1.0});
        configure(d, reset, externalIC, sat, state);
        d.CheckPrmsAndCreateDlgPrmCache(kMode);
        return d;
    }
    static void configure(DiscreteIntegratorBlock& d, int reset, bool externalIC, bool sat, bool state)
    {
        d.setGrEnumParamValue(Prm::EXTERNAL_RESET, reset);
        d.setGrEnumParamValue(Prm::INITIAL_CONDITION_SOURCE, externalIC ? 1 : 0);
        d.setGrBooleanParamValue(Prm::SHOW_SATURATION_PORT, sat);
        d.setGrBooleanParamValue(Prm::SHOW_STATE_PORT, state);
    }
    static void setValues(DiscreteIntegratorBlock& d, std::initializer_list<double> gain, double ic = 0.0)
    {
        dxArray* g = dxCreateDoubleMatrix(1, gain.size());
        std::copy(gain.begin(), gain.end(), dxGetPr(g));
        d.setEvaledDlgPrmValue("gainval", g);
        d.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(ic));
    }
    // A periodic rate; a period of 0 or less gives an asynchronous (triggered) rate.
    static void setRate(DiscreteIntegratorBlock& d, double period)
    {
        if (period > 0) {
            d.registerBlockRate(VNBlock::createRate(period, 0.0));
        } else {
            d.registerBlockRate(std::make_shared<const vnexec::execspec::sampletime::SampleTime>(7, -1.0, -1.0));
        }
    }
    // A new integrator with a name of its own.
    DiscreteIntegratorBlock& fresh()
    {
        mNames.push_back(u"DTI" + std::u16string(1, static_cast<char16_t>(u'a' + mNames.size())));
        return dti(mNames.back().c_str());
    }
    std::vector<std::u16string> mNames;
};

} // namespace dintgtest
