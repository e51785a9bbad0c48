#pragma once
// The bus-propagation interface offered to blocks of other libraries: one operation a block must
// give, and one query that answers false unless the block says otherwise. Operations the interface
// declares without a name carry placeholder names.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT VnBusPropBlockInterface {
public:
    virtual ~VnBusPropBlockInterface() {}
    virtual void unnamedOperation() = 0;
    virtual bool unnamedQuery() const { return false; }
};
