#pragma once
// Whether dimensions are fully known for the state of a block: each record of the chain has a
// number of dimensions other than 0 and -1, a width other than -1 and, with two or more
// dimensions, no dimension of -1.

#include "platform/blockdiagram/typesystem/VnDims.hpp"

namespace vn_propagation {

inline bool isFullyKnownDims(const VnDims& dims)
{
    for (const VnDims* d = &dims; d != nullptr; d = d->getNext()) {
        const int n = d->getNumDims();
        if (n == 0 || n == -1 || d->getWidth() == -1) {
            return false;
        }
        if (n >= 2) {
            for (int i = 0; i < n; ++i) {
                if (d->getDim(i) == -1) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace vn_propagation
