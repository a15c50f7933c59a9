#include "main/app_main.h"

namespace vesk {

std::vector<Override> appOverrides()
{
    return {};
}

std::unique_ptr<ProviderContainer> createAppContainer()
{
    return std::make_unique<ProviderContainer>(appOverrides());
}

} // namespace vesk
