/*
 * Converts a model's event ports to and from one comma-separated parameter text, and builds the
 * labels of periodic ports. Writing puts a two-character kind prefix before each port's label.
 * Reading splits the text at commas, makes a port per entry, checks the order of kinds and then
 * indexes the finished list. The recorded positions describe the list as it stood at that moment,
 * so a changed list needs recordEventPortLocations again.
 */
#include "langblocks/mdlref/ModelEventPortInfo.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <charconv>
#include <cmath>

const std::u16string ModelInitializePortInterface::mPortLabel = u"initialize";
const std::u16string ModelTerminatePortInterface::mPortLabel = u"terminate";

ModelEventPortInterface::~ModelEventPortInterface() = default;

// The event-port icons belong with the block's icon drawing, which is not part of this library yet.
void ModelEventPortInterface::drawIconInRect(const ModelRefBlock*, WinRec_tag*, const krrect*) const
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
        Vantric::General::InternalError("ModelEventPortInterface::drawIconInRect is not available")));
}

// Period "0.1", offset "0.05" and index "2" give the label "D2[0.1 0.05]"; with an empty offset it
// is "D2[0.1]".
ModelPeriodicEventPortInterface::ModelPeriodicEventPortInterface(std::u16string period, std::u16string offset,
                                                                 std::u16string tsIdx)
    : mPeriod(std::move(period)), mOffset(std::move(offset)), mTsIdx(std::move(tsIdx))
{
    // The extra 4 covers D, both brackets and the blank. The members are read because the
    // parameters have already been moved from.
    mLabel.reserve(mTsIdx.size() + mPeriod.size() + mOffset.size() + 4);
    mLabel += u'D';
    mLabel += mTsIdx;
    mLabel += u'[';
    mLabel += mPeriod;
    if (!mOffset.empty()) {
        mLabel += u' ';
        mLabel += mOffset;
    }
    mLabel += u']';
}

// Positions count from 0 and -1 means no such port. For initialize, reset, reset, terminate,
// periodic, the resets span 1 to 2, terminate is 3 and the periodic range is 4 to 4. First and
// last enclose only one kind as long as ports of that kind are adjacent.
void ModelEventPortInfo::recordEventPortLocations() noexcept
{
    mFirstResetIdx = mLastResetIdx = mFirstPeriodicIdx = mLastPeriodicIdx = mTerminateIdx = -1;
    for (int i = 0; i < getNumEventPorts(); ++i) {
        switch (mEventPorts[static_cast<std::size_t>(i)]->getKind()) {
        case ModelEventPortKind::Reset:
            if (mFirstResetIdx == -1) {
                mFirstResetIdx = i;
            }
            mLastResetIdx = i;
            break;
        case ModelEventPortKind::PeriodicEvent:
            if (mFirstPeriodicIdx == -1) {
                mFirstPeriodicIdx = i;
            }
            mLastPeriodicIdx = i;
            break;
        case ModelEventPortKind::Terminate:
            mTerminateIdx = i;
            break;
        case ModelEventPortKind::Initialize:
            break;
        }
    }
}

std::u16string ModelEventPortInfo::toParamText() const
{
    std::u16string text;
    for (const auto& port : mEventPorts) {
        // The prefix makes every written entry non-empty, so non-empty text means a port came
        // before and a comma is due.
        if (!text.empty()) {
            text += u',';
        }
        switch (port->getKind()) {
        case ModelEventPortKind::Initialize:
            text += u"I:";
            break;
        case ModelEventPortKind::Reset:
            text += u"R:";
            break;
        case ModelEventPortKind::Terminate:
            text += u"T:";
            break;
        case ModelEventPortKind::PeriodicEvent:
            text += u"P:";
            break;
        }
        text += port->getPortLabel();
    }
    return text;
}

