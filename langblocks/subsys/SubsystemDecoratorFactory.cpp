/*
 * Turns a decorator type into its decorator by indexing a constant table of functions, each of
 * which forwards to the getInstance of one concrete class.
 */
#include "langblocks/subsys/SubsystemDecoratorFactory.hpp"

#include "langblocks/foreach/ForDecorator.hpp"
#include "langblocks/foreach/ForEachDecorator.hpp"
#include "langblocks/foreach/WhileDecorator.hpp"
#include "langblocks/subsys/ActionPortDecorator.hpp"
#include "langblocks/subsys/EnablePortDecorator.hpp"
#include "langblocks/subsys/ResetPortDecorator.hpp"
#include "langblocks/subsys/TriggerPortDecorator.hpp"
#include "messages/FileStatics.hpp"

namespace {

template <class D>
SubsystemDecorator* instanceOf()
{
    return D::getInstance();
}

} // namespace

// The enum value is the index, so the entries must keep the order of SubsystemDecoratorType; type
// 4, for example, reaches ForDecorator.
const SubsystemDecoratorFactory::Callback SubsystemDecoratorFactory::fCallbackMap[8] = {
    &instanceOf<EnablePortDecorator>, &instanceOf<TriggerPortDecorator>, &instanceOf<ActionPortDecorator>,
    &instanceOf<ResetPortDecorator>,  &instanceOf<ForDecorator>,         &instanceOf<WhileDecorator>,
    &instanceOf<ForEachDecorator>,    nullptr};

SubsystemDecoratorFactory& SubsystemDecoratorFactory::getInstance()
{
    static SubsystemDecoratorFactory factory;
    return factory;
}

SubsystemDecorator* SubsystemDecoratorFactory::Create(SubsystemDecoratorType type) const
{
    // The upper bound also keeps the null entry at index 7 from being called.
    if (type < SUBSYSTEM_DECORATOR_ENABLE_PORT || type > SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR) {
        return nullptr;
    }
    return fCallbackMap[type]();
}

VN_FILE_STATICS();
