#pragma once
// Instance parameters and their tables: a parameter has a name, an optional text and a value
// (vnid::ValueSpecification) that may carry a display text. The model workspace of a diagram
// (vnid::System) and the element of a block (vnid::Block) each keep such a table.

#include "buildinfo/vn_export.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vnid {

// A parameter's value: its text and, when given, the name it shows as.
struct Value {
    std::string text;
    std::optional<std::string> displayText;
};

class VN_EXPORT ValueSpecification {
public:
    class VN_EXPORT Impl {
    public:
        Impl() = default;
        explicit Impl(Value value) : mValue(std::move(value)) {}
        const Value& getValue() const noexcept { return mValue; }

    private:
        Value mValue;
    };
};

struct Parameter {
    std::string name;
    std::optional<std::string> optionalText;
    ValueSpecification::Impl valueSpecification;
};

// Parameters by name.
class VN_EXPORT ParameterTable {
public:
    // The parameter of that name; null when the table holds none.
    const Parameter* getParameter(const std::string& name) const;
    // Adds the parameter, or replaces the one of the same name.
    void setParameter(Parameter parameter);
    void removeParameter(const std::string& name);

private:
    std::map<std::string, Parameter> mParameters;
};

} // namespace vnid
