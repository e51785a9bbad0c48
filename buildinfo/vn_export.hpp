#pragma once

// Every deliverable is built with hidden symbols; what the host binds by name, and every class whose
// type identity (RTTI, exceptions) crosses a library boundary, carries this mark.
#define VN_EXPORT __attribute__((visibility("default")))
