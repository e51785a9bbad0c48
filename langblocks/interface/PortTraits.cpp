/*
 * Defines the default port names declared by the PortTraits specializations, one per element kind.
 * They are built during static initialization, so initializers of globals in other source files
 * must not rely on them.
 */
#include "langblocks/interface/PortTraits.hpp"

#include "messages/FileStatics.hpp"

VN_FILE_STATICS();

namespace vn::interfaceModel {

const std::u16string PortTraits<INTERFACE_ELEMENT_INPORT>::mDefPortName = u"In";
const std::u16string PortTraits<INTERFACE_ELEMENT_OUTPORT>::mDefPortName = u"Out";
const std::u16string PortTraits<INTERFACE_ELEMENT_COMPOSITE_INPORT>::mDefPortName = u"BusIn";
const std::u16string PortTraits<INTERFACE_ELEMENT_COMPOSITE_OUTPORT>::mDefPortName = u"BusOut";
const std::u16string PortTraits<INTERFACE_ELEMENT_ARG_IN>::mDefPortName = u"ArgIn";
const std::u16string PortTraits<INTERFACE_ELEMENT_ARG_OUT>::mDefPortName = u"ArgOut";

} // namespace vn::interfaceModel
