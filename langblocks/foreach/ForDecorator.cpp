/*
 * Draws the loop text on the subsystem's icon and decides whether the loop might run no iteration,
 * which it reads from the upstream source for an external count and from the limit for an internal
 * one.
 */
#include "langblocks/foreach/ForDecorator.hpp"

#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

ForDecorator* ForDecorator::getInstance()
{
    static ForDecorator instance;
    return &instance;
}

void ForDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect*, const krrect* iconRect)
{
    iterblock::drawLoopText(subsystem, window, iconRect, u"for { ... }");
}

bool ForDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    const ForIterBlock* iterator = iteratorOf(subsystem);
    if (iterator == nullptr) {
        return false;
    }
    if (iterator->GetIterationSource() == 1) {
        return !iterator->IsIterationSourceNonZero();
    }
    // A limit of 3 answers false; 0, or the -1 of a missing value, answers true.
    return iterator->GetIterationLimit() <= 0;
}

ForDecorator::~ForDecorator() = default;

VN_FILE_STATICS();
