#pragma once
// A signal's dimensions mode: -1 inherited, 0 fixed size, 1 variable size.

#include <cstdint>

struct DimensionsMode_T {
    std::int32_t mode = -1;
};
