#pragma once
// The editor's event tags that graphical events carry (the outside event enumeration; only the
// values the language blocks raise are named).

enum VN_Event_Type_Tag : int {
    VN_EVENT_BLOCK_INSTANTIATED = 14,      // a block was instantiated from its library block
    VN_EVENT_BLOCK_UNINSTANTIATED = 15,    // a linked block became a Reference block again
    VN_EVENT_LIBRARY_BLOCK_UPDATED = 19,   // a library block was updated from a linked block
    VN_EVENT_BLOCK_INSTANTIATION_DONE = 26 // an instantiation finished (after tag 14)
};
