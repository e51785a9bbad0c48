#pragma once
// A constructor argument fixed when the service is set up.

#include <utility>

namespace connector::us_common {

template <class T>
struct Value {
    T value;
};

} // namespace connector::us_common
