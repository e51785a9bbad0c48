#pragma once
// How a choice of an enumeration table shows: 0 an ordinary choice; 1 a valid stored value that a
// dialog does not list; 2 a valid stored value that carries a notice.
enum EnumStrValueVisibility : int {
    ENUM_STR_VISIBLE = 0,
    ENUM_STR_HIDDEN = 1,
    ENUM_STR_WITH_NOTICE = 2,
};
