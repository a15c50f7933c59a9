#pragma once

namespace vesk {

// The writing module's access to its content, submissions and attempt history. Stand-in: its
// operations come with the writing module.
class WritingRepository {
public:
    virtual ~WritingRepository() = default;
};

} // namespace vesk
