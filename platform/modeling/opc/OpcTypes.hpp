#pragma once
// Small value types shared by the package model and its physical containers.

#include <cstdint>

namespace opc::interfaces {

// How a package is opened: read an existing one, write a new one, or edit an existing one in place.
enum OpenMode : std::int32_t {
    OPEN_READ = 0,
    OPEN_WRITE = 1,
    OPEN_EDIT = 2,
};

// How a part's bytes are stored in the container. Packed content (enciphered parts, archives)
// gains nothing from deflating, so it is stored as it is.
enum CompressionType : std::int32_t {
    COMPRESSION_NORMAL = 0,  // deflate, level 6
    COMPRESSION_MAXIMUM = 1, // deflate, level 9
    COMPRESSION_NONE = 2,    // stored
};

} // namespace opc::interfaces
