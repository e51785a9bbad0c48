#pragma once
// The engine's connectivity transaction: while one is open, the engine collects the blocks whose
// ports changed and re-resolves their connections when it closes. Variant subsystems open the
// variant form and announce each block whose active choice changed.
//
// This stand-in records what it is told, in order, in one process-wide log (the engine runs all of
// it on its own thread): an opening, each announced block, a closing.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VNBlock;

class VN_EXPORT ConnectivityTransaction {
public:
    // The variant form: a scope that opens the transaction and closes it when it goes.
    class VN_EXPORT ConnectivityTransactionForVariants {
    public:
        ConnectivityTransactionForVariants();
        ~ConnectivityTransactionForVariants();
        ConnectivityTransactionForVariants(const ConnectivityTransactionForVariants&) = delete;
        ConnectivityTransactionForVariants& operator=(const ConnectivityTransactionForVariants&) = delete;
    };

    // The ports of a block of a variant subsystem (the subsystem or one of its choices) changed with
    // the active choice.
    static void portsOnVariantBasedBlockChanged(VNBlock* block);

    // ---- the recording -----------------------------------------------------------------------
    enum class EventKind { Open, Changed, Close };
    struct Event {
        EventKind kind;
        const VNBlock* block; // the announced block (null for an opening or a closing)
    };
    static const std::vector<Event>& recordedEvents() noexcept;
    // The log as texts: "open", the announced block's name, "close".
    static std::vector<std::string> recordedTexts();
    static void clearRecording() noexcept;
    // How many transactions are open now.
    static int openCount() noexcept;

    // --- the plain form
    // A scope that opens the transaction and closes it when it goes (recorded like the variant form).
    ConnectivityTransaction();
    ~ConnectivityTransaction();
    ConnectivityTransaction(const ConnectivityTransaction&) = delete;
    ConnectivityTransaction& operator=(const ConnectivityTransaction&) = delete;
};
