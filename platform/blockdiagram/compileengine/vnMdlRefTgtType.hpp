#pragma once
// The kind of target a referenced model is compiled for: the simulation target, or the target of
// generated code. Passed through unchanged by most of those who receive it.

enum vnMdlRefTgtType : int {
    MDLREF_NO_TGT = 0,
    MDLREF_SIM_TGT = 1,
    MDLREF_CODE_TGT = 2,
};
