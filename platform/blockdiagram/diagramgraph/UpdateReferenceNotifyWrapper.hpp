#pragma once
// Tells the editor that the link of the block with this handle is being refreshed from its library:
// while the scope lives the editor holds back what it would do for the block's removal and for the
// new block's arrival, and it treats both as one refresh when the scope closes. A scope.
//
// The stand-in keeps the handles of the scopes that are open, in opening order.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VN_EXPORT UpdateReferenceNotifyWrapper {
public:
    explicit UpdateReferenceNotifyWrapper(double blockHandle);
    ~UpdateReferenceNotifyWrapper();
    UpdateReferenceNotifyWrapper(const UpdateReferenceNotifyWrapper&) = delete;
    UpdateReferenceNotifyWrapper& operator=(const UpdateReferenceNotifyWrapper&) = delete;

    // The handles of the open scopes, the first opened first.
    static std::vector<double> openHandles();

private:
    double mHandle;
};
