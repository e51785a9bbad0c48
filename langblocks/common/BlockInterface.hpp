#pragma once
// Block interfaces that live in modules loaded on demand, found through the module map under their
// key and kept for the process once made.

#include "buildinfo/vn_export.hpp"

class ToWksBlockInterface;

class VN_EXPORT BlockInterface {
public:
    // The interface of the kind; null while the module map cannot make it (asked again next time).
    template <class Interface>
    static Interface* getInterface();
};

// The To Workspace block's interface, under the key "ConstructToWksInterface".
template <>
VN_EXPORT ToWksBlockInterface* BlockInterface::getInterface<ToWksBlockInterface>();
