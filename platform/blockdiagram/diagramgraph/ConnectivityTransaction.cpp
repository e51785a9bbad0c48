/*
 * Both transaction forms and the block announcements write to one shared record, made of an event
 * log and a count of open scopes. A constructor raises the count and logs an opening, and the
 * destructor does the reverse, so nested scopes appear as nested pairs in the log. The log grows
 * until it is cleared, and nothing here locks it.
 */
#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

struct Recording {
    std::vector<ConnectivityTransaction::Event> events;
    int open = 0;
};

Recording& recording()
{
    static Recording r;
    return r;
}

} // namespace

ConnectivityTransaction::ConnectivityTransactionForVariants::ConnectivityTransactionForVariants()
{
    ++recording().open;
    recording().events.push_back({EventKind::Open, nullptr});
}

ConnectivityTransaction::ConnectivityTransactionForVariants::~ConnectivityTransactionForVariants()
{
    --recording().open;
    recording().events.push_back({EventKind::Close, nullptr});
}

void ConnectivityTransaction::portsOnVariantBasedBlockChanged(VNBlock* block)
{
    // The block is logged even when no transaction is open, and a null block is logged as it is.
    recording().events.push_back({EventKind::Changed, block});
}

const std::vector<ConnectivityTransaction::Event>& ConnectivityTransaction::recordedEvents() noexcept
{
    // This is the live log, not a copy: later events show up in it and may invalidate iterators
    // into it.
    return recording().events;
}

std::vector<std::string> ConnectivityTransaction::recordedTexts()
{
    std::vector<std::string> texts;
    for (const Event& e : recording().events) {
        switch (e.kind) {
        case EventKind::Open:
            texts.emplace_back("open");
            break;
        case EventKind::Close:
            texts.emplace_back("close");
            break;
        case EventKind::Changed:
            // The name is read now, not when the block was announced, so the block must still
            // exist and a rename in between shows the new name.
            texts.push_back(e.block == nullptr ? std::string("(null)") : fl::i18n::to_string(e.block->getName()));
            break;
        }
    }
    return texts;
}

void ConnectivityTransaction::clearRecording() noexcept
{
    // The open count stays, so a scope that spans the clearing still counts down correctly; its
    // "close" then stands in the log without an "open".
    recording().events.clear();
}

int ConnectivityTransaction::openCount() noexcept
{
    return recording().open;
}

VN_FILE_STATICS();

// --- the plain form

ConnectivityTransaction::ConnectivityTransaction()
{
    ++recording().open;
    recording().events.push_back({EventKind::Open, nullptr});
}

ConnectivityTransaction::~ConnectivityTransaction()
{
    --recording().open;
    recording().events.push_back({EventKind::Close, nullptr});
}
