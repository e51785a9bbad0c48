// Specified periodic rates of the function-call port groups of an export-function model block: the
// check of the parent's sources after propagation, and the run-time sample-hit query.

#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/SecondIsMultipleOfFirst.hpp"
#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
namespace legacy = vnexec::execspec::sampletime::legacy;
using SampleTimeHandle = VNBlock::SampleTimeHandle;

// A compiled source rate with its wrapper looked through once.
SampleTimeHandle unwrapped(SampleTimeHandle rate)
{
    // Both the kind and the dynamic type must say wrapper; if the cast fails, the handle comes
    // back unchanged. A wrapper inside a wrapper is not opened further, and a null handle passes
    // straight through.
    if (rate != nullptr && rate->getKind() == SampleTime::WRAPPER) {
        if (const auto* wrapper = dynamic_cast<const vnexec::execspec::sampletime::WrapperSampleTime*>(rate.get())) {
            return wrapper->getWrapped();
        }
    }
    return rate;
}

// One source as the rate check needs it. The position of an entry in the vector is also its column
// in the sample-hit checker, so entries that are skipped must stay in place.
struct CollectedSource {
    const VNBlock* block = nullptr;
    SampleTimeHandle rate;
};

// The multiple of `first` that `second` is, or 0 when it is none.
double multipleOrZero(double first, double second) noexcept
{
    double multiple = 0.0;
    vnu::secondIsMultipleOfFirst(first, second, multiple);
    return multiple;
}

} // namespace

// Compares each group's specified period and offset with the compiled rates of its sources. A
// source that runs faster by a whole multiple is accepted, and the multiples are stored in
// mSampleHitChecker, from which expFcnMdlHasSpecifiedSampleHit() later decides whether a given
// call falls on a specified hit.
void ModelRefBlock::checkExpFcnMdlSpecifiedPeriodicSampleTime()
{
    // Dropping the old checker first keeps multiples from an earlier run out of this one. With no
    // checker, the hit query answers true for every port.
    mSampleHitChecker.reset();
    if (mFcnCallPortGroups.empty()) {
        return;
    }
    const VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    const bool variableStep = compiled != nullptr && compiled->getCompSolverIsVariableStep();
    const double h = compiled == nullptr ? 0.0 : compiled->getCompFixedStepSize();
    const bool schedulingChecks = enableExpFcnMdlSchedulingChecks();
    const int groupCount = static_cast<int>(mFcnCallPortGroups.size());
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();

    // The checker is made only for the first faster source; a failed allocation is reported as such.
    auto makeChecker = [&]() {
        if (mSampleHitChecker != nullptr) {
            return;
        }
        try {
            mSampleHitChecker = ExpFcnMdlSampleHitChecker::create(!variableStep, groupCount);
        } catch (const std::bad_alloc&) {
            ThrowException(vnsvCreateOutOfMemoryDiagnostic());
        }
    };

    std::vector<CollectedSource> sources;
    for (int i = 0; i < groupCount; ++i) {
        const FcnCallPortGroup& group = mFcnCallPortGroups[static_cast<std::size_t>(i)];
        // An inherited rate specifies nothing to compare the sources with.
        if (group.mPreCompRateType == SampleTime::INHERITED) {
            continue;
        }
        sources.clear();
        if (const VneActSrcs* active = vneGetActSrcs(this, group.mFcnCallInputPort)) {
            for (const VneActSrc& src : *active) {
                sources.push_back(
                    {src.getBlock(), unwrapped(engine.getCompiledOutputPortSampleTime(src.getBlock(), src.getPort(), 0))});
            }
        }
        const double ps = group.mPreCompPeriod;
        const double os = group.mPreCompOffset;
        bool rowSized = false;
        for (std::size_t j = 0; j < sources.size(); ++j) {
            const SampleTimeHandle& rate = sources[j].rate;
            // Skipping a source here does not shift the others: j still advances, so column
            // numbers keep matching positions in the source list.
            if (rate == nullptr || rate->getKind() == SampleTime::CONSTANT) {
                continue;
            }
            const VNBlock* source = sources[j].block;
            const std::u16string sourcePath = source == nullptr ? std::u16string() : source->getFullPath();
            const std::u16string inportName = mdlref::GetInportNameFromBlockPrmInSubclass(this, group.mFcnCallInputPort);
            const std::u16string specified =
                fl::i18n::to_ustring(vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(ps, os));
            // A source that is purely asynchronous has no period to compare with the specified
            // one, so it is rejected before the period is read.
            if (legacy::ContainsOnlySpecificAsync(rate, false)) {
                CreateDiagnosticAndThrow(Vantric::FcnCall::ExpFcnMdlCompAndSpecifiedSampleTimeMismatch2(
                                             getFullPath(), inportName, specified, sourcePath),
                                         "");
            }
            const int kind = rate->getKind();
            if (kind != SampleTime::PERIODIC_WITH_OFFSET && kind != SampleTime::PERIODIC) {
                continue;
            }
            const double p = rate->getPeriod();
            const double o = rate->getOffset();
            if (schedulingChecks) {
                // With scheduling checks on, the comparison is exact, without tolerance, and no
                // multiple is accepted. The continue below then means that no checker is created
                // in this mode.
                if (p != ps || o != os) {
                    CreateDiagnosticAndThrow(Vantric::FcnCall::ExpFcnMdlCompAndSpecifiedSampleTimeNotEqual(
                                                 getFullPath(), inportName, specified, sourcePath, rate->toString()),
                                             "");
                }
                continue;
            }
            double d = 0.0;
            bool accepted = false;
            // A source with an offset of its own must match both period and offset within
            // tolerance; faster multiples are considered just for sources without offset. Setting
            // d to 1 marks the source as needing no hit test.
            if (o != 0.0) {
                accepted = legacy::AlmostEqual(p, ps) && legacy::AlmostEqual(o, os);
                d = 1.0;
            } else {
                double offsetMultiple = 0.0;
                // The source period must divide the specified period and any nonzero specified
                // offset. A source at 0.1 with 0.3 and offset 0.2 specified is accepted with d =
                // 3; an offset of 0.25 is refused, since no hit of the source falls there.
                accepted = vnu::secondIsMultipleOfFirst(p, ps, d) &&
                           (os == 0.0 || vnu::secondIsMultipleOfFirst(p, os, offsetMultiple));
            }
            if (!accepted) {
                CreateDiagnosticAndThrow(Vantric::FcnCall::ExpFcnMdlCompAndSpecifiedSampleTimeMismatch(
                                             getFullPath(), inportName, specified, sourcePath, rate->toString(),
                                             sourcePath, specified),
                                         "");
            }
            // A source at the specified rate calls the function exactly when it is due, so its
            // calls need no filtering.
            if (d == 1.0) {
                continue;
            }
            makeChecker();
            const int col = static_cast<int>(j);
            if (variableStep) {
                // In a variable-step parent each source has its own column. The row is sized to
                // the full source list at the first faster source, before any of its entries is
                // written.
                if (!rowSized) {
                    try {
                        mSampleHitChecker->resizeRow(i, static_cast<int>(sources.size()));
                    } catch (const std::bad_alloc&) {
                        ThrowException(vnsvCreateOutOfMemoryDiagnostic());
                    }
                    rowSized = true;
                }
                mSampleHitChecker->setPeriodMultiple(i, col, d);
                mSampleHitChecker->setOffsetMultiple(i, col, os > 0.0 ? multipleOrZero(p, os) : 0.0);
                // In a fixed-step parent one entry in column 0 serves the whole row. The values
                // come from h, ps and os alone, so a later source of the same group would give the
                // same numbers. With h = 0.05 and a specified period of 0.3 the multiple is 6.
                mSampleHitChecker->setTaskId(engine.getTIDForSampleTime(root, rate), i, col);
            } else if (mSampleHitChecker->getPeriodMultiple(i, 0) == 0.0) {
                // Counted in the parent's fundamental steps: the source's own rate does not enter.
                mSampleHitChecker->setPeriodMultiple(i, 0, multipleOrZero(h, ps));
                mSampleHitChecker->setOffsetMultiple(i, 0, os > 0.0 ? multipleOrZero(h, os) : 0.0);
            }
        }
    }
}

