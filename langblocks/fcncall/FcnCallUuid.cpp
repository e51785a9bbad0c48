/*
 * Builds random UUID text with a generator made anew in each call, so calls share no generator
 * state.
 */
#include "langblocks/fcncall/FcnCallUuid.hpp"

#include "messages/FileStatics.hpp"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace vn::fcncall {

std::string generateFcnCallUuid()
{
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

} // namespace vn::fcncall

VN_FILE_STATICS();
