#pragma once
// The editor's registry of block icons: an icon key names a graphics file (or resource) with its
// options; a block answers the key of its current icon (getBlockIconKey) and fills the parameters
// its icon shows (PrepareIconData).

#include "buildinfo/vn_export.hpp"

#include <map>
#include <string>

namespace VNBlockIcon {

// Options of a registered icon, by name.
using IconOptions = std::map<std::string, std::string>;

// One registration: where the icon comes from and its options.
struct VN_EXPORT IconResource {
    std::u16string path;
    IconOptions options;
};

// Registers (or registers again, replacing) the icon of the key.
VN_EXPORT void registerBlockIconFromResource(const std::string& key, const std::u16string& path,
                                             const IconOptions& options);
// The registration of the key, or null; the number of registrations made for it so far.
VN_EXPORT const IconResource* findBlockIcon(const std::string& key);
VN_EXPORT int getBlockIconRegistrationCount(const std::string& key);

// What a block's icon shows, filled by the block before the icon is drawn.
struct VN_EXPORT IconData {
    // A node of named text members.
    class VN_EXPORT ObjectNode {
    public:
        void setMember(const std::string& name, const std::u16string& value) { mMembers[name] = value; }
        // The member's text; null when it was never set.
        const std::u16string* getMember(const std::string& name) const;
        const std::map<std::string, std::u16string>& members() const noexcept { return mMembers; }

    private:
        std::map<std::string, std::u16string> mMembers;
    };

    ObjectNode parameters;
};

} // namespace VNBlockIcon
