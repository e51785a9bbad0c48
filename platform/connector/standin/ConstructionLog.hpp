#pragma once
// The record of the outside connector objects made in this process: for each, in the order made,
// its class and a text for each constructor input. The host's start can then be checked for what it
// built and what it handed to each constructor, in one table.
//
// Input texts: a text in double quotes (UTF-16 texts as UTF-8), numbers and flags as written, an
// address chain as its parts in parentheses, a shared pointer as the class of the object it holds
// (or "empty"), a map as "{key: value, ...}" in its own order, a list as "[item, ...]", a pattern
// as "/pattern/".

#include "platform/connector/Address.hpp"

#include <boost/regex.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace connector::standin {

struct Construction {
    std::string className;
    std::vector<std::string> inputs;

    friend bool operator==(const Construction&, const Construction&) = default;
};

class ConstructionLog {
public:
    static void record(Construction construction);
    // Everything recorded since the last clear, in order.
    static std::vector<Construction> records();
    // The records of one class, in order.
    static std::vector<Construction> recordsOf(const std::string& className);
    static void clear();
};

// The readable name of a type (namespaces included).
std::string typeName(const std::type_info& type);

// Texts of the input kinds.
std::string describe(const std::string& text);
std::string describe(const std::u16string& text);
std::string describe(const char* text);
std::string describe(bool flag);
std::string describe(const Address& address);
std::string describe(const boost::regex& pattern);
std::string describe(const std::ostream* stream);

template <class T>
requires std::is_arithmetic_v<T> std::string describe(T number)
{
    return std::to_string(number);
}

// The container forms, declared before any is defined so that each finds the others.
template <class T>
std::string describe(const std::shared_ptr<T>& pointer);
template <class T>
std::string describe(const boost::shared_ptr<T>& pointer);
template <class A, class B>
std::string describe(const std::pair<A, B>& pair);
template <class T>
std::string describe(const std::vector<T>& items);
template <class K, class V, class C, class A>
std::string describe(const std::map<K, V, C, A>& map);
template <class K, class V, class H, class E, class A>
std::string describe(const std::unordered_multimap<K, V, H, E, A>& map);

template <class T>
std::string describe(const std::shared_ptr<T>& pointer)
{
    if (!pointer) {
        return "empty";
    }
    if constexpr (std::is_polymorphic_v<T>) {
        return typeName(typeid(*pointer));
    } else {
        return typeName(typeid(T));
    }
}

template <class T>
std::string describe(const boost::shared_ptr<T>& pointer)
{
    if (!pointer) {
        return "empty";
    }
    if constexpr (std::is_polymorphic_v<T>) {
        return typeName(typeid(*pointer));
    } else {
        return typeName(typeid(T));
    }
}

template <class A, class B>
std::string describe(const std::pair<A, B>& pair)
{
    std::string text = describe(pair.first);
    text.append(": ");
    text.append(describe(pair.second));
    return text;
}

namespace detail {

template <class Range>
std::string joined(const Range& range, const char* open, const char* close)
{
    std::string text = open;
    bool first = true;
    for (const auto& item : range) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += describe(item);
    }
    text.append(close);
    return text;
}

} // namespace detail

template <class T>
std::string describe(const std::vector<T>& items)
{
    return detail::joined(items, "[", "]");
}

template <class K, class V, class C, class A>
std::string describe(const std::map<K, V, C, A>& map)
{
    return detail::joined(map, "{", "}");
}

template <class K, class V, class H, class E, class A>
std::string describe(const std::unordered_multimap<K, V, H, E, A>& map)
{
    // Its own order is unspecified: sorted, so that a text says the same each time.
    std::multimap<K, V> sorted(map.begin(), map.end());
    return detail::joined(sorted, "{", "}");
}

} // namespace connector::standin
