#pragma once
// The glyph refreshes of the state-access blocks, as the editor's styler sees them: while an object
// of this class lives the graphics layer is set up, and it reads the styler's calls made since it was
// made (the styler is the process's one, "Korbelt.TestStylerForBlockUpdate", made on first refresh).

#include "platform/blockdiagram/graphics/DiagramStyle.hpp"

#include <vector>

namespace lbtest {

class GlyphRefreshes {
public:
    GlyphRefreshes()
    {
        if (diagram::style::Styler* s = styler()) {
            s->clearCallLog();
            mApplied = s->getApplyCount();
            mRemoved = s->getRemoveCount();
        }
    }
    // The refreshed blocks, by handle, in order (one entry per applied class).
    std::vector<double> handles() const
    {
        std::vector<double> refreshed;
        if (const diagram::style::Styler* s = styler()) {
            for (const auto& call : s->getCallLog()) {
                if (call.applied) {
                    refreshed.push_back(call.handle);
                }
            }
        }
        return refreshed;
    }
    // The styler's applyClass and removeClass calls since this object was made.
    int applied() const { return styler() == nullptr ? 0 : styler()->getApplyCount() - mApplied; }
    int removed() const { return styler() == nullptr ? 0 : styler()->getRemoveCount() - mRemoved; }
    static diagram::style::Styler* styler() { return diagram::style::getStyler(u"Korbelt.TestStylerForBlockUpdate"); }

private:
    diagram::style::ScopedGraphicsLayer mLayer;
    int mApplied = 0;
    int mRemoved = 0;
};

} // namespace lbtest
