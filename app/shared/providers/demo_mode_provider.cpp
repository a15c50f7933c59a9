#include "shared/providers/demo_mode_provider.h"

namespace vesk {

const Provider<bool> isDemoExperienceProvider{"isDemoExperience", [](Ref &) { return false; }};
const NotifierProvider<DemoModeNotifier> demoModeProvider{"demoMode"};

} // namespace vesk
