#pragma once
// Whether a model block's cached interface still matches its referenced model: the block's ports,
// buses, arguments and recorded version compared with the model's current graphical interface,
// each difference reported as an error, a warning or nothing as the two settings say.
//
// The engine makes one object per check, fills every input field and calls
// checkForMismatchAndReportDiagnostic. The port and bus comparison stops at its first difference, so
// one check names at most one port or bus difference, an argument difference and a version
// difference.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/CDravexCommand.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <boost/function.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class VNBlock;
struct dxArray_tag;

namespace mdlref {

class ModelGraphicalInterface;
class ModelBlockGraphicalIntrfInfo;

// The block's own port values, filled by the creator of the check.
struct VN_EXPORT BlockPortValues {
    std::uint64_t numInports = 0;
    std::uint64_t numOutports = 0;
    std::uint64_t reserved = 0; // not read by the check
    vnsvString triggerPortTriggerType;
    vnsvString triggerPortName;
    vnsvString enablePortName;
};

namespace details {

// Whether an entry of the model's list holds the default value (an entry is a field value of a list).
using DefaultTest = boost::function<bool(const dxArray_tag*)>;
// Whether the block's text and the model's text of one port are the same.
using CompareStrings = boost::function<bool(const std::string&, const std::string&)>;
// Raises the message of a difference at port index (counted from 0); never returns.
using MismatchReporter = boost::function<void(const VNBlock*, const std::u16string& refModelName,
                                              const std::string& blockText, const std::string& modelText,
                                              std::size_t index)>;

// An entry is default when it is empty.
struct VN_EXPORT IsEmptyDefaultCheck {
    bool operator()(const dxArray_tag* entry) const;
};

// An entry is default when it is not empty and its text is the held text.
struct VN_EXPORT IsSpecifiedStringDefaultCheck {
    explicit IsSpecifiedStringDefaultCheck(std::u16string text) : mText(std::move(text)) {}
    bool operator()(const dxArray_tag* entry) const;

private:
    std::u16string mText;
};

struct VN_EXPORT DefaultCompareString {
    bool operator()(const std::string& a, const std::string& b) const { return a == b; }
};

// An output signal name that the model shows as "<name>" (a propagated name) is the same as name.
struct VN_EXPORT OutportLabelCompareString {
    bool operator()(const std::string& a, const std::string& b) const;
    // Drops a leading "<" and a trailing ">" when the text has both (two characters at least).
    static void removeBracket(std::string& text);
};

// Raises a diagnostic for the block (its handle, no argument positions) of the message.
[[noreturn]] VN_EXPORT void raiseBlockMismatch(const VNBlock* block, const resource_core::BaseMsgID& message);
// The block's full path (empty without a block).
VN_EXPORT std::u16string blockPathOf(const VNBlock* block);

// The difference of a name of port index: Message(port, block path, block's text, model, port,
// model's text), port being index + 1.
template <class Message>
struct PortAndBusNameMismatch {
    [[noreturn]] void operator()(const VNBlock* block, const std::u16string& refModelName, const std::string& blockText,
                                 const std::string& modelText, std::size_t index) const
    {
        const auto port = static_cast<std::int64_t>(index) + 1;
        raiseBlockMismatch(block, Message(port, blockPathOf(block), blockText, refModelName, port, modelText));
    }
};

// The difference of a setting of port index: Message(port, block path, block's text, model, model's
// text).
template <class Message>
struct PortAndBusParamMismatch {
    [[noreturn]] void operator()(const VNBlock* block, const std::u16string& refModelName, const std::string& blockText,
                                 const std::string& modelText, std::size_t index) const
    {
        const auto port = static_cast<std::int64_t>(index) + 1;
        raiseBlockMismatch(block, Message(port, blockPathOf(block), blockText, refModelName, modelText));
    }
};

} // namespace details

class VN_EXPORT ModelBlockInterfaceMismatch {
public:
    // ---- inputs (set by the creator before the first call)
    VNBlock* block = nullptr;
    std::u16string refModelName;
    // How port and bus differences are reported: 0 not at all, 1 warning, 2 error; any other value
    // reports nothing.
    std::int32_t ioMismatchSetting = 0;
    // The same for a version difference.
    std::int32_t versionMismatchSetting = 0;
    std::shared_ptr<const ModelGraphicalInterface> interface;
    const ModelBlockGraphicalIntrfInfo* info = nullptr;
    vnsvString blockParamArgNames;
    const BlockPortValues* blockValues = nullptr;
    // Input ports of the block that stand for no root inport of the model (a trigger port, ...).
    std::uint64_t numNonDataInports = 0;
    vnsvString blockModelVersion;
    // ---- outputs of checkForAnyInterfaceChanges
    bool interfaceChanged = false;
    bool versionChanged = false; // only ever set
    // ---- inputs: a difference of that kind is reported with the no-sync warning
    bool interfaceSyncBlocked = false;
    bool versionSyncBlocked = false;

    // Compares and reports: warnings are recorded, an error is thrown (the port error with the port
    // difference as its cause, the version error appended). The flags say whether a warning or an
    // error was issued for the version and for the interface.
    void checkForMismatchAndReportDiagnostic(const vnsvString& actionText, bool& versionMismatchReported,
                                             bool& interfaceMismatchReported);
    // The diagnostic of the first port or bus difference joined with that of differing argument
    // lists (null: none); sets interfaceChanged, and versionChanged when the versions differ.
    vnsvDiagnosticImpl* checkForAnyInterfaceChanges();
    // Returns when the ports and buses match; otherwise throws the diagnostic of the first difference.
    void comparePortAndBusParamsWithRefModel_throw() const;
    // Throws at the first difference of the block's list and the model's list (see the source).
    void compareParameterArrays(const dxArray_tag* blockList, const dxArray_tag* modelList, const char* label,
                                const details::DefaultTest& isDefault, const details::CompareStrings& same,
                                const details::MismatchReporter& report) const;
    // The diagnostic to throw for a port difference, or null; takes the port diagnostic over
    // (as a cause, or released) and leaves it null.
    vnsvDiagnosticImpl* reportPortParameterMismatch(vnsvDiagnosticImpl*& portDiagnostic, const vnsvString& actionText,
                                                    bool sync, bool& reported);
    // The diagnostic to throw for a version difference, or null.
    vnsvDiagnosticImpl* reportVersionMismatch(bool sync, bool& reported, const vnsvString& actionText) const;

    // Runs the port and bus comparison so that its difference comes back as the diagnostic.
    class VN_EXPORT CallSafeComparePortAndBusParams : public CDravexCommand {
    public:
        explicit CallSafeComparePortAndBusParams(const ModelBlockInterfaceMismatch* mismatch) : mMismatch(mismatch) {}
        ~CallSafeComparePortAndBusParams() override;

    protected:
        bool canExecute() const override { return true; }
        void cleanup() override {}
        void body() override;

    private:
        const ModelBlockInterfaceMismatch* mMismatch;
    };
};

// Whether two argument-list texts name the same arguments, in any order (a repeated name counts once
// for the comparison of names, but the lists must have the same length).
VN_EXPORT bool ParamArgsMatch(const vnsvString& a, const vnsvString& b);

} // namespace mdlref
