#pragma once
// How a For Each subsystem partitions its mask parameters, one entry per mask parameter in each
// vector: the partition choice, the dimension and width texts (C strings the settings own, from the
// services allocator) and the parameter names. The subsystem block owns its settings.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VN_EXPORT MaskPrmPartitionSettings {
public:
    MaskPrmPartitionSettings() = default;
    // Copies the choices and names and makes its own copy of every text; when memory runs out while
    // copying, what was copied is released and the out-of-memory error passes on.
    MaskPrmPartitionSettings(const MaskPrmPartitionSettings& other);
    MaskPrmPartitionSettings& operator=(const MaskPrmPartitionSettings&) = delete;
    ~MaskPrmPartitionSettings();

    std::vector<std::int32_t> fPartitionChoices;
    std::vector<char*> fDimensionTexts;
    std::vector<char*> fWidthTexts;
    std::vector<std::string> fNames;

    // Appends a copy of the text in the services allocator's memory (null stays null).
    static void appendText(std::vector<char*>& texts, const char* text);
};
