/*
 * Maps each icon key to its latest resource and a count of registrations, for the whole process,
 * and builds math-graphics resources in the form the registry takes. The builder's active flag is
 * separate state that neither the registry nor defaultIconResource consults.
 */
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"

namespace VNBlockIcon {

namespace {

struct Registration {
    IconResource resource;
    int count = 0;
};

// Icons are registered by block factories on the engine's thread.
std::map<std::string, Registration>& registry()
{
    // Built on the first call, so registering works even while other files' statics are being
    // initialized.
    static std::map<std::string, Registration> icons;
    return icons;
}

} // namespace

void registerBlockIconFromResource(const std::string& key, const std::u16string& path, const IconOptions& options)
{
    // A new key starts with count 0, so its first registration leaves 1; a repeat replaces the
    // resource and counts on.
    Registration& entry = registry()[key];
    entry.resource = IconResource{path, options};
    ++entry.count;
}

void registerBlockIconFromResource(const std::string& key, const IconResource& resource)
{
    Registration& entry = registry()[key];
    entry.resource = resource;
    ++entry.count;
}

const IconResource* findBlockIcon(const std::string& key)
{
    const auto it = registry().find(key);
    // The pointer stays valid while other keys are added, but registering this key again changes
    // what it points to.
    return it == registry().end() ? nullptr : &it->second.resource;
}

int getBlockIconRegistrationCount(const std::string& key)
{
    const auto it = registry().find(key);
    return it == registry().end() ? 0 : it->second.count;
}

const std::u16string* IconData::ObjectNode::getMember(const std::string& name) const
{
    const auto it = mMembers.find(name);
    return it == mMembers.end() ? nullptr : &it->second;
}

namespace MathGraphics {

namespace {

bool gBuilderActive = false;

} // namespace

bool ResourceBuilder::isActive() noexcept
{
    return gBuilderActive;
}

void ResourceBuilder::setActive(bool on) noexcept
{
    gBuilderActive = on;
}

const std::string& defaultEquationParamName()
{
    static const std::string name("equation");
    return name;
}

IconResource defaultIconResource(const std::u16string& text)
{
    std::string equation;
    for (char16_t c : text) {
        // The option is a narrow string, so each UTF-16 unit beyond ASCII becomes one '?'; the
        // path keeps the full text.
        equation.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return IconResource{u"mathgraphics:" + text, IconOptions{{"equation", equation}}};
}

} // namespace MathGraphics

} // namespace VNBlockIcon
