#pragma once
// What the descriptor tests share: the test host's recording model-file writer and property-info
// functor, readers of the widget structures, and a fixture with a block in a diagram that checks
// that no array value is left behind.

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingBdWriter.hpp"
#include "platform/testing/RecordingPropInfoFunctor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdtest {

// What the descriptors write and describe.
using RecordingWriter = vntest::RecordingBdWriter;
using RecordingPropInfo = vntest::RecordingPropInfoFunctor;

inline std::string firstIdentifier(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->items.empty() ? std::string() : d->items.front().identifier();
}

// The text of a character-array field of a 1-by-1 structure.
inline std::string textField(const dxArray_tag* widget, const char* name)
{
    return dxArrayToStdString(dxGetField(widget, 0, name));
}

inline double numberField(const dxArray_tag* widget, const char* name)
{
    return dxGetScalar(dxGetField(widget, 0, name));
}

// The texts of a cell row (numbers as their value, null elements as "<null>").
inline std::vector<std::string> cellTexts(const dxArray_tag* cell)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < dxGetNumberOfElements(cell); ++i) {
        const dxArray_tag* e = dxGetCell(cell, i);
        texts.push_back(e == nullptr ? "<null>" : dxIsChar(e) ? dxArrayToStdString(e) : std::to_string(static_cast<int>(dxGetScalar(e))));
    }
    return texts;
}

inline std::vector<std::string> fieldNames(const dxArray_tag* s)
{
    std::vector<std::string> names;
    for (int k = 0; k < dxGetNumberOfFields(s); ++k) {
        names.emplace_back(dxGetFieldNameByNumber(s, k));
    }
    return names;
}

// A block in a diagram; every test ends with no array value left alive that it did not start with.
class DescriptorTest : public ::testing::Test {
protected:
    void SetUp() override { mLive = dxtesting::numLiveArrays(); }
    void TearDown() override
    {
        dxtesting::failAllocationsAfter(-1);
        EXPECT_EQ(dxtesting::numLiveArrays(), mLive) << "array values left behind";
    }

    vntest::DiagramBuilder builder;
    VNBlock& block = builder.block(CONSTANT_BLOCK, u"C", 0, 1);
    RecordingWriter writer;

private:
    std::size_t mLive = 0;
};

} // namespace pdtest
