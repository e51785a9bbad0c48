// Wrapped arguments of interpreter calls by name: typed inputs become arrays, results are written
// into their places, and a failed call leaves the places as they were.

#include "platform/blockdiagram/modelservices/vnsvWrapArguments.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Describes each input of the call as "<class>:<value>".
std::vector<std::string> describeInputs(int nrhs, const dxArray* const* prhs)
{
    std::vector<std::string> out;
    for (int i = 0; i < nrhs; ++i) {
        const dxArray* a = prhs[i];
        std::string value = dxIsChar(a) ? dxArrayToStdString(a) : std::to_string(dxGetScalar(a));
        out.push_back(std::string(dxGetClassName(a)) + ":" + value);
    }
    return out;
}

} // namespace

TEST(WrapArguments, InputsOfEveryKindBecomeArraysInOrder)
{
    std::vector<std::string> seen;
    const interp::ScopedFunction f("wrap.inputs", [&](int nlhs, dxArray**, int nrhs, const dxArray* const* prhs) {
        EXPECT_EQ(nlhs, 0);
        seen = describeInputs(nrhs, prhs);
    });
    dxArray* array = dxCreateDoubleScalar(7.0);
    const std::string bytes = "bytes";
    const std::u16string wide = u"wide";
    vnsvFEVAL(vnsv::WrapArguments(),
              vnsv::WrapArguments(true, std::int8_t{-3}, std::uint64_t{5}, 2.5f, 0.25, "text", bytes, wide, u"lit",
                                  static_cast<const dxArray*>(array)),
              "wrap.inputs");
    dxDestroyArray(array);
    EXPECT_EQ(seen, (std::vector<std::string>{"logical:1.000000", "double:-3.000000", "double:5.000000",
                                              "double:2.500000", "double:0.250000", "char:text", "char:bytes",
                                              "char:wide", "char:lit", "double:7.000000"}));
}

TEST(WrapArguments, ResultsAreWrittenIntoTheirPlacesAndUnsetOnesLeftAlone)
{
    const interp::ScopedFunction f("wrap.outputs", [](int nlhs, dxArray** plhs, int, const dxArray* const*) {
        ASSERT_EQ(nlhs, 6);
        plhs[0] = dxCreateLogicalScalar(true);
        plhs[1] = dxCreateDoubleScalar(42.0);
        plhs[2] = dxCreateString("bytes");
        plhs[3] = dxCreateString_UTF16(u"wide");
        plhs[4] = dxCreateDoubleScalar(9.0);
        // plhs[5] stays unset
    });
    bool flag = false;
    int number = 0;
    std::string bytes;
    std::u16string wide;
    dxArray* array = nullptr;
    double untouched = -1.0;
    vnsvFEVAL(vnsv::WrapArguments(vnsv::outputs, flag, number, bytes, wide, array, untouched), vnsv::WrapArguments(),
              "wrap.outputs");
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(bytes, "bytes");
    EXPECT_EQ(wide, u"wide");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(dxGetScalar(array), 9.0);
    dxDestroyArray(array); // the array place took it over
    EXPECT_EQ(untouched, -1.0);
}

TEST(WrapArguments, AFailedCallLeavesThePlacesAndTheNoThrowFormAnswersTheDiagnostic)
{
    const interp::ScopedFunction f("wrap.failing", [](int, dxArray** plhs, int, const dxArray* const*) {
        plhs[0] = dxCreateDoubleScalar(1.0); // filled before the failure
        throw std::runtime_error("failed");
    });
    double value = 5.0;
    const vnsv::WrapArguments out(vnsv::outputs, value);
    EXPECT_THROW(vnsvFEVAL(out, vnsv::WrapArguments(1.0), "wrap.failing"), std::runtime_error);
    EXPECT_EQ(value, 5.0);

    vnsvDiagnosticImpl* unknown = vnsvFEVAL_NoThrow(out, vnsv::WrapArguments(), "wrap.no.such.function");
    ASSERT_NE(unknown, nullptr);
    vnsvDiscardDiagnostic(unknown);
    EXPECT_EQ(value, 5.0);
}

TEST(WrapArguments, MovingAPackKeepsItsArrays)
{
    std::vector<std::string> seen;
    const interp::ScopedFunction f("wrap.moved", [&](int, dxArray**, int nrhs, const dxArray* const* prhs) {
        seen = describeInputs(nrhs, prhs);
    });
    vnsv::WrapArguments first(std::string("a"), 2.0);
    vnsv::WrapArguments second(std::move(first));
    EXPECT_EQ(first.getNumInputs(), 0);
    vnsv::WrapArguments third;
    third = std::move(second);
    vnsvFEVAL(vnsv::WrapArguments(), third, "wrap.moved");
    EXPECT_EQ(seen, (std::vector<std::string>{"char:a", "double:2.000000"}));
}

TEST(vnsvIsSpace, TheWhiteSpaceCharactersAreThoseTheTrimRemoves)
{
    for (char16_t c : std::u16string(u" \t\n\r\v\f")) {
        EXPECT_TRUE(vnsvIsSpace(c)) << static_cast<int>(c);
        EXPECT_EQ(vnsvTrimUString(std::u16string(1, c)), u"");
    }
    for (char16_t c : std::u16string(u"a._/\u00A0")) {
        EXPECT_FALSE(vnsvIsSpace(c)) << static_cast<int>(c);
    }
}
