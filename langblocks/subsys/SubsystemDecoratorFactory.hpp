#pragma once
// Hands out the shared decorator instance of each decorator type. Stateless; one instance for the
// process.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/SubsystemDecorator.hpp"

class VN_EXPORT SubsystemDecoratorFactory {
public:
    using Callback = SubsystemDecorator* (*)();

    static SubsystemDecoratorFactory& getInstance();

    // The shared decorator of the type (0 to 6); null for any other type.
    SubsystemDecorator* Create(SubsystemDecoratorType type) const;

    // The getInstance functions in type order (enable, trigger, action, reset, For, While, For Each),
    // then an empty entry.
    static const Callback fCallbackMap[8];

private:
    SubsystemDecoratorFactory() = default;
};
