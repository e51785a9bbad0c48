#include "platform/blockdiagram/paramengine/vnParam.hpp"

vnRunTimeParamAccess::~vnRunTimeParamAccess() = default;
