/*
 * Holds the out-of-line definition of the variable's virtual destructor.
 */
#include "platform/blockdiagram/paramengine/VnVariable.hpp"

VnVariable::~VnVariable() = default;
