#pragma once
// Static function-call operations of the language blocks, called by the engine.

#include "buildinfo/vn_export.hpp"

class VNBlock;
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

    // The function-call machinery's record of the root inputs and outputs of an export-function model.
    class VN_EXPORT RootIOFcnCallInfo {
    public:
        // The function-call generator block inserted for a root function-call inport, looked up by
        // the inport's port number in its diagram (null: none).
        static VNBlock* getRootInportFcnCallGenBlock(const VNBlock* inport);
    };
};
