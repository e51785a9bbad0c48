/*
 * Draws the loop text on a subsystem's icon and answers whether the subsystem runs conditionally,
 * in both cases by finding the While Iterator with iteratorOf and asking it. Without an iterator
 * the subsystem counts as unconditional.
 */
#include "langblocks/foreach/WhileDecorator.hpp"

#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

WhileDecorator* WhileDecorator::getInstance()
{
    static WhileDecorator instance;
    return &instance;
}

void WhileDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect*, const krrect* iconRect)
{
    const WhileIterBlock* iterator = iteratorOf(subsystem);
    // The value -1 matches neither loop kind, so a subsystem without an iterator hands
    // drawLoopText a null text.
    const int type = iterator == nullptr ? -1 : iterator->GetWhileType();
    const char16_t* text = type == WhileIterBlock::WHILE_LOOP      ? u"while { ... }"
                           : type == WhileIterBlock::DO_WHILE_LOOP ? u"do { ... } while"
                                                                   : nullptr;
    iterblock::drawLoopText(subsystem, window, iconRect, text);
}

bool WhileDecorator::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    const WhileIterBlock* iterator = iteratorOf(subsystem);
    return iterator != nullptr && iterator->IsConditionallyExecuted();
}

WhileDecorator::~WhileDecorator() = default;

VN_FILE_STATICS();
