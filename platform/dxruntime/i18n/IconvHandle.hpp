// One iconv conversion descriptor, closed when it goes; the converters between the system's
// UTF-16 text and a named character set open one per call so that they stay usable from any thread.
#pragma once

#include <bit>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <string>
#include <vector>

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

    // Converts the whole input into `out` (text of the output's code units), one buffer at a time,
    // then ends a stateful encoding's shift sequence. At a unit that does not convert (or a sequence
    // cut off at the end), `onBad(position)` appends what stands for it, throws to stop, or answers
    // how many input bytes to pass over; the conversion goes on after them, so that what follows
    // still converts.
    template <class Out, class OnBad>
    void convertAll(std::vector<char>& input, std::size_t bufferUnits, Out& out, OnBad onBad) const
    {
        using Unit = typename Out::value_type;
        std::vector<Unit> buffer(bufferUnits);
        char* in = input.data();
        std::size_t inLeft = input.size();
        const auto run = [&](char** from, std::size_t* fromLeft) {
            char* outPtr = reinterpret_cast<char*>(buffer.data());
            std::size_t outLeft = buffer.size() * sizeof(Unit);
            const std::size_t rc = iconv(mHandle, from, fromLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer.data(), (buffer.size() * sizeof(Unit) - outLeft) / sizeof(Unit));
            return rc != static_cast<std::size_t>(-1) ? 0 : error;
        };
        while (inLeft > 0) {
            const int error = run(&in, &inLeft);
            if (error == 0) {
                break;
            }
            if (error == E2BIG) {
                continue;
            }
            const std::size_t skip = onBad(in);
            in += skip;
            inLeft -= skip;
        }
        run(nullptr, nullptr);
    }

private:
    iconv_t mHandle;
};

} // namespace fl::i18n::detail
