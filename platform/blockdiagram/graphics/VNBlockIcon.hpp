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
// Registers the icon of the key from a resource made elsewhere (a math-graphics resource).
VN_EXPORT void registerBlockIconFromResource(const std::string& key, const IconResource& resource);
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

// Icons drawn from a math-graphics text (a typeset formula).
namespace MathGraphics {

// The editor's builder of math-graphics resources; it is active only while the editor's graphics
// run (off until the editor, or a test, switches it on).
class VN_EXPORT ResourceBuilder {
public:
    static bool isActive() noexcept;
    static void setActive(bool on) noexcept;
};

// The default resource of the formula text: path "mathgraphics:" followed by the text, the text
// also under the option "equation".
VN_EXPORT IconResource defaultIconResource(const std::u16string& text);
// The name of the icon-data parameter that carries a block's formula text: "equation".
VN_EXPORT const std::string& defaultEquationParamName();

} // namespace MathGraphics

} // namespace VNBlockIcon
