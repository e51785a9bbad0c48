// One iconv conversion descriptor, closed when it goes; the converters between the system's
// UTF-16 text and a named character set open one per call so that they stay usable from any thread.
#pragma once

#include <bit>
#include <iconv.h>
#include <string>

namespace fl::i18n::detail {

inline constexpr const char* kUtf16Native = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class IconvHandle {
public:
    IconvHandle(const std::string& to, const std::string& from) : mHandle(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle()
    {
        if (valid()) {
            iconv_close(mHandle);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return mHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return mHandle; }

private:
    iconv_t mHandle;
};

} // namespace fl::i18n::detail
