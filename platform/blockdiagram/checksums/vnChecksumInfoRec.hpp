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
//
// Besides texts, arrays and byte texts, the record takes three value types through its template
// member addToChecksum, each owned by a block or by a compiled diagram (the owner names the detail
// lines; the optional text follows the item's description):
//   bool                 as an 8-byte IEEE double, 0.0 or 1.0;
//   const dxArray_tag*   as the array addition above;
//   vnChecksumInfoValue  its 16-byte digest, then, when the value marks blockers, its blockers.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class VNBlock;
class VNCompBD;
class vnsvDiagnosticImpl;
struct vnChecksumInfoValue;
struct dxArray_tag;

struct VN_EXPORT vnChecksumInfoRec {
    // The identifier of an item added to the checksum (the engine's numbering).
    using DescIdType = int;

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

    // Adds a value of one of the three types above, after the details. Owner is VNBlock or VNCompBD
    // exactly (a block of a derived class is passed as const VNBlock*).
    template <class Owner, class Value>
        requires(std::is_same_v<Owner, VNBlock> || std::is_same_v<Owner, VNCompBD>)
    void addToChecksum(const Owner* owner, DescIdType descriptionId, const Value& value, const char* text = nullptr);

private:
    void handleDetails(const VNBlock* block, const std::string& description, const std::string& value);
    void handleDetails(const std::string& owner, const std::string& description, const std::string& value);
};
