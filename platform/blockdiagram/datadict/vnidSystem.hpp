#pragma once
// The instance-parameter system of a diagram: its model-workspace parameters. The engine gives a
// diagram its system; the stand-in keeps the systems in a table by diagram (attach / detach), and a
// diagram without one answers null.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/datadict/vnidParameter.hpp"

#include <memory>

class VNRootBD;

namespace vnid {

class VN_EXPORT System {
public:
    class VN_EXPORT Impl : public ParameterTable {};

    Impl& getImpl() noexcept { return mImpl; }
    const Impl& getImpl() const noexcept { return mImpl; }

    // The diagram's system, shared with the caller for as long as it uses it (null: none).
    static std::shared_ptr<System> forDiagram(const VNRootBD* diagram);
    static void attach(const VNRootBD* diagram, std::shared_ptr<System> system);
    // Called before the diagram goes (the table holds the diagram's address).
    static void detach(const VNRootBD* diagram);

private:
    Impl mImpl;
};

} // namespace vnid
