#pragma once
// The bytes of a file, read whole, as the model-file readers take their input.
//
// A file is read only up to the XML parser's size bound (opc::xml::getDefaultXmlLimits): anything
// longer could never be parsed, so it is refused before it is held in memory.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class VN_EXPORT vnsStream {
public:
    vnsStream() = default;
    explicit vnsStream(std::string bytes) : mBytes(std::move(bytes)) {}

    // The whole file. A file that cannot be opened or read, or that is longer than the bound, throws
    // fl::except::Exception of Vantric:ModelFile:CannotLoad with the file name and the reason.
    static vnsStream getFileBuffer(const vnsvString& fileName);

    std::string_view view() const noexcept { return mBytes; }
    std::size_t size() const noexcept { return mBytes.size(); }

private:
    std::string mBytes;
};