// Passes a nonzero start time on to the checker. It has an effect only after
// checkExpFcnMdlSpecifiedPeriodicSampleTime() has created one, so it must be called later than
// that method.
void ModelRefBlock::setTStartToCompTsMultiple(const VNRootBD* parentRoot, double tStart)
{
    if (mSampleHitChecker != nullptr && !legacy::AlmostEqual(tStart, 0.0)) {
        mSampleHitChecker->setStartTime(parentRoot, tStart);
    }
}

// Tells whether the current call of the function at this port falls on its specified rate.
// Whatever has no stored multiple to test, be it a missing checker, a port outside the groups or
// an unset entry, answers true and lets the call through.
bool ModelRefBlock::expFcnMdlHasSpecifiedSampleHit(int port, int col) const
{
    const ExpFcnMdlSampleHitChecker* checker = mSampleHitChecker.get();
    if (checker == nullptr) {
        return true;
    }
    // A port outside every group has no entry to test against.
    const int row = getPortGroupOfPort(port, true);
    if (row < 0) {
        return true;
    }
    const double d = checker->getPeriodMultiple(row, col);
    if (d <= 0.0) {
        return true;
    }
    // Counts ticks from the specified offset. With d = 3, offset multiple 1 and start count 0, a
    // current count of 4 gives x = 3, a hit, while 5 gives x = 4, no hit.
    const double x = checker->getStartCount(row, col) +
                     checker->getCurrentCount(VNRootBlockPlatformInfo::getGrBlockDiagram(this), row, col) -
                     checker->getOffsetMultiple(row, col);
    if (x == 0.0) {
        return true;
    }
    double multiple = 0.0;
    // The sign is dropped because x is negative while the count is still below the offset.
    return vnu::secondIsMultipleOfFirst(d, std::fabs(x), multiple);
}
