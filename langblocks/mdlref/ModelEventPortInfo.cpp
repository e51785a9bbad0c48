#include "langblocks/mdlref/ModelEventPortInfo.hpp"

ModelEventPortInterface::~ModelEventPortInterface() = default;
