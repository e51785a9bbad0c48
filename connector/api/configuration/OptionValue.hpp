#pragma once
// The value of a configuration option. Readers test the index (which()), so the order of the
// alternatives is part of the interface and must never change:
//   0 bool, 1 int, 2 unsigned int, 3 double, 4 std::u16string, 5 std::string,
//   6 std::vector<bool>, 7 std::vector<int>, 8 std::vector<unsigned int>, 9 std::vector<double>,
//   10 std::vector<std::string>, 11 std::vector<std::u16string>.
// Nothing converts between alternatives. Beware that a string literal converts to bool, not to a
// string: build texts as std::string or std::u16string.

#include <boost/variant.hpp>

#include <string>
#include <vector>

namespace connector::configuration {

using OptionValue = boost::variant<bool, int, unsigned int, double, std::u16string, std::string, std::vector<bool>,
                                   std::vector<int>, std::vector<unsigned int>, std::vector<double>,
                                   std::vector<std::string>, std::vector<std::u16string>>;

} // namespace connector::configuration
