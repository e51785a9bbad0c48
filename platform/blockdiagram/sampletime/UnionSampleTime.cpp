/*
 * Builds one rate out of several and gives it a text, an ordering and a test for explicit tasks.
 * Construction takes two steps: the public constructor drops empty handles and checks the kind,
 * then the private one takes period and offset from the first member left. toString and compare
 * rely on that cleaning and dereference their own members without a null test.
 */
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"

#include <stdexcept>

namespace vnexec::execspec::sampletime {

namespace {

SampleTime::Members withoutEmpty(SampleTime::Members members)
{
    std::erase_if(members, [](const util::Handle<const SampleTime>& m) { return !m; });
    return members;
}

std::uint8_t checkedKind(std::uint8_t kind)
{
    if (kind != SampleTime::UNION && kind != SampleTime::MULTIPLE_INITIATORS) {
        throw std::invalid_argument("a rate made of several rates is a union or a rate of several initiators");
    }
    return kind;
}

} // namespace

UnionSampleTime::UnionSampleTime(Members members, std::uint8_t kind)
    : UnionSampleTime(Cleaned{withoutEmpty(std::move(members))}, checkedKind(kind))
{
}

// The base is initialized before mMembers, so front() is read while the list is still full; only
// then is it moved away.
UnionSampleTime::UnionSampleTime(Cleaned members, std::uint8_t kind)
    : SampleTime(kind, members.list.empty() ? -1.0 : members.list.front()->getPeriod(),
                 members.list.empty() ? 0.0 : members.list.front()->getOffset()),
      mMembers(std::move(members.list))
{
}

std::string UnionSampleTime::toString() const
{
    std::string text = "{";
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += mMembers[i]->toString();
    }
    text += '}';
    return text;
}

int UnionSampleTime::compare(const SampleTime& other) const
{
    // A union and a rate of several initiators are not compared member by member, even when their
    // members match.
    if (other.getKind() != getKind()) {
        return comparePlain(other);
    }
    const Members& theirs = other.getMembers();
    for (std::size_t i = 0; i < mMembers.size() && i < theirs.size(); ++i) {
        if (const int c = mMembers[i]->compare(*theirs[i])) {
            return c;
        }
    }
    // When the shared positions all compare equal, the shorter list sorts first: two members
    // against the same two plus a third give -1.
    return mMembers.size() < theirs.size() ? -1 : mMembers.size() > theirs.size() ? 1 : 0;
}

util::Handle<const SampleTime> UnionSampleTime::create(Members members, std::uint8_t kind)
{
    return std::make_shared<const UnionSampleTime>(std::move(members), kind);
}

bool UnionSampleTime::isUnionRateContainingOnlyRatesBoundToExplicitTasks(const util::Handle<const SampleTime>& rate)
{
    // An empty member list is refused here because the loop below would otherwise fall through to
    // true.
    if (!rate || (rate->getKind() != UNION && rate->getKind() != MULTIPLE_INITIATORS) || rate->getMembers().empty()) {
        return false;
    }
    for (const auto& member : rate->getMembers()) {
        if (!member->isBoundToExplicitTask()) {
            return false;
        }
    }
    return true;
}

} // namespace vnexec::execspec::sampletime
