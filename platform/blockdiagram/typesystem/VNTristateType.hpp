#pragma once
// A three-state answer: not set, no (1), yes (2).

enum VNTristateType : int {
    VN_TRISTATE_UNSET = 0,
    VN_TRISTATE_FALSE = 1,
    VN_TRISTATE_TRUE = 2,
};
