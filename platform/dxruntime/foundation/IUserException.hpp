#pragma once
// A foundation exception meant for the user: its message is what the user is shown.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"

namespace fl::except {

class VN_EXPORT IUserException : public virtual IMsgIDException {
public:
    ~IUserException() override;

protected:
    IUserException() = default;
    IUserException(const IUserException&) = default;
    IUserException& operator=(const IUserException&) = default;
};

} // namespace fl::except
