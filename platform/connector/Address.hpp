#pragma once
// The address a message is sent to: a chain of service addresses ("connector/http/session", ...),
// taken stage by stage. The parts are kept as given; a part that begins with "?" is no different.

#include <compare>
#include <concepts>
#include <cstddef>
#include <memory>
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
        auto built = std::make_shared<std::vector<std::string>>();
        built->reserve(sizeof...(Parts));
        (built->emplace_back(std::forward<Parts>(parts)), ...);
        chain = std::move(built);
    }

    const std::vector<std::string>& parts() const noexcept { return chain ? *chain : none(); }
    std::size_t size() const noexcept { return parts().size(); }
    bool empty() const noexcept { return parts().empty(); }
    const std::string& operator[](std::size_t index) const { return parts().at(index); }

    friend bool operator==(const Address& a, const Address& b)
    {
        return a.chain == b.chain || a.parts() == b.parts();
    }
    friend std::strong_ordering operator<=>(const Address& a, const Address& b) { return a.parts() <=> b.parts(); }

private:
    static const std::vector<std::string>& none() noexcept
    {
        static const std::vector<std::string> empty;
        return empty;
    }

    // The parts never change once built, so copies share them: a chain is copied at every stage a
    // message passes.
    std::shared_ptr<const std::vector<std::string>> chain;
};

} // namespace connector
