#pragma once

namespace vesk {

// The Sprachbausteine module's access to its content, submissions and attempt history. Stand-in: its
// operations come with the Sprachbausteine module.
class SprachbausteineRepository {
public:
    virtual ~SprachbausteineRepository() = default;
};

} // namespace vesk
