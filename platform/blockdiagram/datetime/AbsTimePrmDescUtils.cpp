/*
 * Makes the string parameter descriptors for time scale, time point and time zone, and turns a
 * block's stored texts into a DateTime. createDateTime fetches each text by the descriptor's ID,
 * splits it with parseNumbers and checks the count and form of the numbers. Bad text ends in
 * refuse, which throws with the original text in the message. The ranges of the date and time of
 * day are left to the DateTime constructor.
 */
#include "platform/blockdiagram/datetime/AbsTimePrmDescUtils.hpp"

#include "messages/Vantric/DateTime.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/datetime/DateTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace VNDateTime {

namespace {

constexpr VNPrmAttribs kAttribs = VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0);

// The numbers of a "[a b c]" text (blanks or commas between them); false when it is not one.
bool parseNumbers(const char* text, std::vector<double>& numbers)
{
    numbers.clear();
    if (text == nullptr) {
        return false;
    }
    std::string s(text);
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    // A lone "[" fails here because its last character is not "]". Past this test the brackets are
    // two different characters, so the subtraction below cannot wrap.
    if (first == std::string::npos || s[first] != '[' || s[last] != ']') {
        return false;
    }
    s = s.substr(first + 1, last - first - 1);
    // With separators turned into blanks, runs of them count as one: "[1,,2]" gives 1 and 2.
    for (char& c : s) {
        if (c == ',' || c == '\t') {
            c = ' ';
        }
    }
    const char* p = s.c_str();
    while (true) {
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            // "[]" also ends here, with no numbers, so callers must check how many they got.
            return true;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // A number must be followed by a blank or the end, so "12x" is refused instead of being
        // read as 12. Text that strtod takes as infinity or NaN fails the last test.
        if (end == p || (*end != ' ' && *end != '\0') || !std::isfinite(v)) {
            return false;
        }
        numbers.push_back(v);
        p = end;
    }
}

// The bound of one million also keeps the later casts to int in range: 9 passes, 9.5 and 1e6 do
// not.
bool isWhole(double v)
{
    return std::floor(v) == v && std::fabs(v) < 1e6;
}

// Does not return, which is why callers may index the parsed numbers right after their checks.
[[noreturn]] void refuse(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(message, ""));
}

// A parameter without stored text is reported as an empty text.
std::u16string textOf(const char* text)
{
    return fl::i18n::to_ustring(text == nullptr ? "" : text);
}

} // namespace

VNTimeScalePrmDesc::VNTimeScalePrmDesc(const char* name, const vnsvStringOrID& prompt)
    : VNStringPrmDesc(name, nullptr, 0, nullptr, prompt, kAttribs, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{
}

VNTimeScalePrmDesc::~VNTimeScalePrmDesc() = default;

const char* VNTimeScalePrmDesc::getChoiceText(int value) noexcept
{
    static const char* const texts[NUM_CHOICES] = {"UTC", "TAI", "GPS"};
    // Values outside 0 to 2 give null, so callers must test the result before using it as a
    // string.
    return value >= 0 && value < NUM_CHOICES ? texts[value] : nullptr;
}

VNTimePointPrmDesc::VNTimePointPrmDesc(const char* name, const vnsvStringOrID& prompt)
    : VNStringPrmDesc(name, nullptr, 0, nullptr, prompt, kAttribs, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{
}

VNTimePointPrmDesc::~VNTimePointPrmDesc() = default;

VNTimeZonePrmDesc::VNTimeZonePrmDesc(const char* name, const vnsvStringOrID& prompt)
    : VNStringPrmDesc(name, nullptr, 0, nullptr, prompt, kAttribs, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG)
{
}

VNTimeZonePrmDesc::~VNTimeZonePrmDesc() = default;

std::shared_ptr<VNTimeScalePrmDesc> AbsTimePrmDescUtils::createTimeScalePrmDesc(const char* name,
                                                                                const vnsvStringOrID& prompt)
{
    return std::make_shared<VNTimeScalePrmDesc>(name, prompt);
}

std::shared_ptr<VNTimePointPrmDesc> AbsTimePrmDescUtils::createTimePointPrmDesc(const char* name,
                                                                                const vnsvStringOrID& prompt)
{
    return std::make_shared<VNTimePointPrmDesc>(name, prompt);
}

std::shared_ptr<VNTimeZonePrmDesc> AbsTimePrmDescUtils::createTimeZonePrmDesc(const char* name,
                                                                              const vnsvStringOrID& prompt)
{
    return std::make_shared<VNTimeZonePrmDesc>(name, prompt);
}

DateTime* AbsTimePrmDescUtils::createDateTime(const VNBlock* block, const VNPrmDesc* start, const VNPrmDesc* scale,
                                              const VNPrmDesc* zone)
{
    const char* startText = block->getGrParamStoredText(start->getID());
    std::vector<double> t;
    if (!parseNumbers(startText, t) || t.size() != 6) {
        refuse(Vantric::DateTime::InvalidTimePoint(textOf(startText)));
    }
    // Year to minute must be whole because they are cast to int below; the sixth number, the
    // second, may have a fraction.
    for (int i = 0; i < 5; ++i) {
        if (!isWhole(t[i])) {
            refuse(Vantric::DateTime::InvalidTimePoint(textOf(startText)));
        }
    }
    const char* zoneText = block->getGrParamStoredText(zone->getID());
    std::vector<double> z;
    // The count is tested first so that z[0] and z[1] exist. Minutes run from 0 to 59 without a
    // sign of their own, and hours from -14 to 14.
    if (!parseNumbers(zoneText, z) || z.size() != 2 || !isWhole(z[0]) || !isWhole(z[1]) || z[1] < 0 || z[1] >= 60 ||
        std::fabs(z[0]) > 14) {
        refuse(Vantric::DateTime::InvalidTimeZone(textOf(zoneText)));
    }
    const int hours = static_cast<int>(z[0]);
    const int minutes = static_cast<int>(z[1]);
    // The minutes follow the sign of the hours: "[-5 30]" gives -300 - 30 = -330, and "[5 30]"
    // gives 330.
    const int zoneMinutes = hours < 0 ? hours * 60 - minutes : hours * 60 + minutes;
    const int timeScale = block->getGrParamIntValue(scale->getID());
    return new DateTime(static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]), static_cast<int>(t[3]),
                        static_cast<int>(t[4]), t[5], timeScale, zoneMinutes);
}

} // namespace VNDateTime
