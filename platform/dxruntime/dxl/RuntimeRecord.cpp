#include "platform/dxruntime/dxl/RuntimeRecord.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace dxl {

namespace {

struct State {
    std::mutex mutex;
    RuntimeRecord record;
};

State& state()
{
    static State* s = new State; // outlives every static object that may still start a runtime
    return *s;
}

std::string escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return out;
        }
        start = tab + 1;
    }
}

} // namespace

// A record line is "call<TAB>name[<TAB>detail...]", "option<TAB>text" or "argument<TAB>text", texts
// in UTF-8 with backslash, line end, tab and carriage return escaped. Lines of another kind throw.
void RuntimeRecord::apply(std::string_view line)
{
    const auto f = fields(line);
    if (f[0] == "call" && f.size() >= 2) {
        calls.emplace_back(f[1]);
        if (f[1] == "dxlSetDvmState" && f.size() == 4) {
            dvmState = std::stoi(std::string(f[2]));
            dvmConfigGiven = f[3] == "config";
        } else if (f[1] == "dxlInitializeApplicationImpl") {
            options.emplace();
        } else if (f[1] == "dxlRunMain") {
            mainArguments.emplace();
        }
    } else if (f[0] == "option" && f.size() == 2 && options) {
        options->push_back(fl::i18n::to_ustring(unescape(f[1])));
    } else if (f[0] == "argument" && f.size() == 2 && mainArguments) {
        mainArguments->push_back(unescape(f[1]));
    } else {
        throw std::invalid_argument("not a runtime record line");
    }
}

// Each call's lines go to this process's record and, when one is named, to the record file.
void RuntimeRecord::record(const std::vector<std::string>& lines)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::string block;
    for (const auto& line : lines) {
        s.record.apply(line);
        block += line;
        block += '\n';
    }
    if (const char* file = std::getenv(kFileVariable); file != nullptr && *file != '\0') {
        std::ofstream(file, std::ios::app | std::ios::binary) << block;
    }
}

RuntimeRecord RuntimeRecord::current()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.record;
}

void RuntimeRecord::reset()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.record = RuntimeRecord();
}

std::optional<RuntimeRecord> RuntimeRecord::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    RuntimeRecord out;
    std::string line;
    try {
        while (std::getline(in, line)) {
            out.apply(line);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return out;
}

void RuntimeRecord::setupRuntimeEnvironment()
{
    record({"call\tdxlSetupRuntimeEnvironment"});
}

void RuntimeRecord::setDvmState(int state, bool configGiven)
{
    record({"call\tdxlSetDvmState\t" + std::to_string(state) + (configGiven ? "\tconfig" : "\tnull")});
}

void RuntimeRecord::initializeApplication(const std::vector<std::u16string>& options)
{
    std::vector<std::string> lines{"call\tdxlInitializeApplicationImpl\t" + std::to_string(options.size())};
    for (const auto& option : options) {
        lines.push_back("option\t" + escape(fl::i18n::to_string(option)));
    }
    record(lines);
}

void RuntimeRecord::runMain(int argc, const char* const* argv)
{
    std::vector<std::string> lines{"call\tdxlRunMain\t" + std::to_string(argc)};
    for (int i = 0; i < argc; ++i) {
        lines.push_back("argument\t" + escape(argv[i] != nullptr ? argv[i] : ""));
    }
    record(lines);
}

} // namespace dxl
