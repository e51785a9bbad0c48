// Data files: values come back as they were stored; damaged, truncated, oversized and hostile files
// read as having no such variable, without crashing and without leaking.

#include "platform/blockdiagram/datafile/dvfFile.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class DataFile : public ::testing::Test {
protected:
    void SetUp() override { mLive = dxtesting::numLiveArrays(); }
    void TearDown() override { EXPECT_EQ(dxtesting::numLiveArrays(), mLive); }

    std::string file(const char* name) const { return (dir / name).string(); }

    vntest::TempFolder dir;

private:
    std::size_t mLive = 0;
};

// A value with every kind in it: an object whose properties hold a complex 3-d array, logicals,
// text, a cell with an unset element and a 1-by-2 structure.
matrix::unique_dxarray_ptr sampleValue()
{
    const std::size_t dims[] = {2, 1, 2};
    dxArray* complex = dxCreateNumericArray(3, dims, dxDOUBLE_CLASS, dxCOMPLEX);
    for (std::size_t i = 0; i < 4; ++i) {
        dxGetPr(complex)[i] = 1.5 * static_cast<double>(i);
        dxGetPi(complex)[i] = -static_cast<double>(i);
    }
    dxArray* logicals = dxCreateLogicalMatrix(1, 3);
    dxGetLogicals(logicals)[1] = true;
    dxArray* cell = dxCreateCellMatrix(1, 3);
    dxSetCell(cell, 0, dxCreateString_UTF16(u"\u00e9t\u00e9 \U0001F600"));
    dxSetCell(cell, 2, dxCreateDoubleMatrix(0, 0));
    const char* rowFields[] = {"Release", "SIM"};
    dxArray* rows = dxCreateStructMatrix(1, 2, 2, rowFields);
    dxSetField(rows, 0, "Release", dxCreateString("2025.1"));
    dxSetField(rows, 1, "SIM", dxCreateLogicalScalar(true));
    const char* fields[] = {"complex", "logicals", "cell", "rows", "unset"};
    dxArray* properties = dxCreateStructMatrix(1, 1, 5, fields);
    dxSetField(properties, 0, "complex", complex);
    dxSetField(properties, 0, "logicals", logicals);
    dxSetField(properties, 0, "cell", cell);
    dxSetField(properties, 0, "rows", rows);
    return matrix::unique_dxarray_ptr(dxCreateObjectArray("Vantric.packagedmodel.MasterInformation", properties));
}

void writeDataFile(const std::string& name, const char* variable, const dxArray* value)
{
    DVFFile* f = dvfOpen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dvfPutVariable(f, variable, value), 0);
    ASSERT_EQ(dvfClose(f), 0);
}

matrix::unique_dxarray_ptr readVariable(const std::string& name, const char* variable)
{
    DVFFile* f = dvfOpen(name.c_str(), "r");
    if (f == nullptr) {
        return nullptr;
    }
    matrix::unique_dxarray_ptr value(dvfGetVariable(f, variable));
    dvfClose(f);
    return value;
}

void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

void put64(std::string& s, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

// A file whose only variable "gi" has the given value bytes.
std::string craftedFile(const std::string& value)
{
    std::string s("VNDVF\x01\r\n", 8);
    put32(s, 2);
    s += "gi";
    return s + value;
}

// The header of a value: kind, flags, dimensions.
std::string header(std::uint8_t kind, std::uint64_t m, std::uint64_t n)
{
    std::string s;
    s.push_back(static_cast<char>(kind));
    s.push_back('\0');
    put32(s, 2);
    put64(s, m);
    put64(s, n);
    return s;
}

} // namespace

