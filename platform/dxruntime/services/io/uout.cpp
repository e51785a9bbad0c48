#include "platform/dxruntime/services/io/uout.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <iostream>

namespace services::io {

UOutStream uout;

UOutStream& UOutStream::operator<<(std::u16string_view text)
{
    std::cout << fl::i18n::to_string(text);
    return *this;
}

void UOutStream::flush()
{
    std::cout.flush();
}

UOutStream& endl(UOutStream& stream)
{
    stream << u"\n";
    stream.flush();
    return stream;
}

} // namespace services::io
