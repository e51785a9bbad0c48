#pragma once
// The trace of the connectivity graphs, switched by the testing hook "SystemsEngineeringGraphDebug",
// and the joining of a range's texts for their printouts.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/vnsvUOStringStream.hpp"

#include <string>
#include <string_view>

VN_DECLARE_TESTING_HOOK(SystemsEngineeringGraphDebug);

namespace vn::sysarch::helpers {

// Whether tracing is on (the hook's value above 0); each call is one use of the hook.
VN_EXPORT bool graphTracingOn();
// "-- <function>: <message>" and a line end on the UTF-16 console stream.
VN_EXPORT void writeTraceLine(std::string_view function, std::u16string_view message);

// The texts of the range's elements, each made by the function, joined with ", " (an empty range
// gives an empty text).
template <class Range, class TextOf>
std::u16string prettyprint(const Range& range, TextOf textOf)
{
    vnsv::uostringstream out;
    bool first = true;
    for (const auto& element : range) {
        if (!first) {
            out << u", ";
        }
        first = false;
        out << textOf(element);
    }
    return out.str();
}

} // namespace vn::sysarch::helpers

// Writes the trace line, with the signature of the enclosing function, while tracing is on.
#define SYSTEMS_ENG_GRAPH_DEBUG(message)                                                 \
    do {                                                                                 \
        if (::vn::sysarch::helpers::graphTracingOn()) {                                  \
            ::vn::sysarch::helpers::writeTraceLine(__PRETTY_FUNCTION__, (message));      \
        }                                                                                \
    } while (false)
