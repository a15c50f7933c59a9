#pragma once

namespace vesk {

// The reading module's access to its content, submissions and attempt history. Stand-in: its
// operations come with the reading module.
class ReadingRepository {
public:
    virtual ~ReadingRepository() = default;
};

} // namespace vesk
