// The "Vantric.BlockPath" class of the class-system stand-in: its constructor, its methods and the
// object arrays of the class.

#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;
using Paths = std::vector<std::u16string>;

Owned cellOf(const Paths& paths)
{
    Owned cell(dxCreateCellMatrix(1, paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        dxSetCell(cell.get(), i, dxCreateString_UTF16(paths[i]));
    }
    return cell;
}

Owned call(const char* method, const std::vector<const dxArray*>& in)
{
    dxArray* out = nullptr;
    omCallMethod(dxo::blockpath::CLASS_NAME, method, 1, &out, static_cast<int>(in.size()), in.data());
    return Owned(out);
}

TEST(BlockPathClassTest, MethodsAnswerLengthBlocksAndTextForm)
{
    const Owned cell = cellOf({u"top/A", u"a/B"});
    const Owned object = call("BlockPath", {cell.get()});
    ASSERT_TRUE(dxIsA(object.get(), dxo::blockpath::CLASS_NAME));
    EXPECT_EQ(dxGetScalar(call("getLength", {object.get()}).get()), 2.0);
    const Owned two(dxCreateDoubleScalar(2));
    EXPECT_EQ(dxArrayToUString(call("getBlock", {object.get(), two.get()}).get()), u"a/B");
    EXPECT_EQ(dxArrayToUString(call("getAsString", {object.get()}).get()), u"{'top/A', 'a/B'}");

    const Owned zero(dxCreateDoubleScalar(0));
    const Owned three(dxCreateDoubleScalar(3));
    EXPECT_THROW(call("getBlock", {object.get(), zero.get()}), std::out_of_range);
    EXPECT_THROW(call("getBlock", {object.get(), three.get()}), std::out_of_range);
}

TEST(BlockPathClassTest, OnlyACellOfTextsMakesAnObject)
{
    const Owned number(dxCreateDoubleScalar(1));
    EXPECT_THROW(dxo::blockpath::construct(number.get()), std::invalid_argument);
    Owned mixed(dxCreateCellMatrix(1, 2));
    dxSetCell(mixed.get(), 0, dxCreateString("top/A"));
    dxSetCell(mixed.get(), 1, dxCreateDoubleScalar(2));
    EXPECT_THROW(dxo::blockpath::construct(mixed.get()), std::invalid_argument);
    EXPECT_THROW(call("getLength", {number.get()}), std::invalid_argument);
}

TEST(BlockPathClassTest, AnObjectMatrixKeepsEachElementsPaths)
{
    const Owned c1 = cellOf({u"top/A"});
    const Owned c2 = cellOf({u"top/B", u"b/C"});
    const Owned o1(dxo::blockpath::construct(c1.get()));
    const Owned o2(dxo::blockpath::construct(c2.get()));
    const Owned matrix(dxo::blockpath::matrix({o1.get(), o2.get()}));
    ASSERT_EQ(dxGetNumberOfElements(matrix.get()), 2u);
    EXPECT_EQ(dxo::blockpath::paths(matrix.get(), 1), (Paths{u"top/B", u"b/C"}));
    const Owned second(dxo::blockpath::element(matrix.get(), 1));
    EXPECT_EQ(dxo::blockpath::paths(second.get()), (Paths{u"top/B", u"b/C"}));
    EXPECT_EQ(dxo::blockpath::element(matrix.get(), 2), nullptr);
    const Owned empty(dxo::blockpath::matrix({}));
    EXPECT_EQ(dxGetNumberOfElements(empty.get()), 0u);
    EXPECT_THROW(dxo::blockpath::matrix({c1.get()}), std::invalid_argument);
}

} // namespace
