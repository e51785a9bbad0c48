#pragma once
// Global data stores seen through model blocks.
//
// The path of a global data-store record that a referenced model exports: five fields separated by
// "|" (empty fields kept), the third and fourth the period and offset of the rate at which the
// model accesses the store.
//
// The rates at which the descendants of each model block access a global data store: the parent
// root diagram keeps them, for one compilation, in a table of its export-function information (a
// name to (rate, path of the model block that recorded it) entries, no two of one rate); every model
// block of the hierarchy compares its rates with those recorded and adds its own. The model block's
// operations on the table are defined beside the record (ModelRefBlock, "global data-store rates").

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

#include <string>
#include <string_view>

namespace mdlref::details {

struct GlobalDSMRecord {
    std::string f1;
    std::string f2;
    std::string f5;
    vnexec::execspec::rate::RateSpec rate;
};

// Splits the path; "rtInf" reads as positive infinity. A path without five fields, or a period or
// offset that is not a decimal number, throws a diagnostic naming the path and the identifier.
VN_EXPORT GlobalDSMRecord parseGlobalDSMPath(std::string_view path, std::string_view identifier);

} // namespace mdlref::details
