#include "platform/dxruntime/dxo/Wrappable.hpp"

#include "platform/dxruntime/dxo/BindingRegistry.hpp"

namespace dxo::factory::full {

Wrappable::~Wrappable()
{
    basic::BindingRegistry::instance().withdraw(this);
}

} // namespace dxo::factory::full
