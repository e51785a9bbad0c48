#include "langblocks/mdlref/ModelRefGlobalDSMRecord.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <charconv>
#include <limits>
#include <vector>

namespace mdlref::details {

namespace {

[[noreturn]] void fail(std::string_view path, std::string_view identifier, std::string_view problem)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
        "global data-store record '" + std::string(identifier) + "' with path \"" + std::string(path) +
        "\": " + std::string(problem))));
}

double readNumber(std::string_view field, std::string_view path, std::string_view identifier)
{
    if (field == "rtInf") {
        return std::numeric_limits<double>::infinity();
    }
    double value = 0.0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end) {
        fail(path, identifier, "the rate field \"" + std::string(field) + "\" is not a number");
    }
    return value;
}

} // namespace

GlobalDSMRecord parseGlobalDSMPath(std::string_view path, std::string_view identifier)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = path.find('|', start);
        fields.push_back(path.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    if (fields.size() < 5) {
        fail(path, identifier, "it has fewer than five fields");
    }
    GlobalDSMRecord record;
    record.f1 = fields[0];
    record.f2 = fields[1];
    record.f5 = fields[4];
    const double period = readNumber(fields[2], path, identifier);
    const double offset = readNumber(fields[3], path, identifier);
    record.rate = vnexec::execspec::rate::RateSpec(period, offset);
    return record;
}

} // namespace mdlref::details
