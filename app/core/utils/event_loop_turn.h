#pragma once

#include <QCoroTask>

namespace vesk {

// Resumes the caller in a later turn of the event loop: work composed of many pieces awaits it
// between them, so that the GUI draws and handles input in between. Those waiting are resumed
// one per turn, oldest first (a zero timer each would all fire in the same turn). Completes at
// once where no event loop could resume it (no application, or off its thread).
[[nodiscard]] QCoro::Task<void> nextEventLoopTurn();

} // namespace vesk
