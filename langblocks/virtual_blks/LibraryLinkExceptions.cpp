/*
 * Emits the code of the six exception instantiations that the header declares extern, so that
 * other translation units link against this one definition instead of generating their own.
 */
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"

#include "messages/FileStatics.hpp"

template class fl::except::Exception<Vantric::Libraries::MissingLibrary>;
template class fl::except::Exception<Vantric::Libraries::MissingBlockInLib>;
template class fl::except::Exception<Vantric::Libraries::MissingSourceBlock>;
template class fl::except::Exception<Vantric::Libraries::CircularReference>;
template class fl::except::Exception<Vantric::Libraries::LinkedToAncestor>;
template class fl::except::Exception<Vantric::Libraries::BlockInCallback>;

VN_FILE_STATICS();
