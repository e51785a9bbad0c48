#pragma once
// The statics every source file of the modelling libraries ends with.
//
// A file's static initialiser runs when its library is loaded: first the eight diagnostic field keys,
// then the file's enumeration tables, feature switches, testing hooks and other statics, in source
// order. C++ constructs a file's namespace-scope objects in that order and destroys them in reverse
// at unload, so the pattern is: end the file with VN_FILE_STATICS(); followed by its tables
// (EnumMsgIdPairs arrays, EnumMsgIds), VN_DEFINE_FEATURE / VN_DEFINE_TESTING_HOOK lines and the rest.

#include <string>

namespace vnfilestatics {

struct DiagnosticFieldKeys {
    const std::u16string MDL_NAME{u"MDL_NAME"};
    const std::u16string CATEGORY{u"CATEGORY"};
    const std::u16string COMPONENT{u"COMPONENT"};
    const std::u16string PRIORITY{u"PRIORITY"};
    const std::u16string ACTION{u"ACTION"};
    const std::u16string UI{u"UI"};
    const std::u16string DOC{u"DOC"};
    const std::u16string STAGE{u"STAGE"};
};

} // namespace vnfilestatics

// The file's own copy of the eight keys, built before anything else the file defines below it.
#define VN_FILE_STATICS()                                                                      \
    namespace {                                                                                \
    [[maybe_unused]] const ::vnfilestatics::DiagnosticFieldKeys vn_file_diagnostic_field_keys; \
    }                                                                                          \
    static_assert(true, "")
