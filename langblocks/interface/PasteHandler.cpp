/*
 * Remembers the renames decided during a paste so that later blocks can ask for them. Adding and
 * looking up build the same three-part key, which the hash below folds into one number, and both
 * work on the last stack entry. With an empty stack, additions are dropped and lookups return
 * nothing.
 */
#include "langblocks/interface/PasteHandler.hpp"

#include "langblocks/interface/CopyHandlerImpl.hpp"
#include "messages/FileStatics.hpp"

#include <cstdint>

namespace PortInterface {

namespace {

// The classic combine step in 64-bit arithmetic (boost's own 64-bit hash_combine mixes differently,
// so it is written out).
std::uint64_t combine(std::uint64_t seed, std::uint64_t value) noexcept
{
    // Mixing in the shifted seed makes the result depend on the order of the values; overflow
    // simply wraps, as the type is unsigned.
    return seed ^ (value + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t hashRange(const std::u16string& text) noexcept
{
    std::uint64_t seed = 0;
    for (const char16_t unit : text) {
        seed = combine(seed, unit);
    }
    return seed;
}

} // namespace

std::size_t PasteRenameKeyHash::operator()(const PasteRenameKey& key) const noexcept
{
    std::uint64_t seed = 0;
    seed = combine(seed, hashRange(key.name));
    // The level is sign-extended first, so -1, the level used for whole port names, becomes 64 one
    // bits.
    seed = combine(seed, static_cast<std::uint64_t>(static_cast<std::int64_t>(key.level)));
    seed = combine(seed, hashRange(key.part));
    return static_cast<std::size_t>(seed);
}

PasteHandler::PasteHandler() : mImpl(new Impl) {}

PasteHandler::~PasteHandler()
{
    // Impl is only declared in the class's header, so the delete has to stand where its full
    // definition is included.
    delete mImpl;
}

PasteHandler& PasteHandler::getInstance()
{
    static PasteHandler handler;
    return handler;
}

bool PasteHandler::isPasteActive()
{
    return !getInstance().impl().stack.empty();
}

void PasteHandler::addToPasteRenameMap(const vnGraph*, const std::u16string& name, int level,
                                       const std::u16string& part, const std::u16string& newName)
{
    std::vector<Impl::PasteInfo>& stack = getInstance().impl().stack;
    if (!stack.empty()) {
        stack.back().renames.try_emplace(PasteRenameKey{name, level, part}, newName);
    }
}

std::optional<std::u16string> PasteHandler::lookupPasteRenameMap(const vnGraph*, const std::u16string& name,
                                                                 int level, const std::u16string& part)
{
    const std::vector<Impl::PasteInfo>& stack = getInstance().impl().stack;
    if (stack.empty()) {
        return std::nullopt;
    }
    const auto it = stack.back().renames.find(PasteRenameKey{name, level, part});
    if (it == stack.back().renames.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace PortInterface

VN_FILE_STATICS();
