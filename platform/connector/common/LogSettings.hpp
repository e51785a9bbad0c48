#pragma once
// Where the connector's log goes and which of its records are written.
//
// The destination is a file path (empty: the log goes to no file). The file is opened for appending;
// one that does not exist is created readable and writable by its owner only, and a path whose last
// component is a symbolic link is refused, so the log cannot be redirected into another file through
// a link. Each record of a channel whose name begins with "connector" becomes one line
// "<channel> <event type> <text>".
//
// The channel settings enable event types per channel: entries "<channel>=<types>" separated by ";",
// "," or white space, where <types> is a number (decimal or 0x hexadecimal mask of the event types)
// or names of event types joined by "|" ("fatal_error", "error", "warning", "information",
// "verbose", "debug", "trace", "audit_success", "audit_failure", "all", "none"). Nothing is applied
// unless every entry is valid.

#include <string>

namespace connector::common {

// std::runtime_error when the file cannot be opened (the previous destination stays).
void setLogDestination(const std::string& destination);
// std::invalid_argument "Invalid log setting: " and the entry.
void setLogSpecification(const std::string& channels);

// The current destination ("" for none).
std::string logDestination();

} // namespace connector::common