// Accepts a finite decimal number with optional blanks or tabs around it, such as " 0.1 ", and
// leaves value untouched on failure.
bool parseModelEventPortNumber(const std::u16string& text, double& value) noexcept
{
    std::string word;
    for (const char16_t c : text) {
        // Rejecting non-ASCII characters first keeps the narrowing cast below from turning one
        // into a different, valid character.
        if (c > 0x7f) {
            return false;
        }
        word += static_cast<char>(c);
    }
    const std::size_t first = word.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t last = word.find_last_not_of(" \t");
    const char* begin = word.data() + first;
    const char* end = word.data() + last + 1;
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // The stop check refuses trailing text, as in "0.1s"; the finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Builds the list in a local object, so out changes only on success; on failure badEntry holds the
// entry that was refused.
bool ModelEventPortInfo::fromParamText(const std::u16string& text, ModelEventPortInfo& out, std::u16string& badEntry)
{
    ModelEventPortInfo info;
    // No ports read as the empty text, so the empty text is no ports (not one unreadable entry).
    if (!text.empty()) {
        int periodicCount = 0;
        // The block finds each kind of port by the order the list always has (initialize, resets,
        // terminate, periodic events): a list out of that order would make it take one kind of
        // port for another.
        int lastKind = -1;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(u',', start);
            const std::u16string token =
                text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
            // An entry shorter than two characters is allowed here. An empty one, from a doubled
            // or trailing comma, matches no prefix, has no brackets and is refused below with an
            // empty badEntry.
            const std::u16string prefix = token.substr(0, 2);
            const std::size_t before = info.mEventPorts.size();
            if (prefix == u"I:") {
                info.mEventPorts.push_back(std::make_shared<ModelInitializePortInterface>());
            } else if (prefix == u"T:") {
                info.mEventPorts.push_back(std::make_shared<ModelTerminatePortInterface>());
            } else if (prefix == u"R:") {
                info.mEventPorts.push_back(std::make_shared<ModelResetPortInterface>(token.substr(2), false));
            } else {
                // Anything else is a periodic event, unless it names a kind of its own.
                if (token.size() >= 2 && token[1] == u':' && token[0] != u'P') {
                    badEntry = token;
                    return false;
                }
                const std::size_t open = token.find(u'[', 1);
                const std::size_t close = token.find(u']', 1);
                if (open == std::u16string::npos || close == std::u16string::npos || close < open) {
                    badEntry = token;
                    return false;
                }
                const std::u16string inside = token.substr(open + 1, close - open - 1);
                const std::size_t blank = inside.find(u' ');
                // "P:D1[0.1 0.05]" gives period "0.1" and offset "0.05". A leading blank leaves
                // the period empty, which the number check refuses.
                std::u16string period = blank == std::u16string::npos ? inside : inside.substr(0, blank);
                std::u16string offset = blank == std::u16string::npos ? std::u16string() : inside.substr(blank + 1);
                // Used only to validate; the port keeps the period and offset as text, in their
                // original spelling.
                double number = 0.0;
                if (!parseModelEventPortNumber(period, number) ||
                    (!offset.empty() && !parseModelEventPortNumber(offset, number))) {
                    badEntry = token;
                    return false;
                }
                // Periodic ports are renumbered from 1 in list order; whatever index stands before
                // the bracket is ignored.
                ++periodicCount;
                const std::string index = std::to_string(periodicCount);
                info.mEventPorts.push_back(std::make_shared<ModelPeriodicEventPortInterface>(
                    std::move(period), std::move(offset), std::u16string(index.begin(), index.end())));
            }
            if (info.mEventPorts.size() > before) {
                const auto kind = static_cast<int>(info.mEventPorts.back()->getKind());
                const bool repeatable = kind == static_cast<int>(ModelEventPortKind::Reset) ||
                                        kind == static_cast<int>(ModelEventPortKind::PeriodicEvent);
                // Compares enumerator values, so these must rise in the list's order. A second
                // "I:" is refused as a repeat, and a reset after "T:" as a step back.
                if (kind < lastKind || (kind == lastKind && !repeatable)) {
                    badEntry = token;
                    return false;
                }
                lastKind = kind;
            }
            if (comma == std::u16string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    // Must run before the move, so that out receives positions that match its ports.
    info.recordEventPortLocations();
    out = std::move(info);
    return true;
}
