#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"

vnsvString vnsVantricVersions::getCurrentReleaseName()
{
    static const vnsvString name(u"2025.1");
    return name;
}

vnu::VantricVersion vnsVantricVersions::getVersion(const vnsvString& releaseName)
{
    // Digits, one dot, digits; anything else names no release.
    const std::u16string& text = releaseName.ustring();
    const std::size_t dot = text.find(u'.');
    const auto number = [&](std::size_t from, std::size_t to, int& out) {
        if (from >= to || to - from > 6) {
            return false;
        }
        int value = 0;
        for (std::size_t i = from; i < to; ++i) {
            if (text[i] < u'0' || text[i] > u'9') {
                return false;
            }
            value = value * 10 + (text[i] - u'0');
        }
        out = value;
        return true;
    };
    vnu::VantricVersion version;
    int major = 0;
    int minor = 0;
    if (dot != std::u16string::npos && number(0, dot, major) && number(dot + 1, text.size(), minor)) {
        version.major = major;
        version.minor = minor;
    }
    return version;
}
