#pragma once
// The count of operator new calls in the benchmark program (its replacement counts each one).

namespace archbench {

long allocations() noexcept;

} // namespace archbench
