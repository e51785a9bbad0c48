#pragma once
// The sample-time library's shared handle: shared ownership with an atomic count.

#include <memory>

namespace vnexec::execspec::util {

template <class T>
using Handle = std::shared_ptr<T>;

} // namespace vnexec::execspec::util
