#pragma once
// The port interface's part in pasting port blocks: while a paste runs (NotifyPaste) the
// process-wide paste stack holds the paste's rename map, so that every block of one paste that
// carries the same port name (or the same element component at the same level of the same port)
// gets the same replacement; the first decision wins. Only the top entry's map is used.

#include "buildinfo/vn_export.hpp"

#include <optional>
#include <string>

class vnGraph;

namespace PortInterface {

class VN_EXPORT PasteHandler {
public:
    class Impl;

    static PasteHandler& getInstance();

    static bool isPasteActive();
    // Records the new name for (name, level, part) in the innermost paste's map unless the key is
    // there already (the graph is not consulted). Nothing without a paste.
    static void addToPasteRenameMap(const vnGraph* graph, const std::u16string& name, int level,
                                    const std::u16string& part, const std::u16string& newName);
    // The new name recorded for the key in the innermost paste's map, or nothing.
    static std::optional<std::u16string> lookupPasteRenameMap(const vnGraph* graph, const std::u16string& name,
                                                              int level, const std::u16string& part);

    PasteHandler(const PasteHandler&) = delete;
    PasteHandler& operator=(const PasteHandler&) = delete;
    ~PasteHandler();

    Impl& impl() noexcept { return *mImpl; }

private:
    PasteHandler();
    Impl* mImpl;
};

} // namespace PortInterface
