#include "langblocks/foreach/ForDecorator.hpp"

#include "messages/FileStatics.hpp"

ForDecorator* ForDecorator::getInstance()
{
    static ForDecorator instance;
    return &instance;
}

SubsystemDecoratorType ForDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_FOR_ITERATOR;
}

void ForDecorator::PostDrawIcon(SubsystemBlock*, WinRec_tag*, const krrect*, const krrect*) {}

ForDecorator::~ForDecorator() = default;

VN_FILE_STATICS();
