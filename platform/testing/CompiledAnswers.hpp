#pragma once
// What a compiled diagram answers, in a form two diagrams built alike share: blocks by full path
// (handles and addresses differ between diagrams), data types by name, rates by their text.
//
//   vntest::CompiledAnswers live = vntest::compiledAnswersOf(b);
//   vntest::CompiledAnswers fresh = vntest::compiledAnswersOf(other);
//   if (auto d = live.firstDifference(fresh)) { ... d->key, d->mine, d->theirs ... }
//
// compiledAnswersOf covers what the builder's compile leaves: the system list, the compiled block
// order, and per listed block its owning system, sorted-order index, block and port rates,
// simulation record (system and place) and compiled port attributes (data type, dimensions,
// complexity, unit). Callers add their own answers (add) in an order of their choosing.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
class VNRootBD;

namespace vntest {

class DiagramBuilder;

class CompiledAnswers {
public:
    struct Difference {
        std::size_t index = 0; // the first entry that differs
        std::string key;       // its key (this side's, else the other's)
        std::string mine;      // "(none)" where this side has no such entry
        std::string theirs;
    };

    void add(std::string key, std::string value) { mEntries.emplace_back(std::move(key), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& entries() const noexcept { return mEntries; }
    // The first place where the two lists differ, in key or value; none when they are equal.
    std::optional<Difference> firstDifference(const CompiledAnswers& other) const;
    // One entry per line, "key = value".
    std::string text() const;

private:
    std::vector<std::pair<std::string, std::string>> mEntries;
};

// The block's full path as UTF-8.
std::string pathOf(const VNBlock* block);
// A data type id by its name in the diagram's table ("-1" unset, "#id" when the table has none).
std::string dataTypeName(const VNRootBD& diagram, int id);

// What the builder's last compile answers (empty before the first).
CompiledAnswers compiledAnswersOf(DiagramBuilder& builder);

} // namespace vntest
