#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"

vnsvString vnsVantricVersions::getCurrentReleaseName()
{
    static const vnsvString name(u"2025.1");
    return name;
}
