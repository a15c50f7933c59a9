#include "main/app_main.h"

#include "main/app_features.h"

namespace vesk {

std::unique_ptr<ProviderContainer> createAppContainer(std::vector<Override> extra)
{
    const auto features = appFeatures();
    std::vector<Override> overrides{override(featuresProvider, features),
        override(deliveredSubmissionKeepersProvider,
            std::make_shared<const DeliveredSubmissionKeepers>(features->deliveredSubmissionKeepers()))};
    overrides.insert(overrides.end(), features->overrides().begin(), features->overrides().end());
    std::move(extra.begin(), extra.end(), std::back_inserter(overrides));
    auto container = std::make_unique<ProviderContainer>(std::move(overrides));
    features->applyTags(*container);
    return container;
}

} // namespace vesk
