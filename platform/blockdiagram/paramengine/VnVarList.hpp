#pragma once
// A list of workspace variables that owns them, one per name, in the order they were inserted.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class VN_EXPORT VnVarList {
public:
    VnVarList() = default;
    VnVarList(const VnVarList&) = delete;
    VnVarList& operator=(const VnVarList&) = delete;

    // Takes the variable. One whose name the list already holds is deleted and false returned;
    // a null variable changes nothing (false).
    bool insert(std::unique_ptr<VnVariable> variable);
    // The variable of the name, else null.
    const VnVariable* find(const std::string& name) const noexcept;
    bool contains(const std::string& name) const noexcept { return find(name) != nullptr; }
    std::size_t size() const noexcept { return mVariables.size(); }
    const VnVariable& at(std::size_t index) const { return *mVariables.at(index); }

private:
    std::vector<std::unique_ptr<VnVariable>> mVariables;
};
