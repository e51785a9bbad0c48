#pragma once
// What the For and While Iterator tests share: a subsystem with the host's blocks, the engine's
// evaluation of a parameter written directly (values, data type, complexity), the warnings reported
// as messages, a coverage object the blocks reach through their coverage method, and the drawing
// calls of a window.

#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/coverage/VnModelCoverage.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ittest {

// Gives dialog parameter `index` the value the engine's evaluation would: the numbers as a double
// row (complex with the flag), with the data type (-1: none recorded).
inline void setEvaluated(VNBlock& block, int index, const std::vector<double>& values, int dataType = -1,
                         bool complex = false)
{
    dxArray_tag* array = dxCreateDoubleMatrix(1, values.size(), complex ? dxCOMPLEX : dxREAL);
    std::copy(values.begin(), values.end(), dxGetPr(array));
    vnParamValue& entry = block.getGrDynamicInfo()->values.at(static_cast<std::size_t>(index));
    entry.evaluatedValue = std::shared_ptr<const dxArray_tag>(array, [](const dxArray_tag* a) {
        dxDestroyArray(const_cast<dxArray_tag*>(a));
    });
    block.setGrEvaluatedPrmAttribs(index, dataType, complex);
}

inline std::vector<lbtest::Message> warnings()
{
    std::vector<lbtest::Message> v;
    for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
        if (!d.items.empty() && d.items.front().message != nullptr) {
            v.push_back(lbtest::messageOf(*d.items.front().message));
        }
    }
    return v;
}

inline std::string path(const VNBlock& block)
{
    return fl::i18n::to_string(block.getFullPath(false));
}

inline bool drew(const WinRec_tag& window, const std::string& call)
{
    return std::find(window.calls.begin(), window.calls.end(), call) != window.calls.end();
}

// The calls from the first one naming `from` on (all of them when none does).
inline std::vector<std::string> callsFrom(const WinRec_tag& window, const std::string& from)
{
    auto it = std::find(window.calls.begin(), window.calls.end(), from);
    return std::vector<std::string>(it == window.calls.end() ? window.calls.begin() : it, window.calls.end());
}

// One coverage object for every block of a test, reached through the blocks' coverage method.
struct CoverageScope {
    static VnModelCoverage*& current()
    {
        static VnModelCoverage* object = nullptr;
        return object;
    }
    static VnModelCoverage* method(const VNBlock*) { return current(); }

    CoverageScope() { current() = &coverage; }
    ~CoverageScope() { current() = nullptr; }
    CoverageScope(const CoverageScope&) = delete;
    CoverageScope& operator=(const CoverageScope&) = delete;

    // Makes the block take part in coverage: an id, ready, the method.
    static void enroll(const VNBlock& block, int id = 1)
    {
        VNCompBlockPlatformInfo::setCompCoverageId(&block, id);
        VNCompBlockPlatformInfo::setCompIsModelCovReady(&block, true);
        VNCompBlockPlatformInfo::setCompCovMethod(&block, &CoverageScope::method);
    }

    // The outcomes recorded on decision d of the block.
    std::vector<bool> outcomes(const VNBlock& block, std::size_t d)
    {
        std::vector<bool> v;
        const std::vector<VnModelCoverage::Recorder>* list = coverage.findRecorderList(block.getHandle());
        if (list != nullptr && d < list->size()) {
            for (const VnModelCoverage::RunTimeRecord& r : (*list)[d].records) {
                v.push_back(r.outcome);
            }
        }
        return v;
    }

    VnModelCoverage coverage;
};

// A subsystem's own output task: counts its runs and tells when it is destroyed.
class InnerTask final : public SubsystemTask {
public:
    InnerTask(int& runs, int& destroyed) : mRuns(runs), mDestroyed(destroyed) {}
    ~InnerTask() override { ++mDestroyed; }
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { ++mRuns; }

private:
    int& mRuns;
    int& mDestroyed;
};

class IteratorTest : public lbtest::LangBlocksTest {
protected:
    IteratorTest() { vnsv::clearRecordedWarnings(); }
    ~IteratorTest() override { vnsv::clearRecordedWarnings(); }

    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"Loop", 1, 1);
};

} // namespace ittest
