#pragma once

namespace vesk {

// The speaking module's access to its content, submissions and attempt history. Stand-in: its
// operations come with the speaking module.
class SpeakingRepository {
public:
    virtual ~SpeakingRepository() = default;
};

} // namespace vesk
