#pragma once
// A foundation exception that carries a message identifier. Callers compare a caught exception with
// a message by its identifier text ("Vantric:protectedModel:ProtectedModelWrongPassword").

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <string>

namespace fl::except {

class VN_EXPORT IMsgIDException : public virtual IException {
public:
    ~IMsgIDException() override;

    virtual const resource_core::BaseMsgID& get_message_id() const noexcept = 0;

    // The identifier text of this exception's message.
    std::string get_error_id() const { return get_error_id(get_message_id()); }
    // The identifier text of a message: its external catalogue name, ":" and its key.
    static std::string get_error_id(const resource_core::BaseMsgID& message) { return message.getName(); }

protected:
    IMsgIDException() = default;
    IMsgIDException(const IMsgIDException&) = default;
    IMsgIDException& operator=(const IMsgIDException&) = default;
};

} // namespace fl::except
