#pragma once
// Errors of the packaging library. Every failure of the package model, the ZIP container, the XML
// layer and the stream helpers is an opc::Exception whose text says what went wrong and where; a file
// that the operating system refuses to open or create for lack of permission is the narrower
// opc::model::PackagePermissionDenied, so that writers can tell the two apart.

#include "buildinfo/vn_export.hpp"

#include <stdexcept>
#include <string>

namespace opc {

class VN_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& what) : std::runtime_error(what) {}
    ~Exception() override;
};

namespace model {

class VN_EXPORT PackagePermissionDenied : public opc::Exception {
public:
    explicit PackagePermissionDenied(const std::string& what) : opc::Exception(what) {}
    ~PackagePermissionDenied() override;
};

} // namespace model
} // namespace opc
