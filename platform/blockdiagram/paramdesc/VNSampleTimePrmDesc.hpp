#pragma once
// The descriptor of a sample-time parameter: a numeric expression with a flag and a set of option
// bits (the descriptor library's), a word and a text.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNNumericExprPrmDesc.hpp"

#include <cstdint>
#include <string>

class VN_EXPORT VNSampleTimePrmDesc : public VNNumericExprPrmDesc {
public:
    // The common arguments, then the flag and the option bits. Built with no bridge and an empty
    // validity word; the word starts 0 and the text empty; the attribute bits 0x100000000,
    // 0x200000000, 0x1, 0x4 and 0x10 are added to the given ones.
    VNSampleTimePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                        const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                        VnFeature* feature, ParamCategory category, bool flag, std::uint32_t options);
    ~VNSampleTimePrmDesc() override;

    VNPrmDesc* clone() const override;

    bool getFlag() const noexcept { return mFlag; }
    std::uint32_t getOptions() const noexcept { return mOptions; }
    std::uint64_t getWord() const noexcept { return mWord; }
    const std::string& getText() const noexcept { return mText; }

protected:
    VNSampleTimePrmDesc(const VNSampleTimePrmDesc& other);

private:
    bool mFlag;
    std::uint32_t mOptions;
    std::uint64_t mWord = 0;
    std::string mText;
};
