#pragma once
// The foundation's exception family. Every exception of the platform that a caller may turn into a
// diagnostic is an IException; a fatal exception (Korbelt::System::FatalException) is deliberately
// not one, so that `catch (const fl::except::IException&)` lets it pass on. Concrete exceptions also
// derive from a standard exception, so that code that knows only std::exception still sees a text.

#include "buildinfo/vn_export.hpp"

namespace fl::except {

class VN_EXPORT IException {
public:
    virtual ~IException();
    virtual const char* what() const noexcept = 0;

protected:
    IException() = default;
    IException(const IException&) = default;
    IException& operator=(const IException&) = default;
};

} // namespace fl::except
