#pragma once
// The record the engine fills while it computes the structural checksum that decides whether
// generated functions can be reused. Blocks add reuse blockers to it: a blocker names the call-graph
// node of the system that cannot be reused, the block that blocks it and a reason code.
//
// The record keeps the blockers it was given; a test may script the answer the next additions give
// (a diagnostic, taken over by the caller).
//
// Blocks also add values to the record's structural checksum (an MD5 digest), each under a
// description id. With the details switch on, each addition is first described: with the print
// switch the description and then the value are printed (kept in `printed`), with the save switch
// they are saved (kept in `saved`), each line naming the block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"

#include <string>
#include <string_view>
#include <vector>

class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;

struct VN_EXPORT vnChecksumInfoRec {
    struct ReuseBlocker {
        const void* node = nullptr;
        const VNBlock* block = nullptr;
        int reason = 0;
    };

    std::vector<ReuseBlocker> reuseBlockers;
    // The answer of the next addReuseBlocker (null: success); a copy is handed out each time.
    vnsvDiagnosticImpl* scriptedAnswer = nullptr;

    vnChecksumInfoRec() = default;
    ~vnChecksumInfoRec();
    vnChecksumInfoRec(const vnChecksumInfoRec&) = delete;
    vnChecksumInfoRec& operator=(const vnChecksumInfoRec&) = delete;

    // Records the blocker; answers the scripted diagnostic (a copy), else null.
    static vnsvDiagnosticImpl* addReuseBlocker(vnChecksumInfoRec* info, const void* node, const VNBlock* block,
                                               int reason);

    // The structural checksum and the detail switches.
    ut_md5ChecksumRec checksum;
    bool detailsOn = false;
    bool printOn = false;
    bool saveOn = false;
    std::vector<std::string> printed;
    std::vector<std::string> saved;

    // Adds a text as its UTF-16 code units, two bytes each (a length of 2^31 units or more is cut
    // below it), after the details.
    void addToChecksum(const VNBlock* block, int descriptionId, std::u16string_view text);
    // Adds an array value (its class, dimensions and data; fields of a structure by name, in order),
    // after the details.
    void addToChecksum(const VNBlock* block, int descriptionId, const dxArray_tag* value);
    // Adds the bytes of a byte text, after the details, described by the detail text given instead
    // of the id's.
    void addToChecksum(const VNBlock* block, int descriptionId, const char* detailText, const std::string& value);
    // The description text of an id ("checksum item <id>" for an id the table does not know).
    static std::string getDescription(int descriptionId);

private:
    void handleDetails(const VNBlock* block, const std::string& description, const std::string& value);
};
