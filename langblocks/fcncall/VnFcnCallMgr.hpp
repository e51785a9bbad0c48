#pragma once
// Static function-call operations of the language blocks, called by the engine.

#include "buildinfo/vn_export.hpp"

class VNCompBD;
class VnPortFcnCallArgsCache;

class VN_EXPORT VnFcnCallMgr {
public:
    // The compiled diagram's caches of port function-call arguments: the pre-compile one and the
    // compile-time one, each in a changeable and a constant form. Pass-through only: nothing is
    // made and no ownership passes; null when the diagram holds none.
    static VnPortFcnCallArgsCache* GetBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static const VnPortFcnCallArgsCache* GetConstBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static VnPortFcnCallArgsCache* GetBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static const VnPortFcnCallArgsCache* GetConstBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
};
