#pragma once
// Process-wide activity flags of the port interface model. A long operation (a reference update, an
// incremental load, copying a graph from scratch ...) takes a token of its flag at its start and
// lets it go at its end, also when it ends by an exception; while any copy of a flag's token lives,
// the flag reads active, here and in the outside engine. Activations nest freely: an activation
// while the flag is active hands out the live token again.

#include "buildinfo/vn_export.hpp"

#include <memory>

namespace vn::interfaceModel::utils {

class VN_EXPORT ScopedCounter {
public:
    // A token of an activity: a shared pointer that owns nothing.
    using Token = std::shared_ptr<const void>;

    static Token activateUpdateReference();
    static bool isActiveUpdateReference() noexcept;
    static Token activateUpdateLibraryBlock();
    static bool isActiveUpdateLibraryBlock() noexcept;
    static Token activateIncrementalLoad();
    static bool isActiveIncrementalLoad() noexcept;
    static Token activateBusLabelProp();
    static bool isActiveBusLabelProp() noexcept;
    static Token activateSegmentLabelCommandExecution();
    static bool isActiveSegmentLabelCommandExecution() noexcept;
    static Token activateCopyFromScratch();
    static bool isActiveCopyFromScratch() noexcept;
    static Token activateExpandPortBlock();
    static bool isActiveExpandPortBlock() noexcept;
    static Token activateTransferMastershipTo();
    static bool isActiveTransferMastershipTo() noexcept;
    static Token activateExpandPortBlockNoRider();
    static bool isActiveExpandPortBlockNoRider() noexcept;
    static Token activateConvertCompositePortToScalarPort();
    static bool isActiveConvertCompositePortToScalarPort() noexcept;
};

} // namespace vn::interfaceModel::utils
