/*
 * Copies and releases the C-string texts that the settings hold as raw pointers. Each text is made
 * with utCalloc and released with utFree, so a pointer put into these vectors by other means must
 * come from the same allocator.
 */
#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <cstring>

namespace {

void freeTexts(std::vector<char*>& texts) noexcept
{
    for (char* text : texts) {
        utFree(text);
    }
    texts.clear();
}

} // namespace

MaskPrmPartitionSettings::MaskPrmPartitionSettings(const MaskPrmPartitionSettings& other)
    : fPartitionChoices(other.fPartitionChoices), fNames(other.fNames)
{
    // A constructor that throws never gets its destructor run, and the vectors would drop only the
    // pointers, so the texts copied so far are freed here.
    try {
        fDimensionTexts.reserve(other.fDimensionTexts.size());
        for (const char* text : other.fDimensionTexts) {
            appendText(fDimensionTexts, text);
        }
        fWidthTexts.reserve(other.fWidthTexts.size());
        for (const char* text : other.fWidthTexts) {
            appendText(fWidthTexts, text);
        }
    } catch (...) {
        freeTexts(fDimensionTexts);
        freeTexts(fWidthTexts);
        throw;
    }
}

MaskPrmPartitionSettings::~MaskPrmPartitionSettings()
{
    freeTexts(fDimensionTexts);
    freeTexts(fWidthTexts);
}

void MaskPrmPartitionSettings::appendText(std::vector<char*>& texts, const char* text)
{
    char* copy = nullptr;
    if (text != nullptr) {
        // One byte more than the length holds the terminator: "abc" takes 4 bytes.
        copy = static_cast<char*>(utCalloc(std::strlen(text) + 1, 1));
        if (copy == nullptr) {
            throw fl::except::bad_alloc();
        }
        std::strcpy(copy, text);
    }
    try {
        // Growing the vector can throw while the copy is still in no list.
        texts.push_back(copy);
    } catch (...) {
        utFree(copy);
        throw;
    }
}

VN_FILE_STATICS();
