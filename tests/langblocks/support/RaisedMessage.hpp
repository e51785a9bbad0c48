#pragma once
// The message a call raises, read as its identifier and argument texts, so tests compare it whole
// and a failure prints it.

#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace lbtest {

// A message: its identifier and its arguments as UTF-8 texts (numbers in decimal).
struct Message {
    std::string id;
    std::vector<std::string> args;
    bool operator==(const Message&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& m)
    {
        out << (m.id.empty() ? "<nothing>" : m.id) << "(";
        for (std::size_t i = 0; i < m.args.size(); ++i) {
            out << (i == 0 ? "" : ", ") << '"' << m.args[i] << '"';
        }
        return out << ")";
    }
};

inline Message messageOf(const resource_core::BaseMsgID& message)
{
    Message m{message.getName(), {}};
    for (const auto& argument : message.getArguments()) {
        if (const auto* u = std::get_if<std::u16string>(&argument)) {
            m.args.push_back(fl::i18n::to_string(*u));
        } else if (const auto* s = std::get_if<std::string>(&argument)) {
            m.args.push_back(*s);
        } else if (const auto* i = std::get_if<std::int64_t>(&argument)) {
            m.args.push_back(std::to_string(*i));
        }
    }
    return m;
}

// The message the call raises as a thrown diagnostic; an empty id when it returns normally.
template <class F>
Message raised(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return messageOf(e.get_message_id());
    }
    return {};
}

} // namespace lbtest
