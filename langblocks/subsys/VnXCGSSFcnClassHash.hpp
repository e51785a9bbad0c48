#pragma once
// A root diagram's table from subsystem block to the reference of its function class (or of its
// class-method class) in generated code. The table owns the references it holds: a reference whose
// entry is replaced or removed is deleted, once, and the references left go with the table.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/baseutil/VnHash.hpp"

class QBInterface;
class SubsystemBlock;

class VN_EXPORT VnXCGSSFcnClassHash final : public VnHash<SubsystemBlock, QBInterface> {
public:
    // Made in the platform's memory context with the pointer-key functions, the load factors 0.2 and
    // 0.8 and the sizes 8, 8, 8, 16 and 32.
    VnXCGSSFcnClassHash();
    ~VnXCGSSFcnClassHash() override;

protected:
    void releaseValue(QBInterface* reference) override;
};
