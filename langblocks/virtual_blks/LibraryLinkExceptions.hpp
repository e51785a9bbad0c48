#pragma once
// The library-link failures that travel as the foundation exception carrying their message (every
// other library-link message travels as a diagnostic). One instantiation per message, made in this
// library.

#include "messages/Vantric/Libraries.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"

namespace vnlinks {

using MissingLibraryException = fl::except::Exception<Vantric::Libraries::MissingLibrary>;
using MissingBlockInLibException = fl::except::Exception<Vantric::Libraries::MissingBlockInLib>;
using MissingSourceBlockException = fl::except::Exception<Vantric::Libraries::MissingSourceBlock>;
using CircularReferenceException = fl::except::Exception<Vantric::Libraries::CircularReference>;
using LinkedToAncestorException = fl::except::Exception<Vantric::Libraries::LinkedToAncestor>;
using BlockInCallbackException = fl::except::Exception<Vantric::Libraries::BlockInCallback>;

} // namespace vnlinks

extern template class fl::except::Exception<Vantric::Libraries::MissingLibrary>;
extern template class fl::except::Exception<Vantric::Libraries::MissingBlockInLib>;
extern template class fl::except::Exception<Vantric::Libraries::MissingSourceBlock>;
extern template class fl::except::Exception<Vantric::Libraries::CircularReference>;
extern template class fl::except::Exception<Vantric::Libraries::LinkedToAncestor>;
extern template class fl::except::Exception<Vantric::Libraries::BlockInCallback>;
