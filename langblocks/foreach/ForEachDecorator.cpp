#include "langblocks/foreach/ForEachDecorator.hpp"

#include "messages/FileStatics.hpp"

ForEachDecorator* ForEachDecorator::getInstance()
{
    static ForEachDecorator instance;
    return &instance;
}

SubsystemDecoratorType ForEachDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR;
}

void ForEachDecorator::PostDrawIcon(SubsystemBlock*, WinRec_tag*, const krrect*, const krrect*) {}

ForEachDecorator::~ForEachDecorator() = default;

VN_FILE_STATICS();
