#pragma once

#include "core/providers/providers.h"

namespace vesk {

// The demo flags. Nothing in the application sets them: every part that receives one takes
// the account branch.
class DemoModeNotifier : public Notifier<bool> {
public:
    DemoModeNotifier()
        : Notifier<bool>(false)
    {
    }
};

extern const Provider<bool> isDemoExperienceProvider;
extern const NotifierProvider<DemoModeNotifier> demoModeProvider;

} // namespace vesk
