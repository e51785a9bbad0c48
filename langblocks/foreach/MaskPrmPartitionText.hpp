#pragma once
// What the For Each block's partition parameters share inside the library: the texts the
// conversions make (owned until the list goes), and for the mask parameters, between their text
// form (the descriptors of parameters 5 to 7) and their array form (the list's callbacks of 27 to
// 32), the record's members written as text into the block and the evaluation of the dimension and
// width vectors.

#include <string>
#include <vector>

class MaskPrmPartitionSettings;
class VNBlock;
class vnsvDiagnosticImpl;

namespace vnforeach {

// Texts the conversions made, freed when the list goes.
struct OwnedTexts {
    std::vector<char*> texts;
    OwnedTexts() = default;
    OwnedTexts(const OwnedTexts&) = delete;
    OwnedTexts& operator=(const OwnedTexts&) = delete;
    ~OwnedTexts();
};

// The subsystem that owns the block's graph and its partition settings (null: the block lies in no
// subsystem).
VNBlock* maskSubsystemOf(const VNBlock* block);
MaskPrmPartitionSettings* maskSettingsOf(const VNBlock* block);

// The record's choices (as table texts) or texts joined with "," as the block's value of parameter
// p: "" for an empty list. A conversion's refusal is returned and p is left as it was.
vnsvDiagnosticImpl* writeChoicesText(VNBlock* block, int p, const MaskPrmPartitionSettings& settings);
vnsvDiagnosticImpl* writeTextsText(VNBlock* block, int p, const std::vector<char*>& texts);

// Checks the partitioned entries of the texts (evaluated one by one as parameter b, named as
// parameter c meanwhile) and writes and evaluates the vector parameter a: "[" one entry per mask
// parameter "]", "1" for a parameter that is not partitioned. Null, or the first failure.
vnsvDiagnosticImpl* evalMaskPrmPartitionVector(VNBlock* block, int a, int b, int c, const std::vector<char*>& texts);

// The prompt of parameter 30, 31 or 32 as messages name it.
std::string maskPromptOf(int index);

} // namespace vnforeach
