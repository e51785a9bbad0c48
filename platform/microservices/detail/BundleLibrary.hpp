#pragma once
// Bundle libraries: a shared library whose resource section (".us_resources") holds a ZIP archive
// with "<bundle name>/manifest.json", a JSON object whose "bundle.name" names the bundle and its C
// exports: "_us_bundle_activator_instance_<name>" (the activator) and
// "_us_set_bundle_context_instance_<name>" (takes the bundle's context, null when it stops).
//
// A library is loaded once per process and stays loaded: objects it made may outlive the framework
// that loaded it.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace us::detail {

class BundleRecord;
class FrameworkCore;

// The manifest of the bundle library at path, as text and as JSON; nothing when the file is not an
// ELF library or has no resource section. std::runtime_error when the section holds no readable
// manifest (or, for the JSON, none with a "bundle.name").
std::optional<std::string> readBundleManifestText(const std::string& path);
std::optional<nlohmann::json> readBundleManifest(const std::string& path);

// Installs the library at location, or each bundle library below the folder location in path
// order; a library already installed gives its bundle again.
std::vector<std::shared_ptr<BundleRecord>> installBundles(FrameworkCore& core, const std::string& location);

} // namespace us::detail
