#pragma once
// The type of a model-wide event: 7 initialize, 8 terminate, 9 reset, 10 reset with initialize; the
// engine defines the others.

namespace vnexec::execspec::clock {
using EventType = int;
}
