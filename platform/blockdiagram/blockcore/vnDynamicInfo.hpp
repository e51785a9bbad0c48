#pragma once
// A block's dialog-parameter values and states, one entry per dialog parameter. A value is either a
// value object (its text) or an integer (on/off and enumeration parameters store their choice).

#include "buildinfo/vn_export.hpp"
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct dxArray_tag;

struct VN_EXPORT vnParamValue {
    bool hasValue = false; // whether a value object exists
    std::string value;     // the value object's text
    int intValue = 0;
    bool enabled = true;
    bool visible = true;
    int portSource = 0; // non-zero when a parameter port supplies the value
    bool holderAnswer = false; // what the engine's parameter holder answers about the parameter
    // What evaluating the parameter gave: the value's data-type id and whether it is complex.
    int evaluatedDataType = -1;
    bool evaluatedIsComplex = false;
    // The numeric value the engine's evaluation of the parameter gave (null: not evaluated, or the
    // last evaluation failed). Copies of the values record share it; nobody writes into it.
    std::shared_ptr<const dxArray_tag> evaluatedValue;
};

class VNBlock;
class vnsvDiagnosticImpl;

struct VN_EXPORT vnDynamicInfo {
    explicit vnDynamicInfo(int numParams) : values(static_cast<std::size_t>(numParams > 0 ? numParams : 0)) {}
    std::vector<vnParamValue> values;
    // The block kind's dialog callback (block, parameter index): a diagnostic or null. Null: none.
    vnsvDiagnosticImpl* (*dialogCallback)(VNBlock*, int) = nullptr;
    // How often the dialog's enabled states and visibilities were refreshed from the values.
    int enableRefreshes = 0;
    int visibleRefreshes = 0;
    int promptRefreshes = 0;
    int dialogRebuilds = 0;
    // The prompt a dialog item shows instead of its descriptor's (the message key, by parameter
    // position; empty: the descriptor's own).
    std::vector<std::string> itemPrompts;
    void setItemPrompt(int position, std::string key)
    {
        if (position < 0) {
            return;
        }
        if (itemPrompts.size() <= static_cast<std::size_t>(position)) {
            itemPrompts.resize(static_cast<std::size_t>(position) + 1);
        }
        itemPrompts[static_cast<std::size_t>(position)] = std::move(key);
    }
    std::string getItemPrompt(int position) const
    {
        return position >= 0 && static_cast<std::size_t>(position) < itemPrompts.size()
                   ? itemPrompts[static_cast<std::size_t>(position)]
                   : std::string();
    }
};
