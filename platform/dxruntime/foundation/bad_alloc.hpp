#pragma once
// The foundation's out-of-memory error: a standard bad_alloc that is also a foundation exception, so
// that callers turning foundation exceptions into diagnostics give the out-of-memory diagnostic.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <new>

namespace fl::except {

class VN_EXPORT bad_alloc : public std::bad_alloc, public virtual IException {
public:
    bad_alloc() = default;
    ~bad_alloc() override;
    const char* what() const noexcept override;
};

} // namespace fl::except
