#include "features/vocab/domain/vocab_providers.h"

namespace vesk {

const Provider<bool> vocabReconnectBinderProvider{"vocabReconnectBinder", [](Ref &) { return true; }};

} // namespace vesk
