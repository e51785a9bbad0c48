// Every test program reads the catalogues of the test tree: the shipped ones and those of the
// test-only message tables, which the install tree leaves out.
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "tests/support/TestCatalogues.hpp"

namespace vn::testing {

std::u16string testInstallRoot()
{
    return u"" VN_TEST_INSTALL_ROOT;
}

} // namespace vn::testing

namespace {

// Before any test runs; a lookup made while libraries are loaded reads the install tree until then.
const bool testCataloguesRead = fl::i18n::MessageCatalog::MessageCatalogInit(vn::testing::testInstallRoot());

} // namespace
