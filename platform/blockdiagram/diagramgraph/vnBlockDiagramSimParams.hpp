#pragma once
// A block diagram's simulation parameters by name: typed values the engine keeps per diagram, such
// as "RapidAcceleratorSimStatus". A reader names the type it expects; boost::any_cast of an empty
// value or of a value of another type throws boost::bad_any_cast.

#include "buildinfo/vn_export.hpp"

#include <boost/any.hpp>

#include <map>
#include <string>

class VNRootBD;

// The rapid-accelerator simulation status the engine records (0: not a rapid-accelerator run).
struct VN_EXPORT vnRapidAcceleratorSimStatus {
    int status = 0;
};

class VN_EXPORT vnBlockDiagramSimParams {
public:
    // The diagram's parameters (made on first use, kept with the diagram).
    static vnBlockDiagramSimParams& of(const VNRootBD& diagram);

    // The named value; an empty value when none is set.
    const boost::any& get(const std::string& name) const;
    void set(const std::string& name, boost::any value);

    // The named value of a diagram when it is set with type T, else the fallback (also for no
    // diagram): for settings that have a default when the engine never set them.
    template <class T>
    static T valueOr(const VNRootBD* diagram, const std::string& name, T fallback)
    {
        if (diagram == nullptr) {
            return fallback;
        }
        const T* value = boost::any_cast<T>(&of(*diagram).get(name));
        return value == nullptr ? fallback : *value;
    }

private:
    std::map<std::string, boost::any> mValues;
};
