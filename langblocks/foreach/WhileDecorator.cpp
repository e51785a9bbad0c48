#include "langblocks/foreach/WhileDecorator.hpp"

#include "messages/FileStatics.hpp"

WhileDecorator* WhileDecorator::getInstance()
{
    static WhileDecorator instance;
    return &instance;
}

SubsystemDecoratorType WhileDecorator::getType() const
{
    return SUBSYSTEM_DECORATOR_WHILE_ITERATOR;
}

void WhileDecorator::PostDrawIcon(SubsystemBlock*, WinRec_tag*, const krrect*, const krrect*) {}

WhileDecorator::~WhileDecorator() = default;

VN_FILE_STATICS();
