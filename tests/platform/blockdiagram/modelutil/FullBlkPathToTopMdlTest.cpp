#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FullBlkPathToTopMdl, EveryNewlineOfAPathElementBecomesOneSpace)
{
    vnu::FullBlkPathToTopMdl path({u"top/Ref\nBlock", u"mid/Plain", u"\nlow/Two\n\nLines"}, u"sub\npath", true);
    path.replaceNewlineWithSpace();
    EXPECT_EQ(path.getPathElements(),
              (std::vector<std::u16string>{u"top/Ref Block", u"mid/Plain", u" low/Two  Lines"}));
    // The sub-path is not a path element.
    EXPECT_EQ(path.getSubPath(), u"sub\npath");
    EXPECT_TRUE(path.getFlag());

    vnu::FullBlkPathToTopMdl none;
    none.replaceNewlineWithSpace();
    EXPECT_TRUE(none.empty());
}
