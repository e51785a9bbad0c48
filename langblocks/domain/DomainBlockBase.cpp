#include "langblocks/domain/DomainBlockBase.hpp"

#include "messages/FileStatics.hpp"

VN_FILE_STATICS();

VN_DEFINE_FEATURE(NewDESAnimation, "Animation delay for entity move transactions in New Discrete Event Simulator",
                  "domain/DomainBlockBase", "Vantric Event Semantics", 0, 0, nullptr);