TEST_F(DataFile, ValuesComeBackAsStored)
{
    const auto value = sampleValue();
    const std::string name = file("info.dvf");
    {
        DVFFile* f = dvfOpen(name.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const matrix::unique_dxarray_ptr first(dxCreateDoubleScalar(1));
        EXPECT_EQ(dvfPutVariable(f, "giMaster", first.get()), 0);
        EXPECT_EQ(dvfPutVariable(f, "giMaster", value.get()), 0); // replaces the first
        const matrix::unique_dxarray_ptr other(dxCreateString("x"));
        EXPECT_EQ(dvfPutVariable(f, "other", other.get()), 0);
        EXPECT_EQ(dvfPutVariable(f, "", other.get()), 1);
        EXPECT_EQ(dvfGetVariable(f, "other"), nullptr); // open for writing
        ASSERT_EQ(dvfClose(f), 0);
    }
    const auto back = readVariable(name, "giMaster");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(dxIsTemporaryArray(back.get()));
    EXPECT_TRUE(dxIsA(back.get(), "Vantric.packagedmodel.MasterInformation"));
    EXPECT_TRUE(dxAreMatricesEqual(back.get(), value.get()));
    EXPECT_EQ(dxArrayToStdString(readVariable(name, "other").get()), "x");
    EXPECT_EQ(readVariable(name, "missing"), nullptr);

    DVFFile* f = dvfOpen(name.c_str(), "r");
    const matrix::unique_dxarray_ptr one(dxCreateDoubleScalar(1));
    EXPECT_EQ(dvfPutVariable(f, "more", one.get()), 1); // open for reading
    EXPECT_EQ(dvfClose(f), 0);
    EXPECT_EQ(dvfClose(nullptr), 0);
}

TEST_F(DataFile, FilesThatAreNoDataFilesDoNotOpen)
{
    vntest::writeFile(dir / "text.dvf", "just some text, long enough");
    vntest::writeFile(dir / "empty.dvf", "");
    EXPECT_EQ(dvfOpen(file("text.dvf").c_str(), "r"), nullptr);
    EXPECT_EQ(dvfOpen(file("empty.dvf").c_str(), "r"), nullptr);
    EXPECT_EQ(dvfOpen(file("absent.dvf").c_str(), "r"), nullptr);
    EXPECT_EQ(dvfOpen(dir.path().c_str(), "r"), nullptr); // a folder
    EXPECT_EQ(dvfOpen(file("text.dvf").c_str(), "a"), nullptr);
    EXPECT_EQ(dvfOpen(nullptr, "r"), nullptr);
}

TEST_F(DataFile, TruncatedOrDamagedFilesGiveNoValue)
{
    const auto value = sampleValue();
    const std::string name = file("info.dvf");
    writeDataFile(name, "gi", value.get());
    const std::string whole = vntest::readFile(name);
    // Every shorter file lacks part of the value.
    for (std::size_t n = 8; n < whole.size(); ++n) {
        vntest::writeFile(name, whole.substr(0, n));
        EXPECT_EQ(readVariable(name, "gi"), nullptr) << n;
    }
    // A changed byte anywhere gives either no value or a value (a changed number or letter), never a crash.
    for (std::size_t i = 8; i < whole.size(); ++i) {
        for (unsigned char flip : {0x01u, 0x80u, 0xffu}) {
            std::string damaged = whole;
            damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ flip);
            vntest::writeFile(name, damaged);
            readVariable(name, "gi");
        }
    }
}

TEST_F(DataFile, HostileCountsAndNestingAreRefusedBeforeAnythingIsMade)
{
    struct Case {
        const char* what;
        std::string value;
    };
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += header(4, 1, 1); // a cell in a cell in a cell ...
    }
    std::string manyFields = header(5, 1, 1);
    put32(manyFields, 0xffffffffu);
    std::string duplicateFields = header(5, 1, 1);
    put32(duplicateFields, 2);
    put32(duplicateFields, 1);
    duplicateFields += "a";
    put32(duplicateFields, 1);
    duplicateFields += "a";
    duplicateFields += std::string(2, '\0');
    std::string emptyClass = header(6, 1, 1);
    put32(emptyClass, 0);
    put32(emptyClass, 0);
    std::string overflow;
    overflow.push_back('\1');
    overflow.push_back('\0');
    put32(overflow, 3);
    put64(overflow, std::uint64_t{1} << 40);
    put64(overflow, std::uint64_t{1} << 40);
    put64(overflow, std::uint64_t{1} << 40);
    std::string manyDims;
    manyDims.push_back('\1');
    manyDims.push_back('\0');
    put32(manyDims, 0xffffffffu);
    std::string complexText = header(3, 1, 1);
    complexText[1] = '\1';
    complexText += "a";
    complexText.push_back('\0');
    const Case cases[] = {
        {"a huge double matrix", header(1, std::uint64_t{1} << 31, std::uint64_t{1} << 31)},
        {"a huge cell", header(4, 1, std::uint64_t{1} << 62)},
        {"a huge structure without fields", [] {
             std::string s = header(5, 1, std::uint64_t{1} << 62);
             put32(s, 0);
             return s;
         }()},
        {"more field names than bytes", manyFields},
        {"two fields of one name", duplicateFields},
        {"an object without a class name", emptyClass},
        {"dimensions whose product overflows", overflow},
        {"too many dimensions", manyDims},
        {"complex text", complexText},
        {"a matrix of text", header(3, 2, 1) + std::string(4, 'a')},
        {"an unknown kind", header(9, 1, 1)},
        {"nesting without end", deep},
    };
    for (const Case& c : cases) {
        vntest::writeFile(dir / "hostile.dvf", craftedFile(c.value));
        EXPECT_EQ(readVariable(file("hostile.dvf"), "gi"), nullptr) << c.what;
    }
    // The same structure with distinct names reads.
    std::string fine = header(5, 1, 1);
    put32(fine, 2);
    put32(fine, 1);
    fine += "a";
    put32(fine, 1);
    fine += "b";
    fine += std::string(2, '\0');
    vntest::writeFile(dir / "fine.dvf", craftedFile(fine));
    const auto value = readVariable(file("fine.dvf"), "gi");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(dxGetNumberOfFields(value.get()), 2);
}

TEST_F(DataFile, ValuesThatCannotBeStoredAreRefused)
{
    DVFFile* f = dvfOpen(file("w.dvf").c_str(), "w");
    matrix::unique_dxarray_ptr value(dxCreateDoubleScalar(1));
    for (int i = 0; i < 100; ++i) {
        dxArray* cell = dxCreateCellMatrix(1, 1);
        dxSetCell(cell, 0, value.release());
        value.reset(cell);
    }
    EXPECT_EQ(dvfPutVariable(f, "deep", value.get()), 1);
    EXPECT_EQ(dvfClose(f), 0);
    EXPECT_EQ(readVariable(file("w.dvf"), "deep"), nullptr);
}
