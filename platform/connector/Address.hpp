#pragma once
// The address a message is sent to: a chain of service addresses ("connector/http/session", ...),
// taken stage by stage. The parts are kept as given; a part that begins with "?" is no different.

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace connector {

class Address {
public:
    static constexpr std::size_t maxParts = 8;

    // The empty chain.
    Address() = default;

    // A chain of up to eight parts, in the order given.
    template <class... Parts>
        requires(sizeof...(Parts) >= 1 && sizeof...(Parts) <= maxParts &&
                 (std::constructible_from<std::string, Parts> && ...))
    explicit Address(Parts&&... parts)
    {
        chain.reserve(sizeof...(Parts));
        (chain.emplace_back(std::forward<Parts>(parts)), ...);
    }

    const std::vector<std::string>& parts() const noexcept { return chain; }
    std::size_t size() const noexcept { return chain.size(); }
    bool empty() const noexcept { return chain.empty(); }
    const std::string& operator[](std::size_t index) const { return chain.at(index); }

    friend bool operator==(const Address&, const Address&) = default;
    friend std::strong_ordering operator<=>(const Address& a, const Address& b) { return a.chain <=> b.chain; }

private:
    std::vector<std::string> chain;
};

} // namespace connector
