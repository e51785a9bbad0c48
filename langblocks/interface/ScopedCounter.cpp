/*
 * Keeps one weak reference per activity and derives the active state from whether a token for it
 * still lives. Activating hands out a shared token, the query asks whether the weak reference has
 * expired, and no explicit reset exists. A macro generates the public pair of methods for each
 * activity on top of two local helpers.
 */
#include "langblocks/interface/ScopedCounter.hpp"

#include "messages/FileStatics.hpp"

#include <array>
#include <cstdint>

namespace vn::interfaceModel::utils {

namespace {

// The values index gFlags, so NUM_ACTIVITIES must stay last to give the array its size.
enum Activity : std::size_t {
    UPDATE_REFERENCE,
    UPDATE_LIBRARY_BLOCK,
    INCREMENTAL_LOAD,
    BUS_LABEL_PROP,
    SEGMENT_LABEL_COMMAND_EXECUTION,
    COPY_FROM_SCRATCH,
    EXPAND_PORT_BLOCK,
    TRANSFER_MASTERSHIP_TO,
    EXPAND_PORT_BLOCK_NO_RIDER,
    CONVERT_COMPOSITE_PORT_TO_SCALAR_PORT,
    NUM_ACTIVITIES
};

// One weak reference per activity: empty while the activity is not running.
std::array<std::weak_ptr<const void>, NUM_ACTIVITIES> gFlags;

// A nested call gets a copy of the live token, so the flag stays active until the outer and the
// inner holder have both let go, in whichever order.
ScopedCounter::Token activate(Activity activity)
{
    std::weak_ptr<const void>& flag = gFlags[activity];
    if (ScopedCounter::Token live = flag.lock()) {
        return live;
    }
    // The token owns nothing: a fixed marker that is never read, and a deleter that does nothing.
    const void* marker = reinterpret_cast<const void*>(std::uintptr_t{0xDEADBEEF});
    // The marker must not be null: a token tests true by its pointer, so with a null one the
    // lock() test above would fail for a running activity. The deleter keeps the shared pointer
    // from calling delete on the marker.
    ScopedCounter::Token token(marker, [](const void*) {});
    // Stored weakly; a shared copy here would keep the activity active for good.
    flag = token;
    return token;
}

bool isActive(Activity activity) noexcept
{
    return !gFlags[activity].expired();
}

} // namespace

// The unqualified activate and isActive reach the local helpers only as long as ScopedCounter has
// no members of those names.
#define VN_SCOPED_COUNTER_FLAG(Name, activity)                                                                         \
    ScopedCounter::Token ScopedCounter::activate##Name()                                                               \
    {                                                                                                                  \
        return activate(activity);                                                                                     \
    }                                                                                                                  \
    bool ScopedCounter::isActive##Name() noexcept                                                                      \
    {                                                                                                                  \
        return isActive(activity);                                                                                     \
    }

// A new activity needs an enumerator, a line here and the two declarations in the class.
VN_SCOPED_COUNTER_FLAG(UpdateReference, UPDATE_REFERENCE)
VN_SCOPED_COUNTER_FLAG(UpdateLibraryBlock, UPDATE_LIBRARY_BLOCK)
VN_SCOPED_COUNTER_FLAG(IncrementalLoad, INCREMENTAL_LOAD)
VN_SCOPED_COUNTER_FLAG(BusLabelProp, BUS_LABEL_PROP)
VN_SCOPED_COUNTER_FLAG(SegmentLabelCommandExecution, SEGMENT_LABEL_COMMAND_EXECUTION)
VN_SCOPED_COUNTER_FLAG(CopyFromScratch, COPY_FROM_SCRATCH)
VN_SCOPED_COUNTER_FLAG(ExpandPortBlock, EXPAND_PORT_BLOCK)
VN_SCOPED_COUNTER_FLAG(TransferMastershipTo, TRANSFER_MASTERSHIP_TO)
VN_SCOPED_COUNTER_FLAG(ExpandPortBlockNoRider, EXPAND_PORT_BLOCK_NO_RIDER)
VN_SCOPED_COUNTER_FLAG(ConvertCompositePortToScalarPort, CONVERT_COMPOSITE_PORT_TO_SCALAR_PORT)

#undef VN_SCOPED_COUNTER_FLAG

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
