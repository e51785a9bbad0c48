#pragma once
// The callable wrappers through which descriptors reach a block's own getter and setter of a
// parameter value. An unset wrapper counts as absent (the parameter then cannot be read or set, or
// has no default); calling one throws boost::bad_function_call ("call to empty boost::function").
//
//   setter      MSetter<Block, Value>:     (block, new value, parameter index) -> diagnostic or null
//   getter      MGetter<Block, Value>:     (block, parameter index) -> value
//   default     MDefGetter<Block, Value>:  (block) -> default value
//
// Value is the value type as the callable receives it (bool, int, const std::u16string&, ...); a
// getter declared with a const block pointer binds as well.

#include <boost/function.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

class vnsvDiagnosticImpl;

namespace prmdesc {

template <class Block, class Value>
class MSetter : public boost::function<vnsvDiagnosticImpl*(Block*, Value, int)> {
public:
    MSetter() = default;
    // From any callable of the shape (a function, a lambda, a boost::function).
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, MSetter>)
    MSetter(F&& f) : boost::function<vnsvDiagnosticImpl*(Block*, Value, int)>(std::forward<F>(f))
    {
    }
};

template <class Block, class Value>
class MGetter : public boost::function<Value(Block*, int)> {
public:
    MGetter() = default;
    // From any callable of the shape (a function, a lambda, a boost::function).
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, MGetter>)
    MGetter(F&& f) : boost::function<Value(Block*, int)>(std::forward<F>(f))
    {
    }
};

template <class Block, class Value>
class MDefGetter : public boost::function<Value(Block*)> {
public:
    MDefGetter() = default;
    // From any callable of the shape (a function, a lambda, a boost::function).
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, MDefGetter>)
    MDefGetter(F&& f) : boost::function<Value(Block*)>(std::forward<F>(f))
    {
    }
};

// The library's undefined callables: empty wrappers, shared process-wide.
template <class Block, class Value>
const MSetter<Block, Value>& UndefinedSetter()
{
    static const MSetter<Block, Value> undefined;
    return undefined;
}

template <class Block, class Value>
const MGetter<Block, Value>& UndefinedGetter()
{
    static const MGetter<Block, Value> undefined;
    return undefined;
}

template <class Block, class Value>
const MDefGetter<Block, Value>& UndefinedDefGetter()
{
    static const MDefGetter<Block, Value> undefined;
    return undefined;
}

} // namespace prmdesc
