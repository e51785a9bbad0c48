#pragma once
// The graphical interface record of a model: what a referenced model shows its parent without
// being compiled. Here the control-port entries the port blocks add; each keeps the texts it was
// given, in order.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace GraphicalInterface {

// A trigger port of the model's root graph: its name, its trigger type's choice text and, for a
// function-call port, its states-when-enabling choice text (empty otherwise).
struct VN_EXPORT Trigport {
    std::u16string name;
    std::string triggerType;
    std::string statesWhenEnabling;
};

// A port of the model's root graph: its name.
struct VN_EXPORT Port {
    std::u16string name;
};

// An enable port of the model's root graph: its name and its states-when-enabling choice text.
struct VN_EXPORT Enableport : Port {
    Enableport(std::u16string portName, std::string states) : Port{std::move(portName)}, statesWhenEnabling(std::move(states)) {}
    std::string statesWhenEnabling;
};

} // namespace GraphicalInterface

struct VN_EXPORT vnsGraphicalInterface {
    void addTrigport(const GraphicalInterface::Trigport& port) { mTrigports.push_back(port); }
    const std::vector<GraphicalInterface::Trigport>& getTrigports() const noexcept { return mTrigports; }

    void addEnableport(const GraphicalInterface::Enableport& port) { mEnableports.push_back(port); }
    const std::vector<GraphicalInterface::Enableport>& getEnableports() const noexcept { return mEnableports; }

private:
    std::vector<GraphicalInterface::Trigport> mTrigports;
    std::vector<GraphicalInterface::Enableport> mEnableports;
};
