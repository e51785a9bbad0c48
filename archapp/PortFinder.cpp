/*
 * Keeps a hash map from port handles to interface ports, in which a repeated add overwrites the
 * entry and a lookup that misses gives back an empty element.
 */
#include "archapp/PortFinder.hpp"

#include "messages/FileStatics.hpp"

#include <bit>
#include <cstdint>
#include <functional>

namespace vn::sysarch::design {

std::size_t PortFinder::HandleHash::operator()(double handle) const noexcept
{
    // Equal keys must hash alike, and 0.0 == -0.0.
    const double key = handle == 0.0 ? 0.0 : handle;
    return std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(key));
}

PortFinder::PortFinder()
{
    mPorts.max_load_factor(1.0F);
}

void PortFinder::add(double handle, const sysarchModel::design::Port& port)
{
    // Unlike emplace, insert_or_assign overwrites the element when the handle is already a key.
    mPorts.insert_or_assign(handle, port);
}

sysarchModel::design::Port PortFinder::find(double handle) const
{
    const auto it = mPorts.find(handle);
    return it == mPorts.end() ? sysarchModel::design::Port() : it->second;
}

} // namespace vn::sysarch::design

VN_FILE_STATICS();
